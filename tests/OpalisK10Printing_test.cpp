// The Opalis K10 through the real kestrun, the older host and libOpalisK10 on the staged sample
// queue "opalis10": the Tintara T3 VK's road with the model's tables and without the pre-cut tab,
// separator and gloss groups (golden, rendered by Ghostscript), image files converted, the options
// its command line refuses, and its settings window.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/Ghostscript.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "PrintStreams.h"
#include "SampleInstallation.h"
#include "SampleJobs.h"
#include "VrmkModelPrinting.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kTransmit = "opalis10-kdw";

class OpalisK10Printing : public VrmkModelPrinting {
  protected:
    OpalisK10Printing() : VrmkModelPrinting({"OpalisK10", "opalis10", kTransmit}) {}
};

// A job on 8.5 x 13" paper byte for byte: the page set-up's size in points, the ticket's groups
// in the model's order without pre-cut tabs, separators or gloss; it renders.
TEST_F(OpalisK10Printing, ALegal13Job)
{
    ASSERT_EQ(print({"QelPaperSize=AdvLegal13"}).exitStatus, 0) << installation.log();
    const std::string received = job();
    EXPECT_EQ(received, ModelGolden("OpalisK10", "plain.kdw", received));

    EXPECT_THAT(received, HasSubstr("%%BeginFeature: *Postscript Media\n<< 2 dict dup /PageSize "
                                    "[612 936] put dup /CustomPageSize false put \n"));
    EXPECT_THAT(received, HasSubstr("<x-dimension syntax=\"integer\">21590</x-dimension>\n"
                                    "@PJL VRMK \t\t<y-dimension syntax=\"integer\">33020<"));
    for (const char* group :
         {"pre-cut-tabs-image-shift", "interleaved-sheets-col", "output-gloss-col"}) {
        EXPECT_THAT(received, Not(HasSubstr(group))) << group;
    }
    // Client defaults, copies, job type, colour, finishing, output bin, advanced.
    std::size_t at = 0;
    for (const char* group : {"<client-default-attributes-col", "<copies ",
                              "<job-save-disposition ", "<color-effects-type ", "<finishings ",
                              "<output-bin ", "<job-sheets ", "</job-ticket>"}) {
        const std::size_t found = received.find(group, at);
        ASSERT_NE(found, std::string::npos) << group;
        at = found;
    }
    const test::GhostscriptRun run = render(received);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 2);
    EXPECT_TRUE(LeftInSpool(installation, kTransmit).empty());
}

