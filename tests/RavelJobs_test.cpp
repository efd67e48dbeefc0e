// The colour printers' job types through the real kestrun and libRavelR1 or libRavelR2: a
// printed ticket loaded back with -oJT prints the same job type and covers (a job held for
// personal release comes back held, never as an open job), a
// ticket of covers, inserts and exception pages prints each of them once, and the saved-job
// dialog asks for the passcode until it is confirmed. The monochrome printer's Print asks for
// the network accounting ids, which the ticket then carries; its covers dialog has no OK, its
// saved-job dialog asks for the passcode until it is confirmed, and its main window shows the
// printer's state message.
#include <filesystem>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <testsupport/DeviceServer.h>

#include "PrintStreams.h"
#include "SampleInstallation.h"
#include "SampleJobs.h"

namespace kest::e2e {
namespace {

class RavelJobs : public ::testing::Test {
  protected:
    explicit RavelJobs(const SampleModel& model) : sample(model) {}
    void SetUp() override
    {
        ASSERT_FALSE(sample.installation().root().empty());
        sample.installation().writeFile("plain.ps", kTwoPagePostScript);
    }

    std::string printedTicket(const std::vector<std::string>& options)
    {
        const PrintResult result = sample.print("plain.ps", options);
        EXPECT_EQ(result.run.exitStatus, 0) << sample.installation().log();
        return TicketOf(result.spooled);
    }

    // Each job printed with its options holds its element; its ticket loaded back with -oJT
    // prints the same ticket. The saved job's name is not read back: the job's own file name
    // takes its place.
    void expectTicketsLoadBack(
        const std::vector<std::pair<std::vector<std::string>, const char*>>& cases)
    {
        for (const auto& [options, element] : cases) {
            SCOPED_TRACE(element);
            const std::string first = printedTicket(options);
            ASSERT_NE(first.find(element), std::string::npos) << first;
            sample.installation().writeFile("first.ticket", first);
            std::string expected = first;
            const std::string name = "<save-name syntax=\"name\">report</save-name>";
            if (const std::size_t at = expected.find(name); at != std::string::npos)
                expected.replace(at, name.size(),
                                 "<save-name syntax=\"name\">plain.ps</save-name>");
            EXPECT_EQ(printedTicket({"JT=first.ticket"}), expected);
        }
    }

    SampleInstallation sample;
};

class RavelR1Jobs : public RavelJobs {
  protected:
    RavelR1Jobs() : RavelJobs(kRavelSample) {}
};

class RavelR2Jobs : public RavelJobs {
  protected:
    RavelR2Jobs() : RavelJobs(kRavel2Sample) {}
};

class RavelR3Jobs : public RavelJobs {
  protected:
    RavelR3Jobs() : RavelJobs(kRavelR3Sample) {}

