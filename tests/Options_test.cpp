// The -o feature options of kestrun applied to a loaded model, and the constraint runs they cause.
#include "KestrunTest.h"

namespace kest::e2e {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

using KestrunOptions = KestrunTest;

// The features as the plugin saw them in phase 2.
std::string PhaseTwo(const Installation& installation)
{
    for (const std::string& line : installation.pluginPhases()) {
        if (line.rfind("phase 2 ", 0) == 0) return line;
    }
    return "";
}

// The "Setting" lines of the last run's log, in order.
std::string SettingLines(const Installation& installation)
{
    std::string lines;
    for (const std::string& line : installation.logLines()) {
        const std::size_t at = line.find(":  Setting ");
        if (at != std::string::npos) lines += line.substr(at + 3) + "\n";
    }
    return lines;
}

TEST_F(KestrunOptions, FeatureOptionsApplyInOrderWithTheirSettingLines)
{
    struct Case {
        std::vector<std::string> options;
        std::string settings;  // the log's "Setting" lines
        std::string features;  // part of the phase 2 record
        std::string refusal = "";
        int status = 0;
    };
    const Case cases[] = {
        {{"-oDuplex=Long", "-o", "Duplex=Short"},
         "Setting Duplex to Long\nSetting Duplex to Short\n",
         " Duplex=Short "},
        // A typed-in text is the user's: the log, which others may read, does not show it.
        {{"-oTitle=a=b"}, "Setting Title to ****\n", " Title=a=b "},
        {{"-c3"}, "Setting Copies to 3\n", " Copies=3 "},
        // Unknown features and entries without "=" are skipped without a line.
        {{"-oNoSuch=1", "-oDuplex", "-oDisplay"}, "", " Duplex=Off "},
        // A value that names no option of the feature refuses the job: nothing is set or
        // printed, and the log says why.
        {{"-oDuplex=Sideways"},
         "",
         "",
         "ProcessCommandLineOptions() - Duplex=Sideways (the feature has no option of that name) "
         "- nothing printed",
         1},
        // Secrets never appear in the clear.
        {{"-oPassCode=1234"}, "Setting PassCode to ****\n", " PassCode=**** "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.options));
        std::vector<std::string> arguments = {"-dlp1", "-oNoUi"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back("job.ps");
        const RunResult result = installation.run(arguments);
        EXPECT_EQ(result.exitStatus, c.status);
        // The terminal is the user's: the lines go to the log.
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(SettingLines(installation), c.settings);
        EXPECT_THAT(PhaseTwo(installation) + " ", HasSubstr(c.features));
        EXPECT_THAT(installation.log(), Not(HasSubstr("1234")));
        if (!c.refusal.empty()) {
            EXPECT_TRUE(installation.logContains(c.refusal));
        }
    }
}

TEST_F(KestrunOptions, DisabledCurrentOptionReentersTheEngineAndTheRunEnds)
{
    // Duplex=Long is current when Transparency disables it: the feature model moves Duplex off it
    // and notifies kestrun, whose update callback runs the engine again inside the running one.
    const RunResult result =
        installation.run({"-dlp1", "-oNoUi", "-oDuplex=Long", "-oMedia=Transparency", "job.ps"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_THAT(PhaseTwo(installation), HasSubstr(" Duplex=Short Media=Transparency "));
    EXPECT_THAT(installation.log(), Not(HasSubstr("Infinite loop")));
}

TEST_F(KestrunOptions, ConstraintsThatNeverSettleAreReportedWithSecretsMasked)
{
    ModelFixture pingPong = StubModel();
    pingPong.name = "PingPong";
    pingPong.constraintXML = R"xml(<ConstraintList>
      <Constraint ActionType="FORCE_SELECTION_AND_DISABLE">
        <Test Keyword="Duplex" State="Equal" Value="Off"/><Action Keyword="Duplex" Value="Long"/>
      </Constraint>
      <Constraint ActionType="FORCE_SELECTION_AND_DISABLE">
        <Test Keyword="Duplex" State="Equal" Value="Long"/><Action Keyword="Duplex" Value="Off"/>
      </Constraint>
    </ConstraintList>)xml";
    installation.addModel(pingPong);
    EXPECT_EQ(installation.run({"-GS", "PingPong", "-oPassCode=1234"}).exitStatus, 0);
    EXPECT_THAT(
        installation.logLines(),
        Contains("ERROR/ConstraintEngine:  ERROR (Infinite loop):  Copies:1:V:S/Duplex:Off:V:I/"
                 "Media:Plain:V:S/Title::V:S/PassCode:****:V:S/"));
    EXPECT_THAT(installation.log(), Not(HasSubstr("0000")));
}

TEST_F(KestrunOptions, CommandLineBeatsTheJobTicketWhichBeatsTheQueueDefaults)
{
    ModelFixture tickets = StubModel();
    tickets.name = "Tickets";
    const std::string base = "<BaseFeatureInfo DefaultCallbackHandler=\"DefaultFeatureCallback\"/>";
    tickets.featureXML.replace(tickets.featureXML.find(base), base.size(),
                               "<BaseFeatureInfo DefaultCallbackHandler=\"DefaultFeatureCallback\" "
                               "LoadVRMKCallbackHandler=\"StubLoadTicket\"/>");
    installation.addModel(tickets);
    installation.writeQueues(
        std::string(kStubQueues) +
        "[queue tq]\ntransmit = kdw1\nlpd = tqraw\nmodel = Tickets\n"
        "ticket = <t><Copies>4</Copies><Duplex>Long</Duplex><Title>queue</Title></t>\n");
    installation.writeFile(
        "job.xml", "<vrmk-job-ticket><Duplex>Short</Duplex><Copies>5</Copies></vrmk-job-ticket>");

    EXPECT_EQ(installation.run({"-dtq", "-oNoUi", "job.ps"}).exitStatus, 0);
    EXPECT_THAT(PhaseTwo(installation),
                HasSubstr(" Copies=4 Duplex=Long Media=Plain Title=queue "));
    EXPECT_EQ(installation.run({"-dtq", "-oNoUi", "-oJT=job.xml", "job.ps"}).exitStatus, 0);
    EXPECT_THAT(PhaseTwo(installation),
                HasSubstr(" Copies=5 Duplex=Short Media=Plain Title=queue "));
    EXPECT_EQ(
        installation.run({"-dtq", "-oNoUi", "-oJT=job.xml", "-oCopies=6", "job.ps"}).exitStatus, 0);
    EXPECT_THAT(PhaseTwo(installation),
                HasSubstr(" Copies=6 Duplex=Short Media=Plain Title=queue "));
}

}  // namespace
}  // namespace kest::e2e
