// The Opalis K8 through the real kestrun, the older host and libOpalisK8: the windows the
// settings modes show, a queue with printer status off that never asks its silent printer, a
// booklet from the window, the queue settings saved or, where the file cannot be written,
// refused with status 1, and special pages chosen in the window.
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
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

using ::testing::HasSubstr;
using ::testing::Not;

// The sample queue "opalis8" and the window queue "opalis8-gui" (printer status off by their
// ticket), their printer silent.
class OpalisK8Queues : public StatusOffQueues {
  protected:
    void SetUp() override
    {
        installModel("OpalisK8", "Corvane Opalis K8", {{"opalis8", "no"}, {"opalis8-gui", "yes"}});
    }
    // The job the spooler took from the window's Print after `transcript`'s script, and the ZOLT
    // ticket it carries.
    void printedJob(const std::string& transcript, std::string& job, std::string& ticket)
    {
        ASSERT_TRUE(ScriptRanThrough(installation, last, transcript));
        job = installation.readFile("spooler/job");
        ticket = ZoltTicketOf(job);
        ASSERT_FALSE(ticket.empty()) << job;
    }
};

TEST_F(OpalisK8Queues, TheSettingsWindowIsTheModelsWithStatusOff)
{
    const std::string transcript = runScript({"-MS", "opalis8"}, R"(
expect "Save Queue Settings Button" shown
expect BiDiDisabled = on
expect BiDiBlockFixed hidden
quit
)");
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    EXPECT_THAT(transcript, HasSubstr("window \"Main Driver Window\" \"Corvane Opalis K8 PS\""))
        << transcript;
    EXPECT_EQ(nobody.takeRequests(), 0);
}

// The model's settings window: its title and label (the host's model name without the maker's
// word, or whole where it has none), printer status switched on but answered by no printer, and
// the installed finisher showing the output bin (the first two finishers) or leaving it as it is.
TEST_F(OpalisK8Queues, TheModelSettingsWindowIsTheModels)
{
    installation.writeFile(".settings",
                           "<ZoltSettings Version=\"1\"><Feature "
                           "Keyword=\"BiDiActivation\" Value=\"BiDiEnabled\"/>"
                           "</ZoltSettings>\n");
    const std::string transcript = runScript({"-GS", "OpalisK8"}, R"(
expect "Model Label" = "<span weight='bold' size=\"24576\">Opalis K8</span>"
expect BiDiBlockFixed hidden
expect "Save Queue Settings Button" shown
choose TabSet "Installable Options Tab"
press "Installable Options Button"
choose InstOptFinisher FinisherSCT
press "InstOpt Ok Button"
choose TabSet pKeyPORoot
expect PKeyOutputDest hidden
expect "OutputBin Label" hidden
choose TabSet "Installable Options Tab"
press "Installable Options Button"
choose InstOptFinisher FinisherProf
press "InstOpt Ok Button"
choose TabSet pKeyPORoot
expect PKeyOutputDest hidden
choose TabSet "Installable Options Tab"
press "Installable Options Button"
choose InstOptFinisher FinisherOCT
press "InstOpt Ok Button"
choose TabSet pKeyPORoot
expect PKeyOutputDest shown
expect "OutputBin Label" shown
quit
)");
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    EXPECT_THAT(transcript, HasSubstr("window \"Main Driver Window\" \"Corvane Opalis K8 PS\""))
        << transcript;

    AddOlderModel(installation, "OpalisK8Office", "plugins/older/libOpalisK8.so",
                  "Opalis K8 Office");
    const std::string whole = runScript({"-GS", "OpalisK8Office"}, R"(
expect "Model Label" = "<span weight='bold' size=\"24576\">Opalis K8 Office</span>"
quit
)");
    EXPECT_TRUE(ScriptRanThrough(installation, last, whole));
}

