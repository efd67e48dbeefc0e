// What the current generation's window takes is what a job takes without it: each staged current
// model's sample queue, one run a row, the rows made from the model's staged documents.
//   Numbers/: every number the model's window has an entry for, given on the command line (the
//     font size by -F where the value starts with a digit) as no number a user types (the forms
//     taking turns feature by feature and model by model) or past its feature's limits: refused,
//     status 1, nothing sent, one line naming the feature, the value and the rule; numbers at
//     their limits print, rendered by Ghostscript; the window's own entry refuses what the job
//     refuses and clamps what it takes.
//   CustomSizes/: a custom size given without a window prints that size, converted as the custom
//     size dialog's OK converts it (swapped, truncated to whole hundredths; the unit "PaperUnits"
//     names wins when both are given), the dialog's limits printing, one past them refused; the
//     dialog's widest size printed from the window.
//   TicketValues/: a job ticket whose copies, input tray or custom size its features cannot take
//     is refused (status 1, a line naming the element and the value, nothing sent); an unknown
//     media type is passed over with a warning; a special page's own custom size comes back as
//     given, and one past the custom size's limits is refused.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testsupport/Ghostscript.h>

#include "PrintStreams.h"
#include "ProgramRuns.h"
#include "SampleInstallation.h"
#include "SampleJobs.h"
#include "SelectedRows.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

struct PageSize {
    double width;
    double height;
};

struct CurrentCheck {
    CurrentCheck(std::string name, SampleModel model, std::vector<std::string> arguments = {})
        : name(std::move(name)), model(model), arguments(std::move(arguments))
    {}

    std::string name;
    SampleModel model;
    std::vector<std::string> arguments;  // given before the print file
    std::string ticket;                  // a job ticket given with -oJT (none when empty)
    std::string script;                  // the model's window played by it (none when empty)
    bool accepted = true;
    std::string logged;    // a text the log holds
    std::string shown;     // a text the window's transcript holds
    std::string inJob;     // a regular expression the job matches
    std::string inTicket;  // one its ticket (the "@PJL VRMK" lines joined) matches
    std::optional<PageSize> page;
};

void PrintTo(const CurrentCheck& row, std::ostream* os)
{
    *os << row.model.model << " " << row.name;
}

std::string RowName(const ::testing::TestParamInfo<CurrentCheck>& info)
{
    std::string name = std::string(info.param.model.model) + "_" + info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name + "_" + std::to_string(info.index);
}

// ---- the staged documents ----

using Attributes = std::map<std::string, std::string>;

