// The GUI driver modes through the real kestrun, product plugin, sample model and headless GUI
// library: a script of user actions (setting GuiScript) drives the dialog, the transcript
// (setting GuiTranscript) shows what the user saw, and the settings file or the print stream
// shows what came of it.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/Files.h>

#include <testsupport/DeviceServer.h>

#include "PrintStreams.h"
#include "ProgramRuns.h"
#include "SampleInstallation.h"
#include "SampleJobs.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// The sample queue with the dialog switched on, and queues of models whose GUI definition is
// broken.
const char* const kGuiQueues = R"(
[queue tintara-gui]
transmit    = tintara-kdw
lpd         = tintara-raw
model       = TintaraT1
ui          = yes
ticket-file = sample-queue-defaults.xml

[queue missing-callback]
transmit    = tintara-kdw
lpd         = tintara-raw
model       = MissingCallbackGui
ui          = yes
ticket-file = sample-queue-defaults.xml

[queue missing-library]
transmit    = tintara-kdw
lpd         = tintara-raw
model       = MissingLibraryGui
ui          = yes
ticket-file = sample-queue-defaults.xml
)";

// The file is read in binary so that its bytes reach the installation unchanged. The folder is
// that of the Tintara T1, which is why addModel() can build its variants from these files and
// change nothing but the GUI definition.
std::string ReadModelFile(const std::string& name)
{
    std::ifstream in(fs::path(KEST_MODELS_DIR) / "TintaraT1" / name, std::ios::binary);
    return test::ReadStream(in);
}

// What one run left behind, read back from the installation's files after the program ended. run()
// deletes those files first, so no field can hold something from an earlier run of the same test.
struct GuiRun {
    RunResult run;
    std::string transcript;
    // The tests compare its size with 4 for a printed job, and take an empty list as the sign that
    // nothing was sent.
    std::vector<std::string> lpArguments;  // empty when nothing was printed
    std::string spooled;
};

// GoogleTest builds a new fixture object for each test, so every test gets its own sample
// installation, with its own queues, settings file and spool output. Runs inside one test do share
// it: a second run() finds the settings, phonebook and database that the first one left.
class GuiDriverModes : public ::testing::Test {
  protected:
    void SetUp() override
    {
        Installation& installation = sample.installation();
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test goes on to
        // write its files below an empty root path.
        ASSERT_FALSE(installation.root().empty());
        // The GUI queues are added behind the sample's own queues, not put in their place, because
        // some tests name a queue that is not among them, such as "tintara" for -MS. The last two
        // queues name models that exist only after addModel(), so a test that prints to them must
        // register those models first.
        installation.writeQueues(ReadModelFile("sample-queues.conf") + kGuiQueues);
        // The job file is named without a path on the command lines below. It has two pages, a
        // number the fax test counts on when it renders the stream.
        installation.writeFile("plain.ps", kTwoPagePostScript);
    }

    // Registers the sample model under another name with this GUI definition.
    void addModel(const std::string& name, const std::string& guiXML)
    {
        ModelFixture model;
        model.name = name;
        // The variant shares the plugin, features and constraints of the sample model, so a
        // difference in how a run behaves can come only from its name or its GUI definition.
        model.productPlugin = "plugins/libTintaraT1.so";
        model.featureXML = ReadModelFile("features.xml");
        model.constraintXML = ReadModelFile("constraints.xml");
        model.guiXML = guiXML;
        sample.installation().addModel(model);
    }

    // One complete run: write the script, clear the old results, point the program at script and
    // transcript through its environment, run it, and collect what it left. The order matters,
    // since the results are read from fixed file names. The exit status is handed back unchecked,
    // because some tests expect a failure.
    GuiRun run(const std::vector<std::string>& arguments, const std::string& script)
    {
        Installation& installation = sample.installation();
        installation.writeFile("script.txt", script);
        // The error code overload keeps fs::remove from throwing. A real failure to delete is
        // ignored here and would show up later as an unexpected transcript or job.
        std::error_code ignored;
        // Tests that loop over cases call run() several times on one installation. If the job of
        // one case stayed in these files, the next case would find it and a check that nothing was
        // printed would fail, or a check that something was printed would pass without a job.
        for (const char* file : {"transcript.txt", "lp/lp-args", "lp/spooled"}) {
            fs::remove(installation.root() / file, ignored);
        }
        // The settings are handed over as environment variables, "KEST_" followed by the setting's
        // name. The map is a local one, so what is added here holds for this run only.
        auto environment = sample.environment();
        environment["KEST_GuiScript"] = (installation.root() / "script.txt").string();
        environment["KEST_GuiTranscript"] = (installation.root() / "transcript.txt").string();
        // An empty language leaves LANG as the sample environment has it, so that the plain tests
        // do not depend on the language of the machine's user more than that environment does.
        if (!language.empty()) environment["LANG"] = language;

        GuiRun result;
        result.run = installation.run(arguments, environment);
        // The tests rely on an empty string here when the run wrote no such file: a run without a
        // dialog is recognised by its empty transcript, and one without a job by its empty spool.
        result.transcript = installation.readFile("transcript.txt");
        std::istringstream lines(installation.readFile("lp/lp-args"));
        // The arguments are taken as one per line, so an argument with a line break in it would
        // count as two.
        for (std::string line; std::getline(lines, line);) result.lpArguments.push_back(line);
        result.spooled = installation.readFile("lp/spooled");
        return result;
    }

    // print() with no options, in the language of LANG.
    GuiRun runIn(const std::string& lang, const std::string& script)
    {
        // The language travels through the member because print() and run() have no parameter for
        // it. It is cleared again afterwards, so that a later print() in the same test goes back
        // to the sample environment's language.
        language = lang;
        GuiRun result = print({}, script);
        language.clear();
        return result;
    }

    // Prints plain.ps to the GUI queue. Each option becomes one argument with "-o" joined to it:
    // "AcctPrompt=AcctPromptNever" is passed as "-oAcctPrompt=AcctPromptNever". The options set
    // the state the dialog opens with, and the script then acts on it as the user would. The file
    // name has to come after the options, so it is added last.
    GuiRun print(const std::vector<std::string>& options, const std::string& script)
    {
        std::vector<std::string> arguments = {"-dtintara-gui", "-uann", "-tReport"};
        for (const std::string& option : options) arguments.push_back("-o" + option);
        arguments.push_back("plain.ps");
        return run(arguments, script);
    }

    // Owns the installation folder that the runs work in. The tests reach the files, the log and
    // the environment through it.
    SampleInstallation sample;
    std::string language;  // LANG of the next run; the sample environment's when empty
};

