// The job ticket through the real kestrun, product plugin and sample model: a job whose ticket
// holds every part the plugin writes, and the round trip of a printed job's ticket through a job
// ticket file (-oJT) and through the queue's default ticket. Over every current model: settings
// saved in the queue settings window print from -oJT as the window prints them, a saved job's
// ticket comes back as that saved job, and Defaults and a ticket loaded in the window start from
// the model's defaults with the queue's default ticket over them.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include <gtest/gtest.h>
#include <testsupport/Files.h>

#include "PrintStreams.h"
#include "SampleInstallation.h"
#include "SampleJobs.h"

namespace kest::e2e {
namespace {

std::string ModelFile(const std::string& name)
{
    std::ifstream in(std::string(KEST_MODELS_DIR) + "/TintaraT1/" + name, std::ios::binary);
    return test::ReadStream(in);
}

// One element per line, for a golden file that shows changes line by line.
std::string Lines(std::string ticket)
{
    for (std::size_t at = ticket.find("><"); at != std::string::npos;
         at = ticket.find("><", at + 2)) {
        ticket.insert(at + 1, "\n");
    }
    return ticket + "\n";
}

// Inserts and exception pages reach a job without a dialog only through a ticket: this one holds an
// insert after page 2 and an exception for pages 3 to 5.
const char* const kSpecialPagesTicket =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<vrmk-job-ticket><job-template-attributes><insert-sheet syntax="1setOf"><value syntax="collection"><insert-after-page-number syntax="integer">2</insert-after-page-number><insert-count syntax="integer">2</insert-count><media-col syntax="collection"><media-size-name syntax="keyword">na_letter_8.5x11in</media-size-name><media-type syntax="keyword">cardstock</media-type></media-col></value></insert-sheet><page-overrides syntax="1setOf"><value syntax="collection"><pages syntax="1setOf"><value syntax="rangeOfInteger"><lower-bound syntax="integer">3</lower-bound><upper-bound syntax="integer">5</upper-bound></value></pages><sides syntax="keyword">one-sided</sides><media-col syntax="collection"><media-color syntax="keyword">yellow</media-color></media-col></value></page-overrides></job-template-attributes><operation-attributes/></vrmk-job-ticket>
)";

class JobTicketsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(sample.installation().root().empty());
        sample.installation().writeFile("plain.ps", kTwoPagePostScript);
        sample.installation().writeFile("pages.ticket", kSpecialPagesTicket);
    }

    // The ticket of the job printed with these options.
    std::string printedTicket(const std::vector<std::string>& options)
    {
        const PrintResult result = sample.print("plain.ps", options);
        EXPECT_EQ(result.run.exitStatus, 0) << sample.installation().log();
        EXPECT_FALSE(result.spooled.empty()) << sample.installation().log();
        return TicketOf(result.spooled);
    }

    // Runs kestrun with the arguments and the dialog driven by the script; the ticket of what it
    // printed (empty when it printed nothing).
    std::string runDialog(const std::vector<std::string>& arguments, const std::string& script)
    {
        Installation& installation = sample.installation();
        installation.writeFile("script.txt", script);
        std::error_code ignored;
        std::filesystem::remove(installation.root() / "lp" / "spooled", ignored);
        auto environment = sample.environment();
        environment["KEST_GuiScript"] = (installation.root() / "script.txt").string();
        environment["KEST_GuiTranscript"] = (installation.root() / "transcript.txt").string();
        const RunResult run = installation.run(arguments, environment);
        EXPECT_EQ(run.exitStatus, 0) << installation.log();
        EXPECT_EQ(installation.readFile("transcript.txt").find("script stopped"), std::string::npos)
            << installation.readFile("transcript.txt");
        return TicketOf(installation.readFile("lp/spooled"));
    }

    // The ticket of a LAN fax job sent from the dialog to one recipient typed there, with these
    // options; a fax job without a dialog has nobody to name its recipients and is not printed.
    std::string faxTicket(const std::vector<std::string>& options)
    {
        writeQueues(ModelFile("sample-queue-defaults.xml"));
        std::vector<std::string> arguments = {"-dtintara-gui", "-uann"};
        for (const std::string& option : options) arguments.push_back("-o" + option);
        arguments.push_back("plain.ps");
        return runDialog(arguments, std::string("choose JobType \"LAN Fax\"\n") +
                                        kAddFaxRecipientAnnLee + "press FaxOK\npress Print\n");
    }

    // The sample queues with the given default ticket and a queue "tintara-gui" that shows the
    // dialog.
    void writeQueues(const std::string& defaultTicket)
    {
        sample.installation().writeFile("sample-queue-defaults.xml", defaultTicket);
        sample.installation().writeQueues(
            ModelFile("sample-queues.conf") +
            "\n[queue tintara-gui]\ntransmit = tintara-kdw\nlpd = tintara-raw\n"
            "model = TintaraT1\nui = yes\nticket-file = sample-queue-defaults.xml\n");
    }

    SampleInstallation sample;
};

