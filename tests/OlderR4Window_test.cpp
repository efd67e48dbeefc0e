// The Ravel R4's own window as the user has it through the staged host: the user name label by
// job type, the saved job's dialog (the print file's name, a character a name may not hold
// dropped as it is typed), the secure print's passcodes, the proof print's dialog (the print file's
// base name until one is given) and its name check, the covers dialog's Cancel and OK, the
// transparency separators dialog from the paper menu, a secure job printed, the paper summary, the
// booklet options, the accounting set-up and its print-time prompt, the delay. With the Opalis K12
// and K13 written from its code: the window's clean start and the installable options' help, and
// (with the Ravel R6) each model's option tables against its generated feature definition.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <testsupport/Files.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "SilentUdpPeer.h"

namespace kest::e2e {
namespace {

class OlderR4Window : public OlderWindowTest {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        // Printer status off in the queue's settings: the window asks no printer.
        const char* const queues =
            "[queue q]\ntransmit = q-kdw\nlpd = q-raw\nmodel = RavelR4\nticket = <ZoltSettings "
            "Version=\"1\"><Feature Keyword=\"BiDiActivation\" "
            "Value=\"BiDiDisabled\"/></ZoltSettings>\n\n[transmit q-kdw]\ntarget = 127.0.0.1\n";
        ASSERT_TRUE(InstallOlderPlugin(installation, "RavelR4", "Corvane Ravel R4", queues));
        installation.writeFile("a.ps", "%!PS\nshowpage\n");
        environment = OlderPrinting(installation, "q-kdw");
    }
    // Whether the window ran the script through; the transcript in `transcript`.
    ::testing::AssertionResult runsThrough(const std::string& script, std::string& transcript)
    {
        transcript = RunOlderScript(installation, environment, {"-dq", "a.ps"}, script, last);
        return ScriptRanThrough(installation, last, transcript);
    }
};

TEST_F(OlderR4Window, TheJobTypesUserLabelAndTheProofName)
{
    std::string transcript;
    EXPECT_TRUE(runsThrough(R"(choose JobType Delay
expect "JobTypeUserName Label" shown
choose JobType Sample
expect "JobTypeUserName Label" hidden
choose JobType Saved
expect "JobTypeUserName Label" shown
press JobTypeSetupBtn
expect "SavedJobType Dialog" shown
expect SavedFilename = a.ps
type SavedFilename "q3*"
expect SavedFilename = q3
type SavedFolder "Jobs|"
expect SavedFolder = Jobs
press "Saved Cancel"
choose JobType Normal
expect "JobTypeUserName Label" hidden
choose JobType Secure
expect "JobTypeUserName Label" shown
choose JobType Sample
press JobTypeSetupBtn
expect ProofPrintDialog shown
expect ProofJobName = a
type ProofJobName "  "
press "Proof Ok Button"
expect ProofPrintDialog shown
type ProofJobName "it's"
press "Proof Ok Button"
expect popup "The entry \"Job Name\" cannot hold a single quote."
answer OK
expect ProofPrintDialog shown
type ProofJobName q3
press "Proof Ok Button"
expect ProofPrintDialog hidden
press JobTypeSetupBtn
expect ProofJobName = q3
press "Proof Cancel Button"
expect ProofPrintDialog hidden
press JobTypeSetupBtn
expect ProofJobName = a
press "Proof Cancel Button"
quit
)",
                            transcript));
}

// With the LAN fax installed the fax job type is offered and, as a normal job, names no user.
TEST_F(OlderR4Window, TheFaxJobTypeNamesNoUser)
{
    const std::string transcript = RunOlderScript(
        installation, environment, {"-dq", "-oInstOptLanFax=LanFaxInstalled", "a.ps"},
        "choose JobType Delay\nexpect \"JobTypeUserName Label\" shown\n"
        "choose JobType Fax\nexpect \"JobTypeUserName Label\" hidden\nquit\n",
        last);
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
}

// The proof and saved jobs' names come from the print file's last component, the proof's without
// its extension.
TEST_F(OlderR4Window, TheJobNamesAreThePrintFilesOwn)
{
    installation.writeFile("a/b/report.ps", "%!PS\nshowpage\n");
    const std::string transcript =
        RunOlderScript(installation, environment, {"-dq", "a/b/report.ps"},
                       R"(choose JobType Sample
press JobTypeSetupBtn
expect ProofPrintDialog shown
expect ProofJobName = report
press "Proof Cancel Button"
choose JobType Saved
press JobTypeSetupBtn
expect "SavedJobType Dialog" shown
expect SavedFilename = report.ps
press "Saved Cancel"
quit
)",
                       last);
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    // With the printer's disk state unread (status off) the saved job's dialog warns of nothing.
    EXPECT_EQ(transcript.find("room on the device disk"), std::string::npos) << transcript;
}

