// The older second line's Opalis K6 through the real kestrun, the older host and libOpalisK6:
// its window per driver mode as a GUI script sees it, the options its command line refuses, the
// store in folder dialog, the help of the tab shown and the queue settings it saves.
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Installation.h"
#include "OlderPrinting.h"

namespace kest::e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Both queues send through the one transmit section and differ in the ticket: opalis6-gui starts
// with job storage installed, so a script there can choose the Saved job type at once. On opalis6
// a script has to install job storage in the window first.
const char* const kQueues = R"(
[queue opalis6]
transmit = opalis6-kdw
lpd      = opalis6-raw
model    = OpalisK6

[queue opalis6-gui]
transmit = opalis6-kdw
lpd      = opalis6-raw
model    = OpalisK6
ticket   = <ZoltSettings Version="1"><Feature Keyword="InstOptJobStorage" Value="JobStorageInstalled"/></ZoltSettings>

[transmit opalis6-kdw]
target = 127.0.0.1
)";

// The tests build on what the base class hands down: the installation, the environment map,
// runScript, and last, which holds the result of the latest run. A test that starts a run itself
// assigns last by hand, so the checks after it read the right run.
class OpalisK6 : public OlderWindowTest {
  protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no script starts on an
        // installation that was not set up.
        ASSERT_FALSE(installation.root().empty());
        ASSERT_TRUE(InstallOpalisK6(installation, kQueues));
        installation.writeFile("a", "%!PS\nshowpage\n");
        // The nested path lets a test tell the bare file name from the path given on the command
        // line.
        installation.writeFile("x/y/report.ps", "%!PS\nshowpage\n");
        // The name must match the transmit section in kQueues, through which both queues send.
        environment = OlderPrinting(installation, "opalis6-kdw");
    }
};

TEST_F(OpalisK6, TheSettingsModesShowTheInstallableOptionsAndTheModel)
{
    // -GS is given the model name and -MS a queue name; both have to open the same settings
    // window.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"-GS", "OpalisK6"},
                                                      std::vector<std::string>{"-MS", "opalis6"}}) {
        // The script is a raw string, so the backslashes before the quotes around 24576 reach the
        // script as written. The same holds for the other scripts in this form.
        const std::string transcript = runScript(arguments, R"(
expect "Model Label" = "<span weight='bold' size=\"24576\">Opalis K6</span>"
expect "Installable Options Tab" shown
expect "Save Queue Settings Button" shown
expect "Print Button" hidden
expect BiDiBlockFixed hidden
quit
)");
        // The first argument in the message tells which of the two modes failed, as the loop runs
        // the same checks for both.
        EXPECT_TRUE(ScriptRanThrough(installation, last, transcript)) << arguments[0];
        EXPECT_THAT(transcript, HasSubstr("window \"Main Driver Window\" \"Corvane Opalis K6 PS\""))
            << transcript;
    }
}

TEST_F(OpalisK6, ThePrintModeShowsThePrintButtonAndTitlesTheStatusWindow)
{
    // The expectations on the buttons and the options tab are the reverse of the settings modes:
    // Print shown, saving and installable options hidden. The script quits without printing.
    const std::string transcript = runScript({"-dopalis6", "a"}, R"(
expect "Installable Options Tab" hidden
expect "Save Queue Settings Button" hidden
expect "Print Button" shown
expect "BiDi Status Window" = "Corvane Opalis K6 PS"
quit
)");
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
}

TEST_F(OpalisK6, TheCommandLineMayNotSetTheFaceUpDownOption)
{
    // The transcript is dropped because the refusal shows in the exit status, the log and the
    // error output.
    runScript({"-dopalis6", "-oNoUi", "-oFaceUpDown=FaceUp", "a"}, "quit\n");
    EXPECT_EQ(last.exitStatus, 1);
    EXPECT_TRUE(installation.logContains("option refused: FaceUpDown")) << installation.log();
    // Log and error output are joined, so the usage line may stand in either of them.
    EXPECT_THAT(installation.log() + last.err,
                HasSubstr("kestrun -dQueue_Name [-oOption_Name ... ] PrintFile\n"));
}

