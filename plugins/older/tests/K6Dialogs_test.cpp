// The Opalis K6's main window and job option dialogs over its own documents and profile: the
// finishing menu, picture and summary, the installed finisher's blocks, the paper menus and
// summary, the Defaults button, the delay, text, colour, store in folder and secure dialogs.
#include <olderplugin/SecondLine.h>

#include <olderplugin/DialogLists.h>
#include <olderplugin/JobTypeDialogs.h>
#include <olderplugin/ListDialogs.h>
#include <olderplugin/PaperSelection.h>
#include <olderplugin/PrinterStatus.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/TextOptions.h>
#include <uikit/Host.h>

#include <gtest/gtest.h>

#include <uikit/JobTypeFeature.h>
#include "OlderHostFixture.h"
#include "OpalisK6Documents.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace older::models {
// A const object at namespace scope is local to its file unless declared extern, so the keyword is
// what ties this name to the one profile the tests share.
extern const SecondLineProfile kOpalisK6;
}

// The lists of the dialogs the first line does not have.
extern "C" {
// Both are plain pointers with C linkage, not constants: SetUp points them at the profile's own
// lists before each K6Dialogs test.
extern const char* ColorOptionsDialogFeatureList;
extern const char* STMDialogFeatureList;
}

namespace {

using Popups = std::vector<std::pair<int, std::string>>;
using older::FeatureIndex;

// The order matters: TheFinisherShowsItsBlocks reads its expectations by position in this array,
// so a block added or moved here needs the same change in every row there.
const char* const kFinishingBlocks[] = {"BookletFinishingFixed", "StaplingFixed",
                                        "HolePunchFixed",        "OutputBinFixed",
                                        "SBFinisherFixed",       "CFinisherFixed"};

// Gives each test the main window, the feature store and the K6 profile, with the program's
// globals put in a known state. The order in SetUp counts: the window and store come first, then
// the profile, then what is taken from it.
class K6Dialogs : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        // A fatal failure inside install only returns from install. The macro makes SetUp return
        // as well, so the lines below do not run on a window that was not made.
        ASSERT_NO_FATAL_FAILURE(install(pMainGuiXMLData, pPrintDriverXMLData));
        older::secondline::UseProfile(older::models::kOpalisK6);
        // The dialogs' lists as start-up makes them the model's.
        older::UseDialogLists(older::models::kOpalisK6.common.dialogLists);
        ColorOptionsDialogFeatureList = older::models::kOpalisK6.colorOptionsList;
        STMDialogFeatureList = older::models::kOpalisK6.storeInFolderList;
        // The global borrows the fixture's member. TearDown sets it back to null so that it does
        // not outlive the object it points to.
        jobTypeFeature = &jobType;
        info.setDriverMode(1);
        // The picture's state is a global and survives from one test to the next; the cycle test
        // counts on starting from 0, as its first step must give 1.
        older::secondline::finishingPictureState = 0;
        // Binds the callbacks by name, so that a change of a menu or option can run them without a
        // test calling them. The colour options test relies on this: its summary changes after a
        // select alone.
        bind("BMStaplingCB", BMStaplingCB);
        bind("UpdateColorOptionsSummary", UpdateColorOptionsSummary);
        closePopups();
    }
    void TearDown() override
    {
        // Popups go while the window is still there; the base class's own teardown comes last.
        closePopups();
        jobTypeFeature = nullptr;
        OlderHostFixture::TearDown();
    }
    // Reads an entry's Value as text. The buffer starts zeroed, so a read that writes nothing
    // gives an empty string.
    std::string value(const char* entry)
    {
        char text[128] = {};
        GetWidgetPropertyByName(entry, "Value", text, sizeof text, nullptr, nullptr, nullptr);
        return text;
    }
    // Keystrokes in an entry, each followed by its callback.
    void typeKeys(const char* entry, const std::string& keys, void (*callback)())
    {
        // The entry is read again for each key, so a character the callback took out is not there
        // when the next one is added. Setting the whole text at once would test only the final
        // string.
        for (const char key : keys) {
            setText(entry, value(entry) + key);
            callback();
        }
    }
    bool sensitive(const char* widget) { return director.widget(widget)->sensitive; }

    // GoogleTest makes a new fixture object for each test, so every test starts with a fresh job
    // type feature.
    JobTypeFeature jobType;
};

