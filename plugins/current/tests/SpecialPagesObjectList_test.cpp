/*
 * Checks how the list of special pages orders, counts, finds, deletes and displays its entries.
 * Tests on the plain model call the list directly. Those on the sample model also point pSPObjList
 * at their list, because the tab's callbacks reach it through that global. There the path runs
 * from addSpecialPage() through updateGUIList(), which builds the records, to a chosen row and a
 * callback such as SPListDelete(). Rows and entry indexes are not the same thing, since a cover
 * can show at the bottom or twice, and the list's own counts have to agree with the count features
 * after each change.
 */
#include <productplugin/SpecialPagesObjectList.h>

#include <gtest/gtest.h>

#include <features/FeatureAPI.h>
#include <productplugin/DynamicGroups.h>

#include "TicketTestSupport.h"

namespace {

// Reports a missing feature by name but carries on, because a fatal assertion cannot be used in a
// function that returns a value. The caller's comparison then sees the -1.
int Number(const char* feature)
{
    int value = -1;
    EXPECT_TRUE(GetFeatureIntValue(feature, "CurrentIntValue", value)) << feature;
    return value;
}

class SpecialPagesTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(kest::test::LoadModel()); }

    // Reduces the list to pairs of page type and first page, so that a whole order can be compared
    // at once. The walk ends at the null that fetchPageAtIndex() gives past the last entry.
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
    // Added out of order on purpose: the insert after page 5 comes before the exception on 5-6
    // that has to precede it, and the cover comes fourth.
    list.addSpecialPage(new SpecialPagesObject(kInsertAfterPage, 5, 5));
    list.addSpecialPage(new SpecialPagesObject(kExceptionRange, 2, 3));
    list.addSpecialPage(new SpecialPagesObject(kExceptionRange, 5, 6));
    // Null again, now with three entries present: the lookup goes by kind and not by position.
    EXPECT_EQ(list.fetchCoverPage(), nullptr);
    list.addSpecialPage(new SpecialPagesObject(kFrontBackCoverSame, 0, 0));
    list.addSpecialPage(new SpecialPagesObject(kInsertBeforeFirstPage, 0, 0));

    // The cover leads, then the insert before the first page, which counts as page 0, then the
    // exception from page 2. On page 5 the exception goes ahead of the insert although it was
    // added later.
    EXPECT_EQ(order(), (std::vector<std::pair<int, int>>{{kFrontBackCoverSame, 0},
                                                         {kInsertBeforeFirstPage, 0},
                                                         {kExceptionRange, 2},
                                                         {kExceptionRange, 5},
                                                         {kInsertAfterPage, 5}}));
    ASSERT_NE(list.fetchCoverPage(), nullptr);
    // Five entries have indexes 0 to 4, so 5 is the first one past the end.
    EXPECT_EQ(list.fetchPageAtIndex(5), nullptr);
    EXPECT_TRUE(list.hasCover());
    // Both kinds of insert go into one count, and the cover is in neither count.
    EXPECT_EQ(Number("NumInserts"), 2);
    EXPECT_EQ(Number("NumExceptions"), 2);
}

TEST_F(SpecialPagesTest, DeletingKeepsTheCountsInStep)
{
    list.addSpecialPage(new SpecialPagesObject(kFrontBackCoverDifferent, 0, 0));
    list.addSpecialPage(new SpecialPagesObject(kInsertAfterPage, 3, 3));
    list.addSpecialPage(new SpecialPagesObject(kExceptionRange, 4, 4));
    // Entries added directly bypass the dialog, so the cover choice is set by hand. Starting from
    // 4 lets the 0 below show that the delete wrote it.
    ASSERT_TRUE(SetFeatureIntValue("CoverOptions", "CurrentIntValue", 4));

    // Three entries end at index 2, so 3 is refused and nothing changes.
    EXPECT_FALSE(list.ObjectListDelete(3));
    // Of both covers one goes: the entry stays as a single cover.
    EXPECT_TRUE(list.ObjectListDelete(0));
    // With no row selected the front side is the one that goes, which leaves the back cover.
    EXPECT_EQ(list.fetchCoverPage()->getPageType(), kBackCover);
    EXPECT_TRUE(list.ObjectListDelete(0));
    EXPECT_EQ(list.fetchCoverPage(), nullptr);
    EXPECT_EQ(Number("CoverOptions"), 0);
    // The entries move up once the cover is gone, so index 0 is now the insert after page 3.
    EXPECT_TRUE(list.ObjectListDelete(0));
    EXPECT_EQ(Number("NumInserts"), 0);
    EXPECT_EQ(order(), (std::vector<std::pair<int, int>>{{kExceptionRange, 4}}));

    ASSERT_TRUE(list.ObjectListDeleteAll());
    EXPECT_EQ(list.size(), 0);
    EXPECT_EQ(Number("NumExceptions"), 0);
}

