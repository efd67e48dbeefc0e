// Line D's Opalis K17, K18 and K19 through the real kestrun, the older host, libOpalisProBase
// and the kits (loaded by the host from each plugin's GUI definition) on the staged sample queues
// "opalis17" to "opalis19": the job file with its PJL head, covers, separators, job types and
// accounting lines, the option list, the booklet and the runs that must not print.
#include <cmath>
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

class LineDQueue : public ::testing::Test {
  protected:
    void use(const std::string& number)
    {
        queue = "opalis" + number;
        transmit = queue + "-kdw";
        ASSERT_FALSE(installation.root().empty());
        std::string missing;
        ASSERT_TRUE(
            UseStaged(installation,
                      {"lib/libuikit.so", "lib/libOpalisProBase.so", "lib/liblanfax.so",
                       "lib/libstatuskit.so", "lib/libpagekit.so",
                       "plugins/older/libOpalisK" + number + ".so", "db/kestrun.db", "db/que.zdb",
                       "testfiles/ProtoConfig.xml", "bin/bin/a2ps", "bin/etc/a2ps.cfg"},
                      missing))
            << missing;
        environment = OlderPrinting(installation, transmit);
        environment["KEST_OlderClock"] = "1797186600";  // 13 December 2026 18:30 UTC
        environment["TZ"] = "UTC";
        installation.writeFile("job.ps", kTwoPagePostScript);
    }
    RunResult print(const std::vector<std::string>& options, const std::string& file = "job.ps")
    {
        return PrintWithoutWindow(installation, environment, queue, options, file);
    }
    // The job as the machine's login names it in the header and the head: as "alice".
    std::string job() const
    {
        std::string text = WithHeaderUser(installation.readFile("spooler/job"), "alice");
        const std::string login = "\"" + LoginName("alice") + "\"";
        for (std::size_t at = text.find(login); login != "\"alice\"" && at != std::string::npos;
             at = text.find(login, at))
            text.replace(at, login.size(), "\"alice\"");
        return text;
    }
    bool submitted() const { return fs::exists(installation.root() / "spooler" / "args"); }
    std::vector<std::string> leftInSpool() const { return LeftInSpool(installation, transmit); }
    // Every page of the job printed with `options` is `width` x `height` points, duplexed or not,
    // as Ghostscript sets the page device up.
    void expectPages(const std::vector<std::string>& options, long width, long height, bool duplex)
    {
        SCOPED_TRACE(queue + ::testing::PrintToString(options));
        ASSERT_EQ(print(options).exitStatus, 0) << installation.log();
        const test::PageDeviceRun run = RenderPageDevices(installation, job());
        EXPECT_EQ(run.status, 0) << run.messages;
        EXPECT_EQ(run.messages, "");
        ASSERT_EQ(run.pages.size(), 2u) << run.messages;
        for (const test::RenderedPage& page : run.pages) {
            EXPECT_EQ(std::lround(page.width), width);
            EXPECT_EQ(std::lround(page.height), height);
            EXPECT_EQ(page.duplex, duplex);
        }
    }
    // With accounting prompted at every job, Print opens the accounting dialog; its OK turns on
    // once a user ID is typed and prints the job with the IDs typed in the model's own form.
    void expectPromptedAccountingPrints(const char* system, const std::string& typing,
                                        const std::vector<std::string>& ids)
    {
        SCOPED_TRACE(queue + " " + system);
        useWindowQueue();
        fs::remove(installation.root() / "spooler" / "args");
        RunResult run;
        const std::string transcript = RunOlderScript(
            installation, environment,
            {"-d" + queue, std::string("-oJBAEnabled=") + system, "job.ps"},
            "press \"Print Button\"\nexpect CorvaneJBADialog shown\n"
            "expect \"JBA Ok Button\" disabled\n" +
                typing + "expect \"JBA Ok Button\" enabled\npress \"JBA Ok Button\"\n",
            run);
        EXPECT_TRUE(ScriptRanThrough(installation, run, transcript));
        ASSERT_TRUE(submitted()) << transcript << installation.log();
        for (const std::string& id : ids) EXPECT_THAT(job(), HasSubstr(id));
    }
    // The accounting set-up in the model's window: the default codes replace the prompt's masking
    // choices, the account type shows with standard accounting only, and Print sends the job (the
    // job as sent is given back).
    std::string printWithDefaultCodesFromTheSetUp()
    {
        SCOPED_TRACE(queue);
        return jobFromTheWindow(R"(
expect DefUserID hidden
expect ConcealAccount shown
choose JBAEnabled "Network Accounting"
choose AcctPrompt "Use Default Codes"
expect ConcealAccount hidden
expect SaveAcctCodes hidden
expect DefAcctID shown
expect DefAcctType hidden
choose JBAEnabled "Standard Accounting"
expect DefAcctTypeLabel shown
type DefUserID ann
choose DefAcctType General
type DefAcctID 77
press "Print Button"
)");
    }
    // The job the model's window sends (status off) after the user's `script`; "" when none went
    // out.
    std::string jobFromTheWindow(const std::string& script)
    {
        useWindowQueue();
        fs::remove(installation.root() / "spooler" / "args");
        RunResult run;
        const std::string transcript =
            RunOlderScript(installation, environment, {"-d" + queue, "job.ps"}, script, run);
        EXPECT_TRUE(ScriptRanThrough(installation, run, transcript));
        EXPECT_TRUE(submitted()) << transcript << installation.log();
        return submitted() ? job() : "";
    }
    // The model's queue with its window (the sample queue prints without one), status off.
    void useWindowQueue()
    {
        installation.writeQueues(
            "[queue " + queue + "]\ntransmit = " + transmit + "\nlpd = " + queue +
            "-raw\nmodel = OpalisK" + queue.substr(6) +
            "\nticket = <ZoltSettings Version=\"1\" Queue=\"true\"><Feature "
            "Keyword=\"BiDiActivation\" Value=\"BiDiDisabled\"/></ZoltSettings>"
            "\n\n[transmit " +
            transmit + "]\ntarget = 127.0.0.1\n");
    }
    // The ticket lines between the job name and the frame's end.
    std::string TicketOptions(const std::string& received) const
    {
        const std::size_t name = received.find("@PJL COMMENT OID_ATT_JOB_NAME");
        const std::size_t from = received.find('\n', name) + 1;
        const std::size_t to = received.find("@PJL COMMENT CVQend");
        if (name == std::string::npos || to == std::string::npos) return "";
        return received.substr(from, to - from);
    }

