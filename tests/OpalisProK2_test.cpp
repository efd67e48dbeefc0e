// The older model Opalis Pro K2 through the real kestrun, the older host and libOpalisProK2:
// start-up per driver mode as a GUI script sees it, the model variants, the command line, the
// saved settings, the dialog lists and the help pages.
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
#include "SilentUdpPeer.h"
#include "SnmpAgent.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

const char* const kQueues = R"(
[queue q]
transmit = q-kdw
lpd      = q-raw
model    = OpalisProK2A

[queue saved]
transmit = q-kdw
lpd      = q-raw
model    = OpalisProK2A
ticket   = <ZoltSettings Version="1"><Feature Keyword="Duplex" Value="NoTumble"/><Feature Keyword="Copies" Value="3"/><Feature Keyword="InstOptFinisher" Value="FinisherHCSS"/><Feature Keyword="QelPaperSize" Value="AdvA4"/></ZoltSettings>

[queue k2b]
transmit = q-kdw
lpd      = q-raw
model    = OpalisProK2B

[transmit q-kdw]
target = 127.0.0.1
)";

class OpalisProK2 : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        ASSERT_TRUE(installation.linkFromStage("lib/libuikit.so"));
        ASSERT_TRUE(installation.linkFromStage("plugins/older/libOpalisProK2.so"));
        installation.setMessages(
            "en\t---M5-Job-Type-Overview-Help---\tThe job type says how the printer keeps the "
            "job.\n");
        addModel("OpalisProK2A", "Corvane Opalis Pro K2A");
        addModel("OpalisProK2B", "Corvane Opalis Pro K2B");
        addModel("OpalisK9", "Corvane Opalis K9");
        installation.writeQueues(kQueues);
        installation.writeFile("a", "%!PS\nshowpage\n");
        printing = OlderPrinting(installation, "q-kdw");
    }
    void addModel(const std::string& name, const std::string& hostName)
    {
        AddOlderModel(installation, name, "plugins/older/libOpalisProK2.so", hostName);
    }
    // Runs kestrun with the script; the transcript it wrote ("" when the window never ran).
    std::string runScript(const std::vector<std::string>& arguments, const std::string& script,
                          const std::string& lang = "C")
    {
        std::map<std::string, std::string> environment = printing;
        environment["LANG"] = lang;
        return RunOlderScript(installation, environment, arguments, script, last);
    }

    Installation installation;
    std::map<std::string, std::string> printing;
    RunResult last;
};

TEST_F(OpalisProK2, TheQueueSettingsModeShowsTheInstallableOptions)
{
    const std::string transcript = runScript({"-MS", "q"}, R"(
expect "Model Label" = "<span weight='bold' size=\"20480\">Opalis Pro K2A</span>"
show "Trademark Text Label"
expect "Installable Options Tab" shown
expect "Save Queue Settings Button" shown
expect "Print Button" hidden
expect "BiDi Status Window" = "Status - Corvane Opalis Pro K2A"
expect BiDiDisabled = on
expect BiDiBlockFixed hidden
quit
)");
    EXPECT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_THAT(transcript, HasSubstr("window \"Main Driver Window\" \"Corvane Opalis Pro K2A PS\" "
                                      "opened\n"));
    EXPECT_THAT(transcript, HasSubstr("  Label \"Trademark Text Label\": \"<span "
                                      "size=\\\"10240\\\">Corvane and Opalis are trademarks of "
                                      "the Corvane Corporation.</span>\"\n"));
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
}

TEST_F(OpalisProK2, ThePrintModeShowsTheQueueAndTheFile)
{
    const std::string transcript = runScript({"-dq", "a"}, R"(
expect "Installable Options Tab" hidden
expect "Save Queue Settings Button" hidden
expect "Print Button" shown
expect "Target Queuename" = q
expect "Target Filename" = a
expect "File Label" = File:
expect "BiDi Status Window" = "Corvane Opalis Pro K2A PS"
quit
)");
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
}

TEST_F(OpalisProK2, EachModelNameSelectsItsModel)
{
    const std::string transcript = runScript({"-GS", "OpalisProK2B"}, R"(
expect InstOptModel = MdlB1
expect "Model Label" = "<span weight='bold' size=\"20480\">Opalis Pro K2B</span>"
quit
)");
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;

    // A name outside the model list selects nothing: the model keeps its default.
    const std::string unknown = runScript({"-GS", "OpalisK9"}, R"(
expect InstOptModel = MdlA1
expect "Model Label" = "<span weight='bold' size=\"20480\">Opalis K9</span>"
quit
)");
    EXPECT_THAT(unknown, Not(HasSubstr("script stopped"))) << unknown;
    EXPECT_TRUE(installation.logContains("model not in the model list: Corvane Opalis K9"))
        << installation.log();
}

TEST_F(OpalisProK2, RefusedOptionsPrintThePluginsOptionHelp)
{
    runScript({"-dq", "-oNoUi", "-oPageLayout=BookletLayout", "a"}, "quit\n");
    EXPECT_EQ(last.exitStatus, 1);
    EXPECT_TRUE(installation.logContains("option refused: PageLayout")) << installation.log();

    runScript({"-dq", "-oNoUi", "-oFontSize=1000", "a"}, "quit\n");
    EXPECT_EQ(last.exitStatus, 1);
    const std::string help = installation.log() + last.err;
    EXPECT_THAT(help, HasSubstr("kestrun -dQueue_Name [-oOption_Name ... ] PrintFile\n"));
    EXPECT_THAT(help, HasSubstr("  Text File Options:\r\n"));
    EXPECT_THAT(help, HasSubstr("\tFont Size      ==> FontSize=[4-64]\r\n"));
    EXPECT_THAT(help, HasSubstr("  Misc. Options:\r\n"));

    runScript({"-dq", "-oNoUi", "-oFontSize=64", "a"}, "quit\n");
    EXPECT_EQ(last.exitStatus, 0) << installation.log();
}