TEST_F(SpecialPagesTest, MissingCountFeatureKeepsTheEntry)
{
    // Added while the count feature still exists. The model is then replaced by one without it, so
    // the failure falls on the delete and not on the add.
    list.addSpecialPage(new SpecialPagesObject(kExceptionRange, 4, 4));
    ASSERT_TRUE(kest::test::LoadModel(R"xml(<FeatureDefinitions>
  <Feature FeatureType="UIOnly" Name="Other"/>
  <BaseFeatureInfo DefaultCallbackHandler="PluginTestUpdateCallback"/>
</FeatureDefinitions>)xml"));
    // Drops the lines from the add and the reload, so that the check below concerns the delete.
    log.take();
    EXPECT_FALSE(list.ObjectListDelete(0));
    EXPECT_EQ(list.size(), 1);
    EXPECT_TRUE(log.contains(
        "ERROR/ProductPlugin:  ObjectListDelete() - Cannot find feature NumExceptions"));
}

TEST_F(SpecialPagesTest, PlacementAndSelectedRows)
{
    using Order = std::vector<std::pair<int, int>>;
    // An exception goes before an insert of its first page, an insert after an exception of it.
    list.addSpecialPage(new SpecialPagesObject(kInsertAfterPage, 5, 5));
    list.addSpecialPage(new SpecialPagesObject(kExceptionRange, 5, 5));
    list.addSpecialPage(new SpecialPagesObject(kInsertAfterPage, 5, 5));
    // Equal entries are not merged: the two inserts after page 5 stay separate, both behind the
    // exception.
    EXPECT_EQ(order(), (Order{{kExceptionRange, 5}, {kInsertAfterPage, 5}, {kInsertAfterPage, 5}}));
    ASSERT_TRUE(list.ObjectListDeleteAll());

    list.addSpecialPage(new SpecialPagesObject(kFrontCover, 0, 0));
    list.addSpecialPage(new SpecialPagesObject(kExceptionRange, 2, 3));
    list.addSpecialPage(new SpecialPagesObject(kInsertBeforeFirstPage, 0, 0));
    EXPECT_EQ(order(),
              (Order{{kFrontCover, 0}, {kInsertBeforeFirstPage, 0}, {kExceptionRange, 2}}));
    // A negative index is taken as the first entry, while an index past the end gives null.
    EXPECT_EQ(list.fetchPageAtIndex(-1), list.fetchPageAtIndex(0));
    EXPECT_EQ(list.fetchPageAtIndex(3), nullptr);
    ASSERT_TRUE(list.ObjectListDelete(0));
    // A back cover is also stored at index 0, although the tab shows it at the bottom. The row
    // tables below depend on this.
    list.addSpecialPage(new SpecialPagesObject(kBackCover, 0, 0));
    EXPECT_EQ(order().front(), (std::pair<int, int>{kBackCover, 0}));

    // Rows: a back cover alone shows at the bottom only; both covers show at the top and bottom.
    const struct {
        int cover;
        std::vector<int> entries;  // by row
    } rows[] = {{kFrontBackCoverSame, {0, 1, 2, 0}}, {kBackCover, {1, 2, 0}}};
    // Each list holds the cover at index 0, the insert at 1 and the exception at 2. With both
    // covers, rows 0 to 3 stand for entries 0, 1, 2 and 0 again. With a back cover alone there is
    // no top row, so rows 0 to 2 stand for entries 1, 2 and 0.
    for (const auto& r : rows) {
        SpecialPagesObjectList fresh;
        fresh.addSpecialPage(new SpecialPagesObject(kInsertAfterPage, 2, 2));
        fresh.addSpecialPage(new SpecialPagesObject(kExceptionRange, 4, 4));
        fresh.addSpecialPage(new SpecialPagesObject(r.cover, 0, 0));
        // Nothing is selected yet. A back cover alone puts entry 1 in row 0, and the same shift by
        // one turns the unselected -1 into 0.
        EXPECT_EQ(fresh.getSelectedListItem(), r.cover == kBackCover ? 0 : -1);
        for (int row = 0; row < static_cast<int>(r.entries.size()); ++row) {
            fresh.setSelectedListItem(row);
            EXPECT_EQ(fresh.getSelectedListItem(), r.entries[row]) << r.cover << " row " << row;
        }
    }
}

TEST_F(SpecialPagesTest, EditedRangesFindOrTrimTheEntryTheyReplace)
{
    const struct {
        int first, last, type;
        bool found;
        int start, end;  // the exception afterwards
    } cases[] = {{3, 6, 6, false, 7, 10},
                 {5, 10, 6, true, 5, 10},
                 {7, 8, 6, false, 5, 6},
                 {1, 2, 6, false, 5, 10}};
    // The entry starts as 5-10 each time. Asking for 3-6 overlaps its start and trims it to 7-10;
    // 7-8 falls inside and leaves 5-6; 1-2 does not touch it. Just the exact 5-10 returns the
    // entry, and it stays untrimmed.
    for (const auto& c : cases) {
        SpecialPagesObjectList fresh;
        // The list takes the entry over, and the raw pointer is kept to compare identity and to
        // read the range afterwards. It is valid as long as this round's list.
        auto* exception = new SpecialPagesObject(kExceptionRange, 5, 10);
        fresh.addSpecialPage(exception);
        EXPECT_EQ(fresh.fetchInsertException(c.first, c.last, c.type),
                  c.found ? exception : nullptr)
            << c.first;
        int start = 0, end = 0;
        // Read through the kept pointer, since the lookup returns null in three of the four cases
        // even when it has changed the entry.
        exception->getPageRange(start, end);
        EXPECT_EQ(start, c.start) << c.first;
        EXPECT_EQ(end, c.end) << c.first;
    }
    // An insert is sought: the walk stops at the first exception.
    list.addSpecialPage(new SpecialPagesObject(kExceptionRange, 2, 3));
    auto* insert = new SpecialPagesObject(kInsertAfterPage, 9, 9);
    list.addSpecialPage(insert);
    // The insert after page 9 would match, but the exception on 2-3 sorts ahead of it and ends the
    // search.
    EXPECT_EQ(list.fetchInsertException(9, 9, 5), nullptr);
    SpecialPagesObjectList inserts;
    auto* second = new SpecialPagesObject(kInsertAfterPage, 9, 9);
    inserts.addSpecialPage(new SpecialPagesObject(kInsertAfterPage, 4, 4));
    inserts.addSpecialPage(second);
    // With inserts alone in the list, the one after page 4 is passed over and the one after page 9
    // is found. Page 6 lies between them and matches neither.
    EXPECT_EQ(inserts.fetchInsertException(9, 9, 5), second);
    EXPECT_EQ(inserts.fetchInsertException(6, 6, 5), nullptr);
}

// The list as the special pages tab shows it, over the sample model's features.
class SpecialPagesDisplayTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(kest::test::LoadTintaraModel());
        // SPListItemSelected(), SPListDelete() and SPListDeleteAll() take no list argument and
        // work on this global.
        pSPObjList = &list;
    }
    void TearDown() override { pSPObjList = nullptr; }

    // Each record of a group as its members' values, in the order given.
    static std::vector<std::vector<std::string>> records(const char* group,
                                                         std::vector<const char*> members)
    {
        std::vector<std::vector<std::string>> result;
        CoreFeatureGroup* found = kest::FindDynamicGroup(group);
        EXPECT_NE(found, nullptr) << group;
        // The check above does not stop the function, so the loop tests the pointer again before
        // using it.
        for (int i = 0; found && i < found->getNumDynamicEntries(); ++i) {
            // Selecting a record puts its values into the member features, which is why they are
            // read by feature name. After the loop the features still hold the last record.
            found->getDynamicEntryByIndex(i);
            std::vector<std::string> values;
            for (const char* member : members) {
                std::string value;
                GetFeatureTextValue(member, "ValueString", value);
                values.push_back(value);
            }
            result.push_back(values);
        }
        return result;
    }
    static std::vector<std::vector<std::string>> rows()
    {
        return records("SpecialPagesListBoxDataGroup",
                       {"SpecialPagesListBoxPageValues", "SpecialPagesListBoxType",
                        "SpecialPagesListBoxDescription"});
    }
    // A missing feature fails the check by name, so it cannot pass for a button that is merely
    // disabled.
    static bool sensitive(const char* feature)
    {
        bool value = false;
        EXPECT_TRUE(GetFeatureBoolValue(feature, "Sensitivity", value)) << feature;
        return value;
    }

    SpecialPagesObjectList list;
    kest::test::LogCapture log;
};

