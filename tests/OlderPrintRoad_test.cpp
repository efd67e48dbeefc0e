// The older model's print road through the real kestrun, the older host and libOpalisProK2 on the
// staged sample queue "opalispro": the job file the spooler is given, how it is submitted, and
// the runs that must not print.
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/Ghostscript.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "PrivateScheduler.h"
#include "SampleInstallation.h"
#include "SampleJobs.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr const char* kTransmit = "opalispro-kdw";

// The staged installation with its sample queues, printing with the recording spooler.
class OlderPrintRoad : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        for (const char* staged : {"lib/libuikit.so", "plugins/older/libOpalisProK2.so",
                                   "db/kestrun.db", "db/que.zdb", "testfiles/ProtoConfig.xml"}) {
            fs::remove(installation.root() / staged);
            ASSERT_TRUE(installation.linkFromStage(staged)) << staged;
        }
        environment = OlderPrinting(installation, kTransmit);
        installation.writeFile("job.ps", kTwoPagePostScript);
    }
    RunResult print(std::vector<std::string> options, const std::string& file = "job.ps")
    {
        std::vector<std::string> arguments = {"-dopalispro", "-oNoUi"};
        for (const std::string& option : options) arguments.push_back("-o" + option);
        if (!file.empty()) arguments.push_back(file);
        fs::remove(installation.root() / "spooler" / "args");
        fs::remove(installation.root() / "spooler" / "job");
        return installation.run(arguments, environment);
    }
    std::vector<std::string> spoolerArguments() const
    {
        std::vector<std::string> lines;
        std::istringstream in(installation.readFile("spooler/args"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    std::string job() const { return installation.readFile("spooler/job"); }
    // Ghostscript renders the job after its transmit header.
    test::GhostscriptRun render(const std::string& jobFile) const
    {
        installation.writeFile("rendered.ps",
                               jobFile.substr(std::min(jobFile.find("%!PS"), jobFile.size())));
        return test::RenderWithGhostscript((installation.root() / "rendered.ps").string());
    }
    // The files left in the transmit queue's spool folder (without the job counter).
    std::vector<std::string> leftInSpool() const
    {
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(installation.root() / "spool" / kTransmit))
            if (entry.path().filename() != ".seq") files.push_back(entry.path().filename());
        return files;
    }

    Installation installation;
    std::map<std::string, std::string> environment;
};

TEST_F(OlderPrintRoad, SubmissionFollowsThePrintingSubsystem)
{
    std::string host(256, '\0');
    ::gethostname(host.data(), host.size() - 1);
    host.resize(std::strlen(host.c_str()));
    const struct {
        const char* subsystem;
        const char* program;
    } cases[] = {{"V5", "lp"}, {"CUPS", "lpr"}, {"BSD", "lpr"}, {"Plan9", "lp"}};
    int jobNumber = 0;
    for (const auto& c : cases) {
        environment["KEST_PrintingSubsystem"] = c.subsystem;
        const RunResult run = print({});
        EXPECT_EQ(run.exitStatus, 0) << installation.log();
        const std::vector<std::string> arguments = spoolerArguments();
        ASSERT_FALSE(arguments.empty()) << c.subsystem;
        EXPECT_EQ(arguments.front(), c.program);
        char number[8];
        std::snprintf(number, sizeof number, "%03d", ++jobNumber);
        // The job file: the spool file's name (job number and host name) + "." + process id.
        EXPECT_THAT(arguments.back(),
                    StartsWith((installation.root() / "spool" / kTransmit).string() + "/dfA" +
                               number + host + "."));
        EXPECT_TRUE(leftInSpool().empty()) << c.subsystem;
    }
    EXPECT_THAT(spoolerArguments(), ElementsAre("lp", "-c", "-d", kTransmit, ::testing::_));
}

TEST_F(OlderPrintRoad, TheJobFileHoldsTheHeaderTicketAndCopiesAndRenders)
{
    ASSERT_EQ(print({"Copies=3", "JobType=Sample", "AdvPaperType=AdvTransparency",
                     "SeparatorType=PrintedSeparator", "SeparatorColor=SeparatorBlue",
                     "PrintQuality=PQ1200x1200"})
                  .exitStatus,
              0)
        << installation.log();
    const std::string received = job();
    EXPECT_EQ(received, ModelGolden("OpalisProK2", "sample-copies.kdw", received));
    const test::GhostscriptRun run = render(received);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 2);
}