// With -GS the program gets a model instead of a queue, so there is no ticket to start from. The
// script therefore checks that the window is the one for settings, with Print hidden and
// Configuration shown, and then changes two values. The saved file must hold both changes beside a
// value the user did not touch.
TEST_F(GuiDriverModes, GenerateSettingsSavesTheModelDefaultsWithTheUsersChanges)
{
    const GuiRun result = run({"-GS", "TintaraT1"},
                              "expect Print hidden\n"
                              "expect Configuration shown\n"
                              "choose InstOptFinisher \"Office Finisher\"\n"
                              "type Copies 3\n"
                              "press SaveSettings\n");
    ASSERT_EQ(result.run.exitStatus, 0) << sample.installation().log();
    // The transcript is searched for pieces and not compared as a whole, so a new control in the
    // window does not break the test.
    EXPECT_THAT(result.transcript, HasSubstr("window Main \"Corvane Tintara T1\" opened\n"));
    EXPECT_THAT(result.transcript, HasSubstr("  button SaveSettings \"Save Settings\"\n"));
    EXPECT_THAT(result.transcript, HasSubstr("> press SaveSettings\nprogram ended\n"));

    const std::string settings = sample.installation().readFile(".settings");
    EXPECT_THAT(
        settings,
        HasSubstr("<installed-finisher syntax=\"keyword\">office-finisher</installed-finisher>"));
    // The lower trays were not touched by the script, so this value shows that the defaults are
    // written out too, and not just the user's changes.
    EXPECT_THAT(
        settings,
        HasSubstr("<installed-lower-trays syntax=\"keyword\">none</installed-lower-trays>"));
    EXPECT_THAT(settings, HasSubstr("<copies syntax=\"integer\">3</copies>"));
    // The word struct is needed because stat is also the name of the function called below.
    struct stat info {};
    ASSERT_EQ(stat((sample.installation().root() / ".settings").c_str(), &info), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions. 0600 means that
    // the owner alone can read and write the settings.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(GuiDriverModes, ModifySettingsStartsFromTheQueuesTicketAndLeavesItAlone)
{
    // The queue database is read before the run and compared byte for byte at the end: -MS takes
    // its starting values from the queue but puts the result into ".settings".
    const std::string queues = sample.installation().readFile("db/que.zdb");
    // The two expect lines name values that come from the ticket of the queue, which differ from
    // the model defaults the -GS test sees, where the lower trays are "none". They stand before
    // the first change, so they see the dialog as it opened.
    const GuiRun result = run({"-MS", "tintara"},
                              "expect InstOptFinisher = \"Office Finisher with Booklet Maker\"\n"
                              "expect InstOptLowerTrays = \"2-Tray Module\"\n"
                              "choose Duplex \"2-Sided, Long Edge\"\n"
                              "press SaveSettings\n");
    ASSERT_EQ(result.run.exitStatus, 0) << sample.installation().log();
    EXPECT_THAT(result.transcript, HasSubstr("> press SaveSettings\nprogram ended\n"));

    const std::string settings = sample.installation().readFile(".settings");
    // The finisher and the trays were not touched in this run, so they must pass from the ticket
    // through the dialog into the file. The sides below are the user's own change.
    EXPECT_THAT(settings, HasSubstr(">office-finisher-booklet-maker</installed-finisher>"));
    EXPECT_THAT(settings, HasSubstr(">two-tray-module</installed-lower-trays>"));
    EXPECT_THAT(settings, HasSubstr("<sides syntax=\"keyword\">two-sided-long-edge</sides>"));
    EXPECT_EQ(sample.installation().readFile("db/que.zdb"), queues);
}

// A run that did not do what was asked ends with status 1 in every mode: the script stopped at an
// action the user could not take (nothing saved or printed), or the settings could not be saved.
TEST_F(GuiDriverModes, ARunThatStoppedOrCouldNotSaveEndsWithStatusOne)
{
    const fs::path settings = sample.installation().root() / ".settings";
    // One entry for each way into the dialog. The second member would save or print if it were
    // reached, so the absence of a settings file and of a job proves that the script really ended
    // at its first line.
    const struct {
        std::vector<std::string> arguments;
        const char* after;  // what the script would have done next
    } stopped[] = {
        {{"-GS", "TintaraT1"}, "press SaveSettings\n"},
        {{"-MS", "tintara"}, "press SaveSettings\n"},
        {{"-dtintara-gui", "plain.ps"}, "press Print\n"},
    };
    for (const auto& c : stopped) {
        SCOPED_TRACE(c.arguments.front());
        // "Bogus" is not a choice of Duplex, so the first line of the script is the one that
        // cannot be carried out. That is the line number the transcript must give.
        const GuiRun result = run(c.arguments, std::string("choose Duplex Bogus\n") + c.after);
        EXPECT_EQ(result.run.exitStatus, 1) << sample.installation().log();
        EXPECT_THAT(result.transcript, HasSubstr("script stopped at line 1\n"));
        EXPECT_TRUE(sample.installation().logContains(
            "The dialog stopped at an action that could not be taken"));
        // The path is free of a settings file at this point, since no earlier run of this test
        // saved one. The folder that blocks the path is made after the loop for the same reason.
        EXPECT_FALSE(fs::exists(settings));
        EXPECT_TRUE(result.lpArguments.empty());
    }

    // ".settings" cannot be replaced: a folder stands in its place.
    fs::create_directory(settings);
    // This time the script runs to its end and the transcript looks like that of a success. The
    // failure comes afterwards, when the file is written, and shows in the exit status and the log
    // alone.
    const GuiRun failed = run({"-MS", "tintara"}, "press SaveSettings\n");
    EXPECT_EQ(failed.run.exitStatus, 1);
    EXPECT_THAT(failed.transcript, HasSubstr("> press SaveSettings\nprogram ended\n"));
    EXPECT_TRUE(sample.installation().logContains("Cannot write queue settings file:  .settings ("))
        << sample.installation().log();
    // The folder must still be there: a failed save may not clear away what stands in the place of
    // the settings file.
    EXPECT_TRUE(fs::is_directory(settings));

    // A script nobody writes to is refused at once, not waited on.
    Installation& installation = sample.installation();
    // Opening a FIFO for reading normally blocks until someone opens it for writing. Nobody does
    // so here, so a program that opened the script without looking at its file type first would
    // hang, and the test with it.
    const fs::path fifo = installation.root() / "script.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // run() always writes a regular script.txt and points the program at it, so this run sets up
    // its environment by hand.
    auto environment = sample.environment();
    environment["KEST_GuiScript"] = fifo.string();
    EXPECT_EQ(installation.run({"-GS", "TintaraT1"}, environment).exitStatus, 1);
    EXPECT_TRUE(installation.logContains("Cannot read GUI script:  " + fifo.string() +
                                         " (not a regular file)"));
}

// Secure print through the dialog: a passcode that is too short keeps the dialog open, a valid
// one lets the job print, and the job is the one the same options print without the dialog.
TEST_F(GuiDriverModes, SecurePrintAsksForThePasscodeAndPrintsTheNoUiJob)
{
    // The script goes through the dialog twice, first with a passcode of two digits and then with
    // one of four. After the warning is answered the dialog must still be shown. The main window's
    // Print is pressed only when the second try has closed it. The options list is empty, so the
    // secure job comes from the dialog alone.
    const GuiRun result = print({},
                                "expect Configuration hidden\n"
                                "choose JobType \"Secure Print\"\n"
                                "type PassCode 12\n"
                                "type ConfirmPass 12\n"
                                "press SecureOK\n"
                                "expect popup \"4 digit Passcode\"\n"
                                "answer OK\n"
                                "expect SecureDialog shown\n"
                                "type PassCode 1234\n"
                                "type ConfirmPass 1234\n"
                                "press SecureOK\n"
                                "expect SecureDialog hidden\n"
                                "press Print\n");
    ASSERT_EQ(result.run.exitStatus, 0) << sample.installation().log();
    // The entries already show four stars when the dialog opens, before anything has been typed,
    // and "12" is shown with four stars as well. The mask therefore does not tell how long the
    // value is. The block is compared in one piece to fix the order as well: opened, typed, OK,
    // warning.
    EXPECT_THAT(result.transcript,
                HasSubstr("> choose JobType \"Secure Print\"\n"
                          "dialog SecureDialog \"Secure Print\" opened\n"
                          "  entry PassCode \"Passcode\": ****\n"
                          "  entry ConfirmPass \"Confirm Passcode\": ****\n"
                          "  button SecureOK \"OK\"\n"
                          "  button SecureCancel \"Cancel\"\n"
                          "> type PassCode ****\n"
                          "> type ConfirmPass ****\n"
                          "> press SecureOK\n"
                          "popup Warning: \"You must enter a 4 digit Passcode and re-enter it for "
                          "confirmation in order to use the Secure Print feature.\"\n"));
    EXPECT_THAT(result.transcript, HasSubstr("dialog SecureDialog \"Secure Print\" closed\n"));
    EXPECT_THAT(result.transcript, HasSubstr("> press Print\nprogram ended\n"));
    // The passcode typed in the second try would be visible in the transcript if a script line
    // were copied out as it stands.
    EXPECT_THAT(result.transcript, Not(HasSubstr("1234")));
    // The log has the PJL escape "%-12345X", but never the passcode.
    std::string log = sample.installation().log();
    // "12345X" contains "1234", so each escape would look like a leaked passcode. The loop removes
    // all six characters and searches again from the start, turning "%-12345X" into "%-". Every
    // round shortens the text, so the loop comes to an end.
    for (std::size_t at; (at = log.find("12345X")) != std::string::npos;) log.erase(at, 6);
    EXPECT_THAT(log, Not(HasSubstr("1234")));

    ASSERT_EQ(result.lpArguments.size(), 4u) << sample.installation().log();
    // Compares the complete stream, so a difference anywhere between the dialog's job and the
    // expected one fails the test.
    EXPECT_EQ(result.spooled, ReadGolden("secure.kdw"));
}

// The accounting prompt rule of the Print button, with the sample model's prompt types.
TEST_F(GuiDriverModes, PrintButtonAsksForAccountingIDsByThePromptRule)
{
    // Each row is one combination of accounting, prompt type, colour and job type. The rule read
    // from the rows: with accounting off there is no prompt even for "Always"; the colour types
    // ask for ColorModeColor but not for black, and ColorModeAuto does not count as colour; the
    // fax type asks for LAN fax jobs only. Standard and network accounting use the same dialog and
    // differ in its title.
    const struct {
        const char* accounting;
        const char* prompt;
        const char* colorMode;
        const char* jobType;
        const char* asks;  // the prompt's title, or null when the job prints
    } cases[] = {
        {"AccountingOff", "AcctPromptAlways", "ColorModeColor", "JobTypeNormal", nullptr},
        {"AccountingStandard", "AcctPromptAlways", "ColorModeBlack", "JobTypeNormal",
         "Corvane Standard Accounting"},
        {"AccountingStandard", "AcctPromptNever", "ColorModeColor", "JobTypeNormal", nullptr},
        {"AccountingStandard", "AcctPromptColor", "ColorModeColor", "JobTypeNormal",
         "Corvane Standard Accounting"},
        {"AccountingStandard", "AcctPromptColor", "ColorModeBlack", "JobTypeNormal", nullptr},
        {"AccountingNetwork", "AcctPromptFax", "ColorModeColor", "JobTypeNormal", nullptr},
        {"AccountingNetwork", "AcctPromptFax", "ColorModeBlack", "JobTypeLanFax",
         "Corvane Network Accounting"},
        {"AccountingNetwork", "AcctPromptColorFax", "ColorModeAuto", "JobTypeNormal", nullptr},
        {"AccountingNetwork", "AcctPromptColorFax", "ColorModeColor", "JobTypeNormal",
         "Corvane Network Accounting"},
    };
    for (const auto& c : cases) {
        // All rows share the assertions below, so the trace is what tells which combination
        // failed.
        SCOPED_TRACE(::testing::Message()
                     << c.accounting << " " << c.prompt << " " << c.colorMode << " " << c.jobType);
        // The state is set through options and not by the script, which leaves Print as the single
        // action. Whatever the transcript shows right after it is the answer of the rule.
        const GuiRun result =
            print({std::string("JBAEnabled=") + c.accounting, std::string("AcctPrompt=") + c.prompt,
                   std::string("ColorMode=") + c.colorMode, std::string("JobType=") + c.jobType},
                  "press Print\n");
        ASSERT_EQ(result.run.exitStatus, 0) << sample.installation().log();
        // With a prompt due, the script is over while the prompt is still open. That is no error,
        // so the status is 0, but no job may have gone out. The search text joins the press and
        // the opening of the dialog, so nothing else may come between them. The LAN fax row names
        // no recipient, and the accounting prompt still has to come first.
        if (c.asks) {
            EXPECT_THAT(result.transcript, HasSubstr("> press Print\ndialog CorvaneJBADialog \"" +
                                                     std::string(c.asks) + "\" opened\n"));
            EXPECT_TRUE(result.lpArguments.empty());
        } else {
            EXPECT_THAT(result.transcript, HasSubstr("> press Print\nprogram ended\n"));
            EXPECT_EQ(result.lpArguments.size(), 4u);
        }
    }
}

// Once the prompt has the IDs, its OK prints the job.
TEST_F(GuiDriverModes, AccountingPromptLetsTheJobGoOnceTheIDsAreIn)
{
    // Standard accounting hides the network part of the prompt. OK starts out disabled and is
    // checked again after both IDs are typed.
    const GuiRun result = print({"JBAEnabled=AccountingStandard", "AcctPrompt=AcctPromptAlways"},
                                "press Print\n"
                                "expect NetworkAccounting hidden\n"
                                "expect AccountingOK disabled\n"
                                "type JBAUserID ann\n"
                                "type JBAAccountID 4711\n"
                                "expect AccountingOK enabled\n"
                                "press AccountingOK\n");
    ASSERT_EQ(result.run.exitStatus, 0) << sample.installation().log();
    // The three lines must follow one another: OK closes the prompt and the program ends, with no
    // second press of Print needed to send the job.
    EXPECT_THAT(result.transcript,
                HasSubstr("> press AccountingOK\n"
                          "dialog CorvaneJBADialog \"Corvane Standard Accounting\" closed\n"
                          "program ended\n"));
    ASSERT_EQ(result.lpArguments.size(), 4u);
    // The account ID is found in the print stream itself, which shows that what was typed in the
    // prompt reached the job.
    EXPECT_THAT(result.spooled, HasSubstr("4711"));
}

// The accounting set-up dialog: concealing the user ID hides it in both dialogs, a prompt type
// by colour warns, and the IDs typed at print time go with the job.
TEST_F(GuiDriverModes, AccountingSetupConcealsTheUserIDAndThePromptPrints)
{
    // The run starts with "Never" and changes the prompt type twice: "Color Jobs" brings up the
    // warning, and "Every Job" makes Print ask. The user ID is typed in the set-up dialog only. In
    // the prompt OK is disabled until the account ID is there too, and the expect line shows that
    // the user ID was carried over.
    const GuiRun result = print({"JBAEnabled=AccountingStandard", "AcctPrompt=AcctPromptNever"},
                                "press AccountingSetup\n"
                                "check ConcealUserID on\n"
                                "type SetupUserID zq-77\n"
                                "choose SetupAcctPrompt \"Color Jobs\"\n"
                                "expect AcctColorWarningDialog shown\n"
                                "press AcctColorWarningOK\n"
                                "choose SetupAcctPrompt \"Every Job\"\n"
                                "press AccountingSetupOK\n"
                                "expect AccountingSetupDialog hidden\n"
                                "press Print\n"
                                "expect AccountingOK disabled\n"
                                "type JBAAccountID 4711\n"
                                "expect JBAUserID = zq-77\n"
                                "press AccountingOK\n");
    ASSERT_EQ(result.run.exitStatus, 0) << sample.installation().log();
    EXPECT_THAT(result.transcript,
                HasSubstr("dialog AccountingSetupDialog \"Accounting Set-up\" opened\n"));
    // The user ID is masked because ConcealUserID was checked before it was typed. The steps in
    // the script have to stay in that order, or the ID would be typed while it is still shown.
    EXPECT_THAT(result.transcript, HasSubstr("> type SetupUserID ****\n"));
    EXPECT_THAT(result.transcript,
                HasSubstr("> choose SetupAcctPrompt \"Color Jobs\"\n"
                          "dialog AcctColorWarningDialog \"Accounting\" opened\n"));
    EXPECT_THAT(result.transcript,
                HasSubstr("dialog CorvaneJBADialog \"Corvane Standard Accounting\" opened\n"));
    // This is the entry of the prompt, not of the set-up dialog, so it shows that the choice to
    // conceal reaches the second dialog.
    EXPECT_THAT(result.transcript, HasSubstr("entry JBAUserID \"User ID\": ****\n"));
    EXPECT_THAT(result.transcript,
                HasSubstr("> press AccountingOK\n"
                          "dialog CorvaneJBADialog \"Corvane Standard Accounting\" closed\n"
                          "program ended\n"));
    // This also covers the script's own line that compares JBAUserID with "zq-77". The program has
    // to compare the true value without writing it into the transcript.
    EXPECT_THAT(result.transcript, Not(HasSubstr("zq-77")));
    EXPECT_THAT(sample.installation().log(), Not(HasSubstr("zq-77")));
    ASSERT_EQ(result.lpArguments.size(), 4u);
    EXPECT_THAT(result.spooled, HasSubstr("4711"));
}

// "Never": the IDs of the set-up dialog are the job's, so its OK needs them and the job goes
// without a prompt.
TEST_F(GuiDriverModes, AccountingSetupWithoutPromptPrintsWithItsIDs)
{
    // With "Always" the set-up OK is enabled although no ID has been given, since the IDs can be
    // asked for later. After the change to "Never" it is disabled, stays so with the user ID
    // alone, and is enabled once the account ID is there as well.
    const GuiRun result = print({"JBAEnabled=AccountingNetwork", "AcctPrompt=AcctPromptAlways"},
                                "press AccountingSetup\n"
                                "expect AccountingSetupOK enabled\n"
                                "choose SetupAcctPrompt Never\n"
                                "expect AccountingSetupOK disabled\n"
                                "type SetupUserID ann\n"
                                "expect AccountingSetupOK disabled\n"
                                "type SetupAccountID 4711\n"
                                "expect AccountingSetupOK enabled\n"
                                "press AccountingSetupOK\n"
                                "press Print\n");
    ASSERT_EQ(result.run.exitStatus, 0) << sample.installation().log();
    // The option on the command line asked for a prompt with every job, so its absence shows that
    // the choice made in the set-up dialog took the option's place.
    EXPECT_THAT(result.transcript, Not(HasSubstr("dialog CorvaneJBADialog")));
    EXPECT_THAT(result.transcript, HasSubstr("> press Print\nprogram ended\n"));
    ASSERT_EQ(result.lpArguments.size(), 4u);
    EXPECT_THAT(result.spooled, HasSubstr("4711"));
}

// Cancelling the prompt says why and sends nothing; the main window stays open.
TEST_F(GuiDriverModes, CancelledAccountingPromptSendsNothing)
{
    // The text after "expect popup" is the first sentence of the message, not the whole of it, so
    // a part is enough for the script to match. The full text is compared below. Leaving with
    // "quit" and without a job is the user's decision and counts as success, so the status is 0.
    const GuiRun result = print({"JBAEnabled=AccountingStandard", "AcctPrompt=AcctPromptAlways"},
                                "press Print\n"
                                "press AccountingCancel\n"
                                "expect popup \"This job has been canceled.\"\n"
                                "answer OK\n"
                                "expect CorvaneJBADialog hidden\n"
                                "expect Print enabled\n"
                                "quit\n");
    EXPECT_EQ(result.run.exitStatus, 0) << sample.installation().log();
    // The transcript keeps each popup on one line: a line break in the message appears as a
    // backslash and an "n", which is why the backslashes are doubled here.
    EXPECT_THAT(result.transcript,
                HasSubstr("popup Error: \"This job has been canceled.\\n\\nA job cannot be "
                          "submitted without Accounting Codes when Accounting is enabled.\"\n"));
    EXPECT_TRUE(result.lpArguments.empty());
    EXPECT_EQ(result.spooled, "");
}

// A GUI definition that cannot be built: the print branch prints without the dialog. (The
// driver database tool refuses a GUI definition that is not well-formed, so the driver never
// reads one; the director's tests cover it.)
TEST_F(GuiDriverModes, BrokenGuiDefinitionPrintsWithoutTheDialog)
{
    // Both variants start from the intact definition and differ from it in one name, so each run
    // fails for one known reason.
    const std::string gui = ReadModelFile("gui.xml");
    std::string missingCallback = gui;
    // The 15 is the length of the old name with its two quotes. If the name were no longer in
    // gui.xml, find() would return npos and replace() would throw std::out_of_range, so the test
    // fails instead of running with an unbroken definition. The same holds for the 20 characters
    // of the library path below.
    missingCallback.replace(missingCallback.find("\"DelayDialogOK\""), 15, "\"NoSuchCallback\"");
    std::string missingLibrary = gui;
    missingLibrary.replace(missingLibrary.find("kestlib/libguikit.so"), 20, "kestlib/libnogui.so");
    // The queue and the model have different names: the run is given the queue, while addModel()
    // needs the model name that the queue refers to in kGuiQueues.
    const struct {
        const char* queue;
        const char* model;
        std::string guiXML;
        std::string logged;
    } cases[] = {
        {"missing-callback", "MissingCallbackGui", missingCallback,
         "ERROR/GUILibrary:  GUI definition refused:  button DelayOK: the callback NoSuchCallback "
         "is "
         "not loaded"},
        {"missing-library", "MissingLibraryGui", missingLibrary,
         "Failed to load library (kestlib/libnogui.so)"},
    };
    // Both models are registered before the first run. A fatal failure inside addModel() would
    // only leave that method, so the macro is needed to end the test as well.
    for (const auto& c : cases) ASSERT_NO_FATAL_FAILURE(addModel(c.model, c.guiXML));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.queue);
        // The script is handed over as in the other tests, but its "press Print" is not carried
        // out, because no dialog comes up. The job is printed all the same.
        const GuiRun result =
            run({std::string("-d") + c.queue, "-uann", "-tReport", "plain.ps"}, "press Print\n");
        ASSERT_EQ(result.run.exitStatus, 0) << sample.installation().log();
        const auto log = sample.installation().logLines();
        EXPECT_THAT(log, Contains(HasSubstr(c.logged)));
        EXPECT_THAT(
            log,
            Contains("FATAL/Application:  Couldn't process GUI data - reverting to NoUI Printing"));
        // An empty transcript means that no window was opened, not even for a moment before the
        // program fell back to printing without one.
        EXPECT_EQ(result.transcript, "");
        ASSERT_EQ(result.lpArguments.size(), 4u);
        // The job must be the same, byte for byte, as the expected plain one, so the broken
        // definition leaves no trace in what is sent.
        EXPECT_EQ(result.spooled, ReadGolden("plain.kdw"));
    }
}