TEST_F(K6Dialogs, FinishingSummaryByChoiceAndFinisher)
{
    // The first three numbers are menu positions. The finisher changes only the wording for the
    // same booklet choice: position 1 is Fold on the C booklet maker and Crease on the SB one. A
    // booklet line starts with a break, while staple and punch are joined by one: staple 1 with
    // punch 3 gives two lines.
    const struct {
        int staple, punch, booklet;
        const char* finisher;
        const char* summary;
    } cases[] = {
        {0, 0, 0, "FinisherTypeCBooklet", "No Finishing"},
        {0, 0, 2, "FinisherTypeCBooklet", "&#13;- Booklet Fold + Staple"},
        {0, 0, 2, "FinisherTypeSBBooklet", "&#13;- Booklet Crease + Staple"},
        {0, 0, 1, "FinisherTypeCBooklet", "&#13;- Booklet Fold"},
        {0, 0, 1, "FinisherTypeSBBooklet", "&#13;- Booklet Crease"},
        {1, 3, 0, "FinisherTypeSB", "- 1 Staple, Portrait&#13;- 3 Holes, Portrait"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.summary);
        // The finisher is set before BMStaplingCB runs, since the summary's wording depends on it.
        select("InstOptFinisher", c.finisher);
        // The menu goes by the name of its first item, and the integer argument is the position
        // chosen in it.
        SetWidgetPropertyByName("FinishingSelection_NoStaple", "value", nullptr, c.staple, 0, 0.0f);
        SetWidgetPropertyByName("FinishingSelection_NoPunch", "value", nullptr, c.punch, 0, 0.0f);
        SetWidgetPropertyByName("BookletFinishing", "Value", nullptr, c.booklet, 0, 0.0f);
        BMStaplingCB();
        EXPECT_EQ(text("BookletFinishing Summary"), c.summary);
        // Beyond the summary, the same positions must reach the job's stapling and punching
        // features.
        EXPECT_EQ(FeatureIndex("PKeyCollateStaple"), c.staple);
        EXPECT_EQ(FeatureIndex("PKeyPunchFold"), c.punch);
    }
}

TEST_F(K6Dialogs, TheFinishingPictureCyclesThroughItsSevenStates)
{
    // The states are not consecutive: 0, 1, 5, 9, 13, 14, 15 and back to 0. The eighth step
    // repeats the first to prove the wrap. Stapling and punching are never on together in this
    // cycle.
    const struct {
        int state;
        const char* staple;
        const char* punch;
    } steps[] = {
        {1, "FinishingSelection_1StaplePort", "FinishingSelection_NoPunch"},
        {5, "FinishingSelection_2StaplePort", "FinishingSelection_NoPunch"},
        {9, "FinishingSelection_MultStaple", "FinishingSelection_NoPunch"},
        {13, "FinishingSelection_NoStaple", "FinishingSelection_2PunchPort"},
        {14, "FinishingSelection_NoStaple", "FinishingSelection_3PunchPort"},
        {15, "FinishingSelection_NoStaple", "FinishingSelection_4PunchPort"},
        {0, "FinishingSelection_NoStaple", "FinishingSelection_NoPunch"},
        {1, "FinishingSelection_1StaplePort", "FinishingSelection_NoPunch"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.state);
        // Each click moves on from the state the last one left, so the rows only hold in this
        // order.
        FinishingMimicCB();
        EXPECT_EQ(older::secondline::finishingPictureState, step.state);
        EXPECT_EQ(FeatureIndex("FinishingMimic"), step.state);
        EXPECT_EQ(option("FinishingSelection_NoStaple"), step.staple);
        EXPECT_EQ(option("FinishingSelection_NoPunch"), step.punch);
    }
    // The menu's callback ran with each step: the job's stapling follows the picture.
    EXPECT_EQ(option("PKeyCollateStaple"), "SingleStaplePort");

    // A state off the cycle starts it again; one the picture cannot show goes to no finishing.
    for (const auto& [from, to] : {std::pair{3, 1}, std::pair{17, 1}, std::pair{18, 0}}) {
        // Writing the state directly reaches values that clicking does not: 3 and 17 go on to 1,
        // as from the start, while 18 falls back to 0.
        older::secondline::finishingPictureState = from;
        FinishingMimicCB();
        EXPECT_EQ(older::secondline::finishingPictureState, to) << from;
    }
}

