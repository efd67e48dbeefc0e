// The windows of the current generation's models as a user drives them: each model's own staged
// documents and plugin on a queue with the dialog, a script of user actions and the transcript
// of what the user saw. One table a behaviour, a row for every current model whose window has
// the control (a cover test fails for a model with the control and no row).
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/ChildProcess.h>
#include <testsupport/DeviceServer.h>
#include <testsupport/Files.h>
#include <testsupport/Ghostscript.h>

#include "OlderPrinting.h"
#include "PrintStreams.h"
#include "ProgramRuns.h"
#include "SampleInstallation.h"
#include "SampleJobs.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Every model the build assembles from another's differences is one of kCurrentSamples: a new
// current model gets its rows or fails the cover tests.
TEST(CurrentWindowsCover, EveryAssembledModelIsACurrentModel)
{
    for (const auto& entry : fs::directory_iterator(KEST_MODELS_BUILD_DIR)) {
        if (!fs::exists(entry.path() / "gui.xml")) continue;
        const std::string name = entry.path().filename().string();
        bool listed = false;
        for (const SampleModel* model : kCurrentSamples) listed = listed || name == model->model;
        EXPECT_TRUE(listed) << name;
    }
}

// One run of a model's window: the job's window on its "<queue>-gui" queue (print mode), or the
// queue's settings window (-MS). The script ends with quit, or with Print.
struct WindowRow {
    const SampleModel* sample = nullptr;
    std::string name;                  // what the row tries, after the model's name
    std::vector<std::string> options;  // -o options of a print-mode run
    bool settings = false;             // -MS <queue>-gui
    std::string queueTicket;           // the queue's own job ticket, if any
    std::string script;
    // A row that cancels a dialog (its features put back) runs sanitized; the others run on the
    // plain stage.
    bool sanitized = false;
    // A row whose script ends with Print: what the job it sent holds.
    std::vector<std::string> jobHolds;
    // What the transcript never shows (a control the window does not offer).
    std::vector<std::string> neverShown;
    // Files the row lays out in the installation before the run (phonebooks, a FIFO).
    void (*prepare)(const fs::path& root) = nullptr;
    // Lines the log holds, and texts it never holds.
    std::vector<std::string> logHolds;
    std::vector<std::string> logLacks;
    // A row whose script ends with Print: its own reading of the job it sent (null: none).
    std::function<void(const std::string& spooled)> jobCheck;
    // A row that prints by another road than Print alone (a dialog Print opens): its job is the
    // one the twin's options and script print, the lines `aside` matches left out of both.
    std::vector<std::string> twinOptions;
    std::string twinScript;
    std::string aside;
};

WindowRow Row(const SampleModel* sample, const std::string& name)
{
    WindowRow row;
    row.sample = sample;
    row.name = name;
    return row;
}

// The pattern's row for each of the models.
void AddRowPerModel(std::vector<WindowRow>& rows, std::initializer_list<const SampleModel*> models,
                    const WindowRow& pattern)
{
    for (const SampleModel* model : models) {
        WindowRow row = pattern;
        row.sample = model;
        rows.push_back(row);
    }
}

void PrintTo(const WindowRow& row, std::ostream* out)
{
    *out << row.sample->model << " " << row.name;
}

std::string RowName(const ::testing::TestParamInfo<WindowRow>& info)
{
    return std::string(info.param.sample->model) + "_" + info.param.name;
}

struct WindowRun {
    RunResult run;
    std::string transcript;
    std::string log;
    std::string spooled;  // the job lp was given, if any
};

WindowRun RunWindow(SampleInstallation& sample, const WindowRow& row)
{
    Installation& installation = sample.installation();
    installation.setBuildPolicy(BuildPolicy::Plain);
    if (row.sanitized) installation.sanitizeNextRun();
    if (row.prepare) row.prepare(installation.root());
    const auto environment = AddGuiQueue(sample, *row.sample, row.script, row.queueTicket);
    const std::string queue = std::string(row.sample->queue) + "-gui";
    std::vector<std::string> arguments;
    if (row.settings) {
        arguments = {"-MS", queue};
    } else {
        arguments = {"-d" + queue, "-uann", "-tReport"};
        for (const std::string& option : row.options) arguments.push_back("-o" + option);
        arguments.push_back("plain.ps");
    }
    WindowRun result;
    result.run = installation.run(arguments, environment);
    result.transcript = installation.readFile("transcript.txt");
    result.log = installation.log();
    result.spooled = installation.readFile("lp/spooled");
    return result;
}

// The row's script played to its end, every expectation held; a row that prints sent its job.
void ExpectPlayedThrough(const WindowRow& row, const WindowRun& result)
{
    EXPECT_EQ(result.run.exitStatus, 0) << result.transcript << result.log;
    EXPECT_THAT(result.transcript, Not(HasSubstr("script stopped"))) << result.transcript;
    if (row.jobHolds.empty() && row.jobCheck == nullptr) {
        EXPECT_THAT(result.transcript, HasSubstr("> quit\n")) << result.transcript;
    } else {
        // The script's last action printed: Print, or the OK of a dialog Print opened.
        const std::string script = row.script.substr(0, row.script.find_last_not_of('\n') + 1);
        const std::string last = script.substr(script.rfind('\n') + 1);
        EXPECT_THAT(result.transcript, HasSubstr("> " + last + "\n")) << result.transcript;
        EXPECT_THAT(result.transcript, ::testing::EndsWith("program ended\n")) << result.transcript;
        for (const std::string& held : row.jobHolds) EXPECT_THAT(result.spooled, HasSubstr(held));
        if (row.jobCheck != nullptr) row.jobCheck(result.spooled);
    }
    for (const std::string& hidden : row.neverShown)
        EXPECT_THAT(result.transcript, Not(HasSubstr(hidden)));
    for (const std::string& line : row.logHolds) EXPECT_THAT(result.log, HasSubstr(line));
    for (const std::string& text : row.logLacks) EXPECT_THAT(result.log, Not(HasSubstr(text)));
}

// A job as two runs of the same choices write it, the lines `aside` matches (and the length
// line, which follows them) left out.
std::string WithoutLines(const std::string& spooled, const std::string& aside)
{
    const std::regex left(aside.empty() ? std::string("^\\.file ") : "^\\.file |" + aside);
    std::string kept;
    std::istringstream lines(Normalised(spooled));
    for (std::string line; std::getline(lines, line);)
        if (!std::regex_search(line, left)) kept += line + "\n";
    return kept;
}

// The row's model's sample installation, the row run in it; a row with a twin, the twin after it.
void RunRow(const WindowRow& row)
{
    SampleInstallation sample(*row.sample);
    ASSERT_FALSE(sample.installation().root().empty());
    const WindowRun result = RunWindow(sample, row);
    ExpectPlayedThrough(row, result);
    if (row.twinScript.empty()) return;
    WindowRow twin = row;
    twin.options = row.twinOptions;
    twin.script = row.twinScript;
    SampleInstallation other(*row.sample);
    ASSERT_FALSE(other.installation().root().empty());
    const WindowRun direct = RunWindow(other, twin);
    ExpectPlayedThrough(twin, direct);
    EXPECT_EQ(WithoutLines(result.spooled, row.aside), WithoutLines(direct.spooled, row.aside))
        << "the twin's options and script:\n"
        << twin.script;
}

// Whether the model's staged window has a control of the feature.
bool HasControl(const SampleModel& model, const std::string& feature)
{
    return ModelDocument(model.model, "gui.xml").find("Feature=\"" + feature + "\"") !=
           std::string::npos;
}

// Every current model the predicate picks has a row among the rows.
template <class Picks>
void ExpectRowsForEveryModel(const std::vector<WindowRow>& rows, Picks picks,
                             const std::string& what)
{
    for (const SampleModel* model : kCurrentSamples) {
        if (!picks(*model)) continue;
        bool found = false;
        for (const WindowRow& row : rows) found = found || row.sample == model;
        EXPECT_TRUE(found) << model->model << " " << what;
    }
}

// Every current model whose window has a control of the feature has a row among the rows.
void ExpectRowsForEveryModelWith(const std::string& feature, const std::vector<WindowRow>& rows)
{
    ExpectRowsForEveryModel(
        rows, [&](const SampleModel& model) { return HasControl(model, feature); }, feature);
}

// Every table's rows: the model's window played as the row says.
class CurrentWindow : public ::testing::TestWithParam<WindowRow> {};

TEST_P(CurrentWindow, DoesWhatItShows)
{
    RunRow(GetParam());
}

// ---- The finishing summary follows every control it reads --------------------------------------

// A model's finishing summary, as its window shows it.
struct FinishingModel {
    const SampleModel* sample;
    // With one staple chosen, after the booklet layout is chosen too.
    const char* bookletAndStaple;
    bool holePunchUnit;  // the installable options have a hole punch unit
};

const FinishingModel kFinishingModels[] = {
    {&kTintaraSample, "- Booklet&#13;- No Booklet Finishing", true},
    {&kOpalisSample, "- Booklet", true},
    // Its summary reads no page layout: stapling alone.
    {&kRavelSample, "- 1 Staple", false},
    {&kRavel2Sample, "- Booklet&#13;- No Booklet Finishing", true},
    {&kRavelR3Sample, "- Booklet", false},
};

std::string ExpectSummary(const std::string& summary)
{
    return "expect \"Finishing Menu\" = \"" + summary + "\"\n";
}

