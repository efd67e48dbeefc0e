// Line A's plugins as the user has them: each model's plugin run by the host with a script of
// user actions against snmpd (the status block, the status window, the set-up dialog), under the
// sanitizers. Each test runs in a process of its own (ctest): the host runs once per process.
#include <gtest/gtest.h>

#include <testsupport/LogCapture.h>
#include <testsupport/ScopedEnvironment.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/HelpBrowser.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>
#include "DocumentTree.h"
#include "OlderHostFixture.h"
#include "OlderTestModels.h"
#include "SnmpAgent.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

using kest::test::ScopedEnvironment;
using kest::test::SnmpAgent;

const std::string kPrinter = R"(1.3.6.1.2.1.43.11.1.1.6.1.1 string Cyan Toner
1.3.6.1.2.1.43.11.1.1.9.1.1 integer 50
1.3.6.1.2.1.43.11.1.1.6.1.2 string Magenta Toner
1.3.6.1.2.1.43.11.1.1.9.1.2 integer 100
1.3.6.1.2.1.43.8.2.1.13.1.1 string Tray 1
1.3.6.1.2.1.43.8.2.1.10.1.1 integer 250
1.3.6.1.2.1.43.8.2.1.21.1.1 string Plain Paper
1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready
)";

// Queue settings with status off.
const char* const kStatusOff =
    R"(<ZoltSettings Version="1" Queue="true"><Feature Keyword="BiDiActivation" )"
    R"(Value="BiDiDisabled"/></ZoltSettings>)";

// The names the host hands each of the line's models.
const std::map<std::string_view, const char*> kHostModelNames = {
    {"RavelR5", "Corvane Ravel R5"},
    {"TintaraT4", "Corvane Tintara T4"},
    {"RavelR12", "Corvane Ravel R12"}};

class LineAScript : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        install(nullptr, nullptr);
        info.setCurrentUserName("user1");
        // The queue settings mode: its configuration tab holds the set-up dialog's button.
        info.setDriverMode(2);
        pHelpBrowser = &help;
        jobTypeFeature = &jobType;
    }
    void TearDown() override
    {
        pHelpBrowser = nullptr;
        jobTypeFeature = nullptr;
        // The queue's settings the host keeps for the process.
        delete[] pZOLT;
        OlderHostFixture::TearDown();
    }
    // Runs the line's model as the host names it, with the queue's settings (empty: none) and the
    // script, the printer at an agent of its own; whether the script ran through, the transcript
    // in `transcript`.
    ::testing::AssertionResult runsThrough(std::string_view model, const std::string& settings,
                                           const std::string& script, std::string& transcript)
    {
        info.setModelName(kHostModelNames.at(model));
        info.setQueueSettings(settings);
        SnmpAgent agent(kPrinter);
        if (!agent.running()) return ::testing::AssertionFailure() << "no agent";
        info.setTargetAddress(agent.address());
        director.registerResource("BiDiSession", &session);
        return RanThrough(runScript(OlderTestModelNamed(model).plugin, script, transcript),
                          transcript);
    }

    HelpBrowser help;
    JobTypeFeature jobType;
    SnmpSession session;
    ScopedEnvironment timeout{"KEST_SnmpTimeout", "2000"};
};

// The Ravel R5 over v3 with the account its definition carries: the status block on, the status
// window's supplies, then status switched off and on again through the set-up dialog.
TEST_F(LineAScript, TheRavelR5SwitchesStatusOffAndOnThroughItsDialog)
{
    std::string transcript;
    EXPECT_TRUE(runsThrough("RavelR5", "", R"(expect BiDiBlockFixed shown
expect BiDiEnabled = on
press "BiDi Status Button"
expect SuppliesList rows 3
expect "BiDi Status Help" hidden
press "BiDi Status Close"
choose TabSet "Installable Options Tab"
press BiDiActivate
choose BiDiActivation BiDiDisabled
press "BiDiSetup Ok Button"
expect BiDiBlockFixed hidden
press BiDiActivate
choose BiDiActivation BiDiEnabled
press "BiDiSetup Ok Button"
expect BiDiBlockFixed shown
expect BiDiSetupDialog hidden
quit
)",
                            transcript));
    EXPECT_EQ(session.version(), 3);
}

