// The second line's special pages over the Opalis K6 documents: seven page types in page order,
// the lookups an edit uses, the tab's rows and buttons through the dialogs, the paper summaries
// and sizes, the ZOLT special-page ticket (against golden files, where the host's writer places
// it) and the saved settings.
#include <olderplugin/SpecialPages.h>

#include <gtest/gtest.h>

#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/SecondLineSpecialPages.h>
#include <uikit/Host.h>
#include <uikit/MediaData.h>
#include <uikit/PostscriptPDLWriter.h>
#include "../OpalisK6/OpalisK6Profile.h"
#include "OpalisK6Documents.h"
#include "SpecialPagesHostFixture.h"
#include "SpecialPagesTestSupport.h"
#include "ZoltTicketCapture.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace older;

// The page type numbers come from the second line's own table, so the tests follow it if its
// numbering changes.
constexpr OlderSpecialPageTypes kTypes = secondline::kSpecialPages.types;
constexpr int kFront = kTypes.frontCover;
constexpr int kSame = kTypes.frontAndBack;
constexpr int kDifferent = kTypes.frontAndBackDifferent;
constexpr int kBefore = kTypes.insertBeforeFirstPage;
constexpr int kAfter = kTypes.insertAfterPage;
constexpr int kException = kTypes.exceptionPages;

// The Opalis K6's special pages facts (its profile's).
const OlderModelProfile kProfile = {
    .familyName = "Opalis K6",
    .specialPageSizes = models::kOpalisK6SpecialPageSizes,
    .tabStockOption = -1,
    .specialPages = &secondline::kSpecialPages,
};

// The fixture installs the model's documents together with the special pages list and the profile
// above. The short helpers only forward to the shared support functions, so the tests read as
// steps in the window.
class K6SpecialPages : public SpecialPagesHostFixture {
  protected:
    // The profile is handed over by address. It has static storage, so it outlives every fixture.
    void SetUp() override { installWithList(pMainGuiXMLData, pPrintDriverXMLData, &kProfile); }
    static SpecialPagesObject* add(int type, int first, int last)
    {
        return SpecialPagesAdd(type, first, last);
    }
    static void type(const char* entry, const char* text) { TypeInto(entry, text); }
    static int index(const char* feature) { return FeatureIndex(feature); }
    std::vector<std::string> rows() { return SpecialPagesRows(director); }
    bool sensitive(const char* widget) { return director.widget(widget)->sensitive; }
    std::string menuText(const char* item) { return text(item); }
    // The text of the ticket is returned. The optional flag, asked for by one test, tells whether
    // the ticket was written.
    std::string ticket(bool* written = nullptr)
    {
        return ZoltTicketCapture(root / "job.ps", written);
    }
};

TEST_F(K6SpecialPages, EntriesKeepPageOrder)
{
    // At one page the exception comes first, whichever was added first.
    add(kAfter, 3, 3);
    // Added after the insert at page 3, yet expected before it.
    add(kException, 3, 5);
    add(kException, 7, 8);
    add(kAfter, 7, 7);
    EXPECT_EQ(SpecialPagesOrder(),
              (std::vector<std::pair<int, int>>{
                  {kException, 3}, {kAfter, 3}, {kException, 7}, {kAfter, 7}}));
    // Inserts before page 1 newest first, after the cover; overlapping exceptions both stay.
    pSPObjList->ObjectListDeleteAll();
    // The two inserts before page 1 look the same as type and page, so their pointers are kept to
    // tell them apart. Inside this test the local name hides the namespace older.
    SpecialPagesObject* older = add(kBefore, 0, 0);
    add(kException, 3, 8);
    add(kDifferent, 0, 0);
    SpecialPagesObject* newer = add(kBefore, 0, 0);
    // Pages 2-4 overlap 3-8. Neither is cut or merged, and the lower first page goes first
    // although it was added later.
    add(kException, 2, 4);
    EXPECT_EQ(SpecialPagesOrder(),
              (std::vector<std::pair<int, int>>{
                  {kDifferent, 0}, {kBefore, 0}, {kBefore, 0}, {kException, 2}, {kException, 3}}));
    EXPECT_EQ(pSPObjList->at(1), newer);
    EXPECT_EQ(pSPObjList->at(2), older);
    EXPECT_TRUE(pSPObjList->coverDefined());
    // The cover is not counted among the inserts.
    EXPECT_EQ(pSPObjList->getInsertCount(), 2);
    EXPECT_EQ(pSPObjList->getExceptionCount(), 2);
}