TEST_F(K6Dialogs, TheFinisherShowsItsBlocks)
{
    const struct {
        const char* finisher;
        int blocks[6];  // in the order of kFinishingBlocks; -1 unchanged
    } cases[] = {
        {"FinisherOCT", {0, 0, 0, 1, -1, -1}},        {"FinisherTypeA", {0, 1, 0, 1, -1, -1}},
        {"FinisherTypeSB", {0, 1, 1, 1, -1, -1}},     {"FinisherTypeSBBooklet", {1, 0, 0, 1, 1, 0}},
        {"FinisherTypeCBooklet", {1, 0, 0, 1, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.finisher);
        // Each finisher is tried with all blocks hidden and again with all shown. A block the
        // callback sets ends the same both times; one it leaves alone ends as it began, which a
        // single pass could not tell apart.
        for (bool before : {false, true}) {
            for (const char* block : kFinishingBlocks) older::ShowWidget(block, before);
            select("InstOptFinisher", c.finisher);
            InstOptFinisherCB();
            for (std::size_t i = 0; i < std::size(kFinishingBlocks); ++i) {
                // For FinisherOCT with the blocks shown beforehand, BookletFinishingFixed (0) must
                // be hidden, while SBFinisherFixed (-1) must still be shown.
                const bool expected = c.blocks[i] < 0 ? before : c.blocks[i] == 1;
                EXPECT_EQ(shown(kFinishingBlocks[i]), expected) << kFinishingBlocks[i];
            }
        }
    }

    // From the SB booklet maker to the offset tray: the booklet dialog's blocks keep their state.
    select("InstOptFinisher", "FinisherTypeSBBooklet");
    InstOptFinisherCB();
    select("InstOptFinisher", "FinisherOCT");
    InstOptFinisherCB();
    EXPECT_FALSE(shown("BookletFinishingFixed"));
    EXPECT_FALSE(shown("StaplingFixed"));
    EXPECT_FALSE(shown("HolePunchFixed"));
    EXPECT_TRUE(shown("SBFinisherFixed"));
    EXPECT_FALSE(shown("CFinisherFixed"));
}

// The window alone, without a feature store.
class K6WindowOnly : public OlderHostFixture {};

TEST_F(K6WindowOnly, WithoutTheFinisherFeatureNoBlockChanges)
{
    // The null second argument leaves out the print driver data, and with it the finisher feature
    // the callback looks for.
    ASSERT_NO_FATAL_FAILURE(install(pMainGuiXMLData, nullptr));
    older::secondline::UseProfile(older::models::kOpalisK6);
    // The blocks start shown so that a callback hiding any of them would be noticed.
    for (const char* block : kFinishingBlocks) older::ShowWidget(block, true);
    InstOptFinisherCB();
    for (const char* block : kFinishingBlocks) EXPECT_TRUE(shown(block)) << block;
}

TEST_F(K6Dialogs, TheBookletDialogsSizeFollowsTheFinisher)
{
    // The finisher block makes the dialog 85 higher, 330 against 245; the width stays at 290 in
    // all cases.
    const struct {
        const char* finisher;
        bool block;
        int height;
    } cases[] = {
        {"FinisherOCT", false, 245},         {"FinisherTypeA", false, 245},
        {"FinisherTypeSB", false, 245},      {"FinisherTypeSBBooklet", true, 330},
        {"FinisherTypeCBooklet", true, 330},
    };
    // Both openers lead to the same BookletOptionsDialog, so they share one table.
    for (void (*opener)() : {InvokeBookletOptionsDialog, InvokeBookletCreationDialog}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.finisher);
            select("InstOptFinisher", c.finisher);
            opener();
            EXPECT_EQ(shown("FinisherFixed"), c.block);
            GTKObject* dialog = director.widget("BookletOptionsDialog");
            EXPECT_EQ(dialog->width, 290);
            EXPECT_EQ(dialog->height, c.height);
            EXPECT_TRUE(shown("BookletOptionsDialog"));
            BookletDialogCancel();
        }
    }
    // Checked after the last Cancel, so the booklet layout must outlast the closing of the dialog.
    EXPECT_TRUE(shown("FinisherFixed3"));
    EXPECT_EQ(option("PageLayout"), "BookletLayout");
}