// The Tintara T4 with status off in its queue's settings: the block hidden, the set-up dialog
// turns it on.
TEST_F(LineAScript, TheTintaraT4TurnsStatusOnThroughItsDialog)
{
    std::string transcript;
    EXPECT_TRUE(runsThrough("TintaraT4", kStatusOff,
                            R"(expect BiDiBlockFixed hidden
expect BiDiDisabled = on
choose TabSet "Installable Options Tab"
press BiDiActivate
choose BiDiActivation BiDiEnabled
press "BiDiSetup Ok Button"
expect BiDiBlockFixed shown
press "BiDi Status Button"
expect SuppliesList rows 3
quit
)",
                            transcript));
}

// The widgets a start names that the window lacks ("no widget" in the log), each once.
std::vector<std::string> MissingWidgets(kest::test::LogCapture& log)
{
    std::vector<std::string> missing;
    for (const std::string& line : log.take()) {
        const std::size_t at = line.find("no widget ");
        if (at == std::string::npos) continue;
        const std::string name = line.substr(at + 10);
        if (std::find(missing.begin(), missing.end(), name) == missing.end())
            missing.push_back(name);
    }
    return missing;
}

// The window's title: the model's name alone while printing, with " PS" while the queue's
// settings are edited. With status off no status window is made: the start titles none, and the
// widgets it names that the window lacks are only the printer media list, which no line A window
// holds (the Ravel R5's and the Tintara T4's paper summary still sets it;
// models/older/RavelR5/README.md).
std::string TitleScript(const char* title)
{
    return std::string("expect \"Main Driver Window\" = \"") + title + "\"\nquit\n";
}

TEST_F(LineAScript, WhilePrintingTheRavelR5sWindowHasItsNameAndTheStartIsClean)
{
    info.setDriverMode(1);
    kest::test::LogCapture log;
    std::string transcript;
    EXPECT_TRUE(runsThrough("RavelR5", kStatusOff, TitleScript("Corvane Ravel R5"), transcript));
    EXPECT_EQ(MissingWidgets(log), std::vector<std::string>{"BiDiMediaRadioMenuItemList"});
}

TEST_F(LineAScript, WhilePrintingTheRavelR12sWindowHasItsNameAndTheStartIsClean)
{
    info.setDriverMode(1);
    kest::test::LogCapture log;
    std::string transcript;
    EXPECT_TRUE(runsThrough("RavelR12", kStatusOff, TitleScript("Corvane Ravel R12"), transcript));
    EXPECT_EQ(MissingWidgets(log), std::vector<std::string>{});
}

// With status on the status window is made at the start: while printing it too has the model's
// name alone. The start names no widget of the windows (the status window's title among them), but
// the printer media list the Ravel R5 has nowhere and the sixth tray's pictures: the printer's
// sixth tray is among the status's consumables, the status block has pictures for five.
const std::vector<std::string> kSixthTrayPictures = {"Tray6Unknown", "Tray6Empty", "Tray650-74",
                                                     "Tray6Full"};

std::string StatusTitleScript(const char* title)
{
    return std::string(
               "expect BiDiBlockFixed shown\npress \"BiDi Status Button\"\n"
               "expect \"BiDi Status Window\" = \"") +
           title + "\"\n" + TitleScript(title);
}

TEST_F(LineAScript, WithStatusOnTheRavelR5sStatusWindowHasItsNameAndTheStartIsClean)
{
    info.setDriverMode(1);
    kest::test::LogCapture log;
    std::string transcript;
    EXPECT_TRUE(runsThrough("RavelR5", "", StatusTitleScript("Corvane Ravel R5"), transcript));
    std::vector<std::string> expected = {"BiDiMediaRadioMenuItemList"};
    expected.insert(expected.end(), kSixthTrayPictures.begin(), kSixthTrayPictures.end());
    EXPECT_EQ(MissingWidgets(log), expected);
}

TEST_F(LineAScript, WithStatusOnTheRavelR12sStatusWindowHasItsNameAndTheStartIsClean)
{
    info.setDriverMode(1);
    kest::test::LogCapture log;
    std::string transcript;
    EXPECT_TRUE(runsThrough("RavelR12", "", StatusTitleScript("Corvane Ravel R12"), transcript));
    EXPECT_EQ(MissingWidgets(log), kSixthTrayPictures);
}

TEST_F(LineAScript, WhileTheSettingsAreEditedTheTitleAddsPS)
{
    kest::test::LogCapture log;
    std::string transcript;
    EXPECT_TRUE(
        runsThrough("TintaraT4", kStatusOff, TitleScript("Corvane Tintara T4 PS"), transcript));
    EXPECT_EQ(MissingWidgets(log), std::vector<std::string>{"BiDiMediaRadioMenuItemList"});
}

