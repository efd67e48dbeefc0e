// Line A's print road through the real kestrun and the older host on the staged sample queues
// "ravel5" and "tintara4": the job file as each model writes it (golden), the ticket after the
// header's comments and the page-device command, the ticket switched off, the secure job's
// scrambled passcode, the source conversions, the booklet, the real spooler, and the run without
// a file to print.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/ChildProcess.h>
#include <testsupport/DeviceServer.h>
#include <testsupport/Ghostscript.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "PrivateScheduler.h"
#include "SampleInstallation.h"
#include "SampleJobs.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

// The sender as the machine names it: the login in the transmit header and the ticket's user.
std::string Normalised(const std::string& job)
{
    return WithRequestingUserAlice(job);
}

class LineAPrinting : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        std::string missing;
        ASSERT_TRUE(UseStaged(
            installation,
            {"lib/libuikit.so", "plugins/older/libRavelR5.so", "plugins/older/libTintaraT4.so",
             "db/kestrun.db", "db/que.zdb", "testfiles/ProtoConfig.xml", "bin/bin/a2ps",
             "bin/etc/a2ps.cfg", "bin/imgcv"},
            missing))
            << missing;
        environment = OlderPrinting(installation, "ravel5-kdw");
        fs::create_directories(installation.root() / "spool" / "tintara4-kdw");
        environment["KEST_PassCodeKey"] = "01020304";
        installation.writeFile("a.ps", kTwoPagePostScript);
        // The spooler also notes what the spool folder holds while it has the job.
        RecordSpoolFolder(installation, "ravel5-kdw");
    }
    RunResult print(const std::string& queue, std::vector<std::string> options,
                    const std::string& file = "a.ps")
    {
        fs::remove(installation.root() / "spooler" / "spool");
        return PrintWithoutWindow(installation, environment, queue, options, file);
    }
    std::string job() const { return Normalised(installation.readFile("spooler/job")); }
    bool submitted() const { return fs::exists(installation.root() / "spooler" / "job"); }
    std::string spooledDuringTheJob() const { return installation.readFile("spooler/spool"); }
    // The Ravel R5's window queue "ravel5ui" in place of the sample queues, its printer at
    // `target`, printer status off.
    void windowQueue(const std::string& target)
    {
        fs::remove(installation.root() / "db" / "que.zdb");
        installation.writeQueues(
            "[default]\nqueue = ravel5ui\n\n[queue ravel5ui]\ntransmit = ravel5-kdw\n"
            "lpd = ravel5-raw\nmodel = RavelR5\ntype = 0\nui = yes\n"
            "ticket = <ZoltSettings Version=\"1\" Queue=\"true\"><Feature "
            "Keyword=\"BiDiActivation\" Value=\"BiDiDisabled\"/></ZoltSettings>\n\n"
            "[transmit ravel5-kdw]\ntarget = " +
            target + "\n");
    }
    test::GhostscriptRun render(const std::string& received) const
    {
        return RenderFromHeader(installation, received);
    }

    Installation installation;
    std::map<std::string, std::string> environment;
};