TEST_F(K6Dialogs, ThePrinterTrayThatFitsTheMenus)
{
    // The unique pointers own the entries and the second vector only borrows them. As each entry
    // is allocated on its own, its address stays good when the owning vector grows.
    std::vector<std::unique_ptr<BiDiMediaEntry>> entries;
    std::vector<BiDiMediaEntry*> list;
    auto add = [&](int size, int type, int colour) {
        entries.push_back(std::make_unique<BiDiMediaEntry>());
        entries.back()->sizeIndex = size;
        entries.back()->typeIndex = type;
        entries.back()->colorIndex = colour;
        list.push_back(entries.back().get());
    };
    add(1, 2, 3);
    add(0, 4, 0);
    add(0, 4, 0);
    pBiDiMediaList = &list;
    SetWidgetPropertyByName("SMSize_A4", "value", nullptr, 0, 0, 0.0f);
    SetWidgetPropertyByName("SMType_PrinterDefault", "value", nullptr, 4, 0, 0.0f);
    SetWidgetPropertyByName("SMColor_AutoColor", "value", nullptr, 0, 0, 0.0f);
    // The second and third entries both fit size 0, type 4 and colour 0. Since 0 is the answer
    // when nothing fits, 2 reads as a position counted from 1: the first of the two equals.
    EXPECT_EQ(older::SetBestFitBiDiMediaSelection(), 2);
    SetWidgetPropertyByName("SMType_PrinterDefault", "value", nullptr, 5, 0, 0.0f);
    // No entry has type 5; size and colour alone are not enough for a fit.
    EXPECT_EQ(older::SetBestFitBiDiMediaSelection(), 0);
    // The global points at a local vector, so it must be cleared before the test ends. The
    // expectations above do not stop the test when they fail, so this line is still reached. A
    // null list counts as no fit.
    pBiDiMediaList = nullptr;
    EXPECT_EQ(older::SetBestFitBiDiMediaSelection(), 0);
}