// The Pro K2B takes no envelope: its window locks the envelopes in the paper menu and the
// advanced paper dialog (which shares their names with the paper store), and the command line,
// which its start-up takes them off, names the value refused and the rule.
TEST_F(OpalisProK2, AModelWithoutEnvelopesLocksThemAndNamesTheRuleThatRefusesThem)
{
    const std::string transcript = runScript({"-GS", "OpalisProK2B"}, R"(
choose "Select Paper Menu" "Advanced Paper Item"
expect AdvPaperSize lacks AdvDLEnv
expect AdvPaperSize lacks AdvMonarchEnv
expect AdvPaperSize offers AdvA4
expect AdvPaperType lacks AdvEnvelope
expect SMSize_DLEnv disabled
quit
)");
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    for (const char* option : {"AdvPaperSize=AdvDLEnv", "AdvPaperType=AdvEnvelope"}) {
        runScript({"-dk2b", "-oNoUi", std::string("-o") + option, "a"}, "quit\n");
        EXPECT_EQ(last.exitStatus, 1);
        EXPECT_TRUE(installation.logContains(
            std::string("option refused: ") + option +
            " is not allowed by the model's rules (DISABLE_ENABLE_SELECTION InstOptModel=MdlB1 | "
            "InstOptModel=MdlB2 -> AdvPaperSize=AdvMonarchEnv"))
            << installation.log();
    }
}

TEST_F(OpalisProK2, TheQueuesSavedSettingsApplyOutsideTheGenerateMode)
{
    const std::string queue = runScript({"-MS", "saved"}, R"(
expect Duplex = NoTumble
expect Copies = 3
quit
)");
    EXPECT_THAT(queue, Not(HasSubstr("script stopped"))) << queue;

    // Generating a model's settings reads the installation's own settings file.
    installation.writeFile(".settings",
                           "<ZoltSettings Version=\"1\"><Feature Keyword=\"Duplex\" "
                           "Value=\"Tumble\"/><Feature Keyword=\"NoSuchFeature\" "
                           "Value=\"1\"/></ZoltSettings>\n");
    const std::string model = runScript({"-GS", "OpalisProK2A"}, R"(
expect Duplex = Tumble
quit
)");
    EXPECT_THAT(model, Not(HasSubstr("script stopped"))) << model;
    EXPECT_TRUE(installation.logContains("setting skipped: NoSuchFeature")) << installation.log();

    // The current generation's settings in the same file: refused as such, nothing applied.
    installation.writeFile(".settings",
                           "<?xml version=\"1.0\"?>\n<vrmk-job-ticket>"
                           "<job-template-attributes/></vrmk-job-ticket>\n");
    const std::string other = runScript({"-GS", "OpalisProK2A"}, "expect Duplex = Simplex\nquit\n");
    EXPECT_THAT(other, Not(HasSubstr("script stopped"))) << other;
    EXPECT_TRUE(
        installation.logContains("holds a job ticket of the current generation, not an "
                                 "older model's settings: not applied"))
        << installation.log();
    EXPECT_FALSE(installation.logContains("not a settings document")) << installation.log();

    // Neither a record nor a file: the defaults, nothing reported at warning level.
    fs::remove(installation.root() / ".settings");
    const std::string none = runScript({"-GS", "OpalisProK2A"}, "expect Duplex = Simplex\nquit\n");
    EXPECT_THAT(none, Not(HasSubstr("script stopped"))) << none;
    EXPECT_FALSE(installation.logContains("parseZoltFile() - not")) << installation.log();
}

