// Line C's Opalis K14 through the real kestrun, the older host, libKSTarn (loaded by the host from
// the plugin's GUI definition) and libOpalisK14 on the staged sample queue "opalis14": the job
// file with its PJL job attributes and setup, the job types, covers, paper types and page sizes,
// the a2ps layout, the accounting gate, the option list and the runs that must not print.
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/Ghostscript.h>
#include <testsupport/TextPieces.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "SampleInstallation.h"
#include "SampleJobs.h"
#include "SilentUdpPeer.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

constexpr const char* kTransmit = "opalis14-kdw";

// The text between the job-type head's start and the language line.
std::string JobTypeLines(const std::string& job)
{
    const std::size_t acna = job.find("@PJL SET JOBATTR=\"@ACNA=");
    const std::size_t from = job.find('\n', acna) + 1;
    const std::size_t to = job.find("@PJL ENTER LANGUAGE=POSTSCRIPT\n");
    if (acna == std::string::npos || to == std::string::npos) return "";
    return job.substr(from, to - from);
}

class OpalisK14 : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        std::string missing;
        ASSERT_TRUE(UseStaged(
            installation,
            {"lib/libuikit.so", "lib/libKSTarn.so", "plugins/older/libOpalisK14.so",
             "plugins/older/libOpalisK15.so", "plugins/older/libOpalisK16.so", "db/kestrun.db",
             "db/que.zdb", "testfiles/ProtoConfig.xml", "bin/bin/a2ps", "bin/etc/a2ps.cfg"},
            missing))
            << missing;
        environment = OlderPrinting(installation, kTransmit);
        environment["KEST_OlderClock"] = "1797186600";  // 13 December 2026 18:30 UTC
        installation.writeFile("job.ps", kTwoPagePostScript);
    }
    RunResult print(const std::vector<std::string>& options, const std::string& file = "job.ps")
    {
        return PrintWithoutWindow(installation, environment, "opalis14", options, file);
    }
    std::string job() const
    {
        return WithAttributeSenderAlice(installation.readFile("spooler/job"));
    }
    bool submitted() const { return fs::exists(installation.root() / "spooler" / "args"); }
    std::vector<std::string> leftInSpool() const { return LeftInSpool(installation, kTransmit); }

    Installation installation;
    std::map<std::string, std::string> environment;
};

TEST_F(OpalisK14, TheNormalJobInTheOrderOfItsPieces)
{
    ASSERT_EQ(print({}).exitStatus, 0) << installation.log();
    const std::string received = job();
    EXPECT_EQ(received, ModelGolden("OpalisK14", "normal.kdw", received));
    // Head, language, header, setup (copies, both covers at 0, image type, imaging commands),
    // the document, the end of the job.
    ASSERT_TRUE(test::PiecesInOrder(
        received,
        {"\x1b%-12345X@PJL\n", "@PJL SET JOBATTR=\"@CNAM=", "@PJL SET JOBATTR=\"@LUNA=alice\"\n",
         "@PJL SET JOBATTR=\"@ACNA=job.ps\"\n", "@PJL JOB MODE=PRINTER\n",
         "@PJL SET JOBATTR=\"@BANR=START\"\n", "@PJL ENTER LANGUAGE=POSTSCRIPT\n", "%!PS-Adobe-3.0",
         "%%BeginSetup\r\n", "<< /NumCopies 1 >> setpagedevice", "/CoverSheet 0 put",
         "/BackCoverSheet 0 put", "/RGBCorrection 3 put", "/WhitePoint 1 put", "%%EndSetup\r\n\r\n",
         "\x1b%-12345X@PJL EOJ\n"}));
    const test::GhostscriptRun run = RenderWithoutPjl(installation, received);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 2);
    EXPECT_TRUE(leftInSpool().empty());
}

