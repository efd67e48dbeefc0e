// Line B's window through the real kestrun and the older host: the queue settings window (-MS)
// titled with the record's model name, without its Print button.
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

// The sample queue "ravel7" with its stored settings (printer status off).
const char* const kQueues = R"(
[queue ravel7]
transmit    = ravel7-kdw
lpd         = ravel7-raw
model       = RavelR7
type        = 0
ticket      = <ZoltSettings Version="1" Queue="true"><Feature Keyword="BiDiActivation" Value="BiDiDisabled"/></ZoltSettings>

[transmit ravel7-kdw]
target = 127.0.0.1
)";

TEST(LineBWindow, TheQueueSettingsWindowNamesTheModelAndHasNoPrintButton)
{
    Installation installation;
    ASSERT_FALSE(installation.root().empty());
    ASSERT_TRUE(InstallOlderPlugin(installation, "RavelR7", "Corvane Ravel R7 Color Laser Printer",
                                   kQueues));
    std::map<std::string, std::string> environment = OlderPrinting(installation, "ravel7-kdw");
    RunResult last;
    const std::string transcript = RunOlderScript(installation, environment, {"-MS", "ravel7"},
                                                  R"(
expect "Main Driver Window" = "Corvane Ravel R7 Color Laser Printer PS"
expect "Print Button" hidden
expect "Save Queue Settings Button" shown
quit
)",
                                                  last);
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
}

}  // namespace
}  // namespace kest::e2e