// The OK button of the queue settings modes writes the installation's settings file (a new
// 0600 file renamed into place) and ends; generating a model's settings starts from it.
// "Save As..." and "Load..." keep and bring back the settings of a file the user chooses.
TEST_F(OpalisProK2, TheQueueSettingsOkButtonSavesTheSettingsFileAndEnds)
{
    const fs::path settings = installation.root() / ".settings";
    for (const auto& [arguments, duplex] :
         {std::pair{std::vector<std::string>{"-MS", "q"}, "NoTumble"},
          std::pair{std::vector<std::string>{"-GS", "OpalisProK2A"}, "Tumble"}}) {
        SCOPED_TRACE(arguments.front());
        // The line after the button would stop the script if the program went on.
        const std::string transcript =
            runScript(arguments, "choose Duplex " + std::string(duplex) +
                                     "\npress \"Save Queue Settings Button\"\n"
                                     "expect Duplex = Simplex\n");
        EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
        ASSERT_TRUE(fs::exists(settings)) << installation.log();
        EXPECT_EQ(fs::status(settings).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_THAT(
            installation.readFile(".settings"),
            HasSubstr("<Feature Keyword=\"Duplex\" Value=\"" + std::string(duplex) + "\"/>"));
        const std::string model = runScript({"-GS", "OpalisProK2A"},
                                            "expect Duplex = " + std::string(duplex) + "\nquit\n");
        EXPECT_THAT(model, Not(HasSubstr("script stopped"))) << model;
    }

    const fs::path mine = installation.root() / "mine.zolt";
    const std::string files = runScript({"-GS", "OpalisProK2A"}, R"(
expect Duplex = Tumble
press SaveSettingsButton
press SaveSettingsButton
type SaveSettingsDialog )" + mine.string() + R"(
press SaveSettingsDialog.ok_button
expect SaveSettingsDialog hidden
choose Duplex NoTumble
press LoadSettingsButton
close LoadSettingsDialog
press LoadSettingsButton
type LoadSettingsDialog )" + mine.string() + R"(
press LoadSettingsDialog.ok_button
expect Duplex = Tumble
quit
)");
    EXPECT_THAT(files, Not(HasSubstr("script stopped"))) << files;
    EXPECT_THAT(files, HasSubstr("dialog SaveSettingsDialog \"Save As...\" opened"));
    EXPECT_THAT(files, HasSubstr("dialog LoadSettingsDialog Load... closed"));
    EXPECT_TRUE(fs::exists(mine));
}

// Every value of the saved settings comes back as it was: line feed, tab, carriage return and
// the XML marks. A file with a control byte and a Latin-1 byte (no UTF-8), as the writer once left
// them, reads them as blanks and every other setting still applies; saving writes what XML holds.
TEST_F(OpalisProK2, SavedSettingsSurviveTheirOwnValues)
{
    installation.writeFile(".settings",
                           "<?xml version=\"1.0\"?>\n<ZoltSettings Version=\"1\" Queue=\"true\">\n"
                           "  <Feature Keyword=\"Duplex\" Value=\"Tumble\"/>\n"
                           "  <Feature Keyword=\"Sender Fax Name\" "
                           "Value=\"L&#10;T&#9;C&#13;X\x01"
                           "E\xE9&amp;&lt;&gt;&quot;\"/>\n"
                           "</ZoltSettings>\n");
    // In the script's quotes "\n" is a line feed and "\"" a quote; the tab and carriage return
    // stand as they are.
    const std::string expect =
        "expect Duplex = Tumble\n"
        "expect \"Sender Fax Name\" = \"L\\nT\tC\rX E &<>\\\"\"\n";
    const std::string saved =
        runScript({"-GS", "OpalisProK2A"}, expect + "press \"Save Queue Settings Button\"\n");
    EXPECT_TRUE(ScriptRanThrough(installation, last, saved));
    EXPECT_TRUE(installation.logContains("characters XML cannot hold read as blanks"));
    const std::string file = installation.readFile(".settings");
    EXPECT_THAT(file, HasSubstr("<Feature Keyword=\"Sender Fax Name\" "
                                "Value=\"L&#10;T&#9;C&#13;X E &amp;&lt;&gt;&quot;\"/>"))
        << file;
    EXPECT_THAT(file, HasSubstr("<Feature Keyword=\"Duplex\" Value=\"Tumble\"/>"));

    const std::string loaded = runScript({"-GS", "OpalisProK2A"}, expect + "quit\n");
    EXPECT_THAT(loaded, Not(HasSubstr("script stopped"))) << loaded;
}

// A run that did not do what was asked ends with status 1 in every mode: the script stopped at an
// action the user could not take (nothing saved or printed), or the settings could not be saved.
TEST_F(OpalisProK2, ARunThatStoppedOrCouldNotSaveEndsWithStatusOne)
{
    const fs::path settings = installation.root() / ".settings";
    const struct {
        std::vector<std::string> arguments;
        const char* after;  // what the script would have done next
    } stopped[] = {
        {{"-GS", "OpalisProK2A"}, "press \"Save Queue Settings Button\"\n"},
        {{"-MS", "q"}, "press \"Save Queue Settings Button\"\n"},
        {{"-dq", "a"}, "press \"Print Button\"\n"},
    };
    for (const auto& c : stopped) {
        SCOPED_TRACE(c.arguments.front());
        const std::string transcript =
            runScript(c.arguments, std::string("choose Duplex Bogus\n") + c.after);
        EXPECT_EQ(last.exitStatus, 1) << installation.log();
        EXPECT_THAT(transcript, HasSubstr("script stopped at line 1\n"));
        EXPECT_FALSE(fs::exists(settings));
        EXPECT_FALSE(fs::exists(installation.root() / "spooler" / "args"));
    }

    // ".settings" cannot be replaced: a folder stands in its place.
    fs::create_directory(settings);
    const std::string transcript =
        runScript({"-MS", "q"}, "press \"Save Queue Settings Button\"\n");
    EXPECT_EQ(last.exitStatus, 1);
    EXPECT_THAT(transcript, HasSubstr("program ended\n"));
    EXPECT_TRUE(installation.logContains("WriteZOLTEnd() - cannot write " + settings.string()))
        << installation.log();
    EXPECT_TRUE(fs::is_directory(settings));
}

// The paper menu reaches the store and the summary; the help button below the tabs opens the
// page of the tab shown.
TEST_F(OpalisProK2, PaperMenuAndHelpBelowTheTabs)
{
    const std::string transcript = runScript({"-MS", "q"}, R"(
press SMTray_Tray2
expect AdvPaperTray = AdvTray2
show "Main Media Summary"
press MediaMimicEB
expect "Advanced Paper Selection Dialog" shown
press "AdvPaper Cancel Button"
press "Advanced Paper Item"
choose AdvPaperTray AdvAuto
press "AdvPaper Cancel Button"
expect AdvPaperTray = AdvTray2
choose TabSet "Installable Options Tab"
expect "InstOpt Help Button" hidden
press "OffTab Help Button"
choose TabSet "ImageOptions Tab"
press "OffTab Help Button"
quit
)");
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    EXPECT_THAT(transcript, HasSubstr("Tray 2"));
    EXPECT_THAT(transcript, HasSubstr("help M5InstallableOptions opened"));
    EXPECT_THAT(transcript, HasSubstr("help ImageOptions opened"));
}

// The custom size dialog's limits are the printer's in points; the sizes are typed in the unit
// the dialog shows, inches here: 3.78 to 8.5 wide, 5.82 to 14.01 high (up to Legal).
TEST_F(OpalisProK2, TheCustomSizeIsTypedInItsUnitWithinThePrintersLimits)
{
    const std::string transcript = runScript({"-dq", "a"}, R"(
choose SMSize_A4 SMSize_Custom
expect "Custom Paper Frame" shown
type CustomPaperWidth 9
expect CustomPaperWidth = 8.5
type CustomPaperWidth 2
expect CustomPaperWidth = 3.78
type CustomPaperWidth 6
type CustomPaperHeight 20
expect CustomPaperHeight = 14.01
type CustomPaperHeight 2
expect CustomPaperHeight = 5.82
type CustomPaperHeight 9
expect CustomPaperHeight = 9
press "Custom Ok Button"
show "Main Media Summary"
press "Print Button"
)");
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    EXPECT_THAT(transcript, HasSubstr("- Custom [6.00 x 9.00 in]")) << transcript;
    EXPECT_THAT(installation.readFile("spooler/job"),
                HasSubstr("<< /PageSize [432 648] >> setpagedevice"));
}

// Closing the dialog cancels it: every control it shows goes back, the LAN fax one too, which
// its list leaves out.
TEST_F(OpalisProK2, InstallableOptionsCancelRestoresWhatItShows)
{
    const std::string transcript = runScript({"-MS", "q"}, R"(
choose TabSet "Installable Options Tab"
press "Installable Options Button"
choose InstOptFinisher FinisherHCSS
choose InstOptLanFax LanFaxInstalled
close InstallableOptionsDialog
expect InstOptFinisher = Finisher2KLCSS
expect InstOptLanFax = LanFaxNotInstalled
press "Installable Options Button"
choose InstOptFinisher FinisherOCT
press "InstOpt Ok Button"
expect InstOptFinisher = FinisherOCT
expect Duplex = Simplex
quit
)");
    EXPECT_THAT(transcript, HasSubstr("dialog InstallableOptionsDialog \"Installable Options\" "
                                      "closed"));
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
}

TEST_F(OpalisProK2, DefaultsResetTheInstallableOptionsOnlyInTheQueueSettingsModes)
{
    // The queue's saved settings chose another finisher, long edge, three copies and A4, which
    // the paper menu and the advanced paper features show.
    const std::string script = R"(
expect AdvPaperSize = AdvA4
expect SMSize_A4 = SMSize_A4
press "Default All Button"
expect AdvPaperSize = AdvLetter
expect SMSize_A4 = SMSize_Letter
expect Duplex = Simplex
expect Copies = 1
expect InstOptFinisher = %s
quit
)";
    auto with = [&](const std::string& finisher) {
        std::string text = script;
        text.replace(text.find("%s"), 2, finisher);
        return text;
    };
    const std::string queue = runScript({"-MS", "saved"}, with("Finisher2KLCSS"));
    EXPECT_THAT(queue, Not(HasSubstr("script stopped"))) << queue;
    const std::string print = runScript({"-dsaved", "a"}, with("FinisherHCSS"));
    EXPECT_THAT(print, Not(HasSubstr("script stopped"))) << print;
}