// The covers dialog's Cancel puts back every feature it saved (the covers, the front cover's size,
// colour and type); its OK keeps them.
TEST_F(OlderR4Window, TheCoversDialogsCancelPutsBackAndOkKeeps)
{
    std::string transcript;
    EXPECT_TRUE(runsThrough(R"(press "Covers Menu Item"
expect "Add Cover Special Pages Dialog" shown
choose SPCoverOptions "Front Only"
press "Covers Cancel Button"
expect "Add Cover Special Pages Dialog" hidden
expect SPCoverOptions = CoverNone
press "Covers Menu Item"
choose SPCoverOptions "Front and Back"
press "Covers Ok Button"
expect "Add Cover Special Pages Dialog" hidden
expect SPCoverOptions = CoverFirstLast
press "Covers Menu Item"
press CFColor_Blue
press CFType_Labels
expect "SPFrontCover Summary" = "- Blue&#13;- Labels"
expect CFMediaMenu = "CF Size Item"
press "Covers Ok Button"
press "Covers Menu Item"
press CFSize_A4
expect CFSize_Letter = CFSize_A4
press "Covers Cancel Button"
expect CFSize_Letter = CFSize_Letter
expect CFColor_Yellow = CFColor_Blue
press "Transparency Separators Item"
expect TransparencySeparatorsDialog shown
choose SeparatorType PrintedSeparators
press "Separator Cancel Button"
expect TransparencySeparatorsDialog hidden
expect SeparatorType = NoSeparators
quit
)",
                            transcript));
}

// The secure print's passcodes: 4 to 10 digits typed twice alike; a refused pair empties both
// entries and the dialog stays; no passcode in the transcript.
TEST_F(OlderR4Window, TheSecurePasscodesAreFourToTenDigitsTypedTwice)
{
    const std::string required =
        "In order to use the Secure Print feature a 4 digit Passcode is required.";
    const std::string refused =
        "You must enter a 4 digit Passcode and re-enter it for confirmation in order to use the "
        "Secure Print feature.";
    std::string script =
        "choose JobType Secure\npress JobTypeSetupBtn\nexpect SecureDialog shown\n";
    script += "type ConfirmPass 1234\npress \"Secure Ok Button\"\nexpect popup \"" + required +
              "\"\nanswer OK\nexpect SecureDialog shown\n";
    for (const auto& [passcode, confirmation] :
         {std::pair{"123", "123"}, std::pair{"12345", "12346"}}) {
        script += std::string("type PassCode ") + passcode + "\ntype ConfirmPass " + confirmation +
                  "\npress \"Secure Ok Button\"\nexpect popup \"" + refused +
                  "\"\nanswer OK\nexpect SecureDialog shown\nexpect PassCode = \"\"\n"
                  "expect ConfirmPass = \"\"\n";
    }
    script +=
        "type PassCode 1234\ntype ConfirmPass 1234\npress \"Secure Ok Button\"\n"
        "expect SecureDialog hidden\nquit\n";
    std::string transcript;
    EXPECT_TRUE(runsThrough(script, transcript));
    for (const char* secret : {"1234", "12345", "12346"}) {
        EXPECT_EQ(transcript.find(secret), std::string::npos) << secret;
        EXPECT_EQ(installation.log().find(secret), std::string::npos) << secret;
    }
}

// A secure job prints once its passcode is typed twice alike: a refused pair leaves nothing to
// print; the accepted one goes into the ticket scrambled, never in clear, nor in the transcript or
// the log.
TEST_F(OlderR4Window, ASecureJobPrintsWithItsScrambledPasscode)
{
    const std::string refused =
        "You must enter a 4 digit Passcode and re-enter it for confirmation in order to use the "
        "Secure Print feature.";
    const std::string script =
        "choose JobType Secure\npress JobTypeSetupBtn\ntype PassCode 123\ntype ConfirmPass 123\n"
        "press \"Secure Ok Button\"\nexpect popup \"" +
        refused +
        "\"\nanswer OK\nexpect SecureDialog shown\ntype PassCode 1234\ntype ConfirmPass 1234\n"
        "press \"Secure Ok Button\"\nexpect SecureDialog hidden\npress \"Print Button\"\n";
    std::string transcript;
    EXPECT_TRUE(runsThrough(script, transcript));
    const std::string job = installation.readFile("spooler/job");
    const std::string lines =
        "@PJL COMMENT OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_SECURE_PRINT;\r\n"
        "@PJL COMMENT OID_ATT_JOB_PASSWORD \"";
    EXPECT_NE(job.find(lines), std::string::npos) << job;
    for (const char* secret : {"1234", "\"123\""}) {
        EXPECT_EQ(job.find(std::string("PASSWORD \"") + secret), std::string::npos) << job;
        EXPECT_EQ(transcript.find(secret), std::string::npos) << secret;
        EXPECT_EQ(installation.log().find(secret), std::string::npos) << secret;
    }
}

// The paper summary on the main page and in the dialogs that show it: size and tray, each line
// ended, with a tray chosen; size, colour and type, the type's line not ended, with the tray
// automatic.
TEST_F(OlderR4Window, ThePaperSummaryEndsEachLineButTheTypes)
{
    std::string transcript;
    EXPECT_TRUE(runsThrough(R"(press "Advanced Paper Item"
choose AdvPaperSize AdvA4
choose AdvPaperTray AdvTray2
press "AdvPaper Ok Button"
expect "Main Media Summary" = "- A4 (210 x 297 mm)&#13;- Tray 2&#13;"
expect "Transparency Separators Summary" = "- A4 (210 x 297 mm)&#13;- Tray 2&#13;"
press "Advanced Paper Item"
choose AdvPaperTray AdvAuto
choose PKeyMediaColor MCBlue
choose AdvPaperType AdvLabels
press "AdvPaper Ok Button"
expect "SP Add Covers Job Reference Summary" = "- A4 (210 x 297 mm)&#13;- Blue&#13;- Labels"
expect SMType_Plain = SMType_Labels
quit
)",
                            transcript));
}

