// Line A's print road through the real kestrun and the older host on the staged sample queues
// "ravel5" and "tintara4": the ticket after the header's comments, the page-device command, the
// secure job's scrambled passcode, and the run without a file to print.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/Ghostscript.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "SampleJobs.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

class LineAPrinting : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        for (const char* staged :
             {"lib/libuikit.so", "plugins/older/libRavelR5.so", "plugins/older/libTintaraT4.so",
              "db/kestrun.db", "db/que.zdb", "testfiles/ProtoConfig.xml"}) {
            fs::remove(installation.root() / staged);
            ASSERT_TRUE(installation.linkFromStage(staged)) << staged;
        }
        environment = OlderPrinting(installation, "ravel5-kdw");
        fs::create_directories(installation.root() / "spool" / "tintara4-kdw");
        environment["KEST_PassCodeKey"] = "01020304";
        installation.writeFile("a.ps", kTwoPagePostScript);
    }
    RunResult print(const std::string& queue, std::vector<std::string> options)
    {
        std::vector<std::string> arguments = {"-d" + queue, "-oNoUi"};
        for (const std::string& option : options) arguments.push_back("-o" + option);
        arguments.push_back("a.ps");
        fs::remove(installation.root() / "spooler" / "job");
        return installation.run(arguments, environment);
    }
    std::string job() const { return installation.readFile("spooler/job"); }
    bool submitted() const { return fs::exists(installation.root() / "spooler" / "job"); }

    Installation installation;
    std::map<std::string, std::string> environment;
};

TEST_F(LineAPrinting, PostScriptCarriesTicketHeaderAndCommandAndRenders)
{
    ASSERT_EQ(print("ravel5", {}).exitStatus, 0) << installation.log();
    const std::string received = job();
    const std::size_t comments = received.find("%%EndComments\n");
    const std::size_t ticket = received.find("%%BeginZOLTTicket");
    const std::size_t setup = received.find("%%BeginSetup");
    ASSERT_NE(comments, std::string::npos) << received;
    // The ticket is held for its place between the comments and the setup.
    EXPECT_GT(ticket, comments);
    EXPECT_LT(ticket, setup);
    EXPECT_THAT(received,
                HasSubstr("<job-name syntax=\"name\" xml:space=\"preserve\">a.ps</job-name>\n"));
    EXPECT_THAT(received, HasSubstr("\t\t<x-dimension syntax=\"integer\">21600</x-dimension>\n"));
    EXPECT_THAT(received, HasSubstr("<document-format syntax=\"mimeMediaType\">"
                                    "application/postscript</document-format>\n"));
    EXPECT_THAT(received, HasSubstr("Postscript Media"));
    EXPECT_THAT(received, HasSubstr("/CustomPageSize false\n\n"));
    EXPECT_THAT(received, HasSubstr(">> setpagedevice"));
    EXPECT_THAT(received, Not(HasSubstr("/NumCopies")));
    installation.writeFile("rendered.ps",
                           received.substr(std::min(received.find("%!PS"), received.size())));
    const test::GhostscriptRun run =
        test::RenderWithGhostscript((installation.root() / "rendered.ps").string());
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 2);
}

// The models' feature data have no "JobTicket" yet: the Tintara T4's job carries the ticket, and
// its command no copies.
TEST_F(LineAPrinting, TintaraJobCarriesItsTicket)
{
    ASSERT_EQ(print("tintara4", {"Copies=3"}).exitStatus, 0) << installation.log();
    const std::string received = job();
    EXPECT_THAT(received, HasSubstr("<copies syntax=\"integer\">3</copies>\n"));
    EXPECT_THAT(received, Not(HasSubstr("/NumCopies")));
}

TEST_F(LineAPrinting, SecureJobCarriesItsScrambledPasscode)
{
    ASSERT_EQ(print("ravel5", {"JobType=Secure", "Secure=1234"}).exitStatus, 0)
        << installation.log();
    EXPECT_THAT(job(), HasSubstr("<job-password syntax=\"octetString\">30303030</job-password>"));
    EXPECT_THAT(job(), Not(HasSubstr("1234")));
    EXPECT_FALSE(installation.logContains("1234"));
}

TEST_F(LineAPrinting, NoFileToPrintIsRefused)
{
    fs::remove(installation.root() / "spooler" / "job");
    const RunResult run = installation.run({"-dravel5", "-oNoUi"}, environment);
    EXPECT_NE(run.exitStatus, 0);
    EXPECT_FALSE(submitted());
}

}  // namespace
}  // namespace kest::e2e
