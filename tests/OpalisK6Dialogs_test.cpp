// The Opalis K6's window through the real kestrun, the older host and libOpalisK6: the store in
// folder dialog named after the print file, the help of the tab shown, and the queue's settings
// that the queue settings mode saves and shows again.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Installation.h"
#include "OlderPrinting.h"

namespace kest::e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Drives the window with small GUI scripts and judges each run by the transcript that comes back.
// The fixture builds an installation from two linked libraries, one registered model and these
// queues; the tests then go through runScript, which leaves the run's result in the shared last,
// so a test that runs twice must read it before the second run. The first queue serves the -MS
// tests, while the other carries a ticket with job storage installed, for the print test.
const char* const kQueues = R"(
[queue opalis6]
transmit = opalis6-kdw
lpd      = opalis6-raw
model    = OpalisK6
ui       = no

[queue opalis6-gui]
transmit = opalis6-kdw
lpd      = opalis6-raw
model    = OpalisK6
ticket   = <ZoltSettings Version="1"><Feature Keyword="InstOptJobStorage" Value="JobStorageInstalled"/></ZoltSettings>

[transmit opalis6-kdw]
target = 127.0.0.1
)";

class OpalisK6Dialogs : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        ASSERT_TRUE(installation.linkFromStage("lib/libuikit.so"));
        ASSERT_TRUE(installation.linkFromStage("plugins/older/libOpalisK6.so"));
        AddOlderModel(installation, "OpalisK6", "plugins/older/libOpalisK6.so",
                      "Corvane Opalis K6");
        installation.writeQueues(kQueues);
        // Two folders stand before the file name, so the dialog test can tell a job named
        // report.ps from one named by the whole path on the command line.
        installation.writeFile("x/y/report.ps", "%!PS\nshowpage\n");
        printing = OlderPrinting(installation, "opalis6-kdw");
    }
    std::string runScript(const std::vector<std::string>& arguments, const std::string& script)
    {
        // The tests compare fixed English text such as a dialog title. The language is set in a
        // copy, which leaves the fixture's map as SetUp made it.
        std::map<std::string, std::string> environment = printing;
        environment["LANG"] = "C";
        return RunOlderScript(installation, environment, arguments, script, last);
    }

    Installation installation;
    std::map<std::string, std::string> printing;
    RunResult last;
};

TEST_F(OpalisK6Dialogs, TheStoredJobIsNamedAfterThePrintFile)
{
    // Typing 201 must read back as 20: the folder box keeps two digits and takes no third.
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

TEST_F(OpalisK6Dialogs, TheHelpButtonOpensThePageOfTheTabShown)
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
    // A page that never opened gives npos, the largest size_t, and would pass as the later one in
    // the comparisons below, so the positions are asserted first.
    ASSERT_NE(main, std::string::npos) << transcript;
    ASSERT_NE(colour, std::string::npos) << transcript;
    ASSERT_NE(configuration, std::string::npos) << transcript;
    EXPECT_LT(main, colour);
    EXPECT_LT(colour, configuration);
}

TEST_F(OpalisK6Dialogs, TheQueueSettingsModeSavesWhatTheNextRunShows)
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

    // A second start of the program shows what the first one saved. PageLayout is never chosen in
    // the first script, yet the booklet layout is expected here beside the choices that were made.
    const std::string shown = runScript({"-MS", "opalis6"}, R"(
expect InstOptFinisher = FinisherTypeCBooklet
expect Duplex = NoTumble
expect BookletFinishing = BookletFoldStaple
expect PageLayout = BookletLayout
quit
)");
    EXPECT_THAT(shown, Not(HasSubstr("script stopped"))) << shown;
}

}  // namespace
}  // namespace kest::e2e