    Installation installation;
    std::map<std::string, std::string> environment;
    std::string queue;
    std::string transmit;
};

class OpalisK17 : public LineDQueue {
  protected:
    void SetUp() override { use("17"); }
};

TEST_F(OpalisK17, TheNormalJobInTheOrderOfItsPieces)
{
    ASSERT_EQ(print({}).exitStatus, 0) << installation.log();
    const std::string received = job();
    EXPECT_EQ(received, ModelGolden("OpalisK17", "normal.kdw", received));
    ASSERT_TRUE(test::PiecesInOrder(
        received,
        {"\x1b%-12345X@PJL JOB\r\n@PJL COMMENT CVQbegin\r\n", "@PJL COMMENT OID_ATT_JOB_OWNER \"",
         "@PJL COMMENT OID_ATT_JOB_NAME \"job.ps\";\r\n",
         "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\r\n",
         "@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n",
         "@PJL COMMENT CVQend\r\n@PJL ENTER LANGUAGE = POSTSCRIPT\r\n", "%!PS-Adobe-3.0",
         "<< /NumCopies 1 >> setpagedevice", "} stopped cleartomark\n\r\n",
         "\x1b%-12345X@PJL EOJ\r\n\x1b%-12345X\r\n"}));
    const test::GhostscriptRun run = RenderWithoutPjl(installation, received);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 2);
    EXPECT_TRUE(leftInSpool().empty());
}

