// An older model through the real kestrun: its driver-database record names the host library,
// kestrun hands the run over to the host, and the host runs the fixture plugin (which prints the
// driver mode, the model name and a translation it was handed).
#include <filesystem>

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Installation.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Both queues share one model and one transmit queue, so ui = no is the only difference a test can
// see between q and q-noui.
const char* const kQueues = R"(
[queue q]
transmit = q-kdw
lpd      = q-raw
model    = FixtureK1

[queue q-noui]
transmit = q-kdw
lpd      = q-raw
model    = FixtureK1
ui       = no

[transmit q-kdw]
target = 127.0.0.1
)";

// The expected label carries the host's model name that SetUp puts in the model record, not
// FixtureK1; change the two together.
const char* const kScript =
    R"(expect "Model Label" = "<span weight='bold'>Corvane Fixture K1</span>"
press "Print Button"
quit
)";

class OlderHost : public ::testing::Test {
  protected:
    // A skip or a failed ASSERT in here also keeps the test body from running, so the tests can
    // rely on the whole installation being in place.
    void SetUp() override
    {
#ifndef KEST_UIKIT_FIXTURE_PLUGIN
        GTEST_SKIP() << "the older host is not built";
#else
        ASSERT_FALSE(installation.root().empty());
        ASSERT_TRUE(installation.linkFromStage("lib/libuikit.so"));
        fs::create_directories(installation.root() / "lib");
        // create_symlink throws if the link already exists or its folder is missing. The lib
        // folder is therefore made just above, which does no harm if it is already there.
        fs::create_symlink(KEST_UIKIT_FIXTURE_PLUGIN,
                           installation.root() / "plugins" / "libUIKitFixture.so");
        fs::create_symlink(KEST_UIKIT_FIXTURE_LIBRARY,
                           installation.root() / "lib" / "libuikitfixture.so");
        // Tab-separated: language, source text, translation. With LANG=C the plugin reports the
        // source text as untranslated; with de_DE.UTF-8 it must report the German.
        installation.setMessages("de\tSecure Print Setup\tSicheres Drucken\n");
        ModelFixture model;
        model.name = "FixtureK1";
        model.productPlugin = "plugins/libUIKitFixture.so";
        model.initFunction = "";
        model.hostLibrary = "lib/libuikit.so";
        model.hostModelName = "Corvane Fixture K1";
        installation.addModel(model);
        installation.writeQueues(kQueues);
        installation.writeFile("job.ps", "%!PS\nshowpage\n");
        installation.writeFile("script.txt", kScript);
#endif
    }

    // Script and transcript are set for every run, windowless ones too, so a missing transcript
    // means that no window played the script.
    RunResult run(const std::vector<std::string>& arguments, const std::string& lang = "C")
    {
        return installation.run(
            arguments, {{"KEST_GuiScript", (installation.root() / "script.txt").string()},
                        {"KEST_GuiTranscript", (installation.root() / "transcript.txt").string()},
                        {"LANG", lang}});
    }
    // Tests only that the file exists, so a transcript left by an earlier run in the same test
    // would count as well.
    bool scriptRan() const
    {
        return fs::exists(installation.root() / "transcript.txt");
    }

    Installation installation;
};

TEST_F(OlderHost, EachCommandLineHandsTheHostItsModeAndTheHostModelName)
{
    struct Case {
        std::vector<std::string> arguments;
        int mode;
        bool script;  // the plugin's entry asks for the window
    };
    // The option -oNoUi and the queue setting ui = no must both lead to mode 4, while plain -dq
    // gives mode 1 and opens the window.
    const Case cases[] = {
        {{"-dq", "-oNoUi", "job.ps"}, 4, false},
        {{"-dq-noui", "job.ps"}, 4, false},
        {{"-MS", "q"}, 2, true},
        {{"-GS", "FixtureK1"}, 3, true},
        {{"-dq", "job.ps"}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        // The cases share one installation; without this, a windowless case placed after a
        // windowed one would find the old transcript. Removing a file that is not there is no
        // error.
        fs::remove(installation.root() / "transcript.txt");
        const RunResult result = run(c.arguments);
        EXPECT_EQ(result.exitStatus, 0) << installation.log();
        EXPECT_EQ(result.out, "fixture mode " + std::to_string(c.mode) +
                                  " model \"Corvane Fixture K1\" untranslated "
                                  "\"Secure Print Setup\"\n");
        EXPECT_EQ(scriptRan(), c.script);
        if (c.script) {
            const std::string transcript = installation.readFile("transcript.txt");
            EXPECT_THAT(transcript, HasSubstr("> press \"Print Button\""));
            EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
        }
        EXPECT_TRUE(installation.logContains("Handing FixtureK1 over to lib/libuikit.so (mode " +
                                             std::to_string(c.mode) + ")"))
            << installation.log();
    }
}

TEST_F(OlderHost, ThePluginTranslatesThroughTheDriverDatabase)
{
    const RunResult result = run({"-dq", "-oNoUi", "job.ps"}, "de_DE.UTF-8");
    EXPECT_EQ(result.exitStatus, 0) << installation.log();
    EXPECT_THAT(result.out, HasSubstr("translated \"Sicheres Drucken\""));
}

TEST_F(OlderHost, ARefusedOptionPrintsTheUsageAndThePluginsOptionHelp)
{
    // Without NoUi this command line would open the window, so the missing transcript shows that
    // the option is refused before that.
    const RunResult result = run({"-dq", "-oNoSuchFeature=1", "job.ps"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_FALSE(scriptRan());
    EXPECT_THAT(installation.log(),
                HasSubstr("kestrun -dQueue_Name [-oOption_Name ... ] PrintFile\n"
                          "kestrun -dQueue_Name -oOptions\n"
                          "Fixture options:\n"));
}

TEST_F(OlderHost, AMissingHostLibraryEndsWithAnError)
{
    // Each test has its own fixture object and installation, so the removal does not reach the
    // other tests.
    fs::remove(installation.root() / "lib" / "libuikit.so");
    const RunResult result = run({"-dq", "-oNoUi", "job.ps"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_TRUE(installation.logContains("Unable to load the host library for:  FixtureK1"))
        << installation.log();
    // The plugin's report goes to standard output; an empty one shows that it never ran.
    EXPECT_EQ(result.out, "");
}

// A transcript that is no regular file is refused before the window runs, as a script that is
// none: a device, a FIFO nobody reads or a folder in its place ends the run with 1, and what the
// user would see never goes to the terminal instead.
TEST_F(OlderHost, ATranscriptThatIsNoRegularFileIsRefused)
{
    // Opening a FIFO for writing blocks until a reader comes, so a run that simply opened its
    // transcript would hang here.
    const fs::path fifo = installation.root() / "transcript.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path folder = installation.root() / "transcripts";
    fs::create_directory(folder);
    for (const std::string& transcript :
         {std::string("/dev/full"), fifo.string(), folder.string()}) {
        SCOPED_TRACE(transcript);
        // Calls the installation directly because the fixture's run() fixes the transcript path.
        const RunResult result = installation.run(
            {"-dq", "job.ps"}, {{"KEST_GuiScript", (installation.root() / "script.txt").string()},
                                {"KEST_GuiTranscript", transcript}});
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_THAT(result.out, Not(HasSubstr("> press")));
        EXPECT_TRUE(installation.logContains("Cannot open GUI transcript:  " + transcript))
            << installation.log();
    }
}

}  // namespace
}  // namespace kest::e2e