// Settings saved before the options took their models' names keep their choices: the former
// names read as the options.
TEST_F(LineAScript, TheRavelR5sSettingsUnderFormerNamesKeepTheirChoices)
{
    std::string transcript;
    EXPECT_TRUE(runsThrough(
        "RavelR5",
        R"(<ZoltSettings Version="1" Queue="true"><Feature Keyword="BiDiActivation" )"
        R"(Value="BiDiDisabled"/><Feature Keyword="N-UpOutlines" Value="NUpOutlinesOn"/>)"
        R"(<Feature Keyword="AdvMediaSizeMismatch" Value="MismatchCrop"/>)"
        R"(<Feature Keyword="QelMediaSizeMismatch" Value="MismatchCrop"/></ZoltSettings>)",
        "expect N-UpOutlines = on\nexpect AdvSizeMismatchCrop = on\nquit\n", transcript));
}

// The Ravel R12's type menu follows the queue's paper type at start-up, so its former item name
// is read without a word, then set from the queue's type.
TEST_F(LineAScript, TheRavelR12sSettingsUnderFormerNamesKeepTheirChoices)
{
    kest::test::LogCapture log;
    std::string transcript;
    EXPECT_TRUE(
        runsThrough("RavelR12",
                    R"(<ZoltSettings Version="1" Queue="true"><Feature Keyword="BiDiActivation" )"
                    R"(Value="BiDiDisabled"/><Feature Keyword="QelPaperType" Value="AdvLabels"/>)"
                    R"(<Feature Keyword="SMType_AutoType" Value="SMType_Labels"/></ZoltSettings>)",
                    "expect SMType_AutoType = SMType_Label\nquit\n", transcript));
    EXPECT_TRUE(log.contains("SMType_AutoType=SMType_Labels read as SMType_AutoType=SMType_Label"));
}

// Settings with status off and one lower tray unit, so the covers' trays 4 and 5 are not offered.
const char* const kOneLowerTray =
    R"(<ZoltSettings Version="1" Queue="true"><Feature Keyword="BiDiActivation" )"
    R"(Value="BiDiDisabled"/><Feature Keyword="InstOptLowerTrays" Value="LowerTrays1"/>)"
    R"(</ZoltSettings>)";

// Separators: Cancel puts back what the dialog showed at opening, the tray too (which the list
// leaves out). Covers: remembered at OK, so Cancel goes back to the last OK. The help button opens
// the page of the tab shown, the image options' for the colour options.
TEST_F(LineAScript, TheCoversAndSeparatorsDialogsAndTheHelpOfTheTabShown)
{
    std::string transcript;
    EXPECT_TRUE(runsThrough("RavelR5", kOneLowerTray, R"(press "Separators Item"
expect SeparatorsDialog shown
choose SeparatorType "End of Set"
choose AdvSeparatorTray "Tray 3"
press SeparatorCancelButton
expect SeparatorsDialog hidden
expect SeparatorType = NoSeparators
expect AdvSeparatorTray = SeparatorTray1
press "Covers Item"
choose SPCoverOptions "Front and Back"
press CoverOkButton
press "Covers Item"
choose SPCoverOptions "Front Only"
press CoverCancelButton
expect CoversDialog hidden
expect SPCoverOptions = CoverFirstLast
press "OffTab Help Button"
choose TabSet "Color Options Tab"
press "OffTab Help Button"
choose TabSet "Layout Options Tab"
press "OffTab Help Button"
choose TabSet "Advanced Tab"
press "OffTab Help Button"
choose TabSet "Installable Options Tab"
press "OffTab Help Button"
quit
)",
                            transcript));
    const std::size_t paper = transcript.find("help PaperOutput opened");
    const std::size_t image = transcript.find("help ImageOptions opened\nhelp text ");
    const std::size_t layout = transcript.find("help Layout opened");
    ASSERT_NE(paper, std::string::npos) << transcript;
    const std::size_t advanced = transcript.find("help Advanced opened");
    // The installable options' page is the one the plugin registers.
    const std::size_t options = transcript.find("help M5InstallableOptions opened\nhelp text ");
    ASSERT_NE(layout, std::string::npos) << transcript;
    ASSERT_NE(image, std::string::npos) << transcript;
    EXPECT_LT(paper, image);
    EXPECT_LT(image, layout);
    EXPECT_LT(layout, advanced);
    EXPECT_LT(advanced, options);
    EXPECT_NE(options, std::string::npos) << transcript;
    // One page a tab: five help pages in all.
    std::size_t opened = 0;
    for (std::size_t at = transcript.find("help "); at != std::string::npos;
         at = transcript.find("help ", at + 1)) {
        const std::size_t end = transcript.find('\n', at);
        if (transcript.compare(end - 6, 6, "opened") == 0) ++opened;
    }
    EXPECT_EQ(opened, 5u) << transcript;
}

