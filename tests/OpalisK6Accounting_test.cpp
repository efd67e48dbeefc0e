// The Opalis K6's device accounting through the real kestrun, the older host and libOpalisK6 on
// the staged sample queue "opalis6": the default codes in the printed job's PJL head, and the
// runs without a window that must not print.
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "SampleJobs.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

std::string Attr(const std::string& name, const std::string& value)
{
    return "@PJL SET JOBATTR=\"@" + name + "=" + value + "\"\n";
}

class OpalisK6Accounting : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        std::string missing;
        ASSERT_TRUE(UseStaged(installation, kOpalisK6Staged, missing)) << missing;
        environment = OlderPrinting(installation, "opalis6-kdw");
        environment["KEST_OlderPassCodeKey"] = "00000000";
        installation.writeFile("job.ps", kTwoPagePostScript);
    }
    // Prints job.ps without a window; the job the spooler was given ("" when none).
    std::string print(const std::vector<std::string>& options)
    {
        std::vector<std::string> arguments = {"-dopalis6", "-oNoUi"};
        for (const std::string& option : options) arguments.push_back("-o" + option);
        arguments.push_back("job.ps");
        fs::remove(installation.root() / "spooler" / "job");
        last = installation.run(arguments, environment);
        return fs::exists(installation.root() / "spooler" / "job")
                   ? installation.readFile("spooler/job")
                   : "";
    }

    // Runs kestrun with the window and `script`; the transcript, which must have run whole.
    std::string runScript(const std::vector<std::string>& arguments, const std::string& script)
    {
        fs::remove(installation.root() / "spooler" / "job");
        const std::string transcript =
            RunOlderScript(installation, environment, arguments, script, last);
        EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
        EXPECT_FALSE(transcript.empty()) << installation.log();
        return transcript;
    }
    bool submitted() const { return fs::exists(installation.root() / "spooler" / "job"); }

    Installation installation;
    std::map<std::string, std::string> environment;
    RunResult last;
};

TEST_F(OpalisK6Accounting, DefaultCodesGoBetweenTheBannerAndTheLanguage)
{
    const std::string job = print({"JBAEnabled=SendUserAndAccount", "AcctPrompt=DefAcctCodes",
                                   "DefUserID=u1", "DefUserPasscode=1234", "DefAcctID=a9"});
    EXPECT_EQ(last.exitStatus, 0) << last.out << last.err;
    EXPECT_THAT(job, HasSubstr(Attr("BANR", "OFF") + Attr("JOAU", "u1") + Attr("JOEP", "MTIzNA==") +
                               Attr("DAID", "a9") + "@PJL ENTER LANGUAGE = POSTSCRIPT\n"));
    // The passcode never goes out in clear.
    EXPECT_THAT(job, Not(HasSubstr("1234\"")));

    // Prompting has no prompt without a window: the job goes out without the lines.
    const std::string prompted =
        print({"JBAEnabled=SendAll", "AcctPrompt=PromptforEveryJob", "DefUserID=u1"});
    EXPECT_EQ(last.exitStatus, 0) << last.out << last.err;
    EXPECT_THAT(prompted, HasSubstr(Attr("BANR", "OFF") + "@PJL ENTER LANGUAGE = POSTSCRIPT\n"));
}

// The set-up dialog in the queue settings window: which default IDs each system asks for, under
// either prompt, and when OK may close it.
TEST_F(OpalisK6Accounting, TheSetupDialogAsksForTheSystemsIds)
{
    runScript({"-MS", "opalis6"}, R"script(choose TabSet "Advanced Tab"
press "Accounting Button"
expect AccountingSetupDialog shown
expect AcctPromptBox hidden
choose JBAEnabled "Send User ID Only"
expect AcctPromptBox shown
choose AcctPrompt PromptforEveryJob
expect DefUserID disabled
expect "Accounting Ok Button" enabled
# Send All asks for no default either while each job is to be prompted for; with the default
# codes it shows every group of defaults.
choose JBAEnabled "Send All"
expect DefUserID disabled
expect DefAcctID disabled
expect DefBillingID disabled
expect ConcealUserID enabled
expect ConcealAccount enabled
expect "Accounting Ok Button" enabled
choose AcctPrompt DefAcctCodes
expect DefUserID enabled
expect DefUserPasscode enabled
expect DefAcctID enabled
expect DefBillingID enabled
# Billing only, with defaults: the billing ID alone, and OK once it is typed; its passcode
# follows the ID as it is typed.
choose JBAEnabled "Send Billing ID Only"
expect DefUserID disabled
expect DefUserPasscode disabled
expect DefAcctID disabled
expect DefBillingID enabled
expect DefBillingPasscode disabled
expect "Accounting Ok Button" disabled
type DefBillingID b7
expect "Accounting Ok Button" enabled
expect DefBillingPasscode enabled
type DefBillingID ""
expect DefBillingPasscode disabled
# No accounting: the hint instead of the prompt box, and OK at once.
choose JBAEnabled "None-Masculine"
expect AcctPromptBox hidden
expect AccountingSystemHintBox shown
expect "Accounting Ok Button" enabled
press "Accounting Ok Button"
expect AccountingSetupDialog hidden
quit
)script");
    EXPECT_EQ(last.exitStatus, 0) << installation.log();
}

