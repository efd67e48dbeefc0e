// The Tintara T3 VK's special pages and booklet maker dialogs through kestrun and the older host:
// an insert saved with the model's settings and shown again at the next start, covers on two tab
// papers kept with their numbers, an insert on pre-cut tab stock printed from the window through
// the private CUPS scheduler (its groups inside the job's ticket), the job paper's tab set-up, and
// the square fold and trim set-up.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/Ghostscript.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "PrivateScheduler.h"
#include "SampleInstallation.h"
#include "SampleJobs.h"

#include <map>
#include <string>

namespace kest::e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The sample queue and a dialog queue, both with printer status off.
const char* const kQueues = R"(
[queue tintara3]
transmit = tintara3-kdw
lpd      = tintara3-raw
model    = TintaraT3
type     = 0
ui       = no
ticket   = <ZoltSettings Version="1" Queue="true"><Feature Keyword="BiDiActivation" Value="BiDiDisabled"/></ZoltSettings>

[queue tintara3-gui]
transmit = tintara3-kdw
lpd      = tintara3-raw
model    = TintaraT3
type     = 0
ticket   = <ZoltSettings Version="1" Queue="true"><Feature Keyword="BiDiActivation" Value="BiDiDisabled"/></ZoltSettings>

[transmit tintara3-kdw]
target = 127.0.0.1
)";

class TintaraT3SpecialPages : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        ASSERT_TRUE(
            InstallOlderPlugin(installation, "TintaraT3", "Corvane Tintara T3 VK", kQueues));
        environment = OlderPrinting(installation, "tintara3-kdw");
        installation.writeFile("job.ps", kTwoPagePostScript);
    }
    std::string run(const std::vector<std::string>& arguments, const std::string& script)
    {
        const std::string transcript =
            RunOlderScript(installation, environment, arguments, script, last);
        EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
        EXPECT_EQ(last.exitStatus, 0) << installation.log() << transcript;
        return transcript;
    }

    Installation installation;
    std::map<std::string, std::string> environment;
    RunResult last;
};

// The model's settings keep the special pages: an insert added in the dialog and saved is the
// list's row at the next start, fed from the post-fuser inserter as it was chosen.
TEST_F(TintaraT3SpecialPages, AnInsertSavedWithTheSettingsIsShownAgain)
{
    run({"-GS", "TintaraT3"}, R"script(choose TabSet "Special Pages Tab"
press "Add Inserts TBItem"
choose SPAddInsertOptions "After Page(s)"
type InsertedPages 2
press InsertInserterOn
expect "SP Add Inserts Paper Summary" = "- Post-Fuser Inserter"
press "SP Add Inserts Ok Button"
expect SpecialPagesList rows 1
press "Save Queue Settings Button"
)script");
    EXPECT_THAT(installation.readFile(".settings"), HasSubstr("SpecialPage")) << installation.log();
    run({"-GS", "TintaraT3"}, R"(expect SpecialPagesList rows 1
expect "Add Covers TBItem" enabled
expect PKeyCollateStaple disabled
select SpecialPagesList 1
choose TabSet "Special Pages Tab"
press "Special Pages Edit Button"
expect InsertInserterMenuItem = InsertInserterOn
quit
)");
}

// Covers on two pre-cut tab papers saved with the settings come back at the next start each with
// its paper and its own tab number, which their edit shows.
TEST_F(TintaraT3SpecialPages, CoversOnTwoTabPapersKeepTheirNumbersInTheSettings)
{
    run({"-GS", "TintaraT3"}, R"script(choose TabSet "Special Pages Tab"
press "Add Covers TBItem"
choose SPCoverOptions "Front and Back: Different"
press CFType_PreCutTabs
expect CoversPreCutTabSetupDialog shown
type NumberInSequence3 5
press "Covers Tab Ok Button"
press CBType_Plain
press CBType_HvyCardPreCutTabs
expect CoversPreCutTabSetupDialog shown
type NumberInSequence4 8
press "Covers Tab Ok Button"
press "Covers Ok Button"
expect SpecialPagesList rows 2
press "Save Queue Settings Button"
)script");
    run({"-GS", "TintaraT3"}, R"(expect SpecialPagesList rows 2
select SpecialPagesList 1
choose TabSet "Special Pages Tab"
press "Special Pages Edit Button"
expect CFType_AutoType = CFType_PreCutTabs
expect CBType_AutoType = CBType_HvyCardPreCutTabs
expect NumberInSequence3 = 5
expect NumberInSequence4 = 8
quit
)");
}