TEST_F(K6Dialogs, ThePaperMenusReachTheStoreAndTheSummary)
{
    SetEnableFlag("AdvPaperSize");
    SetWidgetPropertyByName("SMType_PrinterDefault", "value", nullptr, 3, 0, 0.0f);
    MediaSelectionTypeCB();
    // One menu choice is written to two features, and both must hold the same position.
    EXPECT_EQ(FeatureIndex("AdvPaperType"), 3);
    EXPECT_EQ(FeatureIndex("QelPaperType"), 3);

    // A chosen tray: the size and the tray only.
    SetWidgetPropertyByName("SMTray_Auto", "value", nullptr, 2, 0, 0.0f);
    MediaSelectionTrayCB();
    EXPECT_EQ(FeatureIndex("QelPaperTray"), 2);
    UpdateAdvPaperTypeSummary();
    const std::string summary = text("Main Media Summary");
    // First and last break being the same place means no more than one break, so at most two
    // lines: the size and the tray, without type or colour.
    EXPECT_EQ(summary.find("&#13;"), summary.rfind("&#13;")) << summary;
    EXPECT_EQ(summary.substr(0, 2), "- ");
    // If there were no break at all, the check above would still pass, but substr would throw here
    // and fail the test.
    EXPECT_EQ(summary.substr(summary.find("&#13;")), "&#13;- " + value("AdvPaperTray"));
    EXPECT_EQ(text("Transparency Separators Summary"), summary);

    // The custom size (the 33rd) asks for the size at once.
    SetWidgetPropertyByName("SMSize_A4", "value", nullptr, 32, 0, 0.0f);
    // Positions count from 0, so the 33rd size is 32.
    MediaSelectionSizeCB();
    EXPECT_EQ(FeatureIndex("QelPaperSize"), 32);
    EXPECT_TRUE(shown("Custom Paper Frame"));
}

TEST_F(K6Dialogs, DefaultsResetTheInstallableOptionsOnlyInTheSettingsModes)
{
    for (const auto& [mode, reset] :
         {std::pair{1, false}, std::pair{4, false}, std::pair{2, true}, std::pair{3, true}}) {
        SCOPED_TRACE(mode);
        info.setDriverMode(mode);
        // The options are chosen anew for each mode, so a reset in one pass cannot pass for a
        // reset in the next.
        select("InstOptFinisher", "FinisherTypeSB");
        select("Duplex", "Tumble");
        select("CMYKCorrection", "CMYKCorrectionSWOP");
        SetDefaultValueToAll();
        EXPECT_EQ(option("InstOptFinisher"), reset ? "FinisherOCT" : "FinisherTypeSB");
        // The job options leave their chosen values in all four modes; only the finisher depends
        // on the mode.
        EXPECT_NE(option("Duplex"), "Tumble");
        EXPECT_EQ(option("CMYKCorrection"), "CMYKCorrectionCommercial");
    }
}

TEST_F(K6Dialogs, TheDelayHourIsKeptOnTheTwentyFourHourClock)
{
    // Twelve is the odd hour: 12 AM is kept as 0 and 12 PM as 12, while other PM hours gain
    // twelve, so 3 PM is 15.
    for (const auto& [hour, pm, kept] :
         {std::tuple{3, "PmPrint", 15}, std::tuple{12, "AmPrint", 0}, std::tuple{9, "AmPrint", 9},
          std::tuple{12, "PmPrint", 12}}) {
        SCOPED_TRACE(std::to_string(hour) + pm);
        SetWidgetPropertyByName("PKeyDelayHr", "Value", nullptr, hour, 0, 0.0f);
        select("PrintAmpm", pm);
        // Shown by hand first, so that the check below sees OK hide it.
        older::ShowWidget("Delay Dialog", true);
        DialogOkDelayCB();
        EXPECT_EQ(delayPrintHour, kept);
        EXPECT_FALSE(shown("Delay Dialog"));
    }
}