TEST_F(K6SpecialPages, RangeTexts)
{
    // A range whose ends are equal is written as one number, otherwise as both ends with a dash.
    const struct {
        int type, first, last;
        const char* text;
    } cases[] = {{kException, 7, 7, "7"},
                 {kException, 7, 9, "7-9"},
                 {kBefore, 0, 0, "0"},
                 {kAfter, 12, 12, "12"}};
    for (const auto& c : cases) {
        SpecialPagesObject entry;
        entry.setPageType(c.type);
        entry.setPageRange(c.first, c.last);
        EXPECT_EQ(entry.getRangeText(), c.text) << c.first << "-" << c.last;
    }
}

TEST_F(K6SpecialPages, TheEditLookupTakesOrShortensExceptionsAndFindsNoInsertOrCover)
{
    const struct {
        int first, last;
        bool found;
        int shortFirst, shortLast;
    } cases[] = {{3, 5, true, 3, 5}, {1, 9, false, 1, 2}, {4, 9, false, 6, 9}};
    // Each row puts a single exception in the list and looks up pages 3-5. An exact match is
    // returned whole. 1-9 is not returned but cut to end before page 3, leaving 1-2. 4-9 is cut to
    // start after page 5, leaving 6-9.
    for (const auto& c : cases) {
        pSPObjList->ObjectListDeleteAll();
        SpecialPagesObject* entry = add(kException, c.first, c.last);
        // This lookup changes the list's entry, so the range must be read after it and not before.
        EXPECT_EQ(pSPObjList->fetchInsertException(3, 5, kException), c.found ? entry : nullptr);
        int first = 0;
        int last = 0;
        entry->getPageRange(first, last);
        EXPECT_EQ(std::make_pair(first, last), std::make_pair(c.shortFirst, c.shortLast));
    }
    pSPObjList->ObjectListDeleteAll();
    add(kBefore, 0, 0);
    add(kAfter, 3, 3);
    // The exception matches 3-5 exactly, so only the type asked for can keep the lookups below
    // from finding something.
    add(kException, 3, 5);
    for (const int insert : {kBefore, kAfter})
        EXPECT_EQ(pSPObjList->fetchInsertException(3, 5, insert), nullptr);
    // Covers sort first: an insert before page 1 at the head means no cover.
    EXPECT_EQ(pSPObjList->fetchCoverPage(), nullptr);
    SpecialPagesObject* cover = add(kFront, 0, 0);
    EXPECT_EQ(pSPObjList->fetchCoverPage(), cover);
}

TEST_F(K6SpecialPages, AListWithoutItsViewSaysSoOnStandardOutput)
{
    ComponentDirector empty;
    // The global points at a local object for the length of this test and has to be set back
    // before that object goes away.
    pDriverDirector = &empty;
    testing::internal::CaptureStdout();
    // The message comes from the constructor, so the capture has to be running before this line.
    SpecialPagesObjectList list;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Couldn't attach to Special Pages List");
    pDriverDirector = &director;
}

TEST_F(K6SpecialPages, InsertsOneEntryPerPageAndExceptionsOneEntryPerRun)
{
    SPInvokeAddInsertsUI();
    choose("SPAddInsertOptions", 1);
    // Pages 1, 3 and 4 each become an entry of their own, which makes three inserts.
    type("InsertedPages", "1,3-4");
    SPAddInsertsOK();
    SPInvokeAddExceptionsUI();
    // 3-4 and 5 adjoin and join into one entry 3-5. With 1 and 9 that makes three exceptions.
    type("ExceptionPages", "1,3-4,5,9");
    SPAddExceptionsOK();
    EXPECT_FALSE(shown("SP Add Exception Dialog"));
    EXPECT_EQ(rows(), (std::vector<std::string>{"1/Exception", "1/Insert", "3-5/Exception",
                                                "3/Insert", "4/Insert", "9/Exception"}));
    EXPECT_EQ(pSPObjList->getInsertCount(), 3);
    EXPECT_EQ(pSPObjList->getExceptionCount(), 3);
    // After each rebuild Edit and Delete wait for a row.
    EXPECT_FALSE(sensitive("Special Pages Edit Button"));
    EXPECT_FALSE(sensitive("Special Pages Delete Button"));
    EXPECT_TRUE(sensitive("Special Pages Delete All Button"));
}