TEST_F(OlderPrintRoad, OtherKindsGoOutAloneAndTextIsLaidOut)
{
    const std::string pdf("%PDF-1.4\n\0\xff%%EOF\n", 15);
    installation.writeFile("doc.pdf", pdf);
    ASSERT_EQ(print({"Copies=3"}, "doc.pdf").exitStatus, 0) << installation.log();
    EXPECT_EQ(job(),
              ".kdw 127.0.0.1 1 Unknown opalispro-raw doc.pdf CFFirst doc.pdf\n.file 15\n" + pdf);

    std::string text;
    for (int i = 1; i <= 100; ++i) text += "Line " + std::to_string(i) + "\n";
    installation.writeFile("notes.txt", text);
    ASSERT_EQ(print({}, "notes.txt").exitStatus, 0) << installation.log();
    const std::string laidOut = job();
    EXPECT_THAT(laidOut, HasSubstr("%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n"));
    EXPECT_THAT(laidOut, HasSubstr("/kestTextFont /Courier findfont 10 scalefont def\n"));
    const test::GhostscriptRun run = render(laidOut);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 2);
}

TEST_F(OlderPrintRoad, RunsThatDoNotPrintEndWithStatusOne)
{
    // No file to print: nothing goes out (not the host's table of hosts).
    RunResult run = print({}, "");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_TRUE(installation.logContains("MainPrint() - no file to print")) << installation.log();
    EXPECT_FALSE(fs::exists(installation.root() / "spooler" / "args"));

    // A secure job without its passcode never goes out as an open one.
    run = print({"JobType=Secure"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_FALSE(fs::exists(installation.root() / "spooler" / "args"));
    EXPECT_TRUE(leftInSpool().empty());

    // The spooler refuses the job: the job file stays for another try.
    environment["SPOOLER_EXIT"] = "1";
    run = print({});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_TRUE(installation.logContains("the spooler did not take the job")) << installation.log();
    EXPECT_EQ(leftInSpool().size(), 1u);
    environment.erase("SPOOLER_EXIT");

    // No printing subsystem: said on standard output, nothing submitted.
    environment.erase("KEST_PrintingSubsystem");
    environment["CUPS_SERVER"] = (installation.root() / "no-scheduler").string();
    environment["PATH"] = (installation.root() / "nowhere").string();
    run = print({});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_THAT(run.out, HasSubstr("Couldn't determine the printing subsystem\n"));
    EXPECT_FALSE(fs::exists(installation.root() / "spooler" / "args"));
}

TEST_F(OlderPrintRoad, TheRealSpoolerDeliversTheJobToThePrinter)
{
    if (geteuid() != 0)
        GTEST_SKIP()
            << "the private CUPS scheduler needs root; run the tests as root to include it";
    if (::access("/usr/bin/lpr", X_OK) != 0) GTEST_SKIP() << "lpr (cups-bsd) is not installed";
    PrinterListener printer;
    ASSERT_GT(printer.port(), 0);
    char folder[] = "/tmp/kestrun-cups-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    PrivateScheduler scheduler(folder, kTransmit, printer.port());
    ASSERT_TRUE(scheduler.started());

    // The real lpr, found as CUPS answers.
    const char* path = std::getenv("PATH");
    environment["PATH"] = path ? path : "/usr/bin:/bin";
    environment["CUPS_SERVER"] = scheduler.server();
    environment.erase("KEST_PrintingSubsystem");
    ASSERT_EQ(print({}).exitStatus, 0) << installation.log();
    EXPECT_TRUE(leftInSpool().empty());

    const std::string received = printer.received();
    EXPECT_EQ(received, ModelGolden("OpalisProK2", "plain.kdw", received))
        << "received " << received.size() << " bytes";
    // The header's byte count is the spool file's size.
    const std::size_t body = received.find("%!PS");
    ASSERT_NE(body, std::string::npos);
    EXPECT_THAT(received.substr(0, body),
                HasSubstr(".file " + std::to_string(received.size() - body) + "\n"));
    const test::GhostscriptRun run = render(received);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 2);
}

}  // namespace
}  // namespace kest::e2e
