// Line B's plugin as the user has it: the Ravel R7's plugin run by the host with a script of user
// actions (the paper menu and its summary, the advanced paper dialog's Cancel, Defaults by driver
// mode, the queue settings window), under the sanitizers. Each test runs in a process of its own
// (ctest): the host runs once per process.
#include <gtest/gtest.h>

#include <uikit/BaseBiDiSession.h>
#include <uikit/HelpBrowser.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>
#include "OlderHostFixture.h"
#include "OlderTestModels.h"

#include <fstream>
#include <iterator>
#include <string>

namespace {

class LineBScript : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        install(nullptr, nullptr);
        info.setCurrentUserName("user1");
        info.setModelName("Corvane Ravel R7 Color Laser Printer");
        pHelpBrowser = &help;
        jobTypeFeature = &jobType;
    }
    void TearDown() override
    {
        pHelpBrowser = nullptr;
        jobTypeFeature = nullptr;
        delete[] pZOLT;
        OlderHostFixture::TearDown();
    }
    // Runs the plugin in the driver mode with the script; the host's status, and the transcript.
    int run(int mode, const std::string& script, std::string& transcript)
    {
        info.setDriverMode(mode);
        director.registerResource("BiDiSession", &session);
        return runScript(OlderTestModelNamed("RavelR7").plugin, script, transcript);
    }
    void expectRan(int status, const std::string& transcript)
    {
        EXPECT_TRUE(RanThrough(status, transcript));
    }

    HelpBrowser help;
    JobTypeFeature jobType;
    SnmpSession session;
};

// The paper menu's size, type and tray reach the advanced dialog's features, the queue's paper
// (which the advanced dialog opens with) and the summary; the advanced dialog's Cancel puts the
// tray back and writes the summary again.
TEST_F(LineBScript, ThePaperMenuAndTheAdvancedDialogsCancel)
{
    std::string transcript;
    const int status = run(1, R"(press SMSize_Legal
press SMType_Labels
press SMTray_Tray2
expect AdvPaperSize = AdvLegal
expect AdvPaperType = AdvLabels
expect AdvPaperTray = AdvTray2
show "Main Media Summary"
press "Advanced Paper Item"
expect AdvPaperSize = AdvLegal
expect AdvPaperTray = AdvTray2
choose AdvPaperTray AdvTray4
press "AdvPaper Cancel Button"
expect "Advanced Paper Selection Dialog" hidden
expect AdvPaperTray = AdvTray2
show "Main Media Summary"
quit
)",
                           transcript);
    expectRan(status, transcript);
    // The summary after the menu's choices, and again after Cancel (the transcript escapes the
    // size's quote).
    const std::string summary =
        R"(Label "Main Media Summary": "- Legal (8.5 x 14\")&#13;- Labels&#13;- Tray 2")";
    const std::size_t first = transcript.find(summary);
    ASSERT_NE(first, std::string::npos) << transcript;
    EXPECT_NE(transcript.find(summary, first + 1), std::string::npos) << transcript;
}

// Defaults in a print mode leave the installable options as the queue's settings have them.
TEST_F(LineBScript, DefaultsInAPrintModeKeepTheInstallableOptions)
{
    info.setQueueSettings(
        R"(<ZoltSettings Version="1" Queue="true"><Feature Keyword="InstOptLowerTrays" Value="LowerTrays1"/></ZoltSettings>)");
    std::string transcript;
    const int status = run(1, R"(press SMSize_A4
press "Default All Button"
expect InstOptLowerTrays = LowerTrays1
expect AdvPaperSize = AdvLetter
quit
)",
                           transcript);
    expectRan(status, transcript);
}

// The queue settings window is titled with the model and has no Print button; its Defaults
// reset the installable options too.
TEST_F(LineBScript, TheQueueSettingsWindowAndItsDefaults)
{
    info.setQueueSettings(
        R"(<ZoltSettings Version="1" Queue="true"><Feature Keyword="InstOptLowerTrays" Value="LowerTrays1"/></ZoltSettings>)");
    std::string transcript;
    const int status =
        run(2, R"(expect "Main Driver Window" = "Corvane Ravel R7 Color Laser Printer PS"
expect "Print Button" hidden
expect "Save Queue Settings Button" shown
expect InstOptLowerTrays = LowerTrays1
press "Default All Button"
expect InstOptLowerTrays = LowerTrays3
quit
)",
            transcript);
    expectRan(status, transcript);
}

// The layout tab's N-up buttons: the chosen one becomes the N-up choice and goes insensitive,
// the one chosen before sensitive again.
TEST_F(LineBScript, TheNupButtonsSetTheChoice)
{
    std::string transcript;
    const int status = run(1, R"(choose TabSet "Layout Options Tab"
press Nup4Button
expect NUpSetting = Nup4
expect Nup4Button disabled
press Nup16Button
expect NUpSetting = Nup16
expect Nup16Button disabled
expect Nup4Button enabled
quit
)",
                           transcript);
    expectRan(status, transcript);
}

// The covers dialog from the paper menu: OK keeps the covers, Cancel goes back to the last OK's.
TEST_F(LineBScript, TheCoversDialogKeepsItsOkAndUndoesItsCancel)
{
    std::string transcript;
    const int status = run(1, R"(press "Covers Item"
expect CoversDialog shown
choose AdvCoverOptions CoverFirst
choose AdvCoverTray AdvCoverTray2
press CoverOkButton
expect CoversDialog hidden
press "Covers Item"
choose AdvCoverOptions CoverFirstLast
choose AdvCoverTray AdvCoverTray4
press CoverCancelButton
expect CoversDialog hidden
expect AdvCoverOptions = CoverFirst
expect AdvCoverTray = AdvCoverTray2
quit
)",
                           transcript);
    expectRan(status, transcript);
}

}  // namespace