TEST_F(OpalisProK2, WithoutAStatusSessionTheSetupLeavesStatusOff)
{
    const std::string transcript = runScript({"-MS", "q"}, R"(
expect BiDiIPAddress disabled
choose TabSet "Installable Options Tab"
press BiDiActivate
press BiDiEnabled
type BiDiIPAddress 192.0.2.7
close BiDiSetupDialog
expect BiDiDisabled = on
press BiDiActivate
press BiDiEnabled
type BiDiIPAddress 192.0.2.7
press "BiDiSetup Ok Button"
expect BiDiSetupDialog hidden
expect BiDiDisabled = on
expect BiDiIPAddress = 192.0.2.7
expect BiDiBlockFixed hidden
quit
)");
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
}

TEST_F(OpalisProK2, HelpButtonsOpenTheirTranslatedPage)
{
    const std::string transcript =
        runScript({"-MS", "q"}, "press \"OffTab Help Button\"\nquit\n", "en_US.UTF-8");
    EXPECT_THAT(transcript, HasSubstr("help PaperOutput opened\n"
                                      "help text \"The job type says how the printer keeps "
                                      "the job.\"\n"
                                      "help text ---M4Generic-Copies-Help---\n"));
}

TEST_F(OpalisProK2, ThePrintButtonPrintsTheJob)
{
    runScript({"-dq", "a"}, "press \"Print Button\"\n");
    EXPECT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_THAT(installation.readFile("spooler/job"), HasSubstr("%%OID_ATT_JOB_TYPE "));

    // A secure job without its passcode: the secure print dialog again, nothing printed.
    fs::remove(installation.root() / "spooler" / "job");
    const std::string transcript = runScript({"-dq", "a"}, R"(
choose JobType Secure
press "Print Button"
expect SecureDialog shown
quit
)");
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    EXPECT_FALSE(fs::exists(installation.root() / "spooler" / "job"));
}