TEST_F(OpalisK14, JobTypeCommands)
{
    struct Case {
        const char* name;
        std::vector<std::string> options;
        const char* lines;
    };
    const Case cases[] = {
        {"sample set",
         {"JobType=Sample"},
         "@PJL JOB MODE=PRINTER\n@PJL SET HOLD=PROOF\n@PJL SET USERNAME=\"alice\"\n"
         "@PJL SET JOBNAME=\"job.ps\"\n@PJL SET JOBATTR=\"@BANR=START\"\n"},
        // 9:05 PM, later than now (18:30): today.
        {"delayed",
         {"JobType=Delay", "PKeyDelayHr=9", "PKeyDelayMin=5", "PrintAmpm=PmPrint",
          "BannerPage=LPDBannerOff"},
         "@PJL JOB MODE=PRINTER\n@PJL SET JOBNAME=\"job.ps\"\n"
         "@PJL SET JOBATTR=\"@PRTM=2026:12:13:21:05\"\n@PJL SET JOBATTR=\"@BANR=OFF\"\n"},
        // 12 AM is hour 00, the next day.
        {"delayed at midnight",
         {"JobType=Delay", "PKeyDelayHr=12", "PKeyDelayMin=0", "PrintAmpm=AmPrint"},
         "@PJL JOB MODE=PRINTER\n@PJL SET JOBNAME=\"job.ps\"\n"
         "@PJL SET JOBATTR=\"@PRTM=2026:12:14:00:00\"\n@PJL SET JOBATTR=\"@BANR=OFF\"\n"},
        // Now exactly: the next day.
        {"delayed to now",
         {"JobType=Delay", "PKeyDelayHr=6", "PKeyDelayMin=30", "PrintAmpm=PmPrint"},
         "@PJL JOB MODE=PRINTER\n@PJL SET JOBNAME=\"job.ps\"\n"
         "@PJL SET JOBATTR=\"@PRTM=2026:12:14:18:30\"\n@PJL SET JOBATTR=\"@BANR=OFF\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(print(c.options).exitStatus, 0) << installation.log();
        EXPECT_EQ(JobTypeLines(job()), c.lines) << job();
    }

    // Mailbox 7 without passcode or name: its lines exactly, no @LUNA, the banner off.
    ASSERT_EQ(print({"JobType=Saved", "STMMailbox=7", "BannerPage=LPDBannerOn"}).exitStatus, 0)
        << installation.log();
    const std::string mailbox = job();
    EXPECT_THAT(mailbox, Not(HasSubstr("@LUNA")));
    EXPECT_THAT(mailbox,
                HasSubstr("@PJL JOB MODE=PRINTER\n@PJL SET COPIES=1\n@PJL SET QTY=1\n"
                          "@PJL SET DUPLEX=OFF\n@PJL SET JOBATTR=\"@SPSE=OFF\"\n"
                          "@PJL SET HOLD=BOXSTORE\n@PJL SET BOXNUMBER=7\n"
                          "@PJL SET JOBATTR=\"@BANR=OFF\"\n@PJL ENTER LANGUAGE=POSTSCRIPT\n"));

    // Secure: the passcode scrambled, in Base64 (8 digits: 12 characters), never in clear.
    ASSERT_EQ(print({"JobType=Secure", "Secure=12345678"}).exitStatus, 0) << installation.log();
    const std::string secure = job();
    const std::string key = "@PJL SET HOLDENCRYPTKEY=\"";
    const std::size_t at = secure.find(key);
    ASSERT_NE(at, std::string::npos) << secure;
    EXPECT_EQ(secure.find('"', at + key.size()) - (at + key.size()), 12u);
    EXPECT_THAT(secure, Not(HasSubstr("12345678")));
    EXPECT_THAT(secure, HasSubstr("@PJL SET JOBATTR=\"@BANR=OFF\"\n"));

    // The command line takes the passcodes the line's Secure Print dialog takes: 1 to 12 digits.
    for (const std::string passcode : {"123", "123456789012"}) {
        SCOPED_TRACE(passcode);
        ASSERT_EQ(print({"JobType=Secure", "Secure=" + passcode}).exitStatus, 0)
            << installation.log();
        EXPECT_THAT(job(), HasSubstr(key));
        EXPECT_THAT(job(), Not(HasSubstr(key + passcode + "\"")));
        EXPECT_THAT(job(), Not(HasSubstr("123456789012")));
    }

    // A secured mailbox: its key in Base64 too.
    ASSERT_EQ(
        print({"JobType=Saved", "STMMailbox=7", "STMSecure=True", "STMPassCode=4321"}).exitStatus,
        0)
        << installation.log();
    EXPECT_THAT(job(), HasSubstr("@PJL SET HOLDTYPE=PRIVATE\n@PJL SET BOXENCRYPTKEY=\""));
    EXPECT_THAT(job(), Not(HasSubstr("4321")));
}

TEST_F(OpalisK14, NewYearsEveLaterThatEvening)
{
    environment["KEST_OlderClock"] = "1798754400";  // 31 December 2026 22:00 UTC
    ASSERT_EQ(
        print({"JobType=Delay", "PKeyDelayHr=9", "PKeyDelayMin=5", "PrintAmpm=PmPrint"}).exitStatus,
        0)
        << installation.log();
    EXPECT_THAT(job(), HasSubstr("@PJL SET JOBATTR=\"@PRTM=2027:01:01:21:05\"\n"));
}

TEST_F(OpalisK14, CoversPaperTypesAndPageSizes)
{
    struct Case {
        std::vector<std::string> options;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {{"CoverOptions=CoverLast", "BackCoverSource=BCTray2HC"},
         {"/CoverSheet 0 put", "/BackCoverSheet 2 put"}},
        {{"CoverOptions=CoverFirstLastSame", "FrontCoverSource=FCTray5", "BackCoverSource=BCTray1"},
         {"/CoverSheet 5 put", "/BackCoverSheet 1 put"}},
        {{"QelPaperType=AdvCoating1"}, {"<< /MediaClass (coating2) >> setpagedevice"}},
        {{"QelPaperType=AdvThick1S2"}, {"<< /MediaClass (thick1 side2) /ManualFeed true >>"}},
        {{"QelPaperSize=Adv215x315"}, {"/PageSize [609 892] put"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.front());
        ASSERT_EQ(print(c.options).exitStatus, 0) << installation.log();
        for (const std::string& piece : c.pieces) EXPECT_THAT(job(), HasSubstr(piece));
    }
    ASSERT_EQ(print({"QelPaperType=AdvAutoType"}).exitStatus, 0) << installation.log();
    EXPECT_THAT(job(), Not(HasSubstr("/MediaClass")));
}

// The line's other members on their sample queues: the Opalis K15's paper types, the Opalis K16's
// cover values and its own sizes.
TEST_F(OpalisK14, TheK15AndK16PrintWithTheirOwnTables)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* piece;
    };
    const Case cases[] = {
        {{"-dopalis15", "-oNoUi", "-oQelPaperType=AdvFine"},
         "<< /MediaClass (fine thick2) >> setpagedevice"},
        {{"-dopalis16", "-oNoUi", "-oCoverOptions=CoverLast", "-oBackCoverSource=BCTray4HC"},
         "/BackCoverSheet 4 put"},
        {{"-dopalis16", "-oNoUi", "-oQelPaperSize=AdvSRA3"}, "/PageSize [907 1274] put"},
    };
    for (const char* transmit : {"opalis15-kdw", "opalis16-kdw"})
        fs::create_directories(installation.root() / "spool" / transmit);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        fs::remove(installation.root() / "spooler" / "job");
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back("job.ps");
        ASSERT_EQ(installation.run(arguments, environment).exitStatus, 0) << installation.log();
        EXPECT_THAT(job(), HasSubstr(c.piece));
    }
    // Postcard 6x9 is the K14's alone.
    EXPECT_NE(
        installation
            .run({"-dopalis15", "-oNoUi", "-oQelPaperSize=AdvPostcard6x9", "job.ps"}, environment)
            .exitStatus,
        0);
}

