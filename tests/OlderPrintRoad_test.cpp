// The older model's print road through the real kestrun, the older host and libOpalisProK2 on the
// staged sample queue "opalispro": the job file the spooler is given, how it is submitted, and
// the runs that must not print.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/ChildProcess.h>
#include <testsupport/DynamicSymbols.h>
#include <testsupport/Files.h>
#include <testsupport/Ghostscript.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "OlderSampleQueues.h"
#include "PrintStreams.h"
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

// A choice the model's rules change (punching without a punch unit) is logged, and the job prints
// with the rules' choice as before.
TEST_F(OlderPrintRoad, AChoiceTheModelsRulesChangeIsLogged)
{
    ASSERT_EQ(print({"PKeyPunchFold=HolePunchOn"}).exitStatus, 0) << installation.log();
    EXPECT_TRUE(installation.logContains(
        "ProcessCommandLineOptions() - PKeyPunchFold=HolePunchOn changed to HolePunchOff by the "
        "model's rules"))
        << installation.log();
    EXPECT_THAT(job(), HasSubstr("%%BeginFeature: *PKeyPunchFold HolePunchOff\n"));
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

TEST_F(OlderConversion, AnImageThatCannotBeConvertedIsNotSent)
{
    // A TIFF signature with nothing readable after it: its bytes would print as garbage.
    const std::string broken("II*\0garbage", 11);
    installation.writeFile("broken.tif", broken);
    EXPECT_EQ(print({}, "broken.tif").exitStatus, 1) << installation.log();
    EXPECT_FALSE(fs::exists(installation.root() / "spooler" / "args"));
    EXPECT_TRUE(installation.logContains("broken.tif is not converted")) << installation.log();
    EXPECT_TRUE(installation.logContains(
        "MainPrint() - the picture's conversion by imgcv failed for broken.tif, which would go to "
        "the printer as it is; nothing printed"))
        << installation.log();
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

    const std::vector<OlderSampleQueue> sampleQueues =
        InstallOlderSampleQueues(installation, printer);
    ASSERT_GE(sampleQueues.size(), 7u) << "the seven older sample queues are staged";
    installation.setBuildPolicy(BuildPolicy::Plain);

    std::map<std::string, std::string> environment = OlderPrinting(installation, "");
    // Should a queue ask all the same, its run need not wait long for the silence.
    environment["KEST_SnmpTimeout"] = "200";
    environment["KEST_SnmpRetries"] = "0";
    installation.writeFile("job.ps", kTwoPagePostScript);
    for (const auto& [queue, transmit, plugin] : sampleQueues) {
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

// Every older sample queue and its model's documents as the build made them, printing with the
// recording spooler.
class OlderSampleQueuesPrinting : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        sampleQueues = InstallOlderSampleQueues(installation, "127.0.0.1");
        ASSERT_GE(sampleQueues.size(), 40u) << "every older sample queue is staged";
        // The converters the roads start for text, manual pages and pictures.
        for (const char* staged : {"bin/bin/a2ps", "bin/etc/a2ps.cfg", "bin/imgcv"})
            ASSERT_TRUE(installation.linkFromStage(staged)) << staged;
        ASSERT_GE(sampleQueues.size(), 40u) << "every older sample queue is staged";
        environment = OlderPrinting(installation, "");
        installation.writeFile("job.ps", kTwoPagePostScript);
        installation.writeFile("device.ps", kDeviceProcedures);
    }
    // The job file the queue's run of `file` with the options handed the spooler ("" when none).
    std::string print(const std::string& queue, const std::vector<std::string>& options,
                      const std::string& file = "job.ps")
    {
        last = PrintWithoutWindow(installation, environment, queue, options, file);
        const fs::path job = installation.root() / "spooler" / "job";
        return fs::exists(job) ? installation.readFile("spooler/job") : "";
    }
    // The job the GUI script prints in the window of the queue's "-window" twin, started with the
    // further arguments; "" when nothing printed.
    std::string printFromWindow(const std::string& queue, const std::string& script,
                                std::vector<std::string> arguments)
    {
        installation.writeFile("script.txt", script);
        std::map<std::string, std::string> window = environment;
        window["KEST_GuiScript"] = (installation.root() / "script.txt").string();
        window["KEST_GuiTranscript"] = (installation.root() / "transcript.txt").string();
        fs::remove(installation.root() / "spooler" / "job");
        arguments.insert(arguments.begin(), "-d" + queue + "-window");
        last = installation.run(arguments, window);
        const fs::path job = installation.root() / "spooler" / "job";
        return fs::exists(job) ? installation.readFile("spooler/job") : "";
    }
    // Ghostscript runs the PostScript after the device's procedures.
    test::PageDeviceRun render(const std::string& postscript) const
    {
        installation.writeFile("rendered.ps", postscript);
        return test::RenderPageDevices({(installation.root() / "device.ps").string(),
                                        (installation.root() / "rendered.ps").string()});
    }
    // The last run's job rendered, once the run ended with status 0 and printed it; none (the
    // failure reported) otherwise.
    std::optional<test::PageDeviceRun> renderPrinted(const std::string& job) const
    {
        EXPECT_EQ(last.exitStatus, 0) << installation.log();
        if (job.empty()) {
            ADD_FAILURE() << "nothing printed";
            return std::nullopt;
        }
        test::PageDeviceRun run = render(JobPostScript(job));
        EXPECT_EQ(run.status, 0) << run.messages;
        return run;
    }

    Installation installation;
    std::vector<OlderSampleQueue> sampleQueues;
    std::map<std::string, std::string> environment;
    RunResult last;
};

// A generated document of an older plugin.
std::string OlderDocument(const std::string& plugin, const std::string& symbol)
{
    std::ifstream in(fs::path(KEST_OLDER_DOCUMENTS_DIR) / plugin / "xml" / (symbol + ".xml"));
    return test::ReadStream(in);
}

// The long-edge duplex option of the model's Duplex feature, by whichever of the names the
// models give it; "" when it has none of them.
std::string LongEdgeDuplex(const std::string& plugin)
{
    const std::string features = OlderDocument(plugin, "pPrintDriverXMLData");
    const std::size_t begin = features.find("<Feature Keyword=\"Duplex\"");
    const std::string duplex =
        begin == std::string::npos
            ? ""
            : features.substr(begin, features.find("</Feature>", begin) - begin);
    // An option's own name, not the former name an option may carry beside it.
    for (const char* option : {"NoTumble", "DuplexLongEdge", "LongEdge"})
        if (duplex.find(" Keyword=\"" + std::string(option) + "\"") != std::string::npos)
            return option;
    return "";
}

// A page's size in whole points and whether it is two-sided, as "595x842 duplex".
std::string PageText(double width, double height, bool duplex)
{
    return std::to_string(std::lround(width)) + "x" + std::to_string(std::lround(height)) +
           (duplex ? " duplex" : " simplex");
}

// A size other than the default, duplex and a tray chosen on the command line reach every page
// of every older sample queue's job. Where the model's media code is one only its printer runs,
// the row says so and the job's ticket is checked instead: its media size and sides.
TEST_F(OlderSampleQueuesPrinting, TheChosenSizeAndDuplexReachEveryPage)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    struct Row {
        const char* queue;
        std::vector<std::string> options;  // size and tray (the long-edge duplex is added)
        double width;                      // the chosen size, in points
        double height;
        bool deviceOnlyMedia;  // the size and duplex are in a code only the printer runs
    };
    const std::vector<std::string> a4 = {"QelPaperSize=AdvA4", "QelPaperTray=AdvTray1"};
    const std::vector<std::string> a3 = {"QelPaperSize=AdvA3", "QelPaperTray=AdvTray1"};
    const Row rows[] = {
        {"opalispro", a4, 595, 842, false},
        {"opalis3", a4, 595, 842, false},
        {"opalis4", a4, 595, 842, false},
        {"opalis5", a4, 595, 842, false},
        {"opalis6", a4, 595, 842, false},
        {"opalis7", a4, 595, 842, false},
        {"opalis8", a4, 595, 842, false},
        {"opalis9", a4, 595, 842, false},
        // The Opalis K10's and Tintara T3's media code opens with "2 dict dup": the device's.
        {"opalis10", a4, 595, 842, true},
        {"opalis11", a4, 595, 842, false},
        {"opalis12", a4, 595, 842, false},
        {"opalis13", a4, 595, 842, false},
        // A4 is line C's default.
        {"opalis14", a3, 842, 1191, false},
        {"opalis15", a3, 842, 1191, false},
        {"opalis16", a3, 842, 1191, false},
        {"opalis17", a4, 595, 842, false},
        {"opalis18", a4, 595, 842, false},
        {"opalis19", a4, 595, 842, false},
        {"opalis20", {"AdvPaperSize=AdvA4", "AdvPaperTray=Tray2"}, 595, 842, false},
        {"ravel4", a4, 595, 842, false},
        // Line A's media code reads /PostRenderingEnhanceDetails of the device's page device.
        {"ravel5", a4, 595, 842, true},
        {"ravel6", a4, 595, 842, false},
        {"ravel7", a4, 595, 842, false},
        {"ravel8", a4, 595, 842, false},
        {"ravel9", a4, 595, 842, false},
        // A4 is the Ravel R10's default, and it has no A3.
        {"ravel10", {"QelPaperSize=AdvLegal", "QelPaperTray=AdvTray1"}, 612, 1008, false},
        {"ravel11", a4, 595, 842, false},
        {"ravel12", a4, 595, 842, false},
        {"ravel13", a4, 595, 842, false},
        {"ravel14", a4, 595, 842, false},
        {"ravel15", a4, 595, 842, false},
        {"ravel16", a4, 595, 842, false},
        {"ravel17", {"AdvPaperSize=AdvA4", "AdvPaperTray=Tray1"}, 595, 842, false},
        {"ravel18", a4, 595, 842, false},
        {"ravel19", a4, 595, 842, false},
        {"ravel20", a4, 595, 842, false},
        {"ravel21", a4, 595, 842, false},
        {"tintara2", a4, 595, 842, false},
        {"tintara3", a4, 595, 842, true},
        {"tintara4", a4, 595, 842, true},
    };
    // A sample queue a new model adds is a new row.
    std::set<std::string> withRows;
    for (const Row& row : rows) withRows.insert(row.queue);
    for (const OlderSampleQueue& sample : sampleQueues)
        EXPECT_TRUE(withRows.count(sample.queue)) << sample.queue << " has no row";

    for (const Row& row : rows) {
        SCOPED_TRACE(row.queue);
        const auto sample =
            std::find_if(sampleQueues.begin(), sampleQueues.end(),
                         [&](const OlderSampleQueue& queue) { return queue.queue == row.queue; });
        ASSERT_NE(sample, sampleQueues.end()) << "no sample queue";
        std::vector<std::string> options = row.options;
        options.push_back("Duplex=" + LongEdgeDuplex(sample->plugin));
        const std::string job = print(row.queue, options);
        EXPECT_EQ(last.exitStatus, 0) << installation.log();
        if (job.empty()) {
            ADD_FAILURE() << "nothing printed";
            continue;
        }
        const std::string chosen = PageText(row.width, row.height, true);
        if (row.deviceOnlyMedia) {
            const auto [width, height] = TicketMediaSize(job);
            const bool twoSided =
                job.find("<sides syntax=\"keyword\">two-sided-long-edge</sides>") !=
                std::string::npos;
            EXPECT_EQ("ticket " + PageText(width, height, twoSided), "ticket " + chosen);
            continue;
        }
        const test::PageDeviceRun run = render(JobPostScript(job));
        EXPECT_EQ(run.status, 0) << run.messages;
        std::string pages;
        for (const test::RenderedPage& page : run.pages)
            pages += PageText(page.width, page.height, page.duplex) + "; ";
        EXPECT_EQ(pages, chosen + "; " + chosen + "; ") << run.messages;
    }
}

// A secure job of a PDF, a file no older road frames with the model's hold (it goes to the
// printer as it is): refused with status 1, the job type and the file's kind logged, nothing
// sent or left in the spool folder; never an open print. One row per line.
TEST_F(OlderSampleQueuesPrinting, ASecureJobOfAPdfIsNeverAnOpenPrint)
{
    installation.writeFile("doc.pdf", "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\n%%EOF\n");
    // The first line and its K9, the second line, lines A and B (the Ravel R10's hold a PJL
    // header), lines C, D and E.
    for (const char* queue : {"opalispro", "opalis9", "opalis6", "ravel5", "ravel7", "ravel10",
                              "opalis14", "opalis17", "ravel16"}) {
        SCOPED_TRACE(queue);
        const auto sample = std::find_if(
            sampleQueues.begin(), sampleQueues.end(),
            [&](const OlderSampleQueue& sampleQueue) { return sampleQueue.queue == queue; });
        ASSERT_NE(sample, sampleQueues.end()) << "no sample queue";
        EXPECT_EQ(print(queue, {"JobType=Secure", "Secure=1234"}, "doc.pdf"), "");
        EXPECT_EQ(last.exitStatus, 1) << installation.log();
        EXPECT_TRUE(installation.logContains("a Secure job cannot carry a PDF file"))
            << installation.log();
        EXPECT_TRUE(LeftInSpool(installation, sample->transmit).empty());
    }
}