TEST_F(OpalisProK2, TheSecureJobCarriesTheConfirmedPasscodeAndNothingShowsIt)
{
    const std::string transcript = runScript({"-dq", "a"}, R"(
choose JobType Secure
expect SecureDialog shown
type PassCode 864
type ConfirmPass 864
press "Secure Ok Button"
expect SecureDialog shown
expect popup "You must enter a 4 digit Passcode and re-enter it"
answer OK
type PassCode 8642
type ConfirmPass 8642
press "Secure Ok Button"
expect SecureDialog hidden
press "Print Button"
)");
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    const std::string job = installation.readFile("spooler/job");
    EXPECT_THAT(job, HasSubstr("%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_SECURE_PRINT;\n"
                               "%%OID_ATT_JOB_PASSWORD \""));
    for (const char* secret : {"864", "8642"}) {
        EXPECT_THAT(transcript, Not(HasSubstr(secret))) << transcript;
        EXPECT_THAT(installation.log(), Not(HasSubstr(secret)));
    }
}

TEST_F(OpalisProK2, PromptedAccountingCodesLeadTheTicket)
{
    const std::string transcript = runScript({"-dq", "a"}, R"(
choose TabSet "Advanced Tab"
press "Accounting Button"
choose JBAEnabled StandardAccounting
press PromptforEveryJob
press "Accounting Ok Button"
expect AccountingSetupDialog hidden
press "Print Button"
expect CorvaneJBADialog shown
expect "JBA Ok Button" disabled
type JBAAudUserID zq71
press "JBA Ok Button"
)");
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    EXPECT_THAT(installation.readFile("spooler/job"),
                HasSubstr("%%LanguageLevel: 2\n"
                          "%%OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_USERID,zq71\";\n"
                          "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n"));
    EXPECT_THAT(transcript, Not(HasSubstr("zq71"))) << transcript;
    EXPECT_THAT(installation.log(), Not(HasSubstr("zq71")));

    // Cancelling the prompt prints nothing and says why.
    fs::remove(installation.root() / "spooler" / "job");
    const std::string cancelled = runScript({"-dq", "a"}, R"(
choose TabSet "Advanced Tab"
press "Accounting Button"
choose JBAEnabled NetworkAccounting
press "Accounting Ok Button"
press "Print Button"
expect CorvaneJBADialog = "Corvane Network Accounting"
press "JBA Cancel Button"
expect "SecureDialog Error Window" shown
expect CorvaneJBADialog hidden
close "SecureDialog Error Window"
quit
)");
    EXPECT_THAT(cancelled, Not(HasSubstr("script stopped"))) << cancelled;
    EXPECT_FALSE(fs::exists(installation.root() / "spooler" / "job"));
}

TEST_F(OpalisProK2, WithoutAWindowTheDefaultAccountingCodesGoOut)
{
    runScript({"-dq", "-oNoUi", "-oJBAEnabled=StandardAccounting", "-oAcctPrompt=DefAcctCodes",
               "-oDefUserID=u7", "-oDefAcctType=JBADefGeneral", "-oDefAcctID=g9", "a"},
              "quit\n");
    EXPECT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_THAT(installation.readFile("spooler/job"),
                HasSubstr("%%OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_USERID,u7\";\n"
                          "%%OID_ATT_ACCOUNTING_INFORMATION_AVP \"CVQ_GENERALACCT,g9\";\n"
                          "%%OID_ATT_JOB_TYPE"));

    // A default code the ticket's quotes cannot hold is refused, not rewritten into another
    // account's code: nothing is printed, and the log says why without the code.
    fs::remove(installation.root() / "spooler" / "job");
    runScript({"-dq", "-oNoUi", "-oJBAEnabled=StandardAccounting", "-oAcctPrompt=DefAcctCodes",
               "-oDefUserID=u7", "-oDefAcctType=JBADefGeneral", "-oDefAcctID=a\"b", "a"},
              "quit\n");
    EXPECT_EQ(last.exitStatus, 1);
    EXPECT_FALSE(fs::exists(installation.root() / "spooler" / "job"));
    EXPECT_TRUE(
        installation.logContains("Accounting: the default account ID holds a carriage "
                                 "return, line feed, double quote or other control "
                                 "character"))
        << installation.log();
    EXPECT_THAT(installation.log(), Not(HasSubstr("a\"b")));
}

// The window as it starts and as the user drives it: it opens alone; the finishing picture, the
// job type's set-up button and the phonebook source answer the user; a fax with a typed recipient
// prints its lines. The login names the user, the personal phonebook and the job's header.
TEST_F(OpalisProK2, TheWindowStartsAloneAndAnswersTheUser)
{
    const std::string user = LoginName("alice");
    const std::string phonebook =
        (installation.root() / "db/phonebook/user").string() + "/" + user + ".zdb";
    const std::string transcript = runScript({"-dq", "-oInstOptLanFax=LanFaxInstalled",
                                              "-oInstOptFinisher=FinisherHCSSBK", "a"},
                                             R"(show JobType
expect SavedUserName = )" + user + R"(
press FinishingMimicEB
press FinishingMimicEB
expect "BookletFinishing Summary" = "- 2 Staples&#13;- None&#13;- No Folding"
choose JobType Fax
expect "Lan Fax Window" shown
press "LanFax Cancel Button"
expect JobTypeSetupBtn enabled
press JobTypeSetupBtn
expect "Lan Fax Window" shown
expect "LanFax Personal PB Name" = )" + phonebook +
                                                 R"(
press AddPBFaxRcpt
choose "Current PB Type" "Shared PB Type"
expect "Current PB Type" = "Shared PB Type"
expect "Add Button" shown
press "LanFaxRcptPB Cancel Button"
)" + kAddFaxRecipientAnn + R"(press "LanFax OK Button"
press "Print Button"
)");
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    // Before the first action only the main window opened.
    const std::string start = transcript.substr(0, transcript.find("\n> ") + 1);
    EXPECT_THAT(start, testing::StartsWith("window \"Main Driver Window\""));
    EXPECT_EQ(std::count(start.begin(), start.end(), '\n'), 1) << start;
    EXPECT_THAT(transcript, HasSubstr("  ComboBoxMain JobType: Normal\n"
                                      "    option Normal \"Normal Print\"\n"
                                      "    option Secure \"Secure Print...\"\n"));
    EXPECT_THAT(transcript, HasSubstr("    option Fax Fax...\n"));
    const std::string job = WithHeaderUser(installation.readFile("spooler/job"), "alice");
    EXPECT_THAT(job, testing::StartsWith(".kdw 127.0.0.1 1 alice q-raw a "));
    EXPECT_THAT(job, HasSubstr("%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_FAX_SEND;\n"));
    EXPECT_THAT(job, HasSubstr("%%OID_ATT_FAX_DESTINATION_PHONE \"551\";\r\n"));
    EXPECT_TRUE(fs::exists(phonebook));
}

