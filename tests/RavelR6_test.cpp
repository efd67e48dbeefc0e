// The Ravel R6 through the staged kestrun and older host, which loads libRavelBase from the
// model's GUI definition: the LAN fax job opened by its PJL head, the personal saved print set up
// in its dialog, the booklet, a job without a window through the library's road, the jobs that
// are refused and what the plugin asks of a printer whose status is off.
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/Ghostscript.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "SampleInstallation.h"
#include "SampleJobs.h"
#include "SilentUdpPeer.h"
#include "SnmpAgent.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

class RavelR6 : public OlderWindowTest {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        ASSERT_TRUE(nobody.running());
        // Printer status off in both queues' settings; their printer never answers.
        const std::string ticket =
            "ticket = <ZoltSettings Version=\"1\" Queue=\"true\"><Feature "
            "Keyword=\"BiDiActivation\" Value=\"BiDiDisabled\"/></ZoltSettings>\n";
        const std::string queues =
            "[queue ravel6]\ntransmit = ravel6-kdw\nlpd = ravel6-raw\nmodel = RavelR6\n"
            "type = 0\nui = no\n" +
            ticket +
            "\n[queue ravel6ui]\ntransmit = ravel6-kdw\nlpd = ravel6-raw\nmodel = RavelR6\n"
            "type = 0\n" +
            ticket + "\n[transmit ravel6-kdw]\ntarget = " + nobody.address() + "\n";
        ASSERT_TRUE(installation.linkFromStage("lib/libRavelBase.so"));
        ASSERT_TRUE(InstallOlderPlugin(installation, "RavelR6",
                                       "Corvane Ravel R6 Color Laser Printer", queues.c_str()));
        installation.writeFile("a.ps", kTwoPagePostScript);
        environment = OlderPrinting(installation, "ravel6-kdw");
        // A key under which four digits scramble to bytes below 0x80: two digits each.
        environment["KEST_PassCodeKey"] = "10101010";
    }
    std::string window(const std::string& script,
                       const std::vector<std::string>& arguments = {"-dravel6ui", "a.ps"})
    {
        fs::remove(installation.root() / "spooler" / "job");
        return RunOlderScript(installation, environment, arguments, script, last);
    }
    bool submitted() const { return fs::exists(installation.root() / "spooler" / "job"); }
    std::string job() const { return installation.readFile("spooler/job"); }
    test::GhostscriptRun render(const std::string& received) const
    {
        return RenderFromHeader(installation, received);
    }

    test::SilentUdpPeer nobody;
};

// A fax job: without recipients Print opens the fax window and nothing is printed; with one the
// job opens with the PJL head holding the fax lines, then the PostScript with the accounting
// block and no job-type block, and no PJL end of job.
TEST_F(RavelR6, TheFaxJobOpensWithItsPjlHead)
{
    std::string transcript = window(
        "choose JobType FaxV1\npress \"Print Button\"\n"
        "expect \"Lan Fax Window\" shown\nquit\n");
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    EXPECT_EQ(last.exitStatus, 1) << installation.log();
    EXPECT_FALSE(submitted());

    transcript =
        window(std::string("choose JobType FaxV1\npress \"Print Button\"\n") + kAddFaxRecipientAnn +
               "press \"LanFax OK Button\"\npress \"Print Button\"\n");
    ASSERT_EQ(last.exitStatus, 0) << installation.log() << transcript;
    const std::string sent = job();
    const std::size_t head = sent.find("\x1b%-12345X@PJL JOB\n@PJL COMMENT CVQbegin\n");
    ASSERT_NE(head, std::string::npos) << sent;
    EXPECT_EQ(sent.find('\n') + 1 + sent.substr(sent.find('\n') + 1).find('\n') + 1, head)
        << "the head follows the transmit header: " << sent;
    const std::size_t phone = sent.find("@PJL COMMENT OID_ATT_FAX_DESTINATION_PHONE \"551\";");
    const std::size_t language =
        sent.find("@PJL COMMENT CVQend\n@PJL ENTER LANGUAGE = POSTSCRIPT\n%!PS-Adobe-3.0");
    ASSERT_NE(phone, std::string::npos) << sent;
    ASSERT_NE(language, std::string::npos) << sent;
    EXPECT_LT(head, phone);
    EXPECT_LT(phone, language);
    EXPECT_THAT(sent, HasSubstr("*Job Accounting Information"));
    EXPECT_THAT(sent, Not(HasSubstr("Job Type")));
    EXPECT_THAT(sent, Not(HasSubstr("@PJL EOJ")));
}

