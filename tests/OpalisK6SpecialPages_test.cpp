// The Opalis K6's special pages tab as a GUI script drives it through kestrun and the older host:
// the rows the add dialogs make, the Add buttons' limits, both covers and their rows, and the
// list buttons; and the special pages the dialogs made, printed through the private CUPS scheduler.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "PrivateScheduler.h"
#include "SampleInstallation.h"
#include "SampleJobs.h"

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace kest::e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Checks the special pages list from two sides. The first fixture opens the settings window of
// this queue, and its tests read the list back from the transcript with rows() or count it with
// script commands; one of them also rewrites the saved settings between two runs. The second
// fixture uses the staged installation and a window queue instead, prints through a private
// scheduler and examines the bytes a listener received in the printer's place.
const char* const kQueues = R"(
[queue opalis6]
transmit = opalis6-kdw
lpd      = opalis6-raw
model    = OpalisK6

[transmit opalis6-kdw]
target = 127.0.0.1
)";

class OpalisK6SpecialPages : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        ASSERT_TRUE(InstallOpalisK6(installation, kQueues));
        printing = OlderPrinting(installation, "opalis6-kdw");
    }
    // Runs the script in the queue settings window; the transcript, which must have run whole.
    std::string run(const std::string& script)
    {
        // The script must end with a newline, or the quit added here would run into its last
        // command.
        const std::string transcript =
            RunOlderScript(installation, printing, {"-MS", "opalis6"}, script + "quit\n", last);
        // An empty transcript would pass the first check, hence the second. Neither ends the test,
        // so a caller still gets the transcript to compare and print.
        EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
        EXPECT_FALSE(transcript.empty()) << installation.log();
        return transcript;
    }
    // The rows the last "show SpecialPagesList" wrote: "1 Insert", "3-5 Exception", ...
    static std::vector<std::string> rows(const std::string& transcript)
    {
        std::vector<std::string> found;
        std::istringstream lines(transcript);
        for (std::string line; std::getline(lines, line);) {
            // A new list header throws away the rows gathered so far, which is why the last "show"
            // wins when a transcript holds several.
            if (line.rfind("  MVCListBox SpecialPagesList", 0) == 0) found.clear();
            const std::size_t at = line.find("    row ");
            if (at != 0) continue;
            const std::size_t colon = line.find(": ");
            if (colon == std::string::npos) continue;
            // The first two words after the colon make the entry and further cells are ignored:
            // "3-5 Exception" comes from a page range and a type, and "Front Cover" is picked up
            // the same way.
            std::istringstream cells(line.substr(colon + 2));
            std::string pages;
            std::string type;
            cells >> pages >> type;
            found.push_back(pages + " " + type);
        }
        return found;
    }

    Installation installation;
    std::map<std::string, std::string> printing;
    RunResult last;
};

TEST_F(OpalisK6SpecialPages, PageListsGiveARowPerInsertPageAndPerExceptionRun)
{
    // Inserts for 1,3-4 give a row per page: 1, 3 and 4. Exceptions for 1,3-4,5,9 give a row per
    // run, page 5 joining 3-4, so 1, 3-5 and 9 bring the list to six. Rows are ordered by first
    // page, with the exception ahead of the insert where both start on the same page. Nothing is
    // selected, so Edit and Delete stay off while Delete All is on.
    const std::string transcript = run(R"script(choose TabSet "Special Pages Tab"
press "Add Inserts TBItem"
choose SPAddInsertOptions "After Page(s)"
type InsertedPages 1,3-4
press "SP Add Inserts Ok Button"
expect SpecialPagesList rows 3
press "Add Exceptions TBItem"
type ExceptionPages 1,3-4,5,9
press "SP Add Exceptions Ok Button"
expect SpecialPagesList rows 6
expect "Special Pages Edit Button" disabled
expect "Special Pages Delete Button" disabled
expect "Special Pages Delete All Button" enabled
show SpecialPagesList
)script");
    EXPECT_EQ(rows(transcript),
              (std::vector<std::string>{"1 Exception", "1 Insert", "3-5 Exception", "3 Insert",
                                        "4 Insert", "9 Exception"}))
        << transcript;
}

TEST_F(OpalisK6SpecialPages, AddInsertsGoesOffPast150Inserts)
{
    // The shared script carries on from the open insert dialog. Wrapping it in std::string is
    // needed because two plain C strings cannot be joined with +.
    run("choose TabSet \"Special Pages Tab\"\npress \"Add Inserts TBItem\"\n" +
        std::string(kInsertsPast150Script));
}