// The pages Ghostscript renders of the print stream's PostScript; -1 when it fails.
int RenderedPages(const std::string& stream)
{
    // mkdtemp() writes the name it made over the six X characters, so this has to be an array that
    // can be changed and not a pointer to a literal.
    char pattern[] = "/tmp/kestrun-fax-gs-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return -1;
    const fs::path folder = pattern;
    // The stream is a temporary object and is destroyed at the end of this statement. That writes
    // out and closes the file before Ghostscript opens it.
    std::ofstream(folder / "job.ps", std::ios::binary) << PostScriptPart(stream);
    int pages = -1;
    // The pages are counted through the files Ghostscript writes, one for each page because of the
    // "%03d" in the name. The low resolution keeps this quick, since nobody looks at the pictures.
    if (RunProgram(
            {"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw", "-r20",
             "-sOutputFile=" + (folder / "page-%03d.pgm").string(), (folder / "job.ps").string()},
            folder / "gs.out") == 0) {
        // The count starts at 0 only after Ghostscript succeeded. A stream that renders without
        // any page gives 0, and a failed run keeps the -1.
        pages = 0;
        // The comparison adds 1 for a page file and 0 for the others. The folder also holds job.ps
        // and gs.out, which must not be counted.
        for (const auto& entry : fs::directory_iterator(folder))
            pages += entry.path().extension() == ".pgm";
    }
    fs::remove_all(folder);
    return pages;
}