// The store in folder dialog, the tabs' help and the saved queue settings.
TEST_F(OpalisK6, TheStoredJobIsNamedAfterThePrintFile)
{
    // The name field shows report.ps for x/y/report.ps, without the folders. Typing 201 into the
    // mailbox leaves 20: the third digit is not taken.
    const std::string transcript = runScript({"-dopalis6-gui", "x/y/report.ps"}, R"(
choose JobType Saved
expect "SaveToMailbox Dialog" shown
expect STMJobName = report.ps
type STMMailbox 201
expect STMMailbox = 20
press "SaveToMailbox Cancel Button"
expect "SaveToMailbox Dialog" hidden
quit
)");
    EXPECT_THAT(transcript, HasSubstr("dialog \"SaveToMailbox Dialog\" \"Store File In Folder\" "
                                      "opened"))
        << transcript;
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
}

TEST_F(OpalisK6, TheHelpButtonOpensThePageOfTheTabShown)
{
    // The same button is pressed three times and only the tab changes in between. The first press
    // comes before any tab is chosen, so it asks for the page of the tab the window opens on.
    const std::string transcript = runScript({"-MS", "opalis6"}, R"(
press "OffTab Help Button"
choose TabSet "ColorOptions Tab"
press "OffTab Help Button"
choose TabSet "Installable Options Tab"
press "OffTab Help Button"
quit
)");
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    const std::size_t main = transcript.find("help PaperOutput opened");
    const std::size_t colour = transcript.find("help ColorOptions opened");
    const std::size_t configuration = transcript.find("help ConfigurationOptions opened");
    // These checks must come before the comparisons: npos is the largest size_t, so a missing page
    // would otherwise count as opened last and could pass as in order.
    ASSERT_NE(main, std::string::npos) << transcript;
    ASSERT_NE(colour, std::string::npos) << transcript;
    ASSERT_NE(configuration, std::string::npos) << transcript;
    EXPECT_LT(main, colour);
    EXPECT_LT(colour, configuration);
}

TEST_F(OpalisK6, TheQueueSettingsModeSavesWhatTheNextRunShows)
{
    // The booklet finisher is installed before the Booklet dialog opens, where the script then
    // expects FinisherFixed and chooses fold and staple. The script needs no quit, as saving ends
    // the run.
    const std::string saving = runScript({"-MS", "opalis6"}, R"(
choose TabSet "Installable Options Tab"
press "Installable Options Button"
choose InstOptLowerTrays FourPaperTrays
choose InstOptFinisher FinisherTypeCBooklet
press "InstOpt Ok Button"
choose Duplex NoTumble
choose TabSet "Layout Options Tab"
press "Booklet Options Button"
expect FinisherFixed shown
choose BookletFinishing BookletFoldStaple
press "Booklet Ok Button"
press "Save Queue Settings Button"
)");
    EXPECT_TRUE(ScriptRanThrough(installation, last, saving));

    // A second run can know these values only from what the first one saved. PageLayout was not
    // chosen directly in the first script; the booklet layout follows from the work in the Booklet
    // dialog.
    const std::string shown = runScript({"-MS", "opalis6"}, R"(
expect InstOptFinisher = FinisherTypeCBooklet
expect Duplex = NoTumble
expect BookletFinishing = BookletFoldStaple
expect PageLayout = BookletLayout
quit
)");
    EXPECT_THAT(shown, Not(HasSubstr("script stopped"))) << shown;
}