// A settings file holds what the dialogs could never make: the list read from it keeps to their
// limits (as many inserts as the Add button allows, quantities of the quantity box), and the log
// says what was dropped. Exceptions that overlap, as two Adds list them, both load.
TEST_F(OpalisK6SpecialPages, SavedPagesKeepToTheDialogsLimits)
{
    // This run bypasses run(), which would add a quit: the script ends on the save button, and the
    // exit status is checked instead. The one insert and one exception it saves are the patterns
    // for the edited file below.
    const std::string saving = RunOlderScript(installation, printing, {"-MS", "opalis6"},
                                              R"script(choose TabSet "Special Pages Tab"
press "Add Inserts TBItem"
choose SPAddInsertOptions "After Page(s)"
type InsertedPages 1
press "SP Add Inserts Ok Button"
press "Add Exceptions TBItem"
type ExceptionPages 3-5
press "SP Add Exceptions Ok Button"
press "Save Queue Settings Button"
)script",
                                              last);
    ASSERT_EQ(last.exitStatus, 0) << installation.log() << saving;
    std::string settings = installation.readFile(".settings");
    // Gives the first self-closing element of the kind, from its "<" through "/>", or an empty
    // string when there is none. It reads settings by reference, so it has to be called before the
    // text is replaced.
    const auto element = [&settings](const std::string& kind) {
        const std::size_t at = settings.find("<SpecialPage Kind=\"" + kind + "\"");
        return at == std::string::npos ? std::string()
                                       : settings.substr(at, settings.find("/>", at) + 2 - at);
    };
    // Changes one attribute in a copy, leaving the pattern intact. If the attribute does not hold
    // the value in from, the text comes back unchanged, so the calls below depend on the values
    // the dialogs saved.
    const auto with = [](std::string text, const std::string& attribute, const std::string& from,
                         const std::string& to) {
        const std::string old = attribute + "=\"" + from + "\"";
        const std::size_t at = text.find(old);
        if (at != std::string::npos) text.replace(at, old.size(), attribute + "=\"" + to + "\"");
        return text;
    };
    const std::string insert = element("Insert");
    const std::string exception = element("Exception");
    ASSERT_FALSE(insert.empty()) << settings;
    ASSERT_FALSE(exception.empty()) << settings;
    // The insert with quantity 0 must be dropped without using up a place. The 160 good ones that
    // follow then exceed the limit of 151 by 9, the number the log has to name.
    std::string pages = with(insert, "Quantity", "1", "0") + "\n";
    for (int page = 1; page <= 160; ++page)
        pages += with(insert, "Page", "1", std::to_string(page)) + "\n";
    // The inner call moves the start from 3 to 4 and the outer one the end from 5 to 6, giving
    // pages 4-6, which overlap the saved 3-5.
    pages += exception + "\n" + with(with(exception, "First", "3", "4"), "Last", "5", "6") + "\n";
    const std::size_t first = settings.find("<SpecialPageGroup");
    const std::size_t end = settings.rfind("</SpecialPageGroup>");
    ASSERT_NE(first, std::string::npos);
    // The cut runs from the first group's opening tag through the last group's closing tag, so
    // several groups would go together. The new elements stand there without a group around them.
    settings.replace(first, end + std::strlen("</SpecialPageGroup>") - first, pages);
    installation.writeFile(".settings", settings);

    // 151 inserts and both exceptions make 153 rows. With the inserts at their limit, the Add
    // button must be off as soon as the list is loaded.
    const std::string transcript =
        run("expect SpecialPagesList rows 153\n"
            "expect \"Add Inserts TBItem\" disabled\n");
    EXPECT_TRUE(installation.logContains(
        "UpdateZOLTSpecialPages() - 9 saved inserts past the 151 a list holds dropped"))
        << installation.log();
    EXPECT_TRUE(installation.logContains("(a quantity outside 1 to 9999)")) << installation.log();
    // A log line about pages 4-6 would mean that the overlapping exception had been reported.
    EXPECT_FALSE(installation.logContains("pages 4-6")) << installation.log();
}