TEST_F(OpalisK17, CoversSeparatorsAndJobTypeLines)
{
    const struct {
        const char* name;
        std::vector<std::string> options;
        const char* lines;
    } cases[] = {
        {"front and back covers on blank A4",
         {"SPCoverOptions=CoverFirstLast", "SPCoverPrintingOptions=SPCoverBlankPrePrinted",
          "SPAdvPaperSize=SPAdvA4", "SPAdvPaperType=SPAdvPlain", "SPAdvPaperColor=SPAdvBlue",
          "BannerPage=LPDBannerOff"},
         "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\r\n"
         "@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_NONE;\n"
         "@PJL COMMENT OID_ATT_FIRSTLAST_PAGE_IMAGED FALSE\r\n"
         "@PJL COMMENT OID_ATT_FIRSTLAST_PAGE_MEDIA_SIZE \"210 297\"\r\n"
         "@PJL COMMENT OID_ATT_FIRSTLAST_PAGE_MEDIA_TYPE \"Standard\"\r\n"
         "@PJL COMMENT OID_ATT_FIRSTLAST_PAGE_MEDIA_COLOR \"Blue\"\r\n"},
        {"no covers with a cover paper chosen",
         {"SPCoverOptions=CoverNone", "SPAdvPaperType=SPAdvHeavyweight"},
         "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\r\n"
         "@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n"},
        {"a printed front cover",
         {"SPCoverOptions=CoverFirst", "SPCoverPrintingOptions=SPCoverPrinted",
          "SPAdvPaperType=SPAdvHeavyweight", "SPAdvPaperColor=SPAdvAnyColor"},
         "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\r\n"
         "@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n"
         "@PJL COMMENT OID_ATT_FIRST_PAGE_IMAGED TRUE\r\n"
         "@PJL COMMENT OID_ATT_FIRST_PAGE_MEDIA_TYPE \"CardStock\"\r\n"
         "@PJL COMMENT OID_ATT_FIRST_PAGE_MEDIA_COLOR \"AnyColor\"\r\n"},
        {"transparencies with blank separators in buff",
         {"QelPaperType=AdvTransparency", "SeparatorType=BlankSeparators", "SeparatorColor=MCBuff"},
         "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\r\n"
         "@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n"
         "@PJL COMMENT OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_BLANK;\r\n"
         "@PJL COMMENT OID_ATT_INTERLEAVE_COLOR \"Buff\";\r\n"},
        {"plain paper with separators set",
         {"SeparatorType=BlankSeparators", "SeparatorColor=MCBuff"},
         "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\r\n"
         "@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n"},
        {"delayed to 9:05 PM: the host's release time",
         {"JobType=Delay", "PKeyDelayHr=9", "PKeyDelayMin=5", "PrintAmpm=PmPrint"},
         "@PJL COMMENT OID_ATT_JOB_PRINT_AFTER \"20261213210500\";\r\n"
         "@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n"},
        {"a sample set",
         {"JobType=Proof"},
         "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PROOF_PRINT;\r\n"
         "@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n"},
        // Without a window the default codes are gathered first: network accounting.
        {"network accounting with the default codes",
         {"JBAEnabled=NetworkAccounting", "AcctPrompt=DefAcctCodes", "DefUserID=ann",
          "DefAcctID=77"},
         "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\r\n"
         "@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n"
         "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_USERID,ann\";\r\n"
         "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_ACCTID,77\";\r\n"},
        {"standard accounting with a general account",
         {"JBAEnabled=StandardAccounting", "AcctPrompt=DefAcctCodes", "DefAcctType=JBADefGeneral",
          "DefUserID=ann", "DefAcctID=77"},
         "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\r\n"
         "@PJL COMMENT OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n"
         "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_USERID,ann\";\r\n"
         "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_GENERALACCT,77\";\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(print(c.options).exitStatus, 0) << installation.log();
        EXPECT_EQ(TicketOptions(job()), c.lines) << job();
    }
}

// The paper's size, tray and type and the sides chosen on the command line reach the page: the
// model's own sizes, the custom size in the units chosen (at its defaults 8.5 x 11 inches).
TEST_F(OpalisK17, PaperAndSidesReachThePage)
{
    expectPages({}, 612, 792, false);
    expectPages({"QelPaperSize=AdvA4", "Duplex=NoTumble", "QelPaperTray=AdvTray2",
                 "QelPaperType=AdvTransparency"},
                595, 842, true);
    EXPECT_THAT(job(), HasSubstr("<< /MediaPosition 2 >> setpagedevice"));
    EXPECT_THAT(job(), HasSubstr("<< /MediaType (Transparency) >> setpagedevice"));
    expectPages({"QelPaperSize=AdvLedger", "Duplex=Tumble"}, 792, 1224, true);
    expectPages({"QelPaperSize=AdvPostcard4x6", "QelPaperTray=AdvAutoSelect"}, 288, 432, false);
    expectPages({"QelPaperSize=AdvCustom"}, 612, 792, false);
    expectPages({"QelPaperSize=AdvCustom", "CustomPaperWidth=5", "CustomPaperHeight=7.5"}, 360, 540,
                false);
}

TEST_F(OpalisK17, ASecureJobCarriesItsPasscodeScrambledOnly)
{
    ASSERT_EQ(print({"JobType=Secure", "Secure=4711"}).exitStatus, 0) << installation.log();
    const std::string received = job();
    EXPECT_THAT(received,
                HasSubstr("@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_SECURE_PRINT;\r\n"
                          "@PJL COMMENT OID_ATT_JOB_PASSWORD \""));
    EXPECT_THAT(received, Not(HasSubstr("4711")));
}

TEST_F(OpalisK17, RunsThatMustNotPrintEndWithStatusOne)
{
    const RefusedRun cases[] = {
        kNoFileToPrint,
        {"a secure job without a passcode",
         {"JobType=Secure"},
         "job.ps",
         "a secure job needs a passcode"},
        {"a fax without recipients",
         {"InstOptLanFax=LanFaxInstalled", "JobType=FaxV1"},
         "job.ps",
         "a LAN fax job without the fax session or recipients"},
        {"a default code holding a quote",
         {"JBAEnabled=NetworkAccounting", "AcctPrompt=DefAcctCodes", "DefUserID=a\"nn",
          "DefAcctID=7"},
         "job.ps",
         "the accounting codes cannot go into the ticket"},
    };
    ExpectRefusedRuns(installation, environment, queue, transmit, cases);
    EXPECT_FALSE(installation.logContains("/etc/hosts"));
}

TEST_F(OpalisK17, TheOptionListPrintsInTheCommentFrame)
{
    ASSERT_EQ(print({"Options"}, "").exitStatus, 0) << installation.log();
    const std::string list = job();
    EXPECT_THAT(list, HasSubstr("\x1b%-12345X@PJL JOB\r\n@PJL COMMENT CVQbegin\r\n"
                                "@PJL COMMENT CVQend\r\n@PJL ENTER LANGUAGE = POSTSCRIPT\r\n"));
    EXPECT_THAT(list, HasSubstr("%%Title: Options List"));
    const test::GhostscriptRun rendered = RenderWithoutPjl(installation, list);
    EXPECT_EQ(rendered.status, 0) << rendered.messages;
    EXPECT_TRUE(leftInSpool().empty());
}

TEST_F(OpalisK17, ABookletIsSubmittedAndRemovedAndATextJobLeavesNothing)
{
    ASSERT_EQ(print({"NUpSetting=NupBkLet"}).exitStatus, 0) << installation.log();
    ASSERT_TRUE(submitted());
    // The imposed file went out: two pages on one sheet.
    EXPECT_THAT(job(), HasSubstr("%%CVQ C3DBMIncluded"));
    EXPECT_TRUE(leftInSpool().empty());
    installation.writeFile("notes.txt", "one line of text\n");
    ASSERT_EQ(print({}, "notes.txt").exitStatus, 0) << installation.log();
    EXPECT_THAT(job(), HasSubstr("@PJL COMMENT OID_ATT_JOB_NAME \""));
    EXPECT_TRUE(leftInSpool().empty());
}

// The queue settings mode: the save button in place of Print keeps the choice for the queue.
TEST_F(OpalisK17, TheQueueSettingsSaveWithTheSaveButton)
{
    RunResult run;
    std::string transcript = RunOlderScript(installation, environment, {"-MS", queue}, R"(
expect "Save Queue Settings Button" shown
expect "Print Button" hidden
choose InstOptLowerTrays "3 Trays"
press "Save Queue Settings Button"
)",
                                            run);
    EXPECT_TRUE(ScriptRanThrough(installation, run, transcript));
    const std::string settings = installation.readFile(".settings");
    EXPECT_THAT(settings, HasSubstr("Model=\"Corvane Opalis K17\""));
    EXPECT_THAT(settings,
                HasSubstr("<Feature Keyword=\"InstOptLowerTrays\" Value=\"ThreeTrays\"/>"));
}