// Printer status off: the job goes out without a single question to the printer.
TEST_F(OpalisK8Queues, AQueueWithStatusOffNeverAsksItsPrinter)
{
    runScript({"-dopalis8", "a.ps"}, "quit\n");
    EXPECT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_THAT(installation.readFile("spooler/job"), HasSubstr("%!PS")) << installation.log();
    EXPECT_EQ(nobody.takeRequests(), 0);
}

// A booklet from the window: eight pages imposed on four sheet sides; the booklet file went to
// the spooler in place of the spool file, and neither is left behind.
TEST_F(OpalisK8Queues, ABookletOfEightPagesIsFourSheetSides)
{
    RecordSpoolFolder(installation, "opalis8-kdw");
    installation.writeFile("eight.ps", NumberedPagesPostScript(8));
    const std::string transcript = runScript(
        {"-dopalis8-gui", "eight.ps"}, "choose PageLayout BookletLayout\npress \"Print Button\"\n");
    ASSERT_EQ(last.exitStatus, 0) << installation.log() << transcript;
    const std::string job = installation.readFile("spooler/job");
    EXPECT_THAT(job, HasSubstr("@PJL COMMENT CVQbegin\r\n"));
    const std::string during = installation.readFile("spooler/spool");
    EXPECT_THAT(during, HasSubstr(".booklet"));
    EXPECT_EQ(std::count(during.begin(), during.end(), '\n'), 1) << during;
    EXPECT_TRUE(LeftInSpool(installation, "opalis8-kdw").empty());

    // Ghostscript renders the PostScript behind the transmit header and the PJL lines.
    const test::GhostscriptRun run = RenderWithoutPjlLines(installation, job);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 4);
}

// The job types open their dialogs: the delay, whose Cancel puts back the time it showed, the saved
// job with the print file's name and, printer status off, no warning about the device's disk, the
// fax job the fax window.
TEST_F(OpalisK8Queues, TheJobTypesOpenTheirDialogs)
{
    installation.writeFile("docs/a.ps", "%!PS\nshowpage\n");
    const std::string transcript =
        runScript({"-dopalis8-gui", "-oInstOptLanFax=LanFaxInstalled", "docs/a.ps"}, R"(
choose JobType Delay
expect "Delay Dialog" shown
type PKeyDelayHr 7
press "Delay Cancel Button"
expect "Delay Dialog" hidden
expect PKeyDelayHr = 12
choose JobType Saved
expect "SavedJobType Dialog" shown
expect SavedFilename = a.ps
press "Saved Ok Button"
choose JobType Fax
expect "Lan Fax Window" shown
quit
)");
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    EXPECT_THAT(transcript, Not(HasSubstr("popup"))) << transcript;
}

// The queue settings saved end the program (status 0). Where the file cannot be written (a folder
// stands in its place) the window stays open with the reason, the user's edits still in it; the
// run that then ends without a save that worked ends with status 1.
TEST_F(OpalisK8Queues, SavingTheQueueSettingsEndsWithTheirStatus)
{
    runScript({"-MS", "opalis8"}, "press \"Save Queue Settings Button\"\n");
    EXPECT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_THAT(installation.readFile(".settings"), HasSubstr("<ZoltSettings"));

    std::filesystem::remove(installation.root() / ".settings");
    std::filesystem::create_directory(installation.root() / ".settings");
    const std::string transcript = runScript({"-MS", "opalis8"}, R"(
type Copies 3
press "Save Queue Settings Button"
expect popup "The queue settings could not be saved."
answer OK
expect "Main Driver Window" shown
expect Copies = 3
press "Save Queue Settings Button"
expect popup "The queue settings could not be saved."
answer OK
quit
)");
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    EXPECT_EQ(last.exitStatus, 1) << installation.log() << transcript;
    EXPECT_TRUE(std::filesystem::is_directory(installation.root() / ".settings"));
    EXPECT_TRUE(installation.logContains("WriteZOLTEnd() - cannot")) << installation.log();
    EXPECT_TRUE(installation.logContains("the window closed without saving the settings"))
        << installation.log();
}

