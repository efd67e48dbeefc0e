// The older model's print road through the real kestrun, the older host and libOpalisProK2 on the
// staged sample queue "opalispro": the job file the spooler is given, how it is submitted, and
// the runs that must not print.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/ChildProcess.h>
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
using ::testing::Not;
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
        return PrintWithoutWindow(installation, environment, "opalispro", options, file);
    }
    std::vector<std::string> spoolerArguments() const
    {
        std::vector<std::string> lines;
        std::istringstream in(installation.readFile("spooler/args"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    std::string job() const
    {
        return WithHeaderUser(installation.readFile("spooler/job"), "alice");
    }
    // Ghostscript renders the job after its transmit header.
    test::GhostscriptRun render(const std::string& jobFile) const
    {
        return RenderFromHeader(installation, jobFile);
    }
    std::vector<std::string> leftInSpool() const { return LeftInSpool(installation, kTransmit); }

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
              ".kdw 127.0.0.1 1 alice opalispro-raw doc.pdf CFFirst doc.pdf\n.file 15\n" + pdf);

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

    // A copy count that is no whole number in the model's range, as -c gives it or -o.
    for (const char* copies : {"-c2x", "-c0", "-oCopies=2.5"}) {
        SCOPED_TRACE(copies);
        run = installation.run({"-dopalispro", "-oNoUi", copies, "job.ps"}, environment);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_TRUE(installation.logContains(std::string("Copies=") +
                                             (copies[1] == 'c' ? copies + 2 : copies + 9) +
                                             " is not a whole number from 1 to "))
            << installation.log();
        EXPECT_FALSE(fs::exists(installation.root() / "spooler" / "args"));
    }
    // A non-digit after -c is no count: the job prints its one copy.
    for (const char* none : {"-cabc", "-c-1"}) {
        SCOPED_TRACE(none);
        run = installation.run({"-dopalispro", "-oNoUi", none, "job.ps"}, environment);
        EXPECT_EQ(run.exitStatus, 0) << installation.log();
        EXPECT_THAT(job(), HasSubstr("<< /NumCopies 1 >> setpagedevice"));
        fs::remove(installation.root() / "spooler" / "args");
    }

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

    // A transmit queue that was never set up: the log says how to set it up.
    fs::remove_all(installation.root() / "spool" / kTransmit);
    run = print({});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_TRUE(installation.logContains(
        "MainPrint() - The spool folder " + (installation.root() / "spool" / kTransmit).string() +
        "/ of the transmit queue opalispro-kdw does not exist: set the queue up, as root, with "
        "scripts/add-transmit-queue.sh opalispro-kdw <printer address>"))
        << installation.log();
}

// The options of the plugin's option help that name no feature: a secure job's passcode, which
// never goes out in the clear nor with fewer than four digits, and a file relayed without
// anything of the driver's. The login is the job's user when -u names none.
TEST_F(OlderPrintRoad, TheCommandLinesOwnOptions)
{
    ASSERT_EQ(print({"JobType=Secure", "Secure=1234"}).exitStatus, 0) << installation.log();
    const std::string secure = job();
    EXPECT_THAT(secure, StartsWith(".kdw 127.0.0.1 1 alice opalispro-raw job.ps "));
    EXPECT_THAT(secure, HasSubstr("%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_SECURE_PRINT;\n"
                                  "%%OID_ATT_JOB_PASSWORD \""));
    EXPECT_THAT(secure.substr(secure.find("%!PS")), Not(HasSubstr("1234")));
    EXPECT_THAT(installation.log(), Not(HasSubstr("1234")));
    for (const char* passcode : {"12", "12345678901", "12a4"}) {
        SCOPED_TRACE(passcode);
        const RunResult run = print({"JobType=Secure", std::string("Secure=") + passcode});
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_FALSE(fs::exists(installation.root() / "spooler" / "args"));
        EXPECT_TRUE(installation.logContains("option refused: Secure")) << installation.log();
    }

    ASSERT_EQ(print({"Relay", "Copies=3"}).exitStatus, 0) << installation.log();
    const std::string relayed = job();
    EXPECT_THAT(relayed,
                testing::EndsWith(".file " + std::to_string(std::strlen(kTwoPagePostScript)) +
                                  "\n" + kTwoPagePostScript));
}

// Every job defines the toner saver the lighten and darken code reads, before that code.
TEST_F(OlderPrintRoad, TheTonerSaverIsDefinedBeforeItIsUsed)
{
    ASSERT_EQ(print({}).exitStatus, 0) << installation.log();
    const std::string received = job();
    const std::size_t defined = received.find("userdict /corvaneTonerSaver 0 put");
    ASSERT_NE(defined, std::string::npos) << received;
    EXPECT_EQ(received.find("corvaneTonerSaver"), defined + std::strlen("userdict /"));
    EXPECT_LT(defined, received.find("/DensityControl 0 /TonerSaver corvaneTonerSaver"));
}

TEST_F(OlderPrintRoad, TheRealSpoolerDeliversTheJobToThePrinter)
{
    if (const char* why = PrivateSchedulerUnavailable()) GTEST_SKIP() << why;
    PrinterListener printer;
    ASSERT_GT(printer.port(), 0);
    const auto scheduler = UsePrivateScheduler(printer, kTransmit, environment);
    ASSERT_NE(scheduler, nullptr);
    ASSERT_EQ(print({}).exitStatus, 0) << installation.log();
    EXPECT_TRUE(leftInSpool().empty());

    const std::string received = WithHeaderUser(printer.received(), "alice");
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

// The source conversion with the staged a2ps and image converter: text laid out N-up and images
// become PostScript in the spool folder, framed like any PostScript job, and the converted file
// goes once the job was handed over.
class OlderConversion : public OlderPrintRoad {
  protected:
    void SetUp() override
    {
        OlderPrintRoad::SetUp();
        for (const char* staged : {"bin/bin/a2ps", "bin/etc/a2ps.cfg", "bin/imgcv"})
            ASSERT_TRUE(installation.linkFromStage(staged)) << staged;
        // The spooler also notes what the spool folder holds while it has the job.
        RecordSpoolFolder(installation, kTransmit);
    }
    std::string spooledDuringTheJob() const { return installation.readFile("spooler/spool"); }
};

TEST_F(OlderConversion, TextAtNup2HasTwoPagesOnEachSheet)
{
    std::string text;
    for (int i = 1; i <= 100; ++i) text += "Line " + std::to_string(i) + "\n";
    installation.writeFile("notes.txt", text);
    ASSERT_EQ(print({"NUpSetting=Nup2"}, "notes.txt").exitStatus, 0) << installation.log();
    const std::string laidOut = job();
    EXPECT_THAT(laidOut, HasSubstr("%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n"));
    EXPECT_THAT(laidOut, HasSubstr("%%Creator: a2ps"));
    EXPECT_THAT(laidOut, HasSubstr("Line 100"));
    // The writer's one page per sheet took two pages for these lines (see above).
    const test::GhostscriptRun run = render(laidOut);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 1);
    EXPECT_THAT(spooledDuringTheJob(), HasSubstr("notes.txt.a2ps\n"));
    EXPECT_TRUE(leftInSpool().empty());
}

TEST_F(OlderConversion, ImagesBecomeOnePageInTheirProportions)
{
    // A picture twice as wide as high, in every format the road converts.
    std::string picture = "P6\n80 40\n255\n";
    for (int i = 0; i < 80 * 40; ++i) picture += std::string("\x20\x60\xa0", 3);
    installation.writeFile("picture.ppm", picture);
    const std::string ppm = (installation.root() / "picture.ppm").string();
    const struct {
        const char* file;
        const char* maker;
    } images[] = {{"job.tif", "pnmtotiff"},
                  {"job.gif", "pamtogif"},
                  {"job.jpg", "pnmtojpeg"},
                  {"job.ras", "pnmtorast"}};
    for (const auto& image : images) {
        SCOPED_TRACE(image.file);
        int status = -1;
        // Grouped, so that what the maker says does not go into the picture.
        test::RunShell("{ " + std::string(image.maker) + " '" + ppm + "' > '" +
                           (installation.root() / image.file).string() + "'; }",
                       &status);
        ASSERT_EQ(status, 0);
        ASSERT_EQ(print({}, image.file).exitStatus, 0) << installation.log();
        const std::string received = job();
        EXPECT_THAT(received, HasSubstr("%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n"));
        const test::GhostscriptRun run = render(received);
        EXPECT_EQ(run.status, 0) << run.messages;
        ASSERT_EQ(run.pages, 1);
        ASSERT_EQ(run.extents.size(), 1u);
        EXPECT_NEAR(run.extents[0].first / run.extents[0].second, 2.0, 0.05);
        // While the spooler has the job: the job file and the converted picture, no
        // intermediate image; afterwards nothing.
        const std::string during = spooledDuringTheJob();
        EXPECT_THAT(during, HasSubstr(std::string(image.file) + ".ps\n"));
        EXPECT_EQ(std::count(during.begin(), during.end(), '\n'), 2) << during;
        EXPECT_TRUE(leftInSpool().empty());
    }
}

TEST_F(OlderConversion, AnImageThatCannotBeConvertedGoesInAsItIs)
{
    // A TIFF signature with nothing readable after it.
    const std::string broken("II*\0garbage", 11);
    installation.writeFile("broken.tif", broken);
    ASSERT_EQ(print({}, "broken.tif").exitStatus, 0) << installation.log();
    EXPECT_THAT(job(), testing::EndsWith(".file 11\n" + broken));
    EXPECT_TRUE(installation.logContains("broken.tif is not converted")) << installation.log();
    EXPECT_TRUE(leftInSpool().empty());
}

TEST_F(OlderConversion, ABookletOfEightPagesIsFourSheetSides)
{
    // The command line may not set the page layout: the window does.
    installation.writeFile("eight.ps", NumberedPagesPostScript(8));
    // A queue of the model with its window, on the same transmit queue.
    fs::remove(installation.root() / "db" / "que.zdb");
    installation.writeQueues(
        "[default]\nqueue = opalisbook\n\n[queue opalisbook]\ntransmit = opalispro-kdw\n"
        "lpd = opalispro-raw\nmodel = OpalisProK2A\ntype = 0\nui = yes\n\n"
        "[transmit opalispro-kdw]\ntarget = 127.0.0.1\n");
    installation.writeFile("script.txt",
                           "choose \"PageLayout\" \"BookletLayout\"\npress \"Print Button\"\n");
    environment["KEST_GuiScript"] = (installation.root() / "script.txt").string();
    environment["KEST_GuiTranscript"] = (installation.root() / "transcript.txt").string();
    const auto printBooklet = [&](const std::string& file) {
        fs::remove(installation.root() / "spooler" / "job");
        return installation.run({"-dopalisbook", file}, environment);
    };
    ASSERT_EQ(printBooklet("eight.ps").exitStatus, 0) << installation.log();
    std::string received = job();
    EXPECT_THAT(received, HasSubstr("%%CVQ C3DBMIncluded"));
    EXPECT_THAT(received, HasSubstr("%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n"));
    test::GhostscriptRun run = render(received);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 4);
    EXPECT_TRUE(leftInSpool().empty());

    // A job the booklet cannot impose (no page comments) goes out as it is.
    installation.writeFile("plain.ps",
                           "%!PS\n/Helvetica findfont 24 scalefont setfont\n"
                           "72 720 moveto (Plain) show showpage\n");
    ASSERT_EQ(printBooklet("plain.ps").exitStatus, 0) << installation.log();
    received = job();
    EXPECT_THAT(received, Not(HasSubstr("%%CVQ C3DBMIncluded")));
    run = render(received);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 1);
    EXPECT_TRUE(leftInSpool().empty());
}

