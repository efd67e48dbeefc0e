// The add dialogs for covers, inserts and exception pages.
#include <productplugin/SpecialPagesDialogs.h>

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <features/FeatureAPI.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/SpecialPagesObjectList.h>

#include "DialogTestSupport.h"
#include "PluginTestSupport.h"
#include "TicketTestSupport.h"

namespace {

using kest::test::Set;

class SpecialPagesDialogsTest : public ::testing::Test {
  protected:
    // SetUp ends early if the model fails to load, but TearDown still runs, so it must cope with
    // globals that were not set here.
    void SetUp() override
    {
        // The sample model as shipped: its dialog features hold their titles as text.
        ASSERT_TRUE(kest::test::LoadTintaraModel());
        // The dialog callbacks take no arguments, so this global is how they reach the test's
        // list. The fixture owns the list; the pointer just borrows it.
        pSPObjList = &list;
        // The popup record is shared between tests. A popup left from an earlier one would break
        // the checks for an empty record or for exactly one popup.
        kest::test::shownPopups.clear();
    }
    void TearDown() override
    {
        // The list goes away with the fixture, so a pointer left set would dangle in the next
        // test.
        pSPObjList = nullptr;
        pCurrentSpecialPage = nullptr;
        // Left on, edit mode would make the next test's first OK treat its input as a change to an
        // existing entry.
        EditingSpecialPage = false;
    }

    static bool open(const char* dialog)
    {
        bool shown = false;
        GetFeatureBoolValue(dialog, "Visibility", shown);
        return shown;
    }
    static std::string text(const char* feature)
    {
        std::string value;
        GetFeatureTextValue(feature, "CurrentTextValue", value);
        return value;
    }
    // No check in this file expects -1, so a value that was not read fails its comparison instead
    // of passing as option 0.
    static int number(const char* feature)
    {
        int value = -1;
        GetFeatureIntValue(feature, "CurrentIntValue", value);
        return value;
    }

    SpecialPagesObjectList list;
    kest::test::LogCapture log;
};

TEST_F(SpecialPagesDialogsTest, CoverDialogAddsRemovesAndCancels)
{
    // Set before the dialog opens, so that the 0 read below shows that opening it resets the
    // choice to no cover.
    Set("CoverOptions", "FrontCover");
    InvokeSPAddCoverDialog();
    EXPECT_TRUE(open(kAddCoverDialog));
    EXPECT_EQ(text(kAddCoverDialog), "Add Covers");
    EXPECT_EQ(number("CoverOptions"), 0);
    Set("CoverOptions", "FrontBackCoversSame");
    SPAddCoverDialogOK();
    EXPECT_FALSE(open(kAddCoverDialog));
    // Stops the test on an empty list, where fetchCoverPage() gives null and the next line would
    // dereference it.
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.fetchCoverPage()->getPageType(), kFrontBackCoverSame);

    // Editing changes the listed cover; an edited cover of both sides set to no cover goes whole.
    EditingSpecialPage = true;
    Set("CoverOptions", "FrontBackCoversDifferent");
    SPAddCoverDialogOK();
    ASSERT_EQ(list.size(), 1);
    ASSERT_EQ(list.fetchCoverPage()->getPageType(), kFrontBackCoverDifferent);
    EditingSpecialPage = true;
    // Removing the cover this way drops the whole entry of both sides, whereas a delete from the
    // list takes one side at a time.
    Set("CoverOptions", "NoCovers");
    SPAddCoverDialogOK();
    EXPECT_EQ(list.size(), 0);
    EXPECT_EQ(number("CoverOptions"), 0);
    EXPECT_FALSE(EditingSpecialPage);

