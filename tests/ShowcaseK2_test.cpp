// A second model of the older first line, built for tests only from the line's code, a profile of
// other values (model list, consumables, custom size, the Defaults button's advanced tab list)
// with its own help registration, and a model folder that patches Opalis Pro K2's documents:
// start-up, the profile's effects in the window, and a printed job.
#include <filesystem>
#include <string>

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

const char* const kQueues = R"(
[queue showcase]
transmit = showcase-kdw
lpd      = showcase-raw
model    = ShowcaseK2S

[transmit showcase-kdw]
target = 127.0.0.1
)";

class ShowcaseK2 : public OlderWindowTest {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        ASSERT_TRUE(installation.linkFromStage("lib/libuikit.so"));
        ASSERT_TRUE(installation.linkFromStage("plugins/older/libShowcaseK2.so"));
        AddOlderModel(installation, "ShowcaseK2S", "plugins/older/libShowcaseK2.so",
                      "Corvane Showcase K2S");
        AddOlderModel(installation, "ShowcaseK2T", "plugins/older/libShowcaseK2.so",
                      "Corvane Showcase K2T");
        installation.writeQueues(kQueues);
        installation.writeFile("job.ps", kTwoPagePostScript);
        environment = OlderPrinting(installation, "showcase-kdw");
    }
};

TEST_F(ShowcaseK2, StartsAsItsModelWithItsOwnHelpRegistration)
{
    const std::string transcript = runScript({"-GS", "ShowcaseK2T"}, R"(
expect InstOptModel = MdlA2
expect "Model Label" = "<span weight='bold' size=\"20480\">Showcase K2T</span>"
quit
)");
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    EXPECT_THAT(transcript, HasSubstr("window \"Main Driver Window\" \"Corvane Showcase K2T PS\""))
        << transcript;
    EXPECT_TRUE(installation.logContains("ShowcaseK2 registered 20 help pages"))
        << installation.log();
}

TEST_F(ShowcaseK2, ItsCustomSizeAndDialogListsAreTheProfiles)
{
    // B5 takes the base model's custom size option (22): the custom size is option 23. The
    // Defaults button resets the profile's advanced tab list, which leaves collation out.
    const std::string transcript = runScript({"-dshowcase", "job.ps"}, R"(
choose SMSize_A4 SMSize_B5
expect AdvPaperSize = AdvB5
expect "Custom Paper Frame" hidden
choose SMSize_A4 SMSize_Custom
expect "Custom Paper Frame" shown
choose ImageSmoothing Uncollated
choose BannerPage LPDBannerOn
press "Default All Button"
expect ImageSmoothing = Uncollated
expect BannerPage = LPDBannerOff
quit
)");
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
}

TEST_F(ShowcaseK2, PrintsTheJobOnItsOwnPaperSize)
{
    const RunResult run = installation.run(
        {"-dshowcase", "-oNoUi", "-oQelPaperSize=AdvB5", "-oCopies=2", "job.ps"}, environment);
    ASSERT_EQ(run.exitStatus, 0) << installation.log();
    const std::string received = WithHeaderUser(installation.readFile("spooler/job"), "alice");
    EXPECT_EQ(received, ModelGolden("ShowcaseK2", "b5-copies.kdw", received));
    const test::GhostscriptRun rendered = RenderFromHeader(installation, received);
    EXPECT_EQ(rendered.status, 0) << rendered.messages;
    EXPECT_EQ(rendered.pages, 2);
}

}  // namespace
}  // namespace kest::e2e
