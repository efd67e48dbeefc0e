// The older second line's Opalis K6 through the real kestrun, the older host and libOpalisK6:
// its window per driver mode as a GUI script sees it, the options its command line refuses, the
// store in folder dialog, the help of the tab shown and the queue settings it saves.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Installation.h"
#include "OlderPrinting.h"

namespace kest::e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const char* const kQueues = R"(
[queue opalis6]
transmit = opalis6-kdw
lpd      = opalis6-raw
model    = OpalisK6

[queue opalis6-gui]
transmit = opalis6-kdw
lpd      = opalis6-raw
model    = OpalisK6
ticket   = <ZoltSettings Version="1"><Feature Keyword="InstOptJobStorage" Value="JobStorageInstalled"/></ZoltSettings>

[transmit opalis6-kdw]
target = 127.0.0.1
)";

class OpalisK6 : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        ASSERT_TRUE(InstallOpalisK6(installation, kQueues));
        installation.writeFile("a", "%!PS\nshowpage\n");
        installation.writeFile("x/y/report.ps", "%!PS\nshowpage\n");
        environment = OlderPrinting(installation, "opalis6-kdw");
    }
    std::string runScript(const std::vector<std::string>& arguments, const std::string& script)
    {
        return RunOlderScript(installation, environment, arguments, script, last);
    }

    Installation installation;
    std::map<std::string, std::string> environment;
    RunResult last;
};

TEST_F(OpalisK6, TheSettingsModesShowTheInstallableOptionsAndTheModel)
{
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"-GS", "OpalisK6"},
                                                      std::vector<std::string>{"-MS", "opalis6"}}) {
        const std::string transcript = runScript(arguments, R"(
expect "Model Label" = "<span weight='bold' size=\"24576\">Opalis K6</span>"
expect "Installable Options Tab" shown
expect "Save Queue Settings Button" shown
expect "Print Button" hidden
expect BiDiBlockFixed hidden
quit
)");
        EXPECT_EQ(last.exitStatus, 0) << arguments[0] << installation.log();
        EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
        EXPECT_THAT(transcript, HasSubstr("window \"Main Driver Window\" \"Corvane Opalis K6 PS\""))
            << transcript;
    }
}

TEST_F(OpalisK6, ThePrintModeShowsThePrintButtonAndTitlesTheStatusWindow)
{
    const std::string transcript = runScript({"-dopalis6", "a"}, R"(
expect "Installable Options Tab" hidden
expect "Save Queue Settings Button" hidden
expect "Print Button" shown
expect "BiDi Status Window" = "Corvane Opalis K6 PS"
quit
)");
    EXPECT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
}

TEST_F(OpalisK6, TheCommandLineMayNotSetTheFaceUpDownOption)
{
    runScript({"-dopalis6", "-oNoUi", "-oFaceUpDown=FaceUp", "a"}, "quit\n");
    EXPECT_EQ(last.exitStatus, 1);
    EXPECT_TRUE(installation.logContains("option refused: FaceUpDown")) << installation.log();
    EXPECT_THAT(installation.log() + last.err,
                HasSubstr("kestrun -dQueue_Name [-oOption_Name ... ] PrintFile\n"));
}

// The store in folder dialog, the tabs' help and the saved queue settings.
TEST_F(OpalisK6, TheStoredJobIsNamedAfterThePrintFile)
{
    const std::string transcript = runScript({"-dopalis6-gui", "x/y/report.ps"}, R"(
choose JobType Saved
expect "SaveToMailbox Dialog" shown
expect STMJobName = report.ps
type STMMailbox 201
expect STMMailbox = 20
press "SaveToMailbox Cancel Button"
expect "SaveToMailbox Dialog" hidden
quit
)");
    EXPECT_THAT(transcript, HasSubstr("dialog \"SaveToMailbox Dialog\" \"Store File In Folder\" "
                                      "opened"))
        << transcript;
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
}