TEST_F(K6SpecialPages, AddInsertsStaysUsableUpTo150Inserts)
{
    for (int page = 1; page <= 150; ++page) add(kAfter, page, page);
    // The button states are worked out when the view is rebuilt, so each count needs this call
    // before it is checked.
    pSPObjList->updateGUIList();
    EXPECT_TRUE(sensitive("Add Inserts TBItem"));
    // The 151st insert goes over the limit and disables only the inserts button. The entry itself
    // is still added.
    add(kAfter, 151, 151);
    pSPObjList->updateGUIList();
    EXPECT_FALSE(sensitive("Add Inserts TBItem"));
    EXPECT_TRUE(sensitive("Add Exceptions TBItem"));
}

TEST_F(K6SpecialPages, BothCoversShowFrontFirstAndBackLast)
{
    SPInvokeAddInsertsUI();
    choose("SPAddInsertOptions", 1);
    type("InsertedPages", "2");
    SPAddInsertsOK();
    SPInvokeAddCoversUI();
    EXPECT_EQ(director.widget("Add Cover Special Pages Dialog")->title, "Add Covers");
    // "Back Only" is there for the back cover a deleted Front row leaves, never to choose.
    EXPECT_FALSE(shown("CoverLast"));
    EXPECT_FALSE(sensitive("CoverLast"));
    // One cover entry is made but shown as two rows, with the insert between them.
    choose("SPCoverOptions", 4);  // front and back on different paper
    SPAddCoversOk();
    EXPECT_EQ(pSPObjList->fetchCoverPage()->getPageType(), kDifferent);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Front/Cover", "2/Insert", "Back/Cover"}));
    EXPECT_FALSE(sensitive("Add Covers TBItem"));

    // The Back row leaves the front cover with its one row.
    EXPECT_TRUE(pSPObjList->ObjectListDelete(2));
    EXPECT_EQ(pSPObjList->fetchCoverPage()->getPageType(), kFront);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Front/Cover", "2/Insert"}));

    // "No Covers" with OK removes it and resets the cover option.
    SPInvokeAddCoversUI();
    choose("SPCoverOptions", 0);
    SPAddCoversOk();
    EXPECT_FALSE(pSPObjList->coverDefined());
    EXPECT_EQ(rows(), (std::vector<std::string>{"2/Insert"}));
    EXPECT_EQ(index("SPCoverOptions"), 0);
    EXPECT_TRUE(sensitive("Add Covers TBItem"));
}

TEST_F(K6SpecialPages, DeletingTheFrontRowLeavesTheBackPaperEverywhere)
{
    // The papers are chosen before the cover is added, so that the entry takes them from the
    // features.
    choose("CFSize_A4", 1);      // Letter
    choose("CBSize_A4", 4);      // A3
    choose("CBColor_White", 2);  // yellow
    choose("SPBCoverPrintingOptions", 1);
    SpecialPagesObject* cover = SpecialPagesAddSaved(kDifferent, 0, 0, 0);
    pSPObjList->updateGUIList();
    std::string back;
    // The second argument asks for the back side. The text is kept to compare with what is left
    // once the front is gone.
    cover->getMediaSetup(back, true);
    // Row 0 is the Front row. The entry is not destroyed but turned into a back cover, so the
    // pointer cover stays valid for the checks below.
    EXPECT_TRUE(pSPObjList->ObjectListDelete(0));
    EXPECT_EQ(cover->getPageType(), kTypes.backCover);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Back/Cover"}));
    EXPECT_EQ(director.widget("SpecialPagesList")->rows.at(0).at(2), back);
    std::string own;
    // Asked for its front side, the entry must now give the former back paper, as a back cover has
    // only that one.
    cover->getMediaSetup(own, false);
    EXPECT_EQ(own, back);
    _MEDIADATA record;
    // The stored record must follow as well: size 4 and colour 2 are the back's choices, and 297
    // is the width of A3 in millimetres.
    cover->convertSPMedia2MediaData(&record);
    EXPECT_EQ(record.paperSizeId, 4);
    EXPECT_EQ(record.paperColorId, 2);
    EXPECT_FLOAT_EQ(record.width, 297.0f);
    EXPECT_EQ(pSPObjList->fetchPageAtIndex(0), cover);
}