// Cancel puts back every installable option the dialog shows, and a later save keeps them.
TEST_F(OpalisK6, CancelPutsBackEveryInstallableOptionTheDialogShows)
{
    // Four options are changed, cancelled and read back in the reopened dialog. Ok and Save then
    // follow, so a value that Cancel had left behind somewhere would reach the saved settings.
    const std::string cancelled = runScript({"-MS", "opalis6"}, R"(
choose TabSet "Installable Options Tab"
press "Installable Options Button"
choose InstOptLowerTrays FourPaperTrays
choose InstOptHCF HCFInstalled
choose InstOptLanFax LanFaxInstalled
choose InstOptJobStorage JobStorageInstalled
press "InstOpt Cancel Button"
press "Installable Options Button"
expect InstOptLowerTrays = TwoPaperTrays
expect InstOptHCF = HCFNotInstalled
expect InstOptLanFax = LanFaxNotInstalled
expect InstOptJobStorage = JobStorageNotInstalled
press "InstOpt Ok Button"
press "Save Queue Settings Button"
)");
    EXPECT_TRUE(ScriptRanThrough(installation, last, cancelled));

    // The new run reads the saved state, which shows more than the dialog's fields after Cancel
    // could.
    const std::string shown = runScript({"-MS", "opalis6"}, R"(
expect InstOptHCF = HCFNotInstalled
expect InstOptLanFax = LanFaxNotInstalled
expect InstOptJobStorage = JobStorageNotInstalled
quit
)");
    EXPECT_THAT(shown, Not(HasSubstr("script stopped"))) << shown;
}

// "Defaults" brings every summary back to the defaults, the colour options' too.
TEST_F(OpalisK6, DefaultAllRefreshesTheColourSummary)
{
    // The three shows are taken before the change, after it and after the defaults, and are
    // compared by position below.
    const std::string transcript = runScript({"-MS", "opalis6"}, R"(
choose TabSet "ColorOptions Tab"
show ColorOptionsSummary
press "Color Adjustments Button"
choose ColorCorrection ColorCorrectionNone
choose CMYKCorrection CMYKCorrectionSWOP
press "ColorOptions Ok Button"
show ColorOptionsSummary
press "Default All Button"
show ColorOptionsSummary
quit
)");
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    // The summary as each "show" wrote it.
    std::vector<std::string> summaries;
    // The search looks for the echoed command with its line end; going on from at + 1 finds the
    // next echo instead of the same one again.
    for (std::size_t at = transcript.find("> show ColorOptionsSummary\n"); at != std::string::npos;
         at = transcript.find("> show ColorOptionsSummary\n", at + 1)) {
        const std::size_t begin = transcript.find('\n', at) + 1;
        // The summary may span several lines and ends before the next line that starts with ">".
        // If none follows, the length computed from npos is huge and substr stops at the end of
        // the transcript.
        summaries.push_back(transcript.substr(begin, transcript.find("\n>", begin) - begin));
    }
    // Fatal, because the checks below index the vector up to 2.
    ASSERT_EQ(summaries.size(), 3u) << transcript;
    // Without this difference the last check would prove nothing, as a summary that never changed
    // would also equal the first.
    EXPECT_NE(summaries[1], summaries[0]) << transcript;
    EXPECT_EQ(summaries[2], summaries[0]) << transcript;
}

