// Line A's plugins as the user has them: each model's plugin run by the host with a script of
// user actions against snmpd (the status block, the status window, the set-up dialog), under the
// sanitizers. Each test runs in a process of its own (ctest): the host runs once per process.
#include <gtest/gtest.h>

#include <testsupport/ScopedEnvironment.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/HelpBrowser.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>
#include "OlderHostFixture.h"
#include "SnmpAgent.h"

#include <fstream>
#include <iterator>
#include <string>

namespace {

using kest::test::ScopedEnvironment;
using kest::test::SnmpAgent;

const std::string kPrinter = R"(1.3.6.1.2.1.43.11.1.1.6.1.1 string Cyan Toner
1.3.6.1.2.1.43.11.1.1.9.1.1 integer 50
1.3.6.1.2.1.43.11.1.1.6.1.2 string Magenta Toner
1.3.6.1.2.1.43.11.1.1.9.1.2 integer 100
1.3.6.1.2.1.43.8.2.1.13.1.1 string Tray 1
1.3.6.1.2.1.43.8.2.1.10.1.1 integer 250
1.3.6.1.2.1.43.8.2.1.21.1.1 string Plain Paper
1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready
)";

class LineAScript : public OlderHostFixture {
  protected:
    void SetUp() override
    {
        install(nullptr, nullptr);
        info.setCurrentUserName("user1");
        // The queue settings mode: its configuration tab holds the set-up dialog's button.
        info.setDriverMode(2);
        pHelpBrowser = &help;
        jobTypeFeature = &jobType;
    }
    void TearDown() override
    {
        pHelpBrowser = nullptr;
        jobTypeFeature = nullptr;
        // The queue's settings the host keeps for the process.
        delete[] pZOLT;
        OlderHostFixture::TearDown();
    }
    // Runs the plugin with the script, the printer at the agent; the host's status, and the
    // transcript in `transcript`.
    int run(const char* plugin, const SnmpAgent& agent, const std::string& script,
            std::string& transcript)
    {
        info.setTargetAddress(agent.address());
        director.registerResource("BiDiSession", &session);
        std::ofstream(root / "script.txt") << script;
        ScopedEnvironment scriptFile("KEST_GuiScript", (root / "script.txt").string());
        ScopedEnvironment transcriptFile("KEST_GuiTranscript", (root / "transcript.txt").string());
        const int status = UIKitRunHost(&info, plugin);
        std::ifstream in(root / "transcript.txt");
        transcript.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return status;
    }

    HelpBrowser help;
    JobTypeFeature jobType;
    SnmpSession session;
    ScopedEnvironment timeout{"KEST_SnmpTimeout", "2000"};
};

// The Ravel R5 over v3 with the account its definition carries: the status block on, the status
// window's supplies, then status switched off and on again through the set-up dialog.
TEST_F(LineAScript, TheRavelR5SwitchesStatusOffAndOnThroughItsDialog)
{
    info.setModelName("Corvane Ravel R5");
    SnmpAgent agent(kPrinter);
    ASSERT_TRUE(agent.running());
    std::string transcript;
    const int status = run(RAVEL_R5_PLUGIN, agent, R"(expect BiDiBlockFixed shown
expect BiDiEnabled = on
press "BiDi Status Button"
expect SuppliesList rows 3
expect "BiDi Status Help" hidden
press "BiDi Status Close"
press BiDiActivate
choose BiDiActivation BiDiDisabled
press "BiDiSetup Ok Button"
expect BiDiBlockFixed hidden
press BiDiActivate
choose BiDiActivation BiDiEnabled
press "BiDiSetup Ok Button"
expect BiDiBlockFixed shown
expect BiDiSetupDialog hidden
quit
)",
                           transcript);
    EXPECT_EQ(status, 0) << transcript;
    EXPECT_EQ(transcript.find("script stopped"), std::string::npos) << transcript;
    EXPECT_EQ(session.version(), 3);
}

// The Tintara T4 with status off in its queue's settings: the block hidden, the set-up dialog
// turns it on.
TEST_F(LineAScript, TheTintaraT4TurnsStatusOnThroughItsDialog)
{
    info.setModelName("Corvane Tintara T4");
    info.setQueueSettings(
        R"(<ZoltSettings Version="1" Queue="true"><Feature Keyword="BiDiActivation" Value="BiDiDisabled"/></ZoltSettings>)");
    SnmpAgent agent(kPrinter);
    ASSERT_TRUE(agent.running());
    std::string transcript;
    const int status = run(TINTARA_T4_PLUGIN, agent, R"(expect BiDiBlockFixed hidden
expect BiDiDisabled = on
press BiDiActivate
choose BiDiActivation BiDiEnabled
press "BiDiSetup Ok Button"
expect BiDiBlockFixed shown
press "BiDi Status Button"
expect SuppliesList rows 3
quit
)",
                           transcript);
    EXPECT_EQ(status, 0) << transcript;
    EXPECT_EQ(transcript.find("script stopped"), std::string::npos) << transcript;
}

}  // namespace