TEST_F(K6Dialogs, SummariesSetTheirLabelsApartFromTheValues)
{
    UpdateTextOptionsSummary();
    EXPECT_EQ(text("TextOptionsSummary"),
              "Orientation:   Portrait&#10;Margins:   0.50, 0.50, 0.50, 0.50&#10;Font:   Courier, "
              "10.00");

    // Colour options: Cancel puts the feature and the summary back.
    UpdateColorOptionsSummary();
    const std::string before = text("ColorOptionsSummary");
    EXPECT_EQ(before,
              "- Color Correction:   Automatic&#10;- CMYK Color:   Commercial Press&#10;- "
              "Lightness:   0");
    InvokeColorOptionsDialog();
    EXPECT_TRUE(shown("ColorOptionsDialog"));
    // No summary routine is called here; the change of the option must bring the summary up to
    // date by itself.
    select("CMYKCorrection", "CMYKCorrectionSWOP", 4);
    EXPECT_NE(text("ColorOptionsSummary"), before);
    ColorOptionsCancel();
    EXPECT_EQ(option("CMYKCorrection"), "CMYKCorrectionCommercial");
    EXPECT_EQ(text("ColorOptionsSummary"), before);
    EXPECT_FALSE(shown("ColorOptionsDialog"));

    SetWidgetPropertyByName("LightenDarken", "Value", nullptr, 0, 0, -2.0f);
    ColorOptionsOk();
    const std::string after = text("ColorOptionsSummary");
    // Only the last line is compared. The value is set as the float -2.0 and must appear without
    // decimals.
    EXPECT_EQ(after.substr(after.rfind("&#10;")), "&#10;- Lightness:   -2");
}

const char* const kFolderRequired =
    "In order to use the Mailbox Feature you must enter a number from 1 to 200.";
const char* const kSecureSave =
    "In order to use the Secure Save feature you must enter a 1-20 digit passcode and re-enter it "
    "for confirmation.";

TEST_F(K6Dialogs, TheFolderEntryTakesOnlyFoldersOneToTwoHundred)
{
    // The check runs after each key and takes back the one that breaks the range. For 201 the
    // entry goes 2, 20, then 201 is over 200 and returns to 20. For 05 the leading 0 is dropped at
    // once, so the 5 stands alone.
    for (const auto& [keys, left] :
         {std::pair{"201", "20"}, std::pair{"0", ""}, std::pair{"200", "200"},
          std::pair{"1999", "199"}, std::pair{"05", "5"}}) {
        setText("STMMailbox", "");
        typeKeys("STMMailbox", keys, SaveToMailboxCharTest);
        EXPECT_EQ(value("STMMailbox"), left) << keys;
    }
}

TEST_F(K6Dialogs, TheStoreInFolderDialog)
{
    // Stands in for the driver's globals only while the dialog opens, to supply a target file. The
    // job name must be its last path part, report.ps from x/y/report.ps. The pointer goes back to
    // the fixture's info before this local ends.
    GlobalDriverInfo files;
    files.addTargetFile("x/y/report.ps");
    pDriverGlobals = &files;
    select("JobType", "Saved", 4);
    JobTypeSetCallback();
    pDriverGlobals = &info;
    EXPECT_EQ(value("STMJobName"), "report.ps");
    EXPECT_TRUE(shown("SaveToMailbox Dialog"));

    // OK needs a folder; a text set past the entry's check is refused all the same.
    for (const char* folder : {"", "0", "300", "x"}) {
        setText("STMMailbox", folder);
        SaveToMailboxDialogOk();
        EXPECT_EQ(OpenPopups(), (Popups{{2, kFolderRequired}})) << folder;
        EXPECT_TRUE(shown("SaveToMailbox Dialog"));
        // Closed in each pass, so that the next comparison finds exactly one popup.
        closePopups();
    }

    // Secured: both passcodes, the same.
    setText("STMMailbox", "7");
    select("STMSecure", "True", 4);
    SetWidgetPropertyByName("STMSecure", "Value", nullptr, 1, 0, 0.0f);
    setText("STMPassCode", "1234");
    // Both are valid passcodes by themselves; only the difference between them makes OK refuse and
    // keep the dialog open.
    setText("STMConfirmPass", "12345");
    SaveToMailboxDialogOk();
    EXPECT_EQ(OpenPopups(), (Popups{{2, kSecureSave}}));
    EXPECT_TRUE(shown("SaveToMailbox Dialog"));
    closePopups();
    setText("STMConfirmPass", "1234");
    SaveToMailboxDialogOk();
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_FALSE(shown("SaveToMailbox Dialog"));
    EXPECT_EQ(value("STMPassCode"), "1234");

    // Not secured: OK empties both passcodes.
    SetWidgetPropertyByName("STMSecure", "Value", nullptr, 0, 0, 0.0f);
    // Only the box's Value was changed, and the matching passcodes from the accepted OK are still
    // in the entries, so there is something to empty.
    SaveToMailboxDialogOk();
    EXPECT_EQ(value("STMPassCode"), "");
    EXPECT_EQ(value("STMConfirmPass"), "");
}

