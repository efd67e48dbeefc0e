// What a model's window checks is checked alike when a job comes without a window: the command
// line (-oNoUi -o...) and a settings file given with the job (-os) are held to what the window
// takes. A value the window would not take is refused (status 1, a log line naming the value and
// the rule, nothing sent), never brought within; what a queue already stores is not judged, so no
// queue that printed stops printing. The rows come from the staged models and their data, so that
// a model with such a field and no row fails.
//
// The custom size: each staged older model whose window has the custom size frame, its width and
// height at the frame's limits (printed, and the job shows the size) and just past each (refused),
// in inches and in millimetres; once from a settings file; and the queue's own stored size, past
// the limits, still printing. A model whose data keeps the custom size while its window offers no
// Custom and no frame refuses the custom size from the command line and a settings file.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <testsupport/Ghostscript.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "OlderSampleQueues.h"
#include "SampleJobs.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;

struct PageSize {
    double width;
    double height;
};

// One job without a window.
struct OlderCommandLineCheck {
    std::string name;                  // the row's name (letters, digits and '_')
    std::string queue;                 // the queue the job goes to
    std::vector<std::string> options;  // each given as -o
    bool accepted = true;              // printed; else refused: status 1, nothing sent
    std::string logged;                // a text the log holds ("" for none)
    std::string inJob;                 // a text the printed job holds ("" for none)
    std::string settings;  // a settings file given with the job (-os) before the options ("" none)
    // The page the printed job is on, in points (give or take one): as Ghostscript renders it, or
    // as the job's ticket names its media where the job has one (the page itself is then the
    // printer's to size).
    std::optional<PageSize> page;
};

OlderCommandLineCheck Printed(std::string name, std::string queue, std::vector<std::string> options,
                              PageSize page)
{
    OlderCommandLineCheck row;
    row.name = std::move(name);
    row.queue = std::move(queue);
    row.options = std::move(options);
    row.page = page;
    return row;
}

OlderCommandLineCheck Refused(std::string name, std::string queue, std::vector<std::string> options,
                              std::string logged)
{
    OlderCommandLineCheck row = Printed(std::move(name), std::move(queue), std::move(options), {});
    row.page.reset();
    row.accepted = false;
    row.logged = std::move(logged);
    return row;
}

void PrintTo(const OlderCommandLineCheck& row, std::ostream* out)
{
    *out << row.name;
}

