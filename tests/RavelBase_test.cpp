// libRavelBase through the real kestrun and older host: a test printer plugin whose GUI definition
// loads the host library and then libRavelBase ("GLOBAL_NOW", R3InitializeSNMPv3) prints without
// a window through the library's R3PrintCallback; the recording spooler keeps the job file; the
// printer status session opens on the queue's address against snmpd.
#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "SnmpAgent.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

class RavelBase : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        ASSERT_TRUE(installation.linkFromStage("lib/libRavelBase.so"));
        ASSERT_TRUE(installation.linkFromStage("lib/libuikit.so"));
        ASSERT_TRUE(installation.linkFromStage("plugins/older/libRavelFixture.so"));
        AddOlderModel(installation, "RavelFixture", "plugins/older/libRavelFixture.so",
                      "Corvane Ravel Fixture");
        queueAt("127.0.0.1");
        installation.writeFile("report.ps", "%!PS-Adobe-3.0\nshowpage\n");
        printing = OlderPrinting(installation, "ravel-kdw");
    }
    void queueAt(const std::string& address, const std::string& ticket = "")
    {
        installation.writeQueues(
            "[queue ravel]\ntransmit = ravel-kdw\nlpd = ravel-raw\n"
            "model = RavelFixture\nui = yes\n" +
            (ticket.empty() ? "" : "ticket = " + ticket + "\n") +
            "\n[transmit ravel-kdw]\ntarget = " + address + "\n");
    }
    std::string job() const { return installation.readFile("spooler/job"); }

    Installation installation;
    std::map<std::string, std::string> printing;
};

TEST_F(RavelBase, AProofJobGoesOutWithItsJobTypeAndAccountingBlocks)
{
    const RunResult run = installation.run(
        {"-dravel", "-oNoUi", "-oJobType=Proof", "-ualice", "report.ps"}, printing);
    ASSERT_EQ(run.exitStatus, 0) << installation.log();
    const std::string sent = job();
    EXPECT_THAT(sent, HasSubstr("%%BeginFeature: *Job Type Proof Print\n(report.ps) 1 "
                                "/RRCustomProcs /ProcSet findresource /setjobtype get exec\n"));
    EXPECT_THAT(sent, HasSubstr("\t(alice) /RRCustomProcs /ProcSet findresource begin "
                                "logusername end\n"));
    EXPECT_THAT(sent, HasSubstr("<< /NumCopies 1 >> setpagedevice"));
    EXPECT_TRUE(LeftInSpool(installation, "ravel-kdw").empty());
}

TEST_F(RavelBase, ASecureJobWithoutItsPasscodeSendsNothing)
{
    const RunResult run =
        installation.run({"-dravel", "-oNoUi", "-oJobType=Secure", "report.ps"}, printing);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_FALSE(fs::exists(installation.root() / "spooler" / "job"));
    EXPECT_TRUE(LeftInSpool(installation, "ravel-kdw").empty());
    // The host takes 4 to 10 digits, but the printer's password string has four places for the
    // passcode: a longer one is refused, never cut or sent over the file name.
    for (const char* passcode : {"-oSecure=12345", "-oSecure=1234567890"}) {
        SCOPED_TRACE(passcode);
        const RunResult longer = installation.run(
            {"-dravel", "-oNoUi", "-oJobType=Secure", passcode, "report.ps"}, printing);
        EXPECT_EQ(longer.exitStatus, 1);
        EXPECT_FALSE(fs::exists(installation.root() / "spooler" / "job"));
        EXPECT_TRUE(LeftInSpool(installation, "ravel-kdw").empty());
        EXPECT_TRUE(
            installation.logContains("a secure job needs a passcode of 4 single-byte characters"))
            << installation.log();
    }
    // With one it goes.
    const RunResult secure = installation.run(
        {"-dravel", "-oNoUi", "-oJobType=Secure", "-oSecure=4321", "report.ps"}, printing);
    ASSERT_EQ(secure.exitStatus, 0) << installation.log();
    EXPECT_THAT(job(), HasSubstr("corvane$password 0 (4321) putinterval"));
    EXPECT_THAT(installation.log(), Not(HasSubstr("4321")));
}

// With a window a passcode of another length opens the secure dialog again, whose entries take
// four characters only; the job goes with the passcode confirmed there.
TEST_F(RavelBase, TheSecureDialogAsksForAFourCharacterPasscode)
{
    RunResult run;
    const std::string transcript = RunOlderScript(
        installation, printing, {"-dravel", "-oJobType=Secure", "-oSecure=12345", "report.ps"},
        "expect SecureDialog hidden\n"
        "press \"Print Button\"\n"
        "expect SecureDialog shown\n"
        "type PassCode 54321\n"
        "type ConfirmPass 54321\n"
        "press \"Secure Ok Button\"\n"
        "expect SecureDialog shown\n"
        "expect \"SecureDialog Error Window\" shown\n"
        "type PassCode 5432\n"
        "type ConfirmPass 5432\n"
        "press \"Secure Ok Button\"\n"
        "expect SecureDialog hidden\n"
        // The first Print of a job holding its passcode shows it once more to be confirmed.
        "press \"Print Button\"\n"
        "expect SecureDialog shown\n"
        "press \"Secure Ok Button\"\n"
        "press \"Print Button\"\n",
        run);
    ASSERT_EQ(run.exitStatus, 0) << transcript << installation.log();
    EXPECT_THAT(transcript, Not(HasSubstr("! "))) << transcript;
    EXPECT_THAT(job(), HasSubstr("corvane$password 0 (5432) putinterval\n"
                                 "\tcorvane$password 4 (report.ps) putinterval"));
    EXPECT_THAT(job(), Not(HasSubstr("12345")));
}

TEST_F(RavelBase, TheStatusSessionOpensOnTheQueuesPrinterOverV2)
{
    test::SnmpAgentAccount v2only;
    v2only.v3 = false;
    test::SnmpAgent agent(
        "1.3.6.1.2.1.43.8.2.1.13.1.1 string Tray1\n"
        "1.3.6.1.2.1.43.8.2.1.23.1.1 string A4\n"
        "1.3.6.1.2.1.43.8.2.1.12.1.1 string plain\n",
        v2only);
    ASSERT_TRUE(agent.running());
    queueAt(agent.address());
    printing["KEST_SnmpTimeout"] = "2000";
    printing["KEST_SnmpRetries"] = "1";
    RunResult run;
    const std::string transcript =
        RunOlderScript(installation, printing, {"-dravel", "report.ps"},
                       "expect \"BiDi Logo\" shown\nhover \"Device Mimic\"\n", run);
    EXPECT_EQ(run.exitStatus, 0) << transcript << installation.log();
    EXPECT_THAT(transcript, Not(HasSubstr("! ")));

    // A queue whose settings switch status off: the host registers no address, the logo stays
    // hidden.
    queueAt(
        agent.address(),
        R"(<ZoltSettings Version="1"><Feature Keyword="BiDiActivation" Value="BiDiDisabled"/></ZoltSettings>)");
    RunOlderScript(installation, printing, {"-dravel", "report.ps"},
                   "expect \"BiDi Logo\" hidden\n", run);
    EXPECT_EQ(run.exitStatus, 0) << installation.log();
}

}  // namespace
}  // namespace kest::e2e
