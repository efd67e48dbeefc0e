// The Opalis K9 through the real kestrun, the older host and libOpalisK9: its window's title,
// label and trademark notice, a queue with printer status off whose silent printer is never
// asked, and the ticket comments its jobs carry (its fax, special pages, saved and refused jobs,
// shared with the Opalis K11: OpalisK9LineQueues_test.cpp).
#include <algorithm>
#include <filesystem>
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

// The queues "opalis9" and, with the window, "opalis9-gui" (printer status off by their ticket),
// their printer silent.
class OpalisK9Queues : public StatusOffQueues {
  protected:
    void SetUp() override
    {
        installModel("OpalisK9", "Corvane Opalis K9", {{"opalis9", "no"}, {"opalis9-gui", ""}});
        installation.writeFile("job.ps", kTwoPagePostScript);
    }
    // Prints a file (job.ps unless named; none for "") without a window; the job file handed to
    // the spooler, empty when none.
    std::string print(const std::vector<std::string>& options, const std::string& file = "job.ps")
    {
        last = PrintWithoutWindow(installation, environment, "opalis9", options, file);
        return installation.readFile("spooler/job");
    }
};

TEST_F(OpalisK9Queues, TheModelsWindow)
{
    const std::string transcript = runScript({"-GS", "OpalisK9"},
                                             R"(
expect "Model Label" = "<span weight='bold' size=\"24576\">Opalis K9</span>"
expect "Trademark Text Label" = "<span size=\"10240\">Corvane and Opalis are trademarks of the Corvane Corporation.</span>"
quit
)");
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    EXPECT_THAT(transcript, HasSubstr("window \"Main Driver Window\" \"Corvane Opalis K9 PS\""))
        << transcript;
}

// Printer status on against snmpd on loopback (a printer of version 2 only): the status block
// shows one picture for each toner and tray, in every band between empty and full; the toner at
// half its full scale of 11880, the trays on theirs (500, 500, 2000, 1600 and 100), the second
// one unreadable.
TEST_F(OpalisK9Queues, TheStatusBlockShowsEachLevelBand)
{
    const std::string transcript = runWithStatus("OpalisK9", "opalis9-status",
                                                 "1.3.6.1.2.1.43.11.1.1.6.1.1 string Black Toner\n"
                                                 "1.3.6.1.2.1.43.11.1.1.9.1.1 integer 5940\n"
                                                 "1.3.6.1.2.1.43.8.2.1.10.1.1 integer 250\n"
                                                 "1.3.6.1.2.1.43.8.2.1.10.1.3 integer 1700\n"
                                                 "1.3.6.1.2.1.43.8.2.1.10.1.4 integer 400\n"
                                                 "1.3.6.1.2.1.43.8.2.1.10.1.5 integer 70\n"
                                                 "1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready\n",
                                                 R"(
expect BiDiBlockFixed shown
expect BlackToner25-49 shown
expect BlackTonerUnknown hidden
expect BlackToner50-74 hidden
expect Tray125-49 shown
expect Tray2Empty shown
expect Tray375-99 shown
expect Tray41-24 shown
expect Tray550-74 shown
expect Tray5Full hidden
quit
)");
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
}

// Printer status off: the job goes out without a single question to the printer.
TEST_F(OpalisK9Queues, AQueueWithStatusOffNeverAsksItsPrinter)
{
    runScript({"-dopalis9", "a.ps"}, "quit\n");
    EXPECT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_THAT(installation.readFile("spooler/job"), HasSubstr("%!PS")) << installation.log();
    EXPECT_TRUE(LeftInSpool(installation, "opalis9-kdw").empty());
    EXPECT_EQ(nobody.takeRequests(), 0);
}

// The ticket comments between the header's opening lines and its end.
std::string TicketOf(const std::string& job)
{
    const std::string opening = "%%LanguageLevel: 2\n";
    const std::size_t begin = job.find(opening);
    const std::size_t end = job.find("%%EndComments");
    if (begin == std::string::npos || end == std::string::npos || end < begin) return "<no header>";
    return job.substr(begin + opening.size(), end - begin - opening.size());
}