// The plain job of each model, byte for byte: the transmit header, the header's comments, the
// ticket held after them, the rest of the header, the "Postscript Media" command, "\r\n" and the
// file; it renders and leaves nothing behind.
TEST_F(LineAPrinting, ThePlainJobOfEachModel)
{
    for (const auto& [queue, model] :
         {std::pair{"ravel5", "RavelR5"}, std::pair{"tintara4", "TintaraT4"}}) {
        SCOPED_TRACE(queue);
        ASSERT_EQ(print(queue, {}).exitStatus, 0) << installation.log();
        const std::string received = job();
        EXPECT_EQ(received, ModelGolden(model, "plain.kdw", received));
        const ZoltTicketPlace ticket = FindZoltTicket(received);
        ASSERT_NE(ticket.begin, std::string::npos) << received;
        EXPECT_EQ(ticket.end, received.find("%%BeginSetup"));
        EXPECT_THAT(
            received,
            HasSubstr("<job-name syntax=\"name\" xml:space=\"preserve\">a.ps</job-name>\n"));
        EXPECT_THAT(received,
                    HasSubstr("\t\t<x-dimension syntax=\"integer\">21600</x-dimension>\n"));
        EXPECT_THAT(received, HasSubstr("\t<save-disposition syntax=\"keyword\">none"
                                        "</save-disposition>\n"));
        EXPECT_THAT(received, HasSubstr("<document-format syntax=\"mimeMediaType\">"
                                        "application/postscript</document-format>\n"));
        // The command as the feature "Postscript Media", then "\r\n", then the file.
        EXPECT_THAT(received, HasSubstr("%%BeginFeature: *Postscript Media\n<< /PageSize [612 "
                                        "792] /CustomPageSize false\n\n"));
        EXPECT_THAT(received, HasSubstr(">> setpagedevice\n%%EndFeature\n} stopped "
                                        "cleartomark\n\r\n%%EndSetup\n%%Creator: kestrun tests\n"));
        EXPECT_THAT(received, Not(HasSubstr("/NumCopies")));
        const test::GhostscriptRun run = render(received);
        EXPECT_EQ(run.status, 0) << run.messages;
        EXPECT_EQ(run.pages, 2);
        EXPECT_TRUE(LeftInSpool(installation, std::string(queue) + "-kdw").empty());
    }
}

// With the ticket off no ticket is written; the Ravel R5 then sends no copy count at all, the
// Tintara T4 puts copies and collation into its command.
TEST_F(LineAPrinting, TicketOff)
{
    ASSERT_EQ(print("ravel5", {"JobTicket=JobTicketOff", "Copies=3"}).exitStatus, 0)
        << installation.log();
    std::string received = job();
    EXPECT_THAT(received, Not(HasSubstr("ZOLT")));
    EXPECT_THAT(received, Not(HasSubstr("copies")));
    EXPECT_THAT(received, Not(HasSubstr("/NumCopies")));
    EXPECT_EQ(render(received).pages, 2);

    ASSERT_EQ(
        print("tintara4", {"JobTicket=JobTicketOff", "Copies=3", "PKeyCollateStaple=Collated"})
            .exitStatus,
        0)
        << installation.log();
    received = job();
    EXPECT_EQ(received, ModelGolden("TintaraT4", "ticket-off-copies.kdw", received));
    EXPECT_THAT(received, Not(HasSubstr("ZOLT")));
    EXPECT_THAT(received, HasSubstr("/NumCopies 3\n\n/Collate true\n\n>> setpagedevice"));
    const test::GhostscriptRun run = render(received);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 2);  // Ghostscript draws each page once, whatever the copies

    // With the ticket on, the copies are the ticket's.
    ASSERT_EQ(print("tintara4", {"Copies=3"}).exitStatus, 0) << installation.log();
    EXPECT_THAT(job(), HasSubstr("<copies syntax=\"integer\">3</copies>\n"));
    EXPECT_THAT(job(), Not(HasSubstr("/NumCopies")));
}

TEST_F(LineAPrinting, SecureJobCarriesItsScrambledPasscode)
{
    ASSERT_EQ(print("ravel5", {"JobType=Secure", "Secure=1234"}).exitStatus, 0)
        << installation.log();
    EXPECT_THAT(job(), HasSubstr("<job-password syntax=\"octetString\">30303030</job-password>"));
    EXPECT_THAT(job(), Not(HasSubstr("1234")));
    EXPECT_FALSE(installation.logContains("1234"));
}