// The booklet options: the layout becomes the booklet's, the dialog opens without the finisher's
// blocks (the model has no installable finisher).
TEST_F(OlderR4Window, TheBookletOptionsOpenWithoutTheFinishersBlocks)
{
    std::string transcript;
    EXPECT_TRUE(runsThrough(R"(choose TabSet "Layout Options Tab"
press "Booklet Options Button"
expect BookletOptionsDialog shown
expect BookletOptionsDialog = "Booklet Options"
expect FinisherFixed hidden
expect FinisherFixed3 hidden
expect BookletLayout = on
quit
)",
                            transcript));
}

// The accounting set-up: the account type and its marks only for standard accounting; the marks
// say which defaults the prompt needs.
TEST_F(OlderR4Window, TheAccountingSetUpShowsWhatEachSystemAndPromptNeeds)
{
    std::string transcript;
    EXPECT_TRUE(runsThrough(R"(choose TabSet "Advanced Tab"
press AcctActivate
expect AccountingSetupDialog shown
expect AccountingSystemHint shown
expect AcctPromptBox hidden
choose JBAEnabled NetworkAccounting
expect AccountingSystemHint hidden
expect AcctPromptBox shown
expect DefAcctType hidden
expect DefAcctTypeLabel hidden
expect DefAcctTypeReqLabel hidden
expect DefAcctTypeOptLabel hidden
press DefAcctCodes
expect DefAcctType hidden
expect DefAcctTypeReqLabel hidden
expect DefAcctTypeOptLabel hidden
expect DefUserIDReqLabel shown
choose JBAEnabled StandardAccounting
expect DefAcctType shown
expect DefAcctTypeReqLabel shown
expect DefAcctTypeOptLabel hidden
expect DefUserIDReqLabel shown
expect DefUserIDOptLabel hidden
press PromptforEveryJob
expect DefAcctTypeOptLabel shown
expect DefAcctTypeReqLabel hidden
expect DefUserIDOptLabel shown
expect DefUserIDReqLabel hidden
quit
)",
                            transcript));
}

// At Print, standard accounting asks for the user ID alone (network accounting for both IDs); the
// accepted ID goes into the ticket as the last line before its end.
TEST_F(OlderR4Window, PrintTimeAccountingAsksForTheIdsTheSystemNeeds)
{
    for (const bool network : {false, true}) {
        SCOPED_TRACE(network ? "network" : "standard");
        std::string script = "choose TabSet \"Advanced Tab\"\npress AcctActivate\n";
        script += network ? "choose JBAEnabled NetworkAccounting\n"
                          : "choose JBAEnabled StandardAccounting\n";
        script +=
            "press PromptforEveryJob\npress \"Accounting Ok Button\"\n"
            "press \"Print Button\"\nexpect CorvaneJBADialog shown\n";
        script += network ? "type JBANetUserID u1\nexpect \"JBA Ok Button\" disabled\n"
                            "type JBANetAccountID a7\n"
                          : "type JBAAudUserID u1\n";
        script += "expect \"JBA Ok Button\" enabled\npress \"JBA Ok Button\"\n";
        std::string transcript;
        EXPECT_TRUE(runsThrough(script, transcript));
        const std::string job = installation.readFile("spooler/job");
        std::string line = "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_USERID,u1\";\n";
        if (network) line += "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_ACCTID,a7\";\n";
        EXPECT_NE(job.find(line + "@PJL COMMENT CVQend\r\n"), std::string::npos) << job;
    }
}

// The user ID typed at print time while concealed shows as "****", never in clear in the transcript
// or the log; it goes into the ticket.
TEST_F(OlderR4Window, AConcealedUserIdIsMaskedAtPrintTime)
{
    const std::string transcript = RunOlderScript(
        installation, environment,
        {"-dq", "-oJBAEnabled=StandardAccounting", "-oAcctPrompt=PromptforEveryJob",
         "-oConcealUserID=True", "a.ps"},
        "press \"Print Button\"\nexpect CorvaneJBADialog shown\ntype JBAAudUserID zq77\n"
        "press \"JBA Ok Button\"\n",
        last);
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    EXPECT_NE(transcript.find("> type JBAAudUserID ****\n"), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("zq77"), std::string::npos) << transcript;
    EXPECT_EQ(installation.log().find("zq77"), std::string::npos);
    EXPECT_NE(installation.readFile("spooler/job")
                  .find("@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_USERID,zq77\";\n"),
              std::string::npos);
}

// Once the user ID is concealed the set-up dialog shows its default masked too.
TEST_F(OlderR4Window, AConcealedDefaultIdIsMaskedInTheSetUp)
{
    std::string transcript;
    EXPECT_TRUE(runsThrough(R"(choose TabSet "Advanced Tab"
press AcctActivate
choose JBAEnabled StandardAccounting
check ConcealUserID on
press "Accounting Ok Button"
press AcctActivate
type DefUserID zq77
quit
)",
                            transcript));
    EXPECT_NE(transcript.find("> type DefUserID ****\n"), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("zq77"), std::string::npos) << transcript;
}

// Defaults without a prompt: the default IDs go into the ticket, no dialog opens.
TEST_F(OlderR4Window, TheDefaultIdsPrintWithoutADialog)
{
    const std::string transcript =
        RunOlderScript(installation, environment,
                       {"-dq", "-oJBAEnabled=NetworkAccounting", "-oAcctPrompt=DefAcctCodes",
                        "-oDefUserID=zq77", "-oDefAcctID=a7", "a.ps"},
                       "press \"Print Button\"\n", last);
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    EXPECT_EQ(transcript.find("CorvaneJBADialog"), std::string::npos) << transcript;
    EXPECT_EQ(installation.log().find("zq77"), std::string::npos);
    const std::string job = installation.readFile("spooler/job");
    EXPECT_NE(job.find("@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_USERID,zq77\";\n"
                       "@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_ACCTID,a7\";\n"
                       "@PJL COMMENT CVQend\r\n"),
              std::string::npos)
        << job;
}

