// The Opalis K9's model code through the real kestrun and the older host, once for each model
// built from it (the Opalis K9 and the Opalis K11): fax jobs set up in the fax window, fax jobs
// without recipients, the special pages set up and edited in the window, the runs that must not
// print and a saved job chosen in the window.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/Ghostscript.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "SampleInstallation.h"
#include "SampleJobs.h"
#include "StatusOffQueues.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

struct K9LineModel {
    const char* model;
    const char* hostName;
    const char* queue;
    // An edited insert or exception keeps its pages (the pages entry insensitive).
    bool editKeepsPages;
    // The special pages' ticket is followed by a line feed of its own.
    bool lineFeedAfterTicket;
    // The office finisher's bi-fold, by the model's option name.
    const char* biFold;
};

void PrintTo(const K9LineModel& row, std::ostream* out)
{
    *out << row.model;
}

const K9LineModel kModels[] = {
    {"OpalisK9", "Corvane Opalis K9", "opalis9", false, false, "BookletFold"},
    {"OpalisK11", "Corvane Opalis K11", "opalis11", true, true, "BiFold"},
};

class OpalisK9LineQueues : public StatusOffQueues,
                           public ::testing::WithParamInterface<K9LineModel> {
  protected:
    void SetUp() override
    {
        const std::string queue = GetParam().queue;
        installModel(GetParam().model, GetParam().hostName, {{queue, "no"}, {queue + "-gui", ""}});
        installation.writeFile("job.ps", kTwoPagePostScript);
    }
    std::string transmitQueue() const { return std::string(GetParam().queue) + "-kdw"; }
    // Runs the script in the window of the queue with a window, the fax module installed.
    std::string runInWindow(const std::string& script)
    {
        return runScript({"-d" + std::string(GetParam().queue) + "-gui",
                          "-oInstOptLanFax=LanFaxInstalled", "job.ps"},
                         script);
    }
    bool submitted() const { return fs::exists(installation.root() / "spooler" / "job"); }
};

// The ticket comments between the header's opening lines and the end of its last comment line
// (the Opalis K11's page device dictionary follows them).
std::string TicketOf(const std::string& job)
{
    const std::string opening = "%%LanguageLevel: 2\n";
    const std::size_t begin = job.find(opening);
    std::size_t end = job.find("%%EndComments");
    const std::size_t dictionary = job.find("\n%% Single setpagedevice dictionary", begin);
    if (dictionary != std::string::npos && dictionary < end) end = dictionary;
    if (begin == std::string::npos || end == std::string::npos || end < begin) return "<no header>";
    return job.substr(begin + opening.size(), end - begin - opening.size());
}