TEST_F(SpecialPagesDisplayTest, RowsAndRecords)
{
    list.addSpecialPage(new SpecialPagesObject(kFrontBackCoverSame, 0, 0));
    auto* insert = new SpecialPagesObject(kInsertAfterPage, 3, 3);
    insert->setInsertQuantity(2);
    list.addSpecialPage(insert);
    list.addSpecialPage(new SpecialPagesObject(kExceptionRange, 5, 7));
    // The entries were added directly, so the records are built here, before the tables can be
    // read.
    list.updateGUIList();
    using Rows = std::vector<std::vector<std::string>>;
    // Three entries make four rows, because the cover of both sides shows first and last. No media
    // were saved, so the size, type and colour between the commas are empty.
    EXPECT_EQ(rows(), (Rows{{"Front", "Cover", "Blank or Pre-Printed; , , "},
                            {"3", "Insert", "Quantity [2];  , , "},
                            {"5-7", "Exception", "Use Job Setting;  , , "},
                            {"Back", "Cover", "Blank or Pre-Printed; , , "}}));
    // The record's insert position is the dialog's check box value (1 after a page), so the
    // dialog, whose features the records share, is left with a value it can show.
    EXPECT_EQ(records("InsertsDataGroup", {"InsertedPages", "InsertQuantity", "AddInsertOptions"}),
              (Rows{{"3", "2", "1"}}));
    EXPECT_EQ(Number("AddInsertOptions"), 1);
    EXPECT_EQ(records("ExceptionsDataGroup", {"ExceptionPageRanges"}), (Rows{{"5-7"}}));
    // Covers cannot be added while one is listed, and Edit stays off because no row is in focus.
    // Delete All needs no focus, just a list with entries.
    EXPECT_FALSE(sensitive("Add Covers TBItem"));
    EXPECT_FALSE(sensitive("Special Pages Edit Button"));
    EXPECT_TRUE(sensitive("Special Pages Delete All Button"));

    // Focusing a row enables edit and delete.
    ASSERT_TRUE(SetFeatureIntValue("SpecialPagesListBoxDataGroup", "RecordInFocus", 2));
    // The callback takes the row from RecordInFocus, so that has to be written first. Row 2 is the
    // exception on 5-7.
    SPListItemSelected();
    EXPECT_EQ(list.getSavedSelectedListItem(), 2);
    EXPECT_TRUE(sensitive("Special Pages Edit Button"));
    EXPECT_TRUE(sensitive("Special Pages Delete Button"));
    SPListDelete();
    EXPECT_EQ(list.exceptionCount(), 0);
    // The front cover, the insert and the back cover remain.
    EXPECT_EQ(rows().size(), 3u);

    // Delete all: empty tables, no edit or delete, every add item and the collation back.
    ASSERT_TRUE(SetFeatureIntValue("CoverOptions", "CurrentIntValue", 3));
    SPListDeleteAll();
    EXPECT_EQ(list.size(), 0);
    EXPECT_EQ(Number("CoverOptions"), 0);
    EXPECT_EQ(Number("NumInserts"), 0);
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(records("InsertsDataGroup", {"InsertedPages"}).empty());
    for (const char* off : {"Special Pages Edit Button", "Special Pages Delete Button",
                            "Special Pages Delete All Button"}) {
        EXPECT_FALSE(sensitive(off)) << off;
    }
    for (const char* on :
         {"Add Covers TBItem", "Add Inserts TBItem", "Add Exceptions TBItem", "Collation"}) {
        EXPECT_TRUE(sensitive(on)) << on;
    }
    // An empty list is left alone.
    ASSERT_TRUE(SetFeatureIntValue("NumInserts", "CurrentIntValue", 5));
    // The 5 is a marker that does not fit the empty list. It survives because the call returns
    // true without writing the count.
    EXPECT_TRUE(list.ObjectListDeleteAll());
    EXPECT_EQ(Number("NumInserts"), 5);
}