// Defaults while the queue's settings are edited reset the installable options too (one lower
// tray unit back to three); while printing they keep theirs. The host runs once per process, so
// one run each.
std::string DefaultsScript(const char* lowerTrays)
{
    return std::string(R"(expect InstOptLowerTrays = LowerTrays1
choose Duplex "2-Sided"
press "Default All Button"
expect Duplex = Simplex
expect InstOptLowerTrays = )") +
           lowerTrays + "\nquit\n";
}

TEST_F(LineAScript, DefaultsWhileEditingTheQueueResetTheInstallableOptions)
{
    std::string transcript;
    EXPECT_TRUE(runsThrough("TintaraT4", kOneLowerTray, DefaultsScript("LowerTrays3"), transcript));
}

TEST_F(LineAScript, DefaultsWhilePrintingKeepTheInstallableOptions)
{
    info.setDriverMode(1);
    std::string transcript;
    EXPECT_TRUE(runsThrough("RavelR5", kOneLowerTray, DefaultsScript("LowerTrays1"), transcript));
}

// The dialogs the line takes as the first line has them: the installable options and the text
// options put back on Cancel what they held when opened and keep OK's choice, the margins follow
// their unit there and back; the About box opens and closes.
TEST_F(LineAScript, TheListDialogsCancelToWhatTheyHeldWhenOpened)
{
    std::string transcript;
    EXPECT_TRUE(runsThrough("RavelR5", kOneLowerTray, R"(choose TabSet "Installable Options Tab"
press "Installable Options Button"
expect InstallableOptionsDialog shown
choose InstOptLowerTrays LowerTrays2
press "InstOpt Cancel Button"
expect InstallableOptionsDialog hidden
expect InstOptLowerTrays = LowerTrays1
press "Installable Options Button"
choose InstOptLowerTrays LowerTrays2
press "InstOpt Ok Button"
expect InstOptLowerTrays = LowerTrays2
choose TabSet "Advanced Tab"
press "Text Options Button"
expect TextOptionsDialog shown
choose TextOptionsOrientation TOLandscape
press "TextOptions Cancel Button"
expect TextOptionsDialog hidden
expect TOPortrait = on
press "Text Options Button"
choose TextOptionsOrientation TOLandscape
press "TextOptions Ok Button"
expect TOLandscape = on
press "Text Options Button"
choose MarginUnits Centimeters
expect TopMargin = 1.27
choose MarginUnits Inches
expect TopMargin = 0.5
press "TextOptions Ok Button"
press "About Button"
expect AboutDialog shown
press "AboutDialog Ok Button"
expect AboutDialog hidden
quit
)",
                            transcript));
}

// Default All puts the choice back to one page a sheet, and the buttons with it: the next button
// pressed leaves 4 Up usable again (the Tintara T4's defaults also start its button number over).
constexpr const char* kNupAfterDefaultsScript = R"(choose TabSet "Layout Options Tab"
press Nup4Button
expect Nup4Button disabled
press "Default All Button"
expect Nup1Button disabled
expect Nup4Button enabled
press Nup2Button
expect Nup2Button disabled
expect Nup1Button enabled
expect Nup4Button enabled
quit
)";

TEST_F(LineAScript, TheTintaraT4sDefaultsBringTheNupButtonsBackWithTheChoice)
{
    std::string transcript;
    EXPECT_TRUE(runsThrough("TintaraT4", kStatusOff, kNupAfterDefaultsScript, transcript));
}

TEST_F(LineAScript, TheRavelR5sDefaultsBringTheNupButtonsBackWithTheChoice)
{
    std::string transcript;
    EXPECT_TRUE(runsThrough("RavelR5", kStatusOff, kNupAfterDefaultsScript, transcript));
}

// The paper menu's choices reach the advanced dialog's and the queue's features alike; the
// summary has a "- " line each for size, tray and type; the mismatch policy is shown for a tray
// of its own only.
TEST_F(LineAScript, ThePaperMenuKeepsTheThreeFeatureFamiliesAlike)
{
    std::string transcript;
    EXPECT_TRUE(runsThrough("RavelR5", kStatusOff, R"(press SMSize_Legal
expect AdvPaperSize = AdvLegal
press SMType_Recycled
expect AdvPaperType = AdvRecycled
press SMTray_Tray2
expect AdvPaperTray = AdvTray2
show "Main Media Summary"
press "Advanced Paper Item"
expect "Advanced Paper Selection Dialog" shown
expect MediaMismatchPolicy shown
choose AdvPaperTray AdvAuto
expect MediaMismatchPolicy hidden
quit
)",
                            transcript));
    // The transcript writes the label's quote escaped.
    EXPECT_NE(transcript.find("- Legal (8.5 x 14\\\")&#13;- Tray 2&#13;- Recycled"),
              std::string::npos)
        << transcript;
}

