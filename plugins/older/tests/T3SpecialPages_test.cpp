// The Tintara T3 VK's special pages over its own documents: the page lists and their limits, the
// groups its job ticket carries (inside the "@PJL VRMK" lines, golden), pre-cut tab stock and the
// tab's rows and locks.
#include <olderplugin/SpecialPages.h>

#include <gtest/gtest.h>

#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/SecondLine.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>
#include "SpecialPagesHostFixture.h"
#include "SpecialPagesTestSupport.h"
#include "TintaraT3Documents.h"
#include "ZoltTicketCapture.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace older::models {
extern const SecondLineProfile kTintaraT3;
}

namespace {

using namespace older;

constexpr int kFront = 0;
constexpr int kSame = 2;
constexpr int kDifferent = 3;
constexpr int kBefore = 4;
constexpr int kAfter = 5;
constexpr int kException = 6;
// The type menus' first pre-cut tab stock (after the automatic type).
constexpr int kPreCutTabs = 30;

// An insert after page 2 on the first size, type and colour as a settings file saved before the
// covers' back records, tab numbers and inserter choice were kept holds it.
constexpr const char* kOldInsertRecord = R"(  <SpecialPageGroup Type="5">
    <SpecialPage Kind="Insert" Type="5" Quantity="1" Page="2" SizeId="1" TypeId="1" ColorId="1" TabCount="0" Unit="0" Width="210" Height="297" TabShift="0"/>
  </SpecialPageGroup>
)";

class T3SpecialPages : public SpecialPagesHostFixture {
  protected:
    void SetUp() override
    {
        installWithList(olderdocs::TintaraT3::pMainGuiXMLData,
                        olderdocs::TintaraT3::pPrintDriverXMLData,
                        &older::models::kTintaraT3.common);
    }
    // The lines the list writes into a job: they stand in the job's head, where the print road
    // asks for them inside its ticket.
    std::string ticket() { return VrmkTicketCapture(root / "job.ps"); }
    // The popup the last step showed ("" when none), closed.
    std::string popup()
    {
        const std::string text = CurrentPopupText();
        if (!text.empty()) CloseCurrentPopupDialog();
        return text;
    }
};