// The status off in the queue's stored settings: a job without a window asks the printer
// nothing.
TEST_F(OpalisK17, StatusOffAsksThePrinterNothing)
{
    test::SilentUdpPeer printer;
    ASSERT_TRUE(printer.running());
    installation.writeQueues(
        "[queue opalis17]\ntransmit = opalis17-kdw\nlpd = opalis17-raw\nmodel = OpalisK17\n"
        "type = 0\nui = no\nticket = <ZoltSettings Version=\"1\" Queue=\"true\"><Feature "
        "Keyword=\"BiDiActivation\" Value=\"BiDiDisabled\"/></ZoltSettings>\n\n"
        "[transmit opalis17-kdw]\ntarget = " +
        printer.address() + "\n");
    ASSERT_EQ(print({}).exitStatus, 0) << installation.log();
    EXPECT_EQ(printer.takeRequests(), 0);
}

// With the window: the default codes print at once (the base library's prompt opens nothing for
// them), and a secure job without its passcode opens the secure dialog again.
TEST_F(OpalisK17, ThePrintButtonTakesTheDefaultCodesAndAsksForThePasscode)
{
    // The sample queue prints without a window; this one shows it.
    installation.writeQueues(
        "[queue opalis17]\ntransmit = opalis17-kdw\nlpd = opalis17-raw\nmodel = OpalisK17\n"
        "ticket = <ZoltSettings Version=\"1\" Queue=\"true\"><Feature "
        "Keyword=\"BiDiActivation\" Value=\"BiDiDisabled\"/></ZoltSettings>\n\n"
        "[transmit opalis17-kdw]\ntarget = 127.0.0.1\n");
    RunResult run;
    std::string transcript =
        RunOlderScript(installation, environment,
                       {"-d" + queue, "-oJBAEnabled=NetworkAccounting", "-oAcctPrompt=DefAcctCodes",
                        "-oDefUserID=ann", "-oDefAcctID=77", "job.ps"},
                       R"(
press "Print Button"
)",
                       run);
    EXPECT_TRUE(ScriptRanThrough(installation, run, transcript));
    ASSERT_TRUE(submitted()) << installation.log();
    EXPECT_THAT(job(), HasSubstr("\"CVQ_USERID,ann\";\r\n@PJL COMMENT "
                                 "OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_ACCTID,77\";\r\n"));

    fs::remove(installation.root() / "spooler" / "args");
    transcript = RunOlderScript(installation, environment, {"-d" + queue, "job.ps"}, R"(
choose JobType "Secure Print"
press "Print Button"
expect SecureDialog shown
quit
)",
                                run);
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    EXPECT_FALSE(submitted()) << transcript << installation.log();
}