// The image options reach the job's setup: the toner saver's choice comes first, the lighten
// and darken code takes the slider's position, the darkest code past its end.
TEST_F(OpalisProK2, TheImageOptionsReachTheSetup)
{
    const struct {
        const char* script;
        const char* saver;
        const char* density;
    } cases[] = {
        {"check TonerSaver on\ntype LightenDarken 2\n", "userdict /corvaneTonerSaver 1 put",
         "/DensityControl 2 /TonerSaver corvaneTonerSaver"},
        {"type LightenDarken 8\n", "userdict /corvaneTonerSaver 0 put",
         "/DensityControl 3 /TonerSaver corvaneTonerSaver"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        fs::remove(installation.root() / "spooler" / "job");
        const std::string transcript =
            runScript({"-dq", "a"}, std::string("choose TabSet \"ImageOptions Tab\"\n") + c.script +
                                        "press \"Print Button\"\n");
        EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
        const std::string job = installation.readFile("spooler/job");
        const std::size_t saver = job.find(c.saver);
        ASSERT_NE(saver, std::string::npos) << job;
        EXPECT_LT(saver, job.find(c.density));
        EXPECT_EQ(job.find("corvaneTonerSaver"), saver + std::strlen("userdict /"));
    }
}

// Saved settings on the command line: -oJT and -s apply a settings file an older model saved;
// anything else is refused, logged, with status 1.
TEST_F(OpalisProK2, SettingsFilesOnTheCommandLine)
{
    installation.writeFile("mine.zolt",
                           "<ZoltSettings Version=\"1\"><Feature Keyword=\"Duplex\" "
                           "Value=\"Tumble\"/></ZoltSettings>\n");
    installation.writeFile("ticket.xml",
                           "<vrmk-job-ticket><job-template-attributes/></vrmk-job-ticket>\n");
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char* logged;
    } cases[] = {
        {{"-oJT=mine.zolt"}, 0, nullptr},
        {{"-s", "mine.zolt"}, 0, nullptr},
        {{"-oJT=ticket.xml"}, 1, "job ticket refused"},
        {{"-oJT=missing.zolt"}, 1, "job ticket refused"},
        {{"-s", "ticket.xml"}, 1, "option refused: s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        fs::remove(installation.root() / "spooler" / "job");
        fs::remove(installation.root() / "kestrun.log");
        std::vector<std::string> arguments = {"-dq", "-oNoUi"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        arguments.push_back("a");
        runScript(arguments, "quit\n");
        EXPECT_EQ(last.exitStatus, c.status) << installation.log();
        if (c.logged != nullptr) {
            EXPECT_TRUE(installation.logContains(c.logged)) << installation.log();
            EXPECT_FALSE(fs::exists(installation.root() / "spooler" / "job"));
        } else {
            EXPECT_THAT(installation.readFile("spooler/job"),
                        HasSubstr("<< /Duplex true /Tumble true >> setpagedevice"));
        }
    }
}

TEST_F(OpalisProK2, AFaxJobAsksForItsRecipientThenPrintsItsLines)
{
    const std::string transcript = runScript({"-dq", "-oInstOptLanFax=LanFaxInstalled", "a"}, R"(
choose JobType Fax
press "Print Button"
expect "Lan Fax Window" shown
press AddFaxRcpt
type RecipientName Ann
type RecipientNumber "55-1"
press "LanFaxAddRcpt OK Button"
expect "LanFax Add Recipient Window" hidden
press "LanFax OK Button"
press "Print Button"
)");
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    EXPECT_THAT(installation.readFile("spooler/job"),
                HasSubstr("%%OID_ATT_FAX_COVER_SHEET FALSE;\r\n"
                          "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_FAX_SEND;\n"
                          "%%OID_ATT_FAX_CONFIRMATION_SHEET TRUE;\r\n"
                          "%%OID_ATT_FAX_RESOLUTION 1;\r\n"
                          "%%OID_ATT_FAX_TYPE OID_VAL_FAX_TYPE_G3_AUTO;\r\n"
                          "%%OID_ATT_FAX_DESTINATION_PHONE \"551\";\r\n"
                          "%%CVQbegin\r\n%%CVQend\r\n"));
}

TEST(OpalisProK2Installation, TheStagedQueueHandsTheModelOver)
{
    Installation installation;
    ASSERT_FALSE(installation.root().empty());
    for (const char* staged : {"lib/libuikit.so", "plugins/older/libOpalisProK2.so",
                               "db/kestrun.db", "db/que.zdb", "testfiles/ProtoConfig.xml"}) {
        fs::remove(installation.root() / staged);
        ASSERT_TRUE(installation.linkFromStage(staged)) << staged;
    }
    installation.writeFile("a", "%!PS\nshowpage\n");
    const RunResult result =
        installation.run({"-dopalispro", "a"}, OlderPrinting(installation, "opalispro-kdw"));
    EXPECT_EQ(result.exitStatus, 0) << installation.log();
    EXPECT_TRUE(installation.logContains("Handing OpalisProK2A over to lib/libuikit.so (mode 4)"))
        << installation.log();
}

// Covers and inserts chosen in the dialogs: the cover comments in the header, one insert set in
// the ticket, and a job Ghostscript renders; saved settings keep them.
TEST_F(OpalisProK2, SpecialPagesFromTheDialogsGoIntoTheJobAndTheSettings)
{
    installation.writeFile("two.ps",
                           "%!PS-Adobe-3.0\n%%Pages: 2\n%%EndComments\n%%Page: 1 1\n"
                           "showpage\n%%Page: 2 2\nshowpage\n%%EOF\n");
    const std::string dialogs = R"(
choose TabSet "Special Pages Tab"
press "Add Covers TBItem"
choose SPCoverOptions "Front and Back: Same"
press "Covers Ok Button"
press "Add Inserts TBItem"
choose SPAddInsertOptions InsertAfterPages
type InsertedPages 2
press "SP Add Inserts Ok Button"
expect SpecialPagesList rows 3
show SpecialPagesList
)";
    const std::string transcript =
        runScript({"-dq", "two.ps"}, dialogs + "press \"Print Button\"\n");
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    EXPECT_THAT(transcript, HasSubstr("    row 2: 2 Insert"));
    const std::string job = installation.readFile("spooler/job");
    const std::size_t header = job.find("%!PS-Adobe-3.0");
    const std::size_t comments = job.find("%%OID_ATT_FIRSTLAST_PAGE_IMAGED FALSE;\n");
    const std::size_t end = job.find("%%EndComments\n");
    EXPECT_LT(header, comments);
    EXPECT_LT(comments, end);
    EXPECT_THAT(job, HasSubstr("\t\t\t\t<insert-after-page-number syntax=\"integer\">2</"));
    const std::size_t set = job.find("<insert-sheet syntax=");
    EXPECT_LT(end, set);
    EXPECT_EQ(job.find("<insert-sheet syntax=", set + 1), std::string::npos);
    installation.writeFile("rendered.ps", job.substr(std::min(header, job.size())));
    const test::GhostscriptRun run =
        test::RenderWithGhostscript((installation.root() / "rendered.ps").string());
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 2);

    // Saving the settings of a model writes the pages with the features.
    fs::remove(installation.root() / ".settings");
    const std::string saved =
        runScript({"-GS", "OpalisProK2A"}, dialogs + "press \"Save Queue Settings Button\"\n");
    EXPECT_THAT(saved, Not(HasSubstr("script stopped"))) << saved;
    const std::string settings = installation.readFile(".settings");
    EXPECT_THAT(settings, HasSubstr("<SpecialPage Kind=\"Cover\" Type=\"2\" Printing=\"0\" "
                                    "Page=\"0\""));
    EXPECT_THAT(settings, HasSubstr("<SpecialPageGroup Type=\"4\">\n    <SpecialPage "
                                    "Kind=\"Insert\" Type=\"4\" Quantity=\"1\" Page=\"2\""));

    // The next start of the settings shows the saved pages as the dialogs left them.
    const std::string reopened = runScript({"-GS", "OpalisProK2A"},
                                           R"(expect SpecialPagesList rows 3
show SpecialPagesList
quit
)");
    EXPECT_THAT(reopened, Not(HasSubstr("script stopped"))) << reopened;
    auto rowsOf = [](const std::string& text) {
        std::istringstream lines(text);
        std::string rows;
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("    row ", 0) == 0) rows += line + "\n";
        return rows;
    };
    EXPECT_THAT(rowsOf(reopened), HasSubstr("    row 2: 2 Insert"));
    EXPECT_EQ(rowsOf(reopened), rowsOf(transcript));
}