TEST_F(K6SpecialPages, AnEditRewritesTheEntryOfItsRowInPageOrder)
{
    add(kException, 2, 3);
    add(kException, 8, 9);
    add(kAfter, 5, 5);
    pSPObjList->updateGUIList();
    // Row 2 is exception 8-9: it becomes 1-1 and 6, and keeps its neighbours whole.
    pSPObjList->setSelectedListItem(2);
    EXPECT_TRUE(SPListEdit());
    EXPECT_EQ(director.widget("SP Add Exception Dialog")->title, "Edit Exceptions");
    // The one entry 8-9 is replaced by two, 1 and 6, so the count of exceptions goes from 2 to 3.
    type("ExceptionPages", "1,6");
    SPAddExceptionsOK();
    EXPECT_FALSE(SPDialogState().editing);
    EXPECT_EQ(rows(), (std::vector<std::string>{"1/Exception", "2-3/Exception", "5/Insert",
                                                "6/Exception"}));
    EXPECT_EQ(pSPObjList->getExceptionCount(), 3);

    // An edited insert moves to its new page.
    pSPObjList->setSelectedListItem(2);
    EXPECT_TRUE(SPListEdit());
    EXPECT_EQ(director.widget("SP Add Insert Dialog")->title, "Edit Inserts");
    choose("InsertSize_A4", 1);
    type("InsertedPages", "7");
    SPAddInsertsOK();
    EXPECT_EQ(rows(), (std::vector<std::string>{"1/Exception", "2-3/Exception", "6/Exception",
                                                "7/Insert"}));
    EXPECT_EQ(pSPObjList->getInsertCount(), 1);
    EXPECT_EQ(pSPObjList->at(3)->getPaperSizeId(), 1);

    // An exception (as a settings file gives it, with a tab number no dialog of this window
    // changes) opens on its own sides, and its OK keeps them and the number.
    SpecialPagesAddSaved(kException, 9, 9, 2, 5);
    // The feature is set to 0 on purpose, while the entry holds 2. Finding 2 after the dialog
    // opens proves that it was loaded from the entry.
    choose("ExceptionDuplex", 0);
    pSPObjList->updateGUIList();
    pSPObjList->setSelectedListItem(4);
    EXPECT_TRUE(SPListEdit());
    EXPECT_EQ(index("ExceptionDuplex"), 2);
    SPAddExceptionsOK();
    EXPECT_EQ(pSPObjList->at(4)->getDuplexType(), 2);
    EXPECT_EQ(pSPObjList->at(4)->getNumberInSequence(), 5);
}

TEST_F(K6SpecialPages, PaperSummaries)
{
    choose("CFType_Plain", 0);
    choose("CFColor_White", 0);
    choose("SPFCoverPrintingOptions", 1);
    choose("InsertSize_A4", 1);
    choose("ExceptionSize_A4", 12);
    // The paper names are read from the installed menus, so the expected texts follow the model's
    // wording. The check below keeps an empty name from slipping through.
    const std::string a4 = menuText("CFSize_A4");
    const std::string letter = menuText("InsertSize_Letter");
    const std::string a5 = menuText("ExceptionSize_A5");
    ASSERT_FALSE(a4.empty());
    // The option means something different for each type: for an insert it is the quantity, for an
    // exception the sides. For the cover it is 0 and the summary still says Printed, because the
    // printing feature was set to 1 above.
    const struct {
        int type, option;
        std::string summary;
    } cases[] = {
        {kFront, 0, "Printed; " + a4 + ", Plain, White"},
        {kAfter, 12, "Quantity [12];  " + letter + ", Plain, White"},
        {kException, 2, "2 Sided Print, Flip on Short Edge;  " + a5 + ", Plain, White"},
        {kException, 0, "1 Sided Print;  " + a5 + ", Plain, White"},
    };
    for (const auto& c : cases) {
        // The text is not empty at the start, so the comparison also shows that a summary replaces
        // what was there.
        std::string summary = "left over";
        EXPECT_TRUE(SpecialPagesAddSaved(c.type, 3, 3, c.option)->getMediaSetup(summary, false));
        EXPECT_EQ(summary, c.summary);
    }
    SpecialPagesObject none;
    // Type 7 has no summary. The call reports false and must leave the caller's text alone.
    none.setPageType(7);
    std::string kept = "kept";
    EXPECT_FALSE(none.getMediaSetup(kept, false));
    EXPECT_EQ(kept, "kept");
}

