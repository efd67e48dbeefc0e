/*
 * Checks the page layout table and the a2ps media table, first against expected values written out
 * here, then against the configuration file and the a2ps program itself. The first two tests need
 * only the library. The last one parses the configuration into a map, compares each medium with
 * it, and then runs a2ps once per medium, a half that is skipped when the program is not
 * installed.
 */
#include <gtest/gtest.h>
#include <textnup/NUpLayouts.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"

namespace {

TEST(NUpLayouts, EachSettingHasItsGrid)
{
    struct Case {
        int setting;
        int pages;
        int rows;
        int columns;
        bool landscape;
    };
    const Case cases[] = {
        {1, 2, 1, 2, true},  {2, 4, 2, 2, false},  {3, 6, 2, 3, true},
        {4, 9, 3, 3, false}, {5, 16, 4, 4, false},
    };
    for (const Case& c : cases) {
        const kest::NUpLayout* layout = kest::FindNUpLayout(c.setting);
        // ASSERT ends the test here, so the null layout is not dereferenced below.
        ASSERT_NE(layout, nullptr) << c.setting;
        EXPECT_EQ(layout->pagesPerSheet, c.pages);
        EXPECT_EQ(layout->rows * layout->columns, c.pages);
        EXPECT_EQ(layout->rows, c.rows);
        EXPECT_EQ(layout->columns, c.columns);
        EXPECT_EQ(layout->landscape, c.landscape);
    }
    for (const int none : {0, 6, -1}) EXPECT_EQ(kest::FindNUpLayout(none), nullptr) << none;
}

TEST(NUpLayouts, MediaMatchExactSizesInPortrait)
{
    struct Case {
        int width;
        int height;
        bool found;
        const char* medium;
    };
    // Sizes match exactly and without rotation: 842x595 is A4 turned on its side and 841x1190 is
    // A3 one unit too narrow, and both miss. Legal and A3 each answer to two heights.
    const Case cases[] = {
        {612, 792, true, "Letter"},
        {595, 842, true, "A4"},
        {612, 1004, true, "Legal"},
        {612, 1008, true, "Legal"},
        {842, 1190, true, "A3"},
        {842, 1191, true, "A3"},
        {283, 420, true, "Postcard100x148"},
        {284, 420, true, "Postcard100"},
        {567, 420, true, "DoubleHagaki"},
        {252, 396, true, "PostCard"},
        {841, 1190, false, "Letter"},
        {842, 595, false, "Letter"},
        {792, 612, false, "Letter"},
        {0, 0, false, "Letter"},
    };
    for (const Case& c : cases) {
        // A miss must still write "Letter"; this start value would expose a lookup that left the
        // text alone.
        std::string medium = "unchanged";
        EXPECT_EQ(kest::FindA2psMedium(c.width, c.height, medium), c.found)
            << c.width << "x" << c.height;
        EXPECT_EQ(medium, c.medium) << c.width << "x" << c.height;
    }
    std::map<std::pair<int, int>, int> sizes;
    for (const kest::A2psMedium& row : kest::A2psMedia()) {
        const std::pair<int, int> size(row.width, row.height);
        // A new size starts at 0 and counts to 1; a second row with the same width and height
        // gives 2 and fails.
        EXPECT_EQ(++sizes[size], 1) << row.name << ": no two rows share a size";
    }
}

// The staged configuration defines every medium the renderer can name, with its size.
TEST(NUpLayouts, TheA2psConfigurationDefinesEveryMedium)
{
    std::map<std::string, std::pair<int, int> > defined;
    std::istringstream lines(kest::test::ReadFile(TEXTNUP_SOURCE_CONFIG));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string keyword;
        std::string name;
        int width = 0;
        int height = 0;
        // Lines with fewer than four fields, or without numbers in the last two, fail the
        // extraction and are passed over.
        if (words >> keyword >> name >> width >> height && keyword == "Medium:")
            defined[name] = {width, height};
    }
    for (const kest::A2psMedium& row : kest::A2psMedia()) {
        ASSERT_TRUE(defined.count(row.name)) << row.name;
        EXPECT_EQ(defined[row.name].first, row.width) << row.name;
        // The configuration holds one height per medium, while a row may accept two, so either
        // will do.
        const int height = defined[row.name].second;
        EXPECT_TRUE(height == row.height || height == row.otherHeight) << row.name;
    }

    // And a2ps itself takes each name with that configuration.
    if (!kest::test::HaveProgram("a2ps")) GTEST_SKIP() << "a2ps is not installed";
    for (const kest::A2psMedium& row : kest::A2psMedia()) {
        const std::string out = kest::test::ProgramTempDir() + "/medium.ps";
        int status = -1;
        // The assignment stands after the pipe so that it reaches a2ps, not echo.
        kest::test::RunShell(std::string("echo text | A2PS_CONFIG='") + TEXTNUP_SOURCE_CONFIG +
                                 "' a2ps -M '" + row.name + "' -o '" + out + "' -",
                             &status);
        EXPECT_EQ(status, 0) << row.name;
        // The closing space ends the width, so 59 could not pass for 595. The height is left out
        // because it may be either one.
        const std::string media =
            "%%DocumentMedia: " + std::string(row.name) + " " + std::to_string(row.width) + " ";
        EXPECT_NE(kest::test::ReadFile(out).find(media), std::string::npos) << row.name;
    }
}

}  // namespace