// The keyword of the option at `index` of the feature in the model's feature definition; "" when
// the model has no such feature or option.
std::string FeatureOption(const std::string& plugin, const std::string& feature, int index)
{
    const std::string features = OlderDocument(plugin, "pPrintDriverXMLData");
    const std::size_t begin = features.find("<Feature Keyword=\"" + feature + "\"");
    if (begin == std::string::npos) return "";
    const std::string block = features.substr(begin, features.find("</Feature>", begin) - begin);
    static const std::regex option(R"(<Option\s[^>]*\bKeyword="([^"]*)\")");
    int at = 0;
    for (auto it = std::sregex_iterator(block.begin(), block.end(), option);
         it != std::sregex_iterator(); ++it) {
        if (at++ == index) return (*it)[1];
    }
    return "";
}

// A GIF picture of one pixel.
constexpr char kOnePixelGif[] =
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff\x21\xf9\x04\x01\x00\x00\x00\x00"
    "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b";

// A print file's name never reaches a shell: a manual page in roff, text laid out two pages a
// sheet and a GIF, each under a name a shell would run or stumble on, print on every older sample
// queue, and nothing the names would run has run. The names take turns, so that each meets each
// kind of file and each line's road.
TEST_F(OlderSampleQueuesPrinting, NoPrintFileNameReachesAShell)
{
    // What the names would make, were they run: in the installation (the run's folder), the
    // test's folder or the temporary folder.
    const std::string made = "kest-injected-" + std::to_string(::getpid());
    const std::vector<fs::path> places = {installation.root(), fs::current_path(),
                                          fs::temp_directory_path()};
    const std::string names[] = {"a;touch " + made, "$(touch " + made + ")",
                                 "a`touch " + made + "`b", "a'b\"c"};
    const struct {
        const char* kind;
        std::string content;
        bool nUp;
    } files[] = {
        {"manual page", ".TH PAGE 1\n.SH NAME\npage \\- a manual page\n", false},
        {"text", "first line\nsecond line\n", true},
        {"GIF", std::string(kOnePixelGif, sizeof kOnePixelGif - 1), false},
    };
    std::size_t turn = 0;
    for (const OlderSampleQueue& sample : sampleQueues) {
        for (const auto& file : files) {
            const std::string& name = names[turn++ % std::size(names)];
            SCOPED_TRACE(sample.queue + ": " + file.kind + " named " + name);
            installation.writeFile(name, file.content);
            std::vector<std::string> options;
            const std::string twoUp = FeatureOption(sample.plugin, "NUpSetting", 1);
            if (file.nUp && !twoUp.empty()) options.push_back("NUpSetting=" + twoUp);
            const RunResult run =
                PrintWithoutWindow(installation, environment, sample.queue, options, name);
            EXPECT_EQ(run.exitStatus, 0) << installation.log();
            EXPECT_TRUE(fs::exists(installation.root() / "spooler" / "job")) << "nothing printed";
            for (const fs::path& place : places)
                EXPECT_FALSE(fs::exists(place / made)) << "the name ran in " << place;
            for (const fs::path& place : places) fs::remove(place / made);
            fs::remove(installation.root() / name);
        }
    }
}

// A conversion that is tried and fails sends nothing, and what a conversion writes takes a name
// of its job's own. On every older sample queue, with a spool folder whose path holds a blank: a
// damaged GIF is refused (status 1, the file and the conversion logged, nothing sent or left); a
// GIF or a roff manual page whose converted name a leftover file of another run holds prints
// converted, the leftover staying as it is; and so does the other kind under a name that fills a
// directory entry (each queue meets both kinds). The Tintara T3 converts no picture (its README
// says so): its GIFs go to the printer as they are.
TEST_F(OlderSampleQueuesPrinting, AFailedConversionSendsNothingAndLeftoversChangeNothing)
{
    const fs::path spool = installation.root() / "spool folder";
    environment["KEST_SpoolDirectory"] = spool.string();
    for (const OlderSampleQueue& sample : sampleQueues)
        fs::create_directories(spool / sample.transmit);
    const std::string gif(kOnePixelGif, sizeof kOnePixelGif - 1);
    const std::string page = ".TH PAGE 1\n.SH NAME\npage \\- a manual page\n";
    installation.writeFile("bad.gif", std::string("GIF89a\x01\x00garbage", 15));
    // By kind: the file under a name a leftover's holds, and under one that fills a directory
    // entry; what the converter leaves in the job.
    const struct {
        const char* kind;
        std::string content;
        const char* name;
        std::string longName;
        const char* converter;
    } kinds[] = {
        {"GIF", gif, "one.gif", std::string(246, 'g') + ".gif", "%%Creator: pnmtops"},
        {"manual page", page, "man.1", std::string(249, 'm') + ".1", "%%Creator: groff"},
    };
    for (const auto& kind : kinds) {
        installation.writeFile(kind.name, kind.content);
        installation.writeFile(kind.longName, kind.content);
    }
    const std::map<std::string, std::string> leftovers = {
        {"one.gif.ps", "%!PS\n(leftover) print\n"}, {"man.1.a2ps", "%!PS\n(leftover) print\n"}};
    std::size_t turn = 0;
    for (const OlderSampleQueue& sample : sampleQueues) {
        const fs::path folder = spool / sample.transmit;
        for (const auto& [name, content] : leftovers) std::ofstream(folder / name) << content;
        const auto& leftoverKind = kinds[turn % 2];
        const auto& longKind = kinds[++turn % 2];
        const struct {
            std::string row;
            std::string file;
            const char* converter;  // null: the conversion fails
            bool picture;
        } rows[] = {
            {"a damaged GIF", "bad.gif", nullptr, true},
            {std::string("a ") + leftoverKind.kind + " whose converted name a leftover holds",
             leftoverKind.name, leftoverKind.converter,
             leftoverKind.converter == kinds[0].converter},
            {std::string("a ") + longKind.kind + " whose name fills a directory entry",
             longKind.longName, longKind.converter, longKind.converter == kinds[0].converter},
        };
        for (const auto& row : rows) {
            SCOPED_TRACE(sample.queue + ": " + row.row);
            fs::remove(installation.root() / "kestrun.log");
            const std::string job = print(sample.queue, {}, row.file);
            if (row.picture && sample.queue == "tintara3") {
                EXPECT_EQ(last.exitStatus, 0) << installation.log();
                EXPECT_THAT(job, HasSubstr(installation.readFile(row.file)));
                EXPECT_THAT(job, Not(HasSubstr("%!PS")));
            } else if (row.converter == nullptr) {
                EXPECT_EQ(last.exitStatus, 1) << installation.log();
                EXPECT_EQ(job, "");
                EXPECT_TRUE(
                    installation.logContains("conversion by imgcv failed for bad.gif, "
                                             "which would go to the printer as it is"))
                    << installation.log();
            } else {
                EXPECT_EQ(last.exitStatus, 0) << installation.log();
                EXPECT_THAT(job, HasSubstr(row.converter));
                EXPECT_THAT(job, Not(HasSubstr("leftover")));
            }
            // The leftovers stay as they were, and the job left nothing of its own.
            std::map<std::string, std::string> left;
            for (const auto& entry : fs::directory_iterator(folder))
                if (entry.path().filename() != ".seq")
                    left[entry.path().filename()] = installation.readFile(
                        fs::relative(entry.path(), installation.root()).string());
            EXPECT_EQ(left, leftovers);
        }
    }
}

// Every road refuses an empty print file: each older sample queue without a window (status 1, the
// file logged, nothing sent or left), and the Ravel R16's and R18's own Print callbacks in their
// windows.
TEST_F(OlderSampleQueuesPrinting, AnEmptyPrintFileIsNeverPrinted)
{
    installation.writeFile("empty.ps", "");
    installation.writeFile("script.txt", "press \"Print Button\"\n");
    std::map<std::string, std::string> window = environment;
    window["KEST_GuiScript"] = (installation.root() / "script.txt").string();
    window["KEST_GuiTranscript"] = (installation.root() / "transcript.txt").string();
    std::vector<std::string> queues;
    for (const OlderSampleQueue& sample : sampleQueues) queues.push_back(sample.queue);
    queues.insert(queues.end(), {"ravel16-window", "ravel18-window"});
    for (const std::string& queue : queues) {
        SCOPED_TRACE(queue);
        const std::string sampleQueue = queue.substr(0, queue.find("-window"));
        const auto sample =
            std::find_if(sampleQueues.begin(), sampleQueues.end(),
                         [&](const OlderSampleQueue& each) { return each.queue == sampleQueue; });
        ASSERT_NE(sample, sampleQueues.end());
        fs::remove(installation.root() / "kestrun.log");
        fs::remove(installation.root() / "spooler" / "job");
        if (queue == sampleQueue)
            last = PrintWithoutWindow(installation, environment, queue, {}, "empty.ps");
        else
            last = installation.run({"-d" + queue, "empty.ps"}, window);
        EXPECT_EQ(last.exitStatus, 1) << installation.log();
        EXPECT_FALSE(fs::exists(installation.root() / "spooler" / "job"));
        EXPECT_TRUE(installation.logContains("the print file empty.ps is empty; nothing printed"))
            << installation.log();
        EXPECT_TRUE(LeftInSpool(installation, sample->transmit).empty());
    }
}

// The text Ghostscript finds on the pages of a job's PostScript, run after the device's
// procedures.
std::string ExtractedText(const Installation& installation, const std::string& postscript)
{
    installation.writeFile("extracted.ps", postscript);
    int status = -1;
    const std::string text =
        test::RunShell("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -sOutputFile=- '" +
                           (installation.root() / "device.ps").string() + "' '" +
                           (installation.root() / "extracted.ps").string() + "' 2>/dev/null",
                       &status);
    EXPECT_EQ(status, 0);
    return text;
}

// N-up lays out text. A PostScript file of five pages with two pages a sheet asked for prints its
// five pages, one a sheet, on every older model that offers N-up; never a listing of its code
// (which fits on fewer sheets).
TEST_F(OlderSampleQueuesPrinting, NUpOfAPostScriptFilePrintsItsOwnPages)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    installation.writeFile("five.ps", NumberedPagesPostScript(5));
    std::size_t rows = 0;
    for (const OlderSampleQueue& sample : sampleQueues) {
        const std::string twoUp = FeatureOption(sample.plugin, "NUpSetting", 1);
        if (twoUp.empty() || twoUp == "NupBkLet") continue;
        ++rows;
        SCOPED_TRACE(sample.queue + " with NUpSetting=" + twoUp);
        fs::remove(installation.root() / "kestrun.log");
        const std::string job = print(sample.queue, {"NUpSetting=" + twoUp}, "five.ps");
        EXPECT_EQ(last.exitStatus, 0) << installation.log();
        EXPECT_THAT(job, Not(HasSubstr("%%Creator: a2ps")));
        const test::PageDeviceRun run = render(JobPostScript(job));
        EXPECT_EQ(run.status, 0) << run.messages;
        EXPECT_EQ(run.pages.size(), 5u) << run.messages;
        const std::string text = ExtractedText(installation, JobPostScript(job));
        for (int number = 1; number <= 5; ++number)
            EXPECT_THAT(text, HasSubstr("Page " + std::to_string(number)));
        for (const char* operation : {"showpage", "findfont", "moveto", "%%Page"})
            EXPECT_THAT(text, Not(HasSubstr(operation)));
    }
    EXPECT_GE(rows, 30u) << "the older models offering N-up";
}

// Whether the model's feature definition offers a booklet: a page layout, a booklet setting or an
// N-up choice of that name.
bool OffersABooklet(const std::string& plugin)
{
    const std::string features = OlderDocument(plugin, "pPrintDriverXMLData");
    for (const char* booklet :
         {"Keyword=\"BookletLayout\"", "Keyword=\"BookletSetting\"", "Keyword=\"NupBkLet\""}) {
        if (features.find(booklet) != std::string::npos) return true;
    }
    return false;
}

// Text imposes as a booklet on every older model that offers one: seven pages of text are four
// sheet sides. The booklet is asked for as the model offers it: its option on the command line,
// or, where the command line may not set it, chosen in the model's window as a user does.
TEST_F(OlderSampleQueuesPrinting, TextImposesAsABooklet)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    const char* const pageLayout = "choose PageLayout BookletLayout\npress \"Print Button\"\n";
    const char* const bookletSetting = "choose BookletSetting BookletOn\npress \"Print Button\"\n";
    struct Row {
        const char* queue;
        const char* option;  // null: the window's script
        const char* script;
    };
    const Row rows[] = {
        {"opalispro", nullptr, pageLayout},
        {"opalis3", nullptr, pageLayout},
        {"opalis4", nullptr, pageLayout},
        {"opalis5", nullptr, pageLayout},
        {"opalis6", nullptr, pageLayout},
        {"opalis7", nullptr, pageLayout},
        {"opalis8", nullptr, pageLayout},
        {"opalis9", nullptr, pageLayout},
        {"opalis10", nullptr, pageLayout},
        {"opalis11", nullptr, pageLayout},
        {"opalis12", nullptr, pageLayout},
        {"opalis13", nullptr, pageLayout},
        {"opalis14", "PageLayout=BookletLayout", nullptr},
        {"opalis15", "PageLayout=BookletLayout", nullptr},
        {"opalis16", "PageLayout=BookletLayout", nullptr},
        {"opalis17", "NUpSetting=NupBkLet", nullptr},
        {"opalis18", "NUpSetting=NupBkLet", nullptr},
        {"opalis19", "NUpSetting=NupBkLet", nullptr},
        {"ravel4", nullptr, pageLayout},
        {"ravel5", nullptr, pageLayout},
        // The Ravel R6's booklet is two pages a sheet, laid out before the job is written.
        {"ravel6", "BookletSetting=BookletOn", nullptr},
        {"ravel7", "PageLayout=BookletLayout", nullptr},
        {"ravel8", nullptr, pageLayout},
        {"ravel9", nullptr, pageLayout},
        {"ravel10", nullptr, pageLayout},
        {"ravel11", nullptr, pageLayout},
        {"ravel12", nullptr, pageLayout},
        {"ravel13", "BookletSetting=BookletOn", nullptr},
        {"ravel14", "BookletSetting=BookletOn", nullptr},
        {"ravel15", "BookletSetting=BookletOn", nullptr},
        // Without a window the Ravel R16 and R18 print on their base library's road.
        {"ravel16", nullptr, bookletSetting},
        {"ravel17", "NUpSetting=NupBkLet", nullptr},
        {"ravel18", nullptr, bookletSetting},
        {"tintara2", nullptr, pageLayout},
        {"tintara3", "PageLayout=BookletLayout", nullptr},
        {"tintara4", nullptr, pageLayout},
    };
    // A model that offers a booklet is a row.
    std::set<std::string> withRows;
    for (const Row& row : rows) withRows.insert(row.queue);
    for (const OlderSampleQueue& sample : sampleQueues) {
        EXPECT_EQ(withRows.count(sample.queue), OffersABooklet(sample.plugin) ? 1u : 0u)
            << sample.queue;
    }

    std::string text;
    for (int page = 1; page <= 7; ++page)
        text += (page > 1 ? "\f" : "") + std::string("Page ") + std::to_string(page) + "\n";
    installation.writeFile("seven.txt", text);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.queue);
        std::string job;
        if (row.option != nullptr) {
            job = print(row.queue, {row.option}, "seven.txt");
        } else {
            job = printFromWindow(row.queue, row.script, {"seven.txt"});
        }
        const std::optional<test::PageDeviceRun> run = renderPrinted(job);
        if (run) EXPECT_EQ(run->pages.size(), 4u) << installation.log();
    }
}

// A booklet is on the sheet chosen for it, else on the job's own paper, a custom size included,
// never on Letter in its place: on every older model that offers a booklet, eight pages are four
// sides of A4 with A4 chosen and no target sheet, and of 5.5 x 8.5 in where the model takes a
// custom size on the command line. The booklet is asked for as the model offers it: its option on
// the command line, or, where the command line may not set it, chosen in the model's window as a
// user does (the paper then chosen on the window's command line).
TEST_F(OlderSampleQueuesPrinting, ABookletIsOnTheJobsPaperWithoutATargetSheet)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    const char* const pageLayout = "choose PageLayout BookletLayout\npress \"Print Button\"\n";
    const char* const bookletSetting = "choose BookletSetting BookletOn\npress \"Print Button\"\n";
    struct Row {
        const char* queue;
        const char* option;  // null: the window's script
        const char* script;
        // Whether the model makes a booklet of a custom size (the first line's rules and the
        // Opalis K6's, K9's, K10's and K11's and the Tintara T3's disable the booklet for one; the
        // Opalis K19 takes no custom size).
        bool custom;
    };
    const Row rows[] = {
        {"opalispro", nullptr, pageLayout, false},
        {"opalis3", nullptr, pageLayout, false},
        {"opalis4", nullptr, pageLayout, false},
        {"opalis5", nullptr, pageLayout, false},
        {"opalis6", nullptr, pageLayout, false},
        {"opalis7", nullptr, pageLayout, true},
        {"opalis8", nullptr, pageLayout, true},
        {"opalis9", nullptr, pageLayout, false},
        {"opalis10", nullptr, pageLayout, false},
        {"opalis11", nullptr, pageLayout, false},
        {"opalis12", nullptr, pageLayout, true},
        {"opalis13", nullptr, pageLayout, true},
        {"opalis14", "PageLayout=BookletLayout", nullptr, true},
        {"opalis15", "PageLayout=BookletLayout", nullptr, true},
        {"opalis16", "PageLayout=BookletLayout", nullptr, true},
        {"opalis17", "NUpSetting=NupBkLet", nullptr, true},
        {"opalis18", "NUpSetting=NupBkLet", nullptr, true},
        {"opalis19", "NUpSetting=NupBkLet", nullptr, false},
        {"ravel4", nullptr, pageLayout, true},
        {"ravel5", nullptr, pageLayout, true},
        // The Ravel R6, R16 and R18 impose a booklet only from their window.
        {"ravel6", nullptr, "check BookletSetting on\npress \"Print Button\"\n", true},
        {"ravel7", "PageLayout=BookletLayout", nullptr, true},
        {"ravel8", nullptr, pageLayout, true},
        {"ravel9", nullptr, pageLayout, true},
        {"ravel10", nullptr, pageLayout, true},
        {"ravel11", nullptr, pageLayout, true},
        {"ravel12", nullptr, pageLayout, true},
        {"ravel13", "BookletSetting=BookletOn", nullptr, true},
        {"ravel14", "BookletSetting=BookletOn", nullptr, true},
        {"ravel15", "BookletSetting=BookletOn", nullptr, true},
        {"ravel16", nullptr, bookletSetting, true},
        {"ravel17", "NUpSetting=NupBkLet", nullptr, true},
        {"ravel18", nullptr, bookletSetting, true},
        {"tintara2", nullptr, pageLayout, true},
        {"tintara3", "PageLayout=BookletLayout", nullptr, false},
        {"tintara4", nullptr, pageLayout, true},
    };
    // A model that offers a booklet is a row.
    std::set<std::string> withRows;
    for (const Row& row : rows) withRows.insert(row.queue);
    for (const OlderSampleQueue& sample : sampleQueues) {
        EXPECT_EQ(withRows.count(sample.queue), OffersABooklet(sample.plugin) ? 1u : 0u)
            << sample.queue;
    }

    installation.writeFile("eight.ps", NumberedPagesPostScript(8));
    for (const Row& row : rows) {
        const auto sample =
            std::find_if(sampleQueues.begin(), sampleQueues.end(),
                         [&](const OlderSampleQueue& queue) { return queue.queue == row.queue; });
        ASSERT_NE(sample, sampleQueues.end()) << row.queue;
        struct Paper {
            const char* name;
            std::vector<std::string> options;
            long width;
            long height;
        };
        // The paper as the Ravel R17 names its size feature, else as the others do.
        const std::string size = FeatureOption(sample->plugin, "QelPaperSize", 0).empty()
                                     ? "AdvPaperSize"
                                     : "QelPaperSize";
        std::vector<Paper> papers = {{"A4", {size + "=AdvA4"}, 595, 842}};
        if (row.custom)
            papers.push_back(
                {"custom",
                 {size + "=AdvCustom", "CustomPaperWidth=5.5", "CustomPaperHeight=8.5"},
                 396,
                 612});
        for (const Paper& paper : papers) {
            SCOPED_TRACE(std::string(row.queue) + " " + paper.name);
            std::string job;
            if (row.option != nullptr) {
                std::vector<std::string> options = paper.options;
                options.push_back(row.option);
                job = print(row.queue, options, "eight.ps");
            } else {
                std::vector<std::string> arguments;
                for (const std::string& option : paper.options) arguments.push_back("-o" + option);
                arguments.push_back("eight.ps");
                job = printFromWindow(row.queue, row.script, arguments);
            }
            const std::optional<test::PageDeviceRun> run = renderPrinted(job);
            if (!run) continue;
            std::string sides;
            for (const test::RenderedPage& page : run->pages) {
                // The sheet turned or not: its two edges are the paper's.
                const long shorter = std::lround(std::min(page.width, page.height));
                const long longer = std::lround(std::max(page.width, page.height));
                sides += std::to_string(shorter) + "x" + std::to_string(longer) + "; ";
            }
            const std::string sheet =
                std::to_string(paper.width) + "x" + std::to_string(paper.height) + "; ";
            EXPECT_EQ(sides, sheet + sheet + sheet + sheet) << installation.log();
        }
    }

    // Without a window the Ravel R6, R16 and R18 impose no booklet: the job prints its pages as
    // they are, and the log says why.
    for (const char* queue : {"ravel6", "ravel16", "ravel18"}) {
        SCOPED_TRACE(std::string(queue) + " without a window");
        EXPECT_NE(print(queue, {"BookletSetting=BookletOn"}, "eight.ps"), "");
        EXPECT_EQ(last.exitStatus, 0) << installation.log();
        EXPECT_TRUE(installation.logContains(
            "BookletManipulation() - a booklet is imposed only from the window; without one the "
            "job's pages print as they are"))
            << installation.log();
    }
}