// Page lists: ranges in any order, once each; page 0 and a list past 1000 pages refused whole; a
// number past 65000 ends the list, the pages before it kept.
TEST_F(T3SpecialPages, PageListsAndTheirLimits)
{
    const struct {
        const char* text;
        std::vector<int> pages;
        const char* message;
    } cases[] = {
        {"3-1, 2", {1, 2, 3}, ""},
        {"0", {}, "The minimum exception page number allowed is 1."},
        {"4-0", {}, "The minimum exception page number allowed is 1."},
        {"2, 70000, 5",
         {2},
         "Page Number Limit: Please enter page number(s) that are less than or equal to 65000."},
        {"65000", {65000}, ""},
        {"1-1000", {}, ""},
        {"1-1001", {}, "Please enter no more than 1000 page numbers."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<int> pages;
        const int count = parsePages(pages, c.text);
        EXPECT_EQ(popup(), c.message);
        if (std::string(c.text) == "1-1000") {
            EXPECT_EQ(count, 1000);
            continue;
        }
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(count, static_cast<int>(c.pages.size()));
    }
}

// Up to 250 insert pages at once; exceptions make one entry per run of pages.
TEST_F(T3SpecialPages, InsertAndExceptionPagesFromTheDialogs)
{
    TypeInto("InsertedPages", "1-251");
    EXPECT_FALSE(SaveSpecialPageData(kAfter));
    EXPECT_EQ(popup(), "You have reached the limit of special page entries.");
    EXPECT_EQ(pSPObjList->size(), 0u);
    TypeInto("InsertedPages", "1-250");
    EXPECT_TRUE(SaveSpecialPageData(kAfter));
    EXPECT_EQ(pSPObjList->getInsertCount(), 250);
    // The Add button stays on at the limit, as the line's does at its own.
    EXPECT_TRUE(director.widget("Add Inserts TBItem")->sensitive);

    pSPObjList->ObjectListDeleteAll();
    TypeInto("ExceptionPages", "1-3,5");
    EXPECT_TRUE(SaveSpecialPageData(kException));
    EXPECT_EQ(SpecialPagesOrder(),
              (std::vector<std::pair<int, int>>{{kException, 1}, {kException, 5}}));
    int first = 0;
    int last = 0;
    pSPObjList->at(0)->getPageRange(first, last);
    EXPECT_EQ(last, 3);
}

// A settings file whose exceptions overlap loads as its Adds would list them: the later cuts
// back the earlier.
TEST_F(T3SpecialPages, SavedExceptionsThatOverlapLoadAsTheirAddsListThem)
{
    EXPECT_EQ(OverlappingSavedExceptionsRead(reader, kException),
              (std::vector<std::string>{"1", "2-9", "3"}));
    EXPECT_EQ(pSPObjList->getExceptionCount(), 2);
}

// The groups inside the job's ticket: every line with the ticket's prefix, no ticket of their
// own; inserts after pages 4 and 9 in one set, an insert on pre-cut tabs with its order count, one
// from the post-fuser inserter, exceptions printed short edge on a custom colour.
TEST_F(T3SpecialPages, TicketGroupsInsideTheJobsTicket)
{
    choose("InsertSize_JobSize", 1);     // A4
    choose("InsertType_AutoType", 1);    // plain
    choose("InsertColor_AutoColor", 1);  // white
    SpecialPagesAddSaved(kAfter, 4, 4, 2);
    SpecialPagesAddSaved(kAfter, 9, 9, 2);
    choose("InsertType_AutoType", kPreCutTabs);
    choose("InsertSize_JobSize", 2);  // Letter
    SpecialPagesAddSaved(kAfter, 12, 12, 1, 5);
    // From the inserter: named in place of a paper.
    choose("InsertInserterMenuItem", 1);
    SpecialPagesAddSaved(kAfter, 15, 15, 3);
    choose("InsertInserterMenuItem", 0);
    choose("ExceptionSize_JobSize", 1);      // A4
    choose("ExceptionType_AutoType", 1);     // plain
    choose("ExceptionColor_AutoColor", 14);  // custom 2
    SpecialPagesAddSaved(kException, 20, 22, 3);
    EXPECT_EQ(ticket(), ZoltGolden("TintaraT3", "special-pages.zolt"));
}

// Each paper menu opens with the job's size, the automatic type or the automatic colour; a paper
// left at them writes neither type nor colour and names the size alone in its summary, and a
// printed cover takes the job's paper by its name.
TEST_F(T3SpecialPages, PaperMenusOpenWithTheJobsSizeAndAutomaticTypeAndColour)
{
    for (const char* set : {"CF", "CB", "Insert", "Exception"}) {
        SCOPED_TRACE(set);
        const SPMenuSet menus = SPMenus(set);
        const struct {
            const std::string& menu;
            const char* first;
            const char* second;
            const char* last;
            std::size_t count;
        } heads[] = {
            {menus.size, "Size_JobSize", "Size_A4", "Size_C5Env", 33},
            {menus.type, "Type_AutoType", "Type_Plain", "Type_Other", 41},
            {menus.color, "Color_AutoColor", "Color_White", "Color_Other", 19},
        };
        for (const auto& head : heads) {
            const QelFeature* feature = features.find(head.menu);
            ASSERT_NE(feature, nullptr) << head.menu;
            ASSERT_EQ(feature->options.size(), head.count) << head.menu;
            EXPECT_EQ(feature->options.front().keyword, set + std::string(head.first));
            EXPECT_EQ(feature->options[1].keyword, set + std::string(head.second));
            EXPECT_EQ(feature->options.back().keyword, set + std::string(head.last));
        }
    }
    // The dialogs remember and restore the menus by these names.
    const OlderDialogLists& lists = older::models::kTintaraT3.common.dialogLists;
    for (const char* list :
         {lists.cover, lists.spAddCover, lists.spAddInserts, lists.spAddExceptions}) {
        std::istringstream names(list);
        for (std::string name; std::getline(names, name, ',');) {
            if (!name.empty()) EXPECT_NE(features.find(name), nullptr) << name;
        }
    }
    EXPECT_FALSE(IsTabStockType(kPreCutTabs - 1));
    EXPECT_TRUE(IsTabStockType(kPreCutTabs));
    EXPECT_TRUE(IsTabStockType(kPreCutTabs + 3));

    SPInvokeAddInsertsUI();
    EXPECT_EQ(text("SP Add Inserts Paper Summary"), "- Use Job Setting");
    choose("InsertColor_AutoColor", 2);  // blue
    InsertMediaSelectionCB();
    EXPECT_EQ(text("SP Add Inserts Paper Summary"), "- Use Job Setting&#13;- Automatic&#13;- Blue");
    choose("InsertColor_AutoColor", 0);
    InsertMediaSelectionCB();
    SpecialPagesAddSaved(kAfter, 3, 3, 1);
    const std::string lines = ticket();
    EXPECT_EQ(lines.find("<media-type"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("<media-color"), std::string::npos) << lines;

    // The inserter alone sums the insert's paper up; an edit brings it back.
    choose("InsertInserterMenuItem", 1);
    InsertMediaSelectionCB();
    EXPECT_EQ(text("SP Add Inserts Paper Summary"), "- Post-Fuser Inserter");
    SpecialPagesAddSaved(kAfter, 5, 5, 1);
    EXPECT_TRUE(pSPObjList->at(1)->usesInserter());
    EXPECT_FALSE(pSPObjList->at(0)->usesInserter());
    choose("InsertInserterMenuItem", 0);
    EXPECT_TRUE(pSPObjList->ObjectListEdit(1));
    EXPECT_EQ(FeatureIndex("InsertInserterMenuItem"), 1);

    choose("AdvPaperSize", 1);  // Letter
    choose("SPFCoverPrintingOptions", 1);
    FrontCoverTypeCB();
    EXPECT_EQ(FeatureIndex("CFSize_JobSize"), 2);
}

// Covers on one paper on a booklet: the front cover alone; on different paper, both.
TEST_F(T3SpecialPages, BookletCoversOnOnePaperAreTheFrontCover)
{
    choose("CFSize_JobSize", 1);  // A4
    SpecialPagesAddSaved(kSame, 0, 0, 0);
    std::string lines = ticket();
    EXPECT_NE(lines.find("@PJL VRMK <cover-back syntax=\"collection\">\n"), std::string::npos)
        << lines;
    ASSERT_TRUE(SetWidgetPropertyByName("BookletFinishing", "Value", nullptr, 1, 0, 0.0f));
    lines = ticket();
    EXPECT_NE(lines.find("@PJL VRMK <cover-front syntax=\"collection\">\n"
                         "@PJL VRMK \t<cover-type syntax=\"keyword\">print-none</cover-type>\n"),
              std::string::npos)
        << lines;
    EXPECT_EQ(lines.find("cover-back"), std::string::npos) << lines;

    pSPObjList->ObjectListDeleteAll();
    choose("CBColor_AutoColor", 3);  // yellow
    SpecialPagesAddSaved(kDifferent, 0, 0, 0);
    lines = ticket();
    EXPECT_NE(lines.find("@PJL VRMK \t\t<media-color syntax=\"keyword\">yellow</media-color>\n"),
              std::string::npos)
        << lines;
    EXPECT_NE(lines.find("@PJL VRMK </cover-back>\n"), std::string::npos) << lines;
}

// Pre-cut tabs: each of the four types shows its tab count in the row, a tab count no set-up
// gives is not written.
TEST_F(T3SpecialPages, PreCutTabStock)
{
    for (int type = kPreCutTabs; type < kPreCutTabs + 4; ++type) {
        SCOPED_TRACE(type);
        pSPObjList->ObjectListDeleteAll();
        choose("InsertType_AutoType", type);
        SpecialPagesAddSaved(kAfter, 2, 2, 1, 7);
        pSPObjList->updateGUIList();
        const auto& rows = director.widget("SpecialPagesList")->rows;
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_NE(rows[0].at(2).find("(7), "), std::string::npos) << rows[0].at(2);
        EXPECT_NE(ticket().find("\t\t<media-order-count syntax=\"integer\">7</media-order-count>"),
                  std::string::npos);
    }
    pSPObjList->ObjectListDeleteAll();
    choose("InsertType_AutoType", kPreCutTabs);
    SpecialPagesAddSaved(kAfter, 2, 2, 1, 0);
    EXPECT_EQ(ticket().find("media-order-count"), std::string::npos);
    EXPECT_FALSE(IsTabStockType(kPreCutTabs - 1));
    EXPECT_FALSE(IsTabStockType(kPreCutTabs + 4));
}

// The list's rows and locks while it holds entries: collation and separators fixed, no second
// cover; all back once it is empty.
TEST_F(T3SpecialPages, TheListLocksCollationAndSeparators)
{
    SpecialPagesAddSaved(kFront, 0, 0, 0);
    SpecialPagesAddSaved(kBefore, 0, 0, 1);
    SpecialPagesAddSaved(kException, 3, 4, 0);
    pSPObjList->updateGUIList();
    EXPECT_EQ(SpecialPagesRows(director),
              (std::vector<std::string>{"Front/Cover", "Before Page 1/Insert", "3-4/Exception"}));
    EXPECT_EQ(FeatureIndex("PKeyCollateStaple"), 1);
    EXPECT_EQ(FeatureIndex("SeparatorType"), 0);
    EXPECT_FALSE(director.widget("PKeyCollateStaple")->sensitive);
    EXPECT_FALSE(director.widget("SeparatorType")->sensitive);
    EXPECT_FALSE(director.widget("Add Covers TBItem")->sensitive);
    pSPObjList->ObjectListDeleteAll();
    pSPObjList->updateGUIList();
    EXPECT_TRUE(director.widget("PKeyCollateStaple")->sensitive);
    EXPECT_TRUE(director.widget("Add Covers TBItem")->sensitive);
}

}  // namespace

namespace {

// The covers' own pre-cut tab set-up: opened for the cover whose paper became tab stock (its own
// number shown), once per arming; each cover keeps its number in its row and its ticket group;
// covers on one paper confirm one number for both and are not asked again; an edit brings the
// numbers back.
TEST_F(T3SpecialPages, CoversPreCutTabSetUp)
{
    const auto typeNumber = [](const char* spin, int value) {
        ASSERT_TRUE(
            SetWidgetPropertyByName(spin, "Value", nullptr, 0, 0, static_cast<float>(value)))
            << spin;
    };
    SPInvokeAddCoversUI();
    EXPECT_FALSE(shown("CoversPreCutTabSetupDialog"));
    choose("SPCoverOptions", 4);
    choose("CFType_AutoType", kPreCutTabs);
    CFMediaSelectionCB();
    ASSERT_TRUE(shown("CoversPreCutTabSetupDialog"));
    EXPECT_TRUE(shown("NumberInSequence3"));
    EXPECT_FALSE(shown("NumberInSequence4"));
    typeNumber("NumberInSequence3", 5);
    SPTabStockSetupOk();
    EXPECT_FALSE(shown("CoversPreCutTabSetupDialog"));
    // Tab stock again right after the set-up only arms it; the next tab stock opens it, and
    // Cancel puts the number back.
    choose("CFType_AutoType", kPreCutTabs + 1);
    CFMediaSelectionCB();
    EXPECT_FALSE(shown("CoversPreCutTabSetupDialog"));
    choose("CFType_AutoType", 0);
    CFMediaSelectionCB();
    choose("CFType_AutoType", kPreCutTabs);
    CFMediaSelectionCB();
    ASSERT_TRUE(shown("CoversPreCutTabSetupDialog"));
    typeNumber("NumberInSequence3", 9);
    SPTabStockSetupCancel();
    EXPECT_FALSE(shown("CoversPreCutTabSetupDialog"));
    EXPECT_EQ(static_cast<int>(GetFeatureOptValue("NumberInSequence3", nullptr)), 5);

    choose("CBType_AutoType", 0);
    CBMediaSelectionCB();
    choose("CBType_AutoType", kPreCutTabs + 2);
    CBMediaSelectionCB();
    ASSERT_TRUE(shown("CoversPreCutTabSetupDialog"));
    EXPECT_FALSE(shown("NumberInSequence3"));
    EXPECT_TRUE(shown("NumberInSequence4"));
    typeNumber("NumberInSequence4", 8);
    SPTabStockSetupOk();
    SPAddCoversOk();
    EXPECT_FALSE(shown("CoversPreCutTabSetupDialog"));
    ASSERT_EQ(pSPObjList->size(), 1u);
    const SpecialPagesObject* cover = pSPObjList->at(0);
    EXPECT_EQ(cover->getNumberInSequence(), 5);
    EXPECT_EQ(cover->getNumberInSequenceBC(), 8);
    const auto& rows = director.widget("SpecialPagesList")->rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0].at(2).find("(5), "), std::string::npos) << rows[0].at(2);
    EXPECT_NE(rows[1].at(2).find("(8), "), std::string::npos) << rows[1].at(2);
    const std::string lines = ticket();
    const std::size_t front = lines.find("<media-order-count syntax=\"integer\">5<");
    const std::size_t back = lines.find("<media-order-count syntax=\"integer\">8<");
    EXPECT_NE(front, std::string::npos) << lines;
    EXPECT_NE(back, std::string::npos) << lines;
    EXPECT_LT(front, lines.find("<cover-back")) << lines;
    EXPECT_GT(back, lines.find("<cover-back")) << lines;

    // An edit shows the entry's numbers, its set-up closed.
    typeNumber("NumberInSequence3", 1);
    typeNumber("NumberInSequence4", 1);
    EXPECT_TRUE(pSPObjList->ObjectListEdit(0));
    EXPECT_EQ(static_cast<int>(GetFeatureOptValue("NumberInSequence3", nullptr)), 5);
    EXPECT_EQ(static_cast<int>(GetFeatureOptValue("NumberInSequence4", nullptr)), 8);
    EXPECT_FALSE(shown("CoversPreCutTabSetupDialog"));

    // Covers on one paper: the front's number is both's, and the back is not asked.
    pSPObjList->ObjectListDeleteAll();
    SPInvokeAddCoversUI();
    choose("SPCoverOptions", 3);
    choose("CFType_AutoType", 0);
    CFMediaSelectionCB();
    choose("CFType_AutoType", kPreCutTabs);
    CFMediaSelectionCB();
    ASSERT_TRUE(shown("CoversPreCutTabSetupDialog"));
    typeNumber("NumberInSequence3", 6);
    SPTabStockSetupOk();
    EXPECT_EQ(static_cast<int>(GetFeatureOptValue("NumberInSequence4", nullptr)), 6);
    choose("CBType_AutoType", 0);
    CBMediaSelectionCB();
    choose("CBType_AutoType", kPreCutTabs);
    CBMediaSelectionCB();
    EXPECT_FALSE(shown("CoversPreCutTabSetupDialog"));
    SPAddCoversOk();
    ASSERT_EQ(pSPObjList->size(), 1u);
    EXPECT_EQ(pSPObjList->at(0)->getNumberInSequence(), 6);
    EXPECT_EQ(pSPObjList->at(0)->getNumberInSequenceBC(), 6);
}