// Two rows a model: the job's window (stapling and page layout in the main window, the page
// layout of the booklet dialog and its Cancel), and the settings window (the finisher and hole
// punch unit, in the main window and the installable options dialog with its Cancel).
std::vector<WindowRow> FinishingRows()
{
    std::vector<WindowRow> rows;
    for (const FinishingModel& model : kFinishingModels) {
        WindowRow job = Row(model.sample, "JobWindow");
        job.options = {"InstOptFinisher=FinisherOffice"};
        job.script = ExpectSummary("- No Finishing") + "choose Stapling \"1 Staple\"\n" +
                     ExpectSummary("- 1 Staple") + "choose PageLayout Booklet\n" +
                     ExpectSummary(model.bookletAndStaple) +
                     "press BookletOptions\n"
                     "choose BookletLayout Standard\n" +
                     ExpectSummary("- 1 Staple") + "press BookletOptionsCancel\n" +
                     ExpectSummary(model.bookletAndStaple) +
                     "press BookletOptions\n"
                     "choose BookletLayout Standard\n"
                     "press BookletOptionsOK\n" +
                     ExpectSummary("- 1 Staple") + "quit\n";
        job.sanitized = true;
        rows.push_back(job);

        WindowRow settings = Row(model.sample, "SettingsWindow");
        settings.settings = true;
        settings.sanitized = true;
        settings.script =
            "choose InstOptFinisher \"Office Finisher\"\n"
            "choose Stapling \"1 Staple\"\n" +
            ExpectSummary("- 1 Staple") + "press InstallableOptions\n";
        if (model.holePunchUnit) {
            settings.script += "choose InstallableHolePunch \"2/3 Hole\"\n" +
                               ExpectSummary("- 1 Staple&#13;- None") +
                               "press InstallableOptionsCancel\n" + ExpectSummary("- 1 Staple");
        } else {
            settings.script += "choose InstallableFinisher \"Not Installed\"\n" +
                               ExpectSummary("- No Finishing") + "press InstallableOptionsCancel\n";
        }
        settings.script += "choose InstOptFinisher \"Not Installed\"\n" +
                           ExpectSummary("- No Finishing") + "quit\n";
        rows.push_back(settings);
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(FinishingSummary, CurrentWindow, ::testing::ValuesIn(FinishingRows()),
                         RowName);

TEST(CurrentWindowsCover, EveryModelWithStaplingHasFinishingSummaryRows)
{
    ExpectRowsForEveryModelWith("Stapling", FinishingRows());
}

// ---- The colour and paper summaries show what the job holds -----------------------------------

std::string ExpectColourSummary(const std::string& correction)
{
    const std::string summary =
        correction.empty() ? "" : "Color Correction: " + correction + "&#13;Lightness: 0";
    return "expect AdvancedColorOptionsSummary = \"" + summary + "\"\n";
}

// Two rows a model with colour options: in the job's window the colour options dialog's Cancel,
// its OK and Defaults; the colour options given at the start.
std::vector<WindowRow> ColourSummaryRows()
{
    std::vector<WindowRow> rows;
    WindowRow dialog = Row(nullptr, "ColourOptionsCancelAndDefaults");
    dialog.sanitized = true;
    dialog.script = "choose ColorMode \"Custom Color\"\n" + ExpectColourSummary("Automatic") +
                    "press ColorOptions\n"
                    "choose ColorAdjustment Vivid\n" +
                    ExpectColourSummary("Vivid") + "press ColorOptionsCancel\n" +
                    ExpectColourSummary("Automatic") +
                    "press ColorOptions\n"
                    "choose ColorAdjustment Vivid\n"
                    "press ColorOptionsOK\n" +
                    ExpectColourSummary("Vivid") + "press Defaults\n" + ExpectColourSummary("") +
                    "quit\n";
    WindowRow given = Row(nullptr, "ColourOptionsGivenAtStart");
    given.options = {"ColorMode=ColorModeCustom", "ColorAdjustment=ColorAdjustVivid"};
    given.script = ExpectColourSummary("Vivid") + "quit\n";
    for (const WindowRow& pattern : {dialog, given})
        AddRowPerModel(rows, {&kTintaraSample, &kOpalisSample, &kRavelSample, &kRavel2Sample},
                       pattern);
    return rows;
}

// A row a model in its settings window: taking the lower trays away moves the paper tray they
// held to Automatic, in the configuration group and in the installable options dialog, whose
// Cancel gives the trays back and leaves the paper tray where the rules moved it; the paper
// summary names the tray the job holds throughout.
std::vector<WindowRow> LowerTraysRows()
{
    const std::string paper =
        "expect \"Media Summary Menu\" = \"- Letter&#13;- Plain&#13;- White\"\n";
    const std::string tray3 = "expect \"Media Summary Menu\" = \"- Letter&#13;- Tray 3\"\n";
    std::vector<WindowRow> rows;
    for (const SampleModel* model :
         {&kTintaraSample, &kOpalisSample, &kRavelSample, &kRavel2Sample, &kRavelR3Sample}) {
        // The first lower tray unit the model's menu offers.
        const std::string unit = model == &kRavelR3Sample ? "\"1 Tray Unit\"" : "\"2-Tray Module\"";
        WindowRow row = Row(model, "PaperSummaryFollowsLowerTrays");
        row.settings = true;
        row.sanitized = true;
        row.script = "choose InstOptLowerTrays " + unit + "\nchoose AdvPaperTray \"Tray 3\"\n" +
                     tray3 + "choose InstOptLowerTrays \"Not Installed\"\n" +
                     "expect AdvPaperTray = Automatic\n" + paper + "choose InstOptLowerTrays " +
                     unit + "\nchoose AdvPaperTray \"Tray 3\"\n" + tray3 +
                     "press InstallableOptions\n"
                     "choose InstallableLowerTrays \"Not Installed\"\n" +
                     paper + "press InstallableOptionsCancel\nexpect InstOptLowerTrays = " + unit +
                     "\nexpect AdvPaperTray = Automatic\n" + paper + "quit\n";
        rows.push_back(row);
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(ColourSummary, CurrentWindow, ::testing::ValuesIn(ColourSummaryRows()),
                         RowName);
INSTANTIATE_TEST_SUITE_P(LowerTrays, CurrentWindow, ::testing::ValuesIn(LowerTraysRows()), RowName);

TEST(CurrentWindowsCover, EveryModelWithTheControlsHasSummaryRows)
{
    ExpectRowsForEveryModelWith("ColorAdjustment", ColourSummaryRows());
    ExpectRowsForEveryModelWith("InstOptLowerTrays", LowerTraysRows());
}

// ---- A choice the window offers can print, or is not offered -----------------------------------

const char* const kPersonalReleaseJob =
    "<job-hold-until syntax=\"keyword\">personal-release</job-hold-until>";
const char* const kAccountIdInTicket = "<job-account-id syntax=\"name\">42</job-account-id>";

// The job type menu: a model whose window opens the LAN fax window offers the LAN fax job; the
// others do not, and the job types after it keep their options (personal release prints as
// such).
std::vector<WindowRow> JobTypeRows()
{
    std::vector<WindowRow> rows;
    WindowRow offered = Row(nullptr, "LanFaxOffered");
    offered.script =
        "expect JobType offers \"LAN Fax\"\n"
        "choose JobType \"LAN Fax\"\n"
        "expect \"Lan Fax Window\" shown\n"
        "quit\n";
    AddRowPerModel(rows, {&kTintaraSample, &kOpalisSample}, offered);
    WindowRow notOffered = Row(nullptr, "LanFaxNotOffered");
    notOffered.script =
        "expect JobType lacks \"LAN Fax\"\n"
        "choose JobType \"Personal Release\"\n"
        "press Print\n";
    notOffered.jobHolds = {kPersonalReleaseJob};
    AddRowPerModel(rows, {&kRavelSample, &kRavel2Sample, &kRavelR3Sample}, notOffered);
    return rows;
}

// The cover dialog: a model whose covers are chosen by size offers the sizes, and the size it
// chose is the cover's in the job; a model whose covers are chosen by type and colour alone does
// not offer them, and its cover prints with the type chosen.
std::vector<WindowRow> CoverSizeRows()
{
    const std::string cardstock = "<media-type syntax=\"keyword\">cardstock</media-type>";
    std::vector<WindowRow> rows;
    WindowRow offered = Row(nullptr, "CoverSizesOffered");
    offered.script =
        "press AddCovers\n"
        "choose CoverOptions \"Front Cover Only\"\n"
        "choose CFSize Legal\n"
        "choose CFType Cardstock\n"
        "press CoverOK\n"
        "press Print\n";
    offered.jobHolds = {"na_legal_8.5x14in", cardstock};
    AddRowPerModel(rows, {&kTintaraSample, &kOpalisSample}, offered);
    for (const SampleModel* model : {&kRavelSample, &kRavel2Sample, &kRavelR3Sample}) {
        WindowRow row = Row(model, "CoverSizesNotOffered");
        // The Ravel R3's cover dialog has no OK: the choices made are the job's.
        const bool ok = model != &kRavelR3Sample;
        row.script = std::string("press AddCovers\n") +
                     "choose CoverOptions \"Front Cover Only\"\n"
                     "choose CFType Cardstock\n" +
                     (ok ? "press CoverOK\n" : "press CoverCancel\n") + "press Print\n";
        row.jobHolds = {cardstock};
        row.neverShown = {"menu CFSize", "menu CBSize"};
        rows.push_back(row);
    }
    return rows;
}

// The prompt for accounting IDs: a colour printer with LAN fax offers the colour and fax prompts
// (a black job under "Color Jobs" prints with the set-up's IDs); the Ravel R3, with neither
// colour nor fax jobs, does not offer them, and prints under them as under "Never", whichever
// way the value came: -o, or the queue's own ticket, and shows them as "Never".
std::vector<WindowRow> AccountingPromptRows()
{
    const std::vector<std::string> ids = {"JBAEnabled=AccountingNetwork", "JBAUserID=ann",
                                          "JBAAccountID=42"};
    std::vector<WindowRow> rows;
    WindowRow offered = Row(nullptr, "ColourPromptOffered");
    offered.options = ids;
    offered.options.push_back("AcctPrompt=AcctPromptColor");
    offered.options.push_back("ColorMode=ColorModeBlack");
    offered.script =
        "press AccountingSetup\n"
        "expect SetupAcctPrompt offers \"Color Jobs\"\n"
        "expect SetupAcctPrompt offers \"LAN Fax Jobs\"\n"
        "press AccountingSetupOK\n"
        "press Print\n";
    offered.jobHolds = {kAccountIdInTicket};
    AddRowPerModel(rows, {&kTintaraSample, &kOpalisSample, &kRavelSample}, offered);
    const std::string lacks =
        "expect SetupAcctPrompt lacks \"Color Jobs\"\n"
        "expect SetupAcctPrompt lacks \"LAN Fax Jobs\"\n"
        "expect SetupAcctPrompt lacks \"Color and LAN Fax Jobs\"\n"
        "expect SetupAcctPrompt offers Never\n"
        "expect SetupAcctPrompt = Never\n";
    WindowRow given = Row(&kRavelR3Sample, "ColourPromptGivenAsNever");
    given.options = ids;
    given.options.push_back("AcctPrompt=AcctPromptColor");
    given.script = "press AccountingSetup\n" + lacks + "press AccountingSetupOK\npress Print\n";
    given.jobHolds = {kAccountIdInTicket};
    rows.push_back(given);

    WindowRow stored = Row(&kRavelR3Sample, "FaxPromptStoredAsNever");
    stored.options = {"JBAUserID=ann", "JBAAccountID=42"};
    stored.queueTicket =
        "<vrmk-job-ticket><job-template-attributes>"
        "<installed-accounting syntax=\"keyword\">network-accounting</installed-accounting>"
        "<accounting-prompt syntax=\"keyword\">color-and-fax-jobs</accounting-prompt>"
        "</job-template-attributes><operation-attributes></operation-attributes>"
        "</vrmk-job-ticket>";
    stored.script = "press AccountingSetup\n" + lacks + "press AccountingSetupOK\npress Print\n";
    stored.jobHolds = {kAccountIdInTicket};
    rows.push_back(stored);

    WindowRow settings = Row(&kRavelR3Sample, "SettingsWindowOffersNoColourPrompt");
    settings.settings = true;
    settings.script =
        "expect AcctPrompt lacks \"Color Jobs\"\n"
        "expect AcctPrompt lacks \"LAN Fax Jobs\"\n"
        "expect AcctPrompt lacks \"Color and LAN Fax Jobs\"\n"
        "choose AcctPrompt Never\n"
        "quit\n";
    rows.push_back(settings);

    // The queue's settings hold the colour prompt: the settings window shows it as "Never".
    WindowRow storedSettings = Row(&kRavelR3Sample, "SettingsWindowShowsStoredPromptAsNever");
    storedSettings.settings = true;
    storedSettings.queueTicket =
        "<vrmk-job-ticket><job-template-attributes>"
        "<accounting-prompt syntax=\"keyword\">color-jobs</accounting-prompt>"
        "</job-template-attributes><operation-attributes></operation-attributes>"
        "</vrmk-job-ticket>";
    storedSettings.script = "expect AcctPrompt = Never\nquit\n";
    rows.push_back(storedSettings);
    return rows;
}

INSTANTIATE_TEST_SUITE_P(JobType, CurrentWindow, ::testing::ValuesIn(JobTypeRows()), RowName);
INSTANTIATE_TEST_SUITE_P(CoverSizes, CurrentWindow, ::testing::ValuesIn(CoverSizeRows()), RowName);
INSTANTIATE_TEST_SUITE_P(AccountingPrompt, CurrentWindow,
                         ::testing::ValuesIn(AccountingPromptRows()), RowName);

TEST(CurrentWindowsCover, EveryModelWithTheChoicesHasOfferedChoiceRows)
{
    ExpectRowsForEveryModelWith("JobType", JobTypeRows());
    ExpectRowsForEveryModelWith("CoverOptions", CoverSizeRows());
    ExpectRowsForEveryModelWith("AcctPrompt", AccountingPromptRows());
}

// ---- The phonebook listed is the one the menu names ---------------------------------------------

// The shared phonebook the rows name (relative to the installation, where kestrun runs).
const char* const kSharedBook = "db/phonebook/shared.zdb";
const std::string kSharedBookOption = std::string("LanFax Shared PB Name=") + kSharedBook;

// The user's personal phonebook (kestrun's default path) with five entries, and the shared one
// with six others, both written by the staged phonebook tool.
void WritePhonebooks(const fs::path& root)
{
    fs::create_directories(root / "db" / "phonebook" / "user");
    const std::string tool = (root / "lumbrett").string();
    if (!fs::exists(tool)) fs::create_symlink(fs::path(KEST_BUILT_STAGE_DIR) / "lumbrett", tool);
    auto add = [&](const char* prefix, const char* number, int count) {
        std::string lines;
        const char* const names[] = {"One", "Two", "Three", "Four", "Five", "Six"};
        for (int i = 0; i < count; ++i)
            lines += std::string("add-user\\t") + prefix + " " + names[i] + "\\t" + number +
                     std::to_string(i + 1) + "\\n";
        int status = -1;
        const std::string out =
            test::RunShell("printf '" + lines + "' | '" + tool + "' -FP", &status);
        ASSERT_EQ(status, 0) << out;
    };
    // The tool makes the user's personal book when it is missing: first the shared one's entries,
    // moved to the shared name, then the personal ones.
    add("Sue", "20", 6);
    for (const auto& entry : fs::directory_iterator(root / "db" / "phonebook" / "user"))
        fs::rename(entry.path(), root / kSharedBook);
    add("Pam", "10", 5);
}

void WritePhonebooksWithASharedFifo(const fs::path& root)
{
    WritePhonebooks(root);
    fs::remove(root / kSharedBook);
    ASSERT_EQ(::mkfifo((root / kSharedBook).c_str(), 0600), 0);
}

void WritePhonebooksWithoutTheSharedOne(const fs::path& root)
{
    WritePhonebooks(root);
    fs::remove(root / kSharedBook);
}

// The books named relative to the installation folder, where kestrun runs: the shared one by its
// default name "Shared" and as "team.zdb" (Sue's six entries), the personal one as "mybook.zdb"
// (Pam's five). The installation's lumbrett is the staged one, given one edit line on its input:
// it adds Zed to the book it opens.
void WriteBooksBesideTheInstallationsLumbrett(const fs::path& root)
{
    WritePhonebooks(root);
    fs::copy_file(root / kSharedBook, root / "Shared");
    fs::copy_file(root / kSharedBook, root / "team.zdb");
    for (const auto& entry : fs::directory_iterator(root / "db" / "phonebook" / "user"))
        fs::copy_file(entry.path(), root / "mybook.zdb");
    fs::rename(root / "lumbrett", root / "lumbrett.staged");
    const std::string wrapper =
        "#!/bin/sh\nprintf 'add-user\\tZed Added\\t999\\n' | exec \"$(dirname "
        "\"$0\")/lumbrett.staged\" "
        "\"$@\"\n";
    test::WriteFile((root / "lumbrett").string(), wrapper);
    fs::permissions(root / "lumbrett", fs::perms::owner_all);
}

std::string RecipientInJob(const std::string& name)
{
    return "<recipient-name syntax=\"name\">" + name + "</recipient-name>";
}

// The Add from Phonebook window of every model whose job type menu opens the LAN fax window: the
// list shows the book the menu names after the window was cancelled and opened again, from
// either default book, and the fifth entry added is that book's; a shared book that is a FIFO is
// refused with a log line and lists nothing, never waited on; a missing shared book, or none
// named, lists nothing and says nothing.
std::vector<WindowRow> PhonebookRows()
{
    const std::string open = "choose JobType \"LAN Fax\"\npress FaxAddFromPB\n";
    const std::string addFifthAndPrint =
        "select FaxPhonebook 5\n"
        "press FaxPBAdd\n"
        "press FaxPBOK\n"
        "press FaxOK\n"
        "press Print\n";
    std::vector<WindowRow> rows;

    for (const bool sharedDefault : {false, true}) {
        // Opened on its default book, the other one chosen, cancelled, opened again (on the
        // default) and the other one chosen once more.
        const char* const books[] = {"Personal", "Shared"};
        const std::string rowsOf[] = {"5", "6"};
        const int first = sharedDefault ? 1 : 0;
        const int other = 1 - first;
        const std::string listsFirst = "expect FaxPhonebook rows " + rowsOf[first] + "\n";
        const std::string choosesOther = std::string("choose \"Current PB Type\" ") + books[other] +
                                         "\nexpect FaxPhonebook rows " + rowsOf[other] + "\n";
        WindowRow row = Row(nullptr, std::string(books[other]) + "AfterReopening");
        row.options = {kSharedBookOption};
        if (sharedDefault) row.options.push_back("LanFax Default PB=DefaultPBShared");
        row.prepare = WritePhonebooks;
        row.sanitized = true;
        row.script = open + listsFirst + choosesOther +
                     "press FaxPBCancel\n"
                     "press FaxAddFromPB\n"
                     "expect \"Current PB Type\" = " +
                     books[first] + "\n" + listsFirst + choosesOther + addFifthAndPrint;
        row.jobHolds = {RecipientInJob(sharedDefault ? "Pam Five" : "Sue Five")};
        AddRowPerModel(rows, {&kTintaraSample, &kOpalisSample}, row);
    }

    WindowRow fifo = Row(nullptr, "SharedBookIsAFifo");
    fifo.options = {kSharedBookOption, "LanFax Default PB=DefaultPBShared"};
    fifo.prepare = WritePhonebooksWithASharedFifo;
    fifo.sanitized = true;
    fifo.script = open +
                  "expect FaxPhonebook rows 0\n"
                  "choose \"Current PB Type\" Personal\n"
                  "expect FaxPhonebook rows 5\n"
                  "choose \"Current PB Type\" Shared\n"
                  "expect FaxPhonebook rows 0\n"
                  "quit\n";
    // Named by its path from the installation folder.
    fifo.logHolds = {"Refusing record file that is no regular file:  /",
                     std::string("/") + kSharedBook + "\n"};
    AddRowPerModel(rows, {&kTintaraSample, &kOpalisSample}, fifo);

    WindowRow missing = Row(nullptr, "SharedBookMissing");
    missing.options = {kSharedBookOption};
    missing.prepare = WritePhonebooksWithoutTheSharedOne;
    missing.sanitized = true;
    missing.script = open +
                     "expect FaxPhonebook rows 5\n"
                     "choose \"Current PB Type\" Shared\n"
                     "expect FaxPhonebook rows 0\n"
                     "quit\n";
    missing.logLacks = {kSharedBook, "Refusing", "phonebook"};
    AddRowPerModel(rows, {&kTintaraSample, &kOpalisSample}, missing);

    // The editor edits the book the window lists: after "Edit ... Phonebook" the listing shows
    // the entry lumbrett added, whether the name is the shared book's default, a file name
    // relative to the installation, or a personal book given with the job.
    struct Edited {
        const char* name;
        std::vector<std::string> options;
        const char* editButton;
        const char* book;
        const char* rows;
    };
    const Edited edited[] = {
        {"SharedBookOfTheDefaultNameEdited", {}, "FaxSharedPB", "Shared", "7"},
        {"SharedBookOfARelativeNameEdited",
         {"LanFax Shared PB Name=team.zdb"},
         "FaxSharedPB",
         "Shared",
         "7"},
        {"PersonalBookGivenWithTheJobEdited",
         {"LanFax Personal PB Name=mybook.zdb"},
         "FaxPersonalPB",
         "Personal",
         "6"},
    };
    for (const Edited& edit : edited) {
        WindowRow row = Row(nullptr, edit.name);
        row.options = edit.options;
        row.prepare = WriteBooksBesideTheInstallationsLumbrett;
        row.sanitized = true;
        row.script = open + "press FaxPBCancel\npress " + edit.editButton +
                     "\npress FaxAddFromPB\nchoose \"Current PB Type\" " + edit.book +
                     "\nexpect FaxPhonebook rows " + edit.rows + "\nquit\n";
        row.logLacks = {"lumbrett ended with status"};
        AddRowPerModel(rows, {&kTintaraSample, &kOpalisSample}, row);
    }

    WindowRow unnamed = missing;
    unnamed.name = "NoSharedBookNamed";
    unnamed.options = {"LanFax Shared PB Name="};
    unnamed.logLacks = {"Refusing", "phonebook"};
    AddRowPerModel(rows, {&kTintaraSample, &kOpalisSample}, unnamed);
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Phonebook, CurrentWindow, ::testing::ValuesIn(PhonebookRows()), RowName);

// Whether the model's job type menu offers the LAN fax job (the way to the fax window) and its
// fax windows have a control of the feature; the Ravel R1 carries the fax dialogs, but nothing of
// its window opens them.
bool ReachesInTheFaxWindow(const SampleModel& model, const std::string& feature)
{
    const std::string features = ModelDocument(model.model, "features.xml");
    return features.find("<Option Name=\"JobTypeLanFax\"") != std::string::npos &&
           features.find("Name=\"JobTypeLanFax\" Visibility=\"False\"") == std::string::npos &&
           HasControl(model, feature);
}

// A model whose window reaches the phonebook window has its rows.
TEST(CurrentWindowsCover, EveryModelThatReachesThePhonebookWindowHasPhonebookRows)
{
    ExpectRowsForEveryModel(
        PhonebookRows(),
        [](const SampleModel& model) { return ReachesInTheFaxWindow(model, "Current PB Type"); },
        "phonebook window");
}

// ---- Every road a job takes carries the job the window shows ---------------------------------

// The option of a model's feature that holds `part`, from its staged feature definition; "" when
// none does.
std::string OptionOf(const SampleModel& model, const std::string& feature, const std::string& part)
{
    const std::string features = ModelDocument(model.model, "features.xml");
    const std::size_t at = features.find("Name=\"" + feature + "\"");
    if (at == std::string::npos) return "";
    const std::size_t end = features.find("</Feature>", at);
    static const std::regex option(R"re(<Option Name="([^"]*)")re");
    for (std::sregex_iterator it(features.begin() + static_cast<std::ptrdiff_t>(at),
                                 features.begin() + static_cast<std::ptrdiff_t>(end), option),
         last;
         it != last; ++it)
        if ((*it)[1].str().find(part) != std::string::npos) return (*it)[1];
    return "";
}

// The accounting prompt that Print opens: the IDs typed into it and its OK print the job that the
// same choices print with the IDs given directly (accounting never asked for), the accounting
// lines aside. One row a job (delayed to 3:30 PM with a front cover, secure) of every model whose
// window has the prompt, by its first accounting system (standard, else network).
std::vector<WindowRow> AccountingRoadRows()
{
    std::vector<WindowRow> rows;
    for (const SampleModel* model : kCurrentSamples) {
        if (!HasControl(*model, "CorvaneJBADialog")) continue;
        const bool standard = !OptionOf(*model, "JBAEnabled", "AccountingStandard").empty();
        const std::string system = standard ? "AccountingStandard" : "AccountingNetwork";
        // The job carries the account ID (a standard one of a general account).
        const std::vector<std::string> accounting = {"JBAEnabled=" + system,
                                                     "AcctType=AcctTypeGeneral"};
        const std::string typing = standard
                                       ? "type JBAUserID zq1x\ntype JBAAccountID zq2x\n"
                                       : "type NetworkUserID zq1x\ntype NetworkAccountID zq2x\n";
        const std::vector<std::string> given = {"JBAUserID=zq1x", "JBAAccountID=zq2x"};
        struct Job {
            const char* name;
            const char* type;
            std::string setUp;
        };
        const Job jobs[] = {
            {"DelayedWithACover", "JobTypeDelay",
             "type DelayHr 3\ntype DelayMin 30\nchoose PrintAmpm PrintPM\npress DelayOK\n"},
            {"Secure", "JobTypeSecure",
             "type PassCode 1234\ntype ConfirmPass 1234\npress SecureOK\n"},
        };
        for (const Job& job : jobs) {
            if (OptionOf(*model, "JobType", job.type).empty()) continue;
            WindowRow row = Row(model, std::string("PromptedAs") + job.name);
            const std::string choices =
                std::string("choose JobType ") + job.type + "\n" + job.setUp;
            row.options = accounting;
            row.options.push_back("AcctPrompt=AcctPromptAlways");
            row.options.push_back("CoverOptions=FrontCover");
            row.script = choices +
                         "press Print\n"
                         "expect CorvaneJBADialog shown\n" +
                         typing + "press AccountingOK\n";
            row.jobHolds = {"zq2x"};
            row.twinOptions = accounting;
            row.twinOptions.push_back("AcctPrompt=AcctPromptNever");
            row.twinOptions.push_back("CoverOptions=FrontCover");
            row.twinOptions.insert(row.twinOptions.end(), given.begin(), given.end());
            row.twinScript = choices + "press Print\n";
            row.aside = "[Aa]ccount";
            rows.push_back(row);
        }
    }
    return rows;
}

// The LAN fax window keeps on Cancel what was changed in it (it saves nothing): the job carries the
// cover sheet and note the window shows once it closed, by Cancel before any OK, or after an OK
// of another note. One row each of every model whose job type menu opens the window.
std::vector<WindowRow> LanFaxCancelRows()
{
    const std::string open = "choose JobType \"LAN Fax\"\n";
    const std::string reopen = "choose JobType JobTypeNormal\n" + open;
    // A fax to Ann with the cover sheet, and the note typed.
    const std::string withCover =
        open + kAddFaxRecipientAnnLee + "check \"LanFax Cover Sheet Option\" on\n";
    const auto note = [](const std::string& text) {
        return "type \"LanFax Cover Sheet Notes\" \"" + text + "\"\n";
    };
    std::vector<WindowRow> rows;
    WindowRow before = Row(nullptr, "CancelBeforeAnyOkKeepsTheCoverSheet");
    before.script = withCover + note("Hello There") + "press FaxCancel\n" + reopen +
                    "expect \"LanFax Cover Sheet Option\" = on\n"
                    "expect \"LanFax Cover Sheet Notes\" = \"Hello There\"\n"
                    "expect FaxRecipients rows 1\n"
                    "press FaxCancel\n"
                    "press Print\n";
    before.jobHolds = {"%%Page: FaxCover 1", "/CoverNote        [ (Hello There) ]",
                       RecipientInJob("Ann Lee")};
    AddRowPerModel(rows, {&kTintaraSample, &kOpalisSample}, before);
    WindowRow after = Row(nullptr, "CancelAfterAnOkKeepsTheNoteShown");
    after.script = withCover + note("First") + "press FaxOK\n" + reopen + note("Second") +
                   "press FaxCancel\n" + reopen +
                   "expect \"LanFax Cover Sheet Notes\" = Second\n"
                   "press FaxCancel\n"
                   "press Print\n";
    after.jobHolds = {"/CoverNote        [ (Second) ]"};
    AddRowPerModel(rows, {&kTintaraSample, &kOpalisSample}, after);
    return rows;
}

INSTANTIATE_TEST_SUITE_P(AccountingRoad, CurrentWindow, ::testing::ValuesIn(AccountingRoadRows()),
                         RowName);
INSTANTIATE_TEST_SUITE_P(LanFaxCancel, CurrentWindow, ::testing::ValuesIn(LanFaxCancelRows()),
                         RowName);

// A model whose job type menu opens the LAN fax window has its Cancel rows, and a model whose
// window has the print-time accounting prompt its road rows.
TEST(CurrentWindowsCover, EveryModelWithAnotherRoadHasRoadRows)
{
    ExpectRowsForEveryModel(
        LanFaxCancelRows(),
        [](const SampleModel& model) {
            return ReachesInTheFaxWindow(model, "LanFax Cover Sheet Notes");
        },
        "LAN fax window");
    ExpectRowsForEveryModelWith("CorvaneJBADialog", AccountingRoadRows());
}

// ---- A unit switch converts what the custom size dialog shows --------------------------------

const char* const kCustomSizeInInches =
    "choose AdvPaperSize \"Custom Size\"\n"
    "press CustomPaper\n"
    "type PaperWidthInches 5\n"
    "type PaperHeightInches 7\n";

// The custom size dialog's unit switch. The Ravel R2 converts the size from the unit the dialog
// showed before the switch: after a switch that Cancel and Defaults took back, 5 x 7 in become
// 127 x 177.8 mm (not the size of the switch before), choosing the unit shown again converts
// nothing, and a size given in millimetres with -o goes to inches and back unchanged. The other
// models convert nothing at a switch: the millimetres stay those the dialog held (Letter's).
std::vector<WindowRow> UnitSwitchRows()
{
    std::vector<WindowRow> rows;
    WindowRow back = Row(&kRavel2Sample, "AfterCancelAndDefaults");
    back.sanitized = true;
    back.script = std::string(
                      "choose AdvPaperSize \"Custom Size\"\n"
                      "press CustomPaper\n"
                      "choose PaperUnits Millimeters\n"
                      "press CustomPaperCancel\n"
                      "press Defaults\n") +
                  kCustomSizeInInches +
                  "choose PaperUnits Millimeters\n"
                  "expect PaperWidthMM = 127\n"
                  "expect PaperHeightMM = 177.8\n"
                  "type PaperWidthMM 128\n"
                  "choose PaperUnits Millimeters\n"
                  "expect PaperWidthMM = 128\n"
                  "press CustomPaperOK\n"
                  "press Print\n";
    back.jobHolds = {"<x-dimension syntax=\"integer\">12800</x-dimension>",
                     "<y-dimension syntax=\"integer\">17780</y-dimension>"};
    rows.push_back(back);

    WindowRow given = Row(&kRavel2Sample, "GivenInMillimetres");
    given.options = {"PaperUnits=PaperUnitsMM"};
    given.script =
        "choose AdvPaperSize \"Custom Size\"\n"
        "press CustomPaper\n"
        "type PaperWidthMM 210\n"
        "type PaperHeightMM 297\n"
        "choose PaperUnits Inches\n"
        "choose PaperUnits Millimeters\n"
        "expect PaperWidthMM = 210\n"
        "expect PaperHeightMM = 297\n"
        "press CustomPaperOK\n"
        "press Print\n";
    given.jobHolds = {"<x-dimension syntax=\"integer\">21000</x-dimension>",
                      "<y-dimension syntax=\"integer\">29700</y-dimension>"};
    rows.push_back(given);

    WindowRow none = Row(nullptr, "ConvertsNothing");
    none.script = std::string(kCustomSizeInInches) +
                  "choose PaperUnits Millimeters\n"
                  "expect PaperWidthMM = 215.9\n"
                  "expect PaperHeightMM = 279.4\n"
                  "quit\n";
    AddRowPerModel(rows, {&kTintaraSample, &kOpalisSample, &kRavelSample, &kRavelR3Sample}, none);
    return rows;
}

INSTANTIATE_TEST_SUITE_P(UnitSwitch, CurrentWindow, ::testing::ValuesIn(UnitSwitchRows()), RowName);

TEST(CurrentWindowsCover, EveryModelWithTheUnitSwitchHasUnitSwitchRows)
{
    ExpectRowsForEveryModelWith("PaperUnits", UnitSwitchRows());
}

// ---- The lower trays the device reports ------------------------------------------------------

// A model's window with printer status on, its device reporting lower trays (the installable
// options' value the status stand-in answers): the option the window shows and the trays the
// status window lists, by the model's own rule.
struct LowerTraysRow {
    const SampleModel* sample;
    kest::test::DeviceServerMode mode;  // the model's status dialect: HTTP or HTTPS
    int reported;                       // "InstOptLowerTrays" as the device reports it
    const char* shown;                  // the option the window shows
    int trays;                          // the trays the status window lists, from tray 1
};

void PrintTo(const LowerTraysRow& row, std::ostream* out)
{
    *out << row.sample->model << " " << row.reported;
}

const LowerTraysRow kLowerTraysRows[] = {
    // Trays 1 to 4, and 5 for the value 2.
    {&kTintaraSample, kest::test::DeviceServerMode::Plain, 2,
     "2-Tray Module and High-Capacity Feeders", 5},
    // Trays 1 to 3, then 4 and 5 for the values 1 and 2, 4 to 6 for 3 and 4.
    {&kOpalisSample, kest::test::DeviceServerMode::Plain, 3, "3 Tray Units", 6},
    {&kOpalisSample, kest::test::DeviceServerMode::Plain, 4, "4 Tray Units", 6},
    // One tray a unit after trays 1 and 2.
    {&kRavelSample, kest::test::DeviceServerMode::Tls, 4, "4 Tray Units", 6},
    // Trays 1 and 2, then 3 to 5 for the value 2; no tray 6.
    {&kRavel2Sample, kest::test::DeviceServerMode::Tls, 2,
     "2-Tray Module and High-Capacity Feeders", 5},
    // Trays 1 and 2, then one tray for each pair of values: all six for 7.
    {&kRavelR3Sample, kest::test::DeviceServerMode::Plain, 7, "4 Tray Units", 6},
};

class LowerTrays : public ::testing::TestWithParam<LowerTraysRow> {};

TEST_P(LowerTrays, TheDevicesTraysShowAsItReportsThem)
{
    const LowerTraysRow& row = GetParam();
    kest::test::DeviceServer device(row.mode);
    ASSERT_TRUE(device.running());
    SampleInstallation sample(*row.sample);
    Installation& installation = sample.installation();
    ASSERT_FALSE(installation.root().empty());
    installation.setBuildPolicy(BuildPolicy::Plain);
    const std::string queue = std::string("-d") + row.sample->queue + "-gui";
    const std::vector<std::string> arguments = {queue,
                                                "-uann",
                                                "-tReport",
                                                "-oBiDiActivation=BiDiOn",
                                                "-oBiDiIPAddress=" + device.address(),
                                                "plain.ps"};

    // The status queries name the asking host and user in some dialects: a first run shows the
    // two printer queries (installable options, then everything).
    auto environment = AddGuiQueue(sample, *row.sample, "quit\n");
    if (row.mode == kest::test::DeviceServerMode::Tls)
        environment["KEST_StatusCAFile"] = device.certificateFile();
    ASSERT_EQ(installation.run(arguments, environment).exitStatus, 0) << installation.log();
    const std::vector<std::string> asked = device.requests();
    ASSERT_GE(asked.size(), 2u);
    device.answer(asked[0],
                  "<printer-status><InstallableOptions><option "
                  "feature=\"InstOptLowerTrays\" value=\"" +
                      std::to_string(row.reported) + "\"/></InstallableOptions></printer-status>");
    std::string trays;
    for (int tray = 1; tray <= 6; ++tray) {
        trays += "<entry tray-name=\"tray-" + std::to_string(tray) + "\" tray-level=\"" +
                 std::to_string(tray * 10) + "\"/>";
    }
    device.answer(asked[1],
                  "<printer-status><GeneralInfo printer-state=\"3\" "
                  "printer-state-message=\"Ready\"/><InputTrays>" +
                      trays + "</InputTrays></printer-status>");

    installation.writeFile("script.txt", std::string("expect InstOptLowerTrays = \"") + row.shown +
                                             "\"\n"
                                             "press StatusWindow\n"
                                             "show TrayStatus\n"
                                             "quit\n");
    const RunResult run = installation.run(arguments, environment);
    const std::string transcript = installation.readFile("transcript.txt");
    const std::string log = installation.log();
    EXPECT_EQ(run.exitStatus, 0) << transcript << log;
    EXPECT_THAT(transcript, Not(HasSubstr("script stopped"))) << transcript;
    EXPECT_THAT(log, Not(HasSubstr("Device option refused for feature InstOptLowerTrays")));
    for (int tray = 1; tray <= 6; ++tray) {
        const std::string line =
            "Tray " + std::to_string(tray) + ":  " + std::to_string(tray * 10) + "%";
        EXPECT_EQ(transcript.find(line) != std::string::npos, tray <= row.trays) << line << "\n"
                                                                                 << transcript;
    }
}

INSTANTIATE_TEST_SUITE_P(CurrentModels, LowerTrays, ::testing::ValuesIn(kLowerTraysRows),
                         [](const ::testing::TestParamInfo<LowerTraysRow>& info) {
                             return std::string(info.param.sample->model) + "_" +
                                    std::to_string(info.param.reported);
                         });

TEST(CurrentWindowsCover, EveryModelWithLowerTraysHasLowerTraysRows)
{
    for (const SampleModel* model : kCurrentSamples) {
        if (!HasControl(*model, "InstOptLowerTrays")) continue;
        bool found = false;
        for (const LowerTraysRow& row : kLowerTraysRows) found = found || row.sample == model;
        EXPECT_TRUE(found) << model->model;
    }
}

// ---- A special pages edit stores what was typed ------------------------------------------------

// The list [insert after 3, exception 5-8, insert after 9] edited four times: the insert after 9
// to 7 sheets (an insert listed after an exception), the exception to "5-8, 12", the insert after
// 3 to "3, 4"; then the exception 5-8 to 6-7, which leaves pages 5 and 8 to the job.
const char* const kSpecialPagesEdits = R"script(press AddInserts
check AddInsertOptions on
type InsertedPages 3
press InsertOK
press AddExceptions
type ExceptionPageRanges 5-8
press ExceptionOK
press AddInserts
check AddInsertOptions on
type InsertedPages 9
press InsertOK
expect SpecialPagesList rows 3
select SpecialPagesList 3
press SpecialPagesEdit
expect InsertDialog shown
expect InsertedPages = 9
type InsertQuantity 7
press InsertOK
expect InsertDialog hidden
select SpecialPagesList 2
press SpecialPagesEdit
expect ExceptionPageRanges = 5-8
type ExceptionPageRanges "5-8, 12"
press ExceptionOK
expect ExceptionDialog hidden
expect SpecialPagesList rows 4
select SpecialPagesList 1
press SpecialPagesEdit
expect InsertedPages = 3
type InsertedPages "3, 4"
press InsertOK
expect SpecialPagesList rows 5
select SpecialPagesList 3
press SpecialPagesEdit
expect ExceptionPageRanges = 5-8
type ExceptionPageRanges 6-7
press ExceptionOK
expect SpecialPagesList rows 5
press Print
)script";

// The job of the four edits: inserts after pages 3, 4 and 9 (7 sheets after 9), exception pages
// 6-7 and 12 with the job's sides; Ghostscript renders its two pages.
void ExpectTheEditsAsTyped(const std::string& spooled)
{
    const std::string ticket = TicketOf(spooled);
    const auto integers = [&ticket](const std::string& name) {
        std::vector<int> values;
        const std::string tag = "<" + name + " syntax=\"integer\">";
        for (std::size_t at = ticket.find(tag); at != std::string::npos;
             at = ticket.find(tag, at + 1))
            values.push_back(std::stoi(ticket.substr(at + tag.size())));
        return values;
    };
    EXPECT_EQ(integers("insert-after-page-number"), (std::vector<int>{3, 4, 9})) << ticket;
    EXPECT_EQ(integers("insert-count"), (std::vector<int>{1, 1, 7})) << ticket;
    EXPECT_EQ(PageOverrides(ticket), (std::vector<std::string>{"6-7 job", "12-12 job"})) << ticket;
    char folder[] = "/tmp/kestrun-edits-gs-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const fs::path rendered = fs::path(folder) / "job.ps";
    std::ofstream(rendered, std::ios::binary) << PostScriptPart(spooled);
    const test::GhostscriptRun run = test::RenderWithGhostscript(rendered.string());
    fs::remove_all(folder);
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.pages, 2);
}

// A row a model whose window has the special pages list; the edits take entries out of the list
// and put them back, so the rows run sanitized.
std::vector<WindowRow> SpecialPagesEditRows()
{
    std::vector<WindowRow> rows;
    WindowRow edits = Row(nullptr, "FourEdits");
    edits.script = kSpecialPagesEdits;
    edits.sanitized = true;
    edits.jobCheck = ExpectTheEditsAsTyped;
    AddRowPerModel(rows, {&kTintaraSample, &kOpalisSample, &kRavelSample, &kRavel2Sample}, edits);
    return rows;
}

INSTANTIATE_TEST_SUITE_P(SpecialPagesEdit, CurrentWindow,
                         ::testing::ValuesIn(SpecialPagesEditRows()), RowName);

TEST(CurrentWindowsCover, EveryModelWithTheSpecialPagesListHasEditRows)
{
    ExpectRowsForEveryModelWith("SpecialPagesListBoxDataGroup", SpecialPagesEditRows());
}

// ---- A special page carries the size chosen for it ---------------------------------------------

// The options of a size menu of the model's staged features, in order.
std::vector<std::string> SizeOptions(const SampleModel& model, const std::string& feature)
{
    const std::string features = ModelDocument(model.model, "features.xml");
    std::vector<std::string> options;
    const std::size_t start = features.find("Name=\"" + feature + "\"");
    if (start == std::string::npos) return options;
    const std::size_t end = features.find("</Feature>", start);
    static const std::regex option(R"re(<Option Name="([^"]*)")re");
    const std::string menu = features.substr(start, end - start);
    for (auto it = std::sregex_iterator(menu.begin(), menu.end(), option);
         it != std::sregex_iterator(); ++it)
        options.push_back((*it)[1]);
    return options;
}

// The model's media table as the build assembles it: its base's sizes, then its own; each size
// keyword's width and height.
std::map<std::string, std::pair<long, long>> MediaTable(const std::string& model)
{
    const fs::path folder = fs::path(KEST_MODELS_DIR) / model;
    std::map<std::string, std::pair<long, long>> sizes;
    std::ifstream basedOn(folder / "based-on");
    if (std::string base; basedOn >> base) sizes = MediaTable(base);
    std::ifstream table(folder / "media.tbl");
    for (std::string line; std::getline(table, line);) {
        std::istringstream fields(line);
        std::string keyword;
        long width = 0, height = 0;
        if (!line.empty() && line[0] != '#' && line[0] != '[' &&
            fields >> keyword >> width >> height)
            sizes[keyword] = {width, height};
    }
    return sizes;
}

// Each "media-col" of a special pages ticket member, by where it stands: "cover-front",
// "cover-back", "insert N" (after page N) or "exception N" (from page N); its size keyword and
// dimensions.
struct CarriedSize {
    std::string keyword;
    long width = -1;
    long height = -1;
};
std::map<std::string, CarriedSize> CarriedSizes(const std::string& ticket)
{
    std::map<std::string, CarriedSize> carried;
    static const std::regex member(
        R"(<(cover-front|cover-back) syntax="collection">|)"
        R"(<insert-after-page-number syntax="integer">(\d+)<|)"
        R"(<pages syntax="1setOf"><value syntax="rangeOfInteger"><lower-bound syntax="integer">(\d+)<)");
    static const std::regex name(R"(<media-size-name syntax="keyword">([^<]*)<)");
    static const std::regex x(R"(<x-dimension syntax="integer">(-?\d+)<)");
    static const std::regex y(R"(<y-dimension syntax="integer">(-?\d+)<)");
    std::vector<std::pair<std::string, std::size_t>> starts;
    for (auto it = std::sregex_iterator(ticket.begin(), ticket.end(), member);
         it != std::sregex_iterator(); ++it) {
        const std::string where = (*it)[1].matched   ? std::string((*it)[1])
                                  : (*it)[2].matched ? "insert " + std::string((*it)[2])
                                                     : "exception " + std::string((*it)[3]);
        starts.emplace_back(where, static_cast<std::size_t>(it->position()));
    }
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1].second : ticket.size();
        // The member's own media: the job's "client-default-attributes-col" comes after them.
        const std::string part = ticket.substr(
            starts[i].second,
            std::min(end, ticket.find("<client-default", starts[i].second)) - starts[i].second);
        std::smatch found;
        CarriedSize& size = carried[starts[i].first];
        if (std::regex_search(part, found, name)) size.keyword = found[1];
        if (std::regex_search(part, found, x)) size.width = std::stol(found[1]);
        if (std::regex_search(part, found, y)) size.height = std::stol(found[1]);
    }
    return carried;
}

// One run a model whose window has the special pages list, the job's own custom size 8 x 10 in:
// an insert after page N and an exception from page 100 + N on the size option N of their menus,
// every size the menus offer (the custom one among them), and on a model whose covers have sizes
// a front cover on the custom size and a back cover on the first size. Each page's "media-col"
// carries its size: a named size the model's media table's dimensions, the custom size the
// custom size dialog's (the job's own), never 0 x 0.
std::vector<WindowRow> SpecialPageSizeRows()
{
    std::vector<WindowRow> rows;
    for (const SampleModel* model :
         {&kTintaraSample, &kOpalisSample, &kRavelSample, &kRavel2Sample}) {
        const std::vector<std::string> inserts = SizeOptions(*model, "InsertSize");
        const std::vector<std::string> exceptions = SizeOptions(*model, "ExceptionSize");
        const std::vector<std::string> covers = SizeOptions(*model, "CFSize");
        const bool coverSizes = HasControl(*model, "CFSize");
        WindowRow row = Row(model, "EverySizeCarriesItsDimensions");
        row.options = {"AdvPaperSize=AdvSizeCustom", "PaperWidthInches=8", "PaperHeightInches=10"};
        std::string script;
        for (std::size_t i = 1; i < inserts.size(); ++i)
            script += "press AddInserts\ncheck AddInsertOptions on\ntype InsertedPages " +
                      std::to_string(i) + "\nchoose InsertSize " + inserts[i] +
                      "\npress InsertOK\n";
        for (std::size_t i = 1; i < exceptions.size(); ++i)
            script += "press AddExceptions\ntype ExceptionPageRanges " + std::to_string(100 + i) +
                      "\nchoose ExceptionSize " + exceptions[i] + "\npress ExceptionOK\n";
        if (coverSizes)
            script +=
                "press AddCovers\nchoose CoverOptions FrontBackCoversDifferent\n"
                "choose CFSize SPSizeCustom\nchoose CBSize " +
                covers.at(1) + "\npress CoverOK\n";
        row.script = script + "press Print\n";
        const std::map<std::string, std::pair<long, long>> table = MediaTable(model->model);
        row.jobCheck = [=](const std::string& spooled) {
            const std::string ticket = TicketOf(spooled);
            // The custom size the job itself carries.
            const std::map<std::string, CarriedSize> carried = CarriedSizes(ticket);
            static const std::regex jobSize(
                R"(<client-default-attributes-col[\s\S]*?<x-dimension syntax="integer">(\d+)<)"
                R"([\s\S]*?<y-dimension syntax="integer">(\d+)<)");
            std::smatch job;
            ASSERT_TRUE(std::regex_search(ticket, job, jobSize)) << ticket;
            const std::pair<long, long> custom{std::stol(job[1]), std::stol(job[2])};
            EXPECT_EQ(custom, (std::pair<long, long>{20320, 25400}));
            const auto expect = [&](const std::string& where, const std::string& option) {
                SCOPED_TRACE(where + " " + option);
                const auto found = carried.find(where);
                ASSERT_NE(found, carried.end()) << ticket;
                const CarriedSize& size = found->second;
                EXPECT_FALSE(size.width == 0 && size.height == 0) << "0 x 0";
                const auto named = table.find(size.keyword);
                const std::pair<long, long> expected = size.keyword == "custom" ? custom
                                                       : named != table.end()
                                                           ? named->second
                                                           : std::pair<long, long>{-2, -2};
                EXPECT_EQ((std::pair<long, long>{size.width, size.height}), expected)
                    << size.keyword;
            };
            for (std::size_t i = 1; i < inserts.size(); ++i)
                expect("insert " + std::to_string(i), inserts[i]);
            for (std::size_t i = 1; i < exceptions.size(); ++i)
                expect("exception " + std::to_string(100 + i), exceptions[i]);
            if (coverSizes) {
                expect("cover-front", "SPSizeCustom");
                expect("cover-back", covers.at(1));
            }
        };
        rows.push_back(row);
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(SpecialPageSizes, CurrentWindow,
                         ::testing::ValuesIn(SpecialPageSizeRows()), RowName);

TEST(CurrentWindowsCover, EveryModelWithTheSpecialPagesListHasSpecialPageSizeRows)
{
    ExpectRowsForEveryModelWith("SpecialPagesListBoxDataGroup", SpecialPageSizeRows());
}

// ---- Every control of the job's dialogs reaches the job, or its README says it sends nothing ---

// A control of a dialog in the model's staged window: how the script names it, its feature, its
// kind and, for a menu, the options it lists.
struct DialogControl {
    std::string name;
    std::string feature;
    std::string kind;  // "Menu", "Entry" or "CheckBox"
    std::vector<std::string> items;
};

// The controls of the dialog (its Feature attribute) in document order.
std::vector<DialogControl> DialogControls(const std::string& gui, const std::string& dialog)
{
    std::vector<DialogControl> controls;
    std::size_t at = std::string::npos;
    for (std::size_t from = gui.find("<Dialog ");
         from != std::string::npos && at == std::string::npos;
         from = gui.find("<Dialog ", from + 1)) {
        const std::size_t close = gui.find('>', from);
        if (gui.substr(from, close - from).find("Feature=\"" + dialog + "\"") != std::string::npos)
            at = close;
    }
    if (at == std::string::npos) return controls;
    const std::string body = gui.substr(at, gui.find("</Dialog>", at) - at);
    static const std::regex control(R"re(<(Menu|Entry|CheckBox)\b([^>]*?)(/?)>)re");
    static const std::regex id(R"re(\bId="([^"]*)")re"), feature(R"re(\bFeature="([^"]*)")re");
    static const std::regex item(R"re(<Item Option="([^"]*)")re");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), control);
         it != std::sregex_iterator(); ++it) {
        const std::string attributes = (*it)[2];
        std::smatch found;
        if (!std::regex_search(attributes, found, feature)) continue;
        DialogControl entry{"", found[1], (*it)[1], {}};
        entry.name =
            std::regex_search(attributes, found, id) ? std::string(found[1]) : entry.feature;
        if (entry.kind == "Menu" && (*it)[3] != "/") {
            const std::size_t from = static_cast<std::size_t>(it->position() + it->length());
            const std::string items = body.substr(from, body.find("</Menu>", from) - from);
            for (auto i = std::sregex_iterator(items.begin(), items.end(), item);
                 i != std::sregex_iterator(); ++i)
                entry.items.push_back((*i)[1]);
        }
        controls.push_back(entry);
    }
    return controls;
}

// A word of a script: quoted when it holds a blank.
std::string ScriptWord(const std::string& word)
{
    return word.find(' ') == std::string::npos ? word : "\"" + word + "\"";
}

// A feature's definition in the staged features: its attributes.
std::map<std::string, std::string> FeatureDefinition(const std::string& features,
                                                     const std::string& name)
{
    std::map<std::string, std::string> attributes;
    const std::size_t at = features.find("Name=\"" + name + "\"");
    if (at == std::string::npos) return attributes;
    const std::size_t start = features.rfind("<Feature ", at);
    const std::string tag = features.substr(start, features.find('>', at) - start);
    static const std::regex attribute(R"re((\w+)="([^"]*)")re");
    for (auto it = std::sregex_iterator(tag.begin(), tag.end(), attribute);
         it != std::sregex_iterator(); ++it)
        attributes[(*it)[1]] = (*it)[2];
    return attributes;
}

// A text an entry of the feature takes that differs from its default: a number within its
// limits, digits where it takes digits alone, else a word.
std::string OtherEntryValue(const std::map<std::string, std::string>& definition)
{
    const auto value = [&](const char* key) {
        const auto found = definition.find(key);
        return found == definition.end() ? std::string() : found->second;
    };
    const std::string type = value("FeatureType");
    if (type == "IntEntry" || type == "FloatEntry") {
        const std::string prefix = type == "IntEntry" ? "Int" : "Float";
        const double low = std::stod(value((prefix + "MinValue").c_str()).empty()
                                         ? "0"
                                         : value((prefix + "MinValue").c_str()));
        const std::string high = value((prefix + "MaxValue").c_str());
        const double current =
            value("DefaultValue").empty() ? low : std::stod(value("DefaultValue"));
        const double other = high.empty() || current + 1 <= std::stod(high) ? current + 1 : low;
        char text[32];
        std::snprintf(text, sizeof text, "%g", other);
        return text;
    }
    const std::string characters = value("TextValidationCharSet");
    return characters.empty() || characters.find('K') != std::string::npos ? "Kest7" : "4321";
}

// How the user opens one of the job's dialogs and prints from it: the options given with the job,
// the lines that open it (and fill what its OK needs), those that close it and print. A dialog
// whose choices depend on the accounting system is opened once for each (its context).
struct DialogOpening {
    std::string dialog;
    std::string context;
    std::vector<std::string> options;
    std::string open;
    std::string close;
};

std::vector<DialogOpening> DialogOpenings(const SampleModel& model)
{
    const std::string gui = ModelDocument(model.model, "gui.xml");
    const auto offers = [&](const std::string& menu, const std::string& option) {
        const std::size_t at = gui.find("Feature=\"" + menu + "\"");
        return at != std::string::npos &&
               gui.find("Option=\"" + option + "\"", at) < gui.find("</Menu>", at);
    };
    std::vector<DialogOpening> openings;
    const auto jobType = [&](const char* option, const char* dialog, const std::string& fill,
                             const char* ok) {
        if (offers("JobType", option))
            openings.push_back({dialog,
                                "",
                                {},
                                std::string("choose JobType ") + option + "\n" + fill,
                                std::string("press ") + ok + "\npress Print\n"});
    };
    jobType("JobTypeSecure", "SecureDialog", "type PassCode 1234\ntype ConfirmPass 1234\n",
            "SecureOK");
    jobType("JobTypeDelay", "Delay Dialog", "", "DelayOK");
    jobType("JobTypeSaved", "SavedJobType Dialog", "", "SavedOK");
    const std::string recipient =
        std::string("choose JobType JobTypeLanFax\n") + kAddFaxRecipientAnnLee;
    jobType("JobTypeLanFax", "Lan Fax Window", kAddFaxRecipientAnnLee, "FaxOK");
    if (offers("JobType", "JobTypeLanFax")) {
        openings.push_back({"LanFax Add Recipient Window",
                            "",
                            {},
                            "choose JobType JobTypeLanFax\npress FaxAddRecipient\n"
                            "type RecipientName \"Ann Lee\"\ntype RecipientFaxNumber 555\n",
                            "press AddRecipientOK\npress FaxOK\npress Print\n"});
        openings.push_back({"Cover Sheet Setup Window",
                            "",
                            {},
                            recipient + "check \"LanFax Cover Sheet Option\" on\n"
                                        "press FaxCoverSheetSetup\n",
                            "press CoverSheetOK\npress FaxOK\npress Print\n"});
        openings.push_back({"LanFax Preferences Dialog",
                            "",
                            {},
                            recipient + "press FaxPreferences\n",
                            "press FaxPreferencesOK\npress FaxOK\npress Print\n"});
    }
    for (const auto& [system, context] : {std::pair{"AccountingStandard", "standard accounting"},
                                          std::pair{"AccountingNetwork", "network accounting"}}) {
        if (!offers("JBAEnabled", system)) continue;
        const bool standard = std::string(system) == "AccountingStandard";
        openings.push_back({"AccountingSetupDialog",
                            context,
                            {},
                            std::string("press AccountingSetup\nchoose SetupAccountingSystem ") +
                                system +
                                "\nchoose SetupAcctPrompt AcctPromptNever\ntype SetupUserID ann\n" +
                                (standard ? "choose SetupAcctType AcctTypeGeneral\n" : "") +
                                "type SetupAccountID 42\n",
                            "press AccountingSetupOK\npress Print\n"});
        openings.push_back(
            {"CorvaneJBADialog",
             context,
             {std::string("JBAEnabled=") + system, "AcctPrompt=AcctPromptAlways"},
             standard ? "press Print\ntype JBAUserID ann\nchoose AcctType AcctTypeGeneral\n"
                        "type JBAAccountID 42\n"
                      : "press Print\ntype NetworkUserID ann\ntype NetworkAccountID 42\n",
             "press AccountingOK\n"});
    }
    // The post-fuser inserter, where the model has one, installed for the media it feeds.
    std::vector<std::string> inserter;
    if (ModelDocument(model.model, "features.xml").find("Name=\"InstOptPPI\"") != std::string::npos)
        inserter = {"InstOptPPI=InserterInstalled"};
    if (gui.find("Feature=\"Add Cover Special Pages Dialog\"") != std::string::npos) {
        const bool ok = gui.find("Id=\"CoverOK\"") != std::string::npos;
        openings.push_back(
            {"Add Cover Special Pages Dialog", "", inserter,
             std::string("press AddCovers\nchoose CoverOptions ") +
                 (offers("CoverOptions", "FrontBackCoversDifferent") ? "FrontBackCoversDifferent"
                                                                     : "FrontBackCoversSame") +
                 "\n",
             ok ? "press CoverOK\npress Print\n" : "press CoverCancel\npress Print\n"});
    }
    if (gui.find("Feature=\"SP Add Insert Dialog\"") != std::string::npos)
        openings.push_back({"SP Add Insert Dialog", "", inserter,
                            "press AddInserts\ncheck AddInsertOptions on\ntype InsertedPages 1\n",
                            "press InsertOK\npress Print\n"});
    if (gui.find("Feature=\"SP Add Exception Dialog\"") != std::string::npos)
        openings.push_back({"SP Add Exception Dialog",
                            "",
                            {},
                            "press AddExceptions\ntype ExceptionPageRanges 1\n",
                            "press ExceptionOK\npress Print\n"});
    return openings;
}

// What a control's change needs first (its choice enabled), what the user types with it (a
// passcode's confirmation, the passcode a secured saved job needs) and after Print (the IDs'
// prompt a prompt choice opens).
struct ControlNeeds {
    std::string before;
    std::string with = "";
    std::string after = "";
};
ControlNeeds NeedsOf(const std::string& gui, const std::string& feature, const std::string& value)
{
    // A saved job's passcode once the job is secured (or private), with the passcode typed.
    const std::string secured = gui.find("Feature=\"SavePublicPrivateJob\"") != std::string::npos
                                    ? "choose SavePublicPrivateJob SavedJobPrivate\n"
                                    : "check SaveSecureJob on\n";
    const std::string passcode =
        "type SecureSavedPassCode 1234\ntype SecureSavedConfirmPass 1234\n";
    static const std::map<std::string, ControlNeeds> needs = {
        {"LanFax Credit Card", {"", "type \"LanFax Credit Card Info\" 4111111111111111\n"}},
        {"LanFax Credit Card Info", {"check \"LanFax Credit Card\" on\n", ""}},
        {"LanFax Dialing Prefix", {"", "type \"LanFax Dialing Prefix Info\" 9\n"}},
        {"LanFax Dialing Prefix Info", {"check \"LanFax Dialing Prefix\" on\n", ""}},
        {"Show Sender Info", {"type \"Sender Fax Name\" Ann\n", ""}},
        {"LanFax Cover Sheet Notes", {"check \"LanFax Cover Sheet Option\" on\n", ""}},
        {"SendAtHr", {"choose \"LanFax Send Time\" LanFaxSendLater\n", ""}},
        {"SendAtMin", {"choose \"LanFax Send Time\" LanFaxSendLater\n", ""}},
        {"SendAtAmPm", {"choose \"LanFax Send Time\" LanFaxSendLater\n", ""}},
        {"Cover Sheet Custom Text", {"choose \"Show Rcpt Info\" ShowRcptCustomText\n", ""}},
    };
    if (feature == "SaveSecureJob" || feature == "SavePublicPrivateJob") return {"", passcode};
    if (feature == "AcctPrompt") return {"", "", "press AccountingOK\n"};
    if (feature == "PassCode") return {"", "type ConfirmPass " + value + "\n"};
    if (feature == "SecureSavedPassCode")
        return {secured + passcode, "type SecureSavedConfirmPass " + value + "\n"};
    const auto found = needs.find(feature);
    return found == needs.end() ? ControlNeeds{} : found->second;
}

// The job as the comparison reads it: the transmit header's first line, which numbers the jobs
// of the installation, taken out, and the fax cover sheet's clock, whose minute moves between two
// runs that straddle one.
std::string ComparedJob(const std::string& spooled)
{
    static const std::regex clock(R"((\n +/(?:Year|Month|MonthDay|Hour|Minute) +)[0-9]+)");
    const std::size_t line = spooled.find('\n');
    const std::string job = line == std::string::npos ? spooled : spooled.substr(line);
    return std::regex_replace(job, clock, "$1#");
}

class DialogControlsReachTheJob : public ::testing::TestWithParam<const SampleModel*> {};

// Every menu, entry and check box of the job type, accounting, special pages and LAN fax dialogs
// of each current model's window, changed alone as the user changes it (after what its choice
// needs, with what goes with it: a passcode's confirmation) from the dialog as it opens, OK,
// Print: the job differs from the job of the same dialog left as it opened, or the model's README
// names the feature under "Set in the window and sent by nothing" (a line whose reason starts
// "under" a context holds in that context alone), where the job is the same; a feature named and
// changing the job fails, and so does a control the script cannot change or no opening shows (a
// control the model never shows leaves its window). A dialog whose opener the window does not
// offer (the Ravel R1's LAN fax job) is out of reach. The phonebook's own windows (phonebook
// entries, groups, the phonebook shown) edit the phonebooks, not the job.
TEST_P(DialogControlsReachTheJob, OrItsReadmeNamesIt)
{
    const SampleModel& model = *GetParam();
    SampleInstallation sample(model);
    Installation& installation = sample.installation();
    ASSERT_FALSE(installation.root().empty());
    installation.setBuildPolicy(BuildPolicy::Plain);
    const auto environment = AddGuiQueue(sample, model, "quit\n", "");
    const std::string queue = std::string(model.queue) + "-gui";
    std::vector<std::string> twice;
    const std::map<std::string, std::string> named =
        ReadmeKeysUnder(fs::path(KEST_MODELS_DIR) / model.model / "README.md",
                        "Set in the window and sent by nothing", twice);
    EXPECT_TRUE(twice.empty()) << testing::PrintToString(twice);
    const std::string gui = ModelDocument(model.model, "gui.xml");
    const std::string features = ModelDocument(model.model, "features.xml");
    // The job and transcript of each script with its options, each run once.
    std::map<std::string, std::pair<std::string, std::string>> printed;
    const auto print = [&](const std::vector<std::string>& options, const std::string& script,
                           std::string& transcript) {
        std::string key = script;
        for (const std::string& option : options) key = option + "\n" + key;
        const auto known = printed.find(key);
        if (known != printed.end()) {
            transcript = known->second.second;
            return known->second.first;
        }
        installation.writeFile("script.txt", script);
        std::error_code ignored;
        fs::remove(installation.root() / "lp" / "spooled", ignored);
        std::vector<std::string> arguments = {"-d" + queue, "-uann", "-tReport"};
        for (const std::string& option : options) arguments.push_back("-o" + option);
        arguments.push_back("plain.ps");
        const RunResult run = installation.run(arguments, environment);
        transcript = installation.readFile("transcript.txt");
        const std::string job =
            run.exitStatus == 0 && transcript.find("script stopped") == std::string::npos
                ? ComparedJob(installation.readFile("lp/spooled"))
                : "";
        printed[key] = {job, transcript};
        return job;
    };
    std::set<std::string> used;                    // the README's keys some row needed
    std::set<std::string> unreached, reachedOnce;  // dialog and control
    std::set<std::string> outOfReach;              // dialogs the window cannot open
    std::size_t rows = 0, reached = 0;
    for (const DialogOpening& opening : DialogOpenings(model)) {
        for (const DialogControl& control : DialogControls(gui, opening.dialog)) {
            // A passcode's confirmation is typed with its passcode.
            if (control.feature == "ConfirmPass" || control.feature == "SecureSavedConfirmPass")
                continue;
            const std::map<std::string, std::string> definition =
                FeatureDefinition(features, control.feature);
            std::string value;
            std::vector<std::string> changes;
            if (control.kind == "CheckBox") {
                const std::string check = "check " + ScriptWord(control.name);
                const bool on = opening.open.find(check + " on\n") != std::string::npos ||
                                (opening.open.find(check) == std::string::npos &&
                                 definition.count("DefaultValue") &&
                                 definition.at("DefaultValue").find("On") != std::string::npos);
                changes.push_back(check + (on ? " off\n" : " on\n"));
            } else if (control.kind == "Entry") {
                // A word, or digits where the entry takes no letters.
                value = OtherEntryValue(definition);
                changes.push_back("type " + ScriptWord(control.name) + " " + value + "\n");
                if (value == "Kest7")
                    changes.push_back("type " + ScriptWord(control.name) + " 4321\n");
            } else {
                // The dialog's opening may choose one itself: every other option, the first the
                // menu lets the user choose.
                const std::string chosen = "choose " + ScriptWord(control.name) + " ";
                for (const std::string& option : control.items) {
                    const auto given = definition.find("DefaultValue");
                    const bool opened =
                        opening.open.find(chosen + option + "\n") != std::string::npos ||
                        (opening.open.find(chosen) == std::string::npos &&
                         given != definition.end() && given->second == option);
                    if (!opened) changes.push_back(chosen + option + "\n");
                }
            }
            const ControlNeeds needs = NeedsOf(gui, control.feature, value);
            const std::string before = opening.open + needs.before;
            SCOPED_TRACE(opening.dialog + " " + opening.context + ": " + control.feature);
            std::string transcript;
            const std::string baseline = print(opening.options, before + opening.close, transcript);
            if (baseline.empty() && before == opening.open &&
                transcript.find("> " + opening.open.substr(0, opening.open.find('\n')) + "\n! ") !=
                    std::string::npos) {
                // The window does not offer what opens the dialog (a job type the model's
                // window leaves out): the dialog is out of the user's reach.
                outOfReach.insert(opening.dialog);
                break;
            }
            ASSERT_FALSE(baseline.empty()) << "the dialog's own job\n"
                                           << transcript << installation.log();
            std::string job;
            for (const std::string& change : changes) {
                job = print(opening.options,
                            before + change + needs.with + opening.close + needs.after, transcript);
                if (!job.empty()) break;
            }
            const std::string where = opening.dialog + " " + control.name;
            if (job.empty() && transcript.find(" is not shown\n") != std::string::npos) {
                // Out of the user's reach as the dialog opened here (another accounting
                // system's IDs): another opening reaches it.
                unreached.insert(where);
                continue;
            }
            reachedOnce.insert(where);
            ++rows;
            if (job.empty()) {
                ADD_FAILURE() << "the change could not be made\n" << transcript;
                continue;
            }
            const auto listed = named.find(control.feature);
            const bool applies = listed != named.end() &&
                                 (listed->second.rfind("under ", 0) != 0 ||
                                  (!opening.context.empty() &&
                                   listed->second.rfind("under " + opening.context, 0) == 0));
            if (applies) used.insert(control.feature);
            if (job != baseline) {
                ++reached;
                EXPECT_FALSE(applies) << "named as sent by nothing, and it changes the job";
            } else {
                EXPECT_TRUE(applies) << "sends nothing, and the README does not name it";
            }
        }
    }
    for (const auto& [key, reason] : named)
        EXPECT_TRUE(used.count(key)) << key << " is named, and no dialog control sets it";
    for (const std::string& where : unreached)
        EXPECT_TRUE(reachedOnce.count(where)) << where << " is never shown";
    std::cout << model.model << ": " << rows << " controls, " << reached << " reach the job"
              << (outOfReach.empty() ? "" : "; out of reach: " + testing::PrintToString(outOfReach))
              << "\n";
}

INSTANTIATE_TEST_SUITE_P(CurrentModels, DialogControlsReachTheJob,
                         ::testing::ValuesIn(kCurrentSamples),
                         [](const ::testing::TestParamInfo<const SampleModel*>& info) {
                             return std::string(info.param->model);
                         });

}  // namespace
}  // namespace kest::e2e