TEST_F(OpalisK6SpecialPages, BothCoversFrameTheRowsAndTheListButtonsTakeThemApart)
{
    // Script rows count from 1: row 3 is the back cover, and deleting it leaves the front cover
    // and the insert. The selection goes with the row, which turns Delete off again. Editing row 1
    // opens the cover dialog, where "No Covers" removes the front cover and makes Add Covers
    // available once more.
    const std::string transcript = run(R"script(choose TabSet "Special Pages Tab"
press "Add Inserts TBItem"
choose SPAddInsertOptions "After Page(s)"
type InsertedPages 2
press "SP Add Inserts Ok Button"
press "Add Covers TBItem"
expect CoverLast hidden
choose SPCoverOptions "Front and Back: Different"
press "Covers Ok Button"
expect "Add Covers TBItem" disabled
show SpecialPagesList
select SpecialPagesList 3
expect "Special Pages Delete Button" enabled
press "Special Pages Delete Button"
expect SpecialPagesList rows 2
expect "Special Pages Delete Button" disabled
show SpecialPagesList
select SpecialPagesList 1
press "Special Pages Edit Button"
expect "Add Cover Special Pages Dialog" shown
choose SPCoverOptions "No Covers"
press "Covers Ok Button"
expect SpecialPagesList rows 1
expect SPCoverOptions = CoverNone
expect "Add Covers TBItem" enabled
show SpecialPagesList
)script");
    // The rows of each "show": both covers, the front one left, no cover.
    std::vector<std::vector<std::string>> shows;
    const std::string list = "MVCListBox SpecialPagesList";
    // Cuts the transcript at each list header, so that rows(), which would otherwise keep just the
    // last list, sees one "show" at a time. The last slice runs to the end of the text, and npos
    // then ends the loop.
    for (std::size_t at = transcript.find(list); at != std::string::npos;) {
        const std::size_t next = transcript.find(list, at + 1);
        shows.push_back(
            rows(transcript.substr(at, next == std::string::npos ? std::string::npos : next - at)));
        at = next;
    }
    // The count is asserted because the lines below index three entries.
    ASSERT_EQ(shows.size(), 3u) << transcript;
    EXPECT_EQ(shows[0], (std::vector<std::string>{"Front Cover", "2 Insert", "Back Cover"}));
    EXPECT_EQ(shows[1], (std::vector<std::string>{"Front Cover", "2 Insert"}));
    EXPECT_EQ(shows[2], (std::vector<std::string>{"2 Insert"}));
}

// Printing from the window through the private CUPS scheduler.
class OpalisK6SpecialPagesPrinted : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        std::string missing;
        ASSERT_TRUE(UseStaged(installation, kOpalisK6Staged, missing)) << missing;
        UseOpalisK6WindowQueue(installation);
        environment = OlderPrinting(installation, "opalis6-kdw");
        installation.writeFile("job.ps", kTwoPagePostScript);
    }

    Installation installation;
    std::map<std::string, std::string> environment;
};

TEST_F(OpalisK6SpecialPagesPrinted, CoversAndAnInsertGoInTheTicketAfterTheComments)
{
    if (const char* why = PrivateSchedulerUnavailable()) GTEST_SKIP() << why;
    // Declared before the scheduler that is set up with it, the listener is destroyed after it.
    PrinterListener printer;
    ASSERT_GT(printer.port(), 0);
    // This has to come before the script runs, since the same environment is handed to both.
    const auto scheduler = UsePrivateScheduler(printer, "opalis6-kdw", environment);
    ASSERT_NE(scheduler, nullptr);
    RunResult run;
    const std::string transcript =
        RunOlderScript(installation, environment, {"-dopalis6ui", "job.ps"},
                       R"script(choose TabSet "Special Pages Tab"
press "Add Covers TBItem"
choose SPCoverOptions "Front and Back: Different"
choose SPFCoverPrintingOptions Printed
press "Covers Ok Button"
press "Add Inserts TBItem"
choose SPAddInsertOptions "After Page(s)"
type InsertedPages 2
press "SP Add Inserts Ok Button"
expect SpecialPagesList rows 3
press "Print Button"
)script",
                       run);
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    ASSERT_EQ(run.exitStatus, 0) << installation.log() << transcript;
    EXPECT_TRUE(LeftInSpool(installation, "opalis6-kdw").empty());
    // The list's rebuilds set no feature the model lacks.
    EXPECT_FALSE(installation.logContains("no feature")) << installation.log();

    // The ticket stands between the header comments and the set-up, whole: both covers (the
    // front one printed) and the insert after page 2, on the dialogs' default paper.
    const std::string received = printer.received();
    const ZoltTicketPlace place = FindZoltTicket(received);
    ASSERT_NE(place.end, std::string::npos) << received;
    const std::string ticket = received.substr(place.begin, place.end - place.begin);
    EXPECT_EQ(ticket, ModelGolden("OpalisK6", "zolt-dialogs.txt", ticket));
    EXPECT_THAT(ticket, StartsWith("%%BeginZOLTTicket: 6\n"));
    EXPECT_THAT(received.substr(place.end), StartsWith("%%BeginSetup"));
    // Searching from the start and from the frame must find the same place, so no ticket element
    // stands ahead of the framed one.
    EXPECT_EQ(received.find("<ZOLTTicket"), received.find("<ZOLTTicket", place.begin));

    // Ghostscript skips the framed ticket and prints the document's two pages.
    const test::GhostscriptRun rendered = RenderWithoutPjl(installation, received);
    EXPECT_EQ(rendered.status, 0) << rendered.messages;
    // The covers and the insert are requests in the ticket and add no pages to the PostScript, so
    // the count remains two.
    EXPECT_EQ(rendered.pages, 2);
}

}  // namespace
}  // namespace kest::e2e