TEST_F(JobTicketsTest, AFaxJobTicketHoldsEveryPart)
{
    const std::string ticket = faxTicket({
        "JT=pages.ticket",
        "LanFax Resolution=LanFaxResolutionSuperFine",
        "LanFax Send Speed=LanFaxSpeedForced",
        "LanFaxConfSheet=ConfSheetNever",
        "Sender Fax Name=Ann <Sales> & Co",
        "Sender Fax Number=+49 30 555",
        "LanFax Credit Card=CreditCardOn",
        "LanFax Credit Card Info=4111 2222",
        "AdvPaperSize=AdvSizeA4",
        "AdvPaperType=AdvTypeTransparency",
        "SeparatorType=PrintedSeparator",
        "SeparatorColor=SeparatorBlue",
        "PrintQuality=PrintQualityEnhanced",
        "CoverOptions=FrontBackCoversDifferent",
        "CFPrinting=CoverPrintSide1",
        "CFSize=SPSizeA4",
        "CFType=SPTypeCardstock",
        "CBColor=SPColorBlue",
        "JBAEnabled=AccountingStandard",
        "AcctPrompt=AcctPromptNever",
        "AcctType=AcctTypeGroup",
        "JBAAccountID=G-4711",
    });
    EXPECT_EQ(Lines(ticket), Golden("fax-job.vrmk", Lines(ticket)));
    // Neither the card number nor the account id goes into the log.
    const std::string log = sample.installation().log();
    for (const char* secret : {"4111 2222", "34313131", "G-4711"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST_F(JobTicketsTest, APrintedTicketComesBackThroughATicketFileAndAsQueueDefaults)
{
    const std::vector<std::string> options = {
        "JT=pages.ticket",
        "JobType=JobTypeProof",
        "Copies=3",
        "Collation=Uncollated",
        "ColorMode=ColorModeBlack",
        "AdvPaperSize=AdvSizeA4",
        "AdvPaperColor=AdvColorIvory",
        "Duplex=DuplexLongEdge",
        "PrintQuality=PrintQualityHighResolution",
        "Stapling=Staple1",
        "Punching=Punch2Hole",
        "CoverOptions=FrontBackCoversSame",
        "CFPrinting=CoverPrintBoth",
        "CBPrinting=CoverPrintBoth",
        "CFColor=SPColorGreen",
        "CBColor=SPColorGreen",
        "JBAEnabled=AccountingNetwork",
        "JBAUserID=ann",
        "JBAAccountID=N-42",
    };
    const std::string first = printedTicket(options);
    ASSERT_NE(first.find("<proof-print "), std::string::npos) << first;
    ASSERT_NE(
        first.find("<value syntax=\"integer\">20</value><value syntax=\"integer\">90</value>"),
        std::string::npos)
        << first;
    ASSERT_NE(first.find("<insert-sheet "), std::string::npos) << first;
    sample.installation().writeFile("first.ticket", first);

    // The accounting switch belongs to the queue: a job ticket does not set it. Nor does it carry
    // the user ID, which network accounting needs without a window.
    EXPECT_EQ(printedTicket({"JT=first.ticket", "JBAEnabled=AccountingNetwork", "JBAUserID=ann"}),
              first);

    // As the queue's default ticket, with the queue's hardware and accounting.
    const std::string queueTicket = ModelFile("sample-queue-defaults.xml");
    const std::string hardwareOpen = "<job-template-attributes>";
    const std::size_t from = queueTicket.find(hardwareOpen) + hardwareOpen.size();
    const std::string hardware =
        queueTicket.substr(from, queueTicket.find("</job-template-attributes>") - from);
    std::string defaults = first;
    defaults.insert(
        defaults.find(hardwareOpen) + hardwareOpen.size(),
        hardware +
            "<installed-accounting syntax=\"keyword\">network-accounting</installed-accounting>");
    writeQueues(defaults);
    EXPECT_EQ(printedTicket({"JBAUserID=ann"}), first);
}

TEST_F(JobTicketsTest, GeneratedSettingsServeAsAQueuesDefaults)
{
    EXPECT_EQ(runDialog({"-GS", "TintaraT1"},
                        "choose InstOptFinisher \"Office Finisher\"\n"
                        "choose Stapling \"2 Staples\"\n"
                        "type Copies 3\n"
                        "press SaveSettings\n"),
              "");
    const std::string settings = sample.installation().readFile(".settings");
    ASSERT_NE(settings.find(
                  "<installed-finisher syntax=\"keyword\">office-finisher</installed-finisher>"),
              std::string::npos)
        << settings;
    writeQueues(settings);
    const std::string ticket = printedTicket({});
    EXPECT_NE(ticket.find("<copies syntax=\"integer\">3</copies>"), std::string::npos) << ticket;
    EXPECT_NE(
        ticket.find(
            "<finishings syntax=\"1setOf\"><value syntax=\"integer\">28</value></finishings>"),
        std::string::npos)
        << ticket;
}

TEST_F(JobTicketsTest, TheTicketDialogsSaveAndLoadAJobsSettings)
{
    writeQueues(ModelFile("sample-queue-defaults.xml"));
    const std::vector<std::string> print = {"-dtintara-gui", "-uann", "plain.ps"};
    // Saved, not printed.
    EXPECT_EQ(runDialog(print,
                        "type Copies 4\n"
                        "choose JobType \"Proof Print\"\n"
                        "press SaveTicket\n"
                        "type SaveTicketPath saved.ticket\n"
                        "press SaveTicketOK\n"
                        "quit\n"),
              "");
    ASSERT_NE(sample.installation().readFile("saved.ticket").find("<proof-print "),
              std::string::npos);
    // A ticket that cannot be read, or holds a value the model cannot take, leaves the settings
    // as they are; the saved one replaces them.
    std::string refused = sample.installation().readFile("saved.ticket");
    refused.replace(refused.find(">4</copies>"), 3, ">20abc<");
    sample.installation().writeFile("refused.ticket", refused);
    const std::string ticket = runDialog(print,
                                         "type Copies 2\n"
                                         "press LoadTicket\n"
                                         "type LoadTicketPath missing.ticket\n"
                                         "press LoadTicketOK\n"
                                         "expect Copies = 2\n"
                                         "press LoadTicket\n"
                                         "type LoadTicketPath refused.ticket\n"
                                         "press LoadTicketOK\n"
                                         "expect Copies = 2\n"
                                         "press LoadTicket\n"
                                         "type LoadTicketPath saved.ticket\n"
                                         "press LoadTicketOK\n"
                                         "expect Copies = 4\n"
                                         "press Print\n");
    EXPECT_NE(ticket.find("<proof-print "), std::string::npos) << ticket;
    EXPECT_NE(ticket.find("<copies syntax=\"integer\">4</copies>"), std::string::npos) << ticket;
}

TEST_F(JobTicketsTest, TheSpecialPagesTabListsATicketsPagesAndDeletesOneCover)
{
    // Both covers on different media, an insert and an exception.
    const std::string pages =
        printedTicket({"JT=pages.ticket", "CoverOptions=FrontBackCoversDifferent",
                       "CFSize=SPSizeA4", "CBSize=SPSizeLetter", "CBPrinting=CoverPrintBoth"});
    ASSERT_NE(pages.find("<cover-back "), std::string::npos) << pages;
    sample.installation().writeFile("covers.ticket", pages);
    writeQueues(ModelFile("sample-queue-defaults.xml"));
    const std::string ticket =
        runDialog({"-dtintara-gui", "-uann", "-oJT=covers.ticket", "plain.ps"},
                  "expect SpecialPagesList rows 4\n"
                  "expect SpecialPagesDelete disabled\n"
                  "select SpecialPagesList Back\n"
                  "press SpecialPagesDelete\n"
                  "expect SpecialPagesList rows 3\n"
                  "press Print\n");
    EXPECT_NE(ticket.find("<cover-front "), std::string::npos) << ticket;
    EXPECT_EQ(ticket.find("cover-back"), std::string::npos) << ticket;
    EXPECT_NE(ticket.find("<insert-sheet "), std::string::npos) << ticket;
    EXPECT_NE(ticket.find("<page-overrides "), std::string::npos) << ticket;
}

TEST_F(JobTicketsTest, ADelayedFaxTicketLoadsAsAFaxJob)
{
    const std::string fax = faxTicket(
        {"LanFax Send Time=LanFaxSendLater", "SendAtHr=9", "SendAtMin=15", "SendAtAmPm=SendAtAM"});
    ASSERT_NE(fax.find("<fax-out-col syntax=\"collection\"><output-quality"), std::string::npos)
        << fax;
    ASSERT_NE(fax.find("<job-hold-until-time syntax=\"dateTime\">"), std::string::npos) << fax;
    sample.installation().writeFile("fax.ticket", fax);
    // Loaded, it is a fax job at once: Print first asks for the recipients (the ticket's are not
    // read back).
    const std::string loaded = runDialog({"-dtintara-gui", "-uann", "-oJT=fax.ticket", "plain.ps"},
                                         "expect JobType = \"LAN Fax\"\n"
                                         "press Print\n"
                                         "expect \"Lan Fax Window\" shown\n"
                                         "press FaxAddRecipient\n"
                                         "type RecipientName Bob\n"
                                         "type RecipientFaxNumber 777\n"
                                         "press AddRecipientOK\n"
                                         "press FaxOK\n"
                                         "press Print\n");
    EXPECT_NE(loaded.find("<fax-out-col "), std::string::npos) << loaded;
    EXPECT_NE(loaded.find(">Bob</recipient-name>"), std::string::npos) << loaded;
    // The hold time is not read back: the fax goes at once.
    EXPECT_EQ(loaded.find("job-hold-until-time"), std::string::npos) << loaded;
}

// ---- The current models' saved settings, Defaults and tickets loaded in the window ----

// A current model of the sample installation, with what its window offers that the others lack.
struct CurrentModelRow {
    SampleModel sample;
    // Script lines of choices only some models offer, saved with the settings.
    const char* ownChoices;
    // A saved job with a passcode (and, where the model chooses it, printed as it is saved), given
    // on the command line with its passcode.
    std::vector<std::string> passcodeSavedJob;
};

void PrintTo(const CurrentModelRow& row, std::ostream* out)
{
    *out << row.sample.model;
}

const std::vector<std::string> kPrintedSecureSave = {
    "JobType=JobTypeSaved", "SaveAndPrint=SaveJobAndPrint", "SaveSecureJob=SaveSecureJobOn"};
const std::vector<std::string> kPrivateSave = {"JobType=JobTypeSaved",
                                               "SavePublicPrivateJob=SavedJobPrivate"};

const CurrentModelRow kCurrentModelRows[] = {
    {kTintaraSample, "type LightenDarken 3\n", kPrintedSecureSave},
    {kOpalisSample, "type LightenDarken 3\n", kPrintedSecureSave},
    {kRavelSample, "type LightenDarken 3\n", kPrivateSave},
    {kRavel2Sample, "type LightenDarken 3\n", kPrivateSave},
    // A monochrome printer: no lightness.
    {kRavelR3Sample, "", kPrintedSecureSave},
};

// What a script's "show Main" wrote, each one in turn.
std::vector<std::string> MainWindowShown(const std::string& transcript)
{
    std::vector<std::string> shown;
    const std::string command = "> show Main\n";
    for (std::size_t at = transcript.find(command); at != std::string::npos;
         at = transcript.find(command, at + 1)) {
        const std::size_t from = at + command.size();
        shown.push_back(transcript.substr(from, transcript.find("\n> ", from) - from));
    }
    return shown;
}

class CurrentModelSettings : public ::testing::TestWithParam<CurrentModelRow> {
  protected:
    CurrentModelSettings() : sample(GetParam().sample) {}

    void SetUp() override
    {
        Installation& installation = sample.installation();
        ASSERT_FALSE(installation.root().empty());
        installation.writeFile("plain.ps", kTwoPagePostScript);
        installation.writeFile("ticket.xml", ModelFile("sample-ticket.xml"));
        // The sample queue with the dialog, and a queue without any hardware in its ticket, with
        // and without the dialog.
        const std::string queues = ModelData("sample-queues.conf");
        const std::size_t ticket = queues.find("\nticket");
        ASSERT_NE(ticket, std::string::npos) << queues;
        const std::string ticketLine =
            queues.substr(ticket + 1, queues.find('\n', ticket + 1) - ticket - 1);
        const std::string bare =
            "ticket = <vrmk-job-ticket><job-template-attributes></job-template-attributes>"
            "<operation-attributes></operation-attributes></vrmk-job-ticket>";
        std::string added;
        for (const auto& [suffix, ui, line] :
             {std::tuple{"-gui", "yes", ticketLine}, std::tuple{"-bare", "no", bare},
              std::tuple{"-bare-gui", "yes", bare}}) {
            added += std::string("\n[queue ") + queue() + suffix +
                     "]\ntransmit = " + GetParam().sample.transmitQueue + "\nlpd = " + queue() +
                     "-raw\nmodel = " + GetParam().sample.model + "\nui = " + ui + "\n" + line +
                     "\n";
        }
        installation.writeQueues(queues + added);
    }

    std::string queue() const { return GetParam().sample.queue; }

    // A file of the model's own data.
    std::string ModelData(const std::string& name) const
    {
        std::ifstream in(std::string(KEST_MODELS_DIR) + "/" + GetParam().sample.model + "/" + name,
                         std::ios::binary);
        return test::ReadStream(in);
    }

    struct Run {
        RunResult run;
        std::string transcript;
        std::string spooled;  // empty when nothing was printed
    };

    // kestrun with the arguments, its window played by the script when there is one.
    Run run(std::vector<std::string> arguments, const std::string& script = "")
    {
        Installation& installation = sample.installation();
        std::error_code ignored;
        for (const char* file : {"transcript.txt", "lp/spooled"})
            std::filesystem::remove(installation.root() / file, ignored);
        auto environment = sample.environment();
        if (!script.empty()) {
            installation.writeFile("script.txt", script);
            environment["KEST_GuiScript"] = (installation.root() / "script.txt").string();
            environment["KEST_GuiTranscript"] = (installation.root() / "transcript.txt").string();
        }
        Run result;
        result.run = installation.run(arguments, environment);
        result.transcript = installation.readFile("transcript.txt");
        result.spooled = installation.readFile("lp/spooled");
        return result;
    }

    // A job of plain.ps as "ann" on the queue (with its dialog played by the script, else
    // without a dialog), with the -o options.
    Run job(const std::string& onQueue, const std::vector<std::string>& options,
            const std::string& script = "")
    {
        std::vector<std::string> arguments = {"-d" + onQueue, "-uann", "-tReport"};
        if (script.empty()) arguments.push_back("-oNoUi");
        for (const std::string& option : options) arguments.push_back("-o" + option);
        arguments.push_back("plain.ps");
        Run result = run(arguments, script);
        EXPECT_EQ(result.run.exitStatus, 0) << sample.installation().log() << result.transcript;
        EXPECT_EQ(result.transcript.find("script stopped"), std::string::npos) << result.transcript;
        EXPECT_FALSE(result.spooled.empty()) << sample.installation().log();
        return result;
    }

    SampleInstallation sample;
};

// Defaults brings the window back to what it showed when it opened: the model's defaults with the
// queue's default ticket over them (which names the queue's hardware alone), in the queue's
// settings window and in the model's, the About texts included.
TEST_P(CurrentModelSettings, DefaultsShowsTheWindowAsItOpened)
{
    const std::string script =
        "show Main\n"
        "choose Duplex \"2-Sided, Long Edge\"\n"
        "choose InstOptFinisher \"Not Installed\"\n"
        "type Copies 3\n"
        "press Defaults\n"
        "expect Duplex = 1-Sided\n"
        "expect Copies = 1\n"
        "show Main\n"
        "quit\n";
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-MS", queue()},
          std::vector<std::string>{"-GS", GetParam().sample.model}}) {
        SCOPED_TRACE(arguments.front());
        const Run window = run(arguments, script);
        EXPECT_EQ(window.run.exitStatus, 0) << window.transcript;
        const std::vector<std::string> shown = MainWindowShown(window.transcript);
        ASSERT_EQ(shown.size(), 2u) << window.transcript;
        EXPECT_EQ(shown[1], shown[0]);
    }
}

// In a print window, Defaults and a loaded ticket start from the model's defaults with the queue's
// ticket over them: the choices made in the window and those of the command line (a ticket's
// cover among them) go, what the ticket lacks prints as the model's default.
TEST_P(CurrentModelSettings, DefaultsAndALoadedTicketPrintWhatTheQueueAndTheTicketSay)
{
    sample.installation().writeFile(
        "cover.ticket",
        "<vrmk-job-ticket><job-template-attributes><cover-front syntax=\"collection\"><media-col "
        "syntax=\"collection\"><media-type syntax=\"keyword\">cardstock</media-type></media-col>"
        "</cover-front></job-template-attributes></vrmk-job-ticket>");
    const std::vector<std::string> options = {"JT=cover.ticket", "Duplex=DuplexLongEdge",
                                              "Copies=3"};
    const std::string chosen = "choose AdvPaperTray \"Tray 2\"\n";
    const Run defaults = job(queue() + "-gui", options, chosen + "press Defaults\npress Print\n");
    const Run loaded =
        job(queue() + "-gui", options,
            chosen +
                "press LoadTicket\ntype LoadTicketPath ticket.xml\npress LoadTicketOK\n"
                "press Print\n");
    sample.installation().setBuildPolicy(BuildPolicy::Plain);
    EXPECT_EQ(Normalised(defaults.spooled), Normalised(job(queue() + "-gui", {}).spooled));
    EXPECT_EQ(Normalised(loaded.spooled),
              Normalised(job(queue() + "-gui", {"JT=ticket.xml"}).spooled));
}

// Settings saved in a queue's settings window print from -oJT as that window prints them: the
// installable options they hold (over a queue whose own ticket names no finisher) and the choices
// no ticket element names (the booklet and its options, the orientation, the toner saver, the
// lightness).
TEST_P(CurrentModelSettings, SavedSettingsPrintAsTheWindowPrintsThem)
{
    const std::string choices = std::string(
                                    "choose Stapling \"1 Staple\"\n"
                                    "choose PageLayout Booklet\n"
                                    "press BookletOptions\n"
                                    "type GutterValue 36\n"
                                    "check NUpOutlines on\n"
                                    "press BookletOptionsOK\n"
                                    "choose Orientation Landscape\n"
                                    "check TonerSaver on\n") +
                                GetParam().ownChoices;
    const Run saved =
        run({"-MS", queue() + "-bare"},
            "choose InstOptFinisher \"Office Finisher\"\n" + choices + "press SaveSettings\n");
    ASSERT_EQ(saved.run.exitStatus, 0) << saved.transcript;
    const Run fromSettings = job(queue() + "-bare", {"JT=.settings"});
    // The installable options are the settings window's: the print window takes them from the
    // command line.
    sample.installation().setBuildPolicy(BuildPolicy::Plain);
    const Run window =
        job(queue() + "-bare-gui", {"InstOptFinisher=FinisherOffice"}, choices + "press Print\n");
    ASSERT_NE(window.spooled.find("<value syntax=\"integer\">20</value>"), std::string::npos)
        << TicketOf(window.spooled);
    ASSERT_NE(window.spooled.find("%%CVQ C3DBMIncluded"), std::string::npos);
    EXPECT_EQ(Normalised(fromSettings.spooled), Normalised(window.spooled));

    // Settings saved for another model, and any other ticket, hold another printer's hardware:
    // the queue's own stays (no finisher, so no staple). The choices beyond the ticket are the
    // settings' all the same.
    Installation& installation = sample.installation();
    std::string settings = installation.readFile(".settings");
    const std::string model = std::string(">") + GetParam().sample.model + "</settings-model>";
    const std::size_t savedFor = settings.find(model);
    ASSERT_NE(savedFor, std::string::npos) << settings;
    installation.writeFile(
        "other-model.settings",
        std::string(settings).replace(savedFor, model.size(), ">OtherModel</settings-model>"));
    const std::size_t own = settings.find("<queue-settings ");
    ASSERT_NE(own, std::string::npos);
    const std::string close = "</queue-settings>";
    installation.writeFile("job.ticket",
                           settings.erase(own, settings.find(close) + close.size() - own));
    for (const bool otherModel : {true, false}) {
        const std::string ticket = otherModel ? "other-model.settings" : "job.ticket";
        SCOPED_TRACE(ticket);
        const std::string job = this->job(queue() + "-bare", {"JT=" + ticket}).spooled;
        EXPECT_NE(job.find("<value syntax=\"integer\">3</value>"), std::string::npos)
            << TicketOf(job);
        EXPECT_EQ(job.find("%%CVQ C3DBMIncluded") != std::string::npos, otherModel);
        EXPECT_EQ(installation.logContains("The settings were saved for OtherModel - the "
                                           "installable options they hold are not applied"),
                  otherModel)
            << installation.log();
    }
}

// A saved job's ticket comes back as that saved job: printed as it is saved, with a passcode or
// private. The ticket file's passcode is not read back: given again, the job is the same; without
// it the job is refused rather than stored open.
TEST_P(CurrentModelSettings, ASavedJobsTicketComesBackAsThatSavedJob)
{
    sample.installation().setBuildPolicy(BuildPolicy::Plain);
    std::vector<std::string> options = GetParam().passcodeSavedJob;
    options.insert(options.end(), {"SecureSavedPassCode=4321", "SecureSavedConfirmPass=4321"});
    const std::string first = TicketOf(job(queue(), options).spooled);
    ASSERT_NE(first.find("encryption syntax=\"keyword\">wrafemx-oawwaq-9<"), std::string::npos)
        << first;
    sample.installation().writeFile("saved.ticket", first);
    EXPECT_EQ(TicketOf(job(queue(), {"JT=saved.ticket", "SecureSavedPassCode=4321"}).spooled),
              first);

    const Run refused = run({"-d" + queue(), "-oNoUi", "-oJT=saved.ticket", "plain.ps"});
    EXPECT_EQ(refused.run.exitStatus, 1) << sample.installation().log();
    EXPECT_EQ(refused.spooled, "");
    EXPECT_TRUE(sample.installation().logContains("No valid passcode for the secure saved job"))
        << sample.installation().log();
}

INSTANTIATE_TEST_SUITE_P(CurrentModels, CurrentModelSettings,
                         ::testing::ValuesIn(kCurrentModelRows),
                         [](const ::testing::TestParamInfo<CurrentModelRow>& info) {
                             return std::string(info.param.sample.model);
                         });

// ---- Every choice comes back as the window printed it ----------------------------------------

// What a window's transcript lists of one control: "  menu Stapling "Stapling": "None"",
// "    option Staple1 "1 Staple" (disabled)", "  entry PassCode "Passcode": ****".
struct ListedControl {
    std::string kind;
    std::string id;
    std::string rest;
    bool disabled = false;
};

std::optional<ListedControl> ListedLine(const std::string& line)
{
    static const std::regex listed(
        R"(^\s*(menu|option|check|entry|button|list) ("[^"]*"|\S+) (.*)$)");
    std::smatch match;
    if (!std::regex_match(line, match, listed)) return std::nullopt;
    ListedControl control{match[1].str(), match[2].str(), match[3].str()};
    if (control.id.front() == '"') control.id = control.id.substr(1, control.id.size() - 2);
    const std::string mark = " (disabled)";
    control.disabled =
        control.rest.size() >= mark.size() &&
        control.rest.compare(control.rest.size() - mark.size(), mark.size(), mark) == 0;
    return control;
}

// The lines the transcript wrote after each time the script took the action, in turn.
std::vector<std::vector<std::string>> LinesAfter(const std::string& transcript,
                                                 const std::string& action)
{
    std::vector<std::vector<std::string>> runs;
    std::istringstream lines(transcript);
    bool taking = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("> ", 0) == 0) {
            taking = line == "> " + action;
            if (taking) runs.emplace_back();
            continue;
        }
        if (taking) runs.back().push_back(line);
    }
    return runs;
}