// A default ID the ticket cannot carry between its quotes is refused, never rewritten, and never
// logged: given on the command line, as the set-up's entry refuses its character (status 1); held
// in the queue's stored settings, by the error window at Print, nothing printed (status 1), the
// log naming the kind of ID.
TEST_F(OlderR4Window, ADefaultIdATicketCannotCarryIsRefused)
{
    const std::string script =
        "press \"Print Button\"\nexpect \"SecureDialog Error Window\" shown\n";
    std::string transcript =
        RunOlderScript(installation, environment,
                       {"-dq", "-oJBAEnabled=StandardAccounting", "-oAcctPrompt=DefAcctCodes",
                        "-oDefUserID=u\"q7", "a.ps"},
                       script, last);
    EXPECT_EQ(last.exitStatus, 1) << transcript << installation.log();
    EXPECT_TRUE(
        installation.logContains("option refused: DefUserID=**** (the window's entry takes "
                                 "only the characters"))
        << installation.log();

    std::filesystem::remove(installation.root() / "db" / "que.zdb");
    installation.writeQueues(
        "[queue q]\ntransmit = q-kdw\nlpd = q-raw\nmodel = RavelR4\nticket = <ZoltSettings "
        "Version=\"1\"><Feature Keyword=\"BiDiActivation\" Value=\"BiDiDisabled\"/><Feature "
        "Keyword=\"JBAEnabled\" Value=\"StandardAccounting\"/><Feature Keyword=\"AcctPrompt\" "
        "Value=\"DefAcctCodes\"/><Feature Keyword=\"DefUserID\" Value=\"u&quot;q7\"/>"
        "</ZoltSettings>\n\n[transmit q-kdw]\ntarget = 127.0.0.1\n");
    transcript = RunOlderScript(installation, environment, {"-dq", "a.ps"}, script, last);
    // Print was asked for and nothing printed: the host ends with status 1.
    EXPECT_EQ(last.exitStatus, 1) << transcript << installation.log();
    EXPECT_EQ(transcript.find("script stopped"), std::string::npos) << transcript;
    EXPECT_FALSE(std::filesystem::exists(installation.root() / "spooler" / "job"));
    const std::string log = installation.log();
    EXPECT_NE(log.find("the default user ID holds"), std::string::npos) << log;
    EXPECT_EQ(log.find("u\"q7"), std::string::npos) << log;
}

// "Default All" in print mode puts the image options back (the toner saver off) but keeps the
// booklet options and the accounting of the job's options: Print still asks for the user ID and
// the ticket carries it.
TEST_F(OlderR4Window, DefaultAllKeepsTheAccountingAndBookletAndResetsTheImageOptions)
{
    const std::string transcript =
        RunOlderScript(installation, environment,
                       {"-dq", "-oJBAEnabled=StandardAccounting", "-oAcctPrompt=PromptforEveryJob",
                        "-oTonerSaver=TonerSaverOn", "a.ps"},
                       R"(expect TonerSaver = on
choose TabSet "Layout Options Tab"
press "Booklet Options Button"
type GutterValue 2
press "Booklet Ok Button"
press "Default All Button"
expect TonerSaver = off
expect GutterValue = 2
press "Print Button"
expect CorvaneJBADialog shown
type JBAAudUserID u1
press "JBA Ok Button"
)",
                       last);
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    const std::string job = installation.readFile("spooler/job");
    EXPECT_NE(job.find("@PJL COMMENT OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_USERID,u1\";\n"),
              std::string::npos)
        << job;
}

// The model's own window in the queue settings mode: its pages in its order (Configuration
// second), its maker line's trademark notice, the covers dialog from "Covers Menu Item" with a
// help page that is registered.
TEST_F(OlderR4Window, ThePagesTrademarkAndCoversHelpAreTheModels)
{
    const std::string transcript = RunOlderScript(
        installation, environment, {"-GS", "RavelR4"},
        R"(expect "Trademark Text Label" = "Corvane and Ravel are trademarks of the Corvane Corporation."
show "Main Driver Window"
press "Covers Menu Item"
expect "Add Cover Special Pages Dialog" shown
press "Covers Help Button"
press "Covers Cancel Button"
quit
)",
        last);
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    std::size_t at = 0;
    for (const char* page :
         {"NotebookPage pKeyPORoot:", "NotebookPage \"Installable Options Tab\":",
          "NotebookPage \"ImageOptions Tab\":", "NotebookPage \"Layout Options Tab\":",
          "NotebookPage \"Text Options Tab\":", "NotebookPage \"Advanced Tab\":"}) {
        const std::size_t found = transcript.find(page, at);
        ASSERT_NE(found, std::string::npos) << page << "\n" << transcript;
        at = found;
    }
    EXPECT_NE(transcript.find("help Covers opened\nhelp text ---Wexmoor-Cover-Options-Help---"),
              std::string::npos)
        << transcript;
}