TEST_F(SpecialPagesDisplayTest, TheAddItemsStopAfter150OfAKind)
{
    for (int page = 1; page <= 150; ++page)
        list.addSpecialPage(new SpecialPagesObject(kInsertAfterPage, page, page));
    list.updateGUIList();
    // Exactly 150 inserts still leave the item enabled; the 151st turns it off.
    EXPECT_TRUE(sensitive("Add Inserts TBItem"));
    list.addSpecialPage(new SpecialPagesObject(kInsertAfterPage, 151, 151));
    list.updateGUIList();
    EXPECT_FALSE(sensitive("Add Inserts TBItem"));
    // The limit goes by kind, so the inserts do not block exceptions.
    EXPECT_TRUE(sensitive("Add Exceptions TBItem"));
    // The list itself takes the 151st insert and counts it, since the limit concerns the add item
    // alone.
    EXPECT_EQ(Number("NumInserts"), 151);
}

// The counts have no limit of their own (only the add items stop at 150): a list of 350 inserts
// loses one on a delete, count and feature in step.
TEST_F(SpecialPagesDisplayTest, CountsPastTheAddLimitFollowADelete)
{
    for (int page = 1; page <= 350; ++page)
        list.addSpecialPage(new SpecialPagesObject(kInsertAfterPage, page, page));
    list.updateGUIList();
    EXPECT_EQ(Number("NumInserts"), 350);
    // Without a cover, rows and entries line up, so row 0 is the insert after page 1.
    list.setSelectedListItem(0);
    SPListDelete();
    EXPECT_EQ(list.size(), 349);
    // insertCount() is the list's own number and the next line reads the feature, so a drift
    // between the two would show here.
    EXPECT_EQ(list.insertCount(), 349);
    EXPECT_EQ(Number("NumInserts"), 349);
    EXPECT_EQ(rows().size(), 349u);
    // The record after page 1 is gone, and the one after page 2 has moved to the front.
    EXPECT_EQ(records("InsertsDataGroup", {"InsertedPages"}).front().front(), "2");
    EXPECT_FALSE(log.contains("Cannot find feature NumInserts"));
}

