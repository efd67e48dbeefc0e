// Line B's print road through the real kestrun and the older host, on a Ravel R7 queue whose
// printer never answers (status off: it is never asked): the header's accounting block, the
// features, the copies, the job type's procedure, "\r\n" and the file; the job types without and
// with the window, the secure and saved job dialogs' checks, the booklet.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/Ghostscript.h>

#include "Installation.h"
#include "LineBPrintingFixture.h"
#include "OlderPrinting.h"
#include "SampleInstallation.h"
#include "SampleJobs.h"
#include "SilentUdpPeer.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

class LineBPrinting : public LineBPrintingFixture {
  protected:
    void SetUp() override
    {
        install({"RavelR7", "Corvane Ravel R7 Color Laser Printer", "ravel7"});
    }
};

// The plain job byte for byte: the accounting block with the user and the file's name, the
// features, one copy, no job type, "\r\n" and the file; the printer is never asked, nothing is
// left in the spool folder, and Ghostscript prints both pages.
TEST_F(LineBPrinting, ThePlainJob)
{
    const std::string job = print({});
    ASSERT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_EQ(job, ModelGolden("RavelR7", "plain.kdw", job));
    EXPECT_THAT(job, HasSubstr("/RRCustomProcs /ProcSet findresource (logjobinfo) known {\n"
                               "\t(alice) /RRCustomProcs /ProcSet findresource begin logusername "
                               "end\n"
                               "\t(job.ps) /RRCustomProcs /ProcSet findresource begin logfilename "
                               "end\n"
                               "\t(job.ps) /RRCustomProcs /ProcSet findresource begin logjobname "
                               "end\n"
                               "\t/RRCustomProcs /ProcSet findresource begin logjobinfo end\n"
                               "\t} if\n"));
    EXPECT_THAT(job, HasSubstr("<< /NumCopies 1 >> setpagedevice"));
    EXPECT_THAT(job, Not(HasSubstr("Job Type")));
    EXPECT_THAT(job,
                HasSubstr("} stopped cleartomark\n\r\n%%EndSetup\n%%Creator: kestrun tests\n"));
    EXPECT_TRUE(LeftInSpool(installation, "ravel7-kdw").empty());
    EXPECT_EQ(nobody.takeRequests(), 0);
    const test::GhostscriptRun run = render(job);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 2);
}

// A file the road does not convert or frame goes in alone: no header, accounting or copies.
TEST_F(LineBPrinting, APdfGoesInAlone)
{
    const std::string pdf = "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\n%%EOF\n";
    installation.writeFile("job.pdf", pdf);
    const std::string job = print({}, "job.pdf");
    ASSERT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_THAT(job, HasSubstr(pdf));
    EXPECT_THAT(job, Not(HasSubstr("%!PS")));
    EXPECT_THAT(job, Not(HasSubstr("RRCustomProcs")));
    EXPECT_THAT(job, Not(HasSubstr("NumCopies")));
}