// A proof job without a window names the print file in full, the operator attributes its base
// name only; the bypass tray is fed by hand.
TEST_F(LineAPrinting, ProofOfAFileNamedInFullFromTheBypassTray)
{
    const std::string file = (installation.root() / "a.ps").string();
    ASSERT_EQ(print("ravel5", {"JobType=Proof", "QelPaperTray=AdvBypass"}, file).exitStatus, 0)
        << installation.log();
    const std::string received = job();
    EXPECT_THAT(received, HasSubstr("<proof-print syntax=\"collection\">\n\t<job-name "
                                    "syntax=\"name\" xml:space=\"preserve\">" +
                                    file + "</job-name>\n"));
    EXPECT_THAT(received,
                HasSubstr("<job-name syntax=\"name\" xml:space=\"preserve\">a.ps</job-name>\n"
                          "<requesting-user-name"));
    EXPECT_THAT(received, HasSubstr("\t<input-tray syntax=\"keyword\">bypass-tray</input-tray>\n"
                                    "\t<tray-feed syntax=\"keyword\">manual-check</tray-feed>\n"));
    EXPECT_THAT(received, HasSubstr("(manual-check) corvane$MediaInputTray"));
}

// Jobs that would print the wrong file or go out unprotected: status 1, nothing submitted,
// nothing left in the spool folder.
TEST_F(LineAPrinting, RefusedJobsEndWithStatusOne)
{
    const RefusedRun runs[] = {
        {"no file", {}, "", "no file to print"},
        {"secure without a passcode", {"JobType=Secure"}, "a.ps", "a secure job needs a passcode"},
        {"secure with a short passcode",
         {"JobType=Secure", "Secure=123"},
         "a.ps",
         "option refused: Secure"},
        {"personal saved job without a passcode",
         {"JobType=Saved", "PersonalSharedSel=PersonalSavedJob"},
         "a.ps",
         "a personal saved job needs a passcode"},
    };
    ExpectRefusedRuns(installation, environment, "ravel5", "ravel5-kdw", runs);
    EXPECT_FALSE(installation.logContains("/etc/hosts"));
    EXPECT_FALSE(installation.logContains("123\""));

    // Only the ticket holds a job: with it off, every job type but a normal print is refused,
    // its passcode given, so that a check of the passcode alone lets none through.
    const struct {
        const char* name;
        const char* jobType;
        std::vector<std::string> more;
    } withoutTicket[] = {
        {"secure, ticket off", "Secure", {}},
        {"proof, ticket off", "Proof", {}},
        {"personal, ticket off", "Personal", {}},
        {"saved, ticket off", "Saved", {}},
        {"personal saved, ticket off", "Saved", {"PersonalSharedSel=PersonalSavedJob"}},
        {"print with, ticket off", "PrintWith", {}},
    };
    for (const char* queue : {"ravel5", "tintara4"}) {
        std::vector<std::string> logged;
        std::vector<RefusedRun> held;
        for (const auto& row : withoutTicket)
            logged.push_back(std::string("MainPrint() - a ") + row.jobType +
                             " job needs the job ticket, which is off (JobTicket=JobTicketOff); "
                             "nothing printed");
        for (std::size_t i = 0; i < std::size(withoutTicket); ++i) {
            std::vector<std::string> options = {"JobTicket=JobTicketOff",
                                                std::string("JobType=") + withoutTicket[i].jobType,
                                                "Secure=1234"};
            options.insert(options.end(), withoutTicket[i].more.begin(),
                           withoutTicket[i].more.end());
            held.push_back({withoutTicket[i].name, options, "a.ps", logged[i].c_str()});
        }
        ExpectRefusedRuns(installation, environment, queue, std::string(queue) + "-kdw", held);
    }
    EXPECT_FALSE(installation.logContains("1234"));
}

