// The windows of the current generation's models as a user drives them: each model's own staged
// documents and plugin on a queue with the dialog, a script of user actions and the transcript
// of what the user saw. One table a behaviour, a row for every current model whose window has
// the control (a cover test fails for a model with the control and no row).
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/Files.h>

#include "SampleInstallation.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

const SampleModel* const kCurrentModels[] = {&kTintaraSample, &kOpalisSample, &kRavelSample,
                                             &kRavel2Sample, &kRavelR3Sample};

// The model's document as the build assembled it (the base model's own file for the base).
std::string StagedDocument(const std::string& model, const std::string& document)
{
    fs::path path = fs::path(KEST_MODELS_BUILD_DIR) / model / document;
    if (!fs::exists(path)) path = fs::path(KEST_MODELS_DIR) / model / document;
    std::ifstream in(path, std::ios::binary);
    return test::ReadStream(in);
}

// Every model the build assembles from another's differences is one of kCurrentModels: a new
// current model gets its rows or fails the cover tests.
TEST(CurrentWindowsCover, EveryAssembledModelIsACurrentModel)
{
    for (const auto& entry : fs::directory_iterator(KEST_MODELS_BUILD_DIR)) {
        if (!fs::exists(entry.path() / "gui.xml")) continue;
        const std::string name = entry.path().filename().string();
        bool listed = false;
        for (const SampleModel* model : kCurrentModels) listed = listed || name == model->model;
        EXPECT_TRUE(listed) << name;
    }
}

// One run of a model's window: the job's window on its "<queue>-gui" queue (print mode), or the
// queue's settings window (-MS); the script ends with quit.
struct WindowRow {
    const SampleModel* sample = nullptr;
    std::string name;                  // what the row tries, after the model's name
    std::vector<std::string> options;  // -o options of a print-mode run
    bool settings = false;             // -MS <queue>-gui
    std::string script;
    // A row that cancels a dialog (its features put back) runs sanitized; the others run on the
    // plain stage.
    bool sanitized = false;
};

WindowRow Row(const SampleModel* sample, const std::string& name)
{
    WindowRow row;
    row.sample = sample;
    row.name = name;
    return row;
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
};

WindowRun RunWindow(SampleInstallation& sample, const WindowRow& row)
{
    Installation& installation = sample.installation();
    installation.setBuildPolicy(BuildPolicy::Plain);
    if (row.sanitized) installation.sanitizeNextRun();
    const auto environment = AddGuiQueue(sample, *row.sample, row.script);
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
    return result;
}

// The row's script played to its end, every expectation held.
void ExpectPlayedThrough(const WindowRun& result)
{
    EXPECT_EQ(result.run.exitStatus, 0) << result.transcript << result.log;
    EXPECT_THAT(result.transcript, Not(HasSubstr("script stopped"))) << result.transcript;
    EXPECT_THAT(result.transcript, HasSubstr("> quit\n")) << result.transcript;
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

class FinishingSummary : public ::testing::TestWithParam<WindowRow> {};

TEST_P(FinishingSummary, FollowsEveryFinishingChoiceAsItIsMade)
{
    SampleInstallation sample(*GetParam().sample);
    ASSERT_FALSE(sample.installation().root().empty());
    ExpectPlayedThrough(RunWindow(sample, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(CurrentModels, FinishingSummary, ::testing::ValuesIn(FinishingRows()),
                         RowName);

TEST(CurrentWindowsCover, EveryModelWithStaplingHasFinishingSummaryRows)
{
    for (const SampleModel* model : kCurrentModels) {
        if (StagedDocument(model->model, "gui.xml").find("Feature=\"Stapling\"") ==
            std::string::npos)
            continue;
        bool found = false;
        for (const FinishingModel& row : kFinishingModels) found = found || row.sample == model;
        EXPECT_TRUE(found) << model->model;
    }
}

}  // namespace
}  // namespace kest::e2e