// The delayed job: the time of the delay dialog's last OK, a morning hour after an afternoon one.
TEST_F(OlderR4Window, TheDelayIsTheLastOksTime)
{
    std::string transcript;
    EXPECT_TRUE(runsThrough(R"(choose JobType Delay
press JobTypeSetupBtn
type PKeyDelayHr 11
choose PrintAmpm PmPrint
press "Delay Ok Button"
press JobTypeSetupBtn
type PKeyDelayHr 10
choose PrintAmpm AmPrint
press "Delay Ok Button"
press "Print Button"
)",
                            transcript));
    const std::string job = installation.readFile("spooler/job");
    const std::size_t at = job.find("@PJL COMMENT OID_ATT_JOB_PRINT_AFTER \"");
    ASSERT_NE(at, std::string::npos) << job;
    // A date and the time of day (the run's clock in UTC): the job waits until 10:00.
    const std::string when =
        job.substr(at + std::string_view("@PJL COMMENT OID_ATT_JOB_PRINT_AFTER \"").size(), 16);
    EXPECT_EQ(when.substr(8), "100000\";") << job.substr(at, 80);
}

// The staged host, the model's plugin, the driver and queue databases with the sample queues in a
// fresh installation; false naming what is missing.
bool UseStagedModel(Installation& installation, const std::string& model, std::string& missing)
{
    missing = "the installation's folder";
    return !installation.root().empty() &&
           UseStaged(installation,
                     {"lib/libuikit.so", "plugins/older/lib" + model + ".so", "db/kestrun.db",
                      "db/que.zdb", "testfiles/ProtoConfig.xml"},
                     missing);
}

// The sample queue "ravel4" (no dialog, printer status off by its ticket) at a printer that never
// answers: the job goes out without a single question to the printer.
TEST(OlderR4Queue, AQueueWithStatusOffNeverAsksItsPrinter)
{
    test::SilentUdpPeer nobody;
    ASSERT_TRUE(nobody.running());
    Installation installation;
    ASSERT_FALSE(installation.root().empty());
    const std::string queues =
        "[queue ravel4]\ntransmit = ravel4-kdw\nlpd = ravel4-raw\nmodel = RavelR4\ntype = 0\n"
        "ui = no\nticket = <ZoltSettings Version=\"1\" Queue=\"true\"><Feature "
        "Keyword=\"BiDiActivation\" Value=\"BiDiDisabled\"/></ZoltSettings>\n\n"
        "[transmit ravel4-kdw]\ntarget = " +
        nobody.address() + "\n";
    ASSERT_TRUE(InstallOlderPlugin(installation, "RavelR4", "Corvane Ravel R4", queues.c_str()));
    installation.writeFile("a.ps", "%!PS\nshowpage\n");
    RunResult run;
    RunOlderScript(installation, OlderPrinting(installation, "ravel4-kdw"), {"-dravel4", "a.ps"},
                   "quit\n", run);
    EXPECT_EQ(run.exitStatus, 0) << installation.log();
    EXPECT_NE(installation.readFile("spooler/job").find("@PJL COMMENT CVQbegin\r\n"),
              std::string::npos)
        << installation.log();
    EXPECT_EQ(nobody.takeRequests(), 0);
}

// The sample queues (printer status off in their settings): the Ravel R4 and the Opalis K13, which
// starts as it does, set up their status window whatever the status, so the option list and a
// refused option show the model's own option help after the host's usage lines; the Opalis K12's
// start-up sets the window up only for status on, and shows the usage alone.
TEST(OlderR4Queue, TheOptionHelpIsTheModelsWithStatusOff)
{
    const struct {
        const char* model;
        const char* queue;
        bool ownHelp;
    } rows[] = {{"RavelR4", "ravel4", true},
                {"OpalisK13", "opalis13", true},
                {"OpalisK12", "opalis12", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.model);
        Installation installation;
        std::string missing;
        ASSERT_TRUE(UseStagedModel(installation, row.model, missing)) << missing;
        const std::string queue = row.queue;
        const auto environment = OlderPrinting(installation, queue + "-kdw");
        installation.writeFile("a.ps", "%!PS\nshowpage\n");
        for (const char* option : {"Options", "NoSuchFeature=1"}) {
            const RunResult run =
                PrintWithoutWindow(installation, environment, queue, {option}, "a.ps");
            EXPECT_EQ(run.exitStatus, 1) << option;
            const std::string log = installation.log();
            const std::size_t usage = log.find("kestrun -dQueue_Name -oOptions\n");
            ASSERT_NE(usage, std::string::npos) << log;
            EXPECT_EQ(log.find("  Text File Options:\r\n", usage) != std::string::npos, row.ownHelp)
                << option << "\n"
                << log;
            EXPECT_FALSE(std::filesystem::exists(installation.root() / "spooler" / "job"))
                << option;
        }
    }
}

// A feature of a generated feature definition (<build>/plugins/older/<Plugin>/xml/): its options
// in their order and its default, an index written in digits read as the option at it.
struct DefinedFeature {
    std::vector<std::string> options;
    std::string defaultOption;
};