// The advanced paper dialog's choice reaches the queue's paper and the menus only with OK; Cancel
// reads the queue's paper back and the summary follows it.
TEST_F(LineAScript, TheAdvancedPaperDialogKeepsItsChoiceOnlyWithOk)
{
    std::string transcript;
    EXPECT_TRUE(runsThrough("RavelR5", kStatusOff, R"(press "Advanced Paper Item"
choose AdvPaperSize AdvA4
choose AdvPaperTray AdvTray2
expect MediaMismatchPolicy shown
press "AdvPaper Cancel Button"
expect "Advanced Paper Selection Dialog" hidden
expect AdvPaperSize = AdvLetter
expect AdvPaperTray = AdvAuto
expect SMSize_A4 = SMSize_Letter
show "Main Media Summary"
press "Advanced Paper Item"
choose AdvPaperSize AdvA4
choose AdvPaperType AdvGlossy
press "AdvPaper Ok Button"
expect "Advanced Paper Selection Dialog" hidden
expect SMSize_A4 = SMSize_A4
expect SMType_AutoType = SMType_Glossy
show "Main Media Summary"
quit
)",
                            transcript));
    const std::size_t cancelled =
        transcript.find("- Letter (8.5 x 11\\\")&#13;- Automatic&#13;- Automatic");
    const std::size_t kept = transcript.find("- A4 (210 x 297 mm)&#13;- Automatic&#13;- Glossy");
    ASSERT_NE(cancelled, std::string::npos) << transcript;
    ASSERT_NE(kept, std::string::npos) << transcript;
    EXPECT_LT(cancelled, kept);
}

// The layout tab's "Booklet Options..." chooses the booklet layout and opens the dialog, which
// Cancel puts back as it was at opening.
TEST_F(LineAScript, TheBookletOptionsButtonOpensTheDialogOnTheBookletLayout)
{
    std::string transcript;
    EXPECT_TRUE(runsThrough("TintaraT4", kStatusOff, R"(choose TabSet "Layout Options Tab"
expect BookletLayout = off
press "Booklet Options Button"
expect BookletOptionsDialog shown
expect BookletLayout = on
choose BookletOptionSetting BookletOptionsCustom
press "Booklet Cancel Button"
expect BookletOptionsDialog hidden
expect BookletOptionSetting = BookletOptionsStandard
press "Booklet Options Button"
choose BookletOptionSetting BookletOptionsCustom
press "Booklet Ok Button"
expect BookletOptionSetting = BookletOptionsCustom
quit
)",
                            transcript));
    EXPECT_NE(transcript.find("dialog BookletOptionsDialog \"Booklet Options\" opened"),
              std::string::npos)
        << transcript;
}

// Every item of the paper menu's three groups, chosen in turn, sets the advanced dialog's feature
// to the option of the same place (the two lists are the model's, written apart): trays first,
// then types, then sizes, so that no size's constraint narrows the trays. The printer's custom
// types are left out: the Ravel R5 hides them without status.
std::string EveryPaperMenuItemScript(const OlderTestModel& model)
{
    std::map<std::string, std::vector<std::string>> options;
    const olderdocs_test::Doc features(*model.profile->printDriver);
    olderdocs_test::Walk(features.root(), [&](xmlNode* node) {
        if (olderdocs_test::Name(node) != "Feature") return;
        std::vector<std::string>& keywords = options[olderdocs_test::Attr(node, "Keyword")];
        olderdocs_test::Walk(node, [&](xmlNode* option) {
            if (olderdocs_test::Name(option) == "Option")
                keywords.push_back(olderdocs_test::Attr(option, "Keyword"));
        });
    });
    std::string script;
    const std::pair<const char*, const char*> groups[] = {{"SMTray_Auto", "AdvPaperTray"},
                                                          {"SMType_AutoType", "AdvPaperType"},
                                                          {"SMSize_A4", "AdvPaperSize"}};
    for (const auto& [group, advanced] : groups) {
        const std::vector<std::string>& items = options[group];
        const std::vector<std::string>& choices = options[advanced];
        EXPECT_EQ(items.size(), choices.size()) << group;
        for (std::size_t i = 0; i < items.size() && i < choices.size(); ++i) {
            if (items[i].rfind("SMType_Custom", 0) == 0) continue;
            script += "press " + items[i] + "\nexpect " + advanced + " = " + choices[i] + "\n";
        }
        if (!items.empty()) script += "press " + items[0] + "\n";
    }
    return script + "quit\n";
}