TEST_F(OpalisK14, TextSixUpGoesThroughA2psWithoutHeaders)
{
    installation.writeFile("notes.txt", "one\ntwo\nthree\n");
    ASSERT_EQ(print({"NUpSetting=Nup6", "QelPaperSize=AdvLetter"}, "notes.txt").exitStatus, 0)
        << installation.log();
    const std::string received = job();
    EXPECT_THAT(received, HasSubstr("@PJL ENTER LANGUAGE=POSTSCRIPT\n"));
    const test::GhostscriptRun run = RenderWithoutPjl(installation, received);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 1);
    // The a2ps output went once the job was handed over.
    EXPECT_TRUE(leftInSpool().empty());

    // Postcard 6x9 (432 x 648 points) is a medium of a2ps's own configuration.
    ASSERT_EQ(print({"NUpSetting=Nup2", "QelPaperSize=AdvPostcard6x9"}, "notes.txt").exitStatus, 0)
        << installation.log();
    EXPECT_THAT(job(), HasSubstr("%%DocumentMedia: Postcard6x9 432 648"));
    EXPECT_FALSE(installation.logContains("ERROR"));
}

// An a2ps that fails leaves no job one page a sheet in place of the pages a sheet asked for: the
// run ends 1, nothing handed over, nothing left in the spool folder.
TEST_F(OpalisK14, TextA2psCannotLayOutPrintsNothing)
{
    installation.writeFile("notes.txt", "one\ntwo\nthree\n");
    fs::remove(installation.root() / "bin/etc/a2ps.cfg");
    installation.writeFile("bin/etc/a2ps.cfg", "Options: --no-such-option\n");
    EXPECT_EQ(print({"NUpSetting=Nup4"}, "notes.txt").exitStatus, 1) << installation.log();
    EXPECT_FALSE(submitted());
    EXPECT_TRUE(installation.logContains("cannot be laid out by a2ps; nothing printed"));
    EXPECT_TRUE(leftInSpool().empty());
    // One page a sheet never asks a2ps.
    EXPECT_EQ(print({"NUpSetting=Nup1"}, "notes.txt").exitStatus, 0) << installation.log();
    EXPECT_TRUE(submitted());
}

// The width Ghostscript inks for a text job's one line of twenty "i" at 12 points: some 140 points
// in Courier, about 53 in Helvetica, so the width tells whether the chosen font reached the page.
double WidthOfTwentyIs(const Installation& installation, const std::string& job)
{
    const test::GhostscriptRun run = RenderWithoutPjl(installation, job);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 1);
    return run.extents.size() == 1 ? run.extents.front().first : 0.0;
}

// The text options the option list offers are the model's features: a text file one page a sheet
// prints in the font, font size and margins asked for, Courier when no font is asked for.
TEST_F(OpalisK14, TextOptionsOfTheOptionListAreAccepted)
{
    installation.writeFile("notes.txt", std::string(20, 'i') + "\n");
    struct Case {
        std::vector<std::string> options;
        const char* font;
        double minWidth, maxWidth;
    };
    const Case cases[] = {
        {{"FontSize=12", "TopMargin=1"}, "Courier", 120, 150},
        {{"FontSize=12", "TopMargin=1", "FontName=Helvetica"}, "Helvetica", 40, 70},
        {{"FontSize=12", "FontName=Times-BoldItalic"}, "Times-BoldItalic", 40, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        ASSERT_EQ(print(c.options, "notes.txt").exitStatus, 0) << installation.log();
        const std::string received = job();
        EXPECT_THAT(received,
                    HasSubstr("/kestTextFont /" + std::string(c.font) + " findfont 12 scalefont"));
        const double width = WidthOfTwentyIs(installation, received);
        EXPECT_GT(width, c.minWidth);
        EXPECT_LT(width, c.maxWidth);
    }
}

TEST_F(OpalisK14, RunsThatMustNotPrintEndWithStatusOne)
{
    const RefusedRun cases[] = {
        kNoFileToPrint,
        SecureWithoutPasscode("a secure job needs a passcode of 1 to 45 characters"),
        // Longer than the folder dialog's passcode entry takes (and than the road could
        // scramble).
        {"a passcode longer than the entry",
         {"JobType=Saved", "STMMailbox=7", "STMSecure=True", "STMPassCode=" + std::string(46, '1')},
         "job.ps",
         "STMPassCode=**** (the window's entry takes at most 20 characters)"},
        {"a fax without recipients", {"JobType=FaxV1"}, "job.ps", "a fax job needs its recipients"},
    };
    ExpectRefusedRuns(installation, environment, "opalis14", kTransmit, cases);
    EXPECT_FALSE(installation.logContains("/etc/hosts"));
}

TEST_F(OpalisK14, AccountingCodesTheHeadCannotCarryAreRefused)
{
    // Default codes go out as job attributes; one holding a quote is refused, never rewritten.
    ASSERT_EQ(
        print({"JBAEnabled=SendUserOnly", "AcctPrompt=DefAcctCodes", "DefUserID=ann"}).exitStatus,
        0)
        << installation.log();
    EXPECT_THAT(job(), HasSubstr("@PJL SET JOBATTR=\"@JOAU=ann\"\n"));
    const RunResult refused =
        print({"JBAEnabled=SendUserOnly", "AcctPrompt=DefAcctCodes", "DefUserID=a\"nn"});
    EXPECT_EQ(refused.exitStatus, 1) << installation.log();
    EXPECT_FALSE(submitted());
}

// The status off in the queue's stored settings: a job without a window asks the printer
// nothing.
TEST_F(OpalisK14, StatusOffAsksThePrinterNothing)
{
    test::SilentUdpPeer printer;
    ASSERT_TRUE(printer.running());
    installation.writeQueues(
        "[queue opalis14]\ntransmit = opalis14-kdw\nlpd = opalis14-raw\nmodel = OpalisK14\n"
        "type = 0\nui = no\nticket = <ZoltSettings Version=\"1\" Queue=\"true\"><Feature "
        "Keyword=\"BiDiActivation\" Value=\"BiDiDisabled\"/></ZoltSettings>\n\n"
        "[transmit opalis14-kdw]\ntarget = " +
        printer.address() + "\n");
    ASSERT_EQ(print({}).exitStatus, 0) << installation.log();
    EXPECT_EQ(printer.takeRequests(), 0);
}

// The tray, the paper colour and the collation go to the page device as plain requests, the tray
// by the device's number of each model's trays; stapling, hole punching and the output bin have
// no code (the models' READMEs list them as not sent).
TEST_F(OpalisK14, TrayColourAndCollationReachThePageDevice)
{
    const struct {
        const char* queue;
        const char* tray;
        const char* position;
    } cases[] = {
        {"opalis14", "AdvTray2", "2"},
        {"opalis14", "AdvTray3HC", "3"},
        {"opalis15", "AdvTray4", "4"},
        {"opalis16", "AdvTray4HC", "4"},
    };
    for (const char* transmit : {"opalis15-kdw", "opalis16-kdw"})
        fs::create_directories(installation.root() / "spool" / transmit);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.queue) + " " + c.tray);
        const RunResult run = PrintWithoutWindow(
            installation, environment, c.queue,
            {"PKeyStapleVisible=Staple1Portrait", "PKeyPunchVisible=Punch2Portrait",
             std::string("QelPaperTray=") + c.tray, "Collate=Uncollated",
             "PKeyOutputDest=OutputStacker", "QelMediaColor=MCBlue"},
            "job.ps");
        ASSERT_EQ(run.exitStatus, 0) << installation.log();
        const std::string received = job();
        EXPECT_THAT(received, HasSubstr("<< /Collate false >> setpagedevice"));
        const test::PageDeviceRun pages =
            RenderPageDevices(installation, received, {"MediaPosition", "MediaColor"});
        EXPECT_EQ(pages.status, 0) << pages.messages;
        ASSERT_EQ(pages.pages.size(), 2u) << pages.messages;
        for (const test::RenderedPage& page : pages.pages) {
            EXPECT_EQ(page.keys.at("MediaPosition"), c.position);
            EXPECT_EQ(page.keys.at("MediaColor"), "blue");
        }
    }
}