// A LAN fax job typed in the dialog: the recipient goes into the ticket, onto the cover sheet
// and into the personal phonebook, beside what the phonebook tool added meanwhile.
TEST_F(GuiDriverModes, LanFaxRecipientGoesIntoTicketCoverSheetAndPhonebook)
{
    // The phonebook tool the "Edit Personal Phonebook" button starts: the real one, given an
    // edit as if the user had typed it there while the LAN fax window was open.
    const fs::path root = sample.installation().root();
    // The real tool gets another name so that the script below can take the name the program
    // starts. The script finds it beside itself through its own path, feeds it one line on
    // standard input and passes on the arguments the program gave, so the edit goes to the
    // phonebook the program chose.
    fs::create_symlink(fs::path(KEST_BUILT_STAGE_DIR) / "lumbrett", root / "lumbrett.real");
    sample.installation().writeFile("lumbrett",
                                    "#!/bin/sh\nprintf 'add-user\\tZed Lumb\\t999\\n' | "
                                    "exec \"$(dirname \"$0\")/lumbrett.real\" \"$@\"\n");
    // The program starts the wrapper as a command, so it needs the execute permission.
    ASSERT_EQ(::chmod((root / "lumbrett").c_str(), 0755), 0);

    // The order of the first steps is the point of the test: the phonebook tool adds its entry
    // while the window is open, and the recipient is added afterwards. If the program then wrote
    // back the phonebook as it had read it earlier, the tool's entry would be lost. The cover
    // sheet has to be set up and switched on as well, because the checks below look for its
    // contents.
    const GuiRun result = print({},
                                "choose JobType \"LAN Fax\"\n"
                                "expect \"Lan Fax Window\" shown\n"
                                "press FaxPersonalPB\n"
                                "press FaxAddRecipient\n"
                                "type RecipientName \"Ann Lee\"\n"
                                "type RecipientFaxNumber \"(030) 555-1234\"\n"
                                "check AddToPersonalPB on\n"
                                "press AddRecipientOK\n"
                                "expect \"LanFax Add Recipient Window\" hidden\n"
                                "expect FaxRecipients rows 1\n"
                                "press FaxCoverSheetSetup\n"
                                "choose \"Show Rcpt Info\" \"Names and Fax Numbers\"\n"
                                "press CoverSheetOK\n"
                                "check \"LanFax Cover Sheet Option\" on\n"
                                "type \"LanFax Cover Sheet Notes\" \"Please call\"\n"
                                "press FaxOK\n"
                                "press Print\n");
    ASSERT_EQ(result.run.exitStatus, 0) << result.transcript << sample.installation().log();
    EXPECT_THAT(result.transcript, HasSubstr("> press Print\nprogram ended\n"));
    const std::string& spooled = result.spooled;
    // Checked before the searches below, so that a job that was never sent is reported with the
    // transcript and the log.
    ASSERT_FALSE(spooled.empty()) << result.transcript << sample.installation().log();
    // The ticket names the recipient.
    EXPECT_THAT(spooled, HasSubstr("<recipient-name syntax=\"name\">Ann Lee</recipient-name>"));
    EXPECT_THAT(spooled, HasSubstr("(030) 555-1234"));
    // The cover page stands after the set-up and before the job's first page.
    const std::size_t setup = spooled.find("%%EndSetup");
    // The search starts at the set-up, so it cannot find anything before it. The cover page is
    // labelled "FaxCover 1" and not "1 1", so it is passed over and the first page of the document
    // is found.
    const std::size_t firstPage = spooled.find("\n%%Page: 1 1\n", setup);
    ASSERT_NE(setup, std::string::npos);
    ASSERT_NE(firstPage, std::string::npos);
    // Both positions are known to be valid here. With npos as the start, substr() would throw
    // instead of giving a readable failure.
    const std::string between = spooled.substr(setup, firstPage - setup);
    EXPECT_THAT(between, HasSubstr("%%Page: FaxCover 1\n"));
    EXPECT_THAT(between, HasSubstr("/RecipientName    (Ann Lee)"));
    EXPECT_THAT(between, HasSubstr("/CoverNote        [ (Please call) ]"));
    // One cover page and the two pages of plain.ps. Rendering also shows that the cover page
    // inserted between the set-up and the first page left the PostScript in working order.
    EXPECT_EQ(RenderedPages(spooled), 3);

    // The personal phonebook holds the tool's entry and the typed one (as the tool lists them:
    // key, tab, the entry's lines joined by blanks).
    std::string listing;
    // The loop looks at each phonebook file in the folder, so the test does not depend on what the
    // file is called. Other files there are skipped.
    for (const auto& entry : fs::directory_iterator(root / "db" / "phonebook" / "user")) {
        if (entry.path().extension() != ".zdb") continue;
        // The listing is made with the real tool and not through the wrapper, which would add its
        // entry once more and change the phonebook that is being checked.
        ASSERT_EQ(RunProgram({(root / "lumbrett.real").string(), "-FP", entry.path().string()},
                             root / "listing.txt"),
                  0);
        listing += sample.installation().readFile("listing.txt");
    }
    // The whole listing is compared, so a duplicate or a further entry would fail the test too.
    EXPECT_EQ(listing,
              "uZed Lumb\t.susg 0 .eusg .snam Zed Lumb .enam .sfxn 999 .efxn \n"
              "uAnn Lee\t.susg 0 .eusg .snam Ann Lee .enam .sfxn (030) 555-1234 .efxn \n");
}

