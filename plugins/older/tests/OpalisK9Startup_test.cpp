// The Opalis K9's start-up: against the real snmpd on loopback the model label in large type
// without the maker's word, one toner and five trays, the toner tooltip on the full scale of
// 11880 (the help pages it registers: OpalisK9Line_test.cpp).
#include "OneTonerFixture.h"

#include <olderplugin/NupSelection.h>
#include <olderplugin/PageSetup.h>
#include <olderplugin/SpecialPages.h>
#include <olderplugin/TabDefaults.h>
#include "DocumentTree.h"
#include "SpecialPagesTestSupport.h"
#include "ZoltTicketCapture.h"

namespace {

using namespace onetoner_test;

class OpalisK9 : public OneTonerFixture {
  protected:
    void SetUp() override
    {
        useModel("OpalisK9");
        OneTonerFixture::SetUp();
    }
};

// Three toner rows: half the full scale, above it, and a level the printer cannot tell.
std::string Printer()
{
    return "1.3.6.1.2.1.43.11.1.1.6.1.1 string Black Toner\n"
           "1.3.6.1.2.1.43.11.1.1.9.1.1 integer 5940\n"
           "1.3.6.1.2.1.43.11.1.1.6.1.2 string Second\n"
           "1.3.6.1.2.1.43.11.1.1.9.1.2 integer 13000\n"
           "1.3.6.1.2.1.43.11.1.1.6.1.3 string Third\n"
           "1.3.6.1.2.1.43.11.1.1.9.1.3 integer -1\n"
           "1.3.6.1.2.1.43.8.2.1.13.1.1 string Tray 1\n"
           "1.3.6.1.2.1.43.8.2.1.10.1.1 integer 250\n"
           "1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready\n";
}

TEST_F(OpalisK9, TheLabelTheSuppliesAndTheTonerTooltip)
{
    ASSERT_NO_FATAL_FAILURE(startUpAtVersion2Agent(Printer()));
    EXPECT_EQ(text("Model Label"), "<span weight='bold' size=\"24576\">Opalis K9</span>");
    ASSERT_NE(pBiDiConsumableList, nullptr);
    EXPECT_EQ(pBiDiConsumableList->size(), 6u);

    EXPECT_EQ(tooltip("TonerStatus"), "Black Toner:  50%");
    older::SetTonerStatusTooltip("TonerStatus", 0, 3);
    EXPECT_EQ(tooltip("TonerStatus"), "Black Toner:  50%\nSecond:  109%\nThird:  0%");
    // No job-storage disk object: as if the disk had room.
    EXPECT_EQ(savedJobDiskRoom, 99);
}

// A device whose job-storage disk reports 0 refuses saved jobs: the message alone, no dialog.
TEST_F(OpalisK9, ADiskWithoutRoomRefusesTheSavedJob)
{
    ASSERT_NO_FATAL_FAILURE(startUpAtVersion2Agent(
        Printer() + "1.3.6.1.4.1.64999.8.74.6.2.1.7.22.600.348.1 integer 0\n"));
    EXPECT_EQ(savedJobDiskRoom, 0);
    bind("JobTypeSetCallback", JobTypeSetCallback);
    select("JobType", "Saved", 4);
    EXPECT_FALSE(shown("SavedJobType Dialog"));
    const auto popups = OpenPopups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups.front().first, 4);
    savedJobDiskRoom = 99;
}

// A printer whose toner is at the given level, the first and third trays full, the second
// unreadable.
std::string LevelsPrinter(const std::string& toner)
{
    return "1.3.6.1.2.1.43.11.1.1.6.1.1 string Black Toner\n"
           "1.3.6.1.2.1.43.11.1.1.9.1.1 integer " +
           toner +
           "\n"
           "1.3.6.1.2.1.43.8.2.1.13.1.1 string Tray 1\n"
           "1.3.6.1.2.1.43.8.2.1.10.1.1 integer 500\n"
           "1.3.6.1.2.1.43.8.2.1.13.1.3 string Tray 3\n"
           "1.3.6.1.2.1.43.8.2.1.10.1.3 integer 2000\n"
           "1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready\n";
}

