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

    installation.writeFile("rendered.ps",
                           received.substr(std::min(received.find("%!PS"), received.size())));
    const test::GhostscriptRun rendered =
        test::RenderWithGhostscript((installation.root() / "rendered.ps").string());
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

}  // namespace
}  // namespace kest::e2e