TEST_F(OpalisK17, ThePromptedAccountingDialogPrintsTheJob)
{
    expectPromptedAccountingPrints("StandardAccounting", "type JBAAudUserID ann\n",
                                   {"CVQ_USERID,ann"});
    expectPromptedAccountingPrints(
        "StandardAccounting",
        "type JBAAudUserID ann\nchoose JBAAudAcctType General\ntype JBAAudAccountID 77\n",
        {"@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_USERID,ann\";\r\n"
         "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_GENERALACCT,77\";\r\n"
         "@PJL COMMENT CVQend\r\n"});
    expectPromptedAccountingPrints("NetworkAccounting",
                                   "type JBAStdUserID ann\ntype JBAStdAccountID 77\n",
                                   {"CVQ_USERID,ann", "CVQ_ACCTID,77"});
}

TEST_F(OpalisK17, TheWindowsAccountingSetUpGivesTheDefaultCodes)
{
    EXPECT_THAT(printWithDefaultCodesFromTheSetUp(),
                HasSubstr("@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_USERID,ann\";\r\n"
                          "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP "
                          "\"CVQ_GENERALACCT,77\";\n"));
}

// A default code the ticket cannot carry refuses Print; once the user corrects it, Print sends
// the job with the corrected code.
TEST_F(OpalisK17, ACorrectedDefaultCodePrints)
{
    EXPECT_THAT(jobFromTheWindow(R"(
choose JBAEnabled "Network Accounting"
choose AcctPrompt "Use Default Codes"
type DefUserID "a\"b"
type DefAcctID 77
press "Print Button"
type DefUserID ann
press "Print Button"
)"),
                HasSubstr("\"CVQ_USERID,ann\";\r\n"));
}