// The main tab's pictures by fifths of each full scale: a level the printer gives as -3, or none,
// shows Empty, and the consumables after it are still set.
TEST_F(OpalisK9, TheMainTabsLevelPicturesGoOnPastAnEmptyOne)
{
    ASSERT_NO_FATAL_FAILURE(startUpAtVersion2Agent(LevelsPrinter("-3")));
    EXPECT_TRUE(shown("BlackTonerEmpty"));
    EXPECT_FALSE(shown("BlackTonerFull"));
    EXPECT_TRUE(shown("Tray1Full"));
    EXPECT_TRUE(shown("Tray2Empty"));
    EXPECT_TRUE(shown("Tray3Full"));
    EXPECT_FALSE(shown("Tray3Empty"));
}

TEST_F(OpalisK9, AFullTonerShowsFull)
{
    ASSERT_NO_FATAL_FAILURE(startUpAtVersion2Agent(LevelsPrinter("11880")));
    EXPECT_TRUE(shown("BlackTonerFull"));
    EXPECT_FALSE(shown("BlackTonerEmpty"));
}

// "Default All" resets the installable options only in the queue settings modes; the N-up button
// sets the choice again after something else changed it; the set-up dialog's OK with status off
// hides the block.
TEST_F(OpalisK9, DefaultAllNupAndStatusOff)
{
    ASSERT_TRUE(startUp(2));
    for (const int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        info.setDriverMode(mode);
        select("PageBorders", "PageBordersOn");
        select("InstOptLowerTrays", "FourPaperTrays");
        SetDefaultValueToAll();
        EXPECT_EQ(option("PageBorders"), "PageBordersOff");
        EXPECT_EQ(option("InstOptLowerTrays"), mode == 1 ? "FourPaperTrays" : "TwoPaperTrays");
        EXPECT_EQ(iPagesPerSide, 1);
    }

    SelectNupRadio4();
    EXPECT_EQ(option("NUpSetting"), "Nup4");
    select("NUpSetting", "Nup2");
    SelectNupRadio4();
    EXPECT_EQ(option("NUpSetting"), "Nup4");

    InvokeBiDiSetupDialog();
    ASSERT_TRUE(shown("BiDiSetupDialog"));
    SetFeatureWithIndex("BiDiActivation", 0, 4, 0);
    BiDiSetupOk();
    EXPECT_FALSE(shown("BiDiBlockFixed"));
    EXPECT_FALSE(shown("BiDiSetupDialog"));
    EXPECT_EQ(pBiDi, nullptr);
}

// The finishing summary: a booklet's fold, with or without staples, alone; no finishing at all.
TEST_F(OpalisK9, TheFinishingSummary)
{
    ASSERT_TRUE(startUp(1));
    const struct {
        int booklet;
        const char* summary;
    } cases[] = {
        {1, "&#13;- Booklet Fold"}, {2, "&#13;- Booklet Fold and Staple"}, {0, "No Finishing"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.booklet);
        older::UpdateFinishingSummary(0, 0, 0, c.booklet);
        EXPECT_EQ(text("BookletFinishing Summary"), c.summary);
    }
}

// The finishing picture's seven steps from each one (and from 7, where the finishing menu can
// leave it): each click sets the three menus and the picture of the next step, after step 6
// step 0. The finishing lists the menus mirror are the model's own.
TEST_F(OpalisK9, TheFinishingPictureFromEachStep)
{
    ASSERT_TRUE(startUp(1));
    bind("BMStaplingCB", BMStaplingCB);
    select("InstOptFinisher", "LCSS2K");
    select("HolePunchUnits", "HolePunchTrue");
    const struct {
        const char* staple;
        const char* punch;
        const char* fold;
        const char* picture;
        const char* summary;
    } steps[] = {
        {"NoStaple", "NoPunch", "NoFold", "NoFinishing", "No Finishing"},
        {"SingleStaple", "NoPunch", "NoFold", "Finishing1Staple",
         "- 1 Staple&#13;- None&#13;- No Folding"},
        {"DualStaple", "NoPunch", "NoFold", "Finishing2Staple",
         "- 2 Staples&#13;- None&#13;- No Folding"},
        {"NoStaple", "Punch", "NoFold", "FinishingHolePunch",
         "- None&#13;- Hole Punch&#13;- No Folding"},
        {"NoStaple", "NoPunch", "Fold", "FinishingBiFold", "- None&#13;- None&#13;- Bi-Fold"},
        {"NoStaple", "NoPunch", "CTriFold", "FinishingCFold", "- None&#13;- None&#13;- C-Tri-Fold"},
        {"NoStaple", "NoPunch", "ZTriFold", "FinishingZFold", "- None&#13;- None&#13;- Z-Tri-Fold"},
    };
    const std::string menu = "FinishingSelection_";
    for (int from = 0; from <= 7; ++from) {
        SCOPED_TRACE(from);
        older::finishingPictureStep = from;
        FinishingMimicCB();
        const int to = from >= 6 ? 0 : from + 1;
        EXPECT_EQ(older::finishingPictureStep, to);
        const auto& step = steps[to];
        EXPECT_EQ(option("FinishingSelection_NoStaple"), menu + step.staple);
        EXPECT_EQ(option("FinishingSelection_NoPunch"), menu + step.punch);
        EXPECT_EQ(option("FinishingSelection_NoFold"), menu + step.fold);
        EXPECT_EQ(option("FinishingMimic"), step.picture);
        EXPECT_EQ(text("BookletFinishing Summary"), step.summary);
    }
    // The menus' choices reach the model's staple and punch lists.
    older::finishingPictureStep = 1;
    FinishingMimicCB();
    EXPECT_EQ(option("PKeyStapleVisible"), "DualStaple");
    EXPECT_EQ(option("PKeyPunchVisible"), "HolePunchOff");
    // Eight clicks from no finishing: the seventh shows no finishing again, the eighth one staple.
    older::finishingPictureStep = 0;
    for (int click = 0; click < 8; ++click) FinishingMimicCB();
    EXPECT_EQ(older::finishingPictureStep, 1);
    EXPECT_EQ(option("FinishingMimic"), "Finishing1Staple");
}

