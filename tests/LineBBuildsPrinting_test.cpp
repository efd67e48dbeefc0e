// Line B's builds after the Ravel R7 through the real kestrun and the older host, each on a queue
// whose printer never answers (status off: it is never asked): the Ravel R10's job with its
// time-outs and its secure job held by a PJL header at the job's head, with and without the
// window; the Ravel R8's and R9's job types named by their dialogs; the personal saved job of the
// R9's own dialog.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <ostream>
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
using ::testing::StartsWith;

using BuildQueue = LineBQueue;

class LineBBuildPrinting : public LineBPrintingFixture {
  protected:
    // The job's body after the transmit header (its ".file" line).
    static std::string Body(const std::string& job)
    {
        const std::size_t file = job.find("\n.file ");
        if (file == std::string::npos) return "";
        return job.substr(std::min(job.find('\n', file + 1) + 1, job.size()));
    }
};

const BuildQueue kRavelR8 = {"RavelR8", "Corvane Ravel R8 Color Laser Printer", "ravel8"};
const BuildQueue kRavelR9 = {"RavelR9", "Corvane Ravel R9 Color Laser Printer", "ravel9"};
const BuildQueue kRavelR10 = {"RavelR10", "Corvane Ravel R10 PS Printer", "ravel10"};

// The Ravel R10's plain job byte for byte: the accounting block, then its time-outs (two blanks
// before the first "4"), the features with paper codes without a media class, one copy, "\r\n"
// and the file; no PJL. Ghostscript prints both pages.
TEST_F(LineBBuildPrinting, TheRavelR10sPlainJob)
{
    install(kRavelR10);
    const std::string job = print({});
    ASSERT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_EQ(job, ModelGolden("RavelR10", "plain.kdw", job));
    EXPECT_THAT(job, Not(HasSubstr("@PJL")));
    const std::size_t accounting = job.find("begin logjobinfo end\n\t} if");
    const std::size_t timeouts = job.find(
        "[{\r\n%%BeginNonPPDFeature: JobTimeout 0\r\n0 /languagelevel where{pop "
        "languagelevel}{1}ifelse 2 ge{1 dict dup/JobTimeout  4 -1 roll put setuserparams}");
    ASSERT_NE(accounting, std::string::npos);
    ASSERT_NE(timeouts, std::string::npos);
    EXPECT_LT(accounting, timeouts);
    EXPECT_LT(timeouts, job.find("*Copies"));
    EXPECT_THAT(job, Not(HasSubstr("corvane$MediaClass /PageSize")));
    // The queue's stored status is off: the printer is never asked.
    EXPECT_EQ(nobody.takeRequests(), 0);
    const test::GhostscriptRun run = render(job);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 2);
}

// The Ravel R10's secure job, without a window and from the window alike: the PJL hold header
// with the scrambled passcode, the user and the job's name at the head of the job, before the
// PostScript header, and no PJL after it; the passcode is never in clear, in the job or the log.
// Without a passcode nothing is sent (never a header with an empty key).
TEST_F(LineBBuildPrinting, TheRavelR10HoldsASecureJobAtItsHead)
{
    install(kRavelR10);
    const std::string job = print({"JobType=Secure", "Secure=1234"});
    ASSERT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_EQ(job, ModelGolden("RavelR10", "secure.kdw", job));
    const std::string body = Body(job);
    EXPECT_THAT(body, StartsWith("\x1b%-12345X@PJL JOB\n@PJL SET HOLD=ON\n@PJL SET "
                                 "HOLDTYPE=PRIVATE\n@PJL SET HOLDKEY=\""));
    const std::string tail =
        "\"\n@PJL SET USERNAME=\"alice\"\n@PJL SET JOBNAME=\"job.ps\"\n@PJL ENTER "
        "LANGUAGE=POSTSCRIPT\n%!PS";
    const std::size_t head = body.find(tail);
    ASSERT_NE(head, std::string::npos) << body.substr(0, 300);
    EXPECT_EQ(body.find("@PJL", head + tail.size()), std::string::npos);
    EXPECT_THAT(body.substr(body.find("HOLDKEY"), head), Not(HasSubstr("1234")));
    EXPECT_FALSE(installation.logContains("1234"));
    const test::GhostscriptRun run = render(job);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 2);

    const std::string transcript = window(R"(choose JobType Secure
press JobTypeSetupBtn
type PassCode 1234
type ConfirmPass 1234
press "Secure Ok Button"
press "Print Button"
)");
    ASSERT_EQ(last.exitStatus, 0) << installation.log() << transcript;
    EXPECT_EQ(Body(received()).substr(0, head + tail.size()), body.substr(0, head + tail.size()));

    EXPECT_EQ(print({"JobType=Secure"}), "");
    EXPECT_EQ(last.exitStatus, 1) << installation.log();
    EXPECT_TRUE(LeftInSpool(installation, "ravel10-kdw").empty());
}