// Set at 23:45 on the last day of January for 11:30 PM, a time of day already past: the fax goes
// out on the first of February; the recipient's number after the dialing prefix and a comma.
// The fax session's lines stand where the job type's would, the interleave line at once after.
TEST_P(OpalisK9LineQueues, AFaxSetOnAMonthsLastDayForAnEarlierTimeGoesOnTheFirst)
{
    environment["KEST_OlderClock"] = "1801439100";  // 31 January 2027 23:45 UTC
    const std::string transcript = runInWindow(FaxToAnnScript(R"(check "LanFax Dialing Prefix" on
type "LanFax Dialing Prefix Info" 9
choose "LanFax Send Time" "LanFax Send At"
type SendAtHr 11
type SendAtMin 30
choose SendAtAmPm SendPm
)"));
    ASSERT_TRUE(ScriptRanThrough(installation, last, transcript));
    EXPECT_EQ(TicketOf(installation.readFile("spooler/job")),
              "%%OID_ATT_FAX_COVER_SHEET FALSE;\r\n"
              "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_FAX_SEND;\n"
              "%%OID_ATT_FAX_CONFIRMATION_SHEET TRUE;\r\n"
              "%%OID_ATT_FAX_RESOLUTION 1;\r\n"
              "%%OID_ATT_FAX_TYPE OID_VAL_FAX_TYPE_G3_AUTO;\r\n"
              "%%OID_ATT_FAX_DESTINATION_PHONE \"9,551\";\r\n"
              "%%OID_ATT_JOB_FAX_AFTER \"20270201233000\";\r\n"
              "%%CVQbegin\r\n%%CVQend\r\n"
              "%%OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_NONE;\n"
              "%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE;\n"
              "%%OID_ATT_START_SHEET OID_VAL_JOB_SHEET_NONE;\n");
    EXPECT_TRUE(LeftInSpool(installation, transmitQueue()).empty());
}

// A fax job without recipients is never printed: without a window it is refused (status 1, the
// reason logged); with one the fax window opens for them.
TEST_P(OpalisK9LineQueues, AFaxJobWithoutRecipientsIsNeverPrinted)
{
    const RefusedRun fax =
        FaxWithoutRecipients("MainPrint() - a fax job without recipients; nothing printed");
    ExpectRefusedRuns(installation, environment, GetParam().queue, transmitQueue(), {&fax, 1});
    // The run's last word (before the log's closing line) is the missing recipients, not a job
    // that could not be written.
    const std::string log = installation.log();
    const std::size_t closing = log.rfind("\nTerminating logging facility");
    const std::string logged = log.substr(0, closing);
    EXPECT_THAT(logged.substr(logged.rfind('\n') + 1),
                HasSubstr("MainPrint() - a fax job without recipients; nothing printed"))
        << log;
    EXPECT_FALSE(installation.logContains("could not be written")) << log;

    const std::string transcript = runInWindow(kFaxWithoutRecipientsScript);
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    // The window closed on a Print that printed nothing.
    EXPECT_EQ(last.exitStatus, 1) << installation.log();
    EXPECT_FALSE(submitted()) << installation.log();
    EXPECT_TRUE(LeftInSpool(installation, transmitQueue()).empty());
}

// The finishing picture, its summary and its menu stand on the main tab whatever finisher is
// installed: a click on the picture chooses one staple, which the printed job carries.
TEST_P(OpalisK9LineQueues, AClickOnTheFinishingPictureStaplesTheJob)
{
    const std::string transcript = runScript(
        {"-d" + std::string(GetParam().queue) + "-gui", "-oInstOptFinisher=LCSS2K", "job.ps"},
        R"(
expect FinishingMimicEB shown
expect "BookletFinishing Summary" = "No Finishing"
expect "FinishingSelection Menu" shown
press FinishingMimicEB
expect FinishingMimic = Finishing1Staple
press "Print Button"
)");
    ASSERT_TRUE(ScriptRanThrough(installation, last, transcript));
    EXPECT_THAT(installation.readFile("spooler/job"),
                HasSubstr("%%BeginFeature: *PKeyStapleVisible SingleStaple\n"));
}

// The office finisher folds the sheets itself: neither finisher has a booklet maker, so the fold
// chosen in the queue settings keeps the output bin the user has, and the window, the settings it
// saves and the command line agree on it (the settings print, the command line's fold changes no
// output bin).
TEST_P(OpalisK9LineQueues, TheOfficeFinishersFoldNeedsNoBookletMaker)
{
    const std::string fold = GetParam().biFold;
    const std::string transcript = runScript({"-MS", GetParam().queue}, R"(
choose TabSet "Installable Options Tab"
press "Installable Options Button"
choose InstOptFinisher LCSS2K
press "InstOpt Ok Button"
choose FoldOptions )" + fold + R"(
expect FoldOptions = )" + fold + R"(
expect PKeyOutputDest enabled
expect PKeyOutputDest lacks OutputBookletMaker
press "Save Queue Settings Button"
)");
    ASSERT_TRUE(ScriptRanThrough(installation, last, transcript));
    fs::rename(installation.root() / ".settings", installation.root() / "fold.settings");
    last = installation.run(
        {"-d" + std::string(GetParam().queue), "-oNoUi", "-os=fold.settings", "job.ps"},
        environment);
    EXPECT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_THAT(installation.readFile("spooler/job"),
                HasSubstr("%%BeginFeature: *FoldOptions " + fold + "\n"));
    last = PrintWithoutWindow(installation, environment, GetParam().queue,
                              {"InstOptFinisher=LCSS2K", "FoldOptions=" + fold}, "job.ps");
    EXPECT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_FALSE(installation.logContains("OutputBookletMaker")) << installation.log();
}

// An insert after page 2 on Statement paper and an exception on page 3, set up in the window,
// each opened again with the list's Edit button: its pages shown (and kept where the model keeps
// them, the entry insensitive), the pages entry free again when the next one is added; the
// edit's paper change replaces the entry, which the list then deletes. The special pages' ticket
// holds the insert with its size in hundredths of a millimetre (216 x 140 mm, wider than high);
// Ghostscript renders the job.
TEST_P(OpalisK9LineQueues, SpecialPagesSetUpAndEditedInTheWindow)
{
    const std::string pages = GetParam().editKeepsPages ? "disabled" : "enabled";
    const std::string transcript = runInWindow(R"(
choose TabSet "Special Pages Tab"
press "Add Inserts TBItem"
choose SPAddInsertOptions InsertAfterPages
type InsertedPages 2
press InsertSize_Statement
press "SP Add Inserts Ok Button"
select SpecialPagesList 1
press "Special Pages Edit Button"
expect "SP Add Insert Dialog" shown
expect InsertedPages = 2
expect InsertedPages )" + pages + R"(
press "Inserts Cancel Button"
choose TabSet "Special Pages Tab"
press "Add Exceptions TBItem"
type ExceptionPages 3
press "SP Add Exceptions Ok Button"
expect SpecialPagesList rows 2
select SpecialPagesList 2
press "Special Pages Edit Button"
expect "SP Add Exception Dialog" shown
expect ExceptionPages = 3
expect ExceptionPages )" + pages + R"(
press ExceptionSize_Statement
press "SP Add Exceptions Ok Button"
expect SpecialPagesList rows 2
show SpecialPagesList
select SpecialPagesList 2
choose TabSet "Special Pages Tab"
press "Special Pages Delete Button"
expect SpecialPagesList rows 1
press "Add Exceptions TBItem"
expect ExceptionPages enabled
press "Exceptions Cancel Button"
press "Add Inserts TBItem"
expect SPAddInsertOptions = InsertAfterPages
expect InsertedPages enabled
press "Inserts Cancel Button"
press "Print Button"
)");
    ASSERT_TRUE(ScriptRanThrough(installation, last, transcript));
    // The edit replaced the exception (still two rows): its row now on Statement.
    EXPECT_THAT(transcript,
                HasSubstr("    row 2: 3 Exception \"Use Job Setting;  Statement, Automatic, "
                          "Automatic\"\n> select SpecialPagesList 2\n"))
        << transcript;
    const std::string received = installation.readFile("spooler/job");
    // Nothing of the ticket stands before the PostScript header.
    const std::size_t file = received.find("\n.file ");
    ASSERT_NE(file, std::string::npos) << received;
    EXPECT_EQ(received.compare(received.find('\n', file + 1) + 1, 15, "%!PS-Adobe-3.0\n"), 0)
        << received.substr(0, 200);
    const ZoltTicketPlace place = FindZoltTicket(received);
    ASSERT_NE(place.end, std::string::npos) << received;
    // The Opalis K11 ends the ticket with a line feed of its own.
    const std::size_t end = place.end + (GetParam().lineFeedAfterTicket ? 1 : 0);
    const std::string ticket = received.substr(place.begin, end - place.begin);
    EXPECT_EQ(ticket, ModelGolden(GetParam().model, "special-pages.zolt", ticket));
    EXPECT_EQ(received.compare(place.end, 1, "\n") == 0, GetParam().lineFeedAfterTicket)
        << received.substr(place.end, 40);
    EXPECT_THAT(ticket, HasSubstr("<x-dimension syntax=\"integer\">21600</x-dimension>"));
    EXPECT_THAT(ticket, HasSubstr("<y-dimension syntax=\"integer\">14000</y-dimension>"));
    EXPECT_THAT(ticket, HasSubstr("<insert-after-page-number syntax=\"integer\">2<"));
    const test::GhostscriptRun rendered = RenderWithoutPjl(installation, received);
    EXPECT_EQ(rendered.status, 0) << rendered.messages;
    EXPECT_EQ(rendered.pages, 2);
}

// A booklet fitted to A4 in the Booklet Options: the sheet can be chosen once the booklet is, and
// Ghostscript renders the imposed job's eight pages on four A4 sides.
TEST_P(OpalisK9LineQueues, ABookletFittedToA4InTheBookletOptionsPrintsOnA4)
{
    installation.writeFile("eight.ps", NumberedPagesPostScript(8));
    const std::string transcript =
        runScript({"-d" + std::string(GetParam().queue) + "-gui", "eight.ps"}, R"(
choose PageLayout BookletLayout
choose TabSet "Layout Options Tab"
press "Booklet Options Button"
expect FitNewPaperSize enabled
choose FitNewPaperSize FitNewPaperSizeA4
press "Booklet Ok Button"
press "Print Button"
)");
    ASSERT_TRUE(ScriptRanThrough(installation, last, transcript));
    installation.writeFile("rendered.ps",
                           PostScriptWithoutPjlLines(installation.readFile("spooler/job")));
    const test::PageDeviceRun rendered =
        test::RenderPageDevices({(installation.root() / "rendered.ps").string()});
    ASSERT_EQ(rendered.status, 0) << rendered.messages;
    ASSERT_EQ(rendered.pages.size(), 4u) << rendered.messages;
    for (const test::RenderedPage& page : rendered.pages) {
        EXPECT_NEAR(page.width, 595, 1);
        EXPECT_NEAR(page.height, 842, 1);
    }
}

// Runs that must not print: status 1, the reason logged, nothing handed over; the spooler that
// refuses the job keeps its file for another try.
TEST_P(OpalisK9LineQueues, RunsThatDoNotPrintEndWithStatusOne)
{
    const RefusedRun runs[] = {
        kNoFileToPrint,
        SecureWithoutPasscode("MainPrint() - a secure job needs a passcode of at least 4 "
                              "characters; nothing printed"),
        {"secure with a passcode of 3 characters",
         {"JobType=Secure", "Secure=123"},
         "job.ps",
         "option refused: Secure"},
        {"secured saved job without a passcode",
         {"JobType=Saved", "SaveSecureJob=True"},
         "job.ps",
         "MainPrint() - a secured saved job needs a passcode; nothing printed"},
        kFaxWithoutTheFaxUnit,
    };
    // Each run's reason in a log of its own.
    for (const RefusedRun& run : runs) {
        fs::remove(installation.root() / "kestrun.log");
        ExpectRefusedRuns(installation, environment, GetParam().queue, transmitQueue(), {&run, 1});
    }
    EXPECT_FALSE(installation.logContains("/etc/hosts"));

    environment["SPOOLER_EXIT"] = "1";
    last = PrintWithoutWindow(installation, environment, GetParam().queue, {}, "job.ps");
    EXPECT_EQ(last.exitStatus, 1) << installation.log();
    EXPECT_TRUE(installation.logContains("the spooler did not take the job")) << installation.log();
    EXPECT_EQ(LeftInSpool(installation, transmitQueue()).size(), 1u);
}

// A secure saved job to print and keep, chosen in the window: the five lines, the folder and the
// name without ";".
TEST_P(OpalisK9LineQueues, ASavedJobFromTheWindow)
{
    const std::string transcript = runInWindow(R"(
choose JobType Saved
expect "SavedJobType Dialog" shown
choose SaveSecureJob True
choose SaveAndPrint SavePrint
type SavedFilename Report
type SavedFolder Finance
type SecureSavedPassCode 24680
type SecureSavedConfirmPass 24680
press "Saved Ok Button"
press "Print Button"
)");
    ASSERT_TRUE(ScriptRanThrough(installation, last, transcript));
    const std::string ticket = TicketOf(installation.readFile("spooler/job"));
    EXPECT_TRUE(
        ticket.starts_with("%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_SECURE_PRINT;\n"
                           "%%OID_ATT_SAVE_DISPOSITION OID_VAL_SAVE_DISPOSITION_PRINT_SAVE;\n"
                           "%%OID_ATT_SAVE_LOCATION \"Finance\"\n"
                           "%%OID_ATT_SAVE_NAME \"Report\"\n"
                           "%%OID_ATT_JOB_PASSWORD \""))
        << ticket;
    EXPECT_THAT(ticket, HasSubstr("\";\n%%OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_NONE;\n"));
    EXPECT_FALSE(installation.logContains("24680"));
}

INSTANTIATE_TEST_SUITE_P(Models, OpalisK9LineQueues, ::testing::ValuesIn(kModels),
                         [](const auto& info) { return std::string(info.param.model); });

}  // namespace
}  // namespace kest::e2e