// Without a personal phonebook (here its folder's place is taken by a file) the LAN fax window
// still lists the recipient the user types, and the job goes to it.
TEST_F(GuiDriverModes, LanFaxWithoutAPhonebookStillListsAndSendsTheRecipient)
{
    // A folder cannot be created where a file of that name exists, so setting up the phonebook
    // must fail at start. The log line checked below shows that the run really took this path.
    sample.installation().writeFile("db/phonebook", "not a folder\n");
    // The script to add the recipient is shared with the Opalis test. It is joined to a
    // std::string, since two character pointers cannot be added.
    const GuiRun result =
        print({}, std::string("choose JobType \"LAN Fax\"\n") + kAddFaxRecipientAnnLee +
                      "expect FaxRecipients rows 1\n"
                      "press FaxOK\n"
                      "press Print\n");
    ASSERT_EQ(result.run.exitStatus, 0) << result.transcript << sample.installation().log();
    EXPECT_THAT(sample.installation().log(),
                HasSubstr("InitializeFaxComponent() - Couldn't create directory for personal "
                          "phonebook"));
    EXPECT_THAT(result.transcript, HasSubstr("> press Print\nprogram ended\n"));
    // The search is limited to the ticket, so the recipient's name elsewhere in the stream, for
    // example on a cover sheet, could not satisfy it.
    EXPECT_THAT(TicketOf(result.spooled),
                HasSubstr("<recipient-name syntax=\"name\">Ann Lee</recipient-name>"));
}

// A LAN fax job without a recipient: Print opens the LAN fax window again and sends nothing.
TEST_F(GuiDriverModes, LanFaxWithoutRecipientsPrintOpensTheWindowAndSendsNothing)
{
    // OK closes the LAN fax window even with an empty list, so the missing recipient is caught
    // when Print is pressed. The window must be seen hidden in between, or the last check could
    // not tell a window that was opened again from one that never closed.
    const GuiRun result = print({},
                                "choose JobType \"LAN Fax\"\n"
                                "expect \"Lan Fax Window\" shown\n"
                                "press FaxOK\n"
                                "expect \"Lan Fax Window\" hidden\n"
                                "press Print\n"
                                "expect \"Lan Fax Window\" shown\n"
                                "expect FaxRecipients rows 0\n"
                                "quit\n");
    EXPECT_EQ(result.run.exitStatus, 0) << sample.installation().log();
    // Status 0 alone would not show how far the script came, so the transcript is checked as well.
    EXPECT_THAT(result.transcript, Not(HasSubstr("script stopped"))) << result.transcript;
    EXPECT_TRUE(result.lpArguments.empty());
    EXPECT_EQ(result.spooled, "");
}