// Special pages set up in the window: an insert before page 1, exception page 2 and an insert
// after page 3 make three sets in the page order (the exception between the inserts), whose
// ticket is the golden; Ghostscript renders the job.
TEST_F(OpalisK8Queues, SpecialPagesInThePageOrder)
{
    installation.writeFile("job.ps", kTwoPagePostScript);
    const std::string transcript = runScript({"-dopalis8-gui", "job.ps"}, R"(
choose TabSet "Special Pages Tab"
press "Add Inserts TBItem"
choose SPAddInsertOptions SPAddInsertBefore
press "SP Add Inserts Ok Button"
press "Add Inserts TBItem"
choose SPAddInsertOptions SPAddInsertAfter
type InsertedPages 3
press "SP Add Inserts Ok Button"
press "Add Exceptions TBItem"
type ExceptionPages 2
press "SP Add Exceptions Ok Button"
expect SpecialPagesList rows 3
press "Print Button"
)");
    std::string job;
    std::string ticket;
    ASSERT_NO_FATAL_FAILURE(printedJob(transcript, job, ticket));
    EXPECT_EQ(ticket, ModelGolden("OpalisK8", "special-pages.zolt", ticket));
    const std::size_t first = ticket.find("<insert-sheet syntax=\"1setOf\">");
    const std::size_t exceptions = ticket.find("<page-overrides syntax=\"1setOf\">");
    const std::size_t second = ticket.rfind("<insert-sheet syntax=\"1setOf\">");
    ASSERT_NE(exceptions, std::string::npos) << ticket;
    EXPECT_LT(first, exceptions);
    EXPECT_LT(exceptions, second);
    const test::GhostscriptRun rendered = RenderWithoutPjl(installation, job);
    EXPECT_EQ(rendered.status, 0) << rendered.messages;
    EXPECT_EQ(rendered.pages, 2);
}

// The model's own paper types chosen in the window reach the ticket: an insert on heavyweight
// gloss reload paper (the weight before the coating), an exception page on preprinted paper with
// no media type.
TEST_F(OpalisK8Queues, TheModelsPaperTypesInTheTicket)
{
    installation.writeFile("job.ps", kTwoPagePostScript);
    const std::string transcript = runScript({"-dopalis8-gui", "job.ps"}, R"(
choose TabSet "Special Pages Tab"
press "Add Inserts TBItem"
choose SPAddInsertOptions SPAddInsertAfter
type InsertedPages 1
press InsertType_HeavyGlossReload
press "SP Add Inserts Ok Button"
press "Add Exceptions TBItem"
type ExceptionPages 2
press ExceptionType_Preprint
press "SP Add Exceptions Ok Button"
expect SpecialPagesList rows 2
press "Print Button"
)");
    std::string job;
    std::string ticket;
    ASSERT_NO_FATAL_FAILURE(printedJob(transcript, job, ticket));
    EXPECT_THAT(
        ticket,
        HasSubstr("\t\t\t<media-col syntax=\"collection\">\n"
                  "\t\t\t\t<media-type syntax=\"keyword\">stationery2</media-type>\n"
                  "\t\t\t\t<media-weight-metric syntax=\"integer\">219</media-weight-metric>\n"
                  "\t\t\t\t<media-front-coating syntax=\"keyword\">glossy</media-front-coating>\n"
                  "\t\t\t\t<media-size syntax=\"collection\">\n"))
        << ticket;
    const std::size_t overrides = ticket.find("<page-overrides");
    ASSERT_NE(overrides, std::string::npos) << ticket;
    EXPECT_EQ(ticket.find("pre-printed"), std::string::npos) << ticket;
    EXPECT_EQ(ticket.find("<media-type", overrides), std::string::npos) << ticket;
}

}  // namespace
}  // namespace kest::e2e
