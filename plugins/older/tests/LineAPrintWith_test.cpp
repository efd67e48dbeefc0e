// Line A's Print-With list without the window: the saved job names' order and the printer file
// list's rows by saved job type.
#include <olderplugin/Ravel5PrintWith.h>

#include <gtest/gtest.h>

#include <testsupport/DeviceServer.h>
#include <uikit/XercesXMLObject.h>

#include <memory>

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

SavedJobNames Read(const char* answer)
{
    std::unique_ptr<XercesXMLObject> parser(CreateXMLParser());
    SavedJobNames names{{"stale"}, {"stale"}};
    EXPECT_TRUE(parser->DOMParseXMLBuffer(answer, nullptr)) << answer;
    EXPECT_TRUE(ReadSavedJobNames(*parser, names)) << answer;
    return names;
}

TEST(LineAPrintWith, SavedJobNamesOfAnAnswer)
{
    const SavedJobNames names = Read(
        "<savedJobs><name>orphan</name><sharedJobs><name>beta</name><name/>"
        "<name>Alpha</name></sharedJobs><personalJobs><name>zed</name><name>alpha</name>"
        "</personalJobs><sharedJobs><name>gamma</name></sharedJobs></savedJobs>");
    EXPECT_EQ(names.shared, (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    EXPECT_EQ(names.personal, (std::vector<std::string>{"alpha", "zed"}));
    // A name is cut to 511 bytes.
    const std::string longName(600, 'n');
    const SavedJobNames cut =
        Read(("<j><sharedJobs><name>" + longName + "</name></sharedJobs></j>").c_str());
    ASSERT_EQ(cut.shared.size(), 1u);
    EXPECT_EQ(cut.shared[0], longName.substr(0, 511));
    EXPECT_TRUE(Read("<savedJobs/>").shared.empty());

    std::unique_ptr<XercesXMLObject> empty(CreateXMLParser());
    SavedJobNames none;
    EXPECT_FALSE(ReadSavedJobNames(*empty, none));
}

TEST(LineAPrintWith, TheSavedJobListFromThePrinter)
{
    kest::test::DeviceServer printer;
    ASSERT_TRUE(printer.running());
    // "alice:1234"
    const std::string credentials = "YWxpY2U6MTIzNA==";
    printer.answer("/savedjoblist.xml?type=0",
                   "<savedJobs><sharedJobs><name>b</name><name>a</name></sharedJobs>"
                   "<personalJobs><name>A</name></personalJobs></savedJobs>",
                   200, "Basic " + credentials);
    printer.answer("/savedjoblist.xml?type=1", "<savedJobs><sharedJobs>", 200);
    SavedJobNames names;
    ASSERT_TRUE(GetSavedJobList(0, credentials, printer.address(), names));
    EXPECT_EQ(names.shared, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(names.personal, (std::vector<std::string>{"A"}));
    // Refused credentials, a malformed answer, no answer: no names.
    EXPECT_FALSE(GetSavedJobList(0, "Zm9vOmJhcg==", printer.address(), names));
    EXPECT_TRUE(names.shared.empty() && names.personal.empty());
    EXPECT_FALSE(GetSavedJobList(1, credentials, printer.address(), names));
    EXPECT_FALSE(GetSavedJobList(2, credentials, printer.address(), names));
    EXPECT_TRUE(names.shared.empty() && names.personal.empty());
}

}  // namespace