// The text of an XML attribute value: its character and entity references replaced.
std::string AttributeText(const std::string& value)
{
    static const std::pair<const char*, char> kEntities[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string text;
    for (std::size_t at = 0; at < value.size();) {
        const std::size_t end = value[at] == '&' ? value.find(';', at) : std::string::npos;
        if (end == std::string::npos) {
            text += value[at++];
            continue;
        }
        const std::string entity = value.substr(at, end + 1 - at);
        if (entity.rfind("&#", 0) == 0) {
            const bool hex = entity.size() > 2 && (entity[2] == 'x' || entity[2] == 'X');
            text +=
                static_cast<char>(std::stoi(entity.substr(hex ? 3 : 2), nullptr, hex ? 16 : 10));
        } else {
            for (const auto& [name, character] : kEntities)
                if (entity == name) text += character;
        }
        at = end + 1;
    }
    return text;
}

// A booklet target sheet as the window offers it: the option and its text.
struct TargetSheet {
    std::string option;
    std::string text;
};
// The booklet target sheets the model's window offers: the items of its "FitNewPaperSize" or
// "TargetPaperSize" menu but the first (no target: the job's own paper).
std::vector<TargetSheet> OfferedTargetSheets(const std::string& plugin, std::string& feature)
{
    const std::string window = OlderDocument(plugin, "pMainGuiXMLData");
    for (const char* name : {"FitNewPaperSize", "TargetPaperSize"}) {
        const std::size_t begin = window.find("<ComboBoxMain Name=\"" + std::string(name) + "\"");
        if (begin == std::string::npos) continue;
        feature = name;
        const std::string menu =
            window.substr(begin, window.find("</ComboBoxMain>", begin) - begin);
        static const std::regex item(R"re(<ComboBoxItem Name="([^"]*)" Text="([^"]*)")re");
        std::vector<TargetSheet> sheets;
        for (auto it = std::sregex_iterator(menu.begin(), menu.end(), item);
             it != std::sregex_iterator(); ++it)
            sheets.push_back({AttributeText((*it)[1]), AttributeText((*it)[2])});
        if (!sheets.empty()) sheets.erase(sheets.begin());
        return sheets;
    }
    feature.clear();
    return {};
}

// The sheets (in points, the shorter edge first) a target's text names: its size when the text
// gives one ("A6 (105 x 148 mm)", "Envelope 6 x 9\""), else the size of the paper it names, by the
// models' own tables (a plain "B4", "B5" or "B6" is the ISO or the JIS size: the models' lists
// use both).
std::vector<std::pair<double, double>> NamedSheets(const std::string& text)
{
    static const std::regex given(R"re(([0-9.]+) x ([0-9.]+) ?(mm|"))re");
    std::smatch match;
    if (std::regex_search(text, match, given)) {
        const double unit = match[3] == "mm" ? 72.0 / 25.4 : 72.0;
        return {{std::stod(match[1]) * unit, std::stod(match[2]) * unit}};
    }
    const auto mm = [](double width, double height) {
        return std::pair<double, double>{width * 72.0 / 25.4, height * 72.0 / 25.4};
    };
    const auto in = [](double width, double height) {
        return std::pair<double, double>{width * 72.0, height * 72.0};
    };
    const std::map<std::string, std::vector<std::pair<double, double>>> papers = {
        {"A3", {mm(297, 420)}},
        {"A4", {mm(210, 297)}},
        {"A5", {mm(148, 210)}},
        {"A6", {mm(105, 148)}},
        {"Oversized A4", {mm(223, 297)}},
        {"A4 Oversize", {mm(223, 297)}},
        {"Tab A4", {mm(225, 297)}},
        {"SRA3", {mm(320, 450)}},
        {"B4", {mm(250, 353), mm(257, 364)}},
        {"B5", {mm(176, 250), mm(182, 257)}},
        {"B6", {mm(125, 176), mm(128, 182)}},
        {"ISO B5", {mm(176, 250)}},
        {"JIS B4", {mm(257, 364)}},
        {"JIS B5", {mm(182, 257)}},
        {"JIS B6", {mm(128, 182)}},
        {"16K", {mm(194, 267)}},
        {"8K", {mm(267, 389)}},
        {"Hagaki", {mm(100, 148)}},
        {"Postcard 100x148", {mm(100, 148)}},
        {"Double Hagaki", {mm(148, 200)}},
        {"Postcard 148x200", {mm(148, 200)}},
        {"215x315", {mm(215, 315)}},
        {"Letter", {in(8.5, 11)}},
        {"Legal", {in(8.5, 14)}},
        {"Tabloid", {in(11, 17)}},
        {"Ledger", {in(11, 17)}},
        {"Statement", {in(5.5, 8.5)}},
        {"Executive", {in(7.25, 10.5)}},
        {"Folio", {in(8.5, 13)}},
        {"US Folio", {in(8.5, 13)}},
        {"8.5x13", {in(8.5, 13)}},
        {"Legal 13", {in(8.5, 13)}},
        {"Oficio", {in(8.5, 13.5)}},
        {"Oversized Tabloid", {in(12, 18)}},
        {"12x18", {in(12, 18)}},
        {"12x19", {in(12, 19)}},
        {"13x19", {in(13, 19)}},
        {"11x15", {in(11, 15)}},
        {"9x11", {in(9, 11)}},
        {"8x10", {in(8, 10)}},
        {"5x7", {in(5, 7)}},
        {"5.5x7", {in(5.5, 7)}},
        {"Postcard 4x6", {in(4, 6)}},
        {"US Postcard", {in(4, 6)}},
        {"Postcard 4.5x6", {in(4.5, 6)}},
        {"Postcard 5x7", {in(5, 7)}},
        {"Postcard 6x9", {in(6, 9)}},
        // The Opalis K12's and K13's own size table names it 100 x 148 mm.
        {"US Postcard Small", {mm(100, 148)}},
        {"Monarch", {in(3.875, 7.5)}},
        {"Monarch Envelope", {in(3.875, 7.5)}},
        {"Envelope Monarch", {in(3.875, 7.5)}},
        {"Com9 Envelope", {in(3.875, 8.875)}},
        {"Com10 Envelope", {in(4.125, 9.5)}},
        {"Envelope #10", {in(4.125, 9.5)}},
        {"Envelope No. 10", {in(4.125, 9.5)}},
        {"6x9 Envelope", {in(6, 9)}},
        {"9x12 Envelope", {in(9, 12)}},
        {"DL Envelope", {mm(110, 220)}},
        {"Envelope DL", {mm(110, 220)}},
        {"C4 Envelope", {mm(229, 324)}},
        {"C5 Envelope", {mm(162, 229)}},
        {"Envelope C5", {mm(162, 229)}},
        {"C6 Envelope", {mm(114, 162)}},
        {"B5 Envelope", {mm(176, 250)}},
        {"Tyoukei", {mm(120, 235)}},
        {"Choukei 3 Envelope", {mm(120, 235)}},
    };
    const auto found = papers.find(text);
    return found == papers.end() ? std::vector<std::pair<double, double>>{} : found->second;
}

// Whether a model's README lists the feature under "Choices sent by nothing".
bool ListedAsSentByNothing(const std::string& plugin, const std::string& feature)
{
    std::ifstream in(fs::path(KEST_MODELS_DIR) / "older" / plugin / "README.md");
    bool inList = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("#", 0) == 0) inList = line == "## Choices sent by nothing";
        if (inList && line.rfind("- `" + feature + "`", 0) == 0) return true;
    }
    return false;
}

// A booklet is imposed on the sheet its target names: on every older model whose window offers
// booklet target sheets, each of them, chosen as a user does (the booklet dialog of the page
// layout, line E's and the Ravel R6's booklet menu on the window; the command line where the
// window's road is the same), prints a booklet whose every side Ghostscript sees on that sheet
// (within 2 mm, what the models' own tables round to). The job's own page size is the same for
// every target and shows nothing. Models whose README names the target as sent by nothing are
// rows of their own.
TEST_F(OlderSampleQueuesPrinting, ABookletIsOnTheSheetItsTargetNames)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    // How each model's user asks for a booklet on a target sheet ("%s": the target).
    const std::string dialog =
        "choose TabSet \"Layout Options Tab\"\nchoose PageLayout BookletLayout\n"
        "press \"Booklet Options Button\"\nchoose FitNewPaperSize %s\npress \"Booklet Ok "
        "Button\"\npress \"Print Button\"\n";
    const std::string lineE =
        "choose BookletSetting BookletOn\nchoose TargetPaperSize %s\npress \"Print Button\"\n";
    const std::string checkBox =
        "check BookletSetting on\nchoose TargetPaperSize %s\npress \"Print Button\"\n";
    // Line C takes the booklet and its target on the command line.
    const std::string commandLine = "";
    const std::map<std::string, std::string> asked = {
        {"opalispro", dialog},     {"opalis3", dialog},       {"opalis4", dialog},
        {"opalis5", dialog},       {"opalis6", dialog},       {"opalis7", dialog},
        {"opalis8", dialog},       {"opalis9", dialog},       {"opalis10", dialog},
        {"opalis11", dialog},      {"opalis12", dialog},      {"opalis13", dialog},
        {"opalis14", commandLine}, {"opalis15", commandLine}, {"opalis16", commandLine},
        {"ravel4", dialog},        {"ravel5", dialog},        {"ravel6", checkBox},
        {"ravel12", dialog},       {"ravel13", lineE},        {"ravel14", lineE},
        {"ravel15", lineE},        {"ravel16", lineE},        {"ravel18", lineE},
        {"tintara2", dialog},      {"tintara3", dialog},      {"tintara4", dialog},
    };

    installation.writeFile("four.ps", NumberedPagesPostScript(4));
    std::size_t sheetsChecked = 0;
    for (const OlderSampleQueue& sample : sampleQueues) {
        std::string feature;
        const std::vector<TargetSheet> sheets = OfferedTargetSheets(sample.plugin, feature);
        if (sheets.empty()) continue;
        SCOPED_TRACE(sample.queue);
        if (ListedAsSentByNothing(sample.plugin, feature)) {
            EXPECT_EQ(asked.count(sample.queue), 0u)
                << "its README names " << feature << " as sent by nothing";
            continue;
        }
        const auto how = asked.find(sample.queue);
        if (how == asked.end()) {
            ADD_FAILURE() << "offers booklet target sheets and has no row";
            continue;
        }
        for (const TargetSheet& sheet : sheets) {
            SCOPED_TRACE(sheet.option + " \"" + sheet.text + "\"");
            const std::vector<std::pair<double, double>> named = NamedSheets(sheet.text);
            ASSERT_FALSE(named.empty()) << "the test knows no size of this name";
            std::string job;
            if (how->second.empty()) {
                job = print(sample.queue,
                            {"PageLayout=BookletLayout", feature + "=" + sheet.option}, "four.ps");
            } else {
                std::string script = how->second;
                script.replace(script.find("%s"), 2, sheet.option);
                job = printFromWindow(sample.queue, script, {"four.ps"});
            }
            const std::optional<test::PageDeviceRun> run = renderPrinted(job);
            if (!run) continue;
            EXPECT_EQ(run->pages.size(), 2u) << "four pages are the two sides of one sheet";
            for (const test::RenderedPage& page : run->pages) {
                const double shorter = std::min(page.width, page.height);
                const double longer = std::max(page.width, page.height);
                const bool onIt = std::any_of(named.begin(), named.end(), [&](const auto& size) {
                    return std::abs(shorter - std::min(size.first, size.second)) < 6.0 &&
                           std::abs(longer - std::max(size.first, size.second)) < 6.0;
                });
                EXPECT_TRUE(onIt) << "imposed on " << page.width << " x " << page.height;
            }
            ++sheetsChecked;
        }
    }
    EXPECT_GE(sheetsChecked, 400u) << "the older models' booklet target sheets";
}

// Sizes a model's data prints on purpose away from what their labels say, each named in the
// model's README: the model, the option, the size printed (points) and why.
struct SizeAsGiven {
    const char* plugin;
    const char* option;
    int width;
    int height;
    const char* why;
};
const SizeAsGiven kSizesAsGiven[] = {
    {"OpalisK6", "AdvSRA3", 907, 1274, "the model's SRA3 sheet, as its booklet sheets give it"},
    {"OpalisK7", "AdvA5", 425, 595, "the model's size table"},
    {"OpalisK8", "AdvA5", 425, 595, "the Opalis K7's size table, which the model keeps"},
    {"TintaraT2", "AdvA5", 425, 595, "the model's size table"},
};

// The page size a job asks for: the last "/PageSize [w h]" of its PostScript (a header dictionary
// may name another before the chosen size's code), else its ticket's media size; 0 x 0 when it
// names none.
std::pair<double, double> PrintedPageSize(const std::string& job)
{
    static const std::regex size(R"(/PageSize \[ *([0-9.]+) +([0-9.]+) *\])");
    std::pair<double, double> printed{0, 0};
    for (auto it = std::sregex_iterator(job.begin(), job.end(), size); it != std::sregex_iterator();
         ++it)
        printed = {std::stod((*it)[1]), std::stod((*it)[2])};
    return printed.first > 0 ? printed : TicketMediaSize(job);
}

// Every paper size of every older model's advanced paper menu whose text gives its size in
// millimetres or inches prints at that size, within 1.5 points (either way round), chosen alone
// on the command line; sizes the model's data gives on purpose elsewhere are listed above.
TEST_F(OlderSampleQueuesPrinting, ASizePrintsAtWhatItsLabelSays)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    static const std::regex given(R"re(([0-9.]+) x ([0-9.]+) ?(mm|"))re");
    static const std::regex item(R"re(<ComboBoxItem Name="([^"]*)" Text="([^"]*)")re");
    std::set<std::string> seen;
    std::set<const SizeAsGiven*> met;
    std::size_t checked = 0;
    for (const OlderSampleQueue& sample : sampleQueues) {
        if (!seen.insert(sample.plugin).second) continue;
        const std::string window = OlderDocument(sample.plugin, "pMainGuiXMLData");
        const std::size_t begin = window.find("<ComboBoxMain Name=\"AdvPaperSize\"");
        if (begin == std::string::npos) continue;
        const std::string menu =
            window.substr(begin, window.find("</ComboBoxMain>", begin) - begin);
        // The main feature where the model keeps one beside the menu's copy.
        const std::string feature =
            OlderDocument(sample.plugin, "pPrintDriverXMLData")
                        .find("<Feature Keyword=\"QelPaperSize\"") != std::string::npos
                ? "QelPaperSize"
                : "AdvPaperSize";
        for (auto it = std::sregex_iterator(menu.begin(), menu.end(), item);
             it != std::sregex_iterator(); ++it) {
            const std::string option = AttributeText((*it)[1]), text = AttributeText((*it)[2]);
            std::smatch match;
            if (!std::regex_search(text, match, given)) continue;
            SCOPED_TRACE(sample.queue + " " + option + " \"" + text + "\"");
            const double unit = match[3] == "mm" ? 72.0 / 25.4 : 72.0;
            const double width = std::stod(match[1]) * unit, height = std::stod(match[2]) * unit;
            const std::string job = print(sample.queue, {feature + "=" + option});
            EXPECT_EQ(last.exitStatus, 0) << installation.log();
            const auto [printedWidth, printedHeight] = PrintedPageSize(job);
            const auto near = [](double a, double b) { return std::abs(a - b) <= 1.5; };
            const bool asLabelled = (near(printedWidth, width) && near(printedHeight, height)) ||
                                    (near(printedWidth, height) && near(printedHeight, width));
            const auto asGiven = std::find_if(
                std::begin(kSizesAsGiven), std::end(kSizesAsGiven), [&](const SizeAsGiven& size) {
                    return sample.plugin == size.plugin && option == size.option;
                });
            if (asGiven == std::end(kSizesAsGiven)) {
                EXPECT_TRUE(asLabelled) << "printed " << printedWidth << " x " << printedHeight
                                        << ", labelled " << width << " x " << height;
            } else {
                met.insert(asGiven);
                EXPECT_FALSE(asLabelled) << "listed as given elsewhere, and printed as labelled";
                EXPECT_EQ(PageText(printedWidth, printedHeight, false),
                          PageText(asGiven->width, asGiven->height, false))
                    << asGiven->why;
            }
            ++checked;
        }
    }
    for (const SizeAsGiven& size : kSizesAsGiven)
        EXPECT_TRUE(met.count(&size)) << size.plugin << " " << size.option << " was not printed";
    EXPECT_GE(checked, 500u) << "the older models' labelled sizes";
}