// The Ravel R8 names a proof by the proof dialog's entry, else by the print file; its personal
// saved job carries the passcode as hex digits and the saved job dialog's name.
TEST_F(LineBBuildPrinting, TheRavelR8sJobTypes)
{
    install(kRavelR8);
    const std::string proof = print({"JobType=Proof"}, "report.ps");
    ASSERT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_THAT(proof, HasSubstr("%%BeginFeature: *Job Type Proof Print\n(report.ps) 1 "
                                 "/RRCustomProcs /ProcSet findresource /setjobtype get exec\n"));
    EXPECT_EQ(nobody.takeRequests(), 0);

    const std::string transcript = window(R"(choose JobType PersonalSaved
press JobTypeSetupBtn
expect SavedFilename = job
choose PersonalSharedSel PersonalSavedJob
type SecureSavedPassCode 4711
type SecureSavedConfirmPass 4711
press "Saved Ok Button"
press "Print Button"
)");
    ASSERT_TRUE(ScriptRanThrough(installation, last, transcript));
    const std::string job = received();
    EXPECT_THAT(job, HasSubstr("*Job Type Personal Saved Print\n\n\tcorvane$pagedevice "
                               "/DeferredMediaSelection true put\n\tuserdict /corvane$jobpasswd "
                               "<34373131> put\n\t{\n\tcorvane$set_job_type {\n\tdscInfo /Title "
                               "get dup (job) ne exch () ne and {\n"));
    EXPECT_THAT(job, Not(HasSubstr("4711")));
}

// The Ravel R9: Print of a secure job without a passcode opens the secure dialog and sends
// nothing, the window stays; a personal saved job takes its own dialog's name and passcode (the
// dialog opens when they are missing); Cancel empties it.
TEST_F(LineBBuildPrinting, TheRavelR9sSecureAndPersonalSavedJobs)
{
    install(kRavelR9);
    std::string transcript = window(R"(choose JobType Secure
press "Print Button"
expect SecureDialog shown
quit
)");
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    EXPECT_EQ(received(), "");

    transcript = window(R"(choose JobType PersonalSaved
press "Print Button"
expect PersonalSavedDialog shown
expect PersonalJobName = job
type PersonalPassCode 2468
type PersonalConfirmPass 2468
press "Personal Ok Button"
expect PersonalSavedDialog hidden
press "Print Button"
)");
    ASSERT_TRUE(ScriptRanThrough(installation, last, transcript));
    EXPECT_THAT(received(), HasSubstr("userdict /corvane$jobpasswd <32343638> put\n\t{\n\t"
                                      "corvane$set_job_type {\n\tdscInfo /Title get dup (job) "
                                      "ne exch () ne and {\n"));

    transcript = window(R"(choose JobType PersonalSaved
press JobTypeSetupBtn
type PersonalPassCode 2468
press "Personal Cancel Button"
expect PersonalSavedDialog hidden
expect PersonalPassCode = ""
expect PersonalJobName = ""
quit
)");
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    EXPECT_EQ(received(), "");
}

// A build's queue and a paper size other than its default, with the page Ghostscript gives it;
// its paper menu's size group and the help page of its image options' tab (none: no help there).
struct SizedBuild {
    BuildQueue build;
    const char* size;
    const char* page;
    const char* sizeGroup;
    const char* advancedTabHelp;  // the page the advanced tab's Help opens (none without one)
};

void PrintTo(const SizedBuild& row, std::ostream* out)
{
    *out << row.build.model;
}

// Each build starts through kestrun: its queue settings window titled by the record's model, the
// model label the plain model name, the user name label hidden, without the Print button. A job
// from its status-off queue with a size other than the default prints both pages at that size
// (the paper type's code defines the media class the size's code reads).
class LineBBuildQueue : public LineBBuildPrinting,
                        public ::testing::WithParamInterface<SizedBuild> {};

TEST_P(LineBBuildQueue, StartsAndPrints)
{
    const BuildQueue& build = GetParam().build;
    install(build);
    const std::string transcript =
        RunOlderScript(installation, environment, {"-MS", queue},
                       "expect \"Main Driver Window\" = \"" + std::string(build.hostName) +
                           " PS\"\nexpect \"Model Label\" = \"" + build.hostName +
                           "\"\nexpect \"JobTypeUserName Label\" hidden\nexpect \"Print Button\" "
                           "hidden\nexpect \"Save Queue Settings Button\" shown\n"
                           "choose TabSet \"Installable Options Tab\"\n"
                           "press \"InstOpt Help Button\"\nquit\n",
                       last);
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    EXPECT_THAT(transcript, HasSubstr("help M5InstallableOptions opened\nhelp text "
                                      "---M5-Installable-Options-Help---\n"));
    const std::string job = print({std::string("QelPaperSize=") + GetParam().size});
    ASSERT_EQ(last.exitStatus, 0) << installation.log();
    const test::PageDeviceRun run = RenderPageDevices(installation, job);
    EXPECT_EQ(run.status, 0) << run.messages;
    ASSERT_EQ(run.pages.size(), 2u) << run.messages;
    for (const test::RenderedPage& page : run.pages)
        EXPECT_EQ("[" + std::to_string(std::lround(page.width)) + " " +
                      std::to_string(std::lround(page.height)) + "]",
                  GetParam().page);
    EXPECT_EQ(nobody.takeRequests(), 0);
}