// Once the tab set-up was shown, any type but the first custom one arms it again, tab stock
// included.
TEST_F(T3SpecialPages, TheTabSetUpRearmsOnAnyTypeButTheFirstCustomOne)
{
    constexpr int kCustom1 = kPreCutTabs + 4;
    SPInvokeAddInsertsUI();
    choose("InsertType_AutoType", kPreCutTabs);
    InsertMediaSelectionCB();
    ASSERT_TRUE(shown("InsertPreCutTabSetupDialog"));
    SPTabStockSetupCancel();
    choose("InsertType_AutoType", kCustom1);
    InsertMediaSelectionCB();
    choose("InsertType_AutoType", kPreCutTabs);
    InsertMediaSelectionCB();
    EXPECT_FALSE(shown("InsertPreCutTabSetupDialog"));
    choose("InsertType_AutoType", kPreCutTabs + 3);
    InsertMediaSelectionCB();
    EXPECT_TRUE(shown("InsertPreCutTabSetupDialog"));
}

// Exception pages' sides: the first choice keeps the job's (no sides line), the others force
// theirs; each row says which.
TEST_F(T3SpecialPages, ExceptionSidesStartWithTheJobsSetting)
{
    const struct {
        int option;
        const char* row;
        const char* sides;
    } cases[] = {
        {0, "Use Job Setting;  ", nullptr},
        {1, "1 Sided Print;  ", "one-sided"},
        {3, "2 Sided Print, Flip on Short Edge;  ", "two-sided-short-edge"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        pSPObjList->ObjectListDeleteAll();
        choose("ExceptionDuplex", c.option);
        TypeInto("ExceptionPages", "3-4");
        ASSERT_TRUE(SaveSpecialPageData(kException));
        const auto& rows = director.widget("SpecialPagesList")->rows;
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].at(2).rfind(c.row, 0), 0u) << rows[0].at(2);
        const std::string lines = ticket();
        if (c.sides == nullptr) {
            EXPECT_EQ(lines.find("<sides"), std::string::npos) << lines;
        } else {
            EXPECT_NE(lines.find(std::string(">") + c.sides + "</sides>"), std::string::npos)
                << lines;
        }
    }
}

