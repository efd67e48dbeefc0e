// The job ticket through the real kestrun, product plugin and sample model: a job whose ticket
// holds every part the plugin writes, and the round trip of a printed job's ticket through a job
// ticket file (-oJT) and through the queue's default ticket. Over every current model: settings
// saved in the queue settings window print from -oJT as the window prints them, a saved job's
// ticket comes back as that saved job, and Defaults and a ticket loaded in the window start from
// the model's defaults with the queue's default ticket over them.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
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