// The prompt at Print: a short passcode keeps it open, Cancel prints nothing, and complete IDs
// go into the job's head.
TEST_F(OpalisK6Accounting, TheJobTimePromptGatesThePrintButton)
{
    UseOpalisK6WindowQueue(installation);
    const std::vector<std::string> arguments = {"-dopalis6ui", "-oJBAEnabled=SendUserAndAccount",
                                                "-oAcctPrompt=PromptforEveryJob", "job.ps"};
    runScript(arguments, R"script(press "Print Button"
expect CorvaneJBADialog shown
expect CorvaneJBABillingFixed hidden
expect "JBA Ok Button" disabled
press "JBA Cancel Button"
expect popup "This job has been canceled. A job cannot be submitted without accounting codes when Accounting is enabled."
answer OK
expect CorvaneJBADialog hidden
quit
)script");
    EXPECT_FALSE(submitted());
    // The job asked for was not printed: the run says so as it would without a window.
    EXPECT_EQ(last.exitStatus, 1) << installation.log();

    const std::string transcript = runScript(arguments, R"script(press "Print Button"
type JBAUserID u1
type JBAAcctID a9
type JBAUserPasscode 123
expect "JBA Ok Button" enabled
press "JBA Ok Button"
expect popup "The passcode must be at least 4 characters long or left blank if it is not required."
answer OK
expect CorvaneJBADialog shown
type JBAUserPasscode 1234
press "JBA Ok Button"
)script");
    EXPECT_EQ(last.exitStatus, 0) << installation.log() << transcript;
    ASSERT_TRUE(submitted()) << installation.log() << transcript;
    const std::string job = installation.readFile("spooler/job");
    EXPECT_THAT(job, HasSubstr(Attr("BANR", "OFF") + Attr("JOAU", "u1") + Attr("JOEP", "MTIzNA==") +
                               Attr("DAID", "a9") + "@PJL ENTER LANGUAGE = POSTSCRIPT\n"));
    // The typed passcode is shown and logged masked only.
    EXPECT_THAT(transcript, Not(HasSubstr("1234")));
    EXPECT_FALSE(installation.logContains("1234"));
}

// Each Print decides from the accounting settings as they are then: a Print refused while
// accounting was off leaves nothing that lets a later one go out without the IDs.
TEST_F(OpalisK6Accounting, EveryPrintTakesTheAccountingAsItIsThen)
{
    UseOpalisK6WindowQueue(installation);
    const std::vector<std::string> arguments = {
        "-dopalis6ui", "-oInstOptJobStorage=JobStorageInstalled", "job.ps"};
    // Refused first (no folder to store in), then accounting on with default IDs.
    const std::string refusedFirst = R"script(choose JobType Saved
press "Print Button"
expect "SaveToMailbox Dialog" shown
press "SaveToMailbox Cancel Button"
choose JobType Normal
choose TabSet "Advanced Tab"
press "Accounting Button"
choose JBAEnabled "Send User ID Only"
)script";
    std::string transcript =
        runScript(arguments, refusedFirst + R"script(choose AcctPrompt DefAcctCodes
type DefUserID u1
press "Accounting Ok Button"
press "Print Button"
)script");
    EXPECT_EQ(last.exitStatus, 0) << installation.log() << transcript;
    ASSERT_TRUE(submitted()) << installation.log() << transcript;
    EXPECT_THAT(installation.readFile("spooler/job"),
                HasSubstr(Attr("BANR", "OFF") + Attr("JOAU", "u1") + Attr("JOEP", "") +
                          Attr("DAID", "") + "@PJL ENTER LANGUAGE = POSTSCRIPT\n"));

    // With a prompt for every job, the Print after the refused one asks for the IDs.
    transcript = runScript(arguments, refusedFirst + R"script(choose AcctPrompt PromptforEveryJob
press "Accounting Ok Button"
press "Print Button"
expect CorvaneJBADialog shown
type JBAUserID u2
press "JBA Ok Button"
)script");
    EXPECT_EQ(last.exitStatus, 0) << installation.log() << transcript;
    ASSERT_TRUE(submitted()) << installation.log() << transcript;
    EXPECT_THAT(installation.readFile("spooler/job"), HasSubstr(Attr("JOAU", "u2")));
}

}  // namespace
}  // namespace kest::e2e