// A settings file keeps covers on two papers whole: each cover's paper and its own tab number come
// back, an insert's tab number too (rows and ticket as before the save), and the edit shows both
// cover numbers; a file saved before the back cover had a record of its own still reads.
TEST_F(T3SpecialPages, SettingsKeepEachCoversPaperAndTabNumber)
{
    const auto typeNumber = [](const char* spin, int value) {
        ASSERT_TRUE(
            SetWidgetPropertyByName(spin, "Value", nullptr, 0, 0, static_cast<float>(value)));
    };
    SPInvokeAddCoversUI();
    choose("SPCoverOptions", 4);
    choose("CFType_AutoType", kPreCutTabs);
    CFMediaSelectionCB();
    typeNumber("NumberInSequence3", 5);
    SPTabStockSetupOk();
    choose("CBSize_JobSize", 2);     // Letter
    choose("CBColor_AutoColor", 3);  // yellow
    choose("CBType_AutoType", 1);
    CBMediaSelectionCB();
    choose("CBType_AutoType", kPreCutTabs + 2);
    CBMediaSelectionCB();
    ASSERT_TRUE(shown("CoversPreCutTabSetupDialog"));
    typeNumber("NumberInSequence4", 8);
    SPTabStockSetupOk();
    SPAddCoversOk();
    ASSERT_EQ(pSPObjList->size(), 1u);
    choose("InsertType_AutoType", kPreCutTabs + 1);
    SpecialPagesAddSaved(kAfter, 2, 2, 1, 7);
    pSPObjList->updateGUIList();
    const std::vector<std::string> rows = SpecialPagesRows(director);
    const auto& shownRows = director.widget("SpecialPagesList")->rows;
    ASSERT_EQ(shownRows.size(), 3u);
    const std::vector<std::string> setups = {shownRows[0].at(2), shownRows[1].at(2),
                                             shownRows[2].at(2)};
    const std::string lines = ticket();
    ASSERT_NE(lines.find(">8</media-order-count>"), std::string::npos) << lines;
    ASSERT_NE(lines.find(">7</media-order-count>"), std::string::npos) << lines;

    const std::string file = (root / "saved.settings").string();
    const std::string saved = SpecialPagesSavedSettings(file);
    ASSERT_FALSE(saved.empty());
    EXPECT_NE(saved.find("<SpecialPage Kind=\"Cover\" Type=\"3\" Printing=\"0\" Page=\"0\" "
                         "SizeId=\"0\" TypeId=\"30\" ColorId=\"0\" TabCount=\"5\""),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find("<SpecialPage Kind=\"Cover\" Type=\"1\" Printing=\"0\" Page=\"0\" "
                         "SizeId=\"2\" TypeId=\"32\" ColorId=\"3\" TabCount=\"8\""),
              std::string::npos)
        << saved;

    pSPObjList->ObjectListDeleteAll();
    SPDialogState() = SpecialPagesDialogState{};
    ASSERT_TRUE(reader.parseZoltFile(file.c_str(), false));
    EXPECT_TRUE(UpdateZOLTSpecialPages());
    ASSERT_EQ(pSPObjList->size(), 2u);
    EXPECT_EQ(pSPObjList->at(0)->getNumberInSequence(), 5);
    EXPECT_EQ(pSPObjList->at(0)->getNumberInSequenceBC(), 8);
    EXPECT_EQ(pSPObjList->at(1)->getNumberInSequence(), 7);
    EXPECT_EQ(SpecialPagesRows(director), rows);
    ASSERT_EQ(shownRows.size(), 3u);
    for (std::size_t row = 0; row < setups.size(); ++row)
        EXPECT_EQ(shownRows[row].at(2), setups[row]);
    EXPECT_EQ(ticket(), lines);
    EXPECT_TRUE(pSPObjList->ObjectListEdit(0));
    EXPECT_EQ(static_cast<int>(GetFeatureOptValue("NumberInSequence3", nullptr)), 5);
    EXPECT_EQ(static_cast<int>(GetFeatureOptValue("NumberInSequence4", nullptr)), 8);

    // Without the back cover's record the cover still reads (at a fresh start), its back from the
    // cover menus.
    SPDialogState() = SpecialPagesDialogState{};
    const std::string oldFile =
        std::string("<ZoltSettings Version=\"1\">\n") +
        R"(  <SpecialPage Kind="Cover" Type="3" Printing="0" Page="0" SizeId="1" TypeId="30" ColorId="0" TabCount="0" Unit="0" Width="210" Height="297" TabShift="0"/>
)" + kOldInsertRecord +
        "</ZoltSettings>";
    ASSERT_TRUE(reader.parseZoltFile(oldFile.c_str(), false));
    EXPECT_TRUE(UpdateZOLTSpecialPages());
    ASSERT_EQ(pSPObjList->size(), 2u);
    EXPECT_EQ(pSPObjList->at(0)->getPageType(), kDifferent);
    EXPECT_EQ(pSPObjList->at(0)->getNumberInSequenceBC(), 0);
    EXPECT_EQ(pSPObjList->at(1)->getPageType(), kAfter);
}

