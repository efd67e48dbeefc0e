// The Opalis K9 through the real kestrun, the older host and libOpalisK9: its window's title,
// label and trademark notice, and a queue with printer status off whose silent printer is never
// asked.
#include <string>
#include <utility>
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

class OpalisK9Queues : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        ASSERT_TRUE(nobody.running());
        const std::string queues =
            "[queue opalis9]\ntransmit = opalis9-kdw\nlpd = opalis9-raw\nmodel = OpalisK9\n"
            "type = 0\nui = no\nticket = <ZoltSettings Version=\"1\" Queue=\"true\"><Feature "
            "Keyword=\"BiDiActivation\" Value=\"BiDiDisabled\"/></ZoltSettings>\n\n"
            "[transmit opalis9-kdw]\ntarget = " +
            nobody.address() + "\n";
        ASSERT_TRUE(
            InstallOlderPlugin(installation, "OpalisK9", "Corvane Opalis K9", queues.c_str()));
        installation.writeFile("a.ps", "%!PS\nshowpage\n");
        environment = OlderPrinting(installation, "opalis9-kdw");
    }

    test::SilentUdpPeer nobody;
    Installation installation;
    std::map<std::string, std::string> environment;
    RunResult last;
};

TEST_F(OpalisK9Queues, TheModelsWindow)
{
    const std::string transcript = RunOlderScript(installation, environment, {"-GS", "OpalisK9"},
                                                  R"(
expect "Model Label" = "<span weight='bold' size=\"24576\">Opalis K9</span>"
expect "Trademark Text Label" = "<span size=\"10240\">Corvane and Opalis are trademarks of the Corvane Corporation.</span>"
quit
)",
                                                  last);
    EXPECT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    EXPECT_THAT(transcript, HasSubstr("window \"Main Driver Window\" \"Corvane Opalis K9 PS\""))
        << transcript;
}

// Printer status off: the job goes out without a single question to the printer.
TEST_F(OpalisK9Queues, AQueueWithStatusOffNeverAsksItsPrinter)
{
    RunOlderScript(installation, environment, {"-dopalis9", "a.ps"}, "quit\n", last);
    EXPECT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_THAT(installation.readFile("spooler/job"), HasSubstr("%!PS")) << installation.log();
    EXPECT_TRUE(LeftInSpool(installation, "opalis9-kdw").empty());
    EXPECT_EQ(nobody.takeRequests(), 0);
}

}  // namespace
}  // namespace kest::e2e