// An insert on pre-cut tabs set up in its dialog: the tab set-up opens once for the tab stock,
// the count it keeps goes into the insert's media in the job's ticket; Ghostscript renders the
// job's PostScript.
TEST_F(TintaraT3SpecialPages, AnInsertOnPreCutTabsIsPrintedWithItsTabCount)
{
    if (const char* why = PrivateSchedulerUnavailable()) GTEST_SKIP() << why;
    PrinterListener printer;
    ASSERT_GT(printer.port(), 0);
    const auto scheduler = UsePrivateScheduler(printer, "tintara3-kdw", environment);
    ASSERT_NE(scheduler, nullptr);
    run({"-dtintara3-gui", "job.ps"}, R"script(choose TabSet "Special Pages Tab"
press "Add Inserts TBItem"
choose SPAddInsertOptions "After Page(s)"
type InsertedPages 1
press InsertType_PreCutTabs
expect InsertPreCutTabSetupDialog shown
type NumberInSequence2 5
press "Insert Tab Ok Button"
expect InsertPreCutTabSetupDialog hidden
press "SP Add Inserts Ok Button"
expect SpecialPagesList rows 1
press "Print Button"
)script");
    const std::string received = printer.received();
    const std::size_t begin = received.find("@PJL VRMK <insert-sheet syntax=\"1setOf\">\n");
    ASSERT_NE(begin, std::string::npos) << received;
    const std::size_t end = received.find("@PJL VRMK </insert-sheet>\n", begin);
    ASSERT_NE(end, std::string::npos) << received;
    const std::string group = received.substr(begin, end + 26 - begin);
    EXPECT_EQ(group, ModelGolden("TintaraT3", "insert-precut.zolt", group));
    EXPECT_LT(end, received.find("@PJL VRMK </job-ticket>\n"));
    EXPECT_EQ(received.find("%%BeginZOLTTicket"), std::string::npos);

    const test::GhostscriptRun rendered = RenderWithoutPjl(installation, received);
    EXPECT_EQ(rendered.status, 0) << rendered.messages;
    EXPECT_EQ(rendered.pages, 2);
}

// Choosing pre-cut tab stock as the job's paper opens the tab set-up; the margin follows the
// unit, an inch margin is held to 0.59 in, the same unit again changes nothing, and Cancel puts
// back what the set-up showed on opening.
TEST_F(TintaraT3SpecialPages, TheTabSetupConvertsTheMarginBetweenUnits)
{
    run({"-dtintara3-gui", "job.ps"}, R"(expect MainPreCutTabSetupDialog hidden
press SMType_Precut
expect MainPreCutTabSetupDialog shown
choose TabMarginShift Custom
type CustomTabMargin 0.5
choose TabMarginUnits Millimeters
expect CustomTabMargin = 12.7
choose TabMarginUnits Millimeters
expect CustomTabMargin = 12.7
choose TabMarginUnits Inches
expect CustomTabMargin = 0.5
type CustomTabMargin 0.75
expect CustomTabMargin = 0.59
press "Main Tab Cancel Button"
expect MainPreCutTabSetupDialog hidden
expect TabMarginShift = TabNone
expect CustomTabMargin = 0
expect TabMarginUnits = TabInches
press SMType_Plain
expect MainPreCutTabSetupDialog hidden
press SMType_PrecutExHvyCStock
expect MainPreCutTabSetupDialog shown
press "Main Tab Ok Button"
expect MainPreCutTabSetupDialog hidden
quit
)");
}

// Square fold and trim, with the finisher that has them installed: Cancel brings back what the
// dialog opened with, OK keeps the edits.
TEST_F(TintaraT3SpecialPages, SquareFoldAndTrimCancelUndoTheirEdits)
{
    run({"-MS", "tintara3-gui"}, R"script(choose TabSet "Installable Options Tab"
press "Installable Options Button"
choose InstOptLowerTrays FourPaperTrays
choose InstOptFinisher FinisherTypeCBooklet
press "InstOpt Ok Button"
choose TabSet "Layout Options Tab"
press "Booklet Options Button"
press "Square Fold Button"
expect SquareFoldSetupDialog shown
expect SquareFoldOptions = NormalSquare
choose SquareFoldOptions "2 (More Square)"
press "Square Fold Cancel Button"
expect SquareFoldSetupDialog hidden
press "Square Fold Button"
expect SquareFoldOptions = NormalSquare
choose SquareFoldOptions "-1"
press "Square Fold Ok Button"
press "Square Fold Button"
expect SquareFoldOptions = LessSquare
press "Square Fold Cancel Button"
press "Trim Button"
expect TrimSetupDialog shown
check TrimOutsideEdge on
type TrimLength 150.25
press "Trim Cancel Button"
expect TrimSetupDialog hidden
press "Trim Button"
expect TrimOutsideEdge = off
expect TrimLength = 134.5
press "Trim Ok Button"
quit
)script");
}

}  // namespace
}  // namespace kest::e2e