// Each model's print quality and sides go by the option chosen, as its own window names them: the
// ticket's level and sides and the command's output mode and duplex keys. The Tintara T4 has five
// qualities, fast colour the second.
TEST_F(LineAPrinting, QualityAndSidesByTheOptionsOwnName)
{
    const struct {
        const char* queue;
        std::vector<std::string> options;
        const char* level;
        const char* sides;
        const char* duplex;
    } cases[] = {
        {"ravel5", {}, "automatic", "one-sided", "/Duplex false /Tumble false"},
        {"ravel5",
         {"PrintQuality=QualityStandard", "Duplex=NoTumble"},
         "standard",
         "two-sided-long-edge",
         "/Duplex true /Tumble false"},
        {"ravel5",
         {"PrintQuality=QualityPhoto", "Duplex=Tumble"},
         "photographic",
         "two-sided-short-edge",
         "/Duplex true /Tumble true"},
        {"tintara4",
         {"PrintQuality=QualityFastColor", "Duplex=Simplex"},
         "fast-color",
         "one-sided",
         "/Duplex false /Tumble false"},
        {"tintara4",
         {"PrintQuality=QualityEnhanced", "Duplex=NoTumble"},
         "enhanced",
         "two-sided-long-edge",
         "/Duplex true /Tumble false"},
        {"tintara4",
         {"PrintQuality=QualityPhoto"},
         "photographic",
         "one-sided",
         "/Duplex false /Tumble false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.queue) + " " + ::testing::PrintToString(c.options));
        ASSERT_EQ(print(c.queue, c.options).exitStatus, 0) << installation.log();
        const std::string received = job();
        EXPECT_THAT(received, HasSubstr(std::string("<print-quality-level syntax=\"keyword\">") +
                                        c.level + "</print-quality-level>\n"));
        EXPECT_THAT(received,
                    HasSubstr(std::string("<sides syntax=\"keyword\">") + c.sides + "</sides>\n"));
        EXPECT_THAT(received, HasSubstr(std::string("/OutputMode (") + c.level + ") put\n\n"));
        EXPECT_THAT(received, HasSubstr(std::string(c.duplex) + "\n\n"));
    }
    // The options the models never had are refused, not printed as another.
    for (const char* option : {"PrintQuality=PQDraft", "Duplex=DuplexLongEdge"}) {
        EXPECT_EQ(print("ravel5", {option}).exitStatus, 1) << option;
    }

    // Black and white and uncollated copies reach the page device by codes of ours, each a block
    // of its own after the command, which stays as it was; a default choice writes none. The
    // layout tab's sides are the job's. With the ticket off the Tintara T4's command carries the
    // collation, and the code of ours does not repeat it. (What is asked for, not Ghostscript's
    // page device, which reads DeviceGray and drops /Collate whatever the job asks.)
    const struct {
        const char* queue;
        std::vector<std::string> options;
        const char* colour;   // the /ProcessColorModel requested
        const char* collate;  // the /Collate requested
        const char* duplex;   // the command's
    } codes[] = {
        {"ravel5",
         {"ColorMode=ColorModeColor", "PKeyCollateStaple=Collated"},
         "",
         "",
         "/Duplex false /Tumble false"},
        {"ravel5",
         {"ColorMode=ColorModeMono", "PKeyCollateStaple=Uncollated", "Copies=2"},
         "/DeviceGray ",
         "false ",
         "/Duplex false /Tumble false"},
        {"ravel5", {"LayoutDuplex=LayoutLongEdge"}, "", "", "/Duplex true /Tumble false"},
        {"tintara4",
         {"ColorMode=ColorModeMono"},
         "/DeviceGray ",
         "",
         "/Duplex false /Tumble false"},
        {"tintara4",
         {"LayoutDuplex=LayoutShortEdge", "PKeyCollateStaple=Uncollated"},
         "",
         "false ",
         "/Duplex true /Tumble true"},
    };
    for (const auto& c : codes) {
        SCOPED_TRACE(std::string(c.queue) + " " + ::testing::PrintToString(c.options));
        ASSERT_EQ(print(c.queue, c.options).exitStatus, 0) << installation.log();
        const std::string received = job();
        EXPECT_EQ(Requested(installation, received, "ProcessColorModel"), c.colour);
        EXPECT_EQ(Requested(installation, received, "Collate"), c.collate);
        EXPECT_THAT(received, HasSubstr(std::string(c.duplex) + "\n\n"));
        const std::size_t command = received.find("%%BeginFeature: *Postscript Media\n");
        const std::size_t ours = received.find("%%BeginFeature: *ColorMode ");
        if (*c.colour != '\0') EXPECT_LT(command, ours);
    }
    ASSERT_EQ(
        print("tintara4", {"JobTicket=JobTicketOff", "PKeyCollateStaple=Uncollated"}).exitStatus, 0)
        << installation.log();
    EXPECT_THAT(job(), HasSubstr("/Collate false\n\n>> setpagedevice"));
    EXPECT_THAT(job(), Not(HasSubstr("*PKeyCollateStaple")));

    // The sides chosen on the layout tab of the window are the ones printed.
    windowQueue("127.0.0.1");
    fs::remove(installation.root() / "spooler" / "job");
    RunResult run;
    const std::string transcript =
        RunOlderScript(installation, environment, {"-dravel5ui", "a.ps"},
                       "choose TabSet \"Layout Options Tab\"\nchoose LayoutDuplex LayoutLongEdge\n"
                       "expect Duplex = NoTumble\npress \"Print Button\"\n",
                       run);
    EXPECT_TRUE(ScriptRanThrough(installation, run, transcript));
    EXPECT_THAT(job(), HasSubstr("/Duplex true /Tumble false\n\n"));
}

// A saved job's name typed with a character the filter drops keeps the filtered name when the
// dialog is redrawn for the personal job, and the ticket carries that name.
TEST_F(LineAPrinting, ASavedJobsFilteredNameIsTheOnePrinted)
{
    windowQueue("127.0.0.1");
    RunResult run;
    const std::string transcript =
        RunOlderScript(installation, environment, {"-dravel5ui", "a.ps"}, R"(
choose JobType Saved
press JobTypeSetupBtn
type SavedFilename rep/
expect SavedFilename = rep
choose PersonalSharedSel PersonalSavedJob
expect SavedFilename = rep
type SecureSavedPassCode 1234
type SecureSavedConfirmPass 1234
press "Saved Ok Button"
expect SavedJobTypeDialog hidden
press "Print Button"
)",
                       run);
    ASSERT_TRUE(ScriptRanThrough(installation, run, transcript));
    const std::string received = job();
    EXPECT_THAT(received, HasSubstr("<save-name syntax=\"name\" xml:space=\"preserve\">rep"
                                    "</save-name>\n"));
    EXPECT_THAT(received, HasSubstr("<save-password syntax=\"octetString\">30303030"));
}