// The PostScript code of each option of each `DriverFeature` of a GUI definition, in the
// definition's order: feature, option, code. Options without code are left out, and so are the
// font names (options with a FontEncoding), which the writer takes as the text font's name.
struct DriverOptionCode {
    std::string feature;
    std::string option;
    std::string code;
};
std::vector<DriverOptionCode> DriverOptionCodes(const std::string& definition)
{
    std::vector<DriverOptionCode> codes;
    static const std::regex element(R"(<(DriverFeature|DriverOption)\s([^>]*)>)");
    static const std::regex key(R"(\bKey="([^"]*)\")"), code(R"(\bCode="([^"]*)\")");
    std::string feature;
    for (auto it = std::sregex_iterator(definition.begin(), definition.end(), element);
         it != std::sregex_iterator(); ++it) {
        const std::string attributes = (*it)[2];
        std::smatch keyMatch, codeMatch;
        if (!std::regex_search(attributes, keyMatch, key)) continue;
        if ((*it)[1] == "DriverFeature") {
            feature = AttributeText(keyMatch[1]);
        } else if (attributes.find("FontEncoding=") == std::string::npos &&
                   std::regex_search(attributes, codeMatch, code)) {
            const std::string text = AttributeText(codeMatch[1]);
            if (text.find_first_not_of(" \t\r\n") != std::string::npos)
                codes.push_back({feature, AttributeText(keyMatch[1]), text});
        }
    }
    return codes;
}

// The PostScript of a default job with every option code of the definition tried where the job
// runs its feature's code: before the feature's block, or after the job's last feature block
// when the job writes none of the feature (outside the guard the job may wrap them in). Each code
// runs alone (what it defines undone before the next) and a PostScript error in it is reported as
// "%%CodeError: Feature=Option error".
std::string WithEveryOptionCode(const std::string& postscript,
                                const std::vector<DriverOptionCode>& codes)
{
    std::map<std::size_t, std::string> inserted;  // at an offset of the job, the trials
    // Outside the guard a job may wrap a feature's code in, which a failing code would leave.
    const std::string guardStart = "[{\n", guardEnd = "} stopped cleartomark\n";
    const std::size_t lastEnd = postscript.rfind("%%EndFeature\n");
    std::size_t fallback = std::min(postscript.find("%%EndSetup"), postscript.size());
    if (lastEnd != std::string::npos) {
        fallback = lastEnd + std::strlen("%%EndFeature\n");
        if (postscript.compare(fallback, guardEnd.size(), guardEnd) == 0)
            fallback += guardEnd.size();
    }
    for (const DriverOptionCode& option : codes) {
        std::size_t at = std::string::npos;
        for (const char* after : {" ", "\n"})
            at = std::min(at, postscript.find("%%BeginFeature: *" + option.feature + after));
        if (at == std::string::npos) {
            at = fallback;
        } else if (at >= guardStart.size() &&
                   postscript.compare(at - guardStart.size(), guardStart.size(), guardStart) == 0) {
            at -= guardStart.size();
        }
        std::string name = option.feature + "=" + option.option;
        for (char& c : name)
            if (c == '(' || c == ')' || c == '\\') c = '_';
        inserted[at] += "mark /kestTrial save def {\n" + option.code +
                        "\n} stopped { (%%CodeError: " + name +
                        " ) print $error /errorname get =only (\\n) print } if cleartomark "
                        "kestTrial restore\n";
    }
    std::string tried;
    std::size_t from = 0;
    for (const auto& [at, trials] : inserted) {
        tried += postscript.substr(from, at - from) + trials;
        from = at;
    }
    return tried + postscript.substr(from);
}

// Every `DriverOption` code of every older model's GUI definition (as the build generated it)
// runs without a PostScript error where the model's job runs its feature's code, but for the
// codes only the printer can run, listed with why.
TEST_F(OlderSampleQueuesPrinting, EveryOptionCodeRunsInTheModelsJob)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    // The codes as their models' documents give them that no interpreter runs, or that never
    // reach a job as they stand.
    struct NotRun {
        std::vector<std::string> plugins;  // none: every model's
        const char* feature;
        const char* option;  // "" for every option of the feature
        const char* code;    // what the code holds ("" for any code)
        const char* why;
    };
    const NotRun notRun[] = {
        {{"OpalisProK2", "OpalisK3", "OpalisK4", "OpalisK5", "OpalisK9", "OpalisK11"},
         "PageLayout",
         "",
         "",
         "the first line's codes put under the value of corvane$booklet_job (no slash), a name "
         "only the printer's user dictionary may hold"},
        {{"RavelR17"},
         "AdvPaperTray",
         "AutoTray",
         "",
         "the code as given, /ManualFeed without a value and the name Null"},
        {{"RavelR5", "TintaraT4"},
         "QelPaperSize",
         "",
         "",
         "the line's jobs write a media block of their own, never these codes, which read "
         "corvane$MediaClass before the paper type's code would define it"},
        {{},
         "QelPaperSize",
         "AdvCustom",
         "/PageSize [0 0]",
         "the custom size's place: the print road writes a code with the user's size instead"},
    };
    const auto listed = [&](const std::string& plugin, const DriverOptionCode& code) {
        return std::any_of(std::begin(notRun), std::end(notRun), [&](const NotRun& row) {
            return (row.plugins.empty() || std::find(row.plugins.begin(), row.plugins.end(),
                                                     plugin) != row.plugins.end()) &&
                   code.feature == row.feature &&
                   (*row.option == '\0' || code.option == row.option) &&
                   code.code.find(row.code) != std::string::npos;
        });
    };
    std::set<std::string> tried;
    for (const OlderSampleQueue& sample : sampleQueues) {
        if (!tried.insert(sample.plugin).second) continue;
        SCOPED_TRACE(sample.plugin + " on " + sample.queue);
        const std::string definition = OlderDocument(sample.plugin, "pMainGuiXMLData");
        ASSERT_FALSE(definition.empty()) << "no generated definition";
        std::vector<DriverOptionCode> codes = DriverOptionCodes(definition);
        std::erase_if(codes,
                      [&](const DriverOptionCode& code) { return listed(sample.plugin, code); });
        const std::string job = print(sample.queue, {});
        EXPECT_EQ(last.exitStatus, 0) << installation.log();
        const test::PageDeviceRun run = render(WithEveryOptionCode(JobPostScript(job), codes));
        EXPECT_EQ(run.status, 0) << run.messages;
        std::string errors;
        std::istringstream lines(run.messages);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("%%CodeError: ", 0) == 0) errors += line.substr(13) + "\n";
        EXPECT_EQ(errors, "") << codes.size() << " codes tried";
    }
}

// The option keywords the models' own documents give for their features, one row a feature (or
// features that share the options) and the models it is given for: "models : features : options"
// in value order from 0, an option written "Keyword=N" standing at the value N. The names come from
// the documents' option tables and from their text, where it names options by their places or as a
// range from one name to another (spelled out here as each model has it). A user types these names
// on the command line and in settings files; names a model's data gave an option before it was
// renamed stay readable as its former names.
constexpr const char* kDocumentedOptionKeywords = R"(
OpalisProK2 : InstOptModel : MdlA1, MdlA2, MdlB1, MdlB2
OpalisProK2 : InstOptLowerTrays : TwoPaperTrays, FourPaperTrays
OpalisProK2 : InstOptFinisher : FinisherOCT, Finisher1KLCSS, Finisher2KLCSS, FinisherHCSS, FinisherHCSSBK
OpalisProK2 : InstOptDeviceMimicCombo : InstOpt2Tray, InstOpt2Tray-1KLCSS, InstOpt2Tray-2KLCSS, InstOpt2Tray-HCSS, InstOpt2Tray-HCSSBK, InstOpt4Tray, InstOpt4Tray-1KLCSS, InstOpt4Tray-2KLCSS, InstOpt4Tray-HCSS, InstOpt4Tray-HCSSBK
OpalisProK2 : OutputDeviceMimicCombo : POMimic2Tray, POMimic2Tray-1KLCSS, POMimic2Tray-2KLCSS, POMimic2Tray-HCSS, POMimic2Tray-HCSSBK, POMimic4Tray, POMimic4Tray-1KLCSS, POMimic4Tray-2KLCSS, POMimic4Tray-HCSS, POMimic4Tray-HCSSBK
OpalisProK2 : JBAEnabled : NoJBA, StandardAccounting, NetworkAccounting
OpalisProK2 : BiDiActivation : BiDiDisabled, BiDiEnabled
OpalisProK2 : JobType : Normal, Secure, Sample, Delay, Saved, Fax
OpalisProK2 : AdvPaperSize, QelPaperSize : AdvA4, AdvLetter, AdvLegal, AdvTabloid, AdvA3, AdvA6, AdvPcard4.5x6, Adv5x7, AdvJISB6, AdvStatement, AdvA5, AdvJISB5, AdvExecutive, Adv8x10, AdvFolio, AdvOversizedA4, Adv9x11, AdvJISB4, AdvMonarchEnv, AdvCom10Env, AdvDLEnv, AdvC5Env, AdvCustom
OpalisProK2 : SMSize_A4 : SMSize_A4, SMSize_Letter, SMSize_Legal, SMSize_Tabloid, SMSize_A3, SMSize_A6, SMSize_Pcard4.5x6, SMSize_5x7, SMSize_JISB6, SMSize_Statement, SMSize_A5, SMSize_JISB5, SMSize_Executive, SMSize_8x10, SMSize_Folio, SMSize_OversizedA4, SMSize_9x11, SMSize_JISB4, SMSize_MonarchEnv, SMSize_Com10Env, SMSize_DLEnv, SMSize_C5Env, SMSize_Custom
OpalisProK2 : PKeyMediaColor, QelMediaColor : MCAutoColor, MCWhite, MCBlue, MCYellow, MCGreen, MCPink, MCClear, MCIvory, MCGray, MCBuff, MCGoldenrod, MCRed, MCOrange, MCOther, MCCustom1, MCCustom2, MCCustom3, MCCustom4, MCCustom5, MCCustom6, MCCustom7
OpalisProK2 : AdvPaperType, QelPaperType : AdvAutoType, AdvPrinterDefault, AdvPlain, AdvPunched, AdvBond, AdvTransparency, AdvPreCutTabs, AdvPreprint, AdvRecycled, AdvLetterhead, AdvHeavyweight, AdvLabels, AdvEnvelope, AdvOther, AdvCustom1, AdvCustom2, AdvCustom3, AdvCustom4, AdvCustom5, AdvCustom6, AdvCustom7
OpalisProK2 : LanFax Send Speed : 4800, 14.4, Super G3
OpalisProK2 : LanFax Resolution : Standard, Superfine, Fine
OpalisProK2 : HolePunchUnits : HolePunchFalse, HolePunchTrue
OpalisProK2 : Orientation : Portrait, Landscape, RotatedLandscape
OpalisProK2 : LayoutDuplex : LayoutSimplex, LayoutNoTumble, LayoutTumble
OpalisProK2 : NUpSetting : Nup1, Nup2, Nup4, Nup6, Nup9, Nup16
OpalisProK2 : N-UpOutlines : NoOutlines, Outlines
OpalisProK2 : BookletFinishing : NoneFold, BookletFold, BookletFoldStaple
OpalisProK2 OpalisK3 OpalisK5 : AdvPaperTray, QelPaperTray : AdvAuto, AdvTray1, AdvTray2, AdvTray3, AdvTray4, AdvBypass
OpalisK4 OpalisK9 OpalisK11 : AdvPaperTray, QelPaperTray : AdvAuto, AdvTray1, AdvTray2, AdvTray3, AdvTray4, AdvTray5, AdvBypass
OpalisProK2 OpalisK3 OpalisK5 : SMTray_Auto : SMTray_Auto, SMTray_Tray1, SMTray_Tray2, SMTray_Tray3, SMTray_Tray4, SMTray_Bypass
OpalisK4 OpalisK9 OpalisK11 : SMTray_Auto : SMTray_Auto, SMTray_Tray1, SMTray_Tray2, SMTray_Tray3, SMTray_Tray4, SMTray_Tray5, SMTray_Bypass
OpalisProK2 OpalisK3 OpalisK4 OpalisK5 : SMType_AutoType : SMType_AutoType, SMType_PrinterDefault, SMType_Plain, SMType_Punched, SMType_Bond, SMType_Transparency, SMType_PreCutTabs, SMType_Preprint, SMType_Recycled, SMType_Letterhead, SMType_Heavyweight, SMType_Labels, SMType_Envelope, SMType_Other, SMType_Custom1, SMType_Custom2, SMType_Custom3, SMType_Custom4, SMType_Custom5, SMType_Custom6, SMType_Custom7
OpalisProK2 OpalisK3 OpalisK5 : SMColor_AutoColor : SMColor_AutoColor, SMColor_White, SMColor_Blue, SMColor_Yellow, SMColor_Green, SMColor_Pink, SMColor_Clear, SMColor_Ivory, SMColor_Gray, SMColor_Buff, SMColor_Goldenrod, SMColor_Red, SMColor_Orange, SMColor_Other, SMColor_Custom1, SMColor_Custom2, SMColor_Custom3, SMColor_Custom4, SMColor_Custom5, SMColor_Custom6, SMColor_Custom7
OpalisProK2 OpalisK5 : SeparatorType : NoSeparators, PrintedSeparator, BlankSeparator
OpalisProK2 OpalisK5 : SeparatorColor : SeparatorAuto, SeparatorWhite, SeparatorBlue, SeparatorYellow, SeparatorGreen, SeparatorPink, SeparatorClear, SeparatorIvory, SeparatorGray, SeparatorBuff, SeparatorGoldenrod, SeparatorRed, SeparatorOrange, SeparatorOther, SeparatorCustom1, SeparatorCustom2, SeparatorCustom3, SeparatorCustom4, SeparatorCustom5, SeparatorCustom6, SeparatorCustom7
OpalisProK2 OpalisK3 OpalisK4 OpalisK5 OpalisK9 OpalisK11 : PaperUnits : SizeInches, Millimeters
OpalisProK2 OpalisK4 OpalisK5 : FinishingMimic : NoFinishing, Finishing1Staple, Finishing1StapleHolePunch, Finishing2Staple, Finishing2StapleHolePunch, Finishing4Staple, Finishing4StapleHolePunch, FinishingHolePunch, FinishingBiFold, FinishingBookletFoldStaple
OpalisK3 OpalisK4 : JBAEnabled : NoJBA, StandardAccounting, NetworkAccounting
OpalisK3 OpalisK4 : AcctPrompt : AcctPromptAlways, AcctPromptNone, AcctPromptColor, AcctPromptFax, AcctPromptColorFax
OpalisK3 OpalisK4 : CSAFDIPrompt : CSAFDIDevice, CSAFDIClient
OpalisK3 OpalisK4 : ConcealUserID, ConcealAccount : False, True
OpalisK3 OpalisK4 : JBAAudAcctType : JBAAudUser, JBAAudGeneral, JBAAudGroup
OpalisK3 OpalisK4 : DefAcctType : JBADefUser, JBADefGeneral, JBADefGroup
OpalisK3 OpalisK4 : AcctColorModeSwitch : AcctColorModeUnchanged, AcctColorModeForceBW
OpalisK3 OpalisK4 : ColorMode : CCAutomatic, CCBlackAndWhite
OpalisK4 : MonoColorMode : AutoCorrection, BWCorrection
OpalisK4 : TonerSaver : TonerSaverOff, TonerSaverOn
OpalisK4 : InstOptSavedJob, InstOptBookletModule, CFInserterMenuItem, CBInserterMenuItem, InsertInserterMenuItem : False, True
OpalisK4 : PPInserter : PPInserterFalse, PPInserterTrue
OpalisK4 : InstOptModel : MdlC1, MdlC2, MdlC3
OpalisK4 : InstOptLowerTrays : TwoPaperTrays, ThreePaperTrays, FourPaperTrays, FivePaperTrays
OpalisK4 : InstOptFinisher : OCT, LCSS1K, LCSS2K, HCSS, HCSSBM, HVF, HVFBM
OpalisK4 : JobType : Normal, Secure, Sample, Delay, Saved, Fax
OpalisK5 : JobType : Normal, Secure, Sample, Delay
OpalisK5 : JBAEnabled : NoJBA, StandardAccounting
OpalisK5 : InstOptLowerTrays : TwoPaperTrays, FourPaperTrays
OpalisK5 : InstOptFinisher : FinisherOCT, Finisher1KLCSS, Finisher2KLCSS, FinisherProf
OpalisK5 : PrintQuality : Draft, 600x600, 1200x1200, 1800x1800
OpalisK5 : LightenDarken : -3, -2, -1, 0, 1, 2, 3
OpalisK5 : CFInserterMenuItem, CBInserterMenuItem, InsertInserterMenuItem : False, True
OpalisK6 : ColorCorrection : ColorCorrectionAuto, ColorCorrectionsRGB, ColorCorrectionNone
OpalisK6 : CMYKCorrection : CMYKCorrectionCommercial, CMYKCorrectionSWOP, CMYKCorrectionSNAP, CMYKCorrectionEuroScale, CMYKCorrectionJapanColor
OpalisK6 : LightenDarken : -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5
OpalisK6 : LanFax Cover Sheet Option : LanFax No Cover Sheet, LanFax Cover Sheet
OpalisK6 : LanFaxConfSheet : LanFax Print Conf Sheet, LanFax No Conf Sheet
OpalisK6 : LanFax Resolution : Standard, Superfine, Fine
OpalisK6 : LanFax Send Speed : 4800, 14.4, Super G3
OpalisK6 : LanFax Send Time : LanFax Send Now, LanFax Send At
OpalisK6 : LanFax Pref Remove One : False, True
OpalisK6 : Show Sender Info : ShowSenderInfo, HideSenderInfo
OpalisK7 TintaraT2 : JBAEnabled : NoJBA, StandardAccounting, NetworkAccounting
OpalisK7 TintaraT2 : AcctPrompt : AcctPromptAlways, AcctPromptNone, AcctPromptColor, AcctPromptFax, AcctPromptColorFax
OpalisK7 TintaraT2 : CSAFDI, ConcealUserID, ConcealAccount : False, True
OpalisK7 TintaraT2 : CSAFDIPrompt : CSAFDIDevice, CSAFDIClient
OpalisK7 TintaraT2 : DefAcctType : JBADefUser, JBADefGeneral, JBADefGroup
OpalisK7 TintaraT2 : JBAAudAcctType : JBAAudUser, JBAAudGeneral, JBAAudGroup
OpalisK7 TintaraT2 : AcctColorModeSwitch : AcctColorModeUnchanged, AcctColorModeForceBW
OpalisK7 TintaraT2 : ColorMode : CCAutomatic, CCBlackAndWhite
OpalisK7 TintaraT2 : JobType : Normal, Secure, Sample, Delay, Saved, Fax
OpalisK7 TintaraT2 : BannerPage : BannerPageOff, BannerPageOn
TintaraT2 : FoldOptions : NoFold, BiFold, CTriFold, ZTriFold
OpalisK7 : PrintQuality : QualityEnhanced, QualityStandard, QualityTonerSaver
TintaraT2 : PrintQuality : QualityPhoto, QualityEnhanced, QualityStandard, QualityFast
OpalisK7 TintaraT2 : SeparatorType : NoSeparators, BlankSeparator, PrintedSeparator
OpalisK7 TintaraT2 OpalisK8 : SeparatorColor : SeparatorAuto, SeparatorPrtrDef, SeparatorWhite, SeparatorBlue, SeparatorYellow, SeparatorGreen, SeparatorPink, SeparatorClear, SeparatorIvory, SeparatorGray, SeparatorBuff, SeparatorGoldenrod, SeparatorRed, SeparatorOrange, SeparatorCustom1, SeparatorCustom2, SeparatorCustom3, SeparatorCustom4, SeparatorCustom5, SeparatorCustom6, SeparatorCustom7, SeparatorOther
OpalisK7 : PrintingOptimizations : OptimizationOff, OptimizationOn
TintaraT2 : PaperCompensation : PCDisabled, PCEnabled
OpalisK7 TintaraT2 : SaveSecureJob : False, True
OpalisK7 TintaraT2 : SaveAndPrint : SaveOnly, SavePrint
OpalisK8 : InstOptModel : SOpalisK8, XOpalisK8, XFOpalisK8
OpalisK8 : JobType : Normal, Secure, Sample, Delay, Saved, Fax
OpalisK8 : JBAEnabled : NoJBA, StandardAccounting, NetworkAccounting
OpalisK8 : AcctPrompt : PromptforEveryJob, DefAcctCodes
OpalisK8 : DefAcctType : JBADefUser, JBADefGeneral, JBADefGroup
OpalisK8 : BiDiActivation : BiDiDisabled, BiDiEnabled
OpalisK8 : BannerPage : BannerPageOff, BannerPageOn
OpalisK8 : PrintingOptimizations : Economy, Speed
OpalisK8 : PrintQuality : QualityEnhanced, QualityStandard
OpalisK8 : ColorMode : CCAutomatic, CCBlackAndWhite
OpalisK8 : PageLayout : PagesPerSheet, BookletLayout
OpalisK9 : JobType : Normal, Secure, Sample, Delay, Saved, Fax
OpalisK9 : SaveSecureJob : False, True
OpalisK9 : SaveAndPrint : SaveOnly, SavePrint
OpalisK9 : SeparatorType : NoSeparators, BlankSeparator, PrintedSeparator
OpalisK9 : ImageQuality : PQ600x600, PQ1200x1200, PQ1800x1800
OpalisK9 : BannerPage : BannerPageOff, BannerPageOn
OpalisK9 : PageLayout : PagesPerSheet, BookletLayout
RavelR4 : JobType : Normal, Secure, Sample, Delay, Saved, Fax
RavelR4 : JBAEnabled : NoJBA, StandardAccounting, NetworkAccounting
RavelR4 : AcctPrompt : PromptforEveryJob, DefAcctCodes
RavelR4 : ConcealUserID, ConcealAccount : False, True
RavelR4 : BiDiActivation : BiDiDisabled, BiDiEnabled
RavelR4 : BannerPage : LPDBannerOff, LPDBannerOn
RavelR4 : SPCoverOptions : CoverNone, CoverFirst, CoverFirstLast
RavelR4 : SPFCoverPrintingOptions : SPFCoverBlankPrePrinted, SPFCoverPrinted
RavelR4 : SaveAndPrint : SaveOnly, SavePrint
RavelR4 : PageLayout : PagesPerSheet, BookletLayout
RavelR4 : QelPaperTray, AdvPaperTray : AdvAuto, AdvTray1, AdvTray2, AdvBypass
RavelR4 : QelPaperType, AdvPaperType : AdvPlain, AdvPunched, AdvTransparency, AdvLetterhead, AdvHeavyWeight, AdvRecycled, AdvBond, AdvArchival, AdvLabels, AdvPreprint, AdvEnvelope, AdvCustom1, AdvCustom2, AdvCustom3, AdvCustom4, AdvCustom5, AdvCustom6, AdvCustom7, AdvOther, AdvPrinterDefaultType, AdvAutoType
RavelR4 : SMType_Plain : SMType_Plain, SMType_Punched, SMType_Transparency, SMType_Letterhead, SMType_HeavyWeight, SMType_Recycled, SMType_Bond, SMType_Archival, SMType_Labels, SMType_Preprint, SMType_Envelope, SMType_Custom1, SMType_Custom2, SMType_Custom3, SMType_Custom4, SMType_Custom5, SMType_Custom6, SMType_Custom7, SMType_Other, SMType_PrinterDefaultType, SMType_AutoType
TintaraT3 : TabMarginShift : TabNone, TabHalf, TabTwelve, TabCustom
TintaraT3 : TabMarginUnits : TabInches, TabMillimeters
TintaraT3 : SquareFold, TrimOutsideEdge : False, True
TintaraT3 : SquareFoldOptions : MoreSquare, Square, NormalSquare, LessSquare, VeryLessSquare
RavelR5 TintaraT4 RavelR12 : BiDiActivation : BiDiDisabled, BiDiEnabled
RavelR5 TintaraT4 : JobType : Normal, Secure, Proof, Personal, Saved, PrintWith
RavelR12 : JobType : Normal, Secure, Proof, Personal, Saved
RavelR5 TintaraT4 RavelR12 : AdvPaperSize : AdvA4, AdvLetter
RavelR5 : AdvPaperSize : AdvCustom=23
TintaraT4 : AdvPaperSize : AdvCustom=21
RavelR12 : AdvPaperSize : AdvCustom=19
OpalisK14 : JBAEnabled : NoJBA, SendUserAndAccount, SendUserOnly, SendAccountOnly, SendBillingOnly, SendAll
OpalisK14 : AcctPrompt : PromptforEveryJob, DefAcctCodes
OpalisK14 : SaveAcctCodes, ConcealUserID, ConcealAccount : False, True
OpalisK20 : TonerSaver : False, True
OpalisK20 : ImageQuality : ImageQualityPrinter, ImageQualityNormal, ImageQualityText, ImageQualityImage
OpalisK20 : AdvPaperType : AdvAutoSelect, AdvPlain, AdvBond, AdvTransparency, AdvCardStock, AdvLabels, AdvPreprinted, AdvColored, AdvEnvelope, AdvThick, AdvThin
OpalisK20 : AdvPaperSize : AdvLetter, AdvLegal, AdvExecutive, AdvA4, AdvA5, AdvB5JIS, AdvFolio, AdvCom10Env, AdvDLEnv, AdvC5Env, AdvC6Env, AdvISOB5, AdvMonarchEnv, AdvA6, AdvStatement
RavelR17 : AdvPaperSize : AdvLetter, AdvLegal, AdvExecutive, AdvStatement, AdvA4, AdvA5, AdvA6, AdvFolio, AdvB5JIS, AdvISOB5, AdvCom10Env, AdvDLEnv, AdvC5Env, AdvC6Env, AdvMonarchEnv, AdvPostcard, AdvIndexCard, AdvCustom
RavelR17 : NUpSetting : Nup1, Nup2, Nup4, Nup6, Nup9, Nup16, NupBkLet
RavelR17 : PaperUnits : SizeInches, Millimeters
OpalisK6 : AdvPaperType, QelPaperType : AdvPrinterDefault, AdvPlain, AdvPlainReloaded, AdvPunched, AdvLetterhead, AdvTransparency, AdvLightweight, AdvHeavyweight, AdvHeavyweightReloaded, AdvExHeavyweight, AdvExHeavyweightReloaded, AdvRecycled, AdvFine, AdvLabels, AdvPreprint, AdvEnvelope, AdvGloss, AdvGlossReloaded, AdvHvyGloss, AdvHvyGlossReloaded, AdvCustom1, AdvCustom2, AdvCustom3, AdvCustom4, AdvCustom5, AdvOther, AdvAutoType
OpalisK6 : PKeyOutputDest : OutputAuto, OutputCenterTrayUpper, OutputCenterTrayLower, OutputCenterTraySingle, OutputTopTray, OutputLeftTray, OutputSBFinisherTray, OutputCFinisherTray, OutputBookletMaker
OpalisK6 : FitNewPaperSize : FitNewPaperSizeA4=1, FitNewPaperSizeLegal=3, FitNewPaperSizeTabloid=4, FitNewPaperSizeA3=5, FitNewPaperSizeHagaki=6, FitNewPaperSizePostcard4x6=7, FitNewPaperSizeA6=8, FitNewPaperSizePostcard5x7=9, FitNewPaperSizeB6=10, FitNewPaperSizeStatement=11, FitNewPaperSizeDoubleHagaki=12, FitNewPaperSizeA5=13, FitNewPaperSizeB5=14, FitNewPaperSizeExecutive=15, FitNewPaperSize16Kai=16, FitNewPaperSize8x10=17, FitNewPaperSize215x315=18, FitNewPaperSizeLegal13=19, FitNewPaperSizeOversizedA4=20, FitNewPaperSize9x11=21, FitNewPaperSizeB4=22, FitNewPaperSize8Kai=23, FitNewPaperSize11x15=24, FitNewPaperSizeOversizedTabloid=25, FitNewPaperSizeSRA3=26, FitNewPaperSizeMonarch=27, FitNewPaperSizeCom10Env=28, FitNewPaperSizeDLEnv=29, FitNewPaperSizeTyoukei=30, FitNewPaperSizeC5Env=31, FitNewPaperSizeC4Env=32
OpalisK10 : QelPaperSize : AdvA4, AdvLetter, AdvLegal, AdvTabloid, AdvA3, AdvHagaki, AdvPostcard4x6, AdvA6, AdvPostcard5x7, AdvJISB6, AdvStatement, AdvDoubleHagaki, AdvA5, AdvJISB5, AdvExecutive, Adv16Kai, Adv8x10, Adv215x315, AdvLegal13, Adv9x11, AdvJISB4, Adv8Kai, Adv11x15, AdvMonarch, AdvCom10Env, AdvDLEnv, AdvTyoukei, AdvC4Env, AdvCustom
OpalisK10 : QelPaperType : AdvPrinterDefault, AdvAutoType, AdvPlain, AdvPlainReloaded, AdvPunched, AdvLetterhead, AdvLightCard, AdvLightCardReloaded, AdvCardstock, AdvCardstockReloaded, AdvHeavyCard, AdvHeavyCardReloaded, AdvRecycled, AdvBond, AdvLabels, AdvHeavyLabels, AdvExtraHeavyLabels, AdvPreprint, AdvEnvelope, AdvLightGlossyCard, AdvLightGlossyCardReloaded, AdvGlossyCard, AdvGlossyCardReloaded, AdvHeavyGlossyCard, AdvHeavyGlossyCardReloaded, AdvCustom1, AdvCustom2, AdvCustom3, AdvCustom4, AdvCustom5, AdvOther
OpalisK10 : QelMediaColor : MCAutoColor, MCWhite, MCBlue, MCYellow, MCGreen, MCPink, MCIvory, MCGray, MCBuff, MCGoldenrod, MCRed, MCOrange, MCCustom1, MCCustom2, MCCustom3, MCCustom4, MCCustom5, MCOther, MCPrinterDefault
OpalisK10 : QelPaperTray : AdvAuto, AdvTray1, AdvTray2, AdvTray3, AdvTray4, AdvTray5
OpalisK10 : PrintQuality : QualityFast, QualityStandard
OpalisK10 : PKeyOutputDest : OutputAuto, OutputCenterTraySingle, OutputCenterTrayTop, OutputCenterTrayBottom, OutputSBFinisherTray
OpalisK10 : InstOptFinisher : FinisherOCT, FinisherTypeA, FinisherTypeSB, FinisherTypeSBBooklet
OpalisK10 : PKeyPunchOutput : LEF4HolePunchLandBottom=11
TintaraT3 : AdvPaperSize, QelPaperSize : AdvA4, AdvLetter, AdvLegal, AdvTabloid, AdvA3, AdvHagaki, AdvPostcard4x6, AdvA6, AdvPostcard5x7, AdvJISB6, AdvStatement, AdvDoubleHagaki, AdvA5, AdvJISB5, AdvExecutive, Adv16Kai, Adv8x10, Adv215x315, AdvFolio, Adv9x11, AdvJISB4, Adv8Kai, Adv11x15, AdvOversizedTabloid, Adv12x19, Adv13x18, Adv13x19, AdvSRA3, AdvKakugata, AdvChoukei3, AdvC4Env, AdvC5Env, AdvCustom
OpalisK14 : AdvPaperType : AdvPrtDef, AdvStationary, AdvStationary2, AdvPunched, AdvLetterhead, AdvTransparency, AdvThick1, AdvThick1S2, AdvThick2, AdvThick2S2, AdvRecycled, AdvFine, AdvLabel, AdvPreprinted, AdvEnvelope, AdvCoating1A, AdvCoating1AS2, AdvCoating1, AdvCoating1S2, AdvUser1, AdvUser2, AdvUser3, AdvUser4, AdvUser5, AdvOther, AdvAutoType
OpalisK15 : AdvPaperType : AdvPrtDef, AdvStationary, AdvStationary2, AdvPunched, AdvLetterhead, AdvTransparency, AdvThin1, AdvThick1, AdvThick2, AdvRecycled, AdvFine, AdvLabel, AdvPreprinted, AdvEnvelope, AdvUser1, AdvUser2, AdvUser3, AdvUser4, AdvUser5, AdvOther, AdvAutoType
OpalisK16 : AdvPaperType : AdvPrtDef, AdvStationary, AdvStationary2, AdvPunched, AdvLetterhead, AdvTransparency, AdvThin1, AdvThick1, AdvThick1S2, AdvThick2, AdvThick2S2, AdvRecycled, AdvFine, AdvLabel, AdvPreprinted, AdvEnvelope, AdvCoating1, AdvCoating1S2, AdvCoating2, AdvCoating2S2, AdvUser1, AdvUser2, AdvUser3, AdvUser4, AdvUser5, AdvOther, AdvAutoType
)";

// The options of a feature of a generated feature definition by their values: keyword and the
// value they stand at.
std::map<std::string, std::string> OptionsByValue(const std::string& definition,
                                                  const std::string& feature)
{
    std::map<std::string, std::string> options;
    const std::size_t begin = definition.find("<Feature Keyword=\"" + feature + "\"");
    if (begin == std::string::npos) return options;
    const std::string body = definition.substr(begin, definition.find("</Feature>", begin) - begin);
    static const std::regex option(R"re(<Option Keyword="([^"]*)"[^>]*? Value="([^"]*)")re");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), option);
         it != std::sregex_iterator(); ++it)
        options[AttributeText((*it)[2])] = AttributeText((*it)[1]);
    return options;
}