// The Opalis K1 hands the phonebook tool the personal phonebook it holds from start-up, before any
// preferences dialog, and its fax job carries the resolution of its own table (the whole stream
// as tests/golden/OpalisK1/fax-superfine.kdw).
TEST(GuiDriverModesOfAnotherModel, OpalisPersonalPhonebookButtonPassesThePhonebook)
{
    // The fixture is tied to the Tintara T1, so the tests of other models build their own
    // installation and collect the results without run().
    SampleInstallation sample(kOpalisSample);
    Installation& installation = sample.installation();
    const fs::path root = installation.root();
    ASSERT_FALSE(root.empty());
    installation.writeFile("lumbrett",
                           "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                               (root / "lumbrett-args").string() + "'\n");
    ASSERT_EQ(::chmod((root / "lumbrett").c_str(), 0755), 0);
    // The phonebook button is pressed before the recipient is added, and no preferences dialog is
    // opened earlier in the script. The phonebook must therefore be known from the start of the
    // program.
    const auto environment = AddGuiQueue(sample, kOpalisSample,
                                         "choose JobType \"LAN Fax\"\n"
                                         "choose \"LanFax Resolution\" \"Super Fine\"\n"
                                         "press FaxPersonalPB\n" +
                                             std::string(kAddFaxRecipientAnnLee) +
                                             "press FaxOK\n"
                                             "press Print\n");
    // Two of the option names contain blanks. Each is a single element of the argument list, so
    // the blanks belong to the name and need no quotes.
    const RunResult run =
        installation.run({"-dopalis-gui", "-uann", "-tReport", "-oLanFax Send Speed=LanFaxSpeedG3",
                          "-oSender Fax Name=Ann", "plain.ps"},
                         environment);
    const std::string transcript = installation.readFile("transcript.txt");
    ASSERT_EQ(run.exitStatus, 0) << transcript << installation.log();
    EXPECT_THAT(transcript, HasSubstr("> press Print\nprogram ended\n"));

    const std::string arguments = installation.readFile("lumbrett-args");
    // "-FP" and its line break make up the first four characters, so the second argument starts at
    // position 4.
    EXPECT_EQ(arguments.substr(0, 4), "-FP\n") << arguments;
    EXPECT_THAT(arguments, HasSubstr("/db/phonebook/user/"));
    // The first line break after position 4 must be the last character of the file. That means
    // there are exactly two arguments: a third one, or a path split at a blank, would bring a line
    // break earlier.
    EXPECT_EQ(arguments.find('\n', 4), arguments.size() - 1) << "the name is one argument";
    const std::string spooled = installation.readFile("lp/spooled");
    EXPECT_THAT(spooled,
                HasSubstr("<output-quality syntax=\"keyword\">super-fine</output-quality>"));
    EXPECT_THAT(spooled, HasSubstr("<recipient-name syntax=\"name\">Ann Lee</recipient-name>"));
    // The stream is compared in its normalised form, and the same text is handed to ModelGolden()
    // together with the name of the golden file.
    const std::string normalised = Normalised(spooled);
    EXPECT_EQ(normalised, ModelGolden("OpalisK1", "fax-superfine.kdw", normalised))
        << "tests/golden/OpalisK1/fax-superfine.kdw";
}

// The summaries the main window shows from the start, in the user's language, and a custom paper
// size from its dialog reaching the job ticket in hundredths of a millimetre.
TEST_F(GuiDriverModes, SummariesAndTheCustomPaperSizeInTheUsersLanguage)
{
    // Only the finishing summary and the unit differ between the two languages. The words for the
    // paper, "Letter", "Plain" and "White", are expected unchanged in German too, and so is
    // "Custom Size".
    const struct {
        const char* lang;
        const char* finishing;
        const char* unit;
    } languages[] = {{"C", "- No Finishing", "Inches"},
                     {"de_DE.UTF-8", "- Keine Endverarbeitung", "Zoll"}};
    for (const auto& language : languages) {
        SCOPED_TRACE(language.lang);
        // "&#13;" is the character reference for a carriage return. It parts the lines of a
        // summary, here size, type and colour. The sizes appear with two decimals although the
        // script types "6" and "9".
        const std::string custom = std::string("- Custom Size [6.00 x 9.00 ") + language.unit +
                                   "]&#13;- Plain&#13;- White";
        // The first two checks come before any change, so they see the summaries as the window
        // opened with them. The custom size is checked once its dialog is closed and before the
        // job is printed.
        const GuiRun result = runIn(language.lang, "expect \"Finishing Menu\" = \"" +
                                                       std::string(language.finishing) +
                                                       "\"\n"
                                                       "expect \"Media Summary Menu\" = "
                                                       "\"- Letter&#13;- Plain&#13;- White\"\n"
                                                       "choose AdvPaperSize \"Custom Size\"\n"
                                                       "press CustomPaper\n"
                                                       "type PaperWidthInches 6\n"
                                                       "type PaperHeightInches 9\n"
                                                       "press CustomPaperOK\n"
                                                       "expect \"Custom Paper Frame\" hidden\n"
                                                       "expect \"Media Summary Menu\" = \"" +
                                                       custom +
                                                       "\"\n"
                                                       "press Print\n");
        ASSERT_EQ(result.run.exitStatus, 0) << sample.installation().log();
        EXPECT_THAT(result.transcript, HasSubstr("> press Print\nprogram ended\n"));
        ASSERT_EQ(result.lpArguments.size(), 4u) << result.transcript;
        // An inch is 2540 hundredths of a millimetre, so 9 inches give 9 x 2540 = 22860. For the
        // width the test holds the program to 15239, one below 6 x 2540 = 15240, so any change in
        // how the conversion rounds shows up here. The values must not depend on the language.
        EXPECT_THAT(result.spooled,
                    HasSubstr("<x-dimension syntax=\"integer\">15239</x-dimension>"));
        EXPECT_THAT(result.spooled,
                    HasSubstr("<y-dimension syntax=\"integer\">22860</y-dimension>"));
    }
}

// The change callbacks of the GUI definition: the colour edits rebuild the colour summary, the
// margin edits keep the other unit in step, and Cancel of the text options puts both back.
TEST_F(GuiDriverModes, ColourSummaryAndMarginsFollowTheEdits)
{
    // The colour summary is empty until "Custom Color" is chosen. For the margins 1.27 cm is half
    // an inch, and typing 2.54 cm must set the other field to 1 inch. After Cancel the dialog is
    // opened a second time, because that is where the restored values can be seen: unit, inches
    // and centimetres must all be back.
    const GuiRun result = print({},
                                "expect AdvancedColorOptionsSummary = \"\"\n"
                                "choose ColorMode \"Custom Color\"\n"
                                "expect AdvancedColorOptionsSummary = "
                                "\"Color Correction: Automatic&#13;Lightness: 0\"\n"
                                "press ColorOptions\n"
                                "choose ColorAdjustment Vivid\n"
                                "type ColorLightenDarken -2\n"
                                "press ColorOptionsOK\n"
                                "expect AdvancedColorOptionsSummary = "
                                "\"Color Correction: Vivid&#13;Lightness: -2\"\n"
                                "press TextOptions\n"
                                "expect LeftMarginCM = 1.27\n"
                                "choose MarginUnits Centimeters\n"
                                "type TopMarginCM 2.54\n"
                                "expect TopMarginInches = 1\n"
                                "press TextOptionsCancel\n"
                                "press TextOptions\n"
                                "expect MarginUnits = Inches\n"
                                "expect TopMarginInches = 0.5\n"
                                "expect TopMarginCM = 1.27\n"
                                "quit\n");
    ASSERT_EQ(result.run.exitStatus, 0) << sample.installation().log();
    // The expect lines are the real checks of this test. There is no job to look at, so the
    // transcript has to show that the script was not stopped at one of them.
    EXPECT_THAT(result.transcript, Not(HasSubstr("script stopped"))) << result.transcript;
}

// ---- Special pages through their add dialogs ----

// The element of a ticket from its start tag to its end tag ("" when the ticket has none).
std::string ElementOf(const std::string& ticket, const std::string& name)
{
    const std::size_t start = ticket.find("<" + name + " ");
    const std::string end = "</" + name + ">";
    // When there is no start tag, the search begins at npos and finds nothing either, so it does
    // no harm that the check comes after it.
    const std::size_t stop = ticket.find(end, start);
    if (start == std::string::npos || stop == std::string::npos) return "";
    // The length runs from the start tag to the end of the end tag. For "<a x>1</a>" start is 0,
    // stop is 6 and the end tag has 4 characters, which gives 6 + 4 - 0 = 10, the whole text.
    return ticket.substr(start, stop + end.size() - start);
}

// The numbers of the integer elements of that name, in order.
std::vector<int> IntegersOf(const std::string& text, const std::string& name)
{
    const std::string tag = "<" + name + " syntax=\"integer\">";
    std::vector<int> values;
    for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1)) {
        values.push_back(std::stoi(text.substr(at + tag.size())));
    }
    return values;
}