// A delete whose count cannot be written keeps the entry and its count: the two never part.
TEST_F(SpecialPagesDisplayTest, AFailedCountWriteKeepsTheEntryCounted)
{
    list.addSpecialPage(new SpecialPagesObject(kInsertAfterPage, 3, 3));
    list.addSpecialPage(new SpecialPagesObject(kExceptionRange, 7, 7));
    // The same model without the count's feature.
    std::string features = kest::test::TintaraFeatures();
    const std::string count = "Name=\"NumInserts\"";
    // Guards the replace below, which would throw on a position of npos.
    ASSERT_NE(features.find(count), std::string::npos);
    // Renames the one feature and leaves the rest of the model alone, so the delete fails on the
    // count and on nothing else.
    features.replace(features.find(count), count.size(), "Name=\"NumInsertsGone\"");
    ASSERT_TRUE(kest::test::LoadModel(features));
    EXPECT_FALSE(list.ObjectListDelete(0));
    EXPECT_TRUE(log.contains("ObjectListDelete() - Cannot find feature NumInserts"));
    EXPECT_EQ(list.size(), 2);
    EXPECT_EQ(list.insertCount(), 1);
}

// After a delete rebuilds the list no row is focused; focusing row 1 again (now the next entry)
// is a new choice that enables edit and delete.
TEST_F(SpecialPagesDisplayTest, TheSameRowCanBeSelectedAgainAfterADelete)
{
    list.addSpecialPage(new SpecialPagesObject(kInsertAfterPage, 3, 3));
    list.addSpecialPage(new SpecialPagesObject(kInsertAfterPage, 7, 7));
    list.updateGUIList();
    // Does what a click on a row does: the focus is written first, then the callback that reads it
    // runs.
    const auto focus = [](int row) {
        ASSERT_TRUE(SetFeatureIntValue("SpecialPagesListBoxDataGroup", "RecordInFocus", row));
        SPListItemSelected();
    };
    focus(0);
    ASSERT_TRUE(sensitive("Special Pages Delete Button"));
    SPListDelete();
    // The insert after page 7 moves up to row 0. Its quantity was not set, so it shows as 0.
    EXPECT_EQ(rows(),
              (std::vector<std::vector<std::string>>{{"7", "Insert", "Quantity [0];  , , "}}));
    EXPECT_FALSE(sensitive("Special Pages Delete Button"));
    // The saved row has to be forgotten along with the rebuilt rows. Otherwise row 0 below would
    // look like the row already chosen.
    EXPECT_EQ(list.getSavedSelectedListItem(), -1);
    focus(0);
    EXPECT_TRUE(sensitive("Special Pages Delete Button"));
    EXPECT_TRUE(sensitive("Special Pages Edit Button"));
}