// A choice in the finishing menu moves the picture's step: the folds each have a step of their
// own from 5 on (a C- or Z-fold chosen after the staples gives 6 or 7, beyond the cycle).
TEST_F(OpalisK9, TheFinishingMenuMovesThePicturesStep)
{
    ASSERT_TRUE(startUp(1));
    select("InstOptFinisher", "LCSS2K");
    select("HolePunchUnits", "HolePunchTrue");
    const struct {
        int step, staple, punch, fold, moved;
    } cases[] = {
        {6, 0, 1, 0, 4}, {6, 2, 0, 0, 2}, {6, 0, 0, 3, 6}, {3, 0, 0, 2, 6}, {3, 1, 0, 0, 1},
        {3, 0, 1, 0, 3}, {1, 0, 1, 0, 4}, {1, 0, 0, 3, 7}, {0, 0, 0, 1, 5}, {2, 2, 1, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step << ": " << c.staple << c.punch << c.fold);
        older::finishingPictureStep = c.step;
        SetWidgetPropertyByName("FinishingSelection_NoStaple", "value", nullptr, c.staple, 0, 0.0f);
        SetWidgetPropertyByName("FinishingSelection_NoPunch", "value", nullptr, c.punch, 0, 0.0f);
        SetWidgetPropertyByName("FinishingSelection_NoFold", "value", nullptr, c.fold, 0, 0.0f);
        BMStaplingCB();
        EXPECT_EQ(older::finishingPictureStep, c.moved);
    }
    // The summary reads the model's staple and punch lists.
    EXPECT_EQ(text("BookletFinishing Summary"), "- 2 Staples&#13;- Hole Punch&#13;- No Folding");
    EXPECT_EQ(option("PKeyStapleVisible"), "DualStaple");
    EXPECT_EQ(option("PKeyPunchVisible"), "HolePunchOn");
    // Set elsewhere, the lists reach the menus.
    select("PKeyStapleVisible", "SingleStaple");
    select("PKeyPunchVisible", "HolePunchOff");
    older::PresetBMStaplingOpts();
    EXPECT_EQ(option("FinishingSelection_NoStaple"), "FinishingSelection_SingleStaple");
    EXPECT_EQ(text("BookletFinishing Summary"), "- 1 Staple&#13;- None&#13;- No Folding");
}

// Two finishers: the office finisher shows the output destination; neither has the booklet
// maker, so the finishing lists are shown whichever is installed.
TEST_F(OpalisK9, TheFinisherShowsTheOutputDestination)
{
    ASSERT_TRUE(startUp(1));
    for (const int finisher : {1, 0}) {
        SCOPED_TRACE(finisher);
        SetFeatureWithIndex("InstOptFinisher", finisher, 1, 0);
        InstOptFinisherCB();
        EXPECT_EQ(shown("OutputBin Label"), finisher == 1);
        EXPECT_EQ(shown("PKeyOutputDest"), finisher == 1);
        EXPECT_FALSE(shown("BookletFinishingFixed"));
        EXPECT_TRUE(shown("NonBookletFinishingFixed"));
    }
    EXPECT_EQ(option("InstOptFinisher"), "OCT");
}