// The build's own window: Custom chosen in the paper menu or in the advanced paper dialog asks
// for the size in "Custom Paper Frame", and the size typed there is the job's page; each page's
// Help button opens that page's help (the configuration page's above, in the queue settings); the
// layout tab's two-sided choice is the job's duplex.
TEST_P(LineBBuildQueue, CustomSizesAndHelpFromTheWindow)
{
    const SizedBuild& row = GetParam();
    install(row.build);
    const std::string group = row.sizeGroup;
    const std::string custom = group.substr(0, group.find('_') + 1) + "Custom";
    std::string script = "choose " + group + " " + custom +
                         "\nexpect \"Custom Paper Frame\" shown\n"
                         "press \"Custom Cancel Button\"\n"
                         "expect \"Custom Paper Frame\" hidden\n"
                         "choose \"Select Paper Menu\" \"Advanced Paper Item\"\n"
                         "expect \"Advanced Paper Selection Dialog\" shown\n"
                         "choose AdvPaperSize AdvLetter\n"
                         "expect \"Custom Paper Frame\" hidden\n"
                         "choose AdvPaperSize AdvCustom\n"
                         "expect \"Custom Paper Frame\" shown\n"
                         "type CustomPaperWidth 7\ntype CustomPaperHeight 10\n"
                         "press \"Custom Ok Button\"\npress \"AdvPaper Ok Button\"\n"
                         "press \"Main Help Button\"\n"
                         "choose TabSet \"Layout Options Tab\"\npress \"Layout Help Button\"\n"
                         "choose LayoutDuplex LayoutLongEdge\n"
                         "choose TabSet \"Text Tab\"\npress \"Text Help Button\"\n";
    if (row.advancedTabHelp != nullptr)
        script += "choose TabSet \"Advanced Tab\"\npress \"Advanced Help Button\"\n";
    const std::string transcript = window(script + "press \"Print Button\"\n");
    ASSERT_TRUE(ScriptRanThrough(installation, last, transcript));
    std::vector<std::string> topics = {"PaperOutput", "Layout", "TextFileOptions"};
    if (row.advancedTabHelp != nullptr) topics.push_back(row.advancedTabHelp);
    for (const std::string& topic : topics)
        EXPECT_THAT(transcript, HasSubstr("help " + topic + " opened\nhelp text ---")) << topic;

    const std::string job = received();
    EXPECT_THAT(job, HasSubstr("/PageSize [504 720]"));
    // The sides chosen on the layout tab are the job's.
    EXPECT_THAT(job, HasSubstr("<< /Duplex true /Tumble false >> setpagedevice"));
    const test::PageDeviceRun run = RenderPageDevices(installation, job);
    EXPECT_EQ(run.status, 0) << run.messages;
    ASSERT_EQ(run.pages.size(), 2u) << run.messages;
    EXPECT_EQ(std::lround(run.pages[0].width), 504);
    EXPECT_EQ(std::lround(run.pages[0].height), 720);
}

std::string QueueName(const ::testing::TestParamInfo<SizedBuild>& info)
{
    return info.param.build.model;
}

INSTANTIATE_TEST_SUITE_P(
    Builds, LineBBuildQueue,
    ::testing::Values(SizedBuild{{"RavelR7", "Corvane Ravel R7 Color Laser Printer", "ravel7"},
                                 "AdvA4",
                                 "[595 842]",
                                 "SMSize_Letter",
                                 "Advanced"},
                      SizedBuild{kRavelR8, "AdvA4", "[595 842]", "SMSize_Letter", "Advanced"},
                      SizedBuild{kRavelR9, "AdvA5", "[420 595]", "SMSize_Letter", "Advanced"},
                      // A4 is the Ravel R10's default; it registers no page of its advanced tab.
                      SizedBuild{kRavelR10, "AdvLegal", "[612 1008]", "SMSize_A4", nullptr},
                      SizedBuild{{"RavelR11", "Corvane Ravel R11 Color Laser Printer", "ravel11"},
                                 "AdvA4",
                                 "[595 842]",
                                 "SMSize_Letter",
                                 "Advanced"}),
    QueueName);

}  // namespace
}  // namespace kest::e2e