// The personal saved print: the dialog names the job after the print file, its passcode is
// scrambled into the block and never logged; Cancel empties the entries.
TEST_F(RavelR6, ThePersonalSavedJob)
{
    std::string transcript = window(R"(choose JobType PersonalSaved
press JobTypeSetupBtn
expect PersonalSavedDialog shown
expect PersonalJobName = a
type PersonalJobName rep
type PersonalPassCode 1234
type PersonalConfirmPass 1234
press PersonalCancelButton
expect PersonalSavedDialog hidden
expect PersonalJobName = ""
expect PersonalPassCode = ""
expect PersonalConfirmPass = ""
press JobTypeSetupBtn
type PersonalJobName rep
type PersonalPassCode 1234
type PersonalConfirmPass 1234
press PersonalOKButton
expect PersonalSavedDialog hidden
press "Print Button"
)");
    ASSERT_EQ(last.exitStatus, 0) << installation.log() << transcript;
    EXPECT_THAT(transcript, Not(HasSubstr("popup"))) << transcript;
    const std::string sent = job();
    EXPECT_THAT(sent, HasSubstr("*Job Type Personal Saved Print\n"));
    EXPECT_THAT(sent, HasSubstr("userdict /corvane$jobpasswd <21222324> put"));
    EXPECT_THAT(sent, HasSubstr("dscInfo /Title get dup (rep) ne"));
    EXPECT_FALSE(installation.logContains("1234"));
    const test::GhostscriptRun run = render(sent);
    EXPECT_EQ(run.status, 0) << run.messages;
}

// A passcode under four characters: OK keeps the dialog with its message; Print opens it again
// and prints nothing (the run ends with 1: the job asked for was not printed).
TEST_F(RavelR6, AShortPersonalPasscodeIsAskedForAgain)
{
    const std::string transcript = window(R"(choose JobType PersonalSaved
press JobTypeSetupBtn
type PersonalPassCode 123
type PersonalConfirmPass 123
press PersonalOKButton
expect popup "You must enter a 4 digit Passcode"
answer OK
expect PersonalSavedDialog shown
press PersonalCancelButton
press "Print Button"
expect PersonalSavedDialog shown
type PersonalPassCode 123
press "Print Button"
expect PersonalSavedDialog shown
quit
)");
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    EXPECT_EQ(last.exitStatus, 1) << installation.log();
    EXPECT_FALSE(submitted());
    EXPECT_TRUE(LeftInSpool(installation, "ravel6-kdw").empty());
}

// Without a window a personal saved job has no name or passcode and a fax job no recipient:
// both are refused (status 1, nothing sent), never printed openly or on paper.
TEST_F(RavelR6, JobsWithoutAWindowThatCannotGoOut)
{
    const RefusedRun refused[] = {
        {"personal saved",
         {"JobType=PersonalSaved"},
         "a.ps",
         "a personal saved job needs its name and a passcode"},
        {"fax", {"JobType=FaxV1"}, "a.ps", "a LAN fax job needs its recipients"},
        // A secure job without its passcode likewise (the library's road refuses it).
        {"secure", {"JobType=Secure"}, "a.ps", "a secure job needs a passcode"},
    };
    ExpectRefusedRuns(installation, environment, "ravel6", "ravel6-kdw", refused);
}

// The booklet: the transmit step gets the ".booklet" file; eight pages become four sheets.
TEST_F(RavelR6, TheBooklet)
{
    installation.writeFile("eight.ps", NumberedPagesPostScript(8));
    const std::string transcript =
        window("check BookletSetting on\nchoose TargetPaperSize A4\npress \"Print Button\"\n",
               {"-dravel6ui", "eight.ps"});
    ASSERT_EQ(last.exitStatus, 0) << installation.log() << transcript;
    EXPECT_THAT(installation.readFile("spooler/args"), HasSubstr(".booklet")) << transcript;
    const test::GhostscriptRun run = render(job());
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 4);
    EXPECT_TRUE(LeftInSpool(installation, "ravel6-kdw").empty());
}

// Printer status off: neither the library's start-up nor the plugin's own asks the printer.
TEST_F(RavelR6, AQueueWithStatusOffNeverAsksItsPrinter)
{
    const std::string transcript = window("expect \"BiDi Logo\" hidden\nquit\n");
    EXPECT_EQ(last.exitStatus, 0) << installation.log() << transcript;
    EXPECT_EQ(nobody.takeRequests(), 0);
    const RunResult run =
        PrintWithoutWindow(installation, environment, "ravel6", {"JobType=Proof"}, "a.ps");
    EXPECT_EQ(run.exitStatus, 0) << installation.log();
    EXPECT_EQ(nobody.takeRequests(), 0);
    EXPECT_FALSE(installation.logContains("PrinterIPAddress"));
}

// A secure job: Print without a passcode opens its dialog; set up there, the block in the
// model's layout, the passcode in its four places and never logged.
TEST_F(RavelR6, ASecureJobFromItsDialog)
{
    const std::string transcript = window(R"(choose JobType Secure
press "Print Button"
expect SecureDialog shown
press "Secure Cancel"
expect SecureDialog hidden
press JobTypeSetupBtn
expect SecureDialog shown
type PassCode 4321
type ConfirmPass 4321
press "Secure Ok Button"
expect SecureDialog hidden
press "Print Button"
)");
    ASSERT_EQ(last.exitStatus, 0) << installation.log() << transcript;
    const std::string sent = job();
    EXPECT_THAT(sent, HasSubstr("*Job Type Secure Print\n{\n\t/corvane$password 9 string def\n"
                                "\tcorvane$password 0 (4321) putinterval\n"
                                "\tcorvane$password 4 (a.ps) putinterval\n"));
    EXPECT_THAT(sent, HasSubstr("end\n   corvane$jobpassword 3 /RRCustomProcs"));
    EXPECT_FALSE(installation.logContains("4321"));
}