// Splits a text at a separator, each piece without surrounding blanks.
std::vector<std::string> Pieces(const std::string& text, const std::string& separator)
{
    std::vector<std::string> pieces;
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find(separator, at);
        std::string piece = text.substr(at, end == std::string::npos ? end : end - at);
        piece.erase(0, piece.find_first_not_of(' '));
        piece.erase(piece.find_last_not_of(' ') + 1);
        if (!piece.empty()) pieces.push_back(piece);
        if (end == std::string::npos) return pieces;
        at = end + separator.size();
    }
}

// Every feature of the table offers its options under the names and at the values given, on
// every model the row names.
TEST(OlderOptionKeywords, EachFeatureOffersTheOptionsItsModelsDocumentsName)
{
    const std::vector<std::string> staged = StagedOlderModels();
    std::istringstream rows(kDocumentedOptionKeywords);
    std::size_t checked = 0;
    for (std::string row; std::getline(rows, row);) {
        if (row.empty()) continue;
        const std::vector<std::string> parts = Pieces(row, " : ");
        ASSERT_EQ(parts.size(), 3u) << row;
        for (const std::string& plugin : Pieces(parts[0], " ")) {
            ASSERT_TRUE(std::find(staged.begin(), staged.end(), plugin) != staged.end())
                << plugin << " is not staged";
            const std::string definition = OlderDocument(plugin, "pPrintDriverXMLData");
            for (const std::string& feature : Pieces(parts[1], ",")) {
                SCOPED_TRACE(plugin + " " + feature);
                const std::map<std::string, std::string> options =
                    OptionsByValue(definition, feature);
                EXPECT_FALSE(options.empty()) << "no such select feature";
                int value = 0;
                for (std::string keyword : Pieces(parts[2], ", ")) {
                    const std::size_t equals = keyword.rfind('=');
                    if (equals != std::string::npos &&
                        keyword.find_first_not_of("0123456789", equals + 1) == std::string::npos) {
                        value = std::stoi(keyword.substr(equals + 1));
                        keyword.resize(equals);
                    }
                    const auto found = options.find(std::to_string(value));
                    EXPECT_EQ(found == options.end() ? "(none)" : found->second, keyword)
                        << "the option of value " << value;
                    ++value;
                    ++checked;
                }
            }
        }
    }
    EXPECT_GE(checked, 1000u) << "the table's options";
}

// Settings saved, and command lines written, before an option took the name its model gives it
// still choose it: the queue's saved settings, or the command line, under the former name select
// the renamed option, the log says so, and the job prints; from the command line the choice
// reaches the job, which lacks it without the choice.
TEST_F(OlderSampleQueuesPrinting, SettingsSavedUnderAFormerOptionNameKeepTheirChoice)
{
    struct Row {
        const char* queue;
        const char* feature;
        const char* former;
        const char* option;
        std::vector<std::string> setUp;  // what the choice needs besides, given with it
        // What the choice puts into the job; null for a choice that steers only the window or
        // the rules (an installable unit, the finishing picture, the window's paper store).
        const char* sent;
        const char* file = "job.ps";
    };
    // With the default finisher the K11's rules put NoPunch back and disable the punching
    // pictures and the bi-fold: a finisher that punches and folds is installed.
    const std::vector<std::string> k11Punch = {"InstOptFinisher=LCSS2K",
                                               "HolePunchUnits=HolePunchTrue"};
    const Row rows[] = {
        {"opalis8",
         "PrintingOptimizations",
         "OptimizationOn",
         "Speed",
         {},
         "OID_VAL_PRINT_ASPECT_PRINT_FOR_SPEED;"},
        // A secured saved job: its passcode goes with it.
        {"opalis7",
         "SaveSecureJob",
         "SaveSecureOn",
         "True",
         {"InstOptJobStorage=JobStorageInstalled", "JobType=Saved", "SecureSavedPassCode=2468"},
         "OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_SECURE_PRINT;"},
        {"tintara2",
         "SaveSecureJob",
         "SaveSecureOn",
         "True",
         {"InstOptJobStorage=JobStorageInstalled", "JobType=Saved", "SecureSavedPassCode=2468"},
         "OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_SECURE_PRINT;"},
        {"opalis9",
         "SaveAndPrint",
         "SaveJobAndPrint",
         "SavePrint",
         {"JobType=Saved"},
         "OID_VAL_SAVE_DISPOSITION_PRINT_SAVE;"},
        // The window derives the punch output from its punch menu (PKeyPunchVisible), and the
        // rules put a value given for it back to the menu's: read by its former name all the same.
        {"opalis10",
         "PKeyPunchOutput",
         "SEF4HolePunchLandBottom",
         "LEF4HolePunchLandBottom",
         {},
         nullptr},
        {"opalis11", "FinishingMimic", "Finishing2StapleHolePunch", "Finishing2Staple2HolePunch",
         k11Punch, nullptr},
        {"opalis11", "PKeyPunchVisible", "HolePunchOn", "HolePunch", k11Punch,
         "%%BeginFeature: *PKeyPunchVisible HolePunch\n"},
        {"opalis11",
         "FoldOptions",
         "BookletFold",
         "BiFold",
         {"InstOptFinisher=LCSS2K"},
         "%%BeginFeature: *FoldOptions BiFold\n"},
        {"opalis20", "Duplex", "DuplexLongEdge", "LongEdge", {}, "<< /Duplex true"},
        // The outlines of text laid out two pages a sheet.
        {"ravel5",
         "N-UpOutlines",
         "NUpOutlinesOn",
         "Outlines",
         {"NUpSetting=Nup2"},
         "() N\nborder\n",
         "five.txt"},
        {"ravel12", "SMType_AutoType", "SMType_Labels", "SMType_Label", {}, nullptr},
        {"tintara3",
         "QelPaperType",
         "AdvPreCutTabs",
         "AdvPrecut",
         {},
         "<media-type syntax=\"keyword\">pre-cut-tabs</media-type>"},
        // Without a chosen tray the size mismatch is disabled.
        {"tintara4",
         "AdvMediaSizeMismatch",
         "MismatchCrop",
         "AdvSizeMismatchCrop",
         {"AdvPaperTray=AdvTray1"},
         "mismatch-size-clip-to-max-page"},
        {"ravel17", "InstOptDuplex", "True", "DuplexInstalled", {}, nullptr},
        {"ravel19", "InstOptHardDrive", "HardDriveInstalled", "True", {}, nullptr},
    };
    std::string fivePages;
    for (int page = 1; page <= 5; ++page)
        fivePages += (page > 1 ? "\f" : "") + std::string("Page ") + std::to_string(page) + "\n";
    installation.writeFile("five.txt", fivePages);
    const auto readAs = [](const Row& row) {
        return std::string(row.feature) + "=" + row.former + " read as " + row.feature + "=" +
               row.option + " (the option's former name)";
    };
    // On the command line.
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.queue) + " -o" + row.feature + "=" + row.former);
        if (row.sent != nullptr)
            EXPECT_THAT(print(row.queue, row.setUp, row.file), Not(HasSubstr(row.sent)));
        fs::remove(installation.root() / "kestrun.log");
        std::vector<std::string> options = row.setUp;
        options.push_back(std::string(row.feature) + "=" + row.former);
        const std::string job = print(row.queue, options, row.file);
        EXPECT_EQ(last.exitStatus, 0) << installation.log();
        EXPECT_FALSE(job.empty()) << "nothing printed";
        if (row.sent != nullptr) EXPECT_THAT(job, HasSubstr(row.sent));
        EXPECT_TRUE(installation.logContains("ProcessCommandLineOptions() - " + readAs(row)))
            << installation.log();
    }
    // In the queue's saved settings, the rows of one queue taking turns.
    std::map<std::string, std::size_t> turns;
    for (const Row& row : rows) ++turns[row.queue];
    std::size_t mostTurns = 0;
    for (const auto& [queue, count] : turns) mostTurns = std::max(mostTurns, count);
    for (std::size_t turn = 0; turn < mostTurns; ++turn) {
        std::map<std::string, std::string> saved;
        std::vector<const Row*> taken;
        std::map<std::string, std::size_t> seen;
        for (const Row& row : rows) {
            if (seen[row.queue]++ != turn) continue;
            taken.push_back(&row);
            std::string settings;
            for (const std::string& unit : row.setUp) {
                const std::size_t equals = unit.find('=');
                settings += "<Feature Keyword=\"" + unit.substr(0, equals) + "\" Value=\"" +
                            unit.substr(equals + 1) + "\"/>";
            }
            saved[row.queue] = settings + "<Feature Keyword=\"" + row.feature + "\" Value=\"" +
                               row.former + "\"/>";
        }
        installation.writeQueues(OlderSampleQueuesText("127.0.0.1", sampleQueues, saved));
        for (const Row* row : taken) {
            SCOPED_TRACE(std::string(row->queue) + " saved " + row->feature + "=" + row->former);
            fs::remove(installation.root() / "kestrun.log");
            EXPECT_FALSE(print(row->queue, {}, row->file).empty()) << "nothing printed";
            EXPECT_EQ(last.exitStatus, 0) << installation.log();
            EXPECT_TRUE(installation.logContains("parseZoltFile() - " + readAs(*row)))
                << installation.log();
        }
    }
}