// Printer status through the queue's printer: the queue "opalispro" saved with status on, its
// device address the test's snmpd on loopback (or a port where nothing answers).
class OpalisProK2Status : public OpalisProK2 {
  protected:
    void SetUp() override
    {
        OpalisProK2::SetUp();
        printing["KEST_SnmpTimeout"] = std::to_string(kTimeoutMs);
        printing["KEST_SnmpRetries"] = "1";
        // The test agent's v3 account (the model's own phrases are not the agent's).
        const test::SnmpAgentAccount account;
        printing["KEST_SnmpV3User"] = account.user;
        printing["KEST_SnmpV3AuthPhrase"] = account.authPhrase;
        printing["KEST_SnmpV3PrivPhrase"] = account.privPhrase;
    }
    void queueAt(const std::string& address)
    {
        installation.writeQueues(std::string(kQueues) + R"(
[queue opalispro]
transmit = q-status
lpd      = q-raw
model    = OpalisProK2A
ticket   = <ZoltSettings Version="1"><Feature Keyword="BiDiActivation" Value="BiDiEnabled"/></ZoltSettings>

[transmit q-status]
target = )" + address + "\n");
    }

    // A try's wait with an agent: generous for a loaded machine (the agent starts its table
    // program on the first request); the printer that does not answer is asked with kSilentMs.
    static constexpr int kTimeoutMs = 2000;
    static constexpr int kSilentMs = 300;
};

