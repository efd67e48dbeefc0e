// The first line's special pages list over the Opalis Pro K2 documents: page order, the rows of
// the tab and what each row resolves to, deleting, the edit lookup of exceptions, the Add
// buttons' limits, paper sizes and page lists.
#include <olderplugin/SpecialPages.h>

#include <gtest/gtest.h>

#include <uikit/Host.h>
#include "OlderHostFixture.h"
#include "SpecialPagesTestSupport.h"

#include <string>
#include <utility>
#include <vector>

extern "C" {
extern const char* pMainGuiXMLData;
extern const char* pPrintDriverXMLData;
}

namespace {

using namespace older;
using namespace older::firstline;

// The list under test is the global pSPObjList, which this fixture makes and deletes around a
// test, while the rows and button states are read from the installed host's widgets. A test has to
// refresh the tab with updateGUIList after adding entries before it looks at either.
class SpecialPagesList : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        install(pMainGuiXMLData, pPrintDriverXMLData);
        // add() and the tests dereference pSPObjList without a check, so the list has to exist
        // before a test body runs.
        pSPObjList = new SpecialPagesObjectList;
        while (!CurrentPopupText().empty()) CloseCurrentPopupDialog();
    }
    void TearDown() override
    {
        delete pSPObjList;
        // The pointer is global and outlives the fixture object, so it must not keep the address
        // of the deleted list.
        pSPObjList = nullptr;
        while (!CurrentPopupText().empty()) CloseCurrentPopupDialog();
        // The list and the open popups go first, while the host that install set up is still
        // there.
        OlderHostFixture::TearDown();
    }
    // Returns the entry itself so that a test can compare addresses; two inserts before the first
    // page look the same by type and page.
    static SpecialPagesObject* add(int type, int first, int last)
    {
        return SpecialPagesAdd(type, first, last);
    }
    std::vector<std::string> rows() { return SpecialPagesRows(director); }
    bool sensitive(const char* widget) { return director.widget(widget)->sensitive; }
};

// The pairs hold the type and first page only, so a wrong last page does not show here.
std::vector<std::pair<int, int>> order()
{
    return SpecialPagesOrder();
}

TEST_F(SpecialPagesList, KeepsCoverThenNewestFirstInsertsThenExceptionsBeforeInserts)
{
    // The entries are added out of page order on purpose, so the expected order can only come from
    // where the list places them.
    SpecialPagesObject* olderBefore = add(kInsertBeforeFirstPage, 0, 0);
    add(kInsertAfterPage, 4, 4);
    add(kExceptionPages, 4, 6);
    add(kExceptionPages, 2, 2);
    add(kFrontCover, 0, 0);
    SpecialPagesObject* newerBefore = add(kInsertBeforeFirstPage, 0, 0);
    add(kInsertAfterPage, 2, 2);
    // On page 2 the insert was added after the exception and on page 4 before it, yet the
    // exception comes first both times.
    const std::vector<std::pair<int, int>> expected = {
        {kFrontCover, 0},     {kInsertBeforeFirstPage, 0}, {kInsertBeforeFirstPage, 0},
        {kExceptionPages, 2}, {kInsertAfterPage, 2},       {kExceptionPages, 4},
        {kInsertAfterPage, 4}};
    EXPECT_EQ(order(), expected);
    // Both inserts before the first page give the same pair in order(), so only the addresses show
    // that the later one went in front.
    EXPECT_EQ(pSPObjList->at(1), newerBefore);
    EXPECT_EQ(pSPObjList->at(2), olderBefore);
    // Two inserts before the first page and one each after pages 2 and 4 make four; the cover and
    // the exceptions are not counted as inserts.
    EXPECT_EQ(pSPObjList->getInsertCount(), 4);
    EXPECT_EQ(pSPObjList->getExceptionCount(), 2);
    EXPECT_TRUE(pSPObjList->coverDefined());
}

TEST_F(SpecialPagesList, AnEmptyListShowsNoRowsAndOnlyTheAddButtons)
{
    pSPObjList->updateGUIList();
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(pSPObjList->fetchPageAtIndex(0), nullptr);
    for (const char* on : {"Add Covers TBItem", "Add Inserts TBItem", "Add Exceptions TBItem"})
        EXPECT_TRUE(sensitive(on)) << on;
    for (const char* off : {"Special Pages Edit Button", "Special Pages Delete Button",
                            "Special Pages Delete All Button"})
        EXPECT_FALSE(sensitive(off)) << off;
}

