// The GUI driver modes through the real kestrun, product plugin, sample model and headless GUI
// library: a script of user actions (setting GuiScript) drives the dialog, the transcript
// (setting GuiTranscript) shows what the user saw, and the settings file or the print stream
// shows what came of it.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PrintStreams.h"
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

std::string ReadModelFile(const std::string& name)
{
    std::ifstream in(fs::path(KEST_MODELS_DIR) / "TintaraT1" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct GuiRun {
    RunResult run;
    std::string transcript;
    std::vector<std::string> lpArguments;  // empty when nothing was printed
    std::string spooled;
};

class GuiDriverModes : public ::testing::Test {
  protected:
    void SetUp() override
    {
        Installation& installation = sample.installation();
        ASSERT_FALSE(installation.root().empty());
        installation.writeQueues(ReadModelFile("sample-queues.conf") + kGuiQueues);
        installation.writeFile("plain.ps", kTwoPagePostScript);
    }

    // Registers the sample model under another name with this GUI definition.
    void addModel(const std::string& name, const std::string& guiXML)
    {
        ModelFixture model;
        model.name = name;
        model.productPlugin = "plugins/libTintaraT1.so";
        model.featureXML = ReadModelFile("features.xml");
        model.constraintXML = ReadModelFile("constraints.xml");
        model.guiXML = guiXML;
        sample.installation().addModel(model);
    }

    GuiRun run(const std::vector<std::string>& arguments, const std::string& script)
    {
        Installation& installation = sample.installation();
        installation.writeFile("script.txt", script);
        std::error_code ignored;
        for (const char* file : {"transcript.txt", "lp/lp-args", "lp/spooled"}) {
            fs::remove(installation.root() / file, ignored);
        }
        auto environment = sample.environment();
        environment["KEST_GuiScript"] = (installation.root() / "script.txt").string();
        environment["KEST_GuiTranscript"] = (installation.root() / "transcript.txt").string();

        GuiRun result;
        result.run = installation.run(arguments, environment);
        result.transcript = installation.readFile("transcript.txt");
        std::istringstream lines(installation.readFile("lp/lp-args"));
        for (std::string line; std::getline(lines, line);) result.lpArguments.push_back(line);
        result.spooled = installation.readFile("lp/spooled");
        return result;
    }

    GuiRun print(const std::vector<std::string>& options, const std::string& script)
    {
        std::vector<std::string> arguments = {"-dtintara-gui", "-uann", "-tReport"};
        for (const std::string& option : options) arguments.push_back("-o" + option);
        arguments.push_back("plain.ps");
        return run(arguments, script);
    }

    SampleInstallation sample;
};

TEST_F(GuiDriverModes, GenerateSettingsSavesTheModelDefaultsWithTheUsersChanges)
{
    const GuiRun result = run({"-GS", "TintaraT1"},
                              "expect Print hidden\n"
                              "expect Configuration shown\n"
                              "choose InstOptFinisher \"Office Finisher\"\n"
                              "type Copies 3\n"
                              "press SaveSettings\n");
    ASSERT_EQ(result.run.exitStatus, 0) << sample.installation().log();
    EXPECT_THAT(result.transcript, HasSubstr("window Main \"Corvane Tintara T1\" opened\n"));
    EXPECT_THAT(result.transcript, HasSubstr("  button SaveSettings \"Save Settings\"\n"));
    EXPECT_THAT(result.transcript, HasSubstr("> press SaveSettings\nprogram ended\n"));

    const std::string settings = sample.installation().readFile(".settings");
    EXPECT_THAT(
        settings,
        HasSubstr("<installed-finisher syntax=\"keyword\">office-finisher</installed-finisher>"));
    EXPECT_THAT(
        settings,
        HasSubstr("<installed-lower-trays syntax=\"keyword\">none</installed-lower-trays>"));
    EXPECT_THAT(settings, HasSubstr("<copies syntax=\"integer\">3</copies>"));
    struct stat info {};
    ASSERT_EQ(stat((sample.installation().root() / ".settings").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(GuiDriverModes, ModifySettingsStartsFromTheQueuesTicketAndLeavesItAlone)
{
    const std::string queues = sample.installation().readFile("db/que.zdb");
    const GuiRun result = run({"-MS", "tintara"},
                              "expect InstOptFinisher = \"Office Finisher with Booklet Maker\"\n"
                              "expect InstOptLowerTrays = \"2-Tray Module\"\n"
                              "choose Duplex \"2-Sided, Long Edge\"\n"
                              "press SaveSettings\n");
    ASSERT_EQ(result.run.exitStatus, 0) << sample.installation().log();
    EXPECT_THAT(result.transcript, HasSubstr("> press SaveSettings\nprogram ended\n"));

    const std::string settings = sample.installation().readFile(".settings");
    EXPECT_THAT(settings, HasSubstr(">office-finisher-booklet-maker</installed-finisher>"));
    EXPECT_THAT(settings, HasSubstr(">two-tray-module</installed-lower-trays>"));
    EXPECT_THAT(settings, HasSubstr("<sides syntax=\"keyword\">two-sided-long-edge</sides>"));
    EXPECT_EQ(sample.installation().readFile("db/que.zdb"), queues);
}

// Secure print through the dialog: a passcode that is too short keeps the dialog open, a valid
// one lets the job print, and the job is the one the same options print without the dialog.
TEST_F(GuiDriverModes, SecurePrintAsksForThePasscodeAndPrintsTheNoUiJob)
{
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
    EXPECT_THAT(result.transcript, Not(HasSubstr("1234")));
    // The log has the PJL escape "%-12345X", but never the passcode.
    std::string log = sample.installation().log();
    for (std::size_t at; (at = log.find("12345X")) != std::string::npos;) log.erase(at, 6);
    EXPECT_THAT(log, Not(HasSubstr("1234")));

    ASSERT_EQ(result.lpArguments.size(), 4u) << sample.installation().log();
    EXPECT_EQ(result.spooled, ReadGolden("secure.kdw"));
}

// The accounting prompt rule of the Print button, with the sample model's prompt types.
TEST_F(GuiDriverModes, PrintButtonAsksForAccountingIDsByThePromptRule)
{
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
        SCOPED_TRACE(::testing::Message()
                     << c.accounting << " " << c.prompt << " " << c.colorMode << " " << c.jobType);
        const GuiRun result =
            print({std::string("JBAEnabled=") + c.accounting, std::string("AcctPrompt=") + c.prompt,
                   std::string("ColorMode=") + c.colorMode, std::string("JobType=") + c.jobType},
                  "press Print\n");
        ASSERT_EQ(result.run.exitStatus, 0) << sample.installation().log();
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
    const GuiRun result = print({"JBAEnabled=AccountingStandard", "AcctPrompt=AcctPromptAlways"},
                                "press Print\n"
                                "expect NetworkAccounting hidden\n"
                                "expect AccountingOK disabled\n"
                                "type JBAUserID ann\n"
                                "type JBAAccountID 4711\n"
                                "expect AccountingOK enabled\n"
                                "press AccountingOK\n");
    ASSERT_EQ(result.run.exitStatus, 0) << sample.installation().log();
    EXPECT_THAT(result.transcript,
                HasSubstr("> press AccountingOK\n"
                          "dialog CorvaneJBADialog \"Corvane Standard Accounting\" closed\n"
                          "program ended\n"));
    ASSERT_EQ(result.lpArguments.size(), 4u);
    EXPECT_THAT(result.spooled, HasSubstr("4711"));
}

// A GUI definition that cannot be built: the print branch prints without the dialog. (The
// driver database tool refuses a GUI definition that is not well-formed, so the driver never
// reads one; the director's tests cover it.)
TEST_F(GuiDriverModes, BrokenGuiDefinitionPrintsWithoutTheDialog)
{
    const std::string gui = ReadModelFile("gui.xml");
    std::string missingCallback = gui;
    missingCallback.replace(missingCallback.find("\"DelayDialogOK\""), 15, "\"NoSuchCallback\"");
    std::string missingLibrary = gui;
    missingLibrary.replace(missingLibrary.find("kestlib/libguikit.so"), 20, "kestlib/libnogui.so");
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
    for (const auto& c : cases) ASSERT_NO_FATAL_FAILURE(addModel(c.model, c.guiXML));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.queue);
        const GuiRun result =
            run({std::string("-d") + c.queue, "-uann", "-tReport", "plain.ps"}, "press Print\n");
        ASSERT_EQ(result.run.exitStatus, 0) << sample.installation().log();
        const auto log = sample.installation().logLines();
        EXPECT_THAT(log, Contains(HasSubstr(c.logged)));
        EXPECT_THAT(
            log,
            Contains("FATAL/Application:  Couldn't process GUI data - reverting to NoUI Printing"));
        EXPECT_EQ(result.transcript, "");
        ASSERT_EQ(result.lpArguments.size(), 4u);
        EXPECT_EQ(result.spooled, ReadGolden("plain.kdw"));
    }
}

// ---- Special pages through their add dialogs ----

// The element of a ticket from its start tag to its end tag ("" when the ticket has none).
std::string ElementOf(const std::string& ticket, const std::string& name)
{
    const std::size_t start = ticket.find("<" + name + " ");
    const std::string end = "</" + name + ">";
    const std::size_t stop = ticket.find(end, start);
    if (start == std::string::npos || stop == std::string::npos) return "";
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
    EXPECT_EQ(IntegersOf(inserts, "insert-count"), std::vector<int>(6, 1));
    const std::string overrides = ElementOf(ticket, "page-overrides");
    const std::string pages = ElementOf(overrides, "pages");
    // One override, for pages 3 to 8.
    EXPECT_EQ(overrides.find("<pages ", overrides.find("<pages ") + 1), std::string::npos);
    EXPECT_EQ(IntegersOf(pages, "lower-bound"), std::vector<int>{3});
    EXPECT_EQ(IntegersOf(pages, "upper-bound"), std::vector<int>{8});
    EXPECT_THAT(overrides, HasSubstr("<sides syntax=\"keyword\">one-sided</sides>"));
}

// A cover from the cover dialog; editing it and cancelling, after a choice that would drop it,
// keeps it as it was.
TEST_F(GuiDriverModes, CoverFromItsDialogSurvivesACancelledEdit)
{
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
    EXPECT_THAT(result.transcript,
                HasSubstr("> press SpecialPagesEdit\ndialog CoverDialog \"Edit Covers\" opened\n"));
    ASSERT_EQ(result.lpArguments.size(), 4u) << sample.installation().log();

    const std::string ticket = TicketOf(result.spooled);
    EXPECT_THAT(ElementOf(ticket, "cover-front"), HasSubstr("na_legal_8.5x14in"));
    EXPECT_EQ(ElementOf(ticket, "cover-back"), "");
}

}  // namespace
}  // namespace kest::e2e
