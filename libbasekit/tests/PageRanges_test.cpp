/*
 * Takes one page range out of another, row by row, and compares what is left; both ends count as
 * pages, so 1-10 less 4-5 leaves 1-3 and 6-10, and a range that is wholly covered leaves an empty
 * list.
 */
#include <basekit/PageRanges.h>

#include <gtest/gtest.h>

namespace {

using kest::PageRange;

TEST(PageRanges, WhatARangeKeepsOfItsPages)
{
    const struct {
        PageRange range;
        PageRange taken;
        std::vector<PageRange> left;
    } cases[] = {
        {{5, 9}, {1, 3}, {{5, 9}}},
        {{5, 9}, {10, 12}, {{5, 9}}},
        {{1, 3}, {2, 9}, {{1, 1}}},
        {{5, 9}, {2, 6}, {{7, 9}}},
        {{1, 10}, {4, 5}, {{1, 3}, {6, 10}}},
        {{4, 5}, {4, 5}, {}},
        {{4, 5}, {1, 10}, {}},
        {{7, 7}, {7, 8}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kest::PagesLeft(c.range, c.taken), c.left)
            << c.range.first << "-" << c.range.last << " less " << c.taken.first << "-"
            << c.taken.last;
    }
}

}  // namespace