TEST_F(K6Dialogs, CancelPutsTheEntriesBackAsTheDialogOpened)
{
    setText("STMMailbox", "5");
    setText("STMPassCode", "42");
    // The entries are filled before this call because opening takes the copy that Cancel puts
    // back; 5 and 42 are that copy, 7 and 4242 the edits to be dropped.
    older::secondline::OpenStoreInFolderDialog();
    setText("STMMailbox", "7");
    setText("STMPassCode", "4242");
    SaveToMailboxDialogCancel();
    EXPECT_EQ(value("STMMailbox"), "5");
    EXPECT_EQ(value("STMPassCode"), "42");
    EXPECT_FALSE(shown("SaveToMailbox Dialog"));
}

TEST_F(K6Dialogs, ThePasscodeEntriesFollowTheSecureBox)
{
    SetWidgetPropertyByName("STMSecure", "Value", nullptr, 0, 0, 0.0f);
    select("STMSecure", "False");
    CheckSTMPassCode();
    EXPECT_FALSE(sensitive("STMPassCode"));
    EXPECT_FALSE(sensitive("STMConfirmPass"));
    select("STMSecure", "True");
    // With the box on, the confirmation entry also waits for a passcode: empty keeps it off, and a
    // single digit turns it on.
    setText("STMPassCode", "");
    CheckSTMPassCode();
    EXPECT_TRUE(sensitive("STMPassCode"));
    EXPECT_FALSE(sensitive("STMConfirmPass"));
    setText("STMPassCode", "1");
    CheckSTMPassCode();
    EXPECT_TRUE(sensitive("STMConfirmPass"));
}

const char* const kSecureRequired =
    "In order to use the Secure Print feature a 1-12 digit Passcode is required.";
const char* const kSecureRefused =
    "You must enter a 1-12 digit Passcode and re-enter it for confirmation in order to use the "
    "Secure Print feature.";

TEST_F(K6Dialogs, TheSecurePasscodeIsOneToTwelveDigits)
{
    // An empty passcode has its own message; a letter, a mismatch or a thirteenth digit shares the
    // other one. One case sits on the upper limit with twelve digits and one just over it with
    // thirteen.
    const struct {
        const char* passcode;
        const char* confirmation;
        const char* message;  // null: accepted
    } cases[] = {
        {"", "", kSecureRequired},      {"12a", "12a", kSecureRefused},
        {"123", "124", kSecureRefused}, {"1234567890123", "1234567890123", kSecureRefused},
        {"123", "123", nullptr},        {"123456789012", "123456789012", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.passcode) + " / " + c.confirmation);
        // Clears what an accepted case stored, so that a refused case must show an empty password
        // of its own.
        jobType.setPassword("");
        older::ShowWidget("SecureDialog", true);
        setText("PassCode", c.passcode);
        setText("ConfirmPass", c.confirmation);
        SecureDialogOk();
        EXPECT_EQ(OpenPopups(), (c.message ? Popups{{2, c.message}} : Popups{}));
        EXPECT_EQ(shown("SecureDialog"), c.message != nullptr);
        EXPECT_EQ(jobType.GetSecurePasswd(), c.message ? "" : c.passcode);
        // After a refusal the feature still reports true here, and only an accepted passcode turns
        // it to false.
        EXPECT_EQ(jobType.doSecurePasswd(), c.message != nullptr);
        closePopups();
    }
}

}  // namespace