    // Cancel puts the cover features back to what the list holds.
    Set("CFSize", "SPSizeLegal");
    InvokeSPAddCoverDialog();
    Set("CoverOptions", "FrontBackCoversDifferent");
    SPAddCoverDialogOK();
    InvokeSPAddCoverDialog();
    Set("CoverOptions", "FrontCover");
    Set("CFSize", "SPSizeLetter");
    SPAddCoverDialogCancel();
    EXPECT_FALSE(open(kAddCoverDialog));
    // Index 4 is FrontBackCoversDifferent and CFSize 2 is SPSizeLegal, the values the OK stored.
    // The FrontCover and Letter chosen after it are thrown away, and the list keeps its one entry.
    EXPECT_EQ(number("CoverOptions"), 4);
    EXPECT_EQ(number("CFSize"), 2);
    EXPECT_EQ(list.size(), 1);
    list.ObjectListDeleteAll();
    InvokeSPAddCoverDialog();
    Set("CoverOptions", "BackCover");
    // With no cover listed there is nothing to restore from, so Cancel falls back to 0, no covers,
    // and adds nothing.
    SPAddCoverDialogCancel();
    EXPECT_EQ(number("CoverOptions"), 0);
    EXPECT_EQ(list.size(), 0);
}

TEST_F(SpecialPagesDialogsTest, InsertDialogStaysOpenWithoutPages)
{
    Set("InsertQuantity", "4");
    InvokeSPAddInsertDialog();
    EXPECT_TRUE(open(kAddInsertDialog));
    EXPECT_EQ(text(kAddInsertDialog), "Add Inserts");
    // Opening the dialog replaces the 4 set above with a quantity of 1.
    EXPECT_EQ(number("InsertQuantity"), 1);
    // Option 1 inserts after given pages, and no pages are typed. OK then leaves the dialog open,
    // edit mode on and the list unchanged, and shows no popup.
    Set("AddInsertOptions", "1");
    EditingSpecialPage = true;
    SPAddInsertsOK();
    EXPECT_TRUE(open(kAddInsertDialog));
    EXPECT_TRUE(EditingSpecialPage);
    EXPECT_TRUE(kest::test::shownPopups.empty());
    EXPECT_EQ(list.size(), 0);
    // The refused OK left edit mode on, so it is cleared by hand to make the next OK an add.
    EditingSpecialPage = false;
    // Option 0 inserts before the first page and needs no page numbers, so the same OK now
    // succeeds.
    Set("AddInsertOptions", "0");
    SPAddInsertsOK();
    EXPECT_FALSE(open(kAddInsertDialog));
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.fetchPageAtIndex(0)->getPageType(), kInsertBeforeFirstPage);

    InvokeSPAddInsertDialog();
    Set("InsertQuantity", "4");
    SPAddInsertsCancel();
    EXPECT_FALSE(open(kAddInsertDialog));
    EXPECT_EQ(list.size(), 1);
    // Unlike the cover dialog, this Cancel does not put the typed values back: the 4 stays until
    // the dialog is opened again and resets it.
    EXPECT_EQ(number("InsertQuantity"), 4);
}

TEST_F(SpecialPagesDialogsTest, ExceptionDialogKeepsEditModeOnARejectedList)
{
    InvokeSPAddExceptionDialog();
    EXPECT_EQ(text(kAddExceptionDialog), "Add Exceptions");
    // An empty range keeps the dialog open without a popup, while the range from page 0 below is
    // rejected with one.
    SPAddExceptionsOK();
    EXPECT_TRUE(open(kAddExceptionDialog));
    EXPECT_TRUE(kest::test::shownPopups.empty());
    EditingSpecialPage = true;
    Set("ExceptionPageRanges", "0-4");
    SPAddExceptionsOK();
    EXPECT_TRUE(open(kAddExceptionDialog));
    EXPECT_TRUE(EditingSpecialPage);
    EXPECT_EQ(kest::test::shownPopups.size(), 1u);
    EditingSpecialPage = false;
    // Two ranges in one text, 3-5 and the single page 9, become two entries.
    Set("ExceptionPageRanges", "3-5, 9");
    SPAddExceptionsOK();
    EXPECT_FALSE(open(kAddExceptionDialog));
    EXPECT_EQ(list.size(), 2);
    SPAddExceptionsCancel();
    EXPECT_FALSE(open(kAddExceptionDialog));
}