// The queue settings mode: OK (a callback libRavelBase answers) saves the settings and ends with
// 0; the advanced paper dialog's buttons are the library's too.
TEST_F(RavelR6, TheQueueSettingsAreSaved)
{
    const std::string transcript = window(R"(press "Advanced Paper Item"
expect "Advanced Paper Selection Dialog" shown
choose AdvPaperSize AdvA4
press "AdvPaper Ok Button"
expect "Advanced Paper Selection Dialog" hidden
expect "Main Media Summary" = "A4 (210 x 297 mm), Automatic&#13;Automatic"
press "Save Queue Settings Button"
)",
                                          {"-MS", "ravel6"});
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    const std::string settings = installation.readFile(".settings");
    EXPECT_THAT(settings, HasSubstr("<ZoltSettings"));
    EXPECT_THAT(settings, HasSubstr("AdvA4"));
}

// Printer status on: libRavelBase's entry finds a printer that answers only over v2c on its
// second try; the plugin's own start-up asks again on the same session without a second try, the
// version the library set in force, and the logo shows.
TEST_F(RavelR6, ThePluginsStatusStartUpKeepsTheLibrarysVersion)
{
    test::SnmpAgentAccount v2only;
    v2only.v3 = false;
    test::SnmpAgent agent(
        "1.3.6.1.2.1.43.8.2.1.13.1.1 string Tray1\n"
        "1.3.6.1.2.1.43.8.2.1.21.1.1 string plain\n",
        v2only);
    ASSERT_TRUE(agent.running());
    installation.writeQueues(
        "[queue live]\ntransmit = ravel6-kdw\nlpd = ravel6-raw\nmodel = RavelR6\ntype = 0\n\n"
        "[transmit ravel6-kdw]\ntarget = " +
        agent.address() + "\n");
    environment["KEST_SnmpTimeout"] = "2000";
    environment["KEST_SnmpRetries"] = "1";
    const std::string transcript = window("expect \"BiDi Logo\" shown\nquit\n", {"-dlive", "a.ps"});
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    const std::string log = installation.log();
    EXPECT_EQ(log.find("InitializeBiDi() - the printer does not answer"), std::string::npos) << log;
    // One refusal over v3: the library's first try; its second try and the plugin's go over v2c.
    const std::string refusal = "the printer refused the credentials at";
    const std::size_t first = log.find(refusal);
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(refusal, first + 1), std::string::npos) << log;
}

// The sample queue without a window: a proof job through libRavelBase's road, byte for byte, with
// no PJL; it renders, and a job with A4 chosen renders at A4.
TEST(RavelR6Sample, AProofJobWithoutAWindowGoesThroughTheLibrary)
{
    Installation installation;
    ASSERT_FALSE(installation.root().empty());
    std::string missing;
    ASSERT_TRUE(UseStaged(installation,
                          {"lib/libuikit.so", "lib/libRavelBase.so", "plugins/older/libRavelR6.so",
                           "db/kestrun.db", "db/que.zdb", "testfiles/ProtoConfig.xml"},
                          missing))
        << missing;
    auto environment = OlderPrinting(installation, "ravel6-kdw");
    installation.writeFile("job.ps", kTwoPagePostScript);
    const RunResult run =
        PrintWithoutWindow(installation, environment, "ravel6", {"JobType=Proof"}, "job.ps");
    ASSERT_EQ(run.exitStatus, 0) << installation.log();
    const std::string received = WithHeaderUser(installation.readFile("spooler/job"), "alice");
    EXPECT_EQ(received, ModelGolden("RavelR6", "proof.kdw", received));
    EXPECT_THAT(received, HasSubstr("(job.ps) 1 /RRCustomProcs /ProcSet findresource /setjobtype "
                                    "get exec"));
    EXPECT_THAT(received, Not(HasSubstr("@PJL")));
    const test::GhostscriptRun rendered = RenderFromHeader(installation, received);
    EXPECT_EQ(rendered.status, 0) << rendered.messages;
    EXPECT_EQ(rendered.pages, 2);

    // A4 chosen: both pages come out at A4 (the paper type's code defines the media class the
    // size's code reads).
    ASSERT_EQ(
        PrintWithoutWindow(installation, environment, "ravel6", {"QelPaperSize=AdvA4"}, "job.ps")
            .exitStatus,
        0)
        << installation.log();
    const test::PageDeviceRun a4 =
        RenderPageDevices(installation, installation.readFile("spooler/job"));
    EXPECT_EQ(a4.status, 0) << a4.messages;
    ASSERT_EQ(a4.pages.size(), 2u) << a4.messages;
    for (const test::RenderedPage& page : a4.pages) {
        EXPECT_EQ(std::lround(page.width), 595);
        EXPECT_EQ(std::lround(page.height), 842);
    }
}

}  // namespace
}  // namespace kest::e2e