// A refused command line sends nothing to the printer: the option help goes to the terminal and
// the run ends 1. Asked for with "-oOptions", the option list prints as a job of its own and the
// run ends 0.
TEST_F(OpalisK14, ARefusedCommandLineSendsNothingAndTheOptionListPrintsWhenAsked)
{
    const std::vector<std::string> refused[] = {
        {"-c2x"},
        {"-oNoSuchFeature=1"},
        {"-oDuplex=Sideways"},
        {"-oSecure=12ab"},
        // Longer than the line's Secure Print dialog takes (12 digits).
        {"-oJobType=Secure", "-oSecure=1234567890123"}};
    for (const std::vector<std::string>& options : refused) {
        SCOPED_TRACE(options.front());
        std::vector<std::string> arguments = {"-dopalis14", "-oNoUi"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.push_back("job.ps");
        fs::remove(installation.root() / "spooler" / "args");
        const RunResult run = installation.run(arguments, environment);
        EXPECT_EQ(run.exitStatus, 1) << installation.log();
        EXPECT_FALSE(submitted()) << job();
        EXPECT_THAT(installation.log() + run.err,
                    HasSubstr("Load printer settings and print input files"));
        EXPECT_TRUE(leftInSpool().empty());
    }

    const RunResult run = print({"Options"}, "");
    EXPECT_EQ(run.exitStatus, 0) << installation.log();
    ASSERT_TRUE(submitted()) << installation.log();
    const std::string list = job();
    EXPECT_THAT(list, HasSubstr("@PJL COMMENT CVQbegin\n@PJL COMMENT CVQend\n"
                                "@PJL ENTER LANGUAGE = POSTSCRIPT\n"));
    EXPECT_THAT(list, HasSubstr("%%Title: Options List"));
    EXPECT_THAT(list, HasSubstr("<< /NumCopies 1 >> setpagedevice"));
    EXPECT_THAT(list, HasSubstr("Load printer settings and print input files"));
    const test::GhostscriptRun rendered = RenderWithoutPjl(installation, list);
    EXPECT_EQ(rendered.status, 0) << rendered.messages;
    EXPECT_TRUE(leftInSpool().empty());
}

// With the window: a queue of the model whose jobs the user sets up in the window.
class OpalisK14Window : public OpalisK14 {
  protected:
    void SetUp() override
    {
        OpalisK14::SetUp();
        fs::remove(installation.root() / "db" / "que.zdb");
        installation.writeQueues(
            "[default]\nqueue = opalis14ui\n\n[queue opalis14ui]\ntransmit = opalis14-kdw\n"
            "lpd = opalis14-raw\nmodel = OpalisK14\ntype = 0\nui = yes\n\n"
            "[transmit opalis14-kdw]\ntarget = 127.0.0.1\n");
    }
    std::string runScript(const std::vector<std::string>& options, const std::string& script,
                          RunResult& run, const std::string& file = "job.ps")
    {
        fs::remove(installation.root() / "spooler" / "args");
        fs::remove(installation.root() / "spooler" / "job");
        std::vector<std::string> arguments = {"-dopalis14ui"};
        for (const std::string& option : options) arguments.push_back("-o" + option);
        arguments.push_back(file);
        return RunOlderScript(installation, environment, arguments, script, run);
    }
    // Runs a script that ends by printing: it ran through and the run ended 0.
    void printsThrough(const std::vector<std::string>& options, const std::string& script,
                       const std::string& file = "job.ps")
    {
        RunResult run;
        const std::string transcript = runScript(options, script, run, file);
        EXPECT_EQ(run.exitStatus, 0) << transcript << installation.log();
        EXPECT_THAT(transcript, Not(HasSubstr("! "))) << transcript;
    }
    // Runs the script in the window; whether it ran through.
    ::testing::AssertionResult runsThrough(const std::vector<std::string>& options,
                                           const std::string& script)
    {
        RunResult run;
        const std::string transcript = runScript(options, script, run);
        return ScriptRanThrough(installation, run, transcript);
    }
};

// Prompting for the IDs: the first Print opens the prompt, its OK prints; with the default codes
// the first Print prints.
TEST_F(OpalisK14Window, TheAccountingPromptOpensOnceAndItsOkPrints)
{
    RunResult run;
    std::string transcript = runScript({"JBAEnabled=SendUserOnly"},
                                       "press \"Print Button\"\n"
                                       "expect CorvaneJBADialog shown\n"
                                       "expect JBAUserID = alice\n"
                                       "press \"JBA Ok Button\"\n",
                                       run);
    EXPECT_TRUE(ScriptRanThrough(installation, run, transcript));
    EXPECT_THAT(job(), HasSubstr("@PJL SET JOBATTR=\"@JOAU=alice\"\n"));

    transcript = runScript({"JBAEnabled=SendUserOnly", "AcctPrompt=DefAcctCodes", "DefUserID=bob"},
                           "press \"Print Button\"\n", run);
    EXPECT_EQ(run.exitStatus, 0) << installation.log() << transcript;
    EXPECT_THAT(transcript, Not(HasSubstr("CorvaneJBADialog\" \"Accounting\" opened")));
    EXPECT_THAT(job(), HasSubstr("@PJL SET JOBATTR=\"@JOAU=bob\"\n"));
}

// The accounting prompt masks the user ID by default, and the window is titled with the model's
// name; the start-up addresses no widget the window lacks.
TEST_F(OpalisK14Window, ThePromptMasksTheUserIdByDefault)
{
    RunResult run;
    const std::string transcript = runScript({"JBAEnabled=SendUserOnly"},
                                             "press \"Print Button\"\n"
                                             "show CorvaneJBADialog\n"
                                             "press \"JBA Ok Button\"\n",
                                             run);
    EXPECT_EQ(run.exitStatus, 0) << transcript << installation.log();
    EXPECT_THAT(job(), HasSubstr("@PJL SET JOBATTR=\"@JOAU=alice\"\n"));
    EXPECT_THAT(transcript,
                HasSubstr("window \"Main Driver Window\" \"Corvane Opalis K14\" opened"));
    const std::size_t prompt = transcript.find("> show CorvaneJBADialog");
    ASSERT_NE(prompt, std::string::npos) << transcript;
    EXPECT_THAT(transcript.substr(prompt), HasSubstr("TextEntry JBAUserID: \"****\""))
        << transcript;
    EXPECT_THAT(transcript.substr(prompt), Not(HasSubstr("alice"))) << transcript;
    EXPECT_FALSE(installation.logContains("no widget")) << installation.log();
}

// A fax job set up in libKSTarn's fax window carries the resolution, the confirmation sheet and
// the send time chosen there.
TEST_F(OpalisK14Window, AFaxJobCarriesTheFaxWindowsChoices)
{
    printsThrough({}, R"(choose JobType FaxV1
expect "Lan Fax Window" shown
press AddFaxRcpt
type RecipientName Sales
type RecipientNumber 5551234
press "LanFaxAddRcpt OK Button"
choose "Lan Fax TabSet" "LanFax Options Tab"
choose "LanFax Resolution" Superfine
choose LanFaxConfSheet "LanFax Print Conf Sheet on Error"
choose "LanFax Send Time" "LanFax Send At"
type SendAtHr 9
type SendAtMin 5
choose SendAtAmPm PM
press "LanFax OK Button"
press "Print Button"
)");
    const std::string sent = job();
    EXPECT_TRUE(test::PiecesInOrder(
        sent, {"@PJL JOB MODE=DIRECTFAX\n", "5551234", "@PJL SET RESOLUTION=400\n",
               "@PJL SET JOBATTR=\"@FARE=SUPERFINE\"\n", "@PJL SET JOBATTR=\"@DESE=21:05\"\n",
               "@PJL SET JOBATTR=\"@TRRE=ONERROR\"\n", "@PJL ENTER LANGUAGE=POSTSCRIPT\n"}))
        << sent;
}

// The job type selector opens a job type's dialog once the window is up, not for the command
// line's choice at start-up; a fax job opens the fax window.
TEST_F(OpalisK14Window, TheJobTypeSelectorWaitsForTheWindow)
{
    EXPECT_TRUE(runsThrough({"JobType=Secure"},
                            "expect SecureDialog hidden\n"
                            "choose JobType Delay\n"
                            "expect \"Delay Dialog\" shown\n"
                            "press \"Delay Ok Button\"\n"
                            "expect \"Delay Dialog\" hidden\n"
                            "choose JobType FaxV1\n"
                            "expect \"Lan Fax Window\" shown\n"
                            "quit\n"));
    EXPECT_FALSE(submitted());
}

// The installable options dialog from "Installable Options...": the product, the lower trays, the
// high capacity feeder and the finisher; the installed finisher shows its finishing controls, and
// Cancel puts the four installable options of its list back, the main window's controls following.
TEST_F(OpalisK14Window, TheFinisherShowsItsFinishingControls)
{
    EXPECT_TRUE(runsThrough({},
                            "expect BookletFinishingFixed hidden\n"
                            "expect StaplingFixed hidden\n"
                            "press InstOptActivate\n"
                            "expect InstOptProductString = \"Corvane Opalis K14 PS\"\n"
                            "expect InstOptDeviceMimicCombo shown\n"
                            "choose InstOptLowerTrays \"4 Trays (High Capacity Tandem Trays)\"\n"
                            "choose InstOptHighCapFeeder Installed\n"
                            "choose InstOptFinisher SBFinisherBM\n"
                            "expect BookletFinishingFixed shown\n"
                            "expect StaplingFixed hidden\n"
                            "expect HolePunchFixed hidden\n"
                            "expect OutputBinFixed shown\n"
                            "choose InstOptFinisher BFinisher\n"
                            "expect BookletFinishingFixed hidden\n"
                            "expect StaplingFixed shown\n"
                            "expect HolePunchFixed hidden\n"
                            "choose InstOptFinisher SBFinisher\n"
                            "expect HolePunchFixed shown\n"
                            "press \"InstOpt Cancel Button\"\n"
                            "expect InstallableOptionsDialog hidden\n"
                            "expect InstOptFinisher = OCT\n"
                            "expect InstOptLowerTrays = TwoTrays\n"
                            "expect StaplingFixed hidden\n"
                            "expect HolePunchFixed hidden\n"
                            "press InstOptActivate\n"
                            "choose InstOptLowerTrays FourTrays\n"
                            "press \"InstOpt Ok Button\"\n"
                            "expect InstOptLowerTrays = FourTrays\n"
                            "quit\n"));
}

// Office finishing and booklet folding exclude each other: a staple chosen while the booklet is
// folded sets the folding back to None and greys it; the summary follows each choice.
TEST_F(OpalisK14Window, FinishingMenuAndBookletFoldingExcludeEachOther)
{
    EXPECT_TRUE(
        runsThrough({"InstOptFinisher=SBFinisherBM", "BookletFinishing=BookletFold"},
                    "expect BookletFinishingFixed shown\n"
                    "expect \"BookletFinishing Summary\" = \"&#13;- Booklet Fold\"\n"
                    "choose FinishingSelection_NoStaple FinishingSelection_Staple1Portrait\n"
                    "expect PKeyStapleVisible = Staple1Portrait\n"
                    "expect BookletFinishing = NoneFold\n"
                    "expect BookletFinishing disabled\n"
                    "expect \"BookletFinishing Summary\" = \"- 1 Staple (Portrait)&#13;- No Hole "
                    "Punching\"\n"
                    "choose FinishingSelection_NoStaple FinishingSelection_NoStaple\n"
                    "expect BookletFinishing enabled\n"
                    "expect \"BookletFinishing Summary\" = \"No Finishing\"\n"
                    "quit\n"));
}

// The two forms of the booklet dialog: the options form (from the layout tab's "Booklet
// Options...") switches to the booklet layout and hides the creation choice; the creation form
// shows it and leaves the layout alone; the finishing choice shows only with the booklet maker.
// Its gutter starts at 24 points, the creep goes to one point at most, the new paper size offers
// the model's sizes, and Cancel puts the dialog's choices back.
TEST_F(OpalisK14Window, TheBookletDialogsTwoForms)
{
    RunResult run;
    const std::string transcript = runScript({"InstOptFinisher=SBFinisherBM"},
                                             "choose TabSet \"Layout Tab\"\n"
                                             "press SelectBookletBut\n"
                                             "expect BookletOptionsDialog shown\n"
                                             "expect PageLayout = BookletLayout\n"
                                             "expect FinisherFixed shown\n"
                                             "expect FinisherFixed3 hidden\n"
                                             "expect FinisherFixed2 shown\n"
                                             "expect GutterValue = 24\n"
                                             "type CreepValue 0.5\n"
                                             "expect CreepValue = 0.5\n"
                                             "type CreepValue 3\n"
                                             "expect CreepValue = 1\n"
                                             "expect FitNewPaperSize offers \"Postcard 6x9\"\n"
                                             "choose FitNewPaperSize Ledger\n"
                                             "press \"Booklet Help Button\"\n"
                                             "press \"Booklet Cancel Button\"\n"
                                             "expect FitNewPaperSize = FitNewPaperSizeOff\n"
                                             "expect CreepValue = 0\n"
                                             "choose PageLayout PagesPerSheet\n"
                                             "choose TabSet \"Main Tab\"\n"
                                             "press FinishingSelection_Booklet\n"
                                             "expect BookletOptionsDialog shown\n"
                                             "expect FinisherFixed3 shown\n"
                                             "expect PageLayout = PagesPerSheet\n"
                                             "quit\n",
                                             run);
    EXPECT_TRUE(ScriptRanThrough(installation, run, transcript));
    EXPECT_THAT(transcript, HasSubstr("help BookletLayout opened"));

    EXPECT_TRUE(runsThrough({"InstOptFinisher=BFinisher"},
                            "choose TabSet \"Layout Tab\"\n"
                            "press SelectBookletBut\n"
                            "expect FinisherFixed hidden\n"
                            "quit\n"));
}

// Choosing a paper menu item sets the same option in the menu's group and the advanced paper
// dialog's feature; the menus start from the queue's paper.
TEST_F(OpalisK14Window, APaperMenuItemSetsTheAdvancedPaperFeature)
{
    EXPECT_TRUE(runsThrough({"QelPaperSize=AdvLetter", "QelPaperTray=AdvTray3"},
                            "expect SMSize_A4 = SMSize_Letter\n"
                            "expect SMTray_Auto = SMTray_Tray3\n"
                            "expect AdvPaperSize = AdvLetter\n"
                            "choose SMSize_A4 SMSize_A5\n"
                            "expect AdvPaperSize = AdvA5\n"
                            "choose SMTray_Auto SMTray_Tray2\n"
                            "expect AdvPaperTray = AdvTray2\n"
                            "quit\n"));
}

// "Default All" in the print mode: the tabs' features and the paper menus back to their defaults,
// the installed finisher kept.
TEST_F(OpalisK14Window, DefaultAllKeepsTheFinisherInThePrintMode)
{
    EXPECT_TRUE(runsThrough({"InstOptFinisher=SBFinisher"},
                            "choose Duplex NoTumble\n"
                            "choose SMSize_A4 SMSize_A5\n"
                            "choose PKeyStapleVisible Staple2Portrait\n"
                            "press \"Default All Button\"\n"
                            "expect Duplex = Simplex\n"
                            "expect SMSize_A4 = SMSize_A4\n"
                            "expect AdvPaperSize = AdvA4\n"
                            "expect PKeyStapleVisible = NoStaple\n"
                            "expect InstOptFinisher = SBFinisher\n"
                            "quit\n"));
}

// The accounting set-up: "Send All" takes the default codes and greys the prompt; an empty default
// user ID becomes the login name and the OK button waits for the other IDs; blanks are no ID.
TEST_F(OpalisK14Window, TheAccountingSetUpChecksItsDefaultCodes)
{
    EXPECT_TRUE(runsThrough({},
                            "press AcctActivate\n"
                            "expect AccountingSystemHintBox shown\n"
                            "choose JBAEnabled SendAll\n"
                            "expect AcctPromptBox shown\n"
                            "expect AcctPrompt = DefAcctCodes\n"
                            "expect PromptforEveryJob disabled\n"
                            "expect DefUserID = alice\n"
                            "expect \"Accounting Ok Button\" disabled\n"
                            "choose JBAEnabled SendUserOnly\n"
                            "expect PromptforEveryJob enabled\n"
                            "expect DefAcctID disabled\n"
                            "expect \"Accounting Ok Button\" enabled\n"
                            "press \"Accounting Cancel Button\"\n"
                            "expect JBAEnabled = NoJBA\n"
                            "quit\n"));

    EXPECT_TRUE(runsThrough({"JBAEnabled=SendUserAndAccount", "AcctPrompt=DefAcctCodes"},
                            "press AcctActivate\n"
                            "expect DefUserID = alice\n"
                            "expect \"Accounting Ok Button\" disabled\n"
                            "type DefAcctID \"   \"\n"
                            "expect \"Accounting Ok Button\" disabled\n"
                            "type DefAcctID acct7\n"
                            "expect \"Accounting Ok Button\" enabled\n"
                            "type DefUserID \"\"\n"
                            "expect DefUserPasscode disabled\n"
                            "expect \"Accounting Ok Button\" disabled\n"
                            "type DefUserID bob\n"
                            "expect DefUserPasscode enabled\n"
                            "press \"Accounting Ok Button\"\n"
                            "expect AccountingSetupDialog hidden\n"
                            "press \"Print Button\"\n"));
    EXPECT_THAT(job(), HasSubstr("@PJL SET JOBATTR=\"@JOAU=bob\"\n"));
    EXPECT_THAT(job(), HasSubstr("@PJL SET JOBATTR=\"@DAID=acct7\"\n"));
}

// The set-up's OK checks the default passcodes the system sends (an empty one passes) and refuses
// an ID the job head cannot carry, leaving the dialog open; an account-only system checks none.
TEST_F(OpalisK14Window, TheAccountingSetUpsOkRefusesShortPasscodesAndUncarriableIds)
{
    EXPECT_TRUE(
        runsThrough({"JBAEnabled=SendUserOnly", "AcctPrompt=DefAcctCodes", "DefUserID=bob"},
                    "press AcctActivate\n"
                    "type DefUserPasscode 123\n"
                    "press \"Accounting Ok Button\"\n"
                    "expect popup \"The passcode must be at least 4 characters long or left blank "
                    "if it is not required.\"\n"
                    "answer OK\n"
                    "expect AccountingSetupDialog shown\n"
                    "type DefUserPasscode \"\"\n"
                    "type DefUserID \"b\\\"ob\"\n"
                    "press \"Accounting Ok Button\"\n"
                    "expect popup \"cannot carry\"\n"
                    "answer OK\n"
                    "expect AccountingSetupDialog shown\n"
                    "type DefUserID bob\n"
                    "press \"Accounting Ok Button\"\n"
                    "expect AccountingSetupDialog hidden\n"
                    "quit\n"));

    EXPECT_TRUE(runsThrough({"JBAEnabled=SendAccountOnly", "AcctPrompt=DefAcctCodes",
                             "DefAcctID=acct7", "DefUserPasscode=123"},
                            "press AcctActivate\n"
                            "press \"Accounting Ok Button\"\n"
                            "expect AccountingSetupDialog hidden\n"
                            "quit\n"));
}

// "Save As..." over an existing file asks first, naming the file alone: No writes nothing and
// keeps the file selection open, Yes writes; "Load..." applies a saved file. A path too long for
// the dialog's buffer is refused, nothing written.
TEST_F(OpalisK14Window, SavedSettingsAskBeforeReplacingAFile)
{
    fs::create_directories(installation.root() / "saved");
    installation.writeFile("saved/b.set", "old\n");
    const std::string file = (installation.root() / "saved" / "b.set").string();
    const std::string tooLong = (installation.root() / "saved" / std::string(1030, 'x')).string();
    RunResult run;
    std::string transcript = runScript({},
                                       "choose Duplex NoTumble\n"
                                       "press SaveSettingsButton\n"
                                       "expect SaveSettingsDialog shown\n"
                                       "type SaveSettingsDialog \"" +
                                           tooLong +
                                           "\"\n"
                                           "press SaveSettingsDialog.ok_button\n"
                                           "expect SaveSettingsDialog shown\n"
                                           "type SaveSettingsDialog \"" +
                                           file +
                                           "\"\n"
                                           "press SaveSettingsDialog.ok_button\n"
                                           "expect popup \"The Saved Setting \\\"b.set\\\" already "
                                           "exists.\"\n"
                                           "answer No\n"
                                           "expect SaveSettingsDialog shown\n"
                                           "quit\n",
                                       run);
    EXPECT_TRUE(ScriptRanThrough(installation, run, transcript));
    // The transcript writes the question's line feed as "\n".
    EXPECT_THAT(transcript, HasSubstr("already exists.\r\\nAre you sure you want to replace it?"));
    EXPECT_EQ(installation.readFile("saved/b.set"), "old\n");

    EXPECT_TRUE(runsThrough({},
                            "choose Duplex NoTumble\n"
                            "press SaveSettingsButton\n"
                            "press SaveSettingsDialog.cancel_button\n"
                            "press SaveSettingsButton\n"
                            "type SaveSettingsDialog \"" +
                                file +
                                "\"\n"
                                "press SaveSettingsDialog.ok_button\n"
                                "answer Yes\n"
                                "expect SaveSettingsDialog hidden\n"
                                "quit\n"));
    EXPECT_NE(installation.readFile("saved/b.set"), "old\n");

    EXPECT_TRUE(runsThrough({},
                            "press LoadSettingsButton\n"
                            "type LoadSettingsDialog \"" +
                                file +
                                "\"\n"
                                "press LoadSettingsDialog.ok_button\n"
                                "expect LoadSettingsDialog hidden\n"
                                "expect Duplex = NoTumble\n"
                                "quit\n"));
}

// The advanced paper dialog: OK gives the paper menus its choice, Cancel its last one back, its
// Defaults the paper menus' (the store's) paper again; the paper picture opens it too. The
// transparency separators dialog opens from the same menu: its tray and type are set there, kept by
// OK and put back by Cancel.
TEST_F(OpalisK14Window, TheAdvancedPaperAndSeparatorsDialogs)
{
    RunResult run;
    const std::string transcript = runScript({}, R"(choose "Select Paper Menu" "Advanced Paper Item"
expect "Advanced Paper Selection Dialog" shown
choose AdvPaperSize AdvA5
press "AdvPaper Ok Button"
expect "Advanced Paper Selection Dialog" hidden
expect SMSize_A4 = SMSize_A5
press MediaMimicEB
expect "Advanced Paper Selection Dialog" shown
choose AdvPaperSize AdvLetter
press "AdvPaper Cancel Button"
expect AdvPaperSize = AdvA5
choose "Select Paper Menu" "Advanced Paper Item"
choose AdvPaperTray AdvTray2
press PaperDefBut
expect AdvPaperTray = AdvAutoSelect
expect AdvPaperSize = AdvA5
press "AdvPaper Ok Button"
choose "Select Paper Menu" "Transparency Separators Menu Item"
expect TransparencySeparatorsDialog shown
expect "Separator Hint Label" shown
expect AdvSeparatorTray = SepNoSeparators
choose AdvSeparatorTray "Tray 2"
choose SeparatorType Printed
press "Separator Ok Button"
expect TransparencySeparatorsDialog hidden
expect AdvSeparatorTray = SepTray2
choose "Select Paper Menu" "Transparency Separators Menu Item"
choose AdvSeparatorTray "Automatically Select"
choose SeparatorType "Blank Separators"
press "Separator Help Button"
press "Separator Cancel Button"
expect AdvSeparatorTray = SepTray2
expect SeparatorType = PrintedSeparators
quit
)",
                                             run);
    EXPECT_TRUE(ScriptRanThrough(installation, run, transcript));
    EXPECT_THAT(transcript, HasSubstr("help TransparencySeparator opened"));
}