// The model's keyword tables by option: the printer's default type, the envelopes' sizes, the
// output bins, the bypass tray.
TEST_F(OpalisK10Printing, TheModelsTablesInTicketAndPageSetUp)
{
    const struct {
        std::vector<std::string> options;
        const char* expected;
    } cases[] = {
        {{"QelPaperType=AdvPrinterDefault"},
         "@PJL VRMK \t<media-type syntax=\"keyword\">system-default</media-type>\n"},
        {{"QelPaperType=AdvPrinterDefault"}, "1 dict dup /MediaType (system-default) put \n"},
        {{"QelPaperSize=AdvMonarch"}, "/PageSize [279 540] put dup /CustomPageSize false"},
        {{"QelPaperSize=AdvMonarch"}, "<x-dimension syntax=\"integer\">9900</x-dimension>"},
        {{"QelPaperSize=AdvC4Env"}, "<y-dimension syntax=\"integer\">32400</y-dimension>"},
        // The custom size by its own dimensions, as the T3's.
        {{"QelPaperSize=AdvCustom", "CustomPaperWidth=8", "CustomPaperHeight=10"},
         "<x-dimension syntax=\"integer\">20320</x-dimension>\n"
         "@PJL VRMK \t\t<y-dimension syntax=\"integer\">25400</y-dimension>"},
        {{"QelPaperSize=AdvCustom", "CustomPaperWidth=8", "CustomPaperHeight=10"},
         "put dup /CustomPageSize true put"},
        {{"InstOptLowerTrays=FourPaperTrays", "InstOptFinisher=FinisherTypeSB",
          "PKeyOutputDest=OutputCenterTrayTop"},
         "@PJL VRMK <output-bin syntax=\"keyword\">center</output-bin>\n"},
        {{"InstOptLowerTrays=FourPaperTrays", "InstOptFinisher=FinisherTypeSB",
          "PKeyOutputDest=OutputSBFinisherTray"},
         "@PJL VRMK <output-bin syntax=\"keyword\">stacker-1</output-bin>\n"},
        {{"PrintQuality=QualityStandard"},
         "@PJL VRMK <print-quality-level "
         "syntax=\"keyword\">highest-quality</print-quality-level>\n"},
        {{"QelPaperTray=AdvTray5"},
         "@PJL VRMK \t<input-tray syntax=\"keyword\">bypass-tray</input-tray>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        ASSERT_EQ(print(c.options).exitStatus, 0) << installation.log();
        EXPECT_THAT(job(), HasSubstr(c.expected));
        EXPECT_FALSE(installation.logContains("has no option")) << installation.log();
    }
}

// An image goes out converted to PostScript, under the PJL job and the ticket.
TEST_F(OpalisK10Printing, AGifJobIsConverted)
{
    const unsigned char dot[] = {'G', 'I',  'F',  '8',  '9', 'a', 1, 0,   1, 0, 0x80, 0,
                                 0,   0xff, 0xff, 0xff, 0,   0,   0, ',', 0, 0, 0,    0,
                                 1,   0,    1,    0,    0,   2,   2, 'D', 1, 0, ';'};
    const std::string gif(reinterpret_cast<const char*>(dot), sizeof dot);
    installation.writeFile("dot.gif", gif);
    ASSERT_EQ(print({}, "dot.gif").exitStatus, 0) << installation.log();
    const std::string received = job();
    EXPECT_THAT(received, HasSubstr("@PJL VRMK \t<job-name syntax=\"name\" "
                                    "xml:space=\"preserve\">dot.gif</job-name>\n"));
    EXPECT_THAT(received, HasSubstr("@PJL ENTER LANGUAGE = POSTSCRIPT\r\n%!PS"));
    EXPECT_EQ(received.find(gif), std::string::npos);
    EXPECT_EQ(render(received).status, 0);
}

// The options the model's command line refuses (nothing is sent, the run ends with status 1): the
// three it removes, and a fold, gloss, separators, square fold, trim or tab margin shift, which
// the model lacks (a fold or square fold would otherwise reach the ticket's finishing).
TEST_F(OpalisK10Printing, OptionsTheModelLacksAreRefused)
{
    for (const char* option :
         {"MonoColorMode=MonoColorModeBlack", "PageLayout=BookletLayout", "FaceUpDown=FaceUp",
          "FoldOptions=BiFold", "GlossLevel=GlossStandard", "SeparatorType=BlankSeparator",
          "SquareFold=True", "TrimOutsideEdge=True", "TabMarginShift=TabHalf"}) {
        EXPECT_EQ(print({option}).exitStatus, 1) << option << installation.log();
        EXPECT_FALSE(fs::exists(installation.root() / "spooler" / "job")) << option;
    }
}

// The jobs the T3's road refuses are refused here too, and a name the ticket carries is escaped.
TEST_F(OpalisK10Printing, RefusedJobsEndWithStatusOneAndNamesAreEscaped)
{
    expectRefusedJobs();
    installation.writeFile("a&b<c.ps", kTwoPagePostScript);
    ASSERT_EQ(print({}, "a&b<c.ps").exitStatus, 0) << installation.log();
    EXPECT_THAT(job(), HasSubstr(">a&amp;b&lt;c.ps</job-name>\n"));
}

// The T3's accounting set-up and prompt.
TEST_F(OpalisK10Printing, AccountingPasscodesFollowTheirIds)
{
    expectAccountingPasscodesFollowTheirIds();
}

// The settings window (-GS): the model's title and label; printer status off by the queue.
TEST_F(OpalisK10Printing, TheSettingsWindowIsTheModels)
{
    RunResult last;
    const std::string transcript = RunOlderScript(installation, environment, {"-GS", "OpalisK10"},
                                                  R"(
expect "Model Label" = "<span weight='bold' size=\"24576\">Opalis K10</span>"
expect "Trademark Text Label" = "<span size=\"10240\">Corvane and Opalis are trademarks of the Corvane Corporation.</span>"
expect "Save Queue Settings Button" shown
quit
)",
                                                  last);
    EXPECT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    EXPECT_THAT(transcript, HasSubstr("window \"Main Driver Window\" \"Corvane Opalis K10 PS\""))
        << transcript;
    // Nothing asks for a widget the model's window lacks.
    EXPECT_FALSE(installation.logContains("no widget")) << installation.log();
}