std::map<std::string, DefinedFeature> DefinedFeatures(const std::string& plugin)
{
    std::ifstream in(std::filesystem::path(KEST_OLDER_DOCUMENTS_DIR) / plugin / "xml" /
                     "pPrintDriverXMLData.xml");
    const std::string text = test::ReadStream(in);
    std::map<std::string, DefinedFeature> features;
    static const std::regex feature(
        R"re(<Feature Keyword="([^"]*)"(?: Default="([^"]*)")?[^>]*>)re");
    static const std::regex option(R"re(<Option Keyword="([^"]*)")re");
    for (auto at = std::sregex_iterator(text.begin(), text.end(), feature);
         at != std::sregex_iterator(); ++at) {
        const std::size_t begin = static_cast<std::size_t>(at->position() + at->length());
        const std::string body = text.substr(begin, text.find("</Feature>", begin) - begin);
        DefinedFeature& defined = features[(*at)[1]];
        for (auto o = std::sregex_iterator(body.begin(), body.end(), option);
             o != std::sregex_iterator(); ++o)
            defined.options.push_back((*o)[1]);
        defined.defaultOption = (*at)[2];
        const bool index =
            !defined.defaultOption.empty() &&
            defined.defaultOption.find_first_not_of("0123456789") == std::string::npos;
        if (index && std::stoul(defined.defaultOption) < defined.options.size())
            defined.defaultOption = defined.options[std::stoul(defined.defaultOption)];
    }
    return features;
}

// Each word with the prefix the feature's keywords carry.
std::vector<std::string> Prefixed(const std::string& prefix, const std::vector<std::string>& words)
{
    std::vector<std::string> keywords;
    for (const std::string& word : words) keywords.push_back(prefix + word);
    return keywords;
}

// Every option table the models' own pages give (feature, options in order, default where given)
// against the generated definitions of the Ravel R4, the Opalis K12 and K13 (written from the
// R4's code) and the Ravel R6. The colours' prefixes ("MC", "SMColor_") are the models' data's.
TEST(OlderR4Documents, TheOptionTablesAreTheModelsOwn)
{
    struct Row {
        std::vector<std::string> plugins;
        std::string feature;
        std::vector<std::string> options;
        std::string defaultOption;  // "" where the model's page gives none
    };
    const std::vector<std::string> r4Line = {"RavelR4", "OpalisK12", "OpalisK13"};
    const std::vector<std::string> k12Line = {"OpalisK12", "OpalisK13"};
    const std::vector<std::string> sizes = {
        "Letter", "Legal",  "Statement", "Executive", "Folio", "A4",    "A5",         "A6",
        "B5",     "Oficio", "B5Env",     "C5Env",     "C6Env", "DLEnv", "MonarchEnv", "Com10Env"};
    std::vector<std::string> sizesAndCustom = sizes;
    sizesAndCustom.push_back("Custom");
    const std::vector<std::string> types = {
        "Plain",    "Punched", "Transparency", "Letterhead", "HeavyWeight",
        "Recycled", "Bond",    "Archival",     "Labels",     "Preprint",
        "Envelope", "Custom1", "Custom2",      "Custom3",    "Custom4",
        "Custom5",  "Custom6", "Custom7",      "Other",      "PrinterDefaultType",
        "AutoType"};
    const std::vector<std::string> colors = {
        "Yellow",  "Green",   "Buff",      "White",   "Red",       "Ivory",   "Gray",
        "Clear",   "Pink",    "Goldenrod", "Orange",  "AutoColor", "Blue",    "Other",
        "Custom1", "Custom2", "Custom3",   "Custom4", "Custom5",   "Custom6", "Custom7"};
    std::vector<std::string> r4Sheets = {"Off"};
    r4Sheets.insert(r4Sheets.end(), sizes.begin(), sizes.end());
    // The K12's booklet sheets: the two postcards at 11 and 12, the envelopes from 13.
    std::vector<std::string> k12Sheets(r4Sheets.begin(), r4Sheets.begin() + 11);
    k12Sheets.insert(k12Sheets.end(), {"USPostcard", "USPostcardSmall"});
    k12Sheets.insert(k12Sheets.end(), r4Sheets.begin() + 11, r4Sheets.end());
    const std::vector<std::string> r4Trays = {"AdvAuto", "AdvTray1", "AdvTray2", "AdvBypass"};
    const std::vector<std::string> k13Trays = {"AdvAuto",  "AdvTray1", "AdvTray2",
                                               "AdvTray3", "AdvTray4", "AdvBypass"};
    const Row rows[] = {
        {r4Line, "JobType", {"Normal", "Secure", "Sample", "Delay", "Saved", "Fax"}, ""},
        {r4Line, "JBAEnabled", {"NoJBA", "StandardAccounting", "NetworkAccounting"}, ""},
        {r4Line, "AcctPrompt", {"PromptforEveryJob", "DefAcctCodes"}, ""},
        {r4Line, "ConcealUserID", {"False", "True"}, ""},
        {r4Line, "ConcealAccount", {"False", "True"}, ""},
        {r4Line, "DefAcctType", {"JBADefUser", "JBADefGeneral", "JBADefGroup"}, ""},
        {r4Line, "BiDiActivation", {"BiDiDisabled", "BiDiEnabled"}, "BiDiEnabled"},
        {r4Line, "BannerPage", {"LPDBannerOff", "LPDBannerOn"}, "LPDBannerOn"},
        {r4Line, "SPCoverOptions", {"CoverNone", "CoverFirst", "CoverFirstLast"}, ""},
        {r4Line, "SPFCoverPrintingOptions", {"SPFCoverBlankPrePrinted", "SPFCoverPrinted"}, ""},
        {r4Line, "SaveAndPrint", {"SaveOnly", "SavePrint"}, ""},
        {r4Line, "PageLayout", {"PagesPerSheet", "BookletLayout"}, ""},
        {{"RavelR4"}, "QelPaperTray", r4Trays, ""},
        {{"RavelR4"}, "AdvPaperTray", r4Trays, ""},
        // The Opalis K13's trays, and so the K12's, whose features the K13's are.
        {k12Line, "QelPaperTray", k13Trays, ""},
        {k12Line, "AdvPaperTray", k13Trays, ""},
        {r4Line, "QelPaperType", Prefixed("Adv", types), "AdvPrinterDefaultType"},
        {r4Line, "AdvPaperType", Prefixed("Adv", types), "AdvPrinterDefaultType"},
        {r4Line, "SMType_Plain", Prefixed("SMType_", types), "SMType_PrinterDefaultType"},
        {r4Line, "QelMediaColor", Prefixed("MC", colors), "MCWhite"},
        {r4Line, "PKeyMediaColor", Prefixed("MC", colors), "MCWhite"},
        {r4Line, "SMColor_Yellow", Prefixed("SMColor_", colors), "SMColor_White"},
        {r4Line, "QelPaperSize", Prefixed("Adv", sizesAndCustom), ""},
        {r4Line, "AdvPaperSize", Prefixed("Adv", sizesAndCustom), ""},
        {r4Line, "SMSize_Letter", Prefixed("SMSize_", sizesAndCustom), ""},
        {r4Line, "CFType_Plain", Prefixed("CFType_", types), ""},
        {r4Line, "CFColor_Yellow", Prefixed("CFColor_", colors), ""},
        {{"RavelR4"}, "FitNewPaperSize", Prefixed("FitNewPaperSize", r4Sheets), ""},
        {k12Line, "FitNewPaperSize", Prefixed("FitNewPaperSize", k12Sheets), ""},
        {k12Line, "SeparatorType", {"NoSeparators", "BlankSeparators", "PrintedSeparators"}, ""},
        {k12Line, "SeparatorColor", Prefixed("MC", colors), ""},
        {{"OpalisK13"},
         "InstOptDeviceMimicCombo",
         {"InstOpt3Tray", "InstOpt3Tray-Duplex", "InstOpt5Tray", "InstOpt5Tray-Duplex",
          "InstOpt5Tray-Finisher", "InstOpt5Tray-DupFin", "InstOpt6Tray-HCap",
          "InstOpt6Tray-DupHCap", "InstOpt6Tray-HCapFin", "InstOpt6Tray-DupHCapFin"},
         "InstOpt3Tray"},
        {{"OpalisK13"}, "PKeyStapleVisible", {"NoStaple", "FrontStaple"}, "NoStaple"},
        {{"RavelR6"},
         "JobType",
         {"Normal", "Secure", "Proof", "Saved", "Personal", "PersonalSaved", "FaxV1"},
         ""},
        {{"RavelR6"}, "InstOptModel", {"RavelR16", "RavelQ2"}, ""},
    };
    std::map<std::string, std::map<std::string, DefinedFeature>> definitions;
    for (const char* plugin : {"RavelR4", "OpalisK12", "OpalisK13", "RavelR6"}) {
        definitions[plugin] = DefinedFeatures(plugin);
        ASSERT_FALSE(definitions[plugin].empty()) << plugin;
    }
    for (const Row& row : rows) {
        for (const std::string& plugin : row.plugins) {
            SCOPED_TRACE(plugin + " " + row.feature);
            const auto found = definitions[plugin].find(row.feature);
            ASSERT_NE(found, definitions[plugin].end());
            EXPECT_EQ(found->second.options, row.options);
            if (!row.defaultOption.empty())
                EXPECT_EQ(found->second.defaultOption, row.defaultOption);
        }
    }
    const auto& r4 = definitions["RavelR4"];
    EXPECT_EQ(r4.at("Copies").defaultOption, "1");

    // The Opalis K12 has the image smoothing and the covers' tray and paper colour its lists and
    // covers name, and not the configuration pictures or staple positions that are the K13's
    // additions; the K13's features are the K12's without those four, with those two.
    const std::set<std::string> k12Own = {"ImageSmoothing", "AdvCoverTray", "SPAdvPaperColor",
                                          "CoverPaperColor"};
    const std::set<std::string> k13Own = {"InstOptDeviceMimicCombo", "PKeyStapleVisible"};
    std::set<std::string> k12, k13;
    for (const auto& [keyword, defined] : definitions["OpalisK12"]) k12.insert(keyword);
    for (const auto& [keyword, defined] : definitions["OpalisK13"]) k13.insert(keyword);
    for (const std::string& keyword : k12Own) EXPECT_EQ(k12.count(keyword), 1u) << keyword;
    for (const std::string& keyword : k13Own) EXPECT_EQ(k12.count(keyword), 0u) << keyword;
    std::set<std::string> expectedK13;
    for (const std::string& keyword : k12)
        if (k12Own.count(keyword) == 0) expectedK13.insert(keyword);
    expectedK13.insert(k13Own.begin(), k13Own.end());
    EXPECT_EQ(k13, expectedK13);
}

// The window's start writes only what the window has: the user is named in the saved job dialog
// (and, on the Ravel R4 and the Opalis K13, in the secure print dialog), and the log names no
// missing widget: the status window, set up only with status on, is titled only once it exists.
TEST(OlderR4Queue, TheWindowStartsCleanAndNamesTheUser)
{
    const struct {
        const char* model;
        const char* hostName;
        bool namesSecureUser;
        std::set<std::string> missing;  // widgets the model's start-up writes and has not
    } rows[] = {{"RavelR4", "Corvane Ravel R4", true, {}},
                {"OpalisK12", "Corvane Opalis K12", false, {}},
                {"OpalisK13", "Corvane Opalis K13", true, {}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.model);
        Installation installation;
        ASSERT_FALSE(installation.root().empty());
        const std::string queues =
            std::string("[queue q]\ntransmit = q-kdw\nlpd = q-raw\nmodel = ") + row.model +
            "\nticket = <ZoltSettings Version=\"1\"><Feature Keyword=\"BiDiActivation\" "
            "Value=\"BiDiDisabled\"/></ZoltSettings>\n\n[transmit q-kdw]\ntarget = 127.0.0.1\n";
        ASSERT_TRUE(InstallOlderPlugin(installation, row.model, row.hostName, queues.c_str()));
        installation.writeFile("a.ps", "%!PS\nshowpage\n");
        std::string script =
            "choose JobType Saved\npress JobTypeSetupBtn\nexpect \"SavedJobType Dialog\" shown\n"
            "expect SavedUserName = ann\npress \"Saved Cancel\"\n";
        if (row.namesSecureUser)
            script +=
                "choose JobType Secure\npress JobTypeSetupBtn\nexpect SecureDialog shown\n"
                "expect SecureUserName = ann\npress \"Secure Cancel Button\"\n";
        RunResult run;
        const std::string transcript =
            RunOlderScript(installation, OlderPrinting(installation, "q-kdw"),
                           {"-dq", "-uann", "a.ps"}, script + "quit\n", run);
        EXPECT_TRUE(ScriptRanThrough(installation, run, transcript));
        const std::string log = installation.log();
        static const std::regex noWidget("no widget ([^\r\n]*)");
        std::set<std::string> missing;
        for (auto at = std::sregex_iterator(log.begin(), log.end(), noWidget);
             at != std::sregex_iterator(); ++at)
            missing.insert((*at)[1]);
        EXPECT_EQ(missing, row.missing) << log;
    }
}

// The transcript of `script` run in the settings window (`-GS`) of the staged `model`, the run
// checked to have gone through; empty, with a failure, where the model is not staged.
std::string ScriptInStagedModelsSettings(const char* model, const std::string& script)
{
    Installation installation;
    std::string missing;
    if (!UseStagedModel(installation, model, missing)) {
        ADD_FAILURE() << missing;
        return "";
    }
    RunResult run;
    const std::string transcript = RunOlderScript(
        installation, OlderPrinting(installation, "q-kdw"), {"-GS", model}, script, run);
    EXPECT_TRUE(ScriptRanThrough(installation, run, transcript));
    return transcript;
}

// The installable options dialog's help opens the page each model registers for the installable
// options, with its text (the Configuration page's hidden help button names the same page).
TEST(OlderR4Queue, TheInstallableOptionsHelpIsARegisteredPage)
{
    const struct {
        const char* model;
        const char* topic;
    } rows[] = {{"RavelR4", "WexmoorInstallableOptions"},
                {"OpalisK12", "M5InstallableOptions"},
                {"OpalisK13", "M5InstallableOptions"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.model);
        const std::string transcript = ScriptInStagedModelsSettings(
            row.model,
            "choose TabSet \"Installable Options Tab\"\npress \"Installable Options Button\"\n"
            "expect InstallableOptionsDialog shown\npress \"InstOptDialog Help Button\"\nquit\n");
        EXPECT_NE(transcript.find(std::string("help ") + row.topic +
                                  " opened\nhelp text ---M5-Installable-Options-Help---\n"),
                  std::string::npos)
            << transcript;
    }
}

// The finishing picture the main tab's list names shows the finishing that the Paper/Output
// page's lists choose, whatever stapling each model offers (the Opalis K12 none, the K13 the front
// staple); the installable options' saved jobs offer the Saved job type, or take it away and put a
// saved job back to a normal one.
TEST(OlderR4Queue, TheFinishingPictureAndTheSavedJobTypeFollowTheirControls)
{
    const struct {
        const char* model;
        const char* stapling;  // script lines that staple and punch three holes, with the picture
    } rows[] = {{"RavelR4",
                 "choose PKeyStapleVisible DualStaple\nchoose PKeyPunchVisible HolePunch3\n"
                 "expect FinishingMimic = Finishing2Staple3HolePunch\n"
                 "choose PKeyStapleVisible NoStaple\n"},
                {"OpalisK12", "choose PKeyPunchVisible HolePunch3\n"},
                {"OpalisK13",
                 "choose PKeyStapleVisible FrontStaple\nchoose PKeyPunchVisible HolePunch3\n"
                 "expect FinishingMimic = Finishing1Staple3HolePunch\n"
                 "choose PKeyStapleVisible NoStaple\n"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.model);
        ScriptInStagedModelsSettings(
            row.model,
            "expect FinishingMimic within \"Main Driver Window\"\n"
            "expect FinishingMimic = NoFinishing\n" +
                std::string(row.stapling) +
                "expect FinishingMimic = Finishing3HolePunch\n"
                "choose PKeyPunchVisible HolePunchOff\nchoose FoldOptions ZTriFold\n"
                "expect FinishingMimic = FinishingZFold\nchoose FoldOptions NoFold\n"
                "expect FinishingMimic = NoFinishing\n"
                "choose JobType Saved\nchoose TabSet \"Installable Options Tab\"\n"
                "press \"Installable Options Button\"\nchoose InstOptSavedJob \"Not Installed\"\n"
                "press \"InstOpt Ok Button\"\nexpect JobType lacks Saved\n"
                "expect JobType = Normal\npress \"Installable Options Button\"\n"
                "choose InstOptSavedJob Installed\npress \"InstOpt Ok Button\"\n"
                "expect JobType offers Saved\nquit\n");
    }
}

}  // namespace
}  // namespace kest::e2e