TEST_F(K6SpecialPages, SameCoversKeepBothSidesInStep)
{
    // With the callbacks bound, choosing a paper runs them as the window would, and so the other
    // side follows.
    bind("CFMediaSelectionCB", CFMediaSelectionCB);
    bind("CBMediaSelectionCB", CBMediaSelectionCB);
    choose("SPCoverOptions", 3);
    choose("CFSize_A4", 2);
    EXPECT_EQ(index("CBSize_A4"), 2);
    // Only the first line is compared: the length is the two characters of "- " plus the name of
    // the size.
    EXPECT_EQ(text("SPBackCover Summary").substr(0, 2 + menuText("CBSize_Legal").size()),
              "- " + menuText("CBSize_Legal"));
    // This time the change is made on the back and has to reach the front, so the copying works in
    // both directions.
    choose("CBColor_White", 3);
    EXPECT_EQ(index("CFColor_White"), 3);
    EXPECT_FALSE(SPDialogState().syncGuard);
    // A summary always names size, type and colour.
    EXPECT_EQ(text("SPFrontCover Summary"), "- " + menuText("CFSize_Legal") + "&#13;- " +
                                                menuText("CFType_Plain") + "&#13;- " +
                                                menuText("CFColor_Green"));
}

TEST_F(K6SpecialPages, PrintedCoversTakeTheJobSize)
{
    choose("AdvPaperSize", 3);
    choose("SPFCoverPrintingOptions", 1);
    // The cover size is taken over when this callback runs, so the test calls it after each change
    // of the job's size.
    FrontCoverTypeCB();
    EXPECT_EQ(index("CFSize_A4"), 3);
    // The menus list no custom size: a printed cover keeps the paper chosen.
    choose("AdvPaperSize", 32);
    FrontCoverTypeCB();
    EXPECT_EQ(index("CFSize_A4"), 3);
    choose("SPBCoverPrintingOptions", 0);
    BackCoverTypeCB();
    EXPECT_EQ(index("CBSize_A4"), 0);
}

// Every size of the menus has its size: the line's table's, or the model's paper menu's.
TEST_F(K6SpecialPages, SizesOfTheMenus)
{
    // The rows stand in the order of the menu, because the row number is used as the option index
    // below. Sizes are in millimetres.
    const struct {
        const char* key;
        float width, height;
    } sizes[] = {
        {"A4", 210, 297},
        {"Letter", 216, 279},
        {"Legal", 216, 356},
        {"Tabloid", 279, 432},
        {"A3", 297, 420},
        {"Hagaki", 100, 148},
        {"Postcard4x6", 102, 152},
        {"A6", 105, 148},
        {"Postcard5x7", 127, 178},
        {"B6", 128, 182},
        {"Statement", 140, 216},
        {"DoubleHagaki", 148, 200},
        {"A5", 148, 210},
        {"B5", 182, 257},
        {"Executive", 184, 267},
        {"16Kai", 194, 267},
        {"8x10", 203, 254},
        {"215x315", 215, 315},
        {"Legal13", 216, 330},
        {"OversizedA4", 223, 297},
        {"9x11", 229, 279},
        {"B4", 257, 364},
        {"8Kai", 267, 388},
        {"11x15", 279, 381},
        {"OversizedTabloid", 305, 457},
        {"SRA3", 320, 450},
        {"Monarch", 98, 191},
        {"Com10Env", 105, 241},
        {"DLEnv", 110, 220},
        {"Tyoukei", 120, 235},
        {"C5Env", 162, 229},
        {"C4Env", 229, 324},
    };
    ASSERT_EQ(std::size(sizes), 32u);
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        std::string keyword;
        ASSERT_TRUE(GetOptionFromIndex("CFSize_A4", static_cast<int>(i), keyword));
        EXPECT_EQ(keyword, std::string("CFSize_") + sizes[i].key);
        // Starting at -1 makes a size that was not filled in differ from every row. The exact
        // comparison is sound because whole numbers of this size have no rounding error in a
        // float.
        float width = -1;
        float height = -1;
        SpecialPagesObject::GetPaperSizeByID(keyword.c_str(), &width, &height);
        EXPECT_EQ(width, sizes[i].width) << keyword;
        EXPECT_EQ(height, sizes[i].height) << keyword;
    }
}

