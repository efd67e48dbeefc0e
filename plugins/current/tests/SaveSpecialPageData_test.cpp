// Entries made from the special pages dialogs' features, and the record groups the list view keeps
// for the ticket writer.
#include <productplugin/SpecialPagesObjectList.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <productplugin/DynamicGroups.h>

#include "TicketTestSupport.h"

namespace {

using kest::test::Set;

TEST(PageList, NumbersAndRanges)
{
    using Ranges = std::vector<std::pair<int, int>>;
    const std::pair<const char*, Ranges> valid[] = {
        {"3", {{3, 3}}},       {"3-5", {{3, 5}}},           {"1,4-6, 9", {{1, 1}, {4, 6}, {9, 9}}},
        {" 2 - 4 ", {{2, 4}}}, {"99999", {{99999, 99999}}},
    };
    for (const auto& [text, expected] : valid) {
        Ranges ranges;
        EXPECT_TRUE(kest::ParsePageList(text, ranges)) << text;
        EXPECT_EQ(ranges, expected) << text;
    }
    for (const char* text : {"", "3-", "-3", "0", "5-3", "123456", "1,,2", "1,", "a", "2;3"}) {
        Ranges ranges{{7, 7}};
        EXPECT_FALSE(kest::ParsePageList(text, ranges)) << text;
        EXPECT_EQ(ranges, (Ranges{{7, 7}})) << text;
    }
}

class SaveSpecialPageDataTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(kest::test::LoadTintaraModel());
        pSPObjList = &list;
    }
    void TearDown() override { pSPObjList = nullptr; }

    // The values of one member in every record of a group, by record.
    std::vector<std::string> records(const char* group, const char* member)
    {
        std::vector<std::string> values;
        CoreFeatureGroup* records = kest::FindDynamicGroup(group);
        EXPECT_NE(records, nullptr);
        for (int i = 0; records && i < records->getNumDynamicEntries(); ++i) {
            std::string value;
            records->getDynamicEntryByIndex(i);
            GetFeatureTextValue(member, "ValueString", value);
            values.push_back(value);
        }
        return values;
    }

    SpecialPagesObjectList list;
    kest::test::LogCapture log;
};

TEST_F(SaveSpecialPageDataTest, EntriesAndTheirRecords)
{
    Set("InsertedPages", "7,3");
    Set("InsertQuantity", "2");
    Set("InsertPPI", "InsertPostFuser");
    SaveSpecialPageData(kInsertAfterPage);
    SaveSpecialPageData(kInsertBeforeFirstPage);
    // Consecutive pages make one exception entry.
    Set("ExceptionPageRanges", "1,2,5,7-8,6");
    Set("ExceptionColor", "SPColorPink");
    SaveSpecialPageData(kExceptionRange);
    Set("CFSize", "SPSizeA4");
    SaveSpecialPageData(kFrontBackCoverSame);

    std::vector<std::pair<int, int>> entries;
    for (int i = 0; SpecialPagesObject* entry = list.fetchPageAtIndex(i); ++i) {
        int first = 0, last = 0;
        entry->getPageRange(first, last);
        entries.emplace_back(entry->getPageType(), first);
    }
    EXPECT_EQ(entries, (std::vector<std::pair<int, int>>{{kFrontBackCoverSame, 0},
                                                         {kInsertBeforeFirstPage, 0},
                                                         {kExceptionRange, 1},
                                                         {kInsertAfterPage, 3},
                                                         {kExceptionRange, 5},
                                                         {kInsertAfterPage, 7}}));
    EXPECT_EQ(list.fetchCoverPage()->getPaperSizeId(), 11);
    EXPECT_EQ(records("InsertsDataGroup", "InsertedPages"),
              (std::vector<std::string>{"0", "3", "7"}));
    EXPECT_EQ(records("InsertsDataGroup", "AddInsertOptions"),
              (std::vector<std::string>{"4", "5", "5"}));
    EXPECT_EQ(records("InsertsDataGroup", "InsertPPI"),
              (std::vector<std::string>{"InsertPostFuser", "InsertPostFuser", "InsertPostFuser"}));
    EXPECT_EQ(records("InsertsDataGroup", "InsertQuantity"),
              (std::vector<std::string>{"2", "2", "2"}));
    EXPECT_EQ(records("ExceptionsDataGroup", "ExceptionPageRanges"),
              (std::vector<std::string>{"1-2", "5-8"}));
    EXPECT_EQ(records("ExceptionsDataGroup", "ExceptionColor"),
              (std::vector<std::string>{"SPColorPink", "SPColorPink"}));
    // One list row per entry, two for the two covers.
    EXPECT_EQ(kest::FindDynamicGroup("SpecialPagesListBoxDataGroup")->getNumDynamicEntries(), 7);
    bool deleteAll = false;
    ASSERT_TRUE(GetFeatureBoolValue("Special Pages Delete All Button", "Sensitivity", deleteAll));
    EXPECT_TRUE(deleteAll);
}

TEST_F(SaveSpecialPageDataTest, APageTextWithoutPagesAddsNothing)
{
    log.take();
    for (const char* text : {"", "3-", "0"}) {
        Set("ExceptionPageRanges", text);
        SaveSpecialPageData(kExceptionRange);
    }
    Set("InsertedPages", "1-1000");
    SaveSpecialPageData(kInsertAfterPage);
    EXPECT_EQ(list.size(), 0);
    const auto lines = log.take();
    EXPECT_THAT(lines,
                ::testing::Contains(
                    "WARNING/ProductPlugin:  SaveSpecialPageData() - No pages in page list:  3-"));
    EXPECT_THAT(
        lines,
        ::testing::Contains(
            "ERROR/ProductPlugin:  SaveSpecialPageData() - Too many pages in page list:  1-1000"));
}

}  // namespace