// Text one page per sheet is laid out by the host's writer, four per sheet by a2ps; a GIF goes
// through the image converter; each is framed like PostScript, and the converted file goes once
// the job was handed over. A PDF is the file alone.
TEST_F(LineAPrinting, SourceConversions)
{
    std::string text;
    for (int i = 1; i <= 100; ++i) text += "Line " + std::to_string(i) + "\n";
    installation.writeFile("notes.txt", text);

    ASSERT_EQ(print("ravel5", {}, "notes.txt").exitStatus, 0) << installation.log();
    std::string received = job();
    EXPECT_THAT(received, HasSubstr("%%BeginZOLTTicket"));
    EXPECT_THAT(received, Not(HasSubstr("%%Creator: a2ps")));
    EXPECT_THAT(received, HasSubstr("(Line 100)"));
    EXPECT_THAT(spooledDuringTheJob(), Not(HasSubstr(".a2ps")));
    test::GhostscriptRun run = render(received);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_GE(run.pages, 2);
    EXPECT_TRUE(fs::exists(installation.root() / "notes.txt"));

    ASSERT_EQ(print("ravel5", {"NUpSetting=Nup4"}, "notes.txt").exitStatus, 0)
        << installation.log();
    received = job();
    EXPECT_THAT(received, HasSubstr("%%BeginZOLTTicket"));
    EXPECT_THAT(received, HasSubstr("%%Creator: a2ps"));
    EXPECT_THAT(spooledDuringTheJob(), HasSubstr("notes.txt.a2ps\n"));
    run = render(received);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 1);
    EXPECT_TRUE(LeftInSpool(installation, "ravel5-kdw").empty());

    std::string picture = "P6\n80 40\n255\n";
    for (int i = 0; i < 80 * 40; ++i) picture += std::string("\x20\x60\xa0", 3);
    installation.writeFile("picture.ppm", picture);
    int status = -1;
    test::RunShell("{ pamtogif '" + (installation.root() / "picture.ppm").string() + "' > '" +
                       (installation.root() / "picture.gif").string() + "'; }",
                   &status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(print("ravel5", {}, "picture.gif").exitStatus, 0) << installation.log();
    received = job();
    EXPECT_THAT(received, HasSubstr("%%BeginZOLTTicket"));
    EXPECT_THAT(spooledDuringTheJob(), HasSubstr("picture.gif.ps\n"));
    run = render(received);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 1);
    EXPECT_TRUE(LeftInSpool(installation, "ravel5-kdw").empty());

    const std::string pdf("%PDF-1.4\n\0\xff%%EOF\n", 15);
    installation.writeFile("doc.pdf", pdf);
    ASSERT_EQ(print("ravel5", {}, "doc.pdf").exitStatus, 0) << installation.log();
    received = job();
    EXPECT_THAT(received, EndsWith(".file " + std::to_string(pdf.size()) + "\n" + pdf));
    EXPECT_THAT(received, Not(HasSubstr("ZOLT")));
    EXPECT_THAT(received, Not(HasSubstr("setpagedevice")));
}