// The generated documents of a staged older plugin (what it carries, as olderdocs writes them).
std::string PluginDocument(const std::string& plugin, const std::string& symbol)
{
    std::ifstream in(fs::path(KEST_OLDER_DOCUMENTS_DIR) / plugin / "xml" / (symbol + ".xml"));
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// An attribute of the first element of the document that `head` opens ("" when none).
std::string AttributeAfter(const std::string& document, const std::string& head,
                           const std::string& key)
{
    const std::size_t at = document.find(head);
    if (at == std::string::npos) return "";
    const std::string element = document.substr(at, document.find('>', at) - at);
    const std::string marker = " " + key + "=\"";
    const std::size_t value = element.find(marker);
    if (value == std::string::npos) return "";
    const std::size_t from = value + marker.size();
    return element.substr(from, element.find('"', from) - from);
}

// The option keywords of a feature of a feature definition, in order.
std::vector<std::string> OptionsOf(const std::string& features, const std::string& keyword)
{
    std::vector<std::string> options;
    const std::size_t begin = features.find("<Feature Keyword=\"" + keyword + "\"");
    if (begin == std::string::npos) return options;
    const std::string feature = features.substr(begin, features.find("</Feature>", begin) - begin);
    static const std::regex option(R"(<Option Keyword="([^"]*)\")");
    for (std::sregex_iterator it(feature.begin(), feature.end(), option), end; it != end; ++it)
        options.push_back((*it)[1]);
    return options;
}

// A length in hundredths of its unit, as the custom size frame shows it ("8.66", "76.2", "3").
std::string Shown(long hundredths)
{
    char text[32];
    std::snprintf(text, sizeof text, "%ld.%02ld", hundredths / 100, hundredths % 100);
    std::string shown = text;
    while (shown.back() == '0') shown.pop_back();
    if (shown.back() == '.') shown.pop_back();
    return shown;
}

enum Unit { kInches, kMillimetres };
constexpr const char* kUnitWords[] = {"inches", "millimetres"};
constexpr double kPointsPerHundredth[] = {72.0 / 100.0, 72.0 / 2540.0};

// A staged model's custom size as its data has it: the paper size feature and its custom size (the
// last option), the options of PaperUnits, and the limits of the custom size frame's spin boxes
// (points, as the window's definition gives them).
struct CustomSizeModel {
    std::string plugin;
    std::string queue;
    std::string sizeFeature;
    std::string custom;
    std::vector<std::string> units;
    double widthPoints[2] = {0, 0};   // lower, upper
    double heightPoints[2] = {0, 0};  // lower, upper

    // A side's limits in the unit, in hundredths: the window shows them rounded inwards.
    static std::array<long, 2> limits(const double points[2], Unit unit)
    {
        return {std::lround(std::ceil(points[0] / kPointsPerHundredth[unit] - 1e-6)),
                std::lround(std::floor(points[1] / kPointsPerHundredth[unit] + 1e-6))};
    }
    std::array<long, 2> widths(Unit unit) const { return limits(widthPoints, unit); }
    std::array<long, 2> heights(Unit unit) const { return limits(heightPoints, unit); }

    // The settings of the custom size chosen at that size (hundredths of the unit).
    std::string settings(Unit unit, long width, long height) const
    {
        return "<Feature Keyword=\"" + sizeFeature + "\" Value=\"" + custom +
               "\"/><Feature Keyword=\"PaperUnits\" Value=\"" + units[unit] +
               "\"/><Feature Keyword=\"CustomPaperWidth\" Value=\"" + Shown(width) +
               "\"/><Feature Keyword=\"CustomPaperHeight\" Value=\"" + Shown(height) + "\"/>";
    }
};

// The log's words for a side refused: by the command line ("option") or a settings file.
std::string Refusal(const std::string& source, const char* feature, long value,
                    const std::array<long, 2>& limits, Unit unit)
{
    const std::string in = kUnitWords[unit];
    return source + " refused: " + feature + "=" + Shown(value) + " " + in +
           " is outside the custom size frame's limits, " + Shown(limits[0]) + " to " +
           Shown(limits[1]) + " " + in;
}

// The first sample queue of each model folder whose plugin is staged, by plugin.
std::map<std::string, std::string> StagedSampleQueues()
{
    std::map<std::string, std::string> queues;
    static const std::regex queueLine(R"(^\[queue (\S+)\])");
    for (const auto& folder : fs::directory_iterator(fs::path(KEST_MODELS_DIR) / "older")) {
        const std::string plugin = folder.path().filename();
        std::ifstream in(folder.path() / "sample-queues.conf");
        if (!in || !fs::exists(StageDir() / "plugins/older" / ("lib" + plugin + ".so"))) continue;
        for (std::string line; std::getline(in, line);) {
            std::smatch match;
            if (std::regex_search(line, match, queueLine)) {
                queues.emplace(plugin, match[1]);
                break;
            }
        }
    }
    return queues;
}

// The models whose feature definition has the custom size (CustomPaperWidth, CustomPaperHeight),
// with their frame's limits; a model whose window lacks the frame has none (0).
const std::vector<CustomSizeModel>& CustomSizeModels()
{
    static const std::vector<CustomSizeModel> models = [] {
        std::vector<CustomSizeModel> found;
        for (const auto& [plugin, queue] : StagedSampleQueues()) {
            const std::string features = PluginDocument(plugin, "pPrintDriverXMLData");
            if (OptionsOf(features, "PaperUnits").size() < 2 ||
                features.find("<Feature Keyword=\"CustomPaperWidth\"") == std::string::npos ||
                features.find("<Feature Keyword=\"CustomPaperHeight\"") == std::string::npos)
                continue;
            CustomSizeModel model;
            model.plugin = plugin;
            model.queue = queue;
            // The paper's size is QelPaperSize, or AdvPaperSize where the definition has no store.
            for (const char* size : {"QelPaperSize", "AdvPaperSize"}) {
                const std::vector<std::string> sizes = OptionsOf(features, size);
                if (sizes.empty()) continue;
                model.sizeFeature = size;
                model.custom = sizes.back();
                break;
            }
            model.units = OptionsOf(features, "PaperUnits");
            const std::string gui = PluginDocument(plugin, "pMainGuiXMLData");
            for (const auto& [name, limits] :
                 {std::pair{"CustomPaperWidth", model.widthPoints},
                  std::pair{"CustomPaperHeight", model.heightPoints}}) {
                const std::string spin = "<SpinBox Name=\"" + std::string(name) + "\"";
                limits[0] = std::atof(AttributeAfter(gui, spin, "AdjLowerLimit").c_str());
                limits[1] = std::atof(AttributeAfter(gui, spin, "AdjUpperLimit").c_str());
            }
            found.push_back(model);
        }
        return found;
    }();
    return models;
}

// Whether the model's window has the custom size frame with its limits.
bool HasFrame(const CustomSizeModel& model)
{
    return model.widthPoints[0] < model.widthPoints[1] &&
           model.heightPoints[0] < model.heightPoints[1];
}

// The settings that each sample queue stores in this test: the custom size chosen, just below
// its frame's lower limits in inches.
std::map<std::string, std::string> StoredCustomSizes()
{
    std::map<std::string, std::string> stored;
    for (const CustomSizeModel& model : CustomSizeModels()) {
        if (HasFrame(model))
            stored[model.queue] = model.settings(kInches, model.widths(kInches)[0] - 1,
                                                 model.heights(kInches)[0] - 1);
    }
    return stored;
}

// The log's words for a custom size asked of a model whose window has no frame to give one.
std::string NoFrameRefusal(const std::string& source, const std::string& asked)
{
    return source + " refused: " + asked +
           " asks for a custom size, and the model's window has no custom size frame to give one";
}

// The rows of a model whose data keeps the custom size while its window offers no Custom and no
// frame: the custom size is refused, chosen by the command line (the paper size or its window
// copy) or a settings file given with the job, and so is a custom width alone on the command line;
// a settings file holding the width and height the window saves with a paper size other than
// Custom prints that size.
void NoFrameRows(const CustomSizeModel& model, std::vector<OlderCommandLineCheck>& rows)
{
    const std::string& queue = model.queue;
    const std::string prefix = queue + "_without_frame_";
    const std::string custom = model.sizeFeature + "=" + model.custom;
    rows.push_back(Refused(
        prefix + "custom_size", queue,
        {custom, "PaperUnits=" + model.units[kInches], "CustomPaperWidth=6", "CustomPaperHeight=9"},
        NoFrameRefusal("option", custom)));
    if (model.sizeFeature != "AdvPaperSize") {
        const std::string copy = "AdvPaperSize=" + model.custom;
        rows.push_back(
            Refused(prefix + "window_copy_custom", queue, {copy}, NoFrameRefusal("option", copy)));
    }
    rows.push_back(Refused(prefix + "custom_width", queue, {"CustomPaperWidth=6"},
                           NoFrameRefusal("option", "CustomPaperWidth=6")));
    // 6 x 9 in chosen as the custom size, and the same sizes kept with Letter chosen.
    const std::string sizes = model.settings(kInches, 600, 900);
    OlderCommandLineCheck file = Refused(prefix + "settings_file_custom_size", queue, {},
                                         NoFrameRefusal("job.settings", custom));
    file.settings = "<ZoltSettings Version=\"1\">" + sizes + "</ZoltSettings>\n";
    rows.push_back(file);
    OlderCommandLineCheck letter =
        Printed(prefix + "settings_file_with_sizes_on_letter", queue, {}, PageSize{612, 792});
    letter.settings = "<ZoltSettings Version=\"1\"><Feature Keyword=\"" + model.sizeFeature +
                      "\" Value=\"AdvLetter\"/>" +
                      sizes.substr(sizes.find("<Feature Keyword=\"PaperUnits\"")) +
                      "</ZoltSettings>\n";
    rows.push_back(letter);
}

// The custom size's rows of every staged model: at its frame's limits, or refused where its
// window has no frame.
std::vector<OlderCommandLineCheck> CustomSizeRows()
{
    std::vector<OlderCommandLineCheck> rows;
    for (const CustomSizeModel& model : CustomSizeModels()) {
        if (!HasFrame(model)) {
            NoFrameRows(model, rows);
            continue;
        }
        const std::string& queue = model.queue;
        for (const Unit unit : {kInches, kMillimetres}) {
            const std::array<long, 2> width = model.widths(unit), height = model.heights(unit);
            const std::string prefix = queue + "_" + kUnitWords[unit] + "_";
            const auto options = [&](long w, long h) {
                return std::vector<std::string>{
                    model.sizeFeature + "=" + model.custom, "PaperUnits=" + model.units[unit],
                    "CustomPaperWidth=" + Shown(w), "CustomPaperHeight=" + Shown(h)};
            };
            const auto page = [&](long w, long h) {
                return PageSize{static_cast<double>(w) * kPointsPerHundredth[unit],
                                static_cast<double>(h) * kPointsPerHundredth[unit]};
            };
            const auto refused = [&](const char* name, const char* feature, long w, long h) {
                const bool wide = std::string(feature) == "CustomPaperWidth";
                return Refused(
                    prefix + name, queue, options(w, h),
                    Refusal("option", feature, wide ? w : h, wide ? width : height, unit));
            };
            rows.push_back(Printed(prefix + "at_lower_limits", queue, options(width[0], height[0]),
                                   page(width[0], height[0])));
            rows.push_back(Printed(prefix + "at_upper_limits", queue, options(width[1], height[1]),
                                   page(width[1], height[1])));
            rows.push_back(
                refused("width_below_lower", "CustomPaperWidth", width[0] - 1, height[0]));
            rows.push_back(
                refused("width_above_upper", "CustomPaperWidth", width[1] + 1, height[0]));
            rows.push_back(
                refused("height_below_lower", "CustomPaperHeight", width[0], height[0] - 1));
            rows.push_back(
                refused("height_above_upper", "CustomPaperHeight", width[0], height[1] + 1));
        }
        // A settings file given with the job is held to the same limits.
        const std::array<long, 2> width = model.widths(kInches), height = model.heights(kInches);
        OlderCommandLineCheck file =
            Refused(queue + "_settings_file_width_above_upper", queue, {},
                    Refusal("job.settings", "CustomPaperWidth", width[1] + 1, width, kInches));
        file.settings = "<ZoltSettings Version=\"1\">" +
                        model.settings(kInches, width[1] + 1, height[0]) + "</ZoltSettings>\n";
        rows.push_back(file);
        // The size the queue stores, below the limits, still prints.
        rows.push_back(Printed(queue + "_stored_size_below_lower", queue, {},
                               PageSize{(width[0] - 1) * kPointsPerHundredth[kInches],
                                        (height[0] - 1) * kPointsPerHundredth[kInches]}));
    }
    return rows;
}

// Every staged model whose data has the custom size has the rows of its frame, or, where its window
// offers no Custom at all (no item of the custom size in any list or menu, and no frame), the rows
// that refuse it.
TEST(OlderCommandLineCheckRows, EveryModelWithACustomSizeHasItsFramesRowsOrRefusesIt)
{
    EXPECT_FALSE(CustomSizeModels().empty());
    for (const CustomSizeModel& model : CustomSizeModels()) {
        EXPECT_NE(model.custom.find("Custom"), std::string::npos)
            << model.plugin << "'s " << model.sizeFeature << " ends with " << model.custom;
        if (HasFrame(model)) continue;
        const std::string gui = PluginDocument(model.plugin, "pMainGuiXMLData");
        EXPECT_EQ(gui.find("Name=\"" + model.custom + "\""), std::string::npos)
            << model.plugin << " offers " << model.custom << " without a frame";
        EXPECT_EQ(gui.find("Name=\"SMSize_Custom\""), std::string::npos)
            << model.plugin << " offers SMSize_Custom without a frame";
    }
}

// Every row runs in one installation of every staged older model, printing with the recording
// spooler.
class OlderCommandLineChecks : public ::testing::TestWithParam<OlderCommandLineCheck> {
  protected:
    static void SetUpTestSuite()
    {
        installation = new Installation;
        sampleQueues = new std::vector<OlderSampleQueue>(
            InstallOlderSampleQueues(*installation, "127.0.0.1", StoredCustomSizes()));
        environment = new std::map<std::string, std::string>(OlderPrinting(*installation, ""));
        installation->writeFile("job.ps", kTwoPagePostScript);
        installation->writeFile("device.ps", kDeviceProcedures);
    }
    static void TearDownTestSuite()
    {
        delete environment;
        delete sampleQueues;
        delete installation;
    }

    static Installation* installation;
    static std::vector<OlderSampleQueue>* sampleQueues;
    static std::map<std::string, std::string>* environment;
};
Installation* OlderCommandLineChecks::installation = nullptr;
std::vector<OlderSampleQueue>* OlderCommandLineChecks::sampleQueues = nullptr;
std::map<std::string, std::string>* OlderCommandLineChecks::environment = nullptr;

TEST_P(OlderCommandLineChecks, TheWindowsChecksHoldWithoutAWindow)
{
    const OlderCommandLineCheck& row = GetParam();
    ASSERT_FALSE(installation->root().empty());
    const auto sample = std::find_if(sampleQueues->begin(), sampleQueues->end(),
                                     [&](const auto& queue) { return queue.queue == row.queue; });
    ASSERT_NE(sample, sampleQueues->end()) << row.queue << " is not staged";
    std::vector<std::string> options = row.options;
    if (!row.settings.empty()) {
        installation->writeFile("job.settings", row.settings);
        options.insert(options.begin(), "s=" + (installation->root() / "job.settings").string());
    }
    const RunResult run =
        PrintWithoutWindow(*installation, *environment, row.queue, options, "job.ps");
    const std::string log = installation->log();
    if (!row.logged.empty()) EXPECT_NE(log.find(row.logged), std::string::npos) << log;
    if (!row.accepted) {
        EXPECT_EQ(run.exitStatus, 1) << log;
        EXPECT_FALSE(fs::exists(installation->root() / "spooler" / "args")) << "sent";
        EXPECT_TRUE(LeftInSpool(*installation, sample->transmit).empty());
        return;
    }
    EXPECT_EQ(run.exitStatus, 0) << log;
    const fs::path jobFile = installation->root() / "spooler" / "job";
    ASSERT_TRUE(fs::exists(jobFile)) << "nothing printed\n" << log;
    const std::string job = installation->readFile("spooler/job");
    if (!row.inJob.empty()) EXPECT_NE(job.find(row.inJob), std::string::npos);
    if (!row.page) return;
    PageSize printed{0, 0};
    if (const auto [width, height] = TicketMediaSize(job); width > 0) {
        printed = {width, height};
    } else {
        installation->writeFile("rendered.ps", JobPostScript(job));
        const test::PageDeviceRun pages =
            test::RenderPageDevices({(installation->root() / "device.ps").string(),
                                     (installation->root() / "rendered.ps").string()});
        EXPECT_EQ(pages.status, 0) << pages.messages;
        ASSERT_FALSE(pages.pages.empty()) << pages.messages;
        printed = {pages.pages.front().width, pages.pages.front().height};
    }
    EXPECT_NEAR(printed.width, row.page->width, 1.0) << "height " << printed.height;
    EXPECT_NEAR(printed.height, row.page->height, 1.0) << "width " << printed.width;
}

INSTANTIATE_TEST_SUITE_P(CustomSizes, OlderCommandLineChecks, ::testing::ValuesIn(CustomSizeRows()),
                         [](const ::testing::TestParamInfo<OlderCommandLineCheck>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace kest::e2e