// The job types without a window: each procedure after the copies under "Job Type"; the secure
// job's string counts the unescaped name and the passcode's four places; the passcode is never
// logged.
TEST_F(LineBPrinting, JobTypesWithoutAWindow)
{
    installation.writeFile("report.ps", kTwoPagePostScript);
    installation.writeFile("a(b).ps", kTwoPagePostScript);
    const struct {
        std::vector<std::string> options;
        const char* file;
        const char* expected;
    } cases[] = {
        {{"JobType=Saved"},
         "job.ps",
         "%%BeginFeature: *Job Type Saved Print\n(job.ps) 2 /RRCustomProcs /ProcSet findresource "
         "/setjobtype get exec\n"},
        {{"JobType=Personal"},
         "job.ps",
         "*Job Type Personal Print\n(job.ps) 6 /RRCustomProcs /ProcSet findresource /setjobtype "
         "get exec\n"},
        {{"JobType=Secure", "Secure=1234"},
         "report.ps",
         "*Job Type Secure Print\n{\n\t/corvane$password 14 string def\n\tcorvane$password 0 "
         "(1234) putinterval\n\tcorvane$password 4 (report.ps) putinterval\n"},
        {{"JobType=Saved"}, "a(b).ps", "(a\\(b\\).ps) 2 /RRCustomProcs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.front() + " " + c.file);
        const std::string job = print(c.options, c.file);
        ASSERT_EQ(last.exitStatus, 0) << installation.log();
        EXPECT_THAT(job, HasSubstr(c.expected));
        EXPECT_LT(job.find("*Copies"), job.find("*Job Type"));
        const test::GhostscriptRun run = render(job);
        EXPECT_EQ(run.status, 0) << run.messages;
    }
    EXPECT_FALSE(installation.logContains("1234"));
}

// Jobs that cannot be printed as asked end with 1 and send nothing: a secure job without its
// passcode (never an open print of it), a personal saved job without its name and passcode, a
// held job of a file that goes to the printer as it is (without the procedure that holds it), no
// file to print (never a file of the system in its place).
TEST_F(LineBPrinting, RefusedJobsEndWithStatusOne)
{
    installation.writeFile("doc.pdf", "%PDF-1.4\n%%EOF\n");
    installation.writeFile("doc.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    const RefusedRun runs[] = {
        {"Secure PNG",
         {"JobType=Secure", "Secure=1234"},
         "doc.png",
         "R3PrintCallback() - a Secure job cannot carry a PNG file"},
        {"PersonalSaved PDF",
         {"JobType=PersonalSaved"},
         "doc.pdf",
         "R3PrintCallback() - a PersonalSaved job cannot carry a PDF file"},
        {"Secure", {"JobType=Secure"}, "job.ps", "a secure job needs a passcode"},
        {"Secure=123", {"JobType=Secure", "Secure=123"}, "job.ps", "option refused: Secure"},
        {"PersonalSaved",
         {"JobType=PersonalSaved"},
         "job.ps",
         "a personal saved job needs its name and passcode"},
        {"no file", {}, "", "no file to print"},
    };
    ExpectRefusedRuns(installation, environment, queue, "ravel7-kdw", runs, "alice");
    EXPECT_FALSE(installation.logContains("/etc/hosts"));
}

// A booklet: the imposed ".booklet" file goes to the spooler in place of the spool file, neither
// is left behind; eight pages become four sheet sides of the paper chosen on the command line.
TEST_F(LineBPrinting, ABookletReplacesTheSpoolFile)
{
    RecordSpoolFolder(installation, "ravel7-kdw");
    installation.writeFile("eight.ps", NumberedPagesPostScript(8));
    const std::string job = print({"PageLayout=BookletLayout", "QelPaperSize=AdvA4"}, "eight.ps");
    ASSERT_EQ(last.exitStatus, 0) << installation.log();
    const std::string during = installation.readFile("spooler/spool");
    EXPECT_THAT(during, HasSubstr(".booklet"));
    EXPECT_EQ(std::count(during.begin(), during.end(), '\n'), 1) << during;
    EXPECT_TRUE(LeftInSpool(installation, "ravel7-kdw").empty());
    const test::PageDeviceRun run = RenderPageDevices(installation, job);
    EXPECT_EQ(run.status, 0) << run.messages;
    std::string sides;
    for (const test::RenderedPage& page : run.pages)
        sides += std::to_string(std::lround(page.width)) + "x" +
                 std::to_string(std::lround(page.height)) + " ";
    EXPECT_EQ(sides, "595x842 595x842 595x842 595x842 ") << run.messages;
}

// A proof from the window: the dialog's name is the job's name in the proof's procedure and the
// accounting block; a name with a "/" gives the part after it.
TEST_F(LineBPrinting, AProofCarriesTheDialogsName)
{
    const struct {
        const char* typed;
        const char* name;
    } cases[] = {{"\"Week 12\"", "Week 12"}, {"\"dept/Week 12\"", "Week 12"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string transcript = window(std::string("choose JobType Proof\n"
                                                          "press JobTypeSetupBtn\n"
                                                          "expect ProofJobName = job\n"
                                                          "type ProofJobName ") +
                                              c.typed +
                                              "\npress \"Proof Ok Button\"\n"
                                              "press \"Print Button\"\n");
        ASSERT_TRUE(ScriptRanThrough(installation, last, transcript));
        const std::string job = received();
        EXPECT_THAT(job,
                    HasSubstr("%%BeginFeature: *Job Type Proof Print\n(" + std::string(c.name) +
                              ") 1 /RRCustomProcs /ProcSet findresource /setjobtype get "
                              "exec\n"));
        EXPECT_THAT(
            job,
            HasSubstr("\t(" + std::string(c.name) +
                      ") /RRCustomProcs /ProcSet findresource begin logfilename end\n"
                      "\t(" +
                      c.name + ") /RRCustomProcs /ProcSet findresource begin logjobname end\n"));
    }
}

// The secure dialog's passcode check, its messages naming the personal saved print: an empty
// passcode is required, a short or unconfirmed one must be entered again; the dialog stays open
// until four digits are confirmed.
TEST_F(LineBPrinting, TheSecureDialogChecksItsPasscode)
{
    const char* const required =
        "In order to use the Personal Saved Print feature a 4 digit Passcode is required.";
    const char* const again =
        "You must enter a 4 digit Passcode and re-enter it for confirmation "
        "in order to use the Personal Saved Print feature.";
    const struct {
        const char* passcode;
        const char* confirmation;
        const char* message;
    } cases[] = {
        {"123", "123", again},
        {"1234", "1235", again},
        {"\"\"", "1234", required},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.passcode) + "/" + c.confirmation);
        const std::string transcript =
            window(std::string("choose JobType Secure\npress JobTypeSetupBtn\ntype PassCode ") +
                   c.passcode + "\ntype ConfirmPass " + c.confirmation +
                   "\npress \"Secure Ok Button\"\nexpect popup \"" + c.message +
                   "\"\nanswer OK\nexpect SecureDialog shown\nquit\n");
        EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
        EXPECT_EQ(received(), "");
    }
}