// A menu as "show MENU" lists it: the option it shows and the options the rules leave the user.
struct ShownMenu {
    std::string shown;
    std::vector<std::pair<std::string, std::string>> offered;  // name, text
};

ShownMenu MenuListed(const std::vector<std::string>& lines)
{
    ShownMenu menu;
    for (const std::string& line : lines) {
        const std::optional<ListedControl> control = ListedLine(line);
        if (!control) continue;
        if (control->kind == "menu") {
            const std::size_t quote = control->rest.find(": \"");
            if (quote != std::string::npos)
                menu.shown = control->rest.substr(quote + 3, control->rest.rfind('"') - quote - 3);
        } else if (control->kind == "option" && !control->disabled) {
            menu.offered.emplace_back(control->id,
                                      control->rest.substr(1, control->rest.find('"', 1) - 1));
        }
    }
    return menu;
}

// A script word: quoted where it holds a blank.
std::string Word(const std::string& word)
{
    return word.find(' ') == std::string::npos ? word : "\"" + word + "\"";
}

// The element of the staged window definition whose Id (else Feature) is the key: "<Group Id=...
// ... </Group>"; "" where the window has none.
std::string WindowElement(const std::string& gui, const std::string& key)
{
    for (const char* attribute : {"Id=\"", "Feature=\""}) {
        const std::size_t at = gui.find(attribute + key + "\"");
        if (at == std::string::npos) continue;
        const std::size_t open = gui.rfind('<', at);
        const std::string tag = gui.substr(open + 1, gui.find_first_of(" \n", open) - open - 1);
        if (tag == "Menu") return gui.substr(open, gui.find("</Menu>", at) - open);
        return gui.substr(open, gui.find("</" + tag + ">", at) - open);
    }
    return "";
}