TEST_F(OpalisK6, TheHelpButtonOpensThePageOfTheTabShown)
{
    const std::string transcript = runScript({"-MS", "opalis6"}, R"(
press "OffTab Help Button"
choose TabSet "ColorOptions Tab"
press "OffTab Help Button"
choose TabSet "Installable Options Tab"
press "OffTab Help Button"
quit
)");
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    const std::size_t main = transcript.find("help PaperOutput opened");
    const std::size_t colour = transcript.find("help ColorOptions opened");
    const std::size_t configuration = transcript.find("help ConfigurationOptions opened");
    ASSERT_NE(main, std::string::npos) << transcript;
    ASSERT_NE(colour, std::string::npos) << transcript;
    ASSERT_NE(configuration, std::string::npos) << transcript;
    EXPECT_LT(main, colour);
    EXPECT_LT(colour, configuration);
}

TEST_F(OpalisK6, TheQueueSettingsModeSavesWhatTheNextRunShows)
{
    const std::string saving = runScript({"-MS", "opalis6"}, R"(
press "Installable Options Button"
choose InstOptLowerTrays FourPaperTrays
choose InstOptFinisher FinisherTypeCBooklet
press "InstOpt Ok Button"
choose Duplex NoTumble
press "Booklet Options Button"
expect FinisherFixed shown
choose BookletFinishing BookletFoldStaple
press "Booklet Ok Button"
press "Save Queue Settings Button"
)");
    EXPECT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_THAT(saving, Not(HasSubstr("script stopped"))) << saving;

    const std::string shown = runScript({"-MS", "opalis6"}, R"(
expect InstOptFinisher = FinisherTypeCBooklet
expect Duplex = NoTumble
expect BookletFinishing = BookletFoldStaple
expect PageLayout = BookletLayout
quit
)");
    EXPECT_THAT(shown, Not(HasSubstr("script stopped"))) << shown;
}

// The lightness slider stands for a select feature whose options are the numbers -5 to 5: the
// slider's number chooses the option the job prints, and the option set on the command line is
// the number the slider shows.
TEST_F(OpalisK6, TheLightnessSliderWritesAndShowsItsFeature)
{
    const std::string transcript = runScript({"-dopalis6-gui", "a"}, R"(
choose TabSet "ColorOptions Tab"
press "Color Adjustments Button"
type LightenDarken -2
expect LightenDarken = -2
press "ColorOptions Ok Button"
show ColorOptionsSummary
press "Print Button"
)");
    EXPECT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    EXPECT_THAT(transcript, HasSubstr("- Lightness:   -2\"")) << transcript;
    EXPECT_THAT(installation.readFile("spooler/job"), HasSubstr("/Brightness -2 put"));

    const std::string shown = runScript({"-dopalis6-gui", "-oLightenDarken=3", "a"}, R"(
expect LightenDarken = 3
choose TabSet "ColorOptions Tab"
press "Color Adjustments Button"
type LightenDarken 7
expect LightenDarken = 5
press "ColorOptions Cancel Button"
expect LightenDarken = 3
press "Print Button"
)");
    EXPECT_THAT(shown, Not(HasSubstr("script stopped"))) << shown;
    EXPECT_THAT(installation.readFile("spooler/job"), HasSubstr("/Brightness 3 put"));
}

// The custom size is typed in inches, held to the printer's limits in points converted (width
// 5.82 to 14.01, height 3.78 to 8.5), and printed in points.
TEST_F(OpalisK6, TheCustomSizeIsTypedInItsUnitAndPrintedInPoints)
{
    const std::string transcript = runScript({"-dopalis6-gui", "a"}, R"(
choose SMSize_A4 SMSize_Custom
expect "Custom Paper Frame" shown
type CustomPaperWidth 9
type CustomPaperHeight 12
expect CustomPaperHeight = 8.5
type CustomPaperHeight 8
press "Custom Ok Button"
show "Main Media Summary"
press "Print Button"
)");
    EXPECT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    EXPECT_THAT(transcript, HasSubstr("[9.00 x 8.00 in]")) << transcript;
    EXPECT_THAT(installation.readFile("spooler/job"), HasSubstr("/PageSize [648 576]"));
}

}  // namespace
}  // namespace kest::e2e