// The window as a user looks for what the model lacks: the finishing menus offer staples and
// punches but no fold (with finisher SB's booklet maker, where the finishing selection menu is
// shown, and with the offset catch tray, where the staple and punch menus are), the colour tab no
// gloss, the paper menu and the advanced tab no separators, the paper type menus no pre-cut tabs.
TEST_F(OpalisK10Printing, TheWindowOffersNoFoldGlossSeparatorsOrPreCutTabs)
{
    RunResult last;
    const std::string transcript = RunOlderScript(installation, environment, {"-GS", "OpalisK10"},
                                                  R"script(show "Main Driver Window"
expect SMType_PrinterDefault offers "Hole Punched"
expect SMType_PrinterDefault lacks "Pre-Cut Tabs"
expect "Select Paper Menu" offers "Covers..."
expect "Select Paper Menu" lacks "Transparency Separators..."
press "Advanced Paper Item"
expect AdvPaperType offers Envelope
expect AdvPaperType lacks "Pre-Cut Tabs"
press "AdvPaper Cancel Button"
choose TabSet "Installable Options Tab"
press "Installable Options Button"
choose InstOptLowerTrays FourPaperTrays
choose InstOptFinisher FinisherTypeSB
choose HolePunchUnits TwoThreeHolePunchUnit
press "InstOpt Ok Button"
expect PKeyPunchVisible offers "2 Holes, Portrait"
expect FoldOptions hidden
press "Installable Options Button"
choose InstOptFinisher FinisherTypeSBBooklet
press "InstOpt Ok Button"
show "FinishingSelection PopupMenu"
expect "FinishingSelection Menu" offers "2 Holes, Portrait"
expect "FinishingSelection Menu" lacks "No Folding"
expect "FinishingSelection Menu" lacks "Bi-Fold"
expect "FinishingSelection Menu" lacks "Z Tri-Fold, Print Inside"
quit
)script",
                                                  last);
    EXPECT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    // What the two show commands list of the window and the finishing menu.
    std::istringstream lines(transcript);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(">", 0) == 0) continue;
        for (const char* gone : {"Fold", "Gloss", "Separators"})
            EXPECT_THAT(line, Not(HasSubstr(gone))) << transcript;
    }
    EXPECT_FALSE(installation.logContains("no widget")) << installation.log();
}