// The size menu (Letter first) sets the three size features, and its 25th size, Custom, opens the
// custom size dialog; the type menu sets the three type features.
TEST_F(OpalisK9, TheSizeAndTypeMenus)
{
    ASSERT_TRUE(startUp(2));
    bind("MediaSelectionSizeCB", MediaSelectionSizeCB);
    bind("MediaSelectionTypeCB", MediaSelectionTypeCB);
    EXPECT_STREQ(model().sizeMenuGroup, "SMSize_Letter");
    EXPECT_EQ(option("QelPaperSize"), "AdvLetter");
    SetFeatureWithIndex(model().sizeMenuGroup, 1, 4, 0);
    EXPECT_EQ(option("AdvPaperSize"), "AdvLegal");
    EXPECT_EQ(option("QelPaperSize"), "AdvLegal");
    EXPECT_FALSE(shown("Custom Paper Frame"));
    SetFeatureWithIndex(model().sizeMenuGroup, 24, 4, 0);
    EXPECT_EQ(option("QelPaperSize"), "AdvCustom");
    EXPECT_TRUE(shown("Custom Paper Frame"));
    CancelCustomCB();
    // The paper codes stand in the size list's order.
    olderdocs_test::Doc gui(*model().mainGui);
    ASSERT_NE(gui.root(), nullptr);
    std::vector<std::string> codes;
    olderdocs_test::Walk(gui.root(), [&](xmlNode* node) {
        if (olderdocs_test::Name(node) == "DriverFeature" &&
            olderdocs_test::Attr(node, "Key") == "QelPaperSize") {
            for (xmlNode* code : olderdocs_test::Children(node, "DriverOption"))
                codes.push_back("Adv" + olderdocs_test::Attr(code, "Key"));
        }
    });
    const QelFeature* sizes = features.find("QelPaperSize");
    ASSERT_NE(sizes, nullptr);
    ASSERT_EQ(codes.size() + 1, sizes->options.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const std::string keyword = sizes->options[i].keyword;
        EXPECT_EQ(codes[i], keyword == "AdvPcard4.5x6" ? "AdvPostcard4.5x6" : keyword);
    }
    select("SMType_AutoType", "SMType_Bond", 4);
    EXPECT_EQ(option("AdvPaperType"), "AdvBond");
    EXPECT_EQ(option("QelPaperType"), "AdvBond");
}

// Every size the cover menu offers but the job's size and the inserter has its millimetres (the
// sheets and sizes by row: OpalisK9Line_test.cpp).
TEST_F(OpalisK9, EveryCoverSizeHasItsMillimetres)
{
    ASSERT_TRUE(startUp(1));
    const QelFeature* covers = features.find("CFSize_JobSize");
    ASSERT_NE(covers, nullptr);
    for (const auto& option : covers->options) {
        if (option.keyword == "CFSize_JobSize" || option.keyword == "CFSize_Inserter") continue;
        float width = 0, height = 0;
        SpecialPagesObject::GetPaperSizeByID(option.keyword.c_str(), &width, &height);
        EXPECT_GT(width * height, 0.0f) << option.keyword;
    }
}