TEST_F(K6SpecialPages, TicketOfCoversInsertAndExceptions)
{
    choose("CFSize_A4", 1);  // Letter
    choose("CBSize_A4", 0);  // A4
    choose("CBColor_White", 1);
    // The entry takes the papers chosen so far. The insert and the exception below do the same,
    // which is why the choices and the adding alternate.
    SpecialPagesAddSaved(kDifferent, 0, 0, 0);
    choose("InsertType_Plain", 11);  // fine
    SpecialPagesAddSaved(kAfter, 2, 2, 3);
    choose("ExceptionSize_A4", 5);  // Hagaki, a size of the model's own
    SpecialPagesAddSaved(kException, 4, 6, 1);
    // Set after all entries were added, so it reaches the ticket only because the printing choice
    // is read when the ticket is written.
    choose("SPFCoverPrintingOptions", 1);
    bool written = false;
    EXPECT_EQ(ticket(&written), ZoltGolden("OpalisK6", "zolt-all.txt"));
    // The flag is filled in by the capture in the line above, so it can be checked only
    // afterwards.
    EXPECT_TRUE(written);
}

TEST_F(K6SpecialPages, ACoversOnlyTicketHasNoSet)
{
    choose("CFType_Plain", 3);    // letter-head
    choose("CFColor_White", 13);  // custom 2
    SpecialPagesAddSaved(kFront, 0, 0, 0);
    EXPECT_EQ(ticket(), ZoltGolden("OpalisK6", "zolt-cover.txt"));
    // The printing choice is the feature's when the ticket is written.
    choose("SPFCoverPrintingOptions", 1);
    EXPECT_NE(ticket().find("\t\t\t<cover-type syntax=\"keyword\">print-both</cover-type>\n"),
              std::string::npos);
}

TEST_F(K6SpecialPages, DimensionsAreHundredthsOfMillimetresTruncated)
{
    _MEDIADATA record{};
    // The width is chosen to tell cutting from rounding: 215.8999 times 100 is 21589.99, which
    // gives 21589 when cut and 21590 when rounded.
    record.width = 215.8999f;
    record.height = 210.0f;
    auto* entry = new SpecialPagesObject;
    // The entry is filled from the record directly, past the paper menus, since none of them
    // offers such a width. It joins the list only after this has succeeded.
    ASSERT_TRUE(entry->restoreSaved(kBefore, 0, 0, 1, record));
    pSPObjList->addSpecialPage(entry);
    const std::string zolt = ticket();
    EXPECT_NE(zolt.find("<x-dimension syntax=\"integer\">21589</x-dimension>"), std::string::npos)
        << zolt;
    EXPECT_NE(zolt.find("<y-dimension syntax=\"integer\">21000</y-dimension>"), std::string::npos);
    // An insert before the first page is written as one after page 0.
    EXPECT_NE(zolt.find("<insert-after-page-number syntax=\"integer\">0</"), std::string::npos);
}

TEST_F(K6SpecialPages, SettingsKeepACoverAndTwoInsertsInOneGroup)
{
    // One cover and two inserts of different types, one before page 1 and one after page 3, so
    // that sharing a group cannot be due to equal types.
    SpecialPagesAddSaved(kSame, 0, 0, 0);
    SpecialPagesAddSaved(kBefore, 0, 0, 1);
    SpecialPagesAddSaved(kAfter, 3, 3, 2);
    const std::string file = (root / "saved.settings").string();
    const std::string saved = SpecialPagesSavedSettings(file);
    ASSERT_FALSE(saved.empty());
    // Counts every place where the text occurs, moving on by one character after each hit until
    // find reports none.
    auto count = [&saved](const std::string& what) {
        std::size_t found = 0;
        for (std::size_t at = saved.find(what); at != std::string::npos;
             at = saved.find(what, at + 1))
            ++found;
        return found;
    };
    EXPECT_EQ(count("Kind=\"Cover\" Type=\"2\""), 1u) << saved;
    EXPECT_EQ(count("<SpecialPageGroup Type=\"4\">"), 1u) << saved;
    // Without a type in the search this counts groups of every kind, so together with the line
    // above it shows that the type 4 group is the only one. A closing tag does not match because
    // of its slash.
    EXPECT_EQ(count("<SpecialPageGroup"), 1u);
    EXPECT_EQ(count("Kind=\"Insert\""), 2u);
    EXPECT_EQ(count("</SpecialPageGroup>"), 1u);
}

}  // namespace