// Every older sample queue prints a job without a window straight away: no printer answers status
// queries behind them, so none may ask one. The queues as the models keep them, their printer a
// port of loopback that this test watches.
TEST(OlderSampleQueues, NoneAsksThePrinterForStatusWithoutAWindow)
{
    Installation installation;
    ASSERT_FALSE(installation.root().empty());
    const int watch = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    ASSERT_GE(watch, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(watch, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(getsockname(watch, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string printer = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));

    // The staged host, every staged older plugin and library, and the models' records.
    const char* stageVariable = std::getenv("KEST_STAGE_DIR");
    const fs::path stage = stageVariable ? stageVariable : KEST_BUILT_STAGE_DIR;
    for (const char* folder : {"lib", "plugins/older"}) {
        for (const auto& entry : fs::directory_iterator(stage / folder))
            if (entry.is_regular_file())
                ASSERT_TRUE(installation.linkFromStage(std::string(folder) + "/" +
                                                       entry.path().filename().string()));
    }
    for (const char* staged : {"db/kestrun.db", "testfiles/ProtoConfig.xml"}) {
        fs::remove(installation.root() / staged);
        ASSERT_TRUE(installation.linkFromStage(staged)) << staged;
    }
    // The sample queues of each older model whose plugin is staged, aimed at the watched port.
    std::string queues;
    std::vector<std::pair<std::string, std::string>> sampleQueues;  // queue, transmit queue
    const std::regex queueLine(R"(^\[queue (\S+)\])"), transmitLine(R"(^transmit\s*=\s*(\S+))");
    for (const auto& folder : fs::directory_iterator(fs::path(KEST_MODELS_DIR) / "older")) {
        const fs::path conf = folder.path() / "sample-queues.conf";
        if (!fs::exists(conf) || !fs::exists(stage / "plugins/older" /
                                             ("lib" + folder.path().filename().string() + ".so")))
            continue;
        std::ifstream in(conf);
        for (std::string line; std::getline(in, line);) {
            std::smatch match;
            if (std::regex_search(line, match, queueLine)) sampleQueues.push_back({match[1], ""});
            if (std::regex_search(line, match, transmitLine) && !sampleQueues.empty())
                sampleQueues.back().second = match[1];
            if (line.rfind("target", 0) == 0) line = "target = " + printer;
            queues += line + "\n";
        }
    }
    ASSERT_GE(sampleQueues.size(), 7u) << "the seven older sample queues are staged";
    installation.writeQueues(queues);

    std::map<std::string, std::string> environment = OlderPrinting(installation, "");
    // Should a queue ask all the same, its run need not wait long for the silence.
    environment["KEST_SnmpTimeout"] = "200";
    environment["KEST_SnmpRetries"] = "0";
    installation.writeFile("job.ps", kTwoPagePostScript);
    for (const auto& [queue, transmit] : sampleQueues) {
        fs::create_directories(installation.root() / "spool" / transmit);
        fs::remove(installation.root() / "spooler" / "job");
        const RunResult run = installation.run({"-d" + queue, "-oNoUi", "job.ps"}, environment);
        // Line B's queue starts and ends without a print road yet: its status requests alone.
        if (queue != "ravel7") {
            EXPECT_EQ(run.exitStatus, 0) << queue << "\n" << installation.log();
            EXPECT_TRUE(fs::exists(installation.root() / "spooler" / "job")) << queue;
        }
        char datagram[2048];
        int requests = 0;
        while (recv(watch, datagram, sizeof datagram, 0) > 0) ++requests;
        EXPECT_EQ(requests, 0) << queue << " asked the printer for its status";
    }
    close(watch);
}

}  // namespace
}  // namespace kest::e2e