TEST_F(LineAScript, EveryPaperMenuItemOfTheRavelR5ChoosesItsAdvancedOption)
{
    std::string transcript;
    const OlderTestModel& model = OlderTestModelNamed("RavelR5");
    EXPECT_TRUE(runsThrough("RavelR5", kStatusOff, EveryPaperMenuItemScript(model), transcript));
    EXPECT_NE(transcript.find("expect AdvPaperSize = AdvCustom"), std::string::npos);
}

TEST_F(LineAScript, EveryPaperMenuItemOfTheTintaraT4ChoosesItsAdvancedOption)
{
    std::string transcript;
    const OlderTestModel& model = OlderTestModelNamed("TintaraT4");
    EXPECT_TRUE(runsThrough("TintaraT4", kStatusOff, EveryPaperMenuItemScript(model), transcript));
    EXPECT_NE(transcript.find("expect AdvPaperType = AdvPlainReloaded"), std::string::npos);
}

// The Tintara T4's custom size says whether the duplex unit turns it: 5.5 x 8.3 inches not,
// 6 x 9 inches and any listed size do. The host runs once per process, so one size a run.
std::string CustomSize(const char* width, const char* height)
{
    return std::string(
               R"(<ZoltSettings Version="1" Queue="true"><Feature Keyword="BiDiActivation" )"
               R"(Value="BiDiDisabled"/><Feature Keyword="CustomPaperWidth" Value=")") +
           width + R"("/><Feature Keyword="CustomPaperHeight" Value=")" + height +
           R"("/></ZoltSettings>)";
}

TEST_F(LineAScript, TheTintaraT4sCustomSizeSaysWhetherItPrintsTwoSided)
{
    std::string transcript;
    EXPECT_TRUE(runsThrough("TintaraT4", CustomSize("5.5", "8.3"), R"(press SMSize_Custom
expect Duplex lacks NoTumble
press SMSize_A4
expect Duplex offers NoTumble
quit
)",
                            transcript));
}

TEST_F(LineAScript, TheTintaraT4PrintsALargerCustomSizeTwoSided)
{
    std::string transcript;
    EXPECT_TRUE(runsThrough("TintaraT4", CustomSize("6", "9"), R"(press SMSize_Custom
expect Duplex offers NoTumble
choose Duplex NoTumble
quit
)",
                            transcript));
}

// The saved job dialog opens with the print file's base name; a slash typed after it is taken
// out at once (after a name of characters of two bytes too), a pasted one stays; Cancel puts the
// edits back, in the Ravel R5 as in the Tintara T4. Normal print has no set-up to open.
std::string SavedJobScript(const char* afterCancel)
{
    return std::string(R"(expect JobTypeSetupBtn disabled
choose JobType Saved
press JobTypeSetupBtn
expect SavedJobTypeDialog shown
expect SavedFilename = report.ps
type SavedFilename report/
expect SavedFilename = report
type SavedFilename été/
expect SavedFilename = été
type SavedFilename a/b
expect SavedFilename = a/b
type SavedFilename " "
expect "Saved Ok Button" disabled
type SavedFilename week
expect "Saved Ok Button" enabled
choose PersonalSharedSel PersonalSavedJob
press "Saved Ok Button"
expect popup "In order to use the Personal Saved Job feature a 4 digit Passcode is required."
answer OK
expect SavedJobTypeDialog shown
press "Saved Cancel Button"
expect SavedJobTypeDialog hidden
expect PersonalSharedSel = )") +
           afterCancel + "\nquit\n";
}

TEST_F(LineAScript, TheRavelR5sSavedJobDialogPutsItsEditsBackOnCancel)
{
    info.addTargetFile("a/b/report.ps");
    std::string transcript;
    EXPECT_TRUE(runsThrough("RavelR5", kStatusOff, SavedJobScript("SharedSavedJob"), transcript));
}

TEST_F(LineAScript, TheTintaraT4sSavedJobDialogPutsItsFeaturesBackOnCancel)
{
    info.addTargetFile("a/b/report.ps");
    std::string transcript;
    EXPECT_TRUE(runsThrough("TintaraT4", kStatusOff, SavedJobScript("SharedSavedJob"), transcript));
}