TEST_F(SpecialPagesList, BothCoversShowFrontAndBackRowsThatResolveToTheCover)
{
    // One entry stands for both covers, so the tab shows four rows for a list of three entries and
    // a row number is not always a list index.
    SpecialPagesObject* cover = add(kFrontAndBackCovers, 0, 0);
    SpecialPagesObject* three = add(kInsertAfterPage, 3, 3);
    add(kInsertAfterPage, 5, 5);
    pSPObjList->updateGUIList();
    EXPECT_EQ(rows(),
              (std::vector<std::string>{"Front/Cover", "3/Insert", "5/Insert", "Back/Cover"}));
    EXPECT_EQ(pSPObjList->fetchPageAtIndex(0), cover);
    // Row 3 is the Back row and leads to the same object as row 0, while row 4 is past the end and
    // gives null.
    EXPECT_EQ(pSPObjList->fetchPageAtIndex(3), cover);
    EXPECT_EQ(pSPObjList->fetchPageAtIndex(1), three);
    EXPECT_EQ(pSPObjList->fetchPageAtIndex(4), nullptr);
    EXPECT_FALSE(sensitive("Add Covers TBItem"));
    EXPECT_TRUE(sensitive("Special Pages Delete All Button"));

    // The Back row leaves a front cover.
    EXPECT_TRUE(pSPObjList->ObjectListDelete(3));
    // The delete took a row number: the three-entry list has no index 3. The cover entry is
    // changed in place, so the pointer stays valid, and the rows are current without another
    // updateGUIList.
    EXPECT_EQ(cover->getPageType(), kFrontCover);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Front/Cover", "3/Insert", "5/Insert"}));
}

TEST_F(SpecialPagesList, DeletingTheFrontRowLeavesABackCoverShownLast)
{
    SpecialPagesObject* cover = add(kFrontAndBackCovers, 0, 0);
    add(kInsertAfterPage, 3, 3);
    pSPObjList->updateGUIList();
    // With the front gone the same entry moves from the first row to the last, so Back/Cover is
    // now row 1.
    EXPECT_TRUE(pSPObjList->ObjectListDelete(0));
    EXPECT_EQ(cover->getPageType(), kBackCoverOnly);
    EXPECT_EQ(rows(), (std::vector<std::string>{"3/Insert", "Back/Cover"}));
    EXPECT_EQ(pSPObjList->fetchPageAtIndex(1), cover);

    // Deleting the back-only cover removes it and puts the cover choice back to none.
    SetWidgetPropertyByName("SPCoverOptions", "Value", nullptr, 2, 0, 0.0f);
    EXPECT_TRUE(pSPObjList->ObjectListDelete(1));
    EXPECT_FALSE(pSPObjList->coverDefined());
    // The widget was set to 2 before the delete, so the 0 read here must have been written by it.
    EXPECT_EQ(director.widget("SPCoverOptions")->value, 0);
    EXPECT_EQ(rows(), (std::vector<std::string>{"3/Insert"}));
    // Only one row is left, so row 5 does not exist and the call reports false.
    EXPECT_FALSE(pSPObjList->ObjectListDelete(5));

    EXPECT_TRUE(pSPObjList->ObjectListDeleteAll());
    EXPECT_EQ(pSPObjList->size(), 0u);
    EXPECT_EQ(pSPObjList->getInsertCount(), 0);
    EXPECT_TRUE(rows().empty());
}

TEST_F(SpecialPagesList, AnEditedExceptionRangeShortensOverlapsAndReusesTheOneItSwallows)
{
    SpecialPagesObject* first = add(kExceptionPages, 1, 3);
    SpecialPagesObject* second = add(kExceptionPages, 5, 9);
    // 5-9 lies wholly inside 2-9 and is handed back for reuse, while 1-3 only overlaps it and
    // loses pages 2 and 3.
    EXPECT_EQ(pSPObjList->fetchInsertException(2, 9, kExceptionPages), second);
    int start = 0;
    int end = 0;
    first->getPageRange(start, end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(1, 1));

    // A range before every entry finds none and changes none.
    EXPECT_EQ(pSPObjList->fetchInsertException(11, 12, kExceptionPages), nullptr);
    add(kExceptionPages, 20, 25);
    // 18-19 ends one page short of 20-25, so that entry, at index 2, must keep its pages.
    EXPECT_EQ(pSPObjList->fetchInsertException(18, 19, kExceptionPages), nullptr);
    pSPObjList->at(2)->getPageRange(start, end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(20, 25));
    // The front of a longer entry is cut off.
    EXPECT_EQ(pSPObjList->fetchInsertException(18, 21, kExceptionPages), nullptr);
    // 18-21 takes pages 20 and 21, so the entry now starts at 22. It was shortened and not
    // swallowed, which is why the lookup still gave null.
    pSPObjList->at(2)->getPageRange(start, end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(22, 25));
}

