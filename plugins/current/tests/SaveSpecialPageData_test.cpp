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
using kest::test::SetNumber;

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
// option given by its name, and the custom size it was saved on.
TEST_F(SaveSpecialPageDataTest, InsertRecordsWithoutAnInserter)
{
    kest::test::ScopedActiveModel model(kest::kOpalisK1Profile);
    ASSERT_TRUE(kest::test::LoadModel(kest::test::ModelFeatures("OpalisK1")));
    log.take();
    Set("InsertedPages", "3");
    Set("InsertQuantity", "2");
    Set("InsertSize", "SPSizeCustom");
    SetNumber("InsertSizeXDim", 20000);
    SetNumber("InsertSizeYDim", 25000);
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
    EXPECT_THAT(fields, ::testing::UnorderedElementsAre(
                            "InsertSize", "InsertSizeXDim", "InsertSizeYDim", "InsertType",
                            "InsertColor", "AddInsertOptions", "InsertQuantity", "InsertedPages"));
    EXPECT_EQ(records("InsertsDataGroup", "InsertSizeXDim"), (std::vector<std::string>{"20000"}));
    EXPECT_EQ(records("InsertsDataGroup", "InsertSizeYDim"), (std::vector<std::string>{"25000"}));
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

// An edit's OK stores what was typed: the entry the edit opened takes the first page or range
// (with the quantity and sides typed) and goes back to its place, the further pages or ranges are
// added as an Add adds them, and an edited range takes its pages from the other exceptions it
// overlaps (one inside it goes, one around it keeps both ends). Each entry reads "type pages
// option": an insert's quantity, an exception's sides.
TEST_F(SaveSpecialPageDataTest, AnEditStoresWhatWasTyped)
{
    struct Listed {
        int type;
        const char* pages;
    };
    struct Case {
        std::vector<Listed> list;
        int edited;  // the entry index the edit opens
        const char* typed;
        std::vector<std::string> after;
    };
    const Listed insertsAroundAnException[] = {
        {kInsertAfterPage, "3"}, {kExceptionRange, "5-8"}, {kInsertAfterPage, "9"}};
    const std::vector<Listed> around(std::begin(insertsAroundAnException),
                                     std::end(insertsAroundAnException));
    const Case cases[] = {
        {{{kExceptionRange, "3-8"}}, 0, "1-10", {"6 1-10 1"}},
        {{{kExceptionRange, "3-8"}}, 0, "4-5", {"6 4-5 1"}},
        {{{kExceptionRange, "3-5"}}, 0, "3-5, 9", {"6 3-5 1", "6 9-9 1"}},
        {{{kExceptionRange, "1-3,5-9"}}, 1, "2-9", {"6 1-1 0", "6 2-9 1"}},
        {{{kExceptionRange, "1-3,5-9"}}, 0, "2-9", {"6 2-9 1"}},
        {{{kExceptionRange, "1-10,12-14"}}, 1, "4-5", {"6 1-3 0", "6 4-5 1", "6 6-10 0"}},
        {{{kInsertAfterPage, "3"}}, 0, "3, 4", {"5 3-3 7", "5 4-4 7"}},
        {around, 2, "9", {"5 3-3 1", "6 5-8 0", "5 9-9 7"}},
        {around, 1, "5-8, 12", {"5 3-3 1", "6 5-8 1", "5 9-9 1", "6 12-12 1"}},
    };
    const auto described = [this] {
        std::vector<std::string> entries;
        for (int i = 0; SpecialPagesObject* entry = list.fetchPageAtIndex(i); ++i) {
            int first = 0, last = 0;
            entry->getPageRange(first, last);
            const int type = entry->getPageType();
            entries.push_back(std::to_string(type) + " " + std::to_string(first) + "-" +
                              std::to_string(last) + " " +
                              std::to_string(type == kExceptionRange ? entry->getDuplexType()
                                                                     : entry->getInsertQuantity()));
        }
        return entries;
    };
    for (const Case& c : cases) {
        list.ObjectListDeleteAll();
        Set("InsertQuantity", "1");
        Set("ExceptionDuplex", "ExceptionDuplexJob");
        for (const Listed& listed : c.list) {
            Set(listed.type == kExceptionRange ? "ExceptionPageRanges" : "InsertedPages",
                listed.pages);
            ASSERT_TRUE(SaveSpecialPageData(listed.type));
        }
        const int type = list.fetchPageAtIndex(c.edited)->getPageType();
        EditingSpecialPage = true;
        ASSERT_TRUE(list.ObjectListEdit(c.edited));
        Set(type == kExceptionRange ? "ExceptionPageRanges" : "InsertedPages", c.typed);
        Set("InsertQuantity", "7");
        Set("ExceptionDuplex", "ExceptionOneSided");
        EXPECT_TRUE(SaveSpecialPageData(type)) << c.typed;
        EditingSpecialPage = false;
        EXPECT_EQ(described(), c.after) << c.typed;
        EXPECT_EQ(list.insertCount() + list.exceptionCount(), list.size()) << c.typed;
    }

    // Without a listed cover a cover edit saves nothing.
    EditingSpecialPage = true;
    EXPECT_FALSE(SaveSpecialPageInfo(kFrontCover, 0, 0));
    EditingSpecialPage = false;
}

}  // namespace