// A booklet chosen in the window: eight pages on four sheet sides, imposed onto the job's own
// Letter paper with the line's margins; the unimposed spool file is gone.
TEST_F(LineAPrinting, ABookletOfEightPagesIsFourSheetSides)
{
    std::string eight =
        "%!PS-Adobe-3.0\n%%Pages: 8\n%%EndComments\n%%BeginProlog\n"
        "/Title { /Helvetica findfont 24 scalefont setfont moveto show } def\n%%EndProlog\n";
    for (int page = 1; page <= 8; ++page) {
        const std::string number = std::to_string(page);
        eight +=
            "%%Page: " + number + " " + number + "\n(Page " + number + ") 72 720 Title\nshowpage\n";
    }
    eight += "%%Trailer\n%%EOF\n";
    installation.writeFile("eight.ps", eight);
    windowQueue("127.0.0.1");
    RunResult run;
    RunOlderScript(installation, environment, {"-dravel5ui", "eight.ps"},
                   "choose \"PageLayout\" \"BookletLayout\"\npress \"Print Button\"\n", run);
    ASSERT_EQ(run.exitStatus, 0) << installation.log();
    const std::string received = job();
    EXPECT_THAT(received, HasSubstr(" 612 792 0 16 16 "));
    // What goes to the spooler is the booklet (its transmit copy), alone.
    const std::string during = spooledDuringTheJob();
    EXPECT_THAT(during, HasSubstr(".booklet."));
    EXPECT_EQ(std::count(during.begin(), during.end(), '\n'), 1) << during;
    const test::GhostscriptRun rendered = render(received);
    EXPECT_EQ(rendered.status, 0) << rendered.messages;
    EXPECT_EQ(rendered.pages, 4);
    EXPECT_TRUE(LeftInSpool(installation, "ravel5-kdw").empty());
}