// The special pages list: an insert (as an exception page) brings one page a side, disables the
// pages-per-sheet buttons and moves the chosen button back to the first; up to 150 inserts leave
// adding more open; a back cover alone is one row; more than 200 pages at once are refused.
TEST_F(OpalisK9, TheSpecialPagesList)
{
    ASSERT_TRUE(startUp(1));
    const std::unique_ptr<SpecialPagesObjectList> list(pSPObjList = new SpecialPagesObjectList);
    auto add = [&](int type, int first) {
        auto* entry = new SpecialPagesObject;
        entry->setPageType(type);
        entry->setPageRange(first, first);
        entry->setInsertQuantity(1);
        list->addSpecialPage(entry);
        list->updateGUIList();
    };
    const char* const buttons[] = {"Nup1Button", "Nup2Button", "Nup4Button",
                                   "Nup6Button", "Nup9Button", "Nup16Button"};
    SelectNupRadio4();
    EXPECT_EQ(iPagesPerSide, 3);
    select("NUpSetting", "Nup4");
    const OlderSpecialPageTypes& types = model().specialPages->types;
    add(types.insertAfterPage, 2);
    EXPECT_EQ(option("NumExceptions"), "One");
    EXPECT_EQ(iPagesPerSide, 1);
    EXPECT_EQ(option("NUpSetting"), "Nup1");
    for (const char* button : buttons)
        EXPECT_TRUE(director.widget(button)->lockedByConstraint) << button;
    EXPECT_EQ(SpecialPagesRows(director), std::vector<std::string>{"2/Insert"});

    for (int page = 3; page <= 151; ++page) add(types.insertAfterPage, page);
    EXPECT_TRUE(director.widget("Add Inserts TBItem")->sensitive);
    add(types.insertAfterPage, 152);
    EXPECT_FALSE(director.widget("Add Inserts TBItem")->sensitive);

    list->ObjectListDeleteAll();
    EXPECT_EQ(option("NumExceptions"), "Zero");
    for (const char* button : buttons)
        EXPECT_FALSE(director.widget(button)->lockedByConstraint) << button;
    // The rows' words are the host's translations, their markup resolved.
    info.addTranslation("Back", "<i>R\u00fcckseite</i>");
    add(types.backCover, 0);
    EXPECT_EQ(SpecialPagesRows(director), std::vector<std::string>{"R\u00fcckseite/Cover"});
    EXPECT_EQ(option("NumExceptions"), "Zero");

    // A page list of more than 200 pages is refused whole.
    list->ObjectListDeleteAll();
    SPInvokeAddExceptionsUI();
    TypeInto("ExceptionPages", "2-202");
    SPAddExceptionsOK();
    EXPECT_EQ(CurrentPopupText(), "Please enter no more than 200 page numbers.");
    EXPECT_EQ(list->size(), 0u);
    closePopups();
    pSPObjList = nullptr;
}

// The special pages' menus and pre-cut tab set-ups as the model has them: cover types 0 to 21
// with pre-cut tabs at 4 and the inserter last, sizes from the job's to the inserter at 25; the
// set-ups "Pre-Cut Tabs Setup" of 290 x 100 over their dialogs, the number in sequence 1 to 99
// (3 at first), with their help.
TEST_F(OpalisK9, TheSpecialPagesMenusAndPreCutTabSetUps)
{
    ASSERT_TRUE(startUp(1));
    const QelFeature* types = features.find("CFType_AutoType");
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(types->options.size(), 22u);
    EXPECT_EQ(types->options[static_cast<std::size_t>(model().tabStockOption)].keyword,
              "CFType_PreCutTab");
    EXPECT_EQ(types->options[5].keyword, "CFType_Letterhead");
    EXPECT_EQ(types->options[12].keyword, "CFType_RoughSurface");
    EXPECT_EQ(types->options[21].keyword, "CFType_Inserter");
    // The other type menus stand in the same order, which the ticket reads their index through.
    for (const char* menu : {"CBType_AutoType", "InsertType_AutoType", "ExceptionType_AutoType"}) {
        const QelFeature* other = features.find(menu);
        ASSERT_NE(other, nullptr) << menu;
        ASSERT_EQ(other->options.size(), types->options.size()) << menu;
        const std::string prefix = std::string(menu).substr(0, std::string(menu).find('_') + 1);
        for (std::size_t i = 0; i < types->options.size(); ++i)
            EXPECT_EQ(other->options[i].keyword, prefix + types->options[i].keyword.substr(7));
    }
    for (const char* menu :
         {"CFSize_JobSize", "CBSize_JobSize", "InsertSize_JobSize", "ExceptionSize_JobSize"}) {
        const QelFeature* sizes = features.find(menu);
        ASSERT_NE(sizes, nullptr) << menu;
        ASSERT_EQ(sizes->options.size(), 26u) << menu;
        const std::string prefix = std::string(menu).substr(0, std::string(menu).find('_') + 1);
        EXPECT_EQ(sizes->options[1].keyword, prefix + "Letter");
        EXPECT_EQ(sizes->options[24].keyword, prefix + "DLEnv");
        EXPECT_EQ(sizes->options[25].keyword, prefix + "Inserter");
    }
    const struct {
        const char* dialog;
        const char* parent;
        const char* spin;
        const char* help;
    } setUps[] = {
        {"ExceptionPreCutTabSetupDialog", "SP Add Exception Dialog", "NumberInSequence",
         "Exception Tab Help Button"},
        {"InsertPreCutTabSetupDialog", "SP Add Insert Dialog", "NumberInSequence2",
         "Insert Tab Help Button"},
    };
    for (const auto& s : setUps) {
        SCOPED_TRACE(s.dialog);
        const GTKObject* dialog = director.widget(s.dialog);
        EXPECT_EQ(dialog->title, "Pre-Cut Tabs Setup");
        EXPECT_EQ(dialog->attribute("Width"), "290");
        EXPECT_EQ(dialog->attribute("Height"), "100");
        EXPECT_EQ(dialog->attribute("Parent"), s.parent);
        const GTKObject* spin = director.widget(s.spin);
        EXPECT_EQ(spin->attribute("AdjLowerLimit"), "1");
        EXPECT_EQ(spin->attribute("AdjUpperLimit"), "99");
        EXPECT_EQ(spin->attribute("AdjDefaultValue"), "3");
        EXPECT_EQ(director.widget(s.help)->attribute("HelpTopic"), "M42TabStockSetup");
        int unused = 0;
        EXPECT_EQ(GetFeatureOptValue(s.spin, &unused), 3.0f);
    }
}