// What was typed into the dialogs is saved with the choices and comes back in the next job: the
// default accounting IDs (their passcodes scrambled in the file) and the folder to store in.
TEST_F(OpalisK6, SavedSettingsKeepWhatWasTypedAndTheirModel)
{
    environment["KEST_OlderPassCodeKey"] = "00000000";
    // Job storage is installed first because this queue's ticket lacks it and the Saved job type
    // comes later. AcctPrompt goes to PromptforEveryJob and back after the IDs are typed, so the
    // IDs have to survive the switch to be found in the file.
    const std::string saving = runScript({"-MS", "opalis6"}, R"(
choose TabSet "Installable Options Tab"
press "Installable Options Button"
choose InstOptJobStorage JobStorageInstalled
press "InstOpt Ok Button"
choose TabSet "Advanced Tab"
press "Accounting Button"
choose JBAEnabled "Send All"
choose AcctPrompt DefAcctCodes
type DefUserID u1
type DefAcctID a9
type DefBillingID b7
choose AcctPrompt PromptforEveryJob
choose AcctPrompt DefAcctCodes
type DefUserPasscode 1234
type DefBillingPasscode 5678
press "Accounting Ok Button"
choose JobType Saved
type STMJobName report
type STMMailbox 5
press "SaveToMailbox Ok Button"
press "Save Queue Settings Button"
)");
    EXPECT_TRUE(ScriptRanThrough(installation, last, saving));
    // This text stays unchanged as the base for the three altered copies below, so each case
    // differs from the saved file in one place only.
    const std::string settings = installation.readFile(".settings");
    EXPECT_THAT(settings, HasSubstr("Model=\"Corvane Opalis K6\""));
    EXPECT_THAT(settings, HasSubstr("<Feature Keyword=\"DefUserID\" Value=\"u1\"/>"));
    EXPECT_THAT(settings, HasSubstr("<Feature Keyword=\"STMMailbox\" Value=\"5\"/>"));
    EXPECT_THAT(settings, HasSubstr("<Feature Keyword=\"DefUserPasscode\" Value=\"MTIzNA==\" "
                                    "Scrambled=\"true\"/>"));
    // The typed digits may not appear anywhere in the file, not just in the passcode features.
    EXPECT_THAT(settings, Not(HasSubstr("1234"))) << settings;
    EXPECT_THAT(settings, Not(HasSubstr("5678"))) << settings;

    // With any earlier job gone, the one read below must come from this run. remove does not throw
    // when there is no such file.
    std::filesystem::remove(installation.root() / "spooler" / "job");
    last = installation.run({"-dopalis6", "-oNoUi", "a"}, environment);
    ASSERT_EQ(last.exitStatus, 0) << installation.log();
    const std::string job = installation.readFile("spooler/job");
    // Each expected line includes its line end, so a value with something added after it fails: a
    // box number of 50 would not match 5.
    for (const char* line :
         {"@PJL SET JOBATTR=\"@JOAU=u1\"\n", "@PJL SET JOBATTR=\"@JOEP=MTIzNA==\"\n",
          "@PJL SET JOBATTR=\"@DAID=a9\"\n", "@PJL SET JOBATTR=\"@ACID=b7\"\n",
          "@PJL SET JOBATTR=\"@ACEP=NTY3OA==\"\n", "@PJL SET BOXNUMBER=5\n"}) {
        EXPECT_THAT(job, HasSubstr(line));
    }
    EXPECT_FALSE(installation.logContains("setting skipped")) << installation.log();

    // Settings saved for another model are not this model's: one line says so, nothing applies.
    std::string other = settings;
    // The model name is 17 characters long and the new one equally so; only the name changes. Were
    // the name absent, find would return npos and replace would throw.
    other.replace(other.find("Corvane Opalis K6"), 17, "Corvane Opalis K7");
    installation.writeFile(".settings", other);
    last = installation.run({"-dopalis6", "-oNoUi", "a"}, environment);
    ASSERT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_THAT(installation.readFile("spooler/job"), Not(HasSubstr("@JOAU=u1")));
    EXPECT_TRUE(
        installation.logContains("holds the settings of the Corvane Opalis K7, not of "
                                 "the Corvane Opalis K6: not applied"))
        << installation.log();
    EXPECT_FALSE(installation.logContains("setting skipped")) << installation.log();

    // A file without the record applies as it always did.
    std::string older = settings;
    // The 26 characters are the leading space, Model=, two quotes and the 17 of the name, so the
    // whole attribute goes and the tag stays well formed.
    older.erase(older.find(" Model=\"Corvane Opalis K6\""), 26);
    installation.writeFile(".settings", older);
    last = installation.run({"-dopalis6", "-oNoUi", "a"}, environment);
    ASSERT_EQ(last.exitStatus, 0) << installation.log();
    EXPECT_THAT(installation.readFile("spooler/job"), HasSubstr("@PJL SET JOBATTR=\"@JOAU=u1\"\n"));

    // A scrambled value that does not decode is skipped, never taken as it stands.
    std::string damaged = settings;
    // The asterisk is outside the Base64 alphabet, while the length stays at 8, so the value fails
    // by its content and not by its size.
    damaged.replace(damaged.find("MTIzNA=="), 8, "MTI*NA==");
    installation.writeFile(".settings", damaged);
    last = installation.run({"-dopalis6", "-oNoUi", "a"}, environment);
    ASSERT_EQ(last.exitStatus, 0) << installation.log();
    // The line for the passcode is still written, with an empty value, and the run ends with
    // status 0: one bad setting does not stop the job.
    EXPECT_THAT(installation.readFile("spooler/job"), HasSubstr("@PJL SET JOBATTR=\"@JOEP=\"\n"));
    EXPECT_TRUE(installation.logContains("setting skipped: DefUserPasscode")) << installation.log();
}