// The settings mode of a model: the user's choices saved as the installation's ".settings", for
// this model, private to its owner.
TEST_F(LineAPrinting, GenerateSettingsSavesTheSettingsFile)
{
    RunResult run;
    const std::string transcript =
        RunOlderScript(installation, environment, {"-GS", "RavelR5"},
                       "choose Duplex NoTumble\npress \"Save Queue Settings Button\"\n", run);
    EXPECT_TRUE(ScriptRanThrough(installation, run, transcript));
    ASSERT_TRUE(fs::exists(installation.root() / ".settings")) << installation.log();
    const std::string settings = installation.readFile(".settings");
    EXPECT_THAT(settings, HasSubstr("\"NoTumble\""));
    EXPECT_THAT(settings, HasSubstr(" Model=\"Corvane Ravel R5\">\n"));
    EXPECT_EQ(fs::status(installation.root() / ".settings").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// Print With in the window: the passcode prompt, the printer's saved jobs fetched with the
// user's credentials, a shared and a personal job added after the current one; the ticket names
// them in that order, the personal one with its scrambled passcode.
TEST_F(LineAPrinting, PrintWithTheSavedJobsChosenInTheWindow)
{
    kest::test::DeviceServer printer;
    ASSERT_TRUE(printer.running());
    // "ann:1234"
    printer.answer("/savedjoblist.xml?type=0",
                   "<savedJobs><sharedJobs><name>beta</name><name>Alpha</name></sharedJobs>"
                   "<personalJobs><name>alpha</name></personalJobs></savedJobs>",
                   200, "Basic YW5uOjEyMzQ=");
    windowQueue(printer.address());
    RunResult run;
    const std::string transcript =
        RunOlderScript(installation, environment, {"-dravel5ui", "-uann", "a.ps"}, R"(
choose JobType PrintWith
press JobTypeSetupBtn
expect PWPasscodeDialog shown
expect PWPasscodeOkButton disabled
type PWPassCode 1234
press PWPasscodeOkButton
expect PrintWithJobTypeDialog shown
expect "Printer File List" rows 3
show "Printer File List"
expect "PW Add Button" disabled
select "Printer File List" 2
press "PW Add Button"
select "Printer File List" 1
press "PW Add Button"
expect "PrintWith Document List" rows 3
select "PrintWith Document List" 1
expect "Document Remove Button" disabled
expect "Document Move Up Button" disabled
select "PrintWith Document List" 3
expect "Document Remove Button" enabled
expect "Document Move Down Button" disabled
press "PrintWith Ok Button"
press "Print Button"
)",
                       run);
    ASSERT_TRUE(ScriptRanThrough(installation, run, transcript));
    EXPECT_THAT(transcript, HasSubstr("row 1: \"icon/Vantrel/JobType_PrintWithTable_Personal.gif\" "
                                      "alpha 2\n"))
        << transcript;
    EXPECT_EQ(printer.requests(),
              std::vector<std::string>{"/savedjoblist.xml?type=0 [credentials]"});
    const std::string received = job();
    EXPECT_THAT(received,
                HasSubstr("<job-print-with-saved-jobs syntax=\"1setOf\">\n<value "
                          "syntax=\"collection\">\n\t<print-with-context syntax=\"keyword\">"
                          "supplied-pdl</print-with-context>\n</value>\n<value "
                          "syntax=\"collection\">\n\t<print-with-context syntax=\"keyword\">"
                          "public</print-with-context>\n\t<save-name syntax=\"name\" "
                          "xml:space=\"preserve\">Alpha</save-name>\n</value>\n<value "
                          "syntax=\"collection\">\n\t<print-with-context syntax=\"keyword\">"
                          "private</print-with-context>\n\t<save-name syntax=\"name\" "
                          "xml:space=\"preserve\">alpha</save-name>\n\t<save-password "
                          "syntax=\"octetString\">30303030</save-password>\n"))
        << received;
    EXPECT_THAT(received, Not(HasSubstr("1234")));
    EXPECT_FALSE(installation.logContains("1234"));
    EXPECT_FALSE(installation.logContains("YW5uOjEyMzQ"));
}

// Without a passcode the prompt's Cancel leaves the shared jobs only; Manage opens the printer's
// page in mozilla when firefox fails and lists the jobs again, and shows the page's address when
// neither browser opens it. The document list's rows move and go.
TEST_F(LineAPrinting, PrintWithSharedJobsOnlyAndTheManagePage)
{
    kest::test::DeviceServer printer;
    ASSERT_TRUE(printer.running());
    printer.answer("/savedjoblist.xml?type=1",
                   "<savedJobs><sharedJobs><name>one</name><name>two</name></sharedJobs>"
                   "</savedJobs>");
    windowQueue(printer.address());
    // The browsers: each notes its arguments; firefox fails, mozilla as "mozilla.status" says.
    for (const char* browser : {"firefox", "mozilla"}) {
        installation.writeFile(
            std::string("bin/") + browser,
            "#!/bin/sh\necho \"$(basename \"$0\") $*\" >> \"$SPOOLER_RECORD/browsers\"\n"
            "[ \"$(basename \"$0\")\" = mozilla ] && exit \"$(cat "
            "\"$SPOOLER_RECORD/mozilla.status\")\"\nexit 1\n");
        fs::permissions(installation.root() / "bin" / browser, fs::perms::owner_all);
    }
    installation.writeFile("spooler/mozilla.status", "0");
    const std::string page = "http://" + printer.address() + "/sharedsavedjobs.html";
    RunResult run;
    std::string transcript = RunOlderScript(installation, environment, {"-dravel5ui", "a.ps"}, R"(
choose JobType PrintWith
press JobTypeSetupBtn
expect PWPasscodeDialog shown
press "PWPasscode Cancel Button"
expect SavedJobType = SharedJobsOnly
expect "Printer File List" rows 2
press ManageButton
expect PWManageWarningDialog hidden
select "PrintWith Document List" 1
expect "Document Move Up Button" disabled
expect "Document Move Down Button" disabled
expect "Document Remove Button" disabled
select "Printer File List" 1
press "PW Add Button"
select "Printer File List" 2
press "PW Add Button"
press "PW Add Button"
expect "PrintWith Document List" rows 4
select "PrintWith Document List" 4
press "Document Remove Button"
select "PrintWith Document List" 1
press "Document Move Down Button"
expect "Document Move Up Button" enabled
select "PrintWith Document List" 3
press "Document Move Up Button"
expect "Document Move Down Button" enabled
show "PrintWith Document List"
select "PrintWith Document List" 1
press "Document Remove Button"
expect "PrintWith Document List" rows 2
quit
)",
                                            run);
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    EXPECT_THAT(
        transcript,
        HasSubstr(
            "    row 1: \"icon/Vantrel/JobType_PrintWithTable_Shared.gif\" one 1\n"
            "    row 2: \"icon/Vantrel/JobType_PrintWithTable_Shared.gif\" two 1\n"
            "    row 3: \"icon/Vantrel/JobType_PrintWithTable_Current.gif\" \"Current Job\" 3\n"))
        << transcript;
    // Fetched at the opening and again after the browser closed; no passcode, no personal jobs.
    EXPECT_EQ(printer.requests(),
              (std::vector<std::string>{"/savedjoblist.xml?type=1 [credentials]",
                                        "/savedjoblist.xml?type=1 [credentials]"}));
    EXPECT_EQ(installation.readFile("spooler/browsers"),
              "firefox " + page + "\nmozilla " + page + "\n");

    installation.writeFile("spooler/mozilla.status", "3");
    transcript = RunOlderScript(installation, environment, {"-dravel5ui", "a.ps"}, R"(
choose JobType PrintWith
press JobTypeSetupBtn
press "PWPasscode Cancel Button"
press ManageButton
expect PWManageWarningDialog shown
expect PWManageWarningURL = ")" + page + R"("
press "PWManage Ok Button"
expect PWManageWarningDialog hidden
quit
)",
                                run);
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
}

// The real lpr and a private CUPS scheduler deliver the plain job byte for byte to the printer.
TEST_F(LineAPrinting, TheRealSpoolerDeliversTheJobToThePrinter)
{
    if (const char* why = PrivateSchedulerUnavailable()) GTEST_SKIP() << why;
    PrinterListener printer;
    ASSERT_GT(printer.port(), 0);
    const auto scheduler = UsePrivateScheduler(printer, "ravel5-kdw", environment);
    ASSERT_NE(scheduler, nullptr);
    ASSERT_EQ(print("ravel5", {}).exitStatus, 0) << installation.log();
    EXPECT_TRUE(LeftInSpool(installation, "ravel5-kdw").empty());
    const std::string received = Normalised(printer.received());
    EXPECT_EQ(received, ReadModelGolden("RavelR5", "plain.kdw"))
        << "received " << received.size() << " bytes";
    const test::GhostscriptRun run = render(received);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 2);
}

}  // namespace
}  // namespace kest::e2e
