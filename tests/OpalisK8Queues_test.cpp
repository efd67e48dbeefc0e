// The Opalis K8 through the real kestrun, the older host and libOpalisK8: the window the
// settings mode shows, a queue with printer status off that never asks its silent printer, and
// the queue settings saved or, where the file cannot be written, refused with status 1.
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "SilentUdpPeer.h"

namespace kest::e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class OpalisK8Queues : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        ASSERT_TRUE(nobody.running());
        ASSERT_TRUE(InstallOlderPlugin(installation, "OpalisK8", "Corvane Opalis K8",
                                       queues(nobody.address()).c_str()));
        installation.writeFile("a.ps", "%!PS\nshowpage\n");
        environment = OlderPrinting(installation, "opalis8-kdw");
    }
    // The sample queue "opalis8" (printer status off by its ticket), its printer at `address`.
    static std::string queues(const std::string& address)
    {
        return R"(
[queue opalis8]
transmit = opalis8-kdw
lpd      = opalis8-raw
model    = OpalisK8
type     = 0
ui       = no
ticket   = <ZoltSettings Version="1" Queue="true"><Feature Keyword="BiDiActivation" Value="BiDiDisabled"/></ZoltSettings>

[transmit opalis8-kdw]
target = )" + address +
               "\n";
    }
    std::string runScript(const std::vector<std::string>& arguments, const std::string& script)
    {
        return RunOlderScript(installation, environment, arguments, script, last);
    }

    test::SilentUdpPeer nobody;
    Installation installation;
    std::map<std::string, std::string> environment;
    RunResult last;
};

TEST_F(OpalisK8Queues, TheSettingsWindowIsTheModelsWithStatusOff)
{
    const std::string transcript = runScript({"-MS", "opalis8"}, R"(
expect "Save Queue Settings Button" shown
expect BiDiDisabled = on
expect BiDiBlockFixed hidden
quit
)");
    EXPECT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    EXPECT_THAT(transcript, HasSubstr("window \"Main Driver Window\" \"Corvane Opalis K8 PS\""))
        << transcript;
    EXPECT_EQ(nobody.takeRequests(), 0);
}

// Printer status off: the job goes out without a single question to the printer.
TEST_F(OpalisK8Queues, AQueueWithStatusOffNeverAsksItsPrinter)
{
    runScript({"-dopalis8", "a.ps"}, "quit\n");
    EXPECT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_THAT(installation.readFile("spooler/job"), HasSubstr("%!PS")) << installation.log();
    EXPECT_EQ(nobody.takeRequests(), 0);
}

TEST_F(OpalisK8Queues, SavingTheQueueSettingsEndsWithTheirStatus)
{
    runScript({"-MS", "opalis8"}, "press \"Save Queue Settings Button\"\n");
    EXPECT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_THAT(installation.readFile(".settings"), HasSubstr("<ZoltSettings"));

    // A folder where the file should be: not saved, status 1 and a logged reason.
    std::filesystem::remove(installation.root() / ".settings");
    std::filesystem::create_directory(installation.root() / ".settings");
    const std::string transcript =
        runScript({"-MS", "opalis8"}, "press \"Save Queue Settings Button\"\n");
    EXPECT_EQ(last.exitStatus, 1) << installation.log() << transcript;
    EXPECT_TRUE(std::filesystem::is_directory(installation.root() / ".settings"));
    EXPECT_TRUE(installation.logContains("WriteZOLTEnd() - cannot")) << installation.log();
}

}  // namespace
}  // namespace kest::e2e