// A secure job from the window: Print without a passcode opens the secure dialog again and sends
// nothing; once four digits are confirmed the job carries the secure procedure, and the saved job
// dialog's passcode entries hold the passcode too. The passcode is never logged.
TEST_F(LineBPrinting, ASecureJobFromTheWindow)
{
    const std::string transcript = window(R"(choose JobType Secure
press "Print Button"
expect SecureDialog shown
type PassCode 4321
type ConfirmPass 4321
press "Secure Ok Button"
expect SecureDialog hidden
expect SecureSavedPassCode = 4321
expect SecureSavedConfirmPass = 4321
press "Print Button"
)");
    ASSERT_TRUE(ScriptRanThrough(installation, last, transcript));
    EXPECT_THAT(transcript, Not(HasSubstr("4321"))) << transcript;
    EXPECT_THAT(received(), HasSubstr("\tcorvane$password 0 (4321) putinterval\n"
                                      "\tcorvane$password 4 (job.ps) putinterval\n"));

    // A personal saved job chosen next has the passcode, and the print file's name preset.
    const std::string next = window(R"(choose JobType Secure
press JobTypeSetupBtn
type PassCode 4321
type ConfirmPass 4321
press "Secure Ok Button"
choose JobType PersonalSaved
press "Print Button"
)");
    ASSERT_EQ(last.exitStatus, 0) << installation.log() << next;
    EXPECT_THAT(received(), HasSubstr("\tuserdict /corvane$jobpassword (4321) put\n"
                                      "\t{\n\t\tuserdict /corvane$jobname (job) put\n"));
    EXPECT_FALSE(installation.logContains("4321"));
}

// Saved jobs from the window: a shared one checks only its name; a personal saved job's Print
// opens the saved job dialog while its passcode is missing, and prints once the name and the
// passcode are filled, with the personal saved procedure.
TEST_F(LineBPrinting, SavedAndPersonalSavedJobsFromTheWindow)
{
    std::string transcript = window(R"(choose JobType Saved
press JobTypeSetupBtn
type SavedFilename Q3
expect SecureSavedPassCode disabled
press "Saved Ok Button"
expect "SavedJobType Dialog" hidden
press "Print Button"
)");
    ASSERT_EQ(last.exitStatus, 0) << installation.log() << transcript;
    EXPECT_THAT(received(), HasSubstr("(Q3) 2 /RRCustomProcs /ProcSet findresource /setjobtype"));

    transcript = window(R"(choose JobType PersonalSaved
press "Print Button"
expect "SavedJobType Dialog" shown
expect SavedFilename = job
choose PersonalSharedSel PersonalSavedJob
type SecureSavedPassCode 4711
type SecureSavedConfirmPass 4712
press "Saved Ok Button"
expect popup "re-enter it for confirmation"
answer OK
expect "SavedJobType Dialog" shown
type SecureSavedConfirmPass 4711
press "Saved Ok Button"
expect "SavedJobType Dialog" hidden
press "Print Button"
)");
    ASSERT_TRUE(ScriptRanThrough(installation, last, transcript));
    const std::string job = received();
    EXPECT_THAT(job, HasSubstr("%%BeginFeature: *Job Type Personal Saved Print\n"
                               "\n\t<< /DeferredMediaSelection true >> setpagedevice\n"
                               "\tuserdict /corvane$jobpassword (4711) put\n"
                               "\t{\n\t\tuserdict /corvane$jobname (job) put\n"));
    EXPECT_THAT(job, HasSubstr("\t(job) /RRCustomProcs /ProcSet findresource begin logjobname"));
    EXPECT_FALSE(installation.logContains("4711"));
    const test::GhostscriptRun run = render(job);
    EXPECT_EQ(run.status, 0) << run.messages;
}

// Settings saved from the window after the secure and saved job dialogs keep the job's name but
// never a passcode in clear.
TEST_F(LineBPrinting, SavedSettingsHoldNoPasscodeInClear)
{
    const std::string file = (installation.root() / "b.set").string();
    const std::string transcript = window(R"(choose JobType Secure
press JobTypeSetupBtn
type PassCode 8642
type ConfirmPass 8642
press "Secure Ok Button"
press SaveSettingsButton
type SaveSettingsDialog ")" + file + R"("
press SaveSettingsDialog.ok_button
quit
)");
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    ASSERT_TRUE(fs::exists(file)) << transcript << installation.log();
    const std::string saved = installation.readFile("b.set");
    EXPECT_THAT(saved, HasSubstr("Keyword=\"JobType\" Value=\"Secure\""));
    EXPECT_THAT(saved, Not(HasSubstr("8642")));
    EXPECT_FALSE(installation.logContains("8642"));
}

}  // namespace
}  // namespace kest::e2e
