// Start-up of kestrun: the usage end, the print branch with its phases, the settings branches and
// their failures, signals.
#include <csignal>

#include "KestrunTest.h"

namespace kest::e2e {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

using KestrunStartup = KestrunTest;

TEST_F(KestrunStartup, NoArgumentWritesTheUsageIntoTheLogAndEnds)
{
    const RunResult result = installation.run({});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_THAT(installation.log(),
                HasSubstr("kestrun -GS Model_Identifier\n"
                          "kestrun -MS Queue_Name\n"
                          "kestrun -dQueue_Name [-oOption_Name ... ] PrintFile\n"
                          "kestrun -dQueue_Name -oOptions\n"));
    EXPECT_THAT(installation.logLines(),
                Contains("ERROR/Application:  Invalid number of parameters"));
    EXPECT_TRUE(installation.pluginPhases().empty());
}

TEST_F(KestrunStartup, NoUiPrintLoadsBothCoreLibrariesAppliesOptionsAndRunsPhasesOneAndTwo)
{
    const RunResult result = installation.run({"-dlp1", "-oNoUi", "-oCopies=2", "job.ps"});
    EXPECT_EQ(result.exitStatus, 0) << installation.log();
    EXPECT_EQ(result.out, "");
    const auto log = installation.logLines();
    EXPECT_THAT(log, Contains("Application:  Setting Copies to 2"));
    EXPECT_THAT(
        log,
        Contains("Plugin Loader:  Loaded kestlib/libfeatures.so - Driver Feature Library v1.0"));
    EXPECT_THAT(
        log,
        Contains(
            "Plugin Loader:  Loaded kestlib/libconstraints.so - Constraint Engine Library v1.0"));
    EXPECT_THAT(installation.pluginPhases(),
                ElementsAre(StartsWith("phase 1 NoUIPrint Copies=1 "),
                            StartsWith("phase 2 NoUIPrint Copies=2 ")));
}

TEST_F(KestrunStartup, PrintBranchModes)
{
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> phases;  // the mode each phase saw
    };
    const Case cases[] = {
        // A queue and a file only: "GUIPrint"; without GUI XML the plugin prints in phase 4.
        {{"-d", "lp1", "job.ps"}, {"phase 1 GUIPrint", "phase 2 GUIPrint", "phase 4 NoUIPrint"}},
        // The filter and relay modes are not in the mode table and run as "GUIPrint".
        {{"-dlp1", "-f", "x", "job.ps"},
         {"phase 1 GUIPrint", "phase 2 GUIPrint", "phase 4 NoUIPrint"}},
        {{"-dlp1", "-DL", "job.ps"}, {"phase 1 GUIPrint", "phase 2 GUIPrint", "phase 4 NoUIPrint"}},
        // A queue whose UI switch is off prints without GUI although the command line asked for it.
        {{"-dquiet", "job.ps"}, {"phase 1 GUIPrint", "phase 2 NoUIPrint"}},
        // No queue named: the default queue.
        {{"job.ps"}, {"phase 1 GUIPrint", "phase 2 GUIPrint", "phase 4 NoUIPrint"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        EXPECT_EQ(installation.run(c.arguments).exitStatus, 0);
        std::vector<std::string> seen;
        for (const std::string& line : installation.pluginPhases()) {
            // "phase <n> <mode>" and the features after it
            const auto mode = line.find(' ', std::string("phase ").size());
            seen.push_back(line.substr(0, line.find(' ', mode + 1)));
        }
        EXPECT_EQ(seen, c.phases);
    }
    EXPECT_THAT(
        installation.logLines(),
        Contains("FATAL/Application:  Couldn't process GUI data - reverting to NoUI Printing"));
}

TEST_F(KestrunStartup, SettingsBranchesWithoutGuiXmlEndWithTheXmlError)
{
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-GS", "StubModel"}, std::vector<std::string>{"-MS", "lp1"}}) {
        SCOPED_TRACE(arguments[0]);
        EXPECT_EQ(installation.run(arguments).exitStatus, 0);
        const auto log = installation.logLines();
        EXPECT_THAT(log, Contains("FATAL/Application:  ********** Error parsing XML **********"));
        EXPECT_THAT(log, Not(Contains(HasSubstr("entering GUI event loop"))));
        const auto phases = installation.pluginPhases();
        ASSERT_EQ(phases.size(), 2u);
        EXPECT_THAT(phases[1], StartsWith("phase 2 "));
    }
}

// A start-up that cannot reach the model's plugin did not print: each ends with status 1 after its
// own level 1 line.
TEST_F(KestrunStartup, StartupsThatCannotReachThePluginEndWithStatusOne)
{
    ModelFixture broken = StubModel();
    broken.name = "NoConstraints";
    broken.constraintXML.clear();  // the record has no constraint XML: nothing to parse
    ModelFixture noPlugin = StubModel();
    noPlugin.name = "NoPlugin";
    noPlugin.productPlugin = "plugins/libMissing.so";
    installation.addModel(broken);
    installation.addModel(noPlugin);

    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> lines;  // in this order among the log's lines
        bool withoutQueueDatabase = false;
    };
    const Case cases[] = {
        {{"-GS", "NoSuchModel"},
         {"FATAL/Application:  Couldn't fetch model information for:  NoSuchModel",
          "FATAL/Application:  Unable to load model plugin for:  NoSuchModel"}},
        // A queue whose model the driver database does not have.
        {{"-dghost", "job.ps"},
         {"FATAL/Application:  Couldn't fetch model information for:  GhostModel",
          "FATAL/Application:  Unable to load model plugin for:  GhostModel"}},
        // A queue the queue database does not have: the run ends there.
        {{"-dnowhere", "job.ps"}, {"FATAL/Database:  Couldn't find target queue:  nowhere"}},
        {{"-MS", "nowhere"}, {"FATAL/Database:  Couldn't find target queue:  nowhere"}},
        {{"-GS", "NoPlugin"}, {"FATAL/Application:  Unable to load model plugin for:  NoPlugin"}},
        {{"-GS", "NoConstraints"}, {"FATAL/Application:  ********** Error parsing XML **********"}},
        // Started outside its installation folder, kestrun finds no queue database.
        {{"-dlp1", "-oNoUi", "job.ps"}, {"FATAL/Database:  Couldn't open queue database"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        if (c.withoutQueueDatabase) std::filesystem::remove(installation.root() / "db/que.zdb");
        EXPECT_EQ(installation.run(c.arguments).exitStatus, 1);
        const auto log = installation.logLines();
        auto from = log.begin();
        for (const std::string& line : c.lines) {
            from = std::find(from, log.end(), line);
            EXPECT_NE(from, log.end()) << line << "\n" << installation.log();
        }
        EXPECT_THAT(log, Not(Contains(HasSubstr("Unable to load model plugin for:  Unknown"))));
        EXPECT_THAT(installation.pluginPhases(), IsEmpty());
    }
}

TEST_F(KestrunStartup, FatalFeatureXmlEndsWithStatusOne)
{
    ModelFixture broken = StubModel();
    broken.name = "BrokenFeatures";
    broken.featureXML = "<FeatureList><Feature Name=\"Copies\"/></FeatureList>";
    installation.addModel(broken);
    EXPECT_EQ(installation.run({"-GS", "BrokenFeatures"}).exitStatus, 1);
    EXPECT_THAT(installation.log(), HasSubstr("Feature Tag fatal error\n"));
}

TEST_F(KestrunStartup, TrappedSignalsAreLoggedAndEndWithStatusOne)
{
    const std::pair<int, const char*> cases[] = {
        {SIGINT, "FATAL/kestrun:  Received <ctrl>-c request - exiting driver"},
        {SIGABRT, "  UNEXPECTED APPLICATION EXIT  "},
        {SIGSEGV, "Exception Signal:  SIGSEGV"},
    };
    for (const auto& [signal, text] : cases) {
        SCOPED_TRACE(signal);
        const RunResult result = installation.run({"-dlp1", "-oNoUi", "job.ps"},
                                                  {{"KEST_STUB_SIGNAL", std::to_string(signal)}});
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_THAT(installation.log(), HasSubstr(text));
        EXPECT_EQ(installation.pluginPhases().size(), 1u);
    }
}

}  // namespace
}  // namespace kest::e2e