// With every default the header says a normal print, no separators, black and white and a start
// sheet; Ghostscript prints the job's two pages.
TEST_F(OpalisK9Queues, ThePlainJob)
{
    const std::string received =
        WithHeaderTargetPrinter(WithHeaderUser(print({}), "alice"), nobody.address());
    ASSERT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_EQ(received, ModelGolden("OpalisK9", "plain.kdw", received));
    EXPECT_EQ(TicketOf(received),
              "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n"
              "%%OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_NONE;\n"
              "%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE;\n"
              "%%OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n");
    EXPECT_TRUE(LeftInSpool(installation, "opalis9-kdw").empty());

    const test::GhostscriptRun rendered = RenderFromHeader(installation, received);
    EXPECT_EQ(rendered.status, 0) << rendered.messages;
    EXPECT_EQ(rendered.pages, 2);
}

// The colour-mode line follows the image quality alone, the separators' lines their type (the
// colour only with a separator; separators go with transparencies), the start-sheet line the
// banner page.
TEST_F(OpalisK9Queues, TheTicketsLinesByFeature)
{
    const std::string normal = "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n";
    const std::string none = "%%OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_NONE;\n";
    const std::string blackWhite = "%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE;\n";
    const std::string full = "%%OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n";
    const struct {
        std::vector<std::string> options;
        std::string ticket;
    } cases[] = {
        {{"ImageQuality=PQ1800x1800"}, normal + none + full},
        {{"ImageQuality=PQ1800x1800", "ColorMode=CCBlackAndWhite"}, normal + none + full},
        {{"ImageQuality=PQ1200x1200", "ColorMode=CCAutomatic"}, normal + none + blackWhite + full},
        {{"ImageQuality=PQ600x600", "ColorMode=CCAutomatic"}, normal + none + blackWhite + full},
        {{"AdvPaperType=AdvTransparency", "SeparatorType=NoSeparators",
          "SeparatorColor=SeparatorBlue"},
         normal + none + blackWhite + full},
        {{"AdvPaperType=AdvTransparency", "SeparatorType=BlankSeparator",
          "SeparatorColor=SeparatorPrtrDef"},
         normal + "%%OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_BLANK;\n" +
             "%%OID_ATT_INTERLEAVE_COLOR \"System-Default\";\n" + blackWhite + full},
        {{"AdvPaperType=AdvTransparency", "SeparatorType=PrintedSeparator",
          "SeparatorColor=SeparatorCustom7"},
         normal + "%%OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_IMAGED;\n" +
             "%%OID_ATT_INTERLEAVE_COLOR \"Custom7\";\n" + blackWhite + full},
        {{"BannerPage=BannerPageOff"},
         normal + none + blackWhite + "%%OID_ATT_START_SHEET OID_VAL_JOB_SHEET_NONE;\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.back());
        const std::string received = print(c.options);
        ASSERT_EQ(last.exitStatus, 0) << installation.log();
        EXPECT_EQ(TicketOf(received), c.ticket);
    }
}

// A booklet chosen in the window (the command line does not take PageLayout): the imposed file
// goes to the spooler, and none is left behind.
TEST_F(OpalisK9Queues, ABookletJobSubmitsTheImposedFile)
{
    RecordSpoolFolder(installation, "opalis9-kdw");
    const std::string transcript = runScript(
        {"-dopalis9-gui", "job.ps"}, "choose PageLayout BookletLayout\npress \"Print Button\"\n");
    ASSERT_EQ(last.exitStatus, 0) << transcript << installation.log();
    EXPECT_THAT(installation.readFile("spooler/spool"), HasSubstr(".booklet"));
    EXPECT_TRUE(LeftInSpool(installation, "opalis9-kdw").empty());
}

// A PDF goes out as it is: no header, no ticket, no copies.
TEST_F(OpalisK9Queues, APdfIsTheSourceAlone)
{
    const std::string pdf("%PDF-1.4\n\0\xff%%EOF\n", 15);
    installation.writeFile("doc.pdf", pdf);
    const std::string received = WithHeaderUser(print({"Copies=3"}, "doc.pdf"), "alice");
    ASSERT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_THAT(received, testing::EndsWith(" doc.pdf\n.file 15\n" + pdf));
    EXPECT_THAT(received, Not(HasSubstr("OID_ATT")));
    EXPECT_TRUE(LeftInSpool(installation, "opalis9-kdw").empty());
}

}  // namespace
}  // namespace kest::e2e