// The exceptions a range takes its pages from keep the pages outside it, each part in its place
// (an insert between them stays where it was); the counts follow.
TEST_F(SpecialPagesList, ARangeCutsTheExceptionsItOverlaps)
{
    struct Case {
        std::pair<int, int> range;
        std::vector<std::pair<int, int>> left;  // each entry's type and first page, in order
        int exceptions;
    };
    // Cutting 6-8 splits 5-12 into 5 and 9-12, so the count rises from two to three and the insert
    // after page 5 ends up between the parts. Cutting 4-6 leaves 7-12, which moves behind that
    // insert; 1-20 removes both exceptions and 13-14 touches none.
    const Case cases[] = {
        {{2, 9}, {{kExceptionPages, 1}, {kInsertAfterPage, 5}, {kExceptionPages, 10}}, 2},
        {{1, 20}, {{kInsertAfterPage, 5}}, 0},
        {{4, 6}, {{kExceptionPages, 1}, {kInsertAfterPage, 5}, {kExceptionPages, 7}}, 2},
        {{6, 8},
         {{kExceptionPages, 1}, {kExceptionPages, 5}, {kInsertAfterPage, 5}, {kExceptionPages, 9}},
         3},
        {{13, 14}, {{kExceptionPages, 1}, {kExceptionPages, 5}, {kInsertAfterPage, 5}}, 2},
    };
    for (const Case& c : cases) {
        // cutExceptions changes the list in place, so each case starts again from the same three
        // entries.
        pSPObjList->ObjectListDeleteAll();
        add(kExceptionPages, 1, 3);
        add(kInsertAfterPage, 5, 5);
        add(kExceptionPages, 5, 12);
        pSPObjList->cutExceptions(c.range.first, c.range.second);
        EXPECT_EQ(order(), c.left) << c.range.first << "-" << c.range.second;
        EXPECT_EQ(pSPObjList->getExceptionCount(), c.exceptions);
    }
    // The pages each part keeps.
    pSPObjList->ObjectListDeleteAll();
    add(kExceptionPages, 1, 3);
    add(kExceptionPages, 5, 12);
    // Taking 7-8 out of 5-12 leaves 5-6 and 9-12, then taking 2 out of 1-3 leaves 1 and 3. A
    // one-page range prints without a dash.
    pSPObjList->cutExceptions(7, 8);
    pSPObjList->cutExceptions(2, 2);
    std::vector<std::string> ranges;
    for (std::size_t i = 0; i < pSPObjList->size(); ++i)
        ranges.push_back(pSPObjList->at(i)->getRangeText());
    EXPECT_EQ(ranges, (std::vector<std::string>{"1", "3", "5-6", "9-12"}));
}

// An edited insert is the entry of the row the dialog opened on (the dialogs' test), never one
// the range lookup finds.
TEST_F(SpecialPagesList, TheRangeLookupFindsNoInsert)
{
    add(kFrontCover, 0, 0);
    add(kInsertAfterPage, 4, 4);
    pSPObjList->setSelectedListItem(1);
    // Type and page match the selected insert exactly and the result is still null.
    EXPECT_EQ(pSPObjList->fetchInsertException(4, 4, kInsertAfterPage), nullptr);
    EXPECT_EQ(pSPObjList->fetchInsertException(0, 0, kInsertBeforeFirstPage), nullptr);
}

TEST_F(SpecialPagesList, The151stInsertSwitchesOffAddInsertsUntilOneIsDeleted)
{
    // 150 inserts still leave the button on; the next one switches it off at the following
    // updateGUIList.
    for (int page = 1; page <= 150; ++page) add(kInsertAfterPage, page, page);
    pSPObjList->updateGUIList();
    EXPECT_TRUE(sensitive("Add Inserts TBItem"));
    add(kInsertAfterPage, 151, 151);
    pSPObjList->updateGUIList();
    EXPECT_FALSE(sensitive("Add Inserts TBItem"));
    EXPECT_TRUE(sensitive("Add Exceptions TBItem"));
    // The delete brings the count back to 150 and refreshes the buttons itself.
    EXPECT_TRUE(pSPObjList->ObjectListDelete(0));
    EXPECT_TRUE(sensitive("Add Inserts TBItem"));
}