// Inserts after a page list and exception pages from two overlapping ranges: the ticket has one
// insert per listed page and the exception ranges merged into one override.
TEST_F(GuiDriverModes, InsertsAndExceptionsFromTheirDialogsReachTheTicket)
{
    // The page list mixes ranges, single pages and a blank after a comma: "1-3,5, 7-8" stands for
    // the six pages 1, 2, 3, 5, 7 and 8. The exception ranges 3-5 and 4-8 overlap and become 3-8.
    // The list of special pages then has 6 + 1 = 7 rows.
    const GuiRun result = print({},
                                "press AddInserts\n"
                                "expect InsertDialog shown\n"
                                "check AddInsertOptions on\n"
                                "type InsertedPages \"1-3,5, 7-8\"\n"
                                "choose InsertType Cardstock\n"
                                "expect InsertSummary = \"- Same as Job&#13;- Cardstock&#13;- "
                                "Same as Job\"\n"
                                "press InsertOK\n"
                                "expect InsertDialog hidden\n"
                                "press AddExceptions\n"
                                "type ExceptionPageRanges \"3-5, 4-8\"\n"
                                "choose ExceptionDuplex 1-Sided\n"
                                "press ExceptionOK\n"
                                "expect ExceptionDialog hidden\n"
                                "expect SpecialPagesList rows 7\n"
                                "press Print\n");
    ASSERT_EQ(result.run.exitStatus, 0) << sample.installation().log() << result.transcript;
    EXPECT_THAT(result.transcript, HasSubstr("> press AddInserts\n"
                                             "dialog InsertDialog \"Add Inserts\" opened\n"));
    EXPECT_THAT(result.transcript, HasSubstr("> press AddExceptions\n"
                                             "dialog ExceptionDialog \"Add Exceptions\" opened\n"));
    ASSERT_EQ(result.lpArguments.size(), 4u) << sample.installation().log();

    const std::string ticket = TicketOf(result.spooled);
    const std::string inserts = ElementOf(ticket, "insert-sheet");
    EXPECT_EQ(IntegersOf(inserts, "insert-after-page-number"),
              (std::vector<int>{1, 2, 3, 5, 7, 8}));
    // The round brackets matter: they make a list of six ones, one for each insert, while braces
    // would make a list of the two numbers 6 and 1.
    EXPECT_EQ(IntegersOf(inserts, "insert-count"), std::vector<int>(6, 1));
    const std::string overrides = ElementOf(ticket, "page-overrides");
    // The bounds are taken from the page ranges of the overrides only, so numbers elsewhere in the
    // ticket cannot mix with them.
    const std::string pages = ElementOf(overrides, "pages");
    // One override, for pages 3 to 8.
    EXPECT_EQ(overrides.find("<pages ", overrides.find("<pages ") + 1), std::string::npos);
    // Comparing with a list of one value also shows that there is a single range and not the two
    // that were typed.
    EXPECT_EQ(IntegersOf(pages, "lower-bound"), std::vector<int>{3});
    EXPECT_EQ(IntegersOf(pages, "upper-bound"), std::vector<int>{8});
    EXPECT_THAT(overrides, HasSubstr("<sides syntax=\"keyword\">one-sided</sides>"));
}

// A cover from the cover dialog; editing it and cancelling, after a choice that would drop it,
// keeps it as it was.
TEST_F(GuiDriverModes, CoverFromItsDialogSurvivesACancelledEdit)
{
    // During the edit, choosing "No Covers" sets the size back to "Same as Job" at once, while the
    // dialog is still open. Cancel therefore has to restore the earlier values. The list has one
    // row and the script selects it as row 1, so rows count from one.
    const GuiRun result = print({},
                                "press AddCovers\n"
                                "expect CoverDialog shown\n"
                                "choose CoverOptions \"Front Cover Only\"\n"
                                "choose CFSize Legal\n"
                                "expect CFMediaSummary = \"- Legal&#13;- Same as Job&#13;- Same "
                                "as Job\"\n"
                                "press CoverOK\n"
                                "expect CoverDialog hidden\n"
                                "expect SpecialPagesList rows 1\n"
                                "select SpecialPagesList 1\n"
                                "press SpecialPagesEdit\n"
                                "expect CoverDialog shown\n"
                                "expect CoverOptions = \"Front Cover Only\"\n"
                                "expect CFSize = Legal\n"
                                "choose CoverOptions \"No Covers\"\n"
                                "expect CFSize = \"Same as Job\"\n"
                                "press CoverCancel\n"
                                "expect CoverDialog hidden\n"
                                "expect SpecialPagesList rows 1\n"
                                "press Print\n");
    ASSERT_EQ(result.run.exitStatus, 0) << sample.installation().log() << result.transcript;
    // The same dialog serves for adding and editing and carries a different title when it is
    // opened from the list.
    EXPECT_THAT(result.transcript,
                HasSubstr("> press SpecialPagesEdit\ndialog CoverDialog \"Edit Covers\" opened\n"));
    ASSERT_EQ(result.lpArguments.size(), 4u) << sample.installation().log();

    const std::string ticket = TicketOf(result.spooled);
    // The ticket must still have the size chosen before the edit. The empty string for the back
    // cover means that the ticket has no such element, as the choice was the front cover only.
    EXPECT_THAT(ElementOf(ticket, "cover-front"), HasSubstr("na_legal_8.5x14in"));
    EXPECT_EQ(ElementOf(ticket, "cover-back"), "");
}

// Printer status at start: with status on and the device's address from the command line, the
// program asks the device in its model's dialect and shows the status frame.
TEST_F(GuiDriverModes, PrinterStatusFromTheDeviceShowsTheStatusFrame)
{
    // The server lives in the test itself and has to be running before the program starts, because
    // the program asks for the status while its window comes up.
    kest::test::DeviceServer device;
    ASSERT_TRUE(device.running());
    const std::string options =
        "/get-printer-attributes?requested-attributes=installable-options-actual-col";
    const std::string all = "/get-printer-attributes?requested-attributes=all";
    // Only the query for all attributes gets an answer here. The first query, for the installable
    // options, is given none, and the status frame must be shown nevertheless.
    device.answer(all,
                  "<printer-status><GeneralInfo printer-state=\"3\" "
                  "printer-state-message=\"Ready\"/></printer-status>");
    const GuiRun result = print({"BiDiActivation=BiDiOn", "BiDiIPAddress=" + device.address()},
                                "expect PrinterStatus shown\n"
                                "quit\n");
    EXPECT_EQ(result.run.exitStatus, 0) << sample.installation().log();
    EXPECT_THAT(result.transcript, HasSubstr("> expect PrinterStatus shown\n"));
    EXPECT_THAT(result.transcript, Not(HasSubstr("script stopped"))) << result.transcript;
    const std::vector<std::string> requests = device.requests();
    // The size is asserted before the list is indexed. The first two requests are compared in full
    // and in order, and the other two only by their number.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0], options);
    EXPECT_EQ(requests[1], all);
}

