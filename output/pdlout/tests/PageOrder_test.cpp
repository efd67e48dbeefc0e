#include <gtest/gtest.h>
#include <pdlout/PageOrder.h>

namespace {

TEST(PageOrder, Reversal)
{
    EXPECT_EQ(kest::ReversedPageOrder(3), (std::vector<long>{2, 1, 0}));
    EXPECT_TRUE(kest::ReversedPageOrder(0).empty());
}

TEST(PageOrder, RemovalWalksTheListFromItsEnd)
{
    struct Case {
        long pages;
        std::vector<long> removals;
        std::optional<std::vector<long> > kept;
    };
    const Case cases[] = {
        {3, {0, 2}, std::vector<long>{1}},
        {3, {}, std::vector<long>{0, 1, 2}},
        {5, {1, 3}, std::vector<long>{0, 2, 4}},
        // Walked from the end, 3 goes first; then 3 names what was page 4.
        {5, {3, 3}, std::vector<long>{0, 1, 2}},
        {3, {0, 1, 2}, std::vector<long>{}},
        {3, {3}, std::nullopt},
        {3, {-1}, std::nullopt},
        // 2 goes first; then 2 is out of range among the two pages left.
        {3, {2, 2}, std::nullopt},
        {0, {0}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kest::PagesAfterRemoval(c.pages, c.removals), c.kept) << c.pages << " pages";
}

}  // namespace