    struct GuiRun {
        RunResult run;
        std::string transcript;
    };
    // Prints plain.ps through the queue "ravel3-gui", its dialog played by the script.
    GuiRun runGui(const std::string& script, const std::vector<std::string>& options = {})
    {
        Installation& installation = sample.installation();
        installation.writeQueues(
            "[queue ravel3-gui]\ntransmit = ravel3-kdw\nlpd = ravel3-raw\n"
            "model = RavelR3\nui = yes\n"
            "[transmit ravel3-kdw]\ntarget = 127.0.0.1\n");
        installation.writeFile("script.txt", script);
        auto environment = sample.environment();
        environment["KEST_GuiScript"] = (installation.root() / "script.txt").string();
        environment["KEST_GuiTranscript"] = (installation.root() / "transcript.txt").string();
        std::vector<std::string> arguments = {"-dravel3-gui", "-uann", "-tReport"};
        for (const std::string& option : options) arguments.push_back("-o" + option);
        arguments.push_back("plain.ps");
        GuiRun result{installation.run(arguments, environment), ""};
        result.transcript = installation.readFile("transcript.txt");
        return result;
    }
};

TEST_F(RavelR1Jobs, APrintedTicketLoadsBackToTheSameJobType)
{
    expectTicketsLoadBack({
        {{"JobType=JobTypePersonalRelease"}, "<job-hold-until "},
        {{"JobType=JobTypeProof"}, "<proof-print "},
        {{"JobType=JobTypeSaved", "SavedFilename=report"}, "<save-info "},
    });
}

TEST_F(RavelR1Jobs, TheSavedJobDialogAsksUntilThePasscodeIsConfirmed)
{
    Installation& installation = sample.installation();
    installation.writeQueues(
        "[queue ravel1-gui]\ntransmit = ravel1-kdw\nlpd = ravel1-raw\nmodel = RavelR1\nui = yes\n"
        "[transmit ravel1-kdw]\ntarget = 127.0.0.1\n");
    installation.writeFile("script.txt",
                           "choose JobType \"Saved Job\"\n"
                           "expect \"SavedJobType Dialog\" shown\n"
                           "choose SavePublicPrivateJob Private\n"
                           "type SecureSavedPassCode 4321\n"
                           "type SecureSavedConfirmPass 1234\n"
                           "press SavedOK\n"
                           "answer OK\n"
                           "expect \"SavedJobType Dialog\" shown\n"
                           "type SecureSavedConfirmPass 4321\n"
                           "press SavedOK\n"
                           "expect \"SavedJobType Dialog\" hidden\n"
                           "press Print\n");
    auto environment = sample.environment();
    environment["KEST_GuiScript"] = (installation.root() / "script.txt").string();
    environment["KEST_GuiTranscript"] = (installation.root() / "transcript.txt").string();
    const RunResult run =
        installation.run({"-dravel1-gui", "-uann", "-tReport", "plain.ps"}, environment);
    ASSERT_EQ(run.exitStatus, 0) << installation.log();
    const std::string transcript = installation.readFile("transcript.txt");
    EXPECT_EQ(transcript.find("script stopped"), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("4321"), std::string::npos) << "passcodes show as ****";
    EXPECT_EQ(installation.log().find("4321"), std::string::npos);

    // The same job as the private saved job printed without a dialog.
    const std::string golden = ReadModelGolden("RavelR1", "private-saved.kdw");
    EXPECT_EQ(TicketOf(installation.readFile("lp/spooled")), TicketOf(golden));
}

TEST_F(RavelR2Jobs, APrintedTicketLoadsBackToTheSameJobTypeAndCovers)
{
    expectTicketsLoadBack({
        {{"JobType=JobTypeProof"}, "<proof-print "},
        {{"JobType=JobTypeSaved", "SavePublicPrivateJob=SavedJobPublic", "SavedFilename=report"},
         ">public</save-context>"},
        {{"CoverOptions=FrontBackCoversDifferent", "CFType=SPTypeRecycled",
          "CBColor=SPColorYellow"},
         "<cover-back "},
        {{"CoverOptions=FrontBackCoversSame", "CFType=SPTypePlain", "CFColor=SPColorBlue",
          "CBType=SPTypePlain", "CBColor=SPColorBlue"},
         "<cover-back "},
    });
}

// The model's own ticket of a job held for personal release holds no other job type element: read
// back, the job is held at the device again rather than printed openly.
TEST_F(RavelR2Jobs, APersonalReleaseTicketLoadsBackAsAHeldJob)
{
    expectTicketsLoadBack({{{"JobType=JobTypePersonalRelease"},
                            "<job-hold-until syntax=\"keyword\">personal-release"}});
}

// A ticket written by hand: a front cover, an insert before page 1 and one after page 3, and
// exception pages 4 to 7. Printed, and its printed ticket printed again, each page comes once.
TEST_F(RavelR2Jobs, ASpecialPagesTicketPrintsEachPageOnce)
{
    const std::string media =
        "<media-col syntax=\"collection\"><media-size-name "
        "syntax=\"keyword\">iso_a4_210x297mm</media-size-name><media-type "
        "syntax=\"keyword\">stationery</media-type><media-color "
        "syntax=\"keyword\">blue</media-color></media-col>";
    const auto insert = [&](const char* after) {
        return "<value syntax=\"collection\">" + media +
               "<insert-after-page-number syntax=\"integer\">" + after +
               "</insert-after-page-number><insert-count "
               "syntax=\"integer\">1</insert-count></value>";
    };
    sample.installation().writeFile(
        "pages.ticket",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vrmk-job-ticket><job-template-attributes>"
        "<cover-front syntax=\"collection\"><media-col syntax=\"collection\"><media-type "
        "syntax=\"keyword\">stationery</media-type></media-col></cover-front>"
        "<insert-sheet syntax=\"1setOf\">" +
            insert("0") + insert("3") +
            "</insert-sheet><page-overrides syntax=\"1setOf\"><value "
            "syntax=\"collection\">" +
            media +
            "<pages syntax=\"1setOf\"><value syntax=\"rangeOfInteger\"><lower-bound "
            "syntax=\"integer\">4</lower-bound><upper-bound "
            "syntax=\"integer\">7</upper-bound></value></pages><sides "
            "syntax=\"keyword\">one-sided</sides></value></page-overrides>"
            "</job-template-attributes><operation-attributes></operation-attributes>"
            "</vrmk-job-ticket>\n");
    const std::string first = printedTicket({"JT=pages.ticket"});
    EXPECT_EQ(first, ModelGolden("RavelR2", "special-pages-ticket.xml", first));
    for (const char* once : {"<cover-front ", ">0</insert-after-page-number>",
                             ">3</insert-after-page-number>", "<page-overrides "}) {
        const std::size_t at = first.find(once);
        ASSERT_NE(at, std::string::npos) << once << "\n" << first;
        EXPECT_EQ(first.find(once, at + 1), std::string::npos) << once << "\n" << first;
    }
    sample.installation().writeFile("first.ticket", first);
    EXPECT_EQ(printedTicket({"JT=first.ticket"}), first);
}

TEST_F(RavelR3Jobs, APersonalReleaseTicketLoadsBackAsAHeldJob)
{
    expectTicketsLoadBack({{{"JobType=JobTypePersonalRelease"},
                            "<job-hold-until syntax=\"keyword\">personal-release"}});
}

TEST_F(RavelR3Jobs, PrintAsksForTheNetworkAccountingIdsAndTheTicketCarriesThem)
{
    const GuiRun result = runGui(
        "press AccountingSetup\n"
        "choose SetupAccountingSystem \"Network Accounting\"\n"
        "press AccountingSetupOK\n"
        "press Print\n"
        "expect CorvaneJBADialog shown\n"
        "expect AccountingOK disabled\n"
        "type NetworkUserID ann\n"
        "expect AccountingOK disabled\n"
        "type NetworkAccountID 42\n"
        "expect AccountingOK enabled\n"
        "press AccountingOK\n");
    Installation& installation = sample.installation();
    ASSERT_EQ(result.run.exitStatus, 0) << installation.log();
    EXPECT_EQ(result.transcript.find("script stopped"), std::string::npos) << result.transcript;
    EXPECT_NE(result.transcript.find("program ended"), std::string::npos) << result.transcript;
    const std::string ticket = TicketOf(installation.readFile("lp/spooled"));
    EXPECT_NE(ticket.find("<job-account-id syntax=\"name\">42</job-account-id>"), std::string::npos)
        << ticket;
}

// The covers dialog has no OK: both covers alike keep the front's choices on the back, and the
// choices made stay when the dialog is closed. The private saved job's dialog stays open until
// its passcode is confirmed, and Print then prints at once, with the covers and the saved job.
TEST_F(RavelR3Jobs, CoverDialogWithoutOkAndSavedJobDialogOk)
{
    const GuiRun result = runGui(
        "press AddCovers\n"
        "expect CoverDialog shown\n"
        "choose CoverOptions \"Front and Back Covers, Same Paper\"\n"
        "choose CFPrinting \"Print on Side 1\"\n"
        "choose CFType Cardstock\n"
        "choose CFColor Blue\n"
        "expect CBPrinting = \"Print on Side 1\"\n"
        "expect CBType = Cardstock\n"
        "expect CBColor = Blue\n"
        "press CoverCancel\n"
        "expect CoverDialog hidden\n"
        "choose JobType \"Saved Job\"\n"
        "expect \"SavedJobType Dialog\" shown\n"
        "check SaveSecureJob on\n"
        "type SecureSavedPassCode 1234\n"
        "type SecureSavedConfirmPass 9999\n"
        "press SavedOK\n"
        "expect popup \"re-enter it for confirmation\"\n"
        "answer OK\n"
        "expect \"SavedJobType Dialog\" shown\n"
        "type SecureSavedConfirmPass 1234\n"
        "press SavedOK\n"
        "expect \"SavedJobType Dialog\" hidden\n"
        "press Print\n");
    Installation& installation = sample.installation();
    ASSERT_EQ(result.run.exitStatus, 0) << result.transcript << installation.log();
    EXPECT_EQ(result.transcript.find("script stopped"), std::string::npos) << result.transcript;
    EXPECT_NE(result.transcript.find("program ended"), std::string::npos) << result.transcript;
    // The dialog as the user saw it: no OK button.
    const std::size_t opened = result.transcript.find("dialog CoverDialog ");
    ASSERT_NE(opened, std::string::npos) << result.transcript;
    const std::string dialog =
        result.transcript.substr(opened, result.transcript.find("\n>", opened) - opened);
    EXPECT_NE(dialog.find("button CoverCancel"), std::string::npos) << dialog;
    EXPECT_EQ(dialog.find("CoverOK"), std::string::npos) << dialog;
    // The saved job's dialog opened once, from the job type menu.
    const std::string savedOpened = "dialog \"SavedJobType Dialog\" \"Saved Job\" opened";
    const std::size_t first = result.transcript.find(savedOpened);
    ASSERT_NE(first, std::string::npos) << result.transcript;
    EXPECT_EQ(result.transcript.find(savedOpened, first + 1), std::string::npos)
        << result.transcript;

    const std::string ticket = TicketOf(installation.readFile("lp/spooled"));
    const std::string cover =
        "<cover-type syntax=\"keyword\">print-front</cover-type><media-col "
        "syntax=\"collection\"><media-type "
        "syntax=\"keyword\">cardstock</media-type><media-color "
        "syntax=\"keyword\">blue</media-color></media-col>";
    EXPECT_NE(ticket.find("<cover-front syntax=\"collection\">" + cover + "</cover-front>"),
              std::string::npos)
        << ticket;
    EXPECT_NE(ticket.find("<cover-back syntax=\"collection\">" + cover + "</cover-back>"),
              std::string::npos)
        << ticket;
    EXPECT_NE(ticket.find("<save-disposition syntax=\"keyword\">save-only</save-disposition>"),
              std::string::npos)
        << ticket;
    EXPECT_NE(ticket.find("<job-password syntax=\"octetString\">"), std::string::npos) << ticket;
}

// The printer's state message shows in the main window's status group; the media summary names
// a custom size in inches "in", and the finishing summary is one line.
TEST_F(RavelR3Jobs, MainWindowShowsTheStateMessageAndTheSummaries)
{
    kest::test::DeviceServer device;
    ASSERT_TRUE(device.running());
    const std::vector<std::string> status = {"BiDiActivation=BiDiOn",
                                             "BiDiIPAddress=" + device.address()};
    // The printer queries name the asking host and user: a first run shows what they are.
    const GuiRun unanswered = runGui("quit\n", status);
    ASSERT_EQ(unanswered.run.exitStatus, 0) << sample.installation().log();
    const std::vector<std::string> asked = device.requests();
    ASSERT_GE(asked.size(), 2u);
    ASSERT_NE(asked[1].find("&requested-attributes=all"), std::string::npos) << asked[1];
    device.answer(asked[1],
                  "<printer-status><GeneralInfo printer-state=\"5\" "
                  "printer-state-message=\"Paper jam in tray 2\"/></printer-status>");

    const GuiRun result = runGui(
        "expect PrinterStatus shown\n"
        "expect DeviceStatus = \"Paper jam in tray 2\"\n"
        "expect \"Finishing Menu\" = \"- No Finishing\"\n"
        "choose AdvPaperSize \"Custom Size\"\n"
        "press CustomPaper\n"
        "choose PaperUnits Inches\n"
        "type PaperWidthInches 8.5\n"
        "type PaperHeightInches 11\n"
        "press CustomPaperOK\n"
        "show \"Media Summary Menu\"\n"
        "quit\n",
        status);
    ASSERT_EQ(result.run.exitStatus, 0) << sample.installation().log();
    EXPECT_EQ(result.transcript.find("script stopped"), std::string::npos) << result.transcript;
    EXPECT_NE(result.transcript.find("Custom Size [8.50 x 11.00 in]"), std::string::npos)
        << result.transcript;
}

}  // namespace
}  // namespace kest::e2e