// One tray's medium (dimension unit, cross and feed dimensions, colour, name) and its level.
std::string Tray(int n, const char* unit, const char* cross, const char* feed, const char* colour,
                 const char* media)
{
    const std::string t = ".1." + std::to_string(n);
    const std::string input = "1.3.6.1.2.1.43.8.2.1.";
    return input + "3" + t + " integer " + unit + "\n" + input + "7" + t + " integer " + cross +
           "\n" + input + "6" + t + " integer " + feed + "\n" + input + "22" + t + " string " +
           colour + "\n" + input + "21" + t + " string " + media + "\n" + input + "13" + t +
           " string Tray " + std::to_string(n) + "\n" + input + "10" + t + " integer 100\n";
}

TEST_F(OpalisProK2Status, ThePrintersTraysGivePaperMenuEntriesAndItsAlertsTheStatusWindow)
{
    // Trays 1 and 2 hold the same Letter paper, tray 3 blue drilled A4; two alerts.
    test::SnmpAgent agent(Tray(1, "3", "85000", "110000", "white", "standard") +
                          Tray(2, "3", "85000", "110000", "white", "standard") +
                          Tray(3, "4", "210000", "297000", "blue", "drilled") +
                          "1.3.6.1.2.1.43.18.1.1.2.1.11 integer 3\n"
                          "1.3.6.1.2.1.43.18.1.1.8.1.11 string Paper jam\n"
                          "1.3.6.1.2.1.43.18.1.1.2.1.12 integer 4\n"
                          "1.3.6.1.2.1.43.18.1.1.8.1.12 string Toner low\n"
                          "1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready\n"
                          "1.3.6.1.2.1.43.11.1.1.6.1.1 string Black Toner\n"
                          "1.3.6.1.2.1.43.11.1.1.9.1.1 integer 1000\n"
                          "1.3.6.1.4.1.64999.8.74.5.2.1.4.2 integer 1\n");
    ASSERT_TRUE(agent.running());
    queueAt(agent.address());
    // The status block: device Ok, the toner and the three trays full, no fourth tray.
    const std::string transcript = runScript({"-dopalispro", "a"}, R"(
expect BiDiEnabled = on
expect DeviceStatusOk shown
expect DeviceStatusUnknown hidden
expect BlackTonerFull shown
expect BlackTonerUnknown hidden
expect Tray3Full shown
expect Tray4Full hidden
expect Tray4Unknown hidden
expect BiDiIPAddress = )" + agent.address() + R"(
expect BiDiBlockFixed shown
expect BiDiMediaRadioMenuItemList hidden
expect "BiDi Separator" shown
expect "Select Paper Menu" offers "Letter (8.5 x 11\"), White, Plain"
expect "Select Paper Menu" offers "A4 (210 x 297 mm), Blue, Punched"
expect "Select Paper Menu" lacks "BiDiMedia Item 3"
press "BiDiMedia Item 1"
expect BiDiMediaRadioMenuItemList = 1
expect SMSize_A4 = SMSize_Letter
expect SMColor_AutoColor = SMColor_White
expect SMType_AutoType = SMType_Plain
expect AdvPaperSize = AdvLetter
expect PKeyMediaColor = MCWhite
expect AdvPaperType = AdvPlain
press "BiDi Status Button"
expect "BiDi Status Window" shown
expect DeviceAlertList rows 2
show DeviceAlertList
quit
)");
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    EXPECT_THAT(transcript, HasSubstr("    row 1: \"icon/Vantrel/Status_Printer_Fault.gif\" "
                                      "\"Paper jam\"\n"
                                      "    row 2: \"icon/Vantrel/Status_Printer_Warning.gif\" "
                                      "\"Toner low\"\n"))
        << transcript;
}

// The model's status window has no label for the refresh's failure: the text goes to the
// transcript and the log, and the lists keep their rows.
TEST_F(OpalisProK2Status, AFailedRefreshSaysSoAndKeepsTheAlerts)
{
    test::SnmpAgent agent("1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready\n");
    ASSERT_TRUE(agent.running());
    queueAt(agent.address());
    const std::string nobody = "127.0.0.1:" + std::to_string(test::SnmpAgent::FreeUdpPort());
    const std::string transcript = runScript({"-MS", "opalispro"}, R"(
press "BiDi Status Button"
expect DeviceAlertList rows 1
choose TabSet "Installable Options Tab"
press BiDiActivate
type BiDiIPAddress )" + nobody + R"(
press "BiDiSetup Ok Button"
expect BiDiDisabled = on
press "BiDi Status Refresh"
expect DeviceAlertList rows 1
quit
)");
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    EXPECT_THAT(transcript, HasSubstr("> press \"BiDi Status Refresh\"\n"
                                      "note \"Couldn't get current status\"\n"))
        << transcript;
    EXPECT_TRUE(installation.logContains("Couldn't get current status")) << installation.log();
}

TEST_F(OpalisProK2Status, APrinterThatDoesNotAnswerLeavesStatusOff)
{
    // v3, then v2, each asked as many times as the settings allow; then the window comes up
    // with status off.
    test::SilentUdpPeer nobody;
    ASSERT_TRUE(nobody.running());
    queueAt(nobody.address());
    printing["KEST_SnmpTimeout"] = std::to_string(kSilentMs);
    const std::string transcript = runScript({"-dopalispro", "a"}, R"(
expect BiDiDisabled = on
expect BiDiBlockFixed hidden
expect "BiDi Separator" hidden
quit
)");
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    EXPECT_EQ(nobody.takeRequests(), 2 * 2);
    EXPECT_TRUE(installation.logContains("the printer does not answer")) << installation.log();
}

}  // namespace
}  // namespace kest::e2e