// The special pages tab as a user works it: Edit on an insert's row rewrites that insert (its
// quantity and paper; its page stays, the entry locked until the next Add) and no other, which
// stays when the other is deleted; the list locks the collation; the cover summaries are the size
// alone until a menu leaves
// its first option, and covers on one paper keep the back cover's menus alike; past 150 inserts
// the Add button goes off.
TEST_F(OpalisK10Printing, TheSpecialPagesTabEditsTheInsertOfTheChosenRow)
{
    RunResult last;
    const std::string transcript = RunOlderScript(installation, environment, {"-GS", "OpalisK10"},
                                                  R"script(choose TabSet "Special Pages Tab"
press "Add Inserts TBItem"
choose SPAddInsertOptions "After Page(s)"
type InsertedPages 2,5
press "SP Add Inserts Ok Button"
expect SpecialPagesList rows 2
expect PKeyCollateStaple disabled
select SpecialPagesList 2
press "Special Pages Edit Button"
expect "SP Add Insert Dialog" shown
expect InsertedPages = 5
expect InsertedPages disabled
type InsertQuantity 3
press InsertType_Bond
press InsertSize_Legal13
press "SP Add Inserts Ok Button"
expect "SP Add Insert Dialog" hidden
show SpecialPagesList
select SpecialPagesList 1
press "Special Pages Delete Button"
expect SpecialPagesList rows 1
show SpecialPagesList
press "Add Covers TBItem"
expect "SPFrontCover Summary" = "- Use Job Setting"
choose SPCoverOptions "Front and Back: Same"
press CFType_Bond
expect "SPFrontCover Summary" = "- Use Job Setting&#13;- Bond&#13;- Automatic"
expect "SPBackCover Summary" = "- Use Job Setting&#13;- Bond&#13;- Automatic"
press "Covers Ok Button"
expect SpecialPagesList rows 3
press "Special Pages Delete All Button"
expect SpecialPagesList rows 0
expect PKeyCollateStaple enabled
press "Add Inserts TBItem"
expect InsertedPages enabled
)script" + std::string(kInsertsPast150Script) + "quit\n",
                                                  last);
    EXPECT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    EXPECT_THAT(
        transcript,
        HasSubstr("    row 1: 2 Insert \"Quantity [1];  Use Job Setting, Automatic, Automatic\"\n"
                  "    row 2: 5 Insert \"Quantity [3];  8.5x13, Bond, Automatic\"\n"))
        << transcript;
    EXPECT_THAT(transcript,
                HasSubstr("    row 1: 5 Insert \"Quantity [3];  8.5x13, Bond, Automatic\"\n"
                          "> press \"Add Covers TBItem\""))
        << transcript;
}

// The finishing picture as the user clicks it, with finisher SB's booklet maker and a punch
// unit installed: six clicks reach two holes (landscape) shown as "Finishing2HolePunch", the
// eighth three holes; the four holes, which the two and three hole unit cannot punch, are passed
// over, so the ninth click empties the picture again. A booklet with staples is summed up as
// creased.
TEST_F(OpalisK10Printing, ThePictureAndTheBookletSummaryInTheWindow)
{
    std::string script = R"script(choose TabSet "Installable Options Tab"
press "Installable Options Button"
choose InstOptLowerTrays FourPaperTrays
choose InstOptFinisher FinisherTypeSBBooklet
choose HolePunchUnits TwoThreeHolePunchUnit
press "InstOpt Ok Button"
choose TabSet pKeyPORoot
)script";
    for (int click = 1; click <= 9; ++click) {
        script += "press FinishingMimicEB\n";
        if (click == 6) {
            script +=
                "expect PKeyPunchVisible = TwoHolePunchLand\n"
                "expect PKeyStapleVisible = NoStaple\n"
                "expect FinishingMimic = Finishing2HolePunch\n";
        }
        if (click == 8) script += "expect FinishingMimic = Finishing3HolePunch\n";
    }
    script += "expect FinishingMimic = NoFinishing\nexpect PKeyPunchVisible = HolePunchOff\nquit\n";
    RunResult last;
    std::string transcript =
        RunOlderScript(installation, environment, {"-GS", "OpalisK10"}, script, last);
    EXPECT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;

    transcript = RunOlderScript(
        installation, environment,
        {"-oInstOptLowerTrays=FourPaperTrays", "-oInstOptFinisher=FinisherTypeSBBooklet",
         "-oBookletFinishing=BookletFoldStaple", "-GS", "OpalisK10"},
        "expect \"BookletFinishing Summary\" = \"&#13;- Booklet Crease + Staple\"\nquit\n", last);
    EXPECT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
}

}  // namespace
}  // namespace kest::e2e
