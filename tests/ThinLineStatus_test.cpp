// The printer status of the thin older lines through the real kestrun and older host against snmpd
// on loopback: each model started from its staged documents on a dialog queue whose printer is
// the agent. The SNMP version the model's definition names is the one asked: line C's and line
// D's version 2 models answer a v2c-only printer; a version 3 model (the Ravel R16) still asks
// with v3 first.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "SnmpAgent.h"

namespace kest::e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// One tray and the console: enough for every line's status read to answer.
constexpr const char* kPrinter =
    "1.3.6.1.2.1.43.8.2.1.13.1.1 string Tray 1\n"
    "1.3.6.1.2.1.43.8.2.1.10.1.1 integer 100\n"
    "1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready\n";

struct StatusModel {
    const char* model;
    // The staged files it runs on besides the host and the databases.
    std::vector<std::string> staged;
    // The widget its start-up shows when the printer answered.
    const char* shownOnAnswer;
};

class ThinLineStatus : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        printing = OlderPrinting(installation, "status-kdw");
        printing["KEST_SnmpTimeout"] = "2000";
        printing["KEST_SnmpRetries"] = "1";
        installation.writeFile("job.ps", "%!PS-Adobe-3.0\nshowpage\n");
    }
    // Starts the model's window on a queue whose printer is `address`; the transcript.
    std::string startWindow(const StatusModel& model, const std::string& address)
    {
        std::vector<std::string> staged = {"lib/libuikit.so", "db/kestrun.db", "db/que.zdb",
                                           "testfiles/ProtoConfig.xml"};
        staged.insert(staged.end(), model.staged.begin(), model.staged.end());
        std::string missing;
        EXPECT_TRUE(UseStaged(installation, staged, missing)) << missing;
        installation.writeQueues(
            std::string("[queue status]\ntransmit = status-kdw\nlpd = status-raw\nmodel = ") +
            model.model +
            "\nui = yes\nticket = <ZoltSettings Version=\"1\" Queue=\"true\"><Feature "
            "Keyword=\"BiDiActivation\" Value=\"BiDiEnabled\"/></ZoltSettings>\n\n"
            "[transmit status-kdw]\ntarget = " +
            address + "\n");
        return RunOlderScript(installation, printing, {"-dstatus", "job.ps"},
                              std::string("expect \"") + model.shownOnAnswer + "\" shown\nquit\n",
                              run);
    }

    Installation installation;
    std::map<std::string, std::string> printing;
    RunResult run;
};

const std::vector<std::string> kLineD = {"lib/libOpalisProBase.so", "lib/liblanfax.so",
                                         "lib/libstatuskit.so", "lib/libpagekit.so"};

std::vector<std::string> With(std::vector<std::string> files, const std::string& plugin)
{
    files.push_back(plugin);
    return files;
}

TEST_F(ThinLineStatus, VersionTwoModelsAnswerAV2cPrinter)
{
    test::SnmpAgentAccount v2only;
    v2only.v3 = false;
    test::SnmpAgent agent(kPrinter, v2only);
    ASSERT_TRUE(agent.running());
    const StatusModel models[] = {
        {"OpalisK14", {"lib/libKSTarn.so", "plugins/older/libOpalisK14.so"}, "BiDi Status Button"},
        {"OpalisK17", With(kLineD, "plugins/older/libOpalisK17.so"), "BiDi Status Button"},
        {"OpalisK18", With(kLineD, "plugins/older/libOpalisK18.so"), "BiDi Status Button"},
        {"OpalisK19", With(kLineD, "plugins/older/libOpalisK19.so"), "BiDi Status Button"},
    };
    for (const StatusModel& model : models) {
        SCOPED_TRACE(model.model);
        const std::string transcript = startWindow(model, agent.address());
        EXPECT_TRUE(ScriptRanThrough(installation, run, transcript));
        EXPECT_FALSE(installation.logContains("(SNMP version 3)")) << installation.log();
    }
}

// The Ravel R16's definition names version 3 (its start-up retries with v2c): against a printer
// whose community the host does not know, only the v3 account can have answered.
TEST_F(ThinLineStatus, AVersionThreeModelStillAsksWithV3)
{
    test::SnmpAgentAccount account;
    account.community = "not-the-hosts";
    test::SnmpAgent agent(kPrinter, account);
    ASSERT_TRUE(agent.running());
    printing["KEST_SnmpV3User"] = account.user;
    printing["KEST_SnmpV3AuthPhrase"] = account.authPhrase;
    printing["KEST_SnmpV3PrivPhrase"] = account.privPhrase;
    const StatusModel r16 = {
        "RavelR16",
        {"lib/libRavelBase.so", "lib/liblanfax.so", "plugins/older/libRavelR16.so"},
        "BiDi Logo"};
    const std::string transcript = startWindow(r16, agent.address());
    EXPECT_TRUE(ScriptRanThrough(installation, run, transcript));
    EXPECT_THAT(installation.log(), Not(HasSubstr("printer status is off")));
}

}  // namespace
}  // namespace kest::e2e
