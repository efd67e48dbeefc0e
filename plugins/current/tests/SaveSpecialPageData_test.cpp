// Entries made from the special pages dialogs' features, and the record groups the list view keeps
// for the ticket writer.
#include <productplugin/SpecialPagesObjectList.h>

#include <tuple>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <features/DriverFeatureDynamicGroup.h>
#include <features/DriverFeatureStaticGroup.h>
#include <productplugin/DynamicGroups.h>

#include "DialogTestSupport.h"
#include "TicketTestSupport.h"
#include "profiles/OpalisK1.h"

namespace {

using kest::test::Set;

const std::string kBelowOne = "The minimum exception page number allowed is 1.";
const std::string kTooLong =
    "Page Number Limit: \n\nPlease enter page number(s) that use 5 digits or less";
const std::string kTooMany = "Please enter no more than 200 page numbers.";

std::vector<int> range(int first, int last)
{
    std::vector<int> pages;
    for (int page = first; page <= last; ++page) pages.push_back(page);
    return pages;
}

struct ParseCase {
    const char* text;
    std::vector<int> pages;
    std::string popup;  // the message of the one warning shown, empty for none
    std::string title;
};

// Each text gives its pages and at most its one warning, and nothing is written past the array.
void ExpectParses(const std::vector<ParseCase>& cases)
{
    for (const ParseCase& c : cases) {
        kest::test::shownPopups.clear();
        int pages[kMaxSpecialPages + 1];
        pages[kMaxSpecialPages] = -7;
        const int count = parsePages(pages, c.text);
        EXPECT_EQ(std::vector<int>(pages, pages + count), c.pages) << c.text;
        EXPECT_EQ(pages[kMaxSpecialPages], -7) << c.text;
        if (c.popup.empty()) {
            EXPECT_TRUE(kest::test::shownPopups.empty()) << c.text;
            continue;
        }
        ASSERT_EQ(kest::test::shownPopups.size(), 1u) << c.text;
        EXPECT_EQ(kest::test::shownPopups[0].kind, "Warning") << c.text;
        EXPECT_EQ(kest::test::shownPopups[0].message, c.popup) << c.text;
        EXPECT_EQ(kest::test::shownPopups[0].title, c.title) << c.text;
    }
}

TEST(ParsePages, TheLenientSyntaxAndItsWarnings)
{
    ExpectParses({
        {"3, 1, 2, 2", {1, 2, 3}, "", ""},
        {"7-3", range(3, 7), "", ""},
        {"1-3,5, 7-8", {1, 2, 3, 5, 7, 8}, "", ""},
        {"p3 a5", {3, 5}, "", ""},
        {"3 -5", {3, 5}, "", ""},
        {"1-2-3", {1, 2}, "", ""},
        {"00012", {12}, "", ""},
        {"", {}, "", ""},
        {"no pages", {}, "", ""},
        {"3- 5", {}, kBelowOne, "Page Range Error"},
        {"0", {}, kBelowOne, "Page Range Error"},
        {"0-4", {}, kBelowOne, "Page Range Error"},
        {"5-0", {}, kBelowOne, "Page Range Error"},
        {"5--3", {}, kBelowOne, "Page Range Error"},
        {"2, 0", {}, kBelowOne, "Page Range Error"},
        {"123456", {}, kTooLong, ""},
        {"4, 123456, 9", {4}, kTooLong, ""},
        {"4-123456", {}, kTooLong, ""},
        // The array holds 200 pages: a longer list is refused whole.
        {"1-200", range(1, 200), "", ""},
        {"200-1, 5", range(1, 200), "", ""},
        {"1-201", {}, kTooMany, "Page Range Error"},
        {"1-5, 300-99999", {}, kTooMany, "Page Range Error"},
    });
}

// The model without a post-fuser inserter names the highest page in its warning; the array's
// bound stays.
TEST(ParsePages, TheHighestPageWarning)
{
    kest::test::ScopedActiveModel model(kest::kOpalisK1Profile);
    const std::string highest =
        "Page Number Limit \n\nPlease enter page numbers that are less than or equal to 99999";
    ExpectParses({
        {"99999", {99999}, "", ""},
        {"123456", {}, highest, ""},
        {"4, 123456, 9", {4}, highest, ""},
        {"99998-123456", {}, highest, ""},
        {"1-201", {}, kTooMany, "Page Range Error"},
    });
}

class SaveSpecialPageDataTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(kest::test::LoadTintaraModel());
        pSPObjList = &list;
    }
    void TearDown() override
    {
        pSPObjList = nullptr;
        pCurrentSpecialPage = nullptr;
        EditingSpecialPage = false;
    }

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

    using Entries = std::vector<std::tuple<int, int, int>>;
    // Each entry's page type and range, in list order.
    Entries ranges()
    {
        Entries entries;
        for (int i = 0; SpecialPagesObject* entry = list.fetchPageAtIndex(i); ++i) {
            int first = 0, last = 0;
            entry->getPageRange(first, last);
            entries.emplace_back(entry->getPageType(), first, last);
        }
        return entries;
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
    // Each record holds the dialog's own value: 0 before page 1, 1 after a page.
    EXPECT_EQ(records("InsertsDataGroup", "AddInsertOptions"),
              (std::vector<std::string>{"0", "1", "1"}));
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

// Without a post-fuser inserter an insert record has the six fields of the model's dialog, each
// option given by its name.
TEST_F(SaveSpecialPageDataTest, InsertRecordsWithoutAnInserter)
{
    kest::test::ScopedActiveModel model(kest::kOpalisK1Profile);
    ASSERT_TRUE(kest::test::LoadModel(kest::test::ModelFeatures("OpalisK1")));
    log.take();
    Set("InsertedPages", "3");
    Set("InsertQuantity", "2");
    Set("InsertSize", "SPSizeCustom");
    Set("InsertColor", "SPColorPink");
    ASSERT_TRUE(SaveSpecialPageData(kInsertAfterPage));

    auto* inserts =
        dynamic_cast<DriverFeatureDynamicGroup*>(kest::FindDynamicGroup("InsertsDataGroup"));
    ASSERT_NE(inserts, nullptr);
    ASSERT_EQ(inserts->getNumDynamicEntries(), 1);
    std::vector<std::string> fields;
    DriverFeatureStaticGroup* record = inserts->getStaticGroupTemplate();
    for (int i = 0; record && i < record->getNumberOfFeaturesInGroup(); ++i) {
        std::string name;
        record->getGroupFeatureByIndex(i)->getFeatureProperty("Name", name);
        fields.push_back(name);
    }
    EXPECT_THAT(fields, ::testing::UnorderedElementsAre("InsertSize", "InsertType", "InsertColor",
                                                        "AddInsertOptions", "InsertQuantity",
                                                        "InsertedPages"));
    EXPECT_EQ(records("InsertsDataGroup", "InsertSize"),
              (std::vector<std::string>{"SPSizeCustom"}));
    EXPECT_EQ(records("InsertsDataGroup", "InsertColor"),
              (std::vector<std::string>{"SPColorPink"}));
    EXPECT_EQ(records("InsertsDataGroup", "InsertedPages"), (std::vector<std::string>{"3"}));
    EXPECT_EQ(list.fetchPageAtIndex(0)->getPaperSizeId(), 32);
    for (const std::string& line : log.take())
        EXPECT_EQ(line.find("ProductPlugin"), std::string::npos) << line;
}

TEST_F(SaveSpecialPageDataTest, PageListsMakeOneEntryPerInsertAndPerRun)
{
    Set("ExceptionPageRanges", "1-3,5, 7-8");
    EXPECT_TRUE(SaveSpecialPageData(kExceptionRange));
    EXPECT_EQ(ranges(), (Entries{{6, 1, 3}, {6, 5, 5}, {6, 7, 8}}));
    list.ObjectListDeleteAll();
    Set("InsertedPages", "1-3,5, 7-8");
    EXPECT_TRUE(SaveSpecialPageData(kInsertAfterPage));
    EXPECT_EQ(list.size(), 6);
    EXPECT_EQ(pCurrentSpecialPage, list.fetchPageAtIndex(5));
    list.ObjectListDeleteAll();
    // Overlapping ranges unite.
    Set("ExceptionPageRanges", "3-5, 4-8");
    EXPECT_TRUE(SaveSpecialPageData(kExceptionRange));
    EXPECT_EQ(ranges(), (Entries{{6, 3, 8}}));
}

TEST_F(SaveSpecialPageDataTest, AListWithoutPagesAddsNothingAndKeepsTheDialogOpen)
{
    for (const char* text : {"", "3-", "0", "1-500"}) {
        Set("ExceptionPageRanges", text);
        EXPECT_FALSE(SaveSpecialPageData(kExceptionRange)) << text;
        Set("InsertedPages", text);
        EXPECT_FALSE(SaveSpecialPageData(kInsertAfterPage)) << text;
    }
    EXPECT_EQ(list.size(), 0);
    // Pages before a number that is too long are saved.
    Set("InsertedPages", "4, 123456, 9");
    EXPECT_TRUE(SaveSpecialPageData(kInsertAfterPage));
    EXPECT_EQ(ranges(), (Entries{{5, 4, 4}}));
}

TEST_F(SaveSpecialPageDataTest, EditingChangesTheMatchingEntryOnly)
{
    Set("ExceptionPageRanges", "3-8");
    ASSERT_TRUE(SaveSpecialPageData(kExceptionRange));
    EditingSpecialPage = true;
    Set("ExceptionPageRanges", "1-10");
    EXPECT_TRUE(SaveSpecialPageData(kExceptionRange));
    EXPECT_EQ(ranges(), (Entries{{6, 1, 10}}));
    EditingSpecialPage = false;
    list.ObjectListDeleteAll();

    // A range inside the edited one covers no entry whole: the entry is trimmed, nothing added.
    Set("ExceptionPageRanges", "3-8");
    ASSERT_TRUE(SaveSpecialPageData(kExceptionRange));
    EditingSpecialPage = true;
    Set("ExceptionPageRanges", "4-5");
    SaveSpecialPageData(kExceptionRange);
    EXPECT_EQ(ranges(), (Entries{{6, 3, 3}}));
    EditingSpecialPage = false;
    list.ObjectListDeleteAll();

    Set("ExceptionPageRanges", "3-5");
    ASSERT_TRUE(SaveSpecialPageData(kExceptionRange));
    EditingSpecialPage = true;
    Set("ExceptionPageRanges", "3-5, 9");
    Set("ExceptionDuplex", "ExceptionOneSided");
    EXPECT_TRUE(SaveSpecialPageData(kExceptionRange));
    EXPECT_EQ(ranges(), (Entries{{6, 3, 5}}));
    EXPECT_EQ(list.fetchPageAtIndex(0)->getDuplexType(), 1);
    EditingSpecialPage = false;
    list.ObjectListDeleteAll();

    // An insert is changed in place, unless an exception comes before it.
    Set("InsertedPages", "3");
    Set("InsertQuantity", "1");
    ASSERT_TRUE(SaveSpecialPageData(kInsertAfterPage));
    EditingSpecialPage = true;
    Set("InsertedPages", "3, 4");
    Set("InsertQuantity", "5");
    EXPECT_TRUE(SaveSpecialPageData(kInsertAfterPage));
    EXPECT_EQ(ranges(), (Entries{{5, 3, 3}}));
    EXPECT_EQ(list.fetchPageAtIndex(0)->getInsertQuantity(), 5);
    EditingSpecialPage = false;
    Set("ExceptionPageRanges", "1");
    ASSERT_TRUE(SaveSpecialPageData(kExceptionRange));
    EditingSpecialPage = true;
    Set("InsertedPages", "3");
    Set("InsertQuantity", "2");
    EXPECT_FALSE(SaveSpecialPageInfo(kInsertAfterPage, 3, 3));
    EXPECT_EQ(pCurrentSpecialPage, nullptr);
    EXPECT_EQ(list.fetchPageAtIndex(1)->getInsertQuantity(), 5);
    EditingSpecialPage = false;
}

}  // namespace