// The command line's options are set first and the model's rules run once over all of them: the
// job is the rules' result whichever order the options come in. A custom size takes the bypass
// tray and a transparency its colour, each with a "changed" line; a booklet keeps one page a side
// ("changed" too); a choice the rules disable is refused; a settings file of -os never overrides
// the command line's installable options, and no rule is blamed for what it set.
TEST_F(OlderSampleQueuesPrinting, TheRulesJudgeTheWholeCommandLineInEitherOrder)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    struct Row {
        const char* queue;
        std::vector<std::string> options;  // run as given and reversed
        std::string sent;                  // in the job ("" for none)
        std::string notSent;               // never in the job ("" for none)
        std::string logged;
        bool refused = false;
        const char* file = "job.ps";
        std::size_t sides = 0;    // the sheet sides Ghostscript sees (0: not counted)
        std::string notLogged{};  // never in the log
    };
    const std::vector<std::string> custom = {"QelPaperSize=AdvCustom", "QelPaperTray=AdvTray2"};
    const std::vector<std::string> transparency = {"QelPaperType=AdvTransparency",
                                                   "QelMediaColor=MCBlue"};
    const auto changed = [](const std::string& from, const std::string& to) {
        return "ProcessCommandLineOptions() - " + from + " changed to " + to +
               " by the model's rules";
    };
    // The first line and its variants name the tray and colour in their feature comments.
    const auto feature = [](const std::string& keyword, const std::string& option) {
        return "%%BeginFeature: *" + keyword + " " + option + "\n";
    };
    const Row bypass = {"", custom, feature("QelPaperTray", "Bypass"),
                        feature("QelPaperTray", "Tray2"),
                        changed("QelPaperTray=AdvTray2", "AdvBypass")};
    const Row clear = {"", transparency, feature("QelMediaColor", "Clear"),
                       feature("QelMediaColor", "Blue"),
                       changed("QelMediaColor=MCBlue", "MCClear")};
    const auto on = [](const char* queue, Row row) {
        row.queue = queue;
        return row;
    };
    // The Tintara T3 and Opalis K10 name them in their job ticket; their bypass tray is Tray 5.
    const Row ticketBypass = {"", custom, "<input-tray syntax=\"keyword\">bypass-tray</input-tray>",
                              "<input-tray syntax=\"keyword\">tray-2</input-tray>",
                              changed("QelPaperTray=AdvTray2", "AdvTray5")};
    const Row rows[] = {
        on("opalispro", bypass),
        on("opalispro", clear),
        on("opalis3", bypass),
        on("opalis3", clear),
        on("opalis4", bypass),
        on("opalis4", clear),
        on("opalis5", bypass),
        on("opalis5", clear),
        {"opalis6", custom, feature("QelPaperTray", "AdvTray5"),
         feature("QelPaperTray", "AdvTray2"), changed("QelPaperTray=AdvTray2", "AdvTray5")},
        {"opalis6", transparency, feature("QelMediaColor", "MCClear"),
         feature("QelMediaColor", "MCBlue"), changed("QelMediaColor=MCBlue", "MCClear")},
        on("opalis9", bypass),
        on("opalis9", clear),
        on("opalis11", bypass),
        on("opalis11", clear),
        on("tintara3", ticketBypass),
        {"tintara3", transparency, "<media-color syntax=\"keyword\">no-color</media-color>",
         "<media-color syntax=\"keyword\">blue</media-color>",
         changed("QelMediaColor=MCBlue", "MCClear")},
        on("opalis10", ticketBypass),
        // Five pages of text as a booklet are two sheets, four sides (with two pages a side as well
        // they would be one sheet).
        {"ravel7",
         {"PageLayout=BookletLayout", "NUpSetting=Nup2"},
         "",
         "",
         changed("NUpSetting=Nup2", "Nup1"),
         false,
         "five.txt",
         4},
        // On the Tintara T3 transparencies (the paper store's, and so the window's copy the rules
        // read) take the booklet back to pages a sheet.
        {"tintara3",
         {"QelPaperType=AdvTransparency", "PageLayout=BookletLayout"},
         "<media-type syntax=\"keyword\">transparency</media-type>",
         "",
         changed("PageLayout=BookletLayout", "PagesPerSheet"),
         false,
         "five.txt"},
        // A choice the window leaves to the rules (no control shows it) is the rules' over the
        // whole set, even where nothing the rules test was given: logged when they put it back.
        {"ravel7", {"MonoColorMode=MonoOn"}, "", "", changed("MonoColorMode=MonoOn", "MonoOff")},
        {"ravel7",
         {"ColorMode=ColorModeColor", "MonoColorMode=MonoOn"},
         "",
         "",
         changed("MonoColorMode=MonoOn", "MonoOff")},
        {"ravel7", {"s=mono.xml"}, "", "", changed("MonoColorMode=MonoOn", "MonoOff")},
        {"ravel7",
         {"ImposeSetting=Impose12"},
         "",
         "",
         changed("ImposeSetting=Impose12", "Impose0")},
        {"ravel8",
         {"ImposeSetting=Impose12"},
         "",
         "",
         changed("ImposeSetting=Impose12", "Impose0")},
        // The Ravel R8 to R11 take no black and white correction at all.
        {"ravel8", {"MonoColorMode=MonoOn"}, "", "", "option refused: MonoColorMode", true},
        // The media picture follows the paper colour, given here by the store's feature.
        {"opalispro",
         {"QelMediaColor=MCWhite", "MediaMimic=PTPlainClear"},
         "",
         "",
         changed("MediaMimic=PTPlainClear", "PTPlainWhite")},
        // The punch output follows the punch menu (PKeyPunchVisible), at none here.
        {"opalis10",
         {"PKeyPunchOutput=SEF2HolePunchPortLeft"},
         "",
         "",
         changed("PKeyPunchOutput=SEF2HolePunchPortLeft", "PunchOff")},
        // The settings file says job storage is not installed, the command line that it is.
        {"opalispro",
         {"s=full.xml", "InstOptJobStorage=JobStorageInstalled", "JobType=Saved"},
         "%%OID_ATT_SAVE_DISPOSITION OID_VAL_SAVE_DISPOSITION_SAVE_ONLY;",
         "",
         "",
         false,
         "job.ps",
         0,
         "changed to JobStorageNotInstalled"},
    };
    std::string fivePages;
    for (int page = 1; page <= 5; ++page)
        fivePages += (page > 1 ? "\f" : "") + std::string("Page ") + std::to_string(page) + "\n";
    installation.writeFile("five.txt", fivePages);
    installation.writeFile("full.xml",
                           "<ZoltSettings><Feature Keyword=\"InstOptJobStorage\" "
                           "Value=\"JobStorageNotInstalled\"/></ZoltSettings>\n");
    installation.writeFile("mono.xml",
                           "<ZoltSettings><Feature Keyword=\"MonoColorMode\" "
                           "Value=\"MonoOn\"/></ZoltSettings>\n");
    for (const Row& row : rows) {
        for (const bool reversed : {false, true}) {
            std::vector<std::string> options = row.options;
            if (reversed) std::reverse(options.begin(), options.end());
            std::string trace = row.queue;
            for (const std::string& option : options) trace += " -o" + option;
            SCOPED_TRACE(trace);
            fs::remove(installation.root() / "kestrun.log");
            const std::string job = print(row.queue, options, row.file);
            EXPECT_EQ(last.exitStatus, row.refused ? 1 : 0) << installation.log();
            EXPECT_TRUE(installation.logContains(row.logged)) << installation.log();
            if (!row.notLogged.empty())
                EXPECT_FALSE(installation.logContains(row.notLogged)) << installation.log();
            if (row.refused) {
                EXPECT_EQ(job, "");
                continue;
            }
            if (!row.sent.empty()) EXPECT_THAT(job, HasSubstr(row.sent));
            if (!row.notSent.empty()) EXPECT_THAT(job, Not(HasSubstr(row.notSent)));
            if (row.sides != 0) {
                const test::PageDeviceRun run = render(JobPostScript(job));
                EXPECT_EQ(run.status, 0) << run.messages;
                EXPECT_EQ(run.pages.size(), row.sides);
            }
        }
    }
}

// A feature of an older model's generated definition: its default and its options' keywords.
struct DefinedChoice {
    std::string defaultText;
    std::vector<std::string> options;
    bool spin = false;
    // The default option's place (the definition names it or gives its number).
    std::size_t defaultIndex() const
    {
        const auto named = std::find(options.begin(), options.end(), defaultText);
        if (named != options.end()) return static_cast<std::size_t>(named - options.begin());
        const bool digits = !defaultText.empty() &&
                            defaultText.find_first_not_of("0123456789") == std::string::npos;
        const std::size_t number = digits ? std::stoul(defaultText) : 0;
        return number < options.size() ? number : 0;
    }
};

// A rule of a definition: its type, its tests (keyword, state, value, the operator to the next)
// and its actions.
struct DefinedRule {
    std::string type;
    std::vector<std::array<std::string, 4>> tests;
    std::vector<std::pair<std::string, std::string>> actions;
    // The feature all tests read, each for an option of its own joined by "OR" ("" for another
    // condition).
    std::string readsOneFeature() const
    {
        for (std::size_t i = 0; i < tests.size(); ++i) {
            if (tests[i][0] != tests[0][0] || tests[i][1] != "Equal" ||
                (i + 1 < tests.size() && tests[i][3] != "OR"))
                return "";
        }
        return tests.empty() ? "" : tests[0][0];
    }
};

// The value of `key="..."` in the element that starts at `at` ("" when it has none).
std::string AttributeIn(const std::string& text, std::size_t at, const std::string& key)
{
    const std::size_t end = text.find('>', at);
    const std::size_t from = text.find(" " + key + "=\"", at);
    if (from == std::string::npos || from > end) return "";
    const std::size_t value = from + key.size() + 3;
    return text.substr(value, text.find('"', value) - value);
}

// The elements `<tag ` within [from, to), by where they start.
std::vector<std::size_t> ElementsIn(const std::string& text, const std::string& tag,
                                    std::size_t from, std::size_t to)
{
    std::vector<std::size_t> found;
    for (std::size_t at = text.find("<" + tag + " ", from); at != std::string::npos && at < to;
         at = text.find("<" + tag + " ", at + 1))
        found.push_back(at);
    return found;
}

std::map<std::string, DefinedChoice> DefinedChoices(const std::string& definition)
{
    std::map<std::string, DefinedChoice> choices;
    for (const std::size_t at : ElementsIn(definition, "Feature", 0, definition.size())) {
        const std::size_t close = definition.find('>', at);
        DefinedChoice& choice = choices[AttributeIn(definition, at, "Keyword")];
        choice.defaultText = AttributeIn(definition, at, "Default");
        if (definition[close - 1] == '/') continue;
        const std::size_t end = definition.find("</Feature>", close);
        for (const std::size_t option : ElementsIn(definition, "Option", close, end))
            choice.options.push_back(AttributeIn(definition, option, "Keyword"));
        choice.spin = definition.find("<Spin", close) < end;
    }
    return choices;
}

std::vector<DefinedRule> DefinedRules(const std::string& definition)
{
    std::vector<DefinedRule> rules;
    for (const std::size_t at : ElementsIn(definition, "Constraint", 0, definition.size())) {
        const std::size_t end = definition.find("</Constraint>", at);
        DefinedRule& rule = rules.emplace_back();
        rule.type = AttributeIn(definition, at, "Type");
        for (const std::size_t test : ElementsIn(definition, "Test", at, end))
            rule.tests.push_back({AttributeIn(definition, test, "Keyword"),
                                  AttributeIn(definition, test, "State"),
                                  AttributeIn(definition, test, "Value"),
                                  AttributeIn(definition, test, "Operator")});
        for (const std::size_t action : ElementsIn(definition, "Action", at, end))
            rule.actions.emplace_back(AttributeIn(definition, action, "Keyword"),
                                      AttributeIn(definition, action, "Value"));
    }
    return rules;
}

// Whether the model's windows offer the user a control of the feature: a widget of its name (else
// of one of its options' names) that its definition does not hide.
bool UserChooses(const std::string& plugin, const std::string& keyword, const DefinedChoice& choice)
{
    std::vector<std::string> windows;
    for (const auto& entry :
         fs::directory_iterator(fs::path(KEST_OLDER_DOCUMENTS_DIR) / plugin / "xml")) {
        std::ifstream in(entry.path());
        std::string text = test::ReadStream(in);
        if (text.find("<PrintDriver") == std::string::npos) windows.push_back(std::move(text));
    }
    const auto shown = [&](const std::string& name) -> std::optional<bool> {
        for (const std::string& text : windows) {
            const std::size_t named = text.find(" Name=\"" + name + "\"");
            if (named == std::string::npos) continue;
            const std::size_t start = text.rfind('<', named);
            return text.substr(start, text.find('>', named) - start).find("Visibility=\"false\"") ==
                   std::string::npos;
        }
        return std::nullopt;
    };
    if (const auto widget = shown(keyword)) return *widget;
    return std::any_of(choice.options.begin(), choice.options.end(),
                       [&](const std::string& option) { return shown(option).value_or(false); });
}

// An option other than the default, no custom size and none of `disabled`: the first one after
// the default ("" when there is none).
std::string OtherOption(const DefinedChoice& choice, const std::set<std::string>& disabled = {})
{
    const std::size_t count = choice.options.size();
    for (std::size_t step = 1; step < count; ++step) {
        const std::string& option = choice.options[(choice.defaultIndex() + step) % count];
        if (option.find("Custom") == std::string::npos && disabled.count(option) == 0)
            return option;
    }
    return "";
}

// The options ("Feature=Option") the rules disable, and the features ("Feature") they choose,
// while the features they test hold their defaults (the rules of one test).
std::set<std::string> DisabledAtDefaults(const std::vector<DefinedRule>& rules,
                                         const std::map<std::string, DefinedChoice>& choices)
{
    std::set<std::string> disabled;
    for (const DefinedRule& rule : rules) {
        const bool chooses = rule.type.rfind("FORCE_SELECTION", 0) == 0;
        if ((!chooses && rule.type != "DISABLE_ENABLE_SELECTION") || rule.tests.size() != 1)
            continue;
        const auto tested = choices.find(rule.tests[0][0]);
        if (tested == choices.end() || tested->second.options.empty()) continue;
        const bool holds = (tested->second.options[tested->second.defaultIndex()] ==
                            rule.tests[0][2]) == (rule.tests[0][1] == "Equal");
        if (!holds) continue;
        for (const auto& [feature, option] : rule.actions)
            disabled.insert(chooses ? feature : feature + "=" + option);
    }
    return disabled;
}

