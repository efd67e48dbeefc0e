// Line A's window through the real kestrun and the older host: the Defaults button while the
// queue's settings are edited (-MS) and while printing with the window (-d).
#include <filesystem>
#include <map>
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

// The sample queue "ravel5" with the window on and one lower tray unit in its settings (the
// model's default is three).
const char* const kQueues = R"(
[queue ravel5]
transmit    = ravel5-kdw
lpd         = ravel5-raw
model       = RavelR5
type        = 0
ticket      = <ZoltSettings Version="1" Queue="true"><Feature Keyword="BiDiActivation" Value="BiDiDisabled"/><Feature Keyword="InstOptLowerTrays" Value="LowerTrays1"/></ZoltSettings>

[transmit ravel5-kdw]
target = 127.0.0.1
)";

class LineAWindow : public OlderWindowTest {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        ASSERT_TRUE(InstallOlderPlugin(installation, "RavelR5", "Corvane Ravel R5", kQueues));
        installation.writeFile("a.ps", "%!PS\nshowpage\n");
        environment = OlderPrinting(installation, "ravel5-kdw");
    }
};

// Editing the queue's settings, Defaults reset the installable options with the rest; printing,
// they keep the queue's.
TEST_F(LineAWindow, DefaultsResetTheInstallableOptionsOnlyInTheQueueSettings)
{
    const std::string defaults = R"(
expect InstOptLowerTrays = LowerTrays1
choose Duplex "2-Sided"
press "Default All Button"
expect Duplex = Simplex
expect InstOptLowerTrays = )";
    std::string transcript =
        runScript({"-MS", "ravel5"},
                  defaults + "LowerTrays3\nexpect \"Save Queue Settings Button\" shown\nquit\n");
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));

    transcript = runScript({"-dravel5", "a.ps"},
                           defaults + "LowerTrays1\nexpect \"Print Button\" shown\nquit\n");
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
}

// The secure passcode typed into the window reaches neither the transcript nor the log, the
// refused confirmation included.
TEST_F(LineAWindow, TheSecurePasscodeIsNeverWrittenOut)
{
    const std::string transcript = runScript({"-dravel5", "a.ps"}, R"(
choose JobType Secure
press JobTypeSetupBtn
type PassCode 4711
type ConfirmPass 4719
press "Secure Ok Button"
answer OK
type ConfirmPass 4711
press "Secure Ok Button"
expect SecureDialog hidden
quit
)");
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    for (const char* secret : {"4711", "4719"}) {
        EXPECT_THAT(transcript, Not(HasSubstr(secret))) << transcript;
        EXPECT_FALSE(installation.logContains(secret)) << installation.log();
    }
}

// Settings saved from the window after the secure job's dialog hold no passcode in clear (the
// entries are not features the settings keep), while the job printed next carries it as each
// model's printer reads it.
TEST(LineAWindowModels, SavedSettingsHoldNoPasscodeInClear)
{
    const struct {
        const char* model;
        const char* hostName;
        const char* carried;
    } cases[] = {
        {"RavelR5", "Corvane Ravel R5",
         "<job-password syntax=\"octetString\">30303030</job-password>"},
        {"TintaraT4", "Corvane Tintara T4",
         "<job-password syntax=\"octetString\">30303030</job-password>"},
        {"RavelR12", "Corvane Ravel R12", "\tcorvane$password 0 (1234) putinterval\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        Installation installation;
        ASSERT_FALSE(installation.root().empty());
        const std::string queues =
            std::string("[queue window]\ntransmit = window-kdw\nlpd = window-raw\nmodel = ") +
            c.model +
            "\ntype = 0\nticket = <ZoltSettings Version=\"1\" Queue=\"true\"><Feature "
            "Keyword=\"BiDiActivation\" Value=\"BiDiDisabled\"/></ZoltSettings>\n\n"
            "[transmit window-kdw]\ntarget = 127.0.0.1\n";
        ASSERT_TRUE(InstallOlderPlugin(installation, c.model, c.hostName, queues.c_str()));
        installation.writeFile("a.ps", "%!PS\nshowpage\n");
        std::map<std::string, std::string> environment = OlderPrinting(installation, "window-kdw");
        environment["KEST_PassCodeKey"] = "01020304";
        const std::string file = (installation.root() / "a.set").string();
        RunResult run;
        const std::string transcript =
            RunOlderScript(installation, environment, {"-dwindow", "a.ps"}, R"(
choose JobType Secure
press JobTypeSetupBtn
type PassCode 1234
type ConfirmPass 1234
press "Secure Ok Button"
press SaveSettingsButton
type SaveSettingsDialog ")" + file + R"("
press SaveSettingsDialog.ok_button
press "Print Button"
)",
                           run);
        ASSERT_EQ(run.exitStatus, 0) << installation.log() << transcript;
        EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
        ASSERT_TRUE(std::filesystem::exists(file)) << transcript << installation.log();
        const std::string saved = installation.readFile("a.set");
        EXPECT_THAT(saved, HasSubstr("Keyword=\"JobType\" Value=\"Secure\""));
        EXPECT_THAT(saved, Not(HasSubstr("1234"))) << saved;
        EXPECT_THAT(installation.readFile("spooler/job"), HasSubstr(c.carried));
        EXPECT_FALSE(installation.logContains("1234"));
    }
}

}  // namespace
}  // namespace kest::e2e
