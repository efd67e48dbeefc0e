#include <productplugin/SpecialPagesObjectList.h>

#include <gtest/gtest.h>

#include <features/FeatureAPI.h>

#include "PluginTestSupport.h"

namespace {

int Number(const char* feature)
{
    int value = -1;
    EXPECT_TRUE(GetFeatureIntValue(feature, "CurrentIntValue", value)) << feature;
    return value;
}

class SpecialPagesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(kest::test::LoadModel()); }

    std::vector<std::pair<int, int>> order()
    {
        std::vector<std::pair<int, int>> entries;
        for (int i = 0; SpecialPagesObject* entry = list.fetchPageAtIndex(i); ++i) {
            int first = 0, last = 0;
            entry->getPageRange(first, last);
            entries.emplace_back(entry->getPageType(), first);
        }
        return entries;
    }

    SpecialPagesObjectList list;
    kest::test::LogCapture log;
};

TEST_F(SpecialPagesTest, CoverFirstThenByPageExceptionsBeforeInserts)
{
    EXPECT_EQ(list.fetchCoverPage(), nullptr);
    list.addSpecialPage(new SpecialPagesObject(kInsertAfterPage, 5, 5));
    list.addSpecialPage(new SpecialPagesObject(kExceptionRange, 2, 3));
    list.addSpecialPage(new SpecialPagesObject(kExceptionRange, 5, 6));
    EXPECT_EQ(list.fetchCoverPage(), nullptr);
    list.addSpecialPage(new SpecialPagesObject(kFrontBackCoverSame, 0, 0));
    list.addSpecialPage(new SpecialPagesObject(kInsertBeforeFirstPage, 0, 0));

    EXPECT_EQ(order(), (std::vector<std::pair<int, int>>{
                           {kFrontBackCoverSame, 0}, {kInsertBeforeFirstPage, 0}, {kExceptionRange, 2},
                           {kExceptionRange, 5}, {kInsertAfterPage, 5}}));
    ASSERT_NE(list.fetchCoverPage(), nullptr);
    EXPECT_EQ(list.fetchPageAtIndex(5), nullptr);
    EXPECT_TRUE(list.hasCover());
    EXPECT_EQ(Number("NumInserts"), 2);
    EXPECT_EQ(Number("NumExceptions"), 2);
}

TEST_F(SpecialPagesTest, DeletingKeepsTheCountsInStep)
{
    list.addSpecialPage(new SpecialPagesObject(kFrontBackCoverDifferent, 0, 0));
    list.addSpecialPage(new SpecialPagesObject(kInsertAfterPage, 3, 3));
    list.addSpecialPage(new SpecialPagesObject(kExceptionRange, 4, 4));
    ASSERT_TRUE(SetFeatureIntValue("CoverOptions", "CurrentIntValue", 4));

    EXPECT_FALSE(list.ObjectListDelete(3));
    // Of both covers one goes: the entry stays as a single cover.
    EXPECT_TRUE(list.ObjectListDelete(0));
    EXPECT_EQ(list.fetchCoverPage()->getPageType(), kBackCover);
    EXPECT_TRUE(list.ObjectListDelete(0));
    EXPECT_EQ(list.fetchCoverPage(), nullptr);
    EXPECT_EQ(Number("CoverOptions"), 0);
    EXPECT_TRUE(list.ObjectListDelete(0));
    EXPECT_EQ(Number("NumInserts"), 0);
    EXPECT_EQ(order(), (std::vector<std::pair<int, int>>{{kExceptionRange, 4}}));

    ASSERT_TRUE(list.ObjectListDeleteAll());
    EXPECT_EQ(list.size(), 0);
    EXPECT_EQ(Number("NumExceptions"), 0);
}

TEST_F(SpecialPagesTest, MissingCountFeatureKeepsTheEntry)
{
    list.addSpecialPage(new SpecialPagesObject(kExceptionRange, 4, 4));
    ASSERT_TRUE(kest::test::LoadModel(R"xml(<FeatureDefinitions>
  <Feature FeatureType="UIOnly" Name="Other"/>
  <BaseFeatureInfo DefaultCallbackHandler="PluginTestUpdateCallback"/>
</FeatureDefinitions>)xml"));
    log.take();
    EXPECT_FALSE(list.ObjectListDelete(0));
    EXPECT_EQ(list.size(), 1);
    EXPECT_TRUE(log.contains("ERROR/ProductPlugin:  ObjectListDelete() - Cannot find feature NumExceptions"));
}

}  // namespace