// The delay dialog's Cancel gives back nothing: the job is released at the time its OK kept.
TEST_F(OpalisK17, TheDelayedJobTakesTheTimeTheDialogsOkKept)
{
    environment["KEST_OlderClock"] = "1236240000";  // 5 March 2009 08:00 UTC
    EXPECT_THAT(jobFromTheWindow(R"(
choose JobType "Delayed Print"
press JobTypeSetupBtn
expect "Delay Dialog" shown
type PKeyDelayHr 5
type PKeyDelayMin 0
choose PrintAmpm PM
press "Delay Ok Button"
press JobTypeSetupBtn
type PKeyDelayHr 6
press "Delay Cancel Button"
press "Print Button"
)"),
                HasSubstr("@PJL COMMENT OID_ATT_JOB_PRINT_AFTER \"20090305170000\";\r\n"));
}

// A LAN fax job set up in liblanfax's fax window: the fax lines in the comment form before the
// start sheet and no job-type line of the plugin's; the cover sheet page before the document.
TEST_F(OpalisK17, AFaxJobCarriesTheFaxLinesBeforeTheStartSheet)
{
    installation.writeQueues(
        "[queue opalis17]\ntransmit = opalis17-kdw\nlpd = opalis17-raw\nmodel = OpalisK17\n"
        "ticket = <ZoltSettings Version=\"1\" Queue=\"true\"><Feature "
        "Keyword=\"BiDiActivation\" Value=\"BiDiDisabled\"/><Feature Keyword=\"InstOptLanFax\" "
        "Value=\"LanFaxInstalled\"/></ZoltSettings>\n\n"
        "[transmit opalis17-kdw]\ntarget = 127.0.0.1\n");
    RunResult run;
    const std::string transcript =
        RunOlderScript(installation, environment, {"-d" + queue, "job.ps"},
                       "choose JobType \"LAN Fax\"\n"
                       "press \"Print Button\"\n"
                       "expect \"Lan Fax Window\" shown\n"
                       "press AddFaxRcpt\n"
                       "type RecipientName Sales\n"
                       "type RecipientNumber 5551234\n"
                       "press \"LanFaxAddRcpt OK Button\"\n"
                       "choose \"LanFax Cover Sheet Option\" \"LanFax Cover Sheet\"\n"
                       "press \"LanFax OK Button\"\n"
                       "press \"Print Button\"\n",
                       run);
    ASSERT_EQ(run.exitStatus, 0) << transcript << installation.log();
    EXPECT_THAT(transcript, Not(HasSubstr("! "))) << transcript;
    const std::string sent = job();
    const std::size_t name = sent.find("@PJL COMMENT OID_ATT_JOB_NAME \"job.ps\";\r\n");
    const std::size_t phone = sent.find("@PJL COMMENT OID_ATT_FAX_DESTINATION_PHONE \"5551234\";");
    const std::size_t sheet = sent.find("@PJL COMMENT OID_ATT_START_SHEET");
    EXPECT_LT(name, phone) << sent;
    EXPECT_LT(phone, sheet) << sent;
    EXPECT_NE(sheet, std::string::npos) << sent;
    EXPECT_THAT(sent, Not(HasSubstr("OID_VAL_JOB_TYPE_PRINT;")));
    EXPECT_EQ(RenderWithoutPjl(installation, sent).pages, 3) << sent;
}

class OpalisK18 : public LineDQueue {
  protected:
    void SetUp() override { use("18"); }
};

TEST_F(OpalisK18, TheNormalJobHasNoFrameAndOneEndLine)
{
    ASSERT_EQ(print({}).exitStatus, 0) << installation.log();
    const std::string received = job();
    EXPECT_EQ(received, ModelGolden("OpalisK18", "normal.kdw", received));
    EXPECT_THAT(received, HasSubstr("\x1b%-12345X@PJL JOB MODE=PRINTER\n"
                                    "@PJL ENTER LANGUAGE=POSTSCRIPT\n%!PS"));
    EXPECT_THAT(received, Not(HasSubstr("USERNAME")));
    EXPECT_TRUE(received.ends_with("\x1b%-12345X@PJL EOJ\n")) << received;
    const test::GhostscriptRun run = RenderWithoutPjl(installation, received);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 2);
}

