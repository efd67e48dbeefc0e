// Line A's Print-With list without the window: the saved job names' order and the printer file
// list's rows by saved job type.
#include <olderplugin/Ravel5PrintWith.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace older::ravel5line;

TEST(LineAPrintWith, JobSort)
{
    struct Row {
        const char* a;
        const char* b;
        bool before;
    };
    const Row rows[] = {
        {"Job", "job2", true},     // a proper prefix without case first
        {"job2", "Job", false},    //
        {"apple", "Zebra", true},  // letters without case
        {"Zebra", "apple", false},
        {"Alpha", "alpha", false},  // equal without case: not ordered either way
        {"alpha", "Alpha", false},
        {"\xe9t\xe9", "a", true},  // a byte from 128 up before ASCII
        {"a", "\xe9t\xe9", false},
        {"a_b", "a[b", false},  // '_' (95) after '[' (91): only letters fold
        {"", "a", true},
        {"", "", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(JobSort(row.a, row.b), row.before) << row.a << " " << row.b;
}

std::vector<std::pair<std::string, int>> Pairs(const std::vector<PrintWithRow>& rows)
{
    std::vector<std::pair<std::string, int>> pairs;
    for (const PrintWithRow& row : rows) pairs.emplace_back(row.name, row.kind);
    return pairs;
}

TEST(LineAPrintWith, PrinterFileRowsBySavedJobType)
{
    const SavedJobNames names{{"Alpha", "beta"}, {"alpha", "zed"}};
    using Rows = std::vector<std::pair<std::string, int>>;
    // Merged: names equal without case put the personal one first.
    EXPECT_EQ(Pairs(PrinterFileRows(names, 0)),
              (Rows{{"alpha", 2}, {"Alpha", 1}, {"beta", 1}, {"zed", 2}}));
    EXPECT_EQ(Pairs(PrinterFileRows(names, 1)), (Rows{{"Alpha", 1}, {"beta", 1}}));
    EXPECT_EQ(Pairs(PrinterFileRows(names, 2)), (Rows{{"alpha", 2}, {"zed", 2}}));
    EXPECT_TRUE(PrinterFileRows(names, 3).empty());
    EXPECT_TRUE(PrinterFileRows({}, 0).empty());
    EXPECT_EQ(Pairs(PrinterFileRows({{}, {"b", "c"}}, 0)), (Rows{{"b", 2}, {"c", 2}}));
}

}  // namespace
