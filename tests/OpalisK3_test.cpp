// The older first line's colour variant through the real kestrun, the older host and libOpalisK3
// on the staged sample queue "opalis3": the job file of a job printed without a window.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/Ghostscript.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "SampleInstallation.h"
#include "SampleJobs.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kTransmit = "opalis3-kdw";

class OpalisK3Printing : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        std::string missing;
        ASSERT_TRUE(UseStaged(installation,
                              {"lib/libuikit.so", "plugins/older/libOpalisK3.so", "db/kestrun.db",
                               "db/que.zdb", "testfiles/ProtoConfig.xml"},
                              missing))
            << missing;
        fs::create_directories(installation.root() / "spool" / kTransmit);
        environment = OlderPrinting(installation, kTransmit);
        installation.writeFile("job.ps", kTwoPagePostScript);
    }

    // The staged queues replaced by "opalis3ui", whose jobs the user sets up in the window.
    void useWindowQueue()
    {
        fs::remove(installation.root() / "db" / "que.zdb");
        installation.writeQueues(
            "[default]\nqueue = opalis3ui\n\n[queue opalis3ui]\ntransmit = opalis3-kdw\n"
            "lpd = opalis3-raw\nmodel = OpalisK3\ntype = 0\nui = yes\n\n"
            "[transmit opalis3-kdw]\ntarget = 127.0.0.1\n");
    }

    Installation installation;
    std::map<std::string, std::string> environment;
};

// Without a window the job goes out at once: the first line's header and ticket comments, no
// accounting lines (nothing asked for them), the document; Ghostscript prints its two pages.
TEST_F(OpalisK3Printing, ThePlainJobWithoutAWindow)
{
    const RunResult run = installation.run({"-dopalis3", "-oNoUi", "job.ps"}, environment);
    ASSERT_EQ(run.exitStatus, 0) << installation.log();
    const std::string received = WithHeaderUser(installation.readFile("spooler/job"), "alice");
    EXPECT_EQ(received, ModelGolden("OpalisK3", "plain.kdw", received));
    EXPECT_THAT(received, Not(HasSubstr("OID_ATT_ACCOUNTING")));
    EXPECT_TRUE(LeftInSpool(installation, kTransmit).empty());

    const test::GhostscriptRun rendered = RenderFromHeader(installation, received);
    EXPECT_EQ(rendered.status, 0) << rendered.messages;
    EXPECT_EQ(rendered.pages, 2);
}

// Every print quality and banner page value of the ticket's first-line writers can be chosen.
TEST_F(OpalisK3Printing, EachPrintQualityAndBannerPageReachesTheTicket)
{
    const struct {
        const char* option;
        const char* line;
    } cases[] = {
        {"PrintQuality=QualityStandard", "%%OID_ATT_PRINT_MODE OID_VAL_PRINT_MODE_PREMIUM;\n"},
        {"PrintQuality=QualityEnhanced", "%%OID_ATT_PRINT_MODE OID_VAL_PRINT_MODE_STANDARD;\n"},
        {"PrintQuality=QualityFast", "%%OID_ATT_PRINT_MODE OID_VAL_PRINT_MODE_DRAFT;\n"},
        {"BannerPage=BannerPageOn", "%%OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n"},
        {"BannerPage=BannerPageOff", "%%OID_ATT_START_SHEET OID_VAL_JOB_SHEET_NONE;\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        const RunResult run = installation.run(
            {"-dopalis3", "-oNoUi", std::string("-o") + c.option, "job.ps"}, environment);
        ASSERT_EQ(run.exitStatus, 0) << installation.log();
        EXPECT_THAT(installation.readFile("spooler/job"), HasSubstr(c.line));
    }
}

// The saved-job dialog takes the folder the job is stored in; the ticket names it.
TEST_F(OpalisK3Printing, TheSavedJobDialogTakesTheFolder)
{
    useWindowQueue();
    RunResult run;
    const std::string transcript =
        RunOlderScript(installation, environment,
                       {"-dopalis3ui", "-oInstOptJobStorage=JobStorageInstalled", "job.ps"}, R"(
choose JobType Saved
expect "SavedJobType Dialog" shown
type SavedFilename Report
type SavedFolder Finance
press "Saved Ok Button"
press "Print Button"
)",
                       run);
    ASSERT_EQ(run.exitStatus, 0) << transcript << installation.log();
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    EXPECT_THAT(installation.readFile("spooler/job"),
                HasSubstr("%%OID_ATT_SAVE_LOCATION \"Finance\"\n%%OID_ATT_SAVE_NAME \"Report\""));
}

// The accounting set-up marks the default codes required when the job takes them without asking,
// optional when the user is asked at print time.
TEST_F(OpalisK3Printing, TheAccountingSetUpMarksTheDefaultsRequiredOrOptional)
{
    useWindowQueue();
    RunResult run;
    const std::string transcript = RunOlderScript(installation, environment, {"-MS", "opalis3ui"},
                                                  R"(
choose TabSet "Advanced Tab"
press "Accounting Button"
choose JBAEnabled StandardAccounting
choose AcctPrompt AcctPromptNone
expect DefUserIDReqLabel shown
expect DefAcctTypeReqLabel shown
expect DefAcctReqLabel shown
expect DefUserIDOptLabel hidden
choose AcctPrompt AcctPromptAlways
expect DefUserIDOptLabel shown
expect DefAcctOptLabel shown
expect DefUserIDReqLabel hidden
expect DefAcctReqLabel hidden
press "Accounting Cancel Button"
quit
)",
                                                  run);
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
}

}  // namespace
}  // namespace kest::e2e