TEST_F(OpalisK18, JobTypeCommands)
{
    const struct {
        const char* name;
        std::vector<std::string> options;
        const char* lines;
    } cases[] = {
        {"sample set", {"JobType=Sample"}, "@PJL SET HOLD=PROOF\n"},
        {"secure, the passcode as typed",
         {"JobType=Secure", "Secure=4711"},
         "@PJL SET HOLD=STORE\n@PJL SET HOLDTYPE=PRIVATE\n@PJL SET HOLDKEY=\"4711\"\n"},
        {"delayed to 12 AM: tomorrow at 00",
         {"JobType=Delay", "PKeyDelayHr=12", "PKeyDelayMin=0", "PrintAmpm=AmPrint"},
         "@PJL SET JOBATTR=\"@PRTM=2026:12:14:00:00\"\n"},
        {"delayed to 12 PM: tomorrow at 12",
         {"JobType=Delay", "PKeyDelayHr=12", "PKeyDelayMin=15", "PrintAmpm=PmPrint"},
         "@PJL SET JOBATTR=\"@PRTM=2026:12:14:12:15\"\n"},
        {"delayed to 9 PM: today at 21",
         {"JobType=Delay", "PKeyDelayHr=9", "PKeyDelayMin=5", "PrintAmpm=PmPrint"},
         "@PJL SET JOBATTR=\"@PRTM=2026:12:13:21:05\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(print(c.options).exitStatus, 0) << installation.log();
        EXPECT_THAT(job(), HasSubstr(std::string("\x1b%-12345X@PJL JOB MODE=PRINTER\n") + c.lines +
                                     "@PJL SET USERNAME=\""));
        EXPECT_THAT(job(),
                    HasSubstr("@PJL SET JOBNAME=\"job.ps\"\n@PJL ENTER LANGUAGE=POSTSCRIPT\n"));
    }
    // On New Year's Eve, 1 PM already passed: the first of January.
    environment["KEST_OlderClock"] = "1798754400";  // 31 December 2026 22:00 UTC
    ASSERT_EQ(
        print({"JobType=Delay", "PKeyDelayHr=1", "PKeyDelayMin=0", "PrintAmpm=PmPrint"}).exitStatus,
        0)
        << installation.log();
    EXPECT_THAT(job(), HasSubstr("@PJL SET JOBATTR=\"@PRTM=2027:01:01:13:00\"\n"));
    // A secure job without a passcode is refused, not sent empty.
    const RunResult refused = print({"JobType=Secure"});
    EXPECT_EQ(refused.exitStatus, 1) << installation.log();
    EXPECT_FALSE(submitted());
}

TEST_F(OpalisK18, TheOptionListEndsItsLinesInLineFeeds)
{
    ASSERT_EQ(print({"Options"}, "").exitStatus, 0) << installation.log();
    const std::string list = job();
    EXPECT_THAT(list, HasSubstr("\x1b%-12345X@PJL\n@PJL COMMENT CVQbegin\n@PJL COMMENT CVQend\n"
                                "@PJL ENTER LANGUAGE = POSTSCRIPT\n"));
    EXPECT_THAT(list, HasSubstr("%%Title: Options List"));
    EXPECT_TRUE(leftInSpool().empty());
}

// A refused command line prints nothing on every model, not even the option list: the list goes
// to the standard error (the log) as the usage.
TEST_F(OpalisK18, ARefusedCommandLineSendsNothing)
{
    const RefusedRun cases[] = {
        {"a copy count that is no number", {"Copies=2x"}, "job.ps", "option refused: Copies"},
        {"an option the model does not know",
         {"NoSuchFeature=1"},
         "job.ps",
         "The plugin refused the command-line options"},
    };
    for (const char* number : {"17", "18", "19"}) {
        use(number);
        ExpectRefusedRuns(installation, environment, queue, transmit, cases);
        EXPECT_TRUE(installation.logContains("==> NoUi")) << installation.log();
    }
}

// Every model starts without a word of a widget its window lacks: printing without a window, with
// the window while printing and in the queue settings mode.
TEST_F(OpalisK18, EveryStartAddressesOnlyWidgetsTheWindowHas)
{
    for (const char* number : {"17", "18", "19"}) {
        use(number);
        SCOPED_TRACE(queue);
        fs::remove(installation.root() / "kestrun.log");
        ASSERT_EQ(print({}).exitStatus, 0) << installation.log();
        useWindowQueue();
        RunResult run;
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"-d" + queue, "job.ps"}, {"-MS", queue}}) {
            const std::string transcript =
                RunOlderScript(installation, environment, arguments, "quit\n", run);
            EXPECT_THAT(transcript, HasSubstr(" opened")) << transcript;
            EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
        }
        EXPECT_FALSE(installation.logContains("no widget")) << installation.log();
    }
}