// The advanced paper dialog offers the paper type and colour too: its summary shows them, its OK
// gives them to the paper menus and the job.
TEST_F(OpalisK14Window, TheAdvancedPaperDialogsTypeAndColour)
{
    printsThrough({}, R"(choose "Select Paper Menu" "Advanced Paper Item"
choose AdvPaperType "Coated 2"
choose PKeyMediaColor Blue
expect "Advanced Paper Media Summary" = "- A4&#13;- Blue&#13;- Coated 2"
press "AdvPaper Ok Button"
expect SMType_PrtDef = SMType_Coating1
expect SMColor_White = SMColor_MCBlue
expect "Main Media Summary" = "- A4&#13;- Blue&#13;- Coated 2"
press "Print Button"
)");
    const std::string received = job();
    EXPECT_THAT(received, HasSubstr("<< /MediaClass (coating2) >> setpagedevice"));
    EXPECT_THAT(received, HasSubstr("<< /MediaColor (blue) >> setpagedevice"));
}

// "Custom" in the paper menu or in the advanced dialog asks for the size at once; the size typed
// prints. The layout, text and image tabs' controls and "_Defaults" buttons, the pages-per-sheet
// buttons and the margins converted with their units.
TEST_F(OpalisK14Window, CustomSizeAndTheTabsDefaults)
{
    printsThrough({}, R"(choose "Select Paper Menu" "Advanced Paper Item"
choose AdvPaperSize AdvCustom
expect "Custom Paper Frame" shown
type CustomPaperWidth 9
press "Custom Defaults Button"
expect CustomPaperWidth = 8.5
choose PaperUnits Millimeters
expect CustomPaperWidth = 215.9
press "Custom Cancel Button"
press "AdvPaper Cancel Button"
choose TabSet "Layout Tab"
press Nup4Button
expect NUpSetting = Nup4
expect Nup4Button disabled
expect Nup1Button enabled
check N-UpOutlines on
press LayoutDefBut
expect NUpSetting = Nup1
expect N-UpOutlines = off
choose TabSet "Text Tab"
type TopMargin 1
type FontSize 12
choose MarginUnits Centimeters
expect TopMargin = 2.54
press TextDefBut
expect MarginUnits = MarginInches
expect FontSize = 10
choose TabSet "Image Options Tab"
choose OutputColorCorrection None
press OptionsDefBut
expect OutputColorCorrection = OCCAutomatic
choose TabSet "Main Tab"
choose SMSize_A4 SMSize_Custom
expect "Custom Paper Frame" shown
type CustomPaperWidth 7
type CustomPaperHeight 10
expect CustomPaperWidth = 7
press "Custom Ok Button"
press "Print Button"
)");
    EXPECT_THAT(job(), HasSubstr("/PageSize [504 720]"));
}