// The Ravel R1 reads its printer status over HTTPS: a device trusted through the setting
// StatusCAFile sees the four queries of a refresh over TLS, its installable options reach the
// dialog and the job lists show the completed job's completion time.
TEST(GuiDriverModesOfAnotherModel, RavelPrinterStatusOverHttpsShowsTheStatusFrame)
{
    // The server is started in its TLS mode, so the program must accept its certificate before any
    // query can arrive.
    kest::test::DeviceServer device(kest::test::DeviceServerMode::Tls);
    ASSERT_TRUE(device.running());
    const std::string attributes =
        "/get-printer-attributes?attributes-charset=utf-8&attributes-natural-language=en-us&"
        "document-format=application%2Foctet-stream&requested-attributes=";
    const std::string jobs =
        "/get-jobs?attributes-charset=utf-8&attributes-natural-language=en-us&";
    const std::string jobAttributes =
        "job-copies,job-id,job-id-from-client,job-name,job-originating-user-name,job-state,job-"
        "state-reasons,job-uri,job-message-from-operator";
    // The queries stand in the order in which the program must send them. The list is used twice:
    // its members select the answers set below, and the whole of it is compared with the requests
    // at the end. The two job queries differ in which jobs they ask for and in the date they want,
    // the creation of open jobs and the completion of finished ones.
    const std::vector<std::string> queries = {
        attributes + "installable-options-actual-col", attributes + "all",
        jobs +
            "which-jobs=not-completed&my-jobs=false&limit=50&requested-attributes=date-time-at-"
            "creation," +
            jobAttributes,
        jobs +
            "which-jobs=completed&my-jobs=false&limit=50&requested-attributes=date-time-at-"
            "completed," +
            jobAttributes};
    // The values must differ from what the dialog would show unasked, or the script could not tell
    // that they came from the device. It expects "4" as "4 Tray Units" and "0" as a duplex unit
    // that is off.
    device.answer(queries[0],
                  "<printer-status><InstallableOptions>"
                  "<option feature=\"InstOptLowerTrays\" value=\"4\"/>"
                  "<option feature=\"InstOptDuplexUnit\" value=\"0\"/>"
                  "</InstallableOptions></printer-status>");
    device.answer(queries[1],
                  "<printer-status><GeneralInfo printer-state=\"3\" "
                  "printer-state-message=\"Ready\"/></printer-status>");
    // An empty job list is a valid answer and must give an active list with no rows, not an error.
    device.answer(queries[2], "<printer-status><JobData></JobData></printer-status>");
    device.answer(queries[3],
                  "<printer-status><JobData><entry job-id=\"7\" job-name=\"/home/ann/report.ps\" "
                  "job-originating-user-name=\"ann\" job-state=\"9\" "
                  "date-time-at-completed=\"2026-12-14T10:00:00\"/></JobData></printer-status>");

    SampleInstallation sample(kRavelSample);
    Installation& installation = sample.installation();
    const fs::path root = installation.root();
    ASSERT_FALSE(root.empty());
    // The first lines check the main window with the device's options and the row counts. The
    // status window is opened afterwards, and "show" writes the completed jobs into the
    // transcript, where the checks below read them.
    auto environment = AddGuiQueue(sample, kRavelSample,
                                   "expect PrinterStatus shown\n"
                                   "expect InstOptLowerTrays = \"4 Tray Units\"\n"
                                   "expect InstOptDuplexUnit = off\n"
                                   "expect ActiveJobs rows 0\n"
                                   "expect CompletedJobs rows 1\n"
                                   "press StatusWindow\n"
                                   "show CompletedJobs\n"
                                   "quit\n");
    // Without this setting the program has no reason to trust the certificate of the test server.
    // It has to be in the environment before the run below starts.
    environment["KEST_StatusCAFile"] = device.certificateFile();
    const RunResult run =
        installation.run({"-dravel1-gui", "-uann", "-tReport", "-oBiDiActivation=BiDiOn",
                          "-oBiDiIPAddress=" + device.address(), "plain.ps"},
                         environment);
    const std::string transcript = installation.readFile("transcript.txt");
    EXPECT_EQ(run.exitStatus, 0) << transcript << installation.log();
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    EXPECT_THAT(transcript, HasSubstr("> expect PrinterStatus shown\n"));
    // The completed job's row: its name after the last "/", its owner, its state, and last the
    // time it was completed.
    EXPECT_THAT(transcript, HasSubstr(" 1 \"report.ps\" \"ann\" "));
    EXPECT_THAT(transcript, HasSubstr(" \"2026-12-14T10:00:00\"\n"));
    // Comparing the whole list fixes the number of queries too: there are four, and opening the
    // status window adds none in this run.
    EXPECT_EQ(device.requests(), queries);
}

// The Ravel R2 starts with printer status off: no status group, its own About title, the
// custom size follows a switch of its unit, and Print sends the job without an accounting
// prompt. In the settings dialog its installable options are the user's to set, and Cancel of
// their dialog puts the model configuration back.
TEST(GuiDriverModesOfAnotherModel, RavelR2StartsWithStatusOffAndConvertsTheCustomSize)
{
    SampleInstallation sample(kRavel2Sample);
    Installation& installation = sample.installation();
    ASSERT_FALSE(installation.root().empty());
    // The size is typed in inches and the unit is switched afterwards, so the millimetre fields
    // have to be converted: 8.5 x 25.4 = 215.9 and 11 x 25.4 = 279.4. OK is pressed with
    // millimetres chosen, and 215.9 mm reach the ticket as 21590 hundredths.
    auto environment = AddGuiQueue(sample, kRavel2Sample,
                                   "expect \"Model Label\" = \"&lt;span weight='bold' "
                                   "size='18432'&gt;Corvane Ravel R2&lt;&#47;span&gt;\"\n"
                                   "choose AdvPaperSize \"Custom Size\"\n"
                                   "press CustomPaper\n"
                                   "type PaperWidthInches 8.5\n"
                                   "type PaperHeightInches 11\n"
                                   "choose PaperUnits Millimeters\n"
                                   "expect PaperWidthMM = 215.9\n"
                                   "expect PaperHeightMM = 279.4\n"
                                   "press CustomPaperOK\n"
                                   "press Print\n");
    RunResult run =
        installation.run({"-dravel2-gui", "-uann", "-tReport", "plain.ps"}, environment);
    std::string transcript = installation.readFile("transcript.txt");
    ASSERT_EQ(run.exitStatus, 0) << transcript << installation.log();
    EXPECT_THAT(transcript, HasSubstr("> press Print\nprogram ended\n"));
    // The status group must not appear in the transcript at all, which is stronger than a check
    // that it is hidden.
    EXPECT_THAT(transcript, Not(HasSubstr("group PrinterStatus")));
    EXPECT_THAT(installation.readFile("lp/spooled"),
                HasSubstr("<x-dimension syntax=\"integer\">21590</x-dimension>"));

    // The new script replaces the one of the print run under the same name, so the environment
    // from above can be used again for the settings run.
    installation.writeFile("script.txt",
                           "expect InstOptLowerTrays enabled\n"
                           "expect InstOptFinisher enabled\n"
                           "expect InstOptModel enabled\n"
                           "expect InstOptModel = Standard\n"
                           "press InstallableOptions\n"
                           "expect InstallableOptionsDialog shown\n"
                           "choose InstallableModel Enhanced\n"
                           "expect InstOptModel = Enhanced\n"
                           "press InstallableOptionsCancel\n"
                           "expect InstallableOptionsDialog hidden\n"
                           "expect InstOptModel = Standard\n"
                           "quit\n");
    // In this mode the choice made in the dialog shows in InstOptModel at once, before OK. Cancel
    // therefore has to undo a change that is already in place, and the script checks the value
    // both before and after it.
    run = installation.run({"-MS", "ravel2-gui"}, environment);
    transcript = installation.readFile("transcript.txt");
    ASSERT_EQ(run.exitStatus, 0) << transcript << installation.log();
    EXPECT_EQ(transcript.find("script stopped"), std::string::npos) << transcript;
}

}  // namespace
}  // namespace kest::e2e