// The attributes of every element of that name, in document order.
std::vector<Attributes> Elements(const std::string& document, const std::string& element)
{
    std::vector<Attributes> found;
    const std::regex tag("<" + element + R"(\b([^>]*)>)");
    const std::regex attribute(R"re((\w+)="([^"]*)")re");
    for (auto at = std::sregex_iterator(document.begin(), document.end(), tag);
         at != std::sregex_iterator(); ++at) {
        Attributes attributes;
        const std::string text = (*at)[1];
        for (auto pair = std::sregex_iterator(text.begin(), text.end(), attribute);
             pair != std::sregex_iterator(); ++pair)
            attributes[(*pair)[1]] = (*pair)[2];
        found.push_back(attributes);
    }
    return found;
}

// A number feature of the model and the limits its definition gives.
struct NumberFeature {
    std::string name;
    bool whole = false;
    double low = 0;
    double high = 0;
};

// The model's number features, by name.
std::map<std::string, NumberFeature> NumberFeatures(const SampleModel& model)
{
    std::map<std::string, NumberFeature> features;
    for (const Attributes& feature :
         Elements(ModelDocument(model.model, "features.xml"), "Feature")) {
        const auto type = feature.find("FeatureType");
        if (type == feature.end()) continue;
        const bool whole = type->second == "IntEntry";
        if (!whole && type->second != "FloatEntry") continue;
        const auto limit = [&](const char* key) {
            const auto value = feature.find(std::string(whole ? "Int" : "Float") + key + "Value");
            const double number = value == feature.end() ? 0 : std::stod(value->second);
            // A decimal feature holds its limits in single precision.
            return whole ? number : static_cast<double>(static_cast<float>(number));
        };
        features[feature.at("Name")] = {feature.at("Name"), whole, limit("Min"), limit("Max")};
    }
    return features;
}

// The number features the model's window has an entry for, each once, in the window's order.
std::vector<NumberFeature> WindowNumbers(const SampleModel& model)
{
    const auto features = NumberFeatures(model);
    std::vector<NumberFeature> numbers;
    for (const Attributes& entry : Elements(ModelDocument(model.model, "gui.xml"), "Entry")) {
        const auto feature = features.find(entry.at("Feature"));
        if (feature == features.end()) continue;
        if (std::none_of(numbers.begin(), numbers.end(),
                         [&](const NumberFeature& known) { return known.name == feature->first; }))
            numbers.push_back(feature->second);
    }
    return numbers;
}

int TrayCount(const SampleModel& model)
{
    const std::string features = ModelDocument(model.model, "features.xml");
    const std::size_t start = features.find("Name=\"AdvPaperTray\"");
    const std::size_t end = features.find("</Feature>", start);
    int options = 0;
    for (std::size_t at = features.find("<Option ", start); at < end;
         at = features.find("<Option ", at + 1))
        ++options;
    return options - 1;  // the automatic choice is none
}

// As the refusals show a limit.
std::string Short(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string shown = text;
    shown.erase(shown.find_last_not_of('0') + 1);
    if (shown.back() == '.') shown.pop_back();
    return shown;
}

// ---- the rows ----

constexpr const char* kDigitsRule =
    "the feature takes a number of digits, with a '.' before its decimals";

// A value of the form for the feature, and the rule it breaks.
struct Form {
    std::string value;
    std::string rule;
};
Form FormFor(const NumberFeature& feature, std::size_t turn)
{
    const std::string range =
        "the feature takes " + Short(feature.low) + " to " + Short(feature.high);
    const double step = feature.whole ? 1 : 0.5;
    switch (turn % 11) {
        case 0:
            return {"nan", kDigitsRule};
        case 1:
            return {"1e1", kDigitsRule};
        case 2:
            return {"0x10", kDigitsRule};
        case 3:
            return {" 12", kDigitsRule};
        case 4:
            return {"2abc", kDigitsRule};
        case 5:
            return {"1,5", kDigitsRule};
        case 6:
            return {"+5", kDigitsRule};
        case 7:
            return {std::string(5000, '9'), range};
        case 8:
            return {Number(feature.low - step), range};
        case 9:
            return {Number(feature.high + step), range};
        default:
            return feature.whole ? Form{"2.5", "the feature takes whole numbers"}
                                 : Form{Number(feature.high + step), range};
    }
}

// The refusal's line as the log holds it.
std::string RefusalLine(const NumberFeature& feature, const std::string& value,
                        const std::string& rule)
{
    const std::string shown = value.size() > 32 ? value.substr(0, 32) + "... (" +
                                                      std::to_string(value.size()) + " characters)"
                                                : value;
    if (feature.name == "Copies")
        return "Copies=" + value.substr(0, 32) + " is not a whole number from 1 to " +
               Short(feature.high);
    return feature.name + "=" + shown + " (" + rule + ")";
}

std::vector<CurrentCheck> NumberRows()
{
    std::vector<CurrentCheck> rows;
    std::size_t modelTurn = 0;
    for (const SampleModel* sample : kCurrentSamples) {
        const SampleModel& model = *sample;
        const std::vector<NumberFeature> numbers = WindowNumbers(model);
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const NumberFeature& feature = numbers[i];
            const Form form = FormFor(feature, i + modelTurn);
            const bool byF = feature.name == "FontSize" && !form.value.empty() &&
                             std::isdigit(static_cast<unsigned char>(form.value[0]));
            CurrentCheck row{feature.name + " " + form.value.substr(0, 8), model};
            row.arguments = {byF ? "-F" + form.value : "-o" + feature.name + "=" + form.value};
            row.accepted = false;
            row.logged = "ProcessCommandLineOptions() - " +
                         RefusalLine(feature, form.value, form.rule) + " - nothing printed";
            rows.push_back(row);
        }
        // At their limits the numbers print, and reach the PostScript the device renders.
        CurrentCheck limits{"at the limits", model, {"-F36", "-oTopMarginInches=3"}};
        limits.inJob = "36\\.00 scalefont";
        rows.push_back(limits);
        if (NumberFeatures(model).count("LightenDarken")) {
            CurrentCheck lightness{"lightness", model, {"-oLightenDarken=-5"}};
            lightness.inJob = "@PJL SET LIGHTNESS = -5\n";
            rows.push_back(lightness);
        }
        // The window's entry reads as the job does, and clamps what it takes.
        const char* const typed[] = {"1e1", "0x10", "\" 12\"", "1e1", "0x10"};
        const std::string form = typed[modelTurn % std::size(typed)];
        CurrentCheck window{"window typed " + form, model};
        window.script = "press TextOptions\ntype FontSize " + form + "\npress TextOptionsOK\n";
        window.accepted = false;
        window.shown =
            "! entry FontSize takes no " + (form.front() == '"' ? form : "\"" + form + "\"");
        rows.push_back(window);
        CurrentCheck clamped{"window clamps", model};
        clamped.script =
            "press TextOptions\ntype FontSize 100\nexpect FontSize = 36\npress TextOptionsOK\n"
            "press Print\n";
        clamped.inJob = "36\\.00 scalefont";
        rows.push_back(clamped);
        ++modelTurn;
    }
    return rows;
}

// The hundredths of a millimetre the custom size dialog's OK makes of a length in inches or in
// millimetres (single precision, truncated), and the points the page device block makes of them.
int Hundredths(double length, bool inches)
{
    const float millimetres =
        inches ? static_cast<float>(length) * 25.4f : static_cast<float>(length);
    return static_cast<int>(millimetres * 100.0f);
}
double Points(int hundredths)
{
    return std::trunc(static_cast<float>(hundredths) * 72 / 2540);
}

CurrentCheck CustomSize(const SampleModel& model, const std::string& name,
                        std::vector<std::string> sizes, double width, double height, bool inches)
{
    CurrentCheck row{name, model, {"-oAdvPaperSize=AdvSizeCustom"}};
    for (const std::string& size : sizes) row.arguments.push_back("-o" + size);
    int x = Hundredths(width, inches), y = Hundredths(height, inches);
    if (x > y) std::swap(x, y);
    row.inTicket = "<x-dimension syntax=\"integer\">" + std::to_string(x) +
                   "</x-dimension><y-dimension syntax=\"integer\">" + std::to_string(y) + "<";
    row.page = PageSize{Points(x), Points(y)};
    return row;
}

std::vector<CurrentCheck> CustomSizeRows()
{
    std::vector<CurrentCheck> rows;
    std::size_t modelTurn = 0;
    for (const SampleModel* sample : kCurrentSamples) {
        const SampleModel& model = *sample;
        const auto features = NumberFeatures(model);
        const NumberFeature& width = features.at("PaperWidthInches");
        const NumberFeature& height = features.at("PaperHeightInches");
        const NumberFeature& heightMM = features.at("PaperHeightMM");
        const auto inches = [](double w, double h) {
            return std::vector<std::string>{"PaperWidthInches=" + Number(w),
                                            "PaperHeightInches=" + Number(h)};
        };
        const std::vector<std::string> a4 = {"PaperWidthMM=210", "PaperHeightMM=297"};
        rows.push_back(CustomSize(model, "inches", inches(8, 10), 8, 10, true));
        rows.push_back(CustomSize(model, "millimetres", a4, 210, 297, false));
        rows.push_back(CustomSize(model, "swapped", inches(10, 8), 10, 8, true));
        // Both units given: the one "PaperUnits" names (inches unless given).
        std::vector<std::string> both = inches(8, 10);
        both.insert(both.end(), a4.begin(), a4.end());
        if (modelTurn % 2 == 0) {
            both.push_back("PaperUnits=PaperUnitsMM");
            rows.push_back(
                CustomSize(model, "both units, millimetres named", both, 210, 297, false));
        } else {
            rows.push_back(CustomSize(model, "both units, inches named", both, 8, 10, true));
        }
        rows.push_back(CustomSize(model, "truncated", inches(6, 9), 6, 9, true));
        rows.push_back(CustomSize(model, "largest", inches(width.high, height.high), width.high,
                                  height.high, true));
        rows.push_back(CustomSize(model, "smallest", inches(width.low, height.low), width.low,
                                  height.low, true));
        // One past the dialog's limits is refused where it is given.
        CurrentCheck past{"past the limits", model, {"-oAdvPaperSize=AdvSizeCustom"}};
        past.accepted = false;
        if (modelTurn % 2 == 0) {
            const std::string value = Number(width.high + 0.1);
            past.arguments.push_back("-oPaperWidthInches=" + value);
            past.logged = RefusalLine(
                width, value, "the feature takes " + Short(width.low) + " to " + Short(width.high));
        } else {
            const std::string value = Number(heightMM.low - 1);
            past.arguments.push_back("-oPaperHeightMM=" + value);
            past.logged = RefusalLine(
                heightMM, value,
                "the feature takes " + Short(heightMM.low) + " to " + Short(heightMM.high));
        }
        rows.push_back(past);
        // The dialog's widest size, typed in the model's window.
        CurrentCheck window = CustomSize(model, "window widest", {}, width.high, 14, true);
        window.arguments.clear();
        window.script =
            "choose AdvPaperSize AdvSizeCustom\npress CustomPaper\ntype PaperWidthInches " +
            Number(width.high) + "\ntype PaperHeightInches 14\npress CustomPaperOK\npress Print\n";
        rows.push_back(window);
        ++modelTurn;
    }
    return rows;
}

std::string Ticket(const std::string& jobTemplate)
{
    return "<?xml version=\"1.0\" "
           "encoding=\"UTF-8\"?>\n<vrmk-job-ticket><job-template-attributes>" +
           jobTemplate +
           "</job-template-attributes><operation-attributes></operation-attributes>"
           "</vrmk-job-ticket>\n";
}

std::string Media(const std::string& children)
{
    return "<client-default-attributes-col syntax=\"collection\"><media-col "
           "syntax=\"collection\">" +
           children + "</media-col></client-default-attributes-col>";
}

std::string CustomMedia(const std::string& x, const std::string& y)
{
    return "<media-size-name syntax=\"keyword\">custom</media-size-name><media-size "
           "syntax=\"collection\"><x-dimension syntax=\"integer\">" +
           x + "</x-dimension><y-dimension syntax=\"integer\">" + y + "</y-dimension></media-size>";
}

std::vector<CurrentCheck> TicketRows()
{
    std::vector<CurrentCheck> rows;
    std::size_t modelTurn = 0;
    for (const SampleModel* sample : kCurrentSamples) {
        const SampleModel& model = *sample;
        const auto features = NumberFeatures(model);
        const NumberFeature& xDim = features.at("MediaSizeXDim");
        const auto refused = [&](const std::string& name, const std::string& jobTemplate,
                                 const std::string& logged) {
            CurrentCheck row{name, model};
            row.ticket = Ticket(jobTemplate);
            row.accepted = false;
            // After the loader's name and, on most models, the model's.
            row.logged = logged + " - nothing printed";
            rows.push_back(row);
        };
        const char* const copies[] = {"20abc", "0", "1e1", "10000", "2.5"};
        const std::string count = copies[modelTurn % std::size(copies)];
        refused("copies " + count, "<copies syntax=\"integer\">" + count + "</copies>",
                "The ticket's copies " + count + " is refused: Copies=" + count +
                    " is not a whole number from 1 to 9999");
        const int trays = TrayCount(model);
        const std::string further[] = {"tray-" + std::to_string(trays + 1), "tray-99", "tray--1",
                                       "tray-x"};
        for (const std::string& tray : {further[0], further[1 + modelTurn % 3]}) {
            refused(tray, Media("<input-tray syntax=\"keyword\">" + tray + "</input-tray>"),
                    "The ticket's input-tray " + tray + " is refused: the model has trays 1 to " +
                        std::to_string(trays));
        }
        const char* const widths[] = {"99999", "-5", "20abc"};
        const std::string width = widths[modelTurn % std::size(widths)];
        refused("x-dimension " + width, Media(CustomMedia(width, "25400")),
                "The ticket's x-dimension " + width + " is refused: MediaSizeXDim=" + width + " (" +
                    (width == "20abc"
                         ? std::string(kDigitsRule)
                         : "the feature takes " + Short(xDim.low) + " to " + Short(xDim.high)) +
                    ")");
        // What the model takes prints; a media type it does not know is passed over.
        CurrentCheck taken{"taken", model};
        taken.ticket = Ticket("<copies syntax=\"integer\">3</copies>" +
                              Media(CustomMedia("20320", "25400") +
                                    "<input-tray syntax=\"keyword\">tray-1</input-tray>"
                                    "<media-type syntax=\"keyword\">bogus</media-type>"));
        taken.logged =
            "Option with property \"ZOLTCommand\" value \"bogus\" of feature "
            "\"AdvPaperType\" was not found.";
        taken.inTicket =
            "<copies syntax=\"integer\">3</copies>.*<x-dimension "
            "syntax=\"integer\">20320</x-dimension>.*>tray-1<";
        taken.page = PageSize{576, 720};
        rows.push_back(taken);
        // A special page's own custom size comes back as the ticket gives it, on each page the
        // model gives a size (the covers where they have sizes); past the custom size's limits
        // (the job's own) it is refused, naming the page's own feature.
        if (ModelDocument(model.model, "features.xml").find("Name=\"InsertSize\"") !=
            std::string::npos) {
            const bool coverSizes =
                ModelDocument(model.model, "gui.xml").find("Feature=\"CFSize\"") !=
                std::string::npos;
            const std::string media = "<media-col syntax=\"collection\">" +
                                      CustomMedia("20000", "25000") + "</media-col>";
            CurrentCheck pages{"special pages on their own custom size", model};
            pages.ticket =
                Ticket((coverSizes ? "<cover-front syntax=\"collection\"><cover-type "
                                     "syntax=\"keyword\">print-none</cover-type>" +
                                         media + "</cover-front>"
                                   : std::string()) +
                       "<insert-sheet syntax=\"1setOf\"><value syntax=\"collection\">"
                       "<insert-after-page-number syntax=\"integer\">1</insert-after-page-number>"
                       "<insert-count syntax=\"integer\">1</insert-count>" +
                       media +
                       "</value></insert-sheet><page-overrides syntax=\"1setOf\"><value "
                       "syntax=\"collection\"><pages syntax=\"1setOf\"><value "
                       "syntax=\"rangeOfInteger\"><lower-bound syntax=\"integer\">2</lower-bound>"
                       "<upper-bound syntax=\"integer\">2</upper-bound></value></pages>" +
                       media + "</value></page-overrides>");
            const std::string given =
                "<media-size-name syntax=\"keyword\">custom</media-size-name><media-size "
                "syntax=\"collection\"><x-dimension syntax=\"integer\">20000</x-dimension>"
                "<y-dimension syntax=\"integer\">25000</y-dimension>";
            pages.inTicket =
                (coverSizes ? "<cover-front .*" + given + ".*</cover-front>.*" : std::string()) +
                "<insert-sheet .*" + given + ".*</insert-sheet>.*<page-overrides .*" + given +
                ".*</page-overrides>";
            rows.push_back(pages);
            refused("an insert's custom x-dimension 99999",
                    "<insert-sheet syntax=\"1setOf\"><value syntax=\"collection\">"
                    "<insert-after-page-number syntax=\"integer\">1</insert-after-page-number>"
                    "<media-col syntax=\"collection\">" +
                        CustomMedia("99999", "25000") + "</media-col></value></insert-sheet>",
                    "The ticket's x-dimension 99999 is refused: InsertSizeXDim=99999 (the "
                    "feature takes " +
                        Short(xDim.low) + " to " + Short(xDim.high) + ")");
        }
        ++modelTurn;
    }
    return rows;
}

// ---- the runs ----

// One installation of each model, kept for the table's rows; each has the model's sample queue
// and the same queue with the window.
class CurrentCommandLineChecks : public ::testing::TestWithParam<CurrentCheck> {
  protected:
    static void TearDownTestSuite() { installations().clear(); }

    static std::map<std::string, std::unique_ptr<SampleInstallation>>& installations()
    {
        static std::map<std::string, std::unique_ptr<SampleInstallation>> made;
        return made;
    }

    static SampleInstallation& sampleOf(const SampleModel& model)
    {
        auto& made = installations()[model.model];
        if (made) return *made;
        made = std::make_unique<SampleInstallation>(model);
        Installation& installation = made->installation();
        installation.setBuildPolicy(BuildPolicy::Plain);
        installation.writeFile("notes.txt", kPlainText);
        // The sample queue again, with the window.
        const std::string queues = ReadQueues(model);
        const std::string head = std::string("[queue ") + model.queue + "]";
        const std::size_t start = queues.find(head);
        std::string window = queues.substr(start, queues.find("\n[", start + 1) - start);
        window.replace(0, head.size(), std::string("[queue ") + model.queue + "-window]");
        window.replace(window.find("ui          = no"), 16, "ui          = yes");
        installation.writeQueues(queues + "\n" + window + "\n");
        return *made;
    }

    static std::string ReadQueues(const SampleModel& model)
    {
        std::ifstream in(fs::path(KEST_MODELS_DIR) / model.model / "sample-queues.conf");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_P(CurrentCommandLineChecks, TheWindowsChecksHoldWithoutAWindow)
{
    const CurrentCheck& row = GetParam();
    SampleInstallation& sample = sampleOf(row.model);
    Installation& installation = sample.installation();
    ASSERT_FALSE(installation.root().empty());
    std::vector<std::string> arguments = {
        "-d" + std::string(row.model.queue) + (row.script.empty() ? "" : "-window"), "-uann",
        "-tReport"};
    if (row.script.empty()) arguments.push_back("-oNoUi");
    arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
    auto environment = sample.environment();
    // A ticket is read by the plugin's loader and a script by the window: those rows run under
    // the sanitizers; the numbers are the command line's, jobs as any other.
    if (!row.ticket.empty()) {
        installation.writeFile("job.ticket", row.ticket);
        arguments.push_back("-oJT=" + (installation.root() / "job.ticket").string());
        installation.sanitizeNextRun();
    }
    if (!row.script.empty()) {
        installation.writeFile("script.txt", row.script);
        environment["KEST_GuiScript"] = (installation.root() / "script.txt").string();
        environment["KEST_GuiTranscript"] = (installation.root() / "transcript.txt").string();
        installation.sanitizeNextRun();
    }
    arguments.push_back("notes.txt");
    std::error_code ignored;
    fs::remove(installation.root() / "lp" / "spooled", ignored);
    fs::remove(installation.root() / "transcript.txt", ignored);

    const RunResult run = installation.run(arguments, environment);
    const std::string log = installation.log();
    const std::string transcript = installation.readFile("transcript.txt");
    if (!row.logged.empty()) EXPECT_THAT(log, HasSubstr(row.logged));
    if (!row.shown.empty()) EXPECT_THAT(transcript, HasSubstr(row.shown));
    if (!row.accepted) {
        EXPECT_EQ(run.exitStatus, 1) << log;
        EXPECT_FALSE(fs::exists(installation.root() / "lp" / "spooled")) << "sent";
        return;
    }
    EXPECT_EQ(run.exitStatus, 0) << log << transcript;
    const std::string job = installation.readFile("lp/spooled");
    ASSERT_FALSE(job.empty()) << "nothing printed\n" << log << transcript;
    if (!row.inJob.empty())
        EXPECT_TRUE(std::regex_search(job, std::regex(row.inJob))) << row.inJob << "\n" << job;
    if (!row.inTicket.empty())
        EXPECT_TRUE(std::regex_search(TicketOf(job), std::regex(row.inTicket)))
            << row.inTicket << "\n"
            << TicketOf(job);
    installation.writeFile("rendered.ps", PostScriptPart(job));
    const test::PageDeviceRun pages =
        test::RenderPageDevices({(installation.root() / "rendered.ps").string()});
    EXPECT_EQ(pages.status, 0) << pages.messages;
    ASSERT_FALSE(pages.pages.empty()) << pages.messages;
    if (!row.page) return;
    EXPECT_NEAR(pages.pages.front().width, row.page->width, 0.5);
    EXPECT_NEAR(pages.pages.front().height, row.page->height, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Numbers, CurrentCommandLineChecks,
                         ::testing::ValuesIn(RowsIfSuiteMayRun("Numbers/CurrentCommandLineChecks",
                                                               NumberRows)),
                         RowName);
INSTANTIATE_TEST_SUITE_P(
    CustomSizes, CurrentCommandLineChecks,
    ::testing::ValuesIn(RowsIfSuiteMayRun("CustomSizes/CurrentCommandLineChecks", CustomSizeRows)),
    RowName);
INSTANTIATE_TEST_SUITE_P(
    TicketValues, CurrentCommandLineChecks,
    ::testing::ValuesIn(RowsIfSuiteMayRun("TicketValues/CurrentCommandLineChecks", TicketRows)),
    RowName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CurrentCommandLineChecks);

// Every current model has its rows: a number entry in its window, the custom size, trays (a model
// missing from kCurrentSamples fails CurrentWindowsCover).
TEST(CurrentCommandLineChecksCover, EveryCurrentModelHasRows)
{
    for (const SampleModel* model : kCurrentSamples) {
        EXPECT_FALSE(WindowNumbers(*model).empty()) << model->model;
        EXPECT_TRUE(NumberFeatures(*model).count("PaperWidthInches")) << model->model;
        EXPECT_GT(TrayCount(*model), 0) << model->model;
    }
}

}  // namespace
}  // namespace kest::e2e