// A window copy (the advanced paper dialog's, of the model's AdvPaperFeatureList) and the paper
// feature its OK writes it into (QelPaperFeatureList's, place by place), as the running plugin of
// each staged model's first sample queue holds them, are one choice without the window: the copy
// alone prints the job its main feature prints, and the rules that read one of the two judge the
// other given: a forced choice is logged as the rules' change, a disabled one is refused. A
// settings file's main feature wins over its copy, and a later source over an earlier one (logged).
TEST_F(OlderSampleQueuesPrinting, AWindowCopyAndItsMainFeatureAreOneChoice)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    std::size_t copyRows = 0, ruleRows = 0;
    std::set<std::string> tried;
    for (const OlderSampleQueue& sample : sampleQueues) {
        if (!tried.insert(sample.plugin).second) continue;
        SCOPED_TRACE(sample.queue);
        RunResult window;
        const std::string transcript =
            RunOlderScript(installation, environment, {"-MS", sample.queue},
                           "list AdvPaperFeatureList\nlist QelPaperFeatureList\n", window);
        ASSERT_TRUE(ScriptRanThrough(installation, window, transcript));
        const auto lists = ListsOf(transcript);
        const auto names = [&lists](const char* list) {
            std::vector<std::string> found;
            const auto text = lists.find(list);
            std::istringstream in(text != lists.end() ? text->second : "");
            for (std::string name; std::getline(in, name, ',');)
                if (!name.empty()) found.push_back(name);
            return found;
        };
        const std::vector<std::string> copies = names("AdvPaperFeatureList");
        const std::vector<std::string> mains = names("QelPaperFeatureList");
        ASSERT_EQ(copies.size(), mains.size());
        const std::string definition = OlderDocument(sample.plugin, "pPrintDriverXMLData");
        const std::map<std::string, DefinedChoice> choices = DefinedChoices(definition);
        // The paper store's size is the main feature of a copy.
        if (choices.count("QelPaperSize") != 0)
            EXPECT_NE(std::find(mains.begin(), mains.end(), "QelPaperSize"), mains.end());
        // A model whose advanced paper size is its main feature has no store, and the command
        // line refuses one.
        if (mains.empty()) {
            EXPECT_EQ(choices.count("QelPaperSize"), 0u);
            EXPECT_EQ(print(sample.queue, {"QelPaperSize=AdvA4"}), "");
            EXPECT_EQ(last.exitStatus, 1);
            EXPECT_TRUE(installation.logContains("option refused: QelPaperSize"))
                << installation.log();
            ++copyRows;
            continue;
        }
        const std::vector<DefinedRule> rules = DefinedRules(definition);
        const std::set<std::string> disabled = DisabledAtDefaults(rules, choices);
        // Each copy set to an option other than its default (one the rules leave it), and each
        // main feature to the same
        // (by name, else by place): the model's copies in one job, its main features in another.
        std::map<std::string, std::string> partner;
        std::vector<std::string> copyOptions, mainOptions;
        for (std::size_t i = 0; i < copies.size(); ++i) {
            partner[copies[i]] = mains[i];
            partner[mains[i]] = copies[i];
            const auto copy = choices.find(copies[i]);
            const auto main = choices.find(mains[i]);
            ASSERT_TRUE(copy != choices.end() && main != choices.end()) << copies[i];
            const std::vector<std::string>& options = copy->second.options;
            std::set<std::string> unchoosable;
            for (const std::string& option : options) {
                if (disabled.count(copies[i] + "=" + option) ||
                    disabled.count(mains[i] + "=" + option))
                    unchoosable.insert(option);
            }
            std::string value = OtherOption(copy->second, unchoosable);
            if (value.empty()) value = options.at(copy->second.defaultIndex());
            const auto named =
                std::find(main->second.options.begin(), main->second.options.end(), value);
            const std::size_t place = static_cast<std::size_t>(
                std::find(options.begin(), options.end(), value) - options.begin());
            copyOptions.push_back(copies[i] + "=" + value);
            mainOptions.push_back(
                mains[i] + "=" +
                (named != main->second.options.end() ? value : main->second.options.at(place)));
            ++copyRows;
        }
        const std::string copyJob = Normalised(print(sample.queue, copyOptions));
        const int copyStatus = last.exitStatus;
        const std::string mainJob = Normalised(print(sample.queue, mainOptions));
        EXPECT_EQ(last.exitStatus, 0) << installation.log();
        EXPECT_EQ(copyStatus, last.exitStatus);
        EXPECT_EQ(copyJob, mainJob) << testing::PrintToString(copyOptions) << " against "
                                    << testing::PrintToString(mainOptions);
        // A rule with one test of one of a pair and none of the same on the other, whose action
        // chooses another feature (a control the user sees first, then a disabled option the
        // user sees, then the other pair's main feature); the other of the pair given.
        struct Candidate {
            int rank;
            std::string given, option;
            bool refused;
        };
        std::vector<Candidate> candidates;
        // A rule that reads the other of the pair for the same choice and acts on the same
        // feature would meet it without the copy.
        const auto readsBoth = [&rules](const std::string& keyword, const std::string& value,
                                        const std::string& target, bool forcing = false) {
            return std::any_of(rules.begin(), rules.end(), [&](const DefinedRule& other) {
                if (forcing && other.type.rfind("FORCE_SELECTION", 0) != 0) return false;
                const bool reads =
                    std::any_of(other.tests.begin(), other.tests.end(), [&](const auto& test) {
                        return test[0] == keyword && test[1] == "Equal" && test[2] == value;
                    });
                return reads &&
                       std::any_of(other.actions.begin(), other.actions.end(),
                                   [&](const auto& action) { return action.first == target; });
            });
        };
        for (const DefinedRule& rule : rules) {
            const bool disables = rule.type == "DISABLE_ENABLE_SELECTION";
            if ((!disables && rule.type.rfind("FORCE_SELECTION", 0) != 0) ||
                !partner.count(rule.readsOneFeature()))
                continue;
            const std::string& read = rule.tests[0][0];
            const std::string& other = partner[read];
            const DefinedChoice& otherChoice = choices.at(other);
            if (std::find(otherChoice.options.begin(), otherChoice.options.end(),
                          rule.tests[0][2]) == otherChoice.options.end())
                continue;
            for (const auto& action : rule.actions) {
                const std::string& target = action.first;
                const std::string& option = action.second;
                const auto chosen = choices.find(target);
                if (target == read || target == other || target == "JobType" ||
                    chosen == choices.end() || readsBoth(other, rule.tests[0][2], target) ||
                    std::find(chosen->second.options.begin(), chosen->second.options.end(),
                              option) == chosen->second.options.end())
                    continue;
                const bool paired = partner.count(target) != 0;
                if (disables && paired) continue;
                // Of another pair the main feature is given.
                const std::string feature =
                    paired && std::find(mains.begin(), mains.end(), target) == mains.end()
                        ? partner[target]
                        : target;
                // An option the rules take from the feature whatever the pair holds says nothing.
                const auto& options = choices.at(feature).options;
                const auto asked =
                    disables
                        ? std::find(options.begin(), options.end(), option)
                        : std::find_if(options.begin(), options.end(), [&](const std::string& o) {
                              return o != option && disabled.count(feature + "=" + o) == 0;
                          });
                // A disabled option that another rule of the same choice chooses away is a change.
                if (asked == options.end() || disabled.count(feature + "=" + *asked) ||
                    (!disables && (disabled.count(feature) || disabled.count(target))) ||
                    (disables && readsBoth(read, rule.tests[0][2], target, true)))
                    continue;
                const int rank = paired ? 2
                                        : (UserChooses(sample.plugin, target, chosen->second)
                                               ? (disables ? 1 : 0)
                                               : 2);
                candidates.push_back({rank, other + "=" + rule.tests[0][2],
                                      feature + "=" + *asked + "|" + option, disables});
            }
        }
        if (candidates.empty()) continue;
        const Candidate row = *std::min_element(
            candidates.begin(), candidates.end(),
            [](const Candidate& a, const Candidate& b) { return a.rank < b.rank; });
        const std::string asked = row.option.substr(0, row.option.find('|'));
        const std::string result = row.option.substr(row.option.find('|') + 1);
        SCOPED_TRACE(row.given + " " + asked);
        std::cout << sample.queue << ": -o" << row.given << " -o" << asked << "\n";
        const std::string job = print(sample.queue, {row.given, asked});
        EXPECT_EQ(last.exitStatus, row.refused ? 1 : 0) << installation.log();
        EXPECT_TRUE(installation.logContains(
            "ProcessCommandLineOptions() - " +
            (row.refused ? "option refused: " + asked + " is not allowed by the model's rules"
                         : asked + " changed to " + result + " by the model's rules")))
            << installation.log();
        EXPECT_EQ(job.empty(), row.refused);
        ++ruleRows;
    }
    // One settings file: its main feature wins over its copy (logged); across sources the later
    // one wins, logged with both.
    installation.writeFile("both.xml",
                           "<ZoltSettings><Feature Keyword=\"QelPaperSize\" "
                           "Value=\"AdvA5\"/><Feature Keyword=\"AdvPaperSize\" "
                           "Value=\"AdvA4\"/></ZoltSettings>\n");
    installation.writeFile("copy.xml",
                           "<ZoltSettings><Feature Keyword=\"AdvPaperSize\" "
                           "Value=\"AdvA4\"/></ZoltSettings>\n");
    const std::string a5 = Normalised(print("opalispro", {"QelPaperSize=AdvA5"}));
    const std::string a4 = Normalised(print("opalispro", {"QelPaperSize=AdvA4"}));
    ASSERT_NE(a5, a4);
    EXPECT_EQ(Normalised(print("opalispro", {"s=both.xml"})), a5);
    EXPECT_TRUE(
        installation.logContains("both.xml gives AdvPaperSize=AdvA4 and "
                                 "QelPaperSize=AdvA5: the window's copy takes its main "
                                 "feature's choice"))
        << installation.log();
    EXPECT_EQ(Normalised(print("opalispro", {"s=copy.xml"})), a4);
    EXPECT_EQ(Normalised(print("opalispro", {"s=both.xml", "AdvPaperSize=AdvA4"})), a4);
    EXPECT_TRUE(installation.logContains(
        "AdvPaperSize=AdvA4 of the command line replaces QelPaperSize=AdvA5 of both.xml"))
        << installation.log();
    EXPECT_EQ(Normalised(print("opalispro", {"s=both.xml", "s=copy.xml"})), a4);
    EXPECT_TRUE(
        installation.logContains("AdvPaperSize=AdvA4 of copy.xml replaces QelPaperSize=AdvA5 of "
                                 "both.xml"))
        << installation.log();
    std::cout << "window copies: " << copyRows << " rows; rules reading one of a pair: " << ruleRows
              << " rows\n";
}

// The special pages of a model whose settings keep the window's list (it answers
// UpdateZOLTSpecialPages) reach a job only as entries of that list: the command line refuses
// what the special pages dialogs set, naming the window, and a settings file that sets them
// without the list it saved is logged naming them, exactly the features its README lists under
// "Set in the window only" as entries of that list. A model whose road reads its covers from the
// features prints them from the command line and lists no such entry.
// The models whose window hides its special pages tab (each README says so).
const std::set<std::string> kSpecialPagesTabHidden = {"OpalisK5"};

TEST_F(OlderSampleQueuesPrinting, SpecialPagesEntriesAreSetInTheWindowOnly)
{
    // The reason a README gives for a feature that is an entry of the special pages list.
    static const std::string kSpecialPagesEntry = "an entry of the Special Pages tab's list";
    std::size_t rows = 0;
    std::set<std::string> tried;
    for (const OlderSampleQueue& sample : sampleQueues) {
        if (!tried.insert(sample.plugin).second) continue;
        SCOPED_TRACE(sample.queue);
        const std::string definition = OlderDocument(sample.plugin, "pPrintDriverXMLData");
        const std::map<std::string, DefinedChoice> choices = DefinedChoices(definition);
        const bool keepsTheList =
            test::DefinedDynamicSymbols(
                (StageDir() / "plugins/older" / ("lib" + sample.plugin + ".so")).string(), false)
                .count("UpdateZOLTSpecialPages") != 0;
        std::vector<std::string> twice;
        std::set<std::string> listed;
        for (const auto& [key, reason] :
             ReadmeKeysUnder(fs::path(KEST_MODELS_DIR) / "older" / sample.plugin / "README.md",
                             "Set in the window only", twice))
            if (reason == kSpecialPagesEntry) listed.insert(key);
        EXPECT_TRUE(twice.empty()) << testing::PrintToString(twice);
        if (!keepsTheList) {
            EXPECT_TRUE(listed.empty()) << testing::PrintToString(listed);
            const auto covers = choices.find("SPCoverOptions");
            if (covers == choices.end() || covers->second.options.size() < 2) continue;
            print(sample.queue, {"SPCoverOptions=" + covers->second.options[1]});
            EXPECT_FALSE(installation.logContains("is set in the window only"))
                << installation.log();
            continue;
        }
        ASSERT_FALSE(listed.empty()) << "no entry of the special pages list under \"Set in the "
                                        "window only\" in the README";
        // The command line refuses one of them, the covers where the model has them.
        const std::string entry =
            listed.count("SPCoverOptions") ? "SPCoverOptions" : *listed.begin();
        const DefinedChoice& choice = choices.at(entry);
        const std::string option = choice.options.empty() ? "2" : OtherOption(choice);
        EXPECT_EQ(print(sample.queue, {entry + "=" + option}), "");
        EXPECT_EQ(last.exitStatus, 1);
        EXPECT_TRUE(installation.logContains(
            "ProcessCommandLineOptions() - option refused: " + entry + "=" + option +
            " is set in the window only (the list of its "
            "Special Pages tab)"))
            << installation.log();
        // A settings file that sets every feature of the model to another value than its
        // default, without special pages: the log names what only the window's list carries.
        // A number takes another value its spin box holds, as the window would let the user set.
        const std::string gui = OlderDocument(sample.plugin, "pMainGuiXMLData");
        std::string settings = "<ZoltSettings>";
        for (const auto& [keyword, defined] : choices) {
            std::string value = defined.options.empty() ? "7" : OtherOption(defined);
            if (!defined.options.empty() && value.empty()) continue;
            if (defined.spin && value == defined.defaultText) value = "8";
            const std::size_t spin = gui.find("<SpinBox Name=\"" + keyword + "\"");
            if (defined.options.empty() && spin != std::string::npos) {
                const std::string low = AttributeIn(gui, spin, "AdjLowerLimit");
                const std::string high = AttributeIn(gui, spin, "AdjUpperLimit");
                if (!low.empty() && !high.empty() &&
                    (std::stod(value) < std::stod(low) || std::stod(value) > std::stod(high)))
                    value = high != defined.defaultText ? high : low;
            }
            settings += "<Feature Keyword=\"" + keyword + "\" Value=\"" + value + "\"/>";
        }
        installation.writeFile("every.xml", settings + "</ZoltSettings>\n");
        print(sample.queue, {"s=every.xml"});
        const std::string marker = "every.xml sets ";
        const std::set<std::string> lines = NamesAfter(installation.log(), marker);
        if (lines.size() != 1) {
            ADD_FAILURE() << "no line names what the window alone sets\n" << installation.log();
            continue;
        }
        const std::string named = lines.begin()->substr(0, lines.begin()->find(" without"));
        std::set<std::string> warned;
        std::istringstream in(named);
        for (std::string key; std::getline(in, key, ',');)
            warned.insert(key.substr(key.find_first_not_of(' ')));
        EXPECT_EQ(warned, listed);
        // The list the window saves (an insert before page 1) prints from the settings file in a
        // job printed from the window; a job without a window leaves it out and logs so.
        RunResult saving;
        const bool tabHidden = kSpecialPagesTabHidden.count(sample.plugin) != 0;
        const std::string transcript = RunOlderScript(
            installation, environment, {"-MS", sample.queue},
            std::string(tabHidden ? "" : "choose TabSet \"Special Pages Tab\"\n") +
                "press \"Add Inserts TBItem\"\nchoose SPAddInsertOptions \"Before Page 1\"\n"
                "press \"SP Add Inserts Ok Button\"\nexpect SpecialPagesList rows 1\n"
                "press \"Save Queue Settings Button\"\n",
            saving);
        if (tabHidden) {
            // The window offers no special pages, so its saved settings hold none.
            EXPECT_THAT(transcript, HasSubstr("Add Inserts TBItem is not shown")) << transcript;
        } else {
            ASSERT_TRUE(ScriptRanThrough(installation, saving, transcript));
            fs::rename(installation.root() / ".settings", installation.root() / "saved.xml");
            const std::string leftOut =
                "UpdateZOLTSpecialPages() - the saved special pages "
                "(insert before page 1) are left out";
            EXPECT_THAT(print(sample.queue, {"s=saved.xml"}), Not(HasSubstr("insert-sheet")));
            EXPECT_EQ(last.exitStatus, 0);
            EXPECT_TRUE(installation.logContains(leftOut)) << installation.log();
            EXPECT_THAT(printFromWindow(sample.queue, "press \"Print Button\"\n",
                                        {"-os=saved.xml", "job.ps"}),
                        HasSubstr("insert-sheet"));
            EXPECT_EQ(last.exitStatus, 0) << installation.log();
            EXPECT_FALSE(installation.logContains(leftOut)) << installation.log();
        }
        ++rows;
    }
    std::cout << "special pages entries refused: " << rows << " rows\n";
}

// The window's copy count takes what the command line and a settings file take: every staged
// model whose main window has the copies spin box holds it to its feature's range (1 to 999, or 1
// to 9999 on the models whose feature takes 9999: the Ravel R4 and R17, the Opalis K12, K13 and
// K20). Typed 1500, the spin box shows and the job prints as many copies as the range allows; typed
// "12." it takes nothing, as the copy count's rule (digits only) refuses it on the command line;
// 1500 given with the job (on the command line or from a settings file, the doors taking turns
// model by model) prints where the range takes it and is refused elsewhere.
TEST_F(OlderSampleQueuesPrinting, TheWindowsCopyCountIsTheDoorsCopyCount)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    installation.writeFile("copies.settings",
                           "<ZoltSettings Version=\"1\" Queue=\"false\">"
                           "<Feature Keyword=\"Copies\" Value=\"1500\"/>"
                           "</ZoltSettings>\n");
    const auto copies = [](long count) {
        const std::string n = std::to_string(count);
        return std::regex("/NumCopies " + n + "\\b|<copies syntax=\"integer\">" + n + "<");
    };
    std::set<std::string> tried;
    std::size_t rows = 0, fullRange = 0;
    for (const OlderSampleQueue& sample : sampleQueues) {
        if (!tried.insert(sample.plugin).second) continue;
        const std::string gui = OlderDocument(sample.plugin, "pMainGuiXMLData");
        const std::size_t spin = gui.find("<SpinBox Name=\"Copies\"");
        if (spin == std::string::npos) continue;
        SCOPED_TRACE(sample.queue);
        ++rows;
        const std::string features = OlderDocument(sample.plugin, "pPrintDriverXMLData");
        const std::size_t feature = features.find("<Feature Keyword=\"Copies\"");
        ASSERT_NE(feature, std::string::npos);
        // The feature's range: its UpperLimit, else its Max.
        const std::string definition =
            features.substr(feature, features.find("</Feature>", feature) - feature);
        std::smatch match;
        const std::regex upper(R"re(UpperLimit="(\d+)")re"), most(R"re(Max="(\d+)")re");
        ASSERT_TRUE(std::regex_search(definition, match, upper) ||
                    std::regex_search(definition, match, most))
            << definition;
        const long highest = std::stol(match[1]);
        const std::string control = gui.substr(spin, gui.find('>', spin) - spin);
        const std::regex spinUpper(R"re(AdjUpperLimit="(\d+)")re");
        ASSERT_TRUE(std::regex_search(control, match, spinUpper)) << control;
        EXPECT_EQ(std::stol(match[1]), highest) << "the spin box's upper limit";
        fullRange += highest >= 1500 ? 1 : 0;

        const long shown = std::min(1500L, highest);
        const std::string job =
            printFromWindow(sample.queue,
                            "type Copies 1500\nexpect Copies = " + std::to_string(shown) +
                                "\npress \"Print Button\"\n",
                            {"job.ps"});
        EXPECT_TRUE(ScriptRanThrough(installation, last, installation.readFile("transcript.txt")));
        EXPECT_TRUE(std::regex_search(job, copies(shown))) << job;
        EXPECT_TRUE(
            printFromWindow(sample.queue, "type Copies 12.\npress \"Print Button\"\n", {"job.ps"})
                .empty());
        EXPECT_THAT(installation.readFile("transcript.txt"), HasSubstr("Copies takes no 12."));

        fs::remove(installation.root() / "kestrun.log");
        const bool file = rows % 2 == 0;
        const std::string given = print(
            sample.queue,
            {file ? "s=" + (installation.root() / "copies.settings").string() : "Copies=1500"});
        if (highest >= 1500) {
            EXPECT_EQ(last.exitStatus, 0) << installation.log();
            EXPECT_TRUE(std::regex_search(given, copies(1500))) << given;
        } else {
            EXPECT_EQ(last.exitStatus, 1);
            EXPECT_TRUE(given.empty()) << "printed";
            EXPECT_TRUE(installation.logContains("Copies=1500 is not a whole number from 1 to " +
                                                 std::to_string(highest)))
                << installation.log();
        }
    }
    EXPECT_GE(rows, 35u);
    EXPECT_EQ(fullRange, 5u) << "the models whose copy count takes 9999";
}