// The ids of the element's menus (their feature where they have no id), in document order.
std::vector<std::string> MenusOf(const std::string& element)
{
    std::vector<std::string> menus;
    static const std::regex menu(R"re(<Menu ([^>]*)>)re");
    static const std::regex id(R"re((?:^| )Id="([^"]*)")re");
    static const std::regex feature(R"re((?:^| )Feature="([^"]*)")re");
    for (auto at = std::sregex_iterator(element.begin(), element.end(), menu);
         at != std::sregex_iterator(); ++at) {
        const std::string attributes = (*at)[1].str();
        std::smatch name;
        if (std::regex_search(attributes, name, id) || std::regex_search(attributes, name, feature))
            menus.push_back(name[1].str());
    }
    return menus;
}

// The id of the element's button whose id ends with the suffix ("OK", "Cancel"); "" for none.
std::string ButtonOf(const std::string& element, const std::string& suffix)
{
    static const std::regex button(R"re(<Button Id="([^"]*)")re");
    for (auto at = std::sregex_iterator(element.begin(), element.end(), button);
         at != std::sregex_iterator(); ++at) {
        const std::string id = (*at)[1].str();
        if (id.size() >= suffix.size() &&
            id.compare(id.size() - suffix.size(), suffix.size(), suffix) == 0)
            return id;
    }
    return "";
}

// Where the round trip's choices stand in a current model's window and how a user gets there: the
// group, dialog or menu that holds them, the lines that open it, and the dialog whose OK keeps
// them (none for the main window). Every menu a model's window has there is the table's, with
// every option the window offers.
struct ChoicePlace {
    const char* element;
    const char* open;
    const char* dialog;
};
constexpr ChoicePlace kChoicePlaces[] = {
    {"Job", "", ""},
    {"Paper", "", ""},
    {"Duplex", "", ""},
    {"Finishing", "", ""},
    {"CoverOptions", "press AddCovers\n", "CoverDialog"},
    {"FrontCover", "press AddCovers\nchoose CoverOptions FrontCover\n", "CoverDialog"},
    {"BackCover", "press AddCovers\nchoose CoverOptions BackCover\n", "CoverDialog"},
    {"InsertDialog", "press AddInserts\n", "InsertDialog"},
    {"ExceptionDialog", "press AddExceptions\ntype ExceptionPageRanges 2\n", "ExceptionDialog"},
};

// The passcodes a job type's dialog asks for, and the option that gives each again with a ticket
// (a file keeps none).
const std::pair<const char*, const char*> kPasscodeEntries[] = {
    {"PassCode", "PassCode=1234"},
    {"ConfirmPass", ""},
    {"SecureSavedPassCode", "SecureSavedPassCode=1234"},
    {"SecureSavedConfirmPass", ""},
};

// One choice made in the window, from the main window: the lines that make it and close what they
// opened, the options that give again what a file does not keep, and, for a choice no file brings
// back, the words of the top README that say so.
struct SavedChoice {
    std::string name;
    std::string script;
    std::vector<std::string> givenAgain;
    std::string notKept;
};

// A choice that needs what only a settings file carries (an installable option, a choice of the
// accounting set-up): the lines that make it in the queue's settings window, the installable
// options the job's window takes from its command line, and the lines that make the rest there.
struct SettingsChoice {
    std::string name;
    std::string settings;
    std::vector<std::string> installed;
    std::string window;
    std::vector<std::string> givenAgain;
};

// The ticket of a ticket file as a job's ticket lines join it.
std::string AsJobTicket(std::string file)
{
    if (const std::size_t declaration = file.find("?>\n"); declaration != std::string::npos)
        file.erase(declaration + 2, 1);
    while (!file.empty() && file.back() == '\n') file.pop_back();
    return file;
}

// The ticket without the passcodes' values, which a file leaves empty and a job gives again.
std::string WithoutPasscodes(std::string ticket)
{
    static const std::regex empty(R"re(<(job-password|save-password)( [^>/]*)?/>)re");
    static const std::regex value(R"re((<(job-password|save-password)[ >][^>]*>?)[^<]*(</))re");
    ticket = std::regex_replace(ticket, empty, "<$1$2></$1>");
    return std::regex_replace(ticket, value, "$1$3");
}

// The job without its ticket lines.
std::string WithoutTicket(const std::string& job)
{
    std::istringstream lines(Normalised(job));
    std::string rest;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("@PJL VRMK ", 0) != 0 && line.rfind(".file ", 0) != 0) rest += line + "\n";
    }
    return rest;
}

// What the job printed from the window depends on beyond its ticket's finishing, job type and
// special pages: its paper and colour, which the ticket's client defaults and colour mode name.
std::string PaperOf(const std::string& ticket)
{
    std::string paper;
    for (const char* element : {"client-default-attributes-col", "print-color-mode"}) {
        const std::size_t start = ticket.find("<" + std::string(element));
        const std::string close = "</" + std::string(element) + ">";
        if (start != std::string::npos)
            paper += ticket.substr(start, ticket.find(close, start) + close.size() - start);
    }
    return paper;
}

class SavedChoices : public CurrentModelSettings {
  protected:
    std::string gui() const { return ModelDocument(GetParam().sample.model, "gui.xml"); }

    std::vector<std::string> jobArguments(const std::string& onQueue,
                                          const std::vector<std::string>& options, bool window)
    {
        std::vector<std::string> arguments = {"-d" + onQueue, "-uann", "-tReport"};
        if (!window) arguments.push_back("-oNoUi");
        for (const std::string& option : options) arguments.push_back("-o" + option);
        arguments.push_back("plain.ps");
        return arguments;
    }

    // The window played by the script on the queue's window twin; the script must play through.
    Run window(const std::string& onQueue, const std::string& script,
               const std::vector<std::string>& options = {})
    {
        Run played = run(jobArguments(onQueue, options, true), script);
        EXPECT_EQ(played.transcript.find("script stopped"), std::string::npos) << played.transcript;
        return played;
    }

    // The choices of the window's places, each option the window offers but the one it shows, and
    // those of the job type's dialogs.
    std::vector<SavedChoice> windowChoices()
    {
        const std::string definition = gui();
        struct Shown {
            std::string menu;
            const ChoicePlace* place;
        };
        std::vector<Shown> shown;
        std::string survey;
        for (const ChoicePlace& place : kChoicePlaces) {
            const std::string element = WindowElement(definition, place.element);
            if (element.empty()) continue;
            const std::vector<std::string> menus = element.rfind("<Menu", 0) == 0
                                                       ? std::vector<std::string>{place.element}
                                                       : MenusOf(element);
            if (menus.empty()) continue;
            survey += place.open;
            for (const std::string& menu : menus) {
                survey += "show " + Word(menu) + "\n";
                shown.push_back({menu, &place});
            }
            if (*place.dialog)
                survey +=
                    "press " + ButtonOf(WindowElement(definition, place.dialog), "Cancel") + "\n";
        }
        const Run surveyed = window(queue() + "-gui", survey + "quit\n");
        struct Offered {
            const Shown* menu;
            ShownMenu options;
        };
        // Menus of one list of options (the four special pages' sizes, say) take its options in
        // turn: each option once, on one of them.
        std::map<std::vector<std::string>, std::vector<Offered>> lists;
        std::vector<std::vector<std::string>> order;
        std::map<std::string, int> times;
        for (const Shown& menu : shown) {
            const std::vector<std::vector<std::string>> listed =
                LinesAfter(surveyed.transcript, "show " + Word(menu.menu));
            if (listed.empty()) continue;
            Offered offered{&menu, MenuListed(listed[times[menu.menu]++ % listed.size()])};
            std::vector<std::string> names;
            for (const auto& option : offered.options.offered) names.push_back(option.first);
            if (!lists.contains(names)) order.push_back(names);
            lists[names].push_back(offered);
        }
        std::vector<SavedChoice> choices;
        std::vector<std::pair<std::string, std::string>> jobTypes;
        for (const std::vector<std::string>& names : order) {
            const std::vector<Offered>& menus = lists[names];
            for (std::size_t k = 0; k < names.size(); ++k) {
                const Offered& offered = menus[k % menus.size()];
                const auto& [option, text] = offered.options.offered[k];
                if (text == offered.options.shown) continue;
                const std::string& menu = offered.menu->menu;
                if (menu == "JobType") {
                    jobTypes.emplace_back(option, text);
                    continue;
                }
                const std::string dialog = offered.menu->place->dialog;
                const std::string element = WindowElement(definition, dialog);
                const std::string ok = ButtonOf(element, "OK");
                const std::string close =
                    dialog.empty()
                        ? ""
                        : "press " + (ok.empty() ? ButtonOf(element, "Cancel") : ok) + "\n";
                choices.push_back({menu + "=" + option,
                                   std::string(offered.menu->place->open) + "choose " + Word(menu) +
                                       " " + option + "\n" + close,
                                   {},
                                   ""});
            }
        }
        addJobTypeChoices(jobTypes, choices);
        return choices;
    }

    // The choices that need what only a settings file carries: every stapling and booklet
    // finishing the window offers with each finisher its settings window offers (the pairs), and
    // every accounting system with each account type its set-up offers under it, the IDs typed
    // and the prompt "Never" (a prompt steers the job's window only).
    std::vector<SettingsChoice> settingsChoices()
    {
        const std::string definition = gui();
        const auto has = [&definition](const std::string& widget) {
            return !WindowElement(definition, widget).empty();
        };
        const auto settingsWindow = [this](const std::string& script) {
            Run played = run({"-MS", queue() + "-bare"}, script + "quit\n");
            EXPECT_EQ(played.transcript.find("script stopped"), std::string::npos)
                << played.transcript;
            return played.transcript;
        };
        const auto offered = [](const std::string& transcript, const std::string& menu,
                                std::size_t time) {
            const std::vector<std::vector<std::string>> listed =
                LinesAfter(transcript, "show " + menu);
            return time < listed.size() ? MenuListed(listed[time]) : ShownMenu{};
        };
        const std::string setup = "press AccountingSetup\n";
        const std::string cancel =
            "press " + ButtonOf(WindowElement(definition, "AccountingSetupDialog"), "Cancel") +
            "\n";
        const bool accounting = has("SetupAccountingSystem");
        // A set-up without an account type (the Ravel R3's) chooses none.
        const std::string typeShown = has("SetupAcctType") ? "show SetupAcctType\n" : "";
        const std::string first = settingsWindow(
            "show InstOptFinisher\n" +
            (accounting ? setup + "show SetupAccountingSystem\n" + cancel : std::string()));
        const ShownMenu finishers = offered(first, "InstOptFinisher", 0);
        const ShownMenu systems = offered(first, "SetupAccountingSystem", 0);
        std::vector<std::string> finishings;
        for (const char* menu : {"Stapling", "BookletFinishing"}) {
            if (has(menu)) finishings.push_back(menu);
        }
        std::string survey;
        for (const auto& [finisher, text] : finishers.offered) {
            survey += "choose InstOptFinisher " + finisher + "\n";
            for (const std::string& menu : finishings) survey += "show " + menu + "\n";
        }
        for (const auto& [system, text] : systems.offered) {
            if (text == systems.shown) continue;
            survey += setup + "choose SetupAccountingSystem " + system +
                      "\nshow AccountingSetupDialog\n" + typeShown + "show SetupAcctPrompt\n" +
                      cancel;
        }
        const std::string surveyed = settingsWindow(survey);
        std::vector<SettingsChoice> choices;
        for (std::size_t f = 0; f < finishers.offered.size(); ++f) {
            const std::string& finisher = finishers.offered[f].first;
            for (const std::string& menu : finishings) {
                const ShownMenu options = offered(surveyed, menu, f);
                for (const auto& [option, text] : options.offered) {
                    if (text == options.shown) continue;
                    const std::string chosen = "choose " + menu + " " + option + "\n";
                    choices.push_back({finisher + " " + menu + "=" + option,
                                       "choose InstOptFinisher " + finisher + "\n" + chosen,
                                       {"InstOptFinisher=" + finisher},
                                       chosen,
                                       {}});
                }
            }
        }
        std::size_t time = 0;
        for (const auto& [system, text] : systems.offered) {
            if (text == systems.shown) continue;
            const std::vector<std::vector<std::string>> dialogs =
                LinesAfter(surveyed, "show AccountingSetupDialog");
            ShownMenu types = offered(surveyed, "SetupAcctType", time);
            if (typeShown.empty()) types.offered = {{"", ""}};
            const ShownMenu prompts = offered(surveyed, "SetupAcctPrompt", time);
            std::string never, user, account;
            for (const auto& [prompt, words] : prompts.offered) {
                if (words == "Never") never = prompt;
            }
            for (const std::string& line :
                 time < dialogs.size() ? dialogs[time] : std::vector<std::string>{}) {
                const std::optional<ListedControl> control = ListedLine(line);
                if (!control || control->kind != "entry" || control->disabled) continue;
                if (control->id == "SetupUserID") user = "type SetupUserID ann\n";
                if (control->id == "SetupAccountID") account = "type SetupAccountID 42\n";
            }
            ++time;
            for (const auto& [type, words] : types.offered) {
                const std::string ids =
                    user + (type.empty() ? "" : "choose SetupAcctType " + type + "\n") + account +
                    "press AccountingSetupOK\n";
                // A settings file keeps no accounting user ID: the job gives it again.
                choices.push_back({type.empty() ? system : system + " " + type,
                                   setup + "choose SetupAccountingSystem " + system +
                                       "\nchoose SetupAcctPrompt " + never + "\n" + ids,
                                   {"JBAEnabled=" + system, "AcctPrompt=" + never},
                                   setup + ids,
                                   {"JBAUserID=ann"}});
            }
        }
        return choices;
    }

    // A job type of the menu, and the choices of the dialog it opens: the dialog filled in as its
    // OK needs (the passcodes, a fax recipient), each of its menus' other options and check boxes.
    void addJobTypeChoices(const std::vector<std::pair<std::string, std::string>>& jobTypes,
                           std::vector<SavedChoice>& choices)
    {
        std::string survey;
        for (const auto& [option, text] : jobTypes) survey += "choose JobType " + option + "\n";
        const Run surveyed = window(queue() + "-gui", survey + "quit\n");
        for (const auto& [option, text] : jobTypes) {
            const std::string chosen = "choose JobType " + option + "\n";
            const std::vector<std::vector<std::string>> after =
                LinesAfter(surveyed.transcript, "choose JobType " + option);
            std::string fill, ok;
            std::vector<std::string> again, menus, checks;
            bool recipients = false;
            for (const std::string& line : after.empty() ? std::vector<std::string>{} : after[0]) {
                const std::optional<ListedControl> control = ListedLine(line);
                if (!control || control->disabled) continue;
                if (control->kind == "list") recipients = true;
                if (control->kind == "menu") menus.push_back(control->id);
                if (control->kind == "check") checks.push_back(control->id);
                if (control->kind == "button" && control->id.size() > 2 &&
                    control->id.compare(control->id.size() - 2, 2, "OK") == 0)
                    ok = control->id;
                for (const auto& [entry, given] : kPasscodeEntries) {
                    if (control->kind != "entry" || control->id != entry) continue;
                    fill += "type " + control->id + " 1234\n";
                    if (*given) again.push_back(given);
                }
            }
            if (recipients) {
                // A fax job's recipients are the job's own: no file keeps them, and a fax job
                // without them is refused.
                choices.push_back({"JobType=" + option,
                                   chosen + kAddFaxRecipientAnnLee + "press " + ok + "\n",
                                   {},
                                   "no fax recipients"});
                continue;
            }
            const std::string close = ok.empty() ? "" : fill + "press " + ok + "\n";
            choices.push_back({"JobType=" + option, chosen + close, again, ""});
            if (menus.empty() && checks.empty()) continue;
            std::string dialogSurvey = chosen;
            for (const std::string& menu : menus) dialogSurvey += "show " + Word(menu) + "\n";
            const Run dialog = window(queue() + "-gui", dialogSurvey + "quit\n");
            for (const std::string& menu : menus) {
                const std::vector<std::vector<std::string>> listed =
                    LinesAfter(dialog.transcript, "show " + Word(menu));
                if (listed.empty()) continue;
                const ShownMenu options = MenuListed(listed[0]);
                for (const auto& [choice, text] : options.offered) {
                    if (text == options.shown) continue;
                    choices.push_back(
                        {"JobType=" + option + " " + menu + "=" + choice,
                         chosen + "choose " + Word(menu) + " " + choice + "\n" + close, again, ""});
                }
            }
            for (const std::string& check : checks)
                choices.push_back({"JobType=" + option + " " + check + "=on",
                                   chosen + "check " + Word(check) + " on\n" + close, again, ""});
        }
    }
};

// Each choice of the finishing, the job type, the special pages and the paper the model's window
// offers, made in the job's window (the sample queue's hardware) and saved with Save Job Ticket,
// comes back: loaded with Load Job Ticket and saved again it is the same ticket, and the job of
// the ticket given with -oJT is the job the window printed, what a file does not keep given
// again. A choice no file keeps is named with the top README's words.
TEST_P(SavedChoices, ComeBackAsTheWindowPrintedThem)
{
    Installation& installation = sample.installation();
    installation.setBuildPolicy(BuildPolicy::Plain);
    const std::vector<SavedChoice> choices = windowChoices();
    ASSERT_GT(choices.size(), 20u);
    const std::string readme = test::ReadFile(std::string(KEST_MODELS_DIR) + "/../README.md");

    // Saved one by one from a window reset to its defaults, then loaded and saved again: the
    // loads reset the features and rebuild the special pages each time, so the run is sanitized.
    const auto path = [](const std::string& name) { return "rows/" + name + ".ticket"; };
    const auto save = [](const std::string& file) {
        return "press SaveTicket\ntype SaveTicketPath " + file + "\npress SaveTicketOK\n";
    };
    std::string saving = save(path("plain"));
    std::string loading;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        saving += "press Defaults\n" + choices[i].script + save(path(std::to_string(i)));
        loading += "press LoadTicket\ntype LoadTicketPath " + path(std::to_string(i)) +
                   "\npress LoadTicketOK\n" + save(path(std::to_string(i) + "-back"));
    }
    installation.writeFile("rows/.folder", "");
    ASSERT_EQ(window(queue() + "-gui", saving + "quit\n").run.exitStatus, 0);
    installation.sanitizeNextRun();
    ASSERT_EQ(window(queue() + "-gui", loading + "quit\n").run.exitStatus, 0);

    const std::string plainJob = window(queue() + "-gui", "press Print\n").spooled;
    const std::string plainPaper = PaperOf(installation.readFile(path("plain")));
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const SavedChoice& choice = choices[i];
        SCOPED_TRACE(choice.name);
        const std::string ticket = installation.readFile(path(std::to_string(i)));
        ASSERT_FALSE(ticket.empty());
        const std::string back = installation.readFile(path(std::to_string(i) + "-back"));
        std::vector<std::string> options = choice.givenAgain;
        options.push_back("JT=" + path(std::to_string(i)));
        const Run job = run(jobArguments(queue(), options, false));
        if (!choice.notKept.empty()) {
            EXPECT_NE(readme.find(choice.notKept), std::string::npos) << choice.notKept;
            EXPECT_EQ(job.run.exitStatus, 1);
            EXPECT_EQ(job.spooled, "");
            continue;
        }
        EXPECT_EQ(back, ticket);
        ASSERT_EQ(job.run.exitStatus, 0) << installation.log();
        if (PaperOf(ticket) == plainPaper) {
            EXPECT_EQ(WithoutPasscodes(TicketOf(job.spooled)),
                      WithoutPasscodes(AsJobTicket(ticket)));
            EXPECT_EQ(WithoutTicket(job.spooled), WithoutTicket(plainJob));
        } else {
            // Its paper: the job the window prints.
            const Run printed = window(queue() + "-gui", choice.script + "press Print\n");
            EXPECT_EQ(Normalised(job.spooled), Normalised(printed.spooled));
        }
    }
}

// The choices that need what a settings file carries, made in the queue's settings window (a
// queue whose ticket names no hardware) and saved: the file given with -oJT, the file as the
// default ticket of a queue, and the file loaded with Load Job Ticket (then saved as a job ticket)
// bring back the job the job's window prints with the installable options on its command line,
// the accounting user ID given again.
TEST_P(SavedChoices, SettingsComeBackAsTheWindowPrintedThem)
{
    Installation& installation = sample.installation();
    installation.setBuildPolicy(BuildPolicy::Plain);
    const std::vector<SettingsChoice> choices = settingsChoices();
    ASSERT_FALSE(choices.empty());
    const auto file = [](std::size_t i, const char* kind) {
        return "rows/settings-" + std::to_string(i) + kind;
    };
    std::vector<std::string> printed;
    std::string queues = installation.readFile("queues.txt");
    std::string loading;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const SettingsChoice& choice = choices[i];
        SCOPED_TRACE(choice.name);
        const Run saved = run({"-MS", queue() + "-bare"}, choice.settings + "press SaveSettings\n");
        ASSERT_EQ(saved.run.exitStatus, 0) << saved.transcript;
        installation.writeFile(file(i, ".settings"), installation.readFile(".settings"));
        const Run window =
            this->window(queue() + "-bare-gui",
                         choice.window + "press SaveTicket\ntype SaveTicketPath " +
                             file(i, "-window.ticket") + "\npress SaveTicketOK\npress Print\n",
                         choice.installed);
        ASSERT_FALSE(window.spooled.empty()) << window.transcript;
        printed.push_back(Normalised(window.spooled));
        std::vector<std::string> options = choice.givenAgain;
        options.push_back("JT=" + file(i, ".settings"));
        EXPECT_EQ(Normalised(run(jobArguments(queue() + "-bare", options, false)).spooled),
                  printed.back());
        queues += "\n[queue " + queue() + "-settings-" + std::to_string(i) +
                  "]\ntransmit = " + GetParam().sample.transmitQueue + "\nlpd = " + queue() +
                  "-raw\nmodel = " + GetParam().sample.model +
                  "\nui = no\nticket-file = " + file(i, ".settings") + "\n";
        loading += "press LoadTicket\ntype LoadTicketPath " + file(i, ".settings") +
                   "\npress LoadTicketOK\npress SaveTicket\ntype SaveTicketPath " +
                   file(i, "-back.ticket") + "\npress SaveTicketOK\n";
    }
    installation.writeQueues(queues);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        SCOPED_TRACE(choices[i].name + " as the queue's default ticket");
        EXPECT_EQ(Normalised(run(jobArguments(queue() + "-settings-" + std::to_string(i),
                                              choices[i].givenAgain, false))
                                 .spooled),
                  printed[i]);
    }
    // The loads reset the features and read the settings' hardware each time: sanitized.
    installation.sanitizeNextRun();
    ASSERT_EQ(window(queue() + "-bare-gui", loading + "quit\n").run.exitStatus, 0);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        SCOPED_TRACE(choices[i].name + " loaded in the window");
        EXPECT_EQ(installation.readFile(file(i, "-back.ticket")),
                  installation.readFile(file(i, "-window.ticket")));
    }
}

INSTANTIATE_TEST_SUITE_P(CurrentModels, SavedChoices, ::testing::ValuesIn(kCurrentModelRows),
                         [](const ::testing::TestParamInfo<CurrentModelRow>& info) {
                             return std::string(info.param.sample.model);
                         });

// Every current model of the sample installation (a folder of the models with sample queues) has
// its row.
TEST(CurrentModelSettingsCover, EveryCurrentModelHasARow)
{
    std::set<std::string> models;
    for (const auto& entry : std::filesystem::directory_iterator(KEST_MODELS_DIR)) {
        if (std::filesystem::exists(entry.path() / "sample-queues.conf"))
            models.insert(entry.path().filename().string());
    }
    std::set<std::string> rows;
    for (const CurrentModelRow& row : kCurrentModelRows) rows.insert(row.sample.model);
    EXPECT_EQ(rows, models);
}

}  // namespace
}  // namespace kest::e2e