// The font chosen on the text tab is the one a text file prints in.
TEST_F(OpalisK14Window, TheTextTabsFontPrintsTheText)
{
    installation.writeFile("notes.txt", std::string(20, 'i') + "\n");
    printsThrough({"FontSize=12"},
                  "choose TabSet \"Text Tab\"\n"
                  "choose FontName Helvetica\n"
                  "press \"Print Button\"\n",
                  "notes.txt");
    const std::string received = job();
    EXPECT_THAT(received, HasSubstr("/kestTextFont /Helvetica findfont 12 scalefont"));
    EXPECT_LT(WidthOfTwentyIs(installation, received), 70);
}

// The queue settings mode: the settings window's OK (libKSTarn's, which the definition binds by
// name) writes the queue's settings and ends with 0.
TEST_F(OpalisK14Window, TheQueueSettingsModeSavesTheSettings)
{
    RunResult run;
    const std::string transcript = RunOlderScript(installation, environment, {"-MS", "opalis14ui"},
                                                  "expect \"Save Queue Settings Button\" shown\n"
                                                  "choose Duplex NoTumble\n"
                                                  "press \"Save Queue Settings Button\"\n",
                                                  run);
    EXPECT_TRUE(ScriptRanThrough(installation, run, transcript));
    EXPECT_THAT(installation.readFile(".settings"), HasSubstr("<ZoltSettings"));
    EXPECT_THAT(installation.readFile(".settings"), HasSubstr("NoTumble"));
}

}  // namespace
}  // namespace kest::e2e