// The lightness slider stands for a select feature whose options are the numbers -5 to 5: the
// slider's number chooses the option the job prints, and the option set on the command line is
// the number the slider shows.
TEST_F(OpalisK6, TheLightnessSliderWritesAndShowsItsFeature)
{
    // The number -2 is followed through the field, the summary and the job's PostScript, so a
    // break at any of these stages shows.
    const std::string transcript = runScript({"-dopalis6-gui", "a"}, R"(
choose TabSet "ColorOptions Tab"
press "Color Adjustments Button"
type LightenDarken -2
expect LightenDarken = -2
press "ColorOptions Ok Button"
show ColorOptionsSummary
press "Print Button"
)");
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    EXPECT_THAT(transcript, HasSubstr("- Lightness:   -2\"")) << transcript;
    EXPECT_THAT(installation.readFile("spooler/job"), HasSubstr("/Brightness -2 put"));

    // The typed 7 is held to 5, the top of the range. Cancel then returns to the 3 of the command
    // line, not to a default, and the job must print that 3.
    const std::string shown = runScript({"-dopalis6-gui", "-oLightenDarken=3", "a"}, R"(
expect LightenDarken = 3
choose TabSet "ColorOptions Tab"
press "Color Adjustments Button"
type LightenDarken 7
expect LightenDarken = 5
press "ColorOptions Cancel Button"
expect LightenDarken = 3
press "Print Button"
)");
    EXPECT_THAT(shown, Not(HasSubstr("script stopped"))) << shown;
    EXPECT_THAT(installation.readFile("spooler/job"), HasSubstr("/Brightness 3 put"));
}

// The custom size is typed in inches, held to the printer's limits in points converted (width
// 3.78 to 8.5, height 5.82 to 14.01), and printed in points.
TEST_F(OpalisK6, TheCustomSizeIsTypedInItsUnitAndPrintedInPoints)
{
    // A width of 9 is over the limit and becomes 8.5, while the height of 12 is within its range.
    // The width is then set to 8, so the printed size comes from typed values and not from a
    // limit.
    const std::string transcript = runScript({"-dopalis6-gui", "a"}, R"(
choose SMSize_A4 SMSize_Custom
expect "Custom Paper Frame" shown
type CustomPaperWidth 9
type CustomPaperHeight 12
expect CustomPaperWidth = 8.5
type CustomPaperWidth 8
press "Custom Ok Button"
show "Main Media Summary"
press "Print Button"
)");
    EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
    EXPECT_THAT(transcript, HasSubstr("[8.00 x 12.00 in]")) << transcript;
    // At 72 points to the inch, 8 becomes 576 and 12 becomes 864.
    EXPECT_THAT(installation.readFile("spooler/job"), HasSubstr("/PageSize [576 864]"));
}

}  // namespace
}  // namespace kest::e2e