TEST_F(SpecialPagesDialogsTest, EditLoadsTheEntryIntoItsDialog)
{
    Set("CFSize", "SPSizeLegal");
    Set("CBSize", "SPSizeLetter");
    Set("CBPrinting", "CoverPrintBoth");
    // Each save takes the values the features hold at that moment, so the features are set just
    // before it. The three entries end up at index 0, 1 and 2: cover, insert, exception.
    ASSERT_TRUE(SaveSpecialPageData(kFrontBackCoverDifferent));
    Set("InsertQuantity", "3");
    ASSERT_TRUE(SaveSpecialPageData(kInsertBeforeFirstPage));
    Set("ExceptionPageRanges", "3-9");
    Set("ExceptionDuplex", "ExceptionOneSided");
    ASSERT_TRUE(SaveSpecialPageData(kExceptionRange));
    // Wipes the saved choices from the features, so that the values read back after an edit can
    // come from the entry alone.
    for (const char* feature : {"CFSize", "CBSize", "CBPrinting", "ExceptionDuplex"}) {
        ASSERT_TRUE(SetFeatureIntValue(feature, "CurrentIntValue", 0));
    }
    // Stale pages that loading an insert before the first page must clear, as that kind has none.
    Set("InsertedPages", "7");
    Set("InsertQuantity", "1");

    EXPECT_TRUE(list.ObjectListEdit(0));
    EXPECT_EQ(number("CoverOptions"), 4);
    EXPECT_EQ(number("CFSize"), 2);
    EXPECT_EQ(number("CBSize"), 1);
    EXPECT_EQ(number("CBPrinting"), 3);
    EXPECT_TRUE(open(kAddCoverDialog));
    EXPECT_EQ(text(kAddCoverDialog), "Edit Covers");
    EXPECT_TRUE(list.ObjectListEdit(1));
    EXPECT_EQ(number("AddInsertOptions"), 0);
    EXPECT_EQ(text("InsertedPages"), "");
    EXPECT_EQ(number("InsertQuantity"), 3);
    EXPECT_EQ(text(kAddInsertDialog), "Edit Inserts");
    EXPECT_TRUE(list.ObjectListEdit(2));
    EXPECT_EQ(text("ExceptionPageRanges"), "3-9");
    EXPECT_EQ(number("ExceptionDuplex"), 1);
    EXPECT_EQ(text(kAddExceptionDialog), "Edit Exceptions");
    // Three entries have indexes 0 to 2, so index 3 is refused.
    EXPECT_FALSE(list.ObjectListEdit(3));

    // The edit button edits the selected row, and the dialog's OK stores what was typed: the
    // first range is that entry's, a further one a new entry.
    list.setSelectedListItem(2);
    // Row 2 is also entry 2 here: the cover of both sides takes row 0 and the last row, with the
    // insert at row 1 and the exception at row 2.
    SPListEdit();
    EXPECT_TRUE(EditingSpecialPage);
    // The entry 3-9 becomes 1-10, and 12 is added beside it, which takes the list from three
    // entries to four.
    Set("ExceptionPageRanges", "1-10, 12");
    SPAddExceptionsOK();
    EXPECT_FALSE(open(kAddExceptionDialog));
    EXPECT_FALSE(EditingSpecialPage);
    ASSERT_EQ(list.size(), 4);
    std::vector<std::pair<int, int>> exceptions;
    // The cover and the insert before the first page sort ahead, so the exceptions are at 2 and 3.
    // Both carry the one-sided choice that the edit loaded from the old entry.
    for (int index : {2, 3}) {
        int first = 0, last = 0;
        list.fetchPageAtIndex(index)->getPageRange(first, last);
        exceptions.emplace_back(first, last);
        EXPECT_EQ(list.fetchPageAtIndex(index)->getDuplexType(), 1);
    }
    EXPECT_EQ(exceptions, (std::vector<std::pair<int, int>>{{1, 10}, {12, 12}}));
}

TEST_F(SpecialPagesDialogsTest, TheEmptyCallbacksDoNothing)
{
    // Two rounds also catch a callback whose effect shows on a repeated call.
    for (int i = 0; i < 2; ++i) {
        for (void (*callback)() :
             {UpdateSPMediaTypeCallback, SPTabStockSetupCancel, SPTabStockSetupOk,
              DefaultSPInsertTabStockDialog, DefaultSPTabStockSetupDialog, DefaultSPAddCoverDialog,
              DefaultSPAddInsertsDialog, DefaultSPAddExceptionsDialog, SPInsertTestAfterRangeOkCB,
              SPInsertOptionsCB}) {
            callback();
        }
    }
    EXPECT_EQ(list.size(), 0);
    EXPECT_TRUE(log.take().empty());
}

