/*
 * Checks the arithmetic behind the booklet: which source page each position takes and how far
 * inner sheets move. Page counts are rounded up to a multiple of four, and the positions left over
 * become blanks, written as 0. The order is compared with fixed lists and, where it is installed,
 * with psbook.
 */
#include <booklet/BookletPageOrder.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace {

TEST(BookletPageOrder, SheetSidesTakeTheOutermostPagesLeft)
{
    struct Case {
        long pages;
        std::vector<long> order;  // 0 is a blank pagelet
    };
    const Case cases[] = {
        {0, {}},
        {1, {0, 1, 0, 0}},
        {2, {0, 1, 2, 0}},
        {3, {0, 1, 2, 3}},
        {4, {4, 1, 2, 3}},
        {5, {0, 1, 2, 0, 0, 3, 4, 5}},
        {8, {8, 1, 2, 7, 6, 3, 4, 5}},
        {12, {12, 1, 2, 11, 10, 3, 4, 9, 8, 5, 6, 7}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kest::BookletPageOrder(c.pages), c.order) << c.pages << " pages";

    // Positions count from 1 and include blanks, so 9 pages need 12, and the first position takes
    // the last page.
    EXPECT_EQ(kest::BookletPositionCount(9), 12);
    EXPECT_EQ(kest::BookletSourcePage(1, 12), 12);
}

// psbook of psutils folds a whole document into one signature, as the booklet does.
TEST(BookletPageOrder, MatchesPsbookOnTheSameInput)
{
    if (!kest::test::HaveProgram("psbook")) GTEST_SKIP() << "psbook (psutils) is not installed";
    // From 1 to 13 pages, each possible number of blanks, 0 to 3, occurs several times.
    for (int pages = 1; pages <= 13; ++pages) {
        testsupport::JobShape shape;
        shape.pages = pages;
        const std::string in =
            kest::test::WriteTempFile("psbook-in.ps", testsupport::MakeJob(shape));
        const std::string out = kest::test::ProgramTempDir() + "/psbook-out.ps";
        int status = -1;
        kest::test::RunShell("psbook -q '" + in + "' '" + out + "'", &status);
        ASSERT_EQ(status, 0);

        // psbook labels a blank page "*" and gives it no content.
        std::vector<long> order;
        std::istringstream lines(kest::test::ReadFile(out));
        for (std::string line; std::getline(lines, line);) {
            // The label starts at offset 8, after "%%Page: ", and stol stops at the space behind
            // it.
            if (line.rfind("%%Page: ", 0) == 0)
                order.push_back(line.compare(8, 1, "*") == 0 ? 0 : std::stol(line.substr(8)));
        }
        EXPECT_EQ(kest::BookletPageOrder(pages), order) << pages << " pages";
    }
}

TEST(BookletPageOrder, CreepShiftsInnerSheetsTowardsTheFold)
{
    struct Case {
        long pages;
        int creepTenths;
        int largest;
        std::vector<int> shiftPerSheet;
    };
    // With 16 pages and 2.5 points, sheets 2 to 4 move by half of 2.5, 5.0 and 7.5, rounded down
    // to 1, 2 and 3; the largest creep is the unhalved 7.5, cut to 7.
    const Case cases[] = {
        {12, 10, 2, {0, 0, 1}},  // a creep of 1.0 point: (2 - 1) / 2 rounds down on sheet 2
        {16, 25, 7, {0, 1, 2, 3}}, {8, 0, 0, {0, 0}},
        {4, 50, 0, {0}},     // one sheet has nothing inside it
        {5, 10, 1, {0, 0}},  // blank pagelets still make a sheet
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kest::BookletLargestCreep(c.pages, c.creepTenths), c.largest) << c.pages;
        std::vector<int> perSheet;
        const long positions = kest::BookletPositionCount(c.pages);
        for (long position = 1; position <= positions; ++position) {
            const int shift = kest::BookletCreepShift(position, c.pages, c.creepTenths);
            // Positions 1, 5, 9 and so on open a sheet, so perSheet has an entry before back() is
            // used.
            if (position % 4 == 1)
                perSheet.push_back(shift);
            else
                EXPECT_EQ(shift, perSheet.back()) << "the four pagelets of a sheet move alike";
        }
        EXPECT_EQ(perSheet, c.shiftPerSheet) << c.pages << " pages, creep " << c.creepTenths;
    }
}

}  // namespace