// Secure print: a pair the validator refuses keeps the dialog open with its message; an
// accepted one goes to the host's job type object, never into the transcript. The entry takes
// digits only and four of them: the host drops the rest of what is typed.
TEST_F(LineAScript, TheSecurePasscodeGoesToTheJobTypeOnceAccepted)
{
    std::string transcript;
    EXPECT_TRUE(runsThrough("RavelR5", kStatusOff, R"(choose JobType Secure
press JobTypeSetupBtn
expect SecureDialog shown
type PassCode "4a7-1 19"
type ConfirmPass 4712
press "Secure Ok Button"
expect popup "You must enter a 4 digit Passcode and re-enter it for confirmation in order to use the Secure Print feature."
answer OK
expect SecureDialog shown
type ConfirmPass 4711
press "Secure Ok Button"
expect SecureDialog hidden
quit
)",
                            transcript));
    EXPECT_EQ(jobType.GetSecurePasswd(), "4711");
    EXPECT_EQ(transcript.find("4711"), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("4a7"), std::string::npos) << transcript;
}

// The job types' set-up dialogs as the Ravel R5's window has them: the secure dialog's title and
// note, the user's name in entries that cannot be edited, their Help shown, the proof job's name
// labelled; the booklet is read left to right unless chosen otherwise.
TEST_F(LineAScript, TheJobTypeDialogsShowTheUserAndName)
{
    std::string transcript;
    EXPECT_TRUE(runsThrough("RavelR5", kStatusOff, R"(expect BookletPageOrder = LeftToRight
choose JobType Secure
press JobTypeSetupBtn
expect SecureDialog = "Secure Print Setup"
expect SecureUserName = user1
expect SecureUserName disabled
expect "Secure Note Label" = "Note: After submitting the job, enter this passcode on the control panel of the printer to print the secure print job."
expect "Secure Help Button" shown
press "Secure Cancel Button"
choose JobType Saved
press JobTypeSetupBtn
expect SavedJobTypeDialog = "Saved Job"
expect SavedUserName = user1
expect SavedUserName disabled
expect "Saved Help Button" shown
press "Saved Cancel Button"
choose JobType Proof
press JobTypeSetupBtn
expect "ProofJobName Label" = "Job Name:"
type ProofJobName week
press "Proof Ok Button"
expect ProofPrintDialog hidden
quit
)",
                            transcript));
}

// The Ravel R12's menus and advanced dialog have no Glossy type where its queue's type feature
// has one at 9: a menu choice and the advanced dialog's OK reach the queue's feature by the paper
// they name, and Cancel and the menus follow the queue's paper back by name.
TEST_F(LineAScript, TheRavelR12sPaperTypesGoByName)
{
    std::string transcript;
    EXPECT_TRUE(runsThrough("RavelR12", kStatusOff, R"(press SMType_Punched
expect AdvPaperType = AdvPunched
press SMType_Plain
press "Advanced Paper Item"
choose AdvPaperType AdvColored
press "AdvPaper Ok Button"
expect "Advanced Paper Selection Dialog" hidden
expect SMType_AutoType = SMType_Colored
expect AdvPaperType = AdvColored
press "Advanced Paper Item"
expect AdvPaperType = AdvColored
choose AdvPaperType AdvLabels
press "AdvPaper Cancel Button"
expect AdvPaperType = AdvColored
expect SMType_AutoType = SMType_Colored
show "Main Media Summary"
quit
)",
                            transcript));
    EXPECT_NE(transcript.find("- Letter (8.5 x 11\\\")&#13;- Colored\""), std::string::npos)
        << transcript;
    // The queue's type feature: Colored is its option 10, after Glossy.
    int index = -1;
    ASSERT_NE(GetFeatureOptValue("QelPaperType", &index), -1.0f);
    EXPECT_EQ(index, 10);
}

// A Glossy type stored with the Ravel R12's queue (its menus and advanced dialog have none)
// outlives the advanced dialog's OK when only the size was changed there.
TEST_F(LineAScript, TheRavelR12sStoredGlossyOutlivesTheAdvancedDialog)
{
    auto queueType = [] {
        int index = -1;
        GetFeatureOptValue("QelPaperType", &index);
        return index;
    };
    std::string transcript;
    EXPECT_TRUE(runsThrough(
        "RavelR12",
        R"(<ZoltSettings Version="1" Queue="true"><Feature Keyword="BiDiActivation" )"
        R"(Value="BiDiDisabled"/><Feature Keyword="QelPaperType" Value="AdvGlossy"/></ZoltSettings>)",
        R"(press "Advanced Paper Item"
choose AdvPaperSize AdvA4
press "AdvPaper Ok Button"
expect SMSize_A4 = SMSize_A4
quit
)",
        transcript));
    EXPECT_EQ(queueType(), 9);
}