// A settings file keeps the inserter choice of each insert: the insert from the inserter comes
// back from it (its ticket group names the inserter, its edit chooses it again), the one from a
// tray from a tray; a file saved before the choice was kept reads every insert as from a tray.
TEST_F(T3SpecialPages, SettingsKeepTheInsertersChoice)
{
    choose("InsertInserterMenuItem", 1);
    SpecialPagesAddSaved(kAfter, 2, 2, 1);
    choose("InsertInserterMenuItem", 0);
    SpecialPagesAddSaved(kAfter, 4, 4, 1);
    const std::string lines = ticket();
    ASSERT_NE(lines.find(">post-fuser-inserter</media>"), std::string::npos) << lines;

    const std::string file = (root / "saved.settings").string();
    const std::string saved = SpecialPagesSavedSettings(file);
    ASSERT_FALSE(saved.empty());
    const std::size_t inserter = saved.find(" Inserter=\"1\"");
    ASSERT_NE(inserter, std::string::npos) << saved;
    EXPECT_EQ(saved.find(" Inserter=", inserter + 1), std::string::npos) << saved;
    EXPECT_LT(saved.find(" Page=\"2\""), inserter) << saved;
    EXPECT_GT(saved.find(" Page=\"4\""), inserter) << saved;

    pSPObjList->ObjectListDeleteAll();
    ASSERT_TRUE(reader.parseZoltFile(file.c_str(), false));
    EXPECT_TRUE(UpdateZOLTSpecialPages());
    ASSERT_EQ(pSPObjList->size(), 2u);
    EXPECT_TRUE(pSPObjList->at(0)->usesInserter());
    EXPECT_FALSE(pSPObjList->at(1)->usesInserter());
    EXPECT_EQ(ticket(), lines);
    EXPECT_TRUE(pSPObjList->ObjectListEdit(0));
    EXPECT_EQ(FeatureIndex("InsertInserterMenuItem"), 1);

    pSPObjList->ObjectListDeleteAll();
    const std::string oldFile =
        std::string("<ZoltSettings Version=\"1\">\n") + kOldInsertRecord + "</ZoltSettings>";
    ASSERT_TRUE(reader.parseZoltFile(oldFile.c_str(), false));
    EXPECT_TRUE(UpdateZOLTSpecialPages());
    ASSERT_EQ(pSPObjList->size(), 1u);
    EXPECT_FALSE(pSPObjList->at(0)->usesInserter());
    EXPECT_EQ(ticket().find("post-fuser-inserter"), std::string::npos);
}

}  // namespace