TEST_F(SpecialPagesDisplayTest, DeletingACoverRowKeepsTheOtherCover)
{
    const struct {
        int row;  // 0 the front row, 2 the back row
        int remaining, coverOptions;
        const char* shownRow;
    } cases[] = {{2, kFrontCover, 1, "Front"}, {0, kBackCover, 2, "Back"}};
    for (const auto& c : cases) {
        // Both cases share the fixture's list, so each round empties what the last one left.
        ASSERT_TRUE(list.ObjectListDeleteAll());
        list.addSpecialPage(new SpecialPagesObject(kFrontBackCoverDifferent, 0, 0));
        list.addSpecialPage(new SpecialPagesObject(kExceptionRange, 2, 2));
        ASSERT_TRUE(SetFeatureIntValue("CoverOptions", "CurrentIntValue", 4));
        list.updateGUIList();
        // The front cover is row 0, the exception row 1 and the back cover row 2. Both cover rows
        // stand for the same entry, so the row decides which side is deleted.
        list.setSelectedListItem(c.row);
        SPListDelete();
        ASSERT_NE(list.fetchCoverPage(), nullptr);
        EXPECT_EQ(list.fetchCoverPage()->getPageType(), c.remaining) << c.row;
        EXPECT_EQ(Number("CoverOptions"), c.coverOptions) << c.row;
        EXPECT_TRUE(list.hasCover());
        const auto shown = rows();
        ASSERT_EQ(shown.size(), 2u);
        // A remaining front cover has to be the first row and a remaining back cover the last,
        // with the exception on the other side.
        EXPECT_EQ((c.remaining == kFrontCover ? shown.front() : shown.back())[0], c.shownRow);
    }
}

}  // namespace