// The automatic tray takes its documents' name, AdvAuto, where the model's data once called it
// AdvAutoSelect (the former name stays readable): every staged model whose tray lists carry the
// former name beside it has a row (the Opalis Pro K2, K3, K4, K5, K9 and K11, and the K10). With
// tray 1 set by a settings file given with the job, the automatic tray given after it by each door
// (the advanced paper dialog's copy and the paper store on the command line, a second settings
// file, the former name, the advanced paper dialog's list in the window) prints a job that asks for
// no tray but the automatic one.
TEST_F(OlderSampleQueuesPrinting, TheAutomaticTrayIsChosenByItsNameThroughEveryDoor)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    const auto settings = [&](const std::string& name, const std::string& tray) {
        installation.writeFile(name,
                               "<ZoltSettings Version=\"1\" Queue=\"false\">"
                               "<Feature Keyword=\"QelPaperTray\" Value=\"" +
                                   tray + "\"/></ZoltSettings>\n");
        return (installation.root() / name).string();
    };
    const std::string tray1 = settings("tray1.settings", "AdvTray1");
    const std::string automatic = settings("automatic.settings", "AdvAuto");
    // The automatic tray's code and tray 1's in the forms the models' jobs carry them.
    const std::regex asksAutomatic(R"(/MediaPosition 0 |<input-tray[^>]*>automatic<)");
    const std::regex asksTray1(R"(/MediaPosition 1 |<input-tray[^>]*>tray-1<)");
    const std::string advancedPaper =
        "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Advanced Paper Item\"\n"
        "choose AdvPaperTray AdvAuto\npress \"AdvPaper Ok Button\"\npress \"Print Button\"\n";
    std::set<std::string> tried, models;
    for (const OlderSampleQueue& sample : sampleQueues) {
        if (!tried.insert(sample.plugin).second) continue;
        const std::string features = OlderDocument(sample.plugin, "pPrintDriverXMLData");
        const std::size_t tray = features.find("<Feature Keyword=\"AdvPaperTray\"");
        if (tray == std::string::npos ||
            features.find("<Option Keyword=\"AdvAuto\" Value=\"0\" FormerKeyword=\"AdvAutoSelect\"",
                          tray) > features.find("</Feature>", tray))
            continue;
        SCOPED_TRACE(sample.queue);
        models.insert(sample.plugin);
        const std::string fromTray1 = print(sample.queue, {"s=" + tray1});
        EXPECT_TRUE(std::regex_search(fromTray1, asksTray1)) << fromTray1;
        struct Door {
            const char* name;
            std::vector<std::string> options;
        };
        const Door doors[] = {
            {"the advanced paper dialog's copy", {"s=" + tray1, "AdvPaperTray=AdvAuto"}},
            {"the paper store", {"s=" + tray1, "QelPaperTray=AdvAuto"}},
            {"a settings file", {"s=" + tray1, "s=" + automatic}},
            {"the former name", {"s=" + tray1, "QelPaperTray=AdvAutoSelect"}},
        };
        for (const Door& door : doors) {
            SCOPED_TRACE(door.name);
            const std::string job = print(sample.queue, door.options);
            EXPECT_EQ(last.exitStatus, 0) << installation.log();
            EXPECT_TRUE(std::regex_search(job, asksAutomatic)) << job;
            EXPECT_FALSE(std::regex_search(job, asksTray1)) << job;
        }
        const std::string job =
            printFromWindow(sample.queue, advancedPaper, {"-os=" + tray1, "job.ps"});
        EXPECT_EQ(last.exitStatus, 0) << installation.log();
        EXPECT_TRUE(std::regex_search(job, asksAutomatic)) << "the window's job\n" << job;
        EXPECT_FALSE(std::regex_search(job, asksTray1)) << "the window's job\n" << job;
    }
    for (const char* model :
         {"OpalisProK2", "OpalisK3", "OpalisK4", "OpalisK5", "OpalisK9", "OpalisK11", "OpalisK10"})
        EXPECT_EQ(models.count(model), 1u) << model << " has no row";
}

// The tray chosen is the one the job asks the printer for, as the page-device requests show it
// (Ghostscript's own page device reads 0 when no tray was asked for): Automatic asks for none
// (null), so the printer picks the tray by the paper's size and type; Tray 2 by its position; the
// hand-fed tray (AdvTrayMF) by /ManualFeed. Every model whose writer has that tray has a row.
TEST_F(OlderSampleQueuesPrinting, TheTrayChosenIsTheTrayRequested)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    const char* const rows[] = {"ravel6",  "ravel7",  "ravel8",  "ravel9",  "ravel10",
                                "ravel11", "ravel13", "ravel14", "ravel15", "ravel16",
                                "ravel18", "ravel19", "ravel20", "ravel21"};
    std::set<std::string> tried;
    for (const OlderSampleQueue& sample : sampleQueues) {
        if (!tried.insert(sample.plugin).second) continue;
        const std::vector<DriverOptionCode> codes =
            DriverOptionCodes(OlderDocument(sample.plugin, "pMainGuiXMLData"));
        const bool handFed = std::any_of(codes.begin(), codes.end(), [](const auto& code) {
            return code.feature == "QelPaperTray" && code.option == "AdvTrayMF";
        });
        if (handFed)
            EXPECT_NE(std::find(std::begin(rows), std::end(rows), sample.queue), std::end(rows))
                << sample.queue << " has no row";
    }
    for (const char* queue : rows) {
        SCOPED_TRACE(queue);
        EXPECT_EQ(Requested(installation, print(queue, {}), "MediaPosition"), "null ")
            << installation.log();
        EXPECT_EQ(Requested(installation, print(queue, {"QelPaperTray=AdvTray2"}), "MediaPosition"),
                  "2 ")
            << installation.log();
        const std::string manual = print(queue, {"QelPaperTray=AdvTrayMF"});
        EXPECT_EQ(Requested(installation, manual, "ManualFeed"), "true ") << installation.log();
        EXPECT_EQ(Requested(installation, manual, "MediaPosition"), "");
    }
}

// The separator lines of the first line's ticket comments name the choice made: every model whose
// job carries them, each of its SeparatorColor options once with its separator types taking turns
// (on transparencies), printed from the command line; each type once through the window's
// separators dialog and once from a settings file (-os). A printed separator writes the IMAGED
// interleave line, a blank one the BLANK line, each followed by the colour line with the colour's
// name (the automatic colour "Unspecified", the printer's default "System-Default", any other the
// option's name after "Separator"); no separators write the NONE line alone. A model whose print
// road counts its separators otherwise on purpose is listed with why, named in its README.
struct SeparatorsAsGiven {
    const char* plugin;
    const char* type;
    const char* interleave;  // the interleave value written ("": no interleave line)
    const char* why;
};
const SeparatorsAsGiven kSeparatorsAsGiven[] = {
    {"OpalisK4", "PrintedSeparator", "",
     "the Opalis K3's separator group, which the model's print road takes"},
};

TEST_F(OlderSampleQueuesPrinting, TheSeparatorLinesNameTheChoiceMade)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    const std::string interleave = "%%OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_";
    const std::string colourLine = "%%OID_ATT_INTERLEAVE_COLOR \"";
    const auto colourName = [](const std::string& option) -> std::string {
        if (option == "SeparatorAuto") return "Unspecified";
        if (option == "SeparatorPrtrDef") return "System-Default";
        return option.rfind("Separator", 0) == 0 ? option.substr(9) : option;
    };
    std::set<std::string> tried, models;
    std::set<const SeparatorsAsGiven*> met;
    std::size_t rows = 0;
    for (const OlderSampleQueue& sample : sampleQueues) {
        if (!tried.insert(sample.plugin).second) continue;
        if (print(sample.queue, {}).find("%%OID_ATT_INTERLEAVE ") == std::string::npos) continue;
        SCOPED_TRACE(sample.queue);
        models.insert(sample.plugin);
        const std::map<std::string, DefinedChoice> choices =
            DefinedChoices(OlderDocument(sample.plugin, "pPrintDriverXMLData"));
        ASSERT_TRUE(choices.count("SeparatorType") && choices.count("SeparatorColor"));
        const std::vector<std::string>& colours = choices.at("SeparatorColor").options;
        std::vector<std::string> types;
        for (const std::string& type : choices.at("SeparatorType").options)
            if (type != "NoSeparators") types.push_back(type);
        ASSERT_FALSE(types.empty());
        // Separators go on transparencies.
        std::vector<std::string> transparency;
        for (const char* feature : {"QelPaperType", "AdvPaperType"}) {
            const auto paper = choices.find(feature);
            if (paper == choices.end() || !transparency.empty()) continue;
            for (const std::string& option : paper->second.options)
                if (option.find("Transparency") != std::string::npos)
                    transparency = {std::string(feature) + "=" + option};
        }
        // The lines a type and colour write, as the first line's group writes them.
        const auto expected = [&](const std::string& type, const std::string& colour) {
            std::string value = type == "PrintedSeparator" ? "IMAGED" : "BLANK";
            for (const SeparatorsAsGiven& given : kSeparatorsAsGiven)
                if (sample.plugin == given.plugin && type == given.type) {
                    met.insert(&given);
                    value = given.interleave;
                }
            return (value.empty() ? "" : interleave + value + ";\n") + colourLine +
                   colourName(colour) + "\";\n";
        };
        const auto check = [&](const std::string& job, const std::string& lines) {
            EXPECT_EQ(last.exitStatus, 0) << installation.log();
            const std::size_t at = job.find(lines);
            EXPECT_NE(at, std::string::npos) << lines << "\n" << job.substr(0, 2000);
            // Nothing of the group but these lines.
            std::size_t count = 0;
            for (std::size_t from = job.find("%%OID_ATT_INTERLEAVE"); from != std::string::npos;
                 from = job.find("%%OID_ATT_INTERLEAVE", from + 1))
                ++count;
            EXPECT_EQ(count, static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n')))
                << job.substr(0, 2000);
            ++rows;
        };
        for (std::size_t i = 0; i < colours.size(); ++i) {
            const std::string& type = types[i % types.size()];
            SCOPED_TRACE(type + " " + colours[i]);
            std::vector<std::string> options = transparency;
            options.push_back("SeparatorType=" + type);
            options.push_back("SeparatorColor=" + colours[i]);
            check(print(sample.queue, options), expected(type, colours[i]));
        }
        // No separators: the NONE line alone, whatever the colour.
        std::vector<std::string> none = transparency;
        none.push_back("SeparatorType=NoSeparators");
        none.push_back("SeparatorColor=" + colours.back());
        check(print(sample.queue, none), interleave + "NONE;\n");
        // Each type through the separators dialog and from a settings file, on a colour the
        // command line gave the other type.
        for (std::size_t t = 0; t < types.size(); ++t) {
            const std::string& colour = colours[(t + 1) % colours.size()];
            SCOPED_TRACE(types[t] + " " + colour + " in the window and from a settings file");
            std::vector<std::string> arguments;
            for (const std::string& option : transparency) arguments.push_back("-o" + option);
            arguments.push_back("job.ps");
            check(printFromWindow(sample.queue,
                                  "choose TabSet pKeyPORoot\n"
                                  "choose \"Select Paper Menu\" \"Transparency Separators Item\"\n"
                                  "choose SeparatorType " +
                                      types[t] + "\nchoose SeparatorColor " + colour +
                                      "\npress \"Separator Ok Button\"\npress \"Print Button\"\n",
                                  arguments),
                  expected(types[t], colour));
            installation.writeFile("separators.settings",
                                   "<ZoltSettings Version=\"1\"><Feature Keyword=\"SeparatorType\" "
                                   "Value=\"" +
                                       types[t] +
                                       "\"/><Feature Keyword=\"SeparatorColor\" Value=\"" + colour +
                                       "\"/></ZoltSettings>\n");
            check(print(sample.queue,
                        transparency.empty()
                            ? std::vector<std::string>{"s=separators.settings"}
                            : std::vector<std::string>{transparency[0], "s=separators.settings"}),
                  expected(types[t], colour));
        }
    }
    for (const char* model :
         {"OpalisProK2", "OpalisK3", "OpalisK4", "OpalisK5", "OpalisK9", "OpalisK11"})
        EXPECT_EQ(models.count(model), 1u) << model << " has no row";
    for (const SeparatorsAsGiven& given : kSeparatorsAsGiven)
        EXPECT_TRUE(met.count(&given)) << given.plugin << " " << given.type << " was not printed";
    std::cout << "separator lines: " << rows << " rows\n";
}

// A special page on a size of its menu carries that size: every staged model whose window shows
// the special pages tab with the insert dialog's size menu, one insert after each page from 1 on
// for each size the menu offers (the job's size and the inserter apart), printed from the window:
// each insert's media in the ticket has the size its menu text names (the test's table of paper
// names, or the size the text gives; where the text gives none, the advanced paper menu's item of
// the same name), within 1.5 mm either way round, and none is 0 x 0.
TEST_F(OlderSampleQueuesPrinting, ASpecialPageCarriesTheSizeItsMenuNames)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    static const std::regex item(
        R"re(<RadioMenuItem(?:Primary)? Name="InsertSize_([^"]*)" Text="([^"]*)")re");
    static const std::regex paperItem(R"re(<ComboBoxItem Name="([^"]*)" Text="([^"]*)")re");
    static const std::regex inserted(R"(insert-after-page-number[^>]*>(\d+)<)");
    static const std::regex dimension(R"(([xy])-dimension[^>]*>(\d+)<)");
    std::set<std::string> tried, models;
    std::size_t checked = 0;
    for (const OlderSampleQueue& sample : sampleQueues) {
        if (!tried.insert(sample.plugin).second || kSpecialPagesTabHidden.count(sample.plugin))
            continue;
        const std::string window = OlderDocument(sample.plugin, "pMainGuiXMLData");
        // The advanced paper menu's texts by the size's name after its "Adv".
        std::map<std::string, std::string> paperTexts;
        const std::size_t menu = window.find("<ComboBoxMain Name=\"AdvPaperSize\"");
        if (menu != std::string::npos) {
            const std::string items =
                window.substr(menu, window.find("</ComboBoxMain>", menu) - menu);
            for (auto it = std::sregex_iterator(items.begin(), items.end(), paperItem);
                 it != std::sregex_iterator(); ++it) {
                const std::string name = AttributeText((*it)[1]);
                if (name.rfind("Adv", 0) == 0) paperTexts[name.substr(3)] = AttributeText((*it)[2]);
            }
        }
        struct Size {
            std::string option;
            std::string text;
            std::vector<std::pair<double, double>> named;  // in points
        };
        std::vector<Size> sizes;
        for (auto it = std::sregex_iterator(window.begin(), window.end(), item);
             it != std::sregex_iterator(); ++it) {
            const std::string key = AttributeText((*it)[1]);
            // The job's size and the post-fuser inserter are no sizes of their own.
            if (key == "JobSize" || key == "Inserter") continue;
            Size size{"InsertSize_" + key, AttributeText((*it)[2]), {}};
            size.named = NamedSheets(size.text);
            if (size.named.empty() && paperTexts.count(key))
                size.named = NamedSheets(paperTexts.at(key));
            sizes.push_back(size);
        }
        if (sizes.empty()) continue;
        SCOPED_TRACE(sample.queue);
        models.insert(sample.plugin);
        // The insert dialog's second place: after the pages typed.
        const std::vector<std::string> places =
            DefinedChoices(OlderDocument(sample.plugin, "pPrintDriverXMLData"))
                .at("SPAddInsertOptions")
                .options;
        ASSERT_EQ(places.size(), 2u);
        std::string script = "choose TabSet \"Special Pages Tab\"\n";
        for (std::size_t i = 0; i < sizes.size(); ++i)
            script += "press \"Add Inserts TBItem\"\nchoose SPAddInsertOptions " + places[1] +
                      "\ntype InsertedPages " + std::to_string(i + 1) +
                      "\nchoose InsertMediaMenu " + sizes[i].option +
                      "\npress \"SP Add Inserts Ok Button\"\n";
        const std::string job =
            printFromWindow(sample.queue, script + "press \"Print Button\"\n", {"job.ps"});
        ASSERT_EQ(last.exitStatus, 0) << installation.log();
        // Each insert's page and the dimensions its media carries.
        std::map<std::size_t, std::pair<long, long>> carried;
        for (auto it = std::sregex_iterator(job.begin(), job.end(), inserted);
             it != std::sregex_iterator(); ++it) {
            const std::size_t from = static_cast<std::size_t>(it->position() + it->length());
            const std::size_t next = job.find("<insert-after-page-number", from);
            const std::string member = job.substr(from, next - from);
            std::pair<long, long> dimensions{-1, -1};
            for (auto d = std::sregex_iterator(member.begin(), member.end(), dimension);
                 d != std::sregex_iterator(); ++d)
                ((*d)[1] == "x" ? dimensions.first : dimensions.second) = std::stol((*d)[2]);
            carried[std::stoul((*it)[1])] = dimensions;
        }
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const Size& size = sizes[i];
            SCOPED_TRACE(size.option + " \"" + size.text + "\"");
            const auto found = carried.find(i + 1);
            if (found == carried.end()) {
                ADD_FAILURE() << "no insert after page " << i + 1 << "\n" << job.substr(0, 4000);
                continue;
            }
            const auto [x, y] = found->second;
            EXPECT_FALSE(x <= 0 && y <= 0) << "no size carried: " << x << " x " << y;
            ASSERT_FALSE(size.named.empty()) << "the test knows no size of this name";
            // Hundredths of a millimetre as points.
            const double width = x / 2540.0 * 72.0, height = y / 2540.0 * 72.0;
            const double within = 1.5 * 72.0 / 25.4;
            const bool asNamed = std::any_of(size.named.begin(), size.named.end(), [&](auto s) {
                return (std::abs(width - s.first) <= within &&
                        std::abs(height - s.second) <= within) ||
                       (std::abs(width - s.second) <= within &&
                        std::abs(height - s.first) <= within);
            });
            EXPECT_TRUE(asNamed) << "carried " << x << " x " << y;
            ++checked;
        }
    }
    for (const char* model : {"OpalisK6", "OpalisK7", "TintaraT2", "OpalisK8"})
        EXPECT_EQ(models.count(model), 1u) << model << " has no row";
    std::cout << "special page sizes: " << checked << " rows of " << models.size() << " models\n";
}

}  // namespace
}  // namespace kest::e2e