// The Ravel R12's finishing: the output bins show while the finisher is installed, punching waits
// for the punch unit, and the finishing picture follows stapling and punching.
TEST_F(LineAScript, TheRavelR12sFinishing)
{
    std::string transcript;
    EXPECT_TRUE(runsThrough("RavelR12", kStatusOff, R"(expect PKeyOutputDest hidden
expect "OutputBin Label" hidden
choose TabSet "Installable Options Tab"
press "Installable Options Button"
choose InstOptFinisher FinisherInstalled
expect PKeyOutputDest shown
expect "OutputBin Label" shown
check HolePunchUnits on
press "InstOpt Ok Button"
choose PKeyOutputDest OutputUpper
choose PKeyCollateStaple RearStaple
expect FinishingMimic = Stapled
choose PKeyPunchFold HolePunch3
expect FinishingMimic = StapledPunched
choose PKeyCollateStaple Collated
expect FinishingMimic = Punched
press "Installable Options Button"
check HolePunchUnits off
choose InstOptFinisher FinisherNone
expect PKeyOutputDest hidden
press "InstOpt Ok Button"
press "Installable Options Button"
choose InstOptFinisher FinisherInstalled
expect PKeyOutputDest shown
press "InstOpt Cancel Button"
expect PKeyOutputDest hidden
expect "OutputBin Label" hidden
show PKeyPunchFold
quit
)",
                            transcript));
    // Without the punch unit the punch choices cannot be made.
    EXPECT_NE(transcript.find("option HolePunch3 \"3 Holes\" (disabled)"), std::string::npos)
        << transcript;
}

// The Ravel R12's job types: the entries take ten characters, but the printer's password string
// holds four, so a secure or personal saved passcode of any other length keeps its dialog open
// with the secure print message; the saved job dialog by its own name; a proof job has no dialog.
TEST_F(LineAScript, TheRavelR12sJobTypeDialogs)
{
    std::string transcript;
    EXPECT_TRUE(runsThrough("RavelR12", kStatusOff, R"(choose JobType Secure
press JobTypeSetupBtn
expect SecureDialog shown
type PassCode 1234567890123
type ConfirmPass 1234567890
press "Secure Ok Button"
expect popup "You must enter a 4 digit Passcode and re-enter it for confirmation in order to use the Secure Print feature."
answer OK
expect SecureDialog shown
type PassCode 2468
type ConfirmPass 2468
press "Secure Ok Button"
expect SecureDialog hidden
choose JobType Saved
press JobTypeSetupBtn
expect "SavedJobType Dialog" shown
choose PersonalSharedSel PersonalSavedJob
type SecureSavedPassCode ab1234
type SecureSavedConfirmPass ab1234
press "Saved Ok Button"
expect popup "You must enter a 4 digit Passcode and re-enter it for confirmation in order to use the Secure Print feature."
answer OK
expect "SavedJobType Dialog" shown
type SecureSavedPassCode ab12
type SecureSavedConfirmPass ab12
press "Saved Ok Button"
expect "SavedJobType Dialog" hidden
quit
)",
                            transcript));
    EXPECT_EQ(jobType.GetSecurePasswd(), "2468");
    for (const char* secret : {"1234567890", "2468", "ab12"})
        EXPECT_EQ(transcript.find(secret), std::string::npos) << transcript;
}

// The Ravel R12's paper summary: the size, then the tray when one is chosen, else the type; its
// custom size opens the custom size dialog from the menu.
TEST_F(LineAScript, TheRavelR12sPaperSummaryAndCustomSize)
{
    std::string transcript;
    EXPECT_TRUE(runsThrough("RavelR12", kStatusOff, R"(press SMType_Label
show "Main Media Summary"
press SMTray_Tray2
show "Main Media Summary"
press SMSize_Custom
expect "Custom Paper Frame" shown
quit
)",
                            transcript));
    EXPECT_NE(transcript.find("- Letter (8.5 x 11\\\")&#13;- Labels\""), std::string::npos)
        << transcript;
    EXPECT_NE(transcript.find("- Letter (8.5 x 11\\\")&#13;- Tray 2\""), std::string::npos)
        << transcript;
}

}  // namespace