// Pre-cut tabs are the paper type 4: choosing them for an insert opens the tab set-up once per
// switch to them, its OK keeps the number in sequence, and the insert's ticket says pre-cut tabs
// with that number (letter-head, type 5, says letter-head). Rough surface paper and the inserter
// have no media type line; heavyweight paper is stationery of 141 g.
TEST_F(OpalisK9, PreCutTabInsertsAndTheMediaTypeLines)
{
    ASSERT_TRUE(startUp(1));
    older::SPDialogState() = older::SpecialPagesDialogState{};
    auto choose = [&](const char* feature, int index) {
        ASSERT_TRUE(SpecialPagesChooseInsertPaper(feature, index)) << feature;
    };
    SPInvokeAddInsertsUI();
    ASSERT_NE(pSPObjList, nullptr);
    choose("InsertType_AutoType", 1);
    EXPECT_FALSE(shown("InsertPreCutTabSetupDialog"));
    choose("InsertType_AutoType", 4);
    EXPECT_TRUE(shown("InsertPreCutTabSetupDialog"));
    SetFeatureOptValue("NumberInSequence2", "12", 1);
    SPTabStockSetupOk();
    EXPECT_FALSE(shown("InsertPreCutTabSetupDialog"));
    choose("InsertColor_AutoColor", 2);
    EXPECT_FALSE(shown("InsertPreCutTabSetupDialog"));
    choose("InsertType_AutoType", 5);
    choose("InsertType_AutoType", 4);
    EXPECT_TRUE(shown("InsertPreCutTabSetupDialog"));
    SPTabStockSetupCancel();
    SetFeatureWithIndex("SPAddInsertOptions", 0, 4, 0);
    SPAddInsertsOK();
    ASSERT_EQ(pSPObjList->size(), 1u);
    EXPECT_EQ(pSPObjList->at(0)->getPaperTypeId(), 4);
    EXPECT_EQ(pSPObjList->at(0)->getNumberInSequence(), 12);
    const std::string ticket = ZoltTicketCapture(root / "job.ps");
    EXPECT_THAT(ticket,
                testing::HasSubstr(
                    "\t\t\t\t<media-type syntax=\"keyword\">pre-cut-tabs</media-type>\n"
                    "\t\t\t\t<media-order-count syntax=\"integer\">12</media-order-count>\n"))
        << ticket;
    EXPECT_THAT(ticket, testing::Not(testing::HasSubstr("letter-head")));

    const struct {
        int type;
        const char* lines;
    } types[] = {
        {5, "\t\t\t\t<media-pre-printed syntax=\"keyword\">letter-head</media-pre-printed>\n"},
        {6,
         "\t\t\t\t<media-type syntax=\"keyword\">stationery</media-type>\n"
         "\t\t\t\t<media-weight-metric syntax=\"integer\">141</media-weight-metric>\n"},
        {9, "\t\t\t\t<media-type syntax=\"keyword\">labels</media-type>\n"},
        {12, ""},
        {20, "\t\t\t\t<media-type syntax=\"keyword\">other</media-type>\n"},
        {21, ""},
    };
    for (const auto& c : types) {
        SCOPED_TRACE(c.type);
        std::string text;
        ASSERT_TRUE(SpecialPagesInsertLines("InsertType_AutoType", c.type,
                                            &SpecialPagesObject::AssembleZOLTMediaType, text,
                                            [] { SPTabStockSetupCancel(); }));
        EXPECT_EQ(text, c.lines);
    }
    SpecialPagesReset();
}

}  // namespace