// Each feature the dialogs cannot find is logged under the callback's name; the cover OK that
// cannot read the cover choice neither saves nor removes a cover, and still closes.
TEST(SpecialPagesDialogFailures, MissingFeaturesAreLoggedAndTheCoverStays)
{
    // The cover dialog is the sole feature and starts visible, so its closing can be checked while
    // the other lookups fail.
    ASSERT_TRUE(kest::test::LoadModel(R"xml(<FeatureDefinitions>
  <Feature FeatureType="TextEntry" Name="Add Cover Special Pages Dialog" Visibility="True"/>
</FeatureDefinitions>)xml"));
    SpecialPagesObjectList list;
    // There is no fixture here, so the test sets the global itself and must clear it before its
    // local list goes away.
    pSPObjList = &list;
    list.addSpecialPage(new SpecialPagesObject(kFrontCover, 0, 0));
    kest::test::LogCapture log;
    // Drops what the setup logged, so that the next check sees the callback's lines alone.
    log.take();

    SPAddCoverDialogOK();
    EXPECT_EQ(list.size(), 1);
    bool shown = true;
    ASSERT_TRUE(GetFeatureBoolValue(kAddCoverDialog, "Visibility", shown));
    EXPECT_FALSE(shown);
    EXPECT_THAT(log.take(), ::testing::Contains("ERROR/ProductPlugin:  SPAddCoverDialogOK() - "
                                                "Cannot find feature CoverOptions"));

    // Expected lines in the order they are logged. Opening a dialog goes on past a missing feature
    // and logs several, while an OK stops at its first.
    const struct {
        void (*callback)();
        std::vector<std::string> logged;
    } cases[] = {
        {InvokeSPAddInsertDialog,
         {"InvokeSPAddInsertDialog() - Cannot find feature InsertedPages",
          "InvokeSPAddInsertDialog() - Cannot find feature InsertQuantity",
          "InvokeSPAddInsertDialog() - Cannot reset Insert media values",
          "InvokeSPAddInsertDialog() - Cannot find feature SP Add Insert Dialog"}},
        {SPAddInsertsOK, {"SPAddInsertsOK() - Cannot find feature AddInsertOptions"}},
        {SPAddInsertsCancel, {"SPAddInsertsCancel() - Cannot find feature SP Add Insert Dialog"}},
        {InvokeSPAddExceptionDialog,
         {"InvokeSPAddExceptionDialog() - Cannot find feature ExceptionPageRanges",
          "InvokeSPAddExceptionDialog() - Cannot reset Exception features",
          "InvokeSPAddExceptionDialog() - Cannot find feature SP Add Exception Dialog"}},
        {SPAddExceptionsOK, {"SPAddExceptionsOK() - Cannot find feature ExceptionPageRanges"}},
        {SPAddExceptionsCancel,
         {"SPAddExceptionsCancel() - Cannot find feature SP Add Exception Dialog"}},
    };
    for (const auto& c : cases) {
        c.callback();
        // The callback's own lines (the media summaries it rebuilds log theirs).
        const std::string level = "ERROR/ProductPlugin:  ";
        // Keeps the name up to and including "() - ". For "SPAddInsertsOK() - Cannot..." the find
        // gives 14, and 14 + 5 keeps 19 characters.
        const std::string prefix = level + c.logged[0].substr(0, c.logged[0].find("() - ") + 5);
        std::vector<std::string> own;
        for (const std::string& line : log.take()) {
            // A match at position 0 means the line starts with the prefix. The level is cut off so
            // that the rest compares with the table's text.
            if (line.rfind(prefix, 0) == 0) own.push_back(line.substr(level.size()));
        }
        // Comparing whole vectors checks the order and the number of the lines as well as their
        // text.
        EXPECT_EQ(own, c.logged);
    }
    EXPECT_EQ(list.size(), 1);
    pSPObjList = nullptr;
    EditingSpecialPage = false;
}

}  // namespace