TEST_F(SpecialPagesList, PaperSizesOfOptionKeywords)
{
    struct Case {
        const char* keyword;
        float width;
        float height;
    };
    // The job size and custom keywords are recognised and give 0 by 0, unlike a keyword without a
    // feature prefix, tested below.
    const Case cases[] = {{"InsertSize_Letter", 216, 279}, {"InsertSize_JISB5", 182, 257},
                          {"CFSize_B4", 257, 364},         {"CBSize_A4Oversize", 223, 297},
                          {"InsertSize_JobSize", 0, 0},    {"ExceptionSize_Custom", 0, 0}};
    for (const Case& c : cases) {
        // Starting from -1 shows that the zeros expected for some keywords were really written.
        float width = -1.0f;
        float height = -1.0f;
        SpecialPagesObject::GetPaperSizeByID(c.keyword, &width, &height);
        EXPECT_EQ(width, c.width) << c.keyword;
        EXPECT_EQ(height, c.height) << c.keyword;
    }
    float width = 7.0f;
    float height = 8.0f;
    // Without a prefix both outputs keep what they held, so a caller has to set them beforehand.
    SpecialPagesObject::GetPaperSizeByID("Letter", &width, &height);
    EXPECT_EQ(width, 7.0f);
    EXPECT_EQ(height, 8.0f);
}

TEST_F(SpecialPagesList, InsertMediaComeFromTheInsertDialog)
{
    ASSERT_TRUE(SetFeatureWithIndex("InsertSize_JobSize", 2, 1, 0));   // Letter
    ASSERT_TRUE(SetFeatureWithIndex("InsertType_AutoType", 6, 1, 0));  // tab stock
    ASSERT_TRUE(SetFeatureWithIndex("InsertColor_AutoColor", 1, 1, 0));
    // saveInsertMedia picks the tab count up from the shared dialog state, so it is set before the
    // save.
    SPDialogState().tabCount = 5;
    SpecialPagesObject entry;
    entry.setPageType(kInsertAfterPage);
    entry.setInsertQuantity(2);
    entry.saveInsertMedia();
    EXPECT_EQ(entry.getMediaWidth(), 216.0f);
    EXPECT_EQ(entry.getMediaHeight(), 279.0f);
    EXPECT_EQ(entry.getPaperSizeId(), 2);
    EXPECT_EQ(entry.getNumberInSequence(), 5);
    std::string setup;
    entry.getMediaSetup(setup, false);
    // The first 15 characters are the quantity and its two trailing spaces; the paper text follows
    // them.
    EXPECT_EQ(setup.substr(0, 15), "Quantity [2];  ");
    EXPECT_NE(setup.find("(5), "), std::string::npos) << setup;
    // The dialog state is shared between tests and this fixture's TearDown does not reset it.
    SPDialogState().tabCount = 0;
}

TEST_F(SpecialPagesList, PageLists)
{
    struct Case {
        const char* text;
        std::vector<int> pages;
        const char* popup;
    };
    const std::string digits =
        "Page Number Limit: \nPlease enter page number(s) that use 5 "
        "digits or less.";
    // A reversed range is read forwards, and the result is sorted without duplicates. A number of
    // six digits stops the reading but keeps the 2 before it, whereas going over 200 pages empties
    // the list, so 5,1-99999 loses the 5 too.
    const Case cases[] = {
        {"1,3-5, 7", {1, 3, 4, 5, 7}, ""},
        {"5-3", {3, 4, 5}, ""},
        {"3,3,2", {2, 3}, ""},
        {"0", {}, "The minimum exception page number allowed is 1."},
        {"4-", {}, "The minimum exception page number allowed is 1."},
        {"2,123456", {2}, digits.c_str()},
        {"1-200", {}, ""},
        {"1-201", {}, "Please enter no more than 200 page numbers."},
        {"5,1-99999", {}, "Please enter no more than 200 page numbers."},
        {"", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<int> pages;
        const int count = parsePages(pages, c.text);
        // The longest list allowed is checked by its count and last page; its empty page list in
        // the table is not compared.
        if (std::string(c.text) == "1-200") {
            EXPECT_EQ(count, 200);
            EXPECT_EQ(pages.back(), 200);
        } else {
            EXPECT_EQ(pages, c.pages);
            EXPECT_EQ(count, static_cast<int>(c.pages.size()));
        }
        // The popup text is compared even when empty, so an accepted list must open none; the loop
        // below closes it before the next case.
        EXPECT_EQ(CurrentPopupText(), c.popup);
        while (!CurrentPopupText().empty()) CloseCurrentPopupDialog();
    }
}

}  // namespace