class OpalisK19 : public LineDQueue {
  protected:
    void SetUp() override { use("19"); }
};

// The IDs typed go out as the model's job attributes, the network ones as the standard ones.
TEST_F(OpalisK19, ThePromptedAccountingDialogPrintsTheJob)
{
    expectPromptedAccountingPrints("StandardAccounting", "type JBAAudUserID ann\n",
                                   {"@PJL SET JOBATTR=\"@BANR=START\"\n"
                                    "@PJL SET JOBATTR=\"@JOAU=ann\"\n"
                                    "@PJL SET JOBATTR=\"@JOAP=\"\n"
                                    "@PJL SET JOBATTR=\"@DAID=\"\n"
                                    "@PJL ENTER LANGUAGE=POSTSCRIPT\n"});
    expectPromptedAccountingPrints("NetworkAccounting",
                                   "type JBAStdUserID ann\ntype JBAStdAccountID 77\n",
                                   {"@PJL SET JOBATTR=\"@JOAU=ann\"\n"
                                    "@PJL SET JOBATTR=\"@JOAP=77\"\n"
                                    "@PJL SET JOBATTR=\"@DAID=77\"\n"});
}

// The K19 has the K17's set-up, but no default-code assembly of its own: its Print goes on
// without the prompt, and the codes stay in the base library (see the README).
TEST_F(OpalisK19, TheWindowsAccountingSetUpTakesTheDefaultCodes)
{
    printWithDefaultCodesFromTheSetUp();
}

// The K18 and K19 take the K17's paper and sides codes.
TEST_F(OpalisK19, PaperAndSidesReachThePage)
{
    expectPages({"QelPaperSize=AdvA4", "Duplex=NoTumble"}, 595, 842, true);
    use("18");
    expectPages({"QelPaperSize=AdvA3", "Duplex=Tumble"}, 842, 1191, true);
}

TEST_F(OpalisK19, TheBannerAttributeAndTheSetupMarkers)
{
    ASSERT_EQ(print({"JobType=Sample"}).exitStatus, 0) << installation.log();
    const std::string received = job();
    EXPECT_EQ(received, ModelGolden("OpalisK19", "sample.kdw", received));
    EXPECT_THAT(received, HasSubstr("\x1b%-12345X@PJL JOB MODE=PRINTER\n@PJL SET HOLD=PROOF\n"
                                    "@PJL SET USERNAME=\""));
    EXPECT_THAT(received, HasSubstr("@PJL SET JOBNAME=\"job.ps\"\n"
                                    "@PJL SET JOBATTR=\"@BANR=START\"\n"
                                    "@PJL ENTER LANGUAGE=POSTSCRIPT\n"));
    const std::size_t begin = received.find("%%BeginSetup\r\n");
    const std::size_t copies = received.find("<< /NumCopies 1 >> setpagedevice");
    const std::size_t end = received.find("%%EndSetup\r\n");
    EXPECT_LT(begin, copies);
    EXPECT_LT(copies, end);
    EXPECT_NE(end, std::string::npos);
    const test::GhostscriptRun run = RenderWithoutPjl(installation, received);
    EXPECT_EQ(run.status, 0) << run.messages;
    ASSERT_EQ(print({"BannerPage=LPDBannerOff"}).exitStatus, 0) << installation.log();
    EXPECT_THAT(job(),
                HasSubstr("\x1b%-12345X@PJL JOB MODE=PRINTER\n@PJL SET JOBATTR=\"@BANR=OFF\"\n"
                          "@PJL ENTER LANGUAGE=POSTSCRIPT\n"));
}

}  // namespace
}  // namespace kest::e2e
