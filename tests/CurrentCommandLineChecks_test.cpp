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
//   TicketValues/: a job ticket whose copies, input tray, custom size, account ID or special
//     pages' numbers its features cannot take is refused (status 1, a line naming the element and
//     the value, nothing sent); an unknown media type is passed over with a warning; a special
//     page's own custom size comes back as given, and one past the custom size's limits is refused.
//   Texts/: every text feature with a character set or a longest text, one character past its
//     length and with a character outside its set (each refused in a line naming the feature),
//     and at its length (printed); every option feature with a name it has no option of, and every
//     option of the model it is based on that it lacks: refused. One run a model for the refused
//     values (each logged), one for the taken ones. The window's entry drops and cuts as the job
//     refuses.
//   Passcodes/: the secure print's and the secure saved job's passcode and confirmation: letters
//     and a differing confirmation refused; digits printed, the scrambled passcode the same as the
//     window's; a blank saved job name refused, the window's entry keeping its OK disabled.
//   Accounting/: each accounting system of the model given without a window with the IDs it needs
//     missing (refused naming the ID), and with them or with a prompt that asks for none (printed).
//   Margins/: margins given in centimetres print as the text options dialog converts them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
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
    // Rows of a model with the same batch share one run: their arguments are the batch's.
    std::string batch;
    // A job without a window whose first match of `sameIn` the row's job holds alike.
    std::vector<std::string> twin;
    std::string sameIn;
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

// A text feature of the model and what its definition holds it to.
struct TextFeature {
    std::string name;
    std::string characters;   // empty: every character
    std::size_t longest = 0;  // 0: any length
};

std::string Unescaped(std::string text)
{
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities) {
        for (std::size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + 1))
            text.replace(at, std::strlen(entity), character);
    }
    return text;
}

// The model's text features, by name.
std::map<std::string, TextFeature> TextFeatures(const SampleModel& model)
{
    std::map<std::string, TextFeature> features;
    for (const Attributes& feature :
         Elements(ModelDocument(model.model, "features.xml"), "Feature")) {
        const auto type = feature.find("FeatureType");
        if (type == feature.end() || type->second != "TextEntry") continue;
        TextFeature text{Unescaped(feature.at("Name")), "", 0};
        if (const auto set = feature.find("TextValidationCharSet"); set != feature.end())
            text.characters = Unescaped(set->second);
        if (const auto length = feature.find("MaxTextLength"); length != feature.end())
            text.longest = std::stoul(length->second);
        features[text.name] = text;
    }
    return features;
}

// A choice feature and its options' names, in their order.
struct OptionFeature {
    std::vector<std::string> options;
};

// The option features of a feature definition, by name.
std::map<std::string, OptionFeature> OptionFeatures(const std::string& document)
{
    std::map<std::string, OptionFeature> features;
    const std::regex name(R"re(\bName="([^"]*)")re");
    for (std::size_t at = document.find("<Feature "); at != std::string::npos;
         at = document.find("<Feature ", at + 1)) {
        const std::size_t tagEnd = document.find('>', at);
        const std::string tag = document.substr(at, tagEnd - at);
        std::smatch found;
        if (tag.find("FeatureType=\"MultiSelect\"") == std::string::npos || tag.back() == '/' ||
            !std::regex_search(tag, found, name))
            continue;
        OptionFeature feature;
        const std::string body =
            document.substr(tagEnd, document.find("</Feature>", tagEnd) - tagEnd);
        for (const Attributes& option : Elements(body, "Option"))
            feature.options.push_back(Unescaped(option.at("Name")));
        if (!feature.options.empty()) features[Unescaped(found[1])] = feature;
    }
    return features;
}

// The model the model's data is written as the differences of; "" for none.
std::string BaseModel(const SampleModel& model)
{
    std::ifstream in(fs::path(KEST_MODELS_DIR) / model.model / "based-on");
    std::string base;
    in >> base;
    return base;
}

// A ticket's exception pages and inserts, as the writer writes them.
std::string Exceptions(const std::vector<std::pair<std::string, std::string>>& ranges)
{
    std::string values;
    for (const auto& [lower, upper] : ranges)
        values +=
            "<value syntax=\"collection\"><pages syntax=\"1setOf\"><value "
            "syntax=\"rangeOfInteger\"><lower-bound syntax=\"integer\">" +
            lower + "</lower-bound><upper-bound syntax=\"integer\">" + upper +
            "</upper-bound></value></pages></value>";
    return "<page-overrides syntax=\"1setOf\">" + values + "</page-overrides>";
}
std::string Inserts(const std::vector<std::string>& positions)
{
    std::string values;
    for (const std::string& position : positions)
        values += "<value syntax=\"collection\"><insert-after-page-number syntax=\"integer\">" +
                  position +
                  "</insert-after-page-number><insert-count syntax=\"integer\">1</insert-count>"
                  "</value>";
    return "<insert-sheet syntax=\"1setOf\">" + values + "</insert-sheet>";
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
        // An account ID past its feature's length, from each element the loader reads in turn.
        const auto texts = TextFeatures(model);
        if (const auto account = texts.find("JBAAccountID"); account != texts.end()) {
            const char* const elements[] = {"job-account-general-id", "job-account-id",
                                            "job-account-group-id"};
            const std::string element = elements[modelTurn % std::size(elements)];
            const std::size_t length = account->second.longest + 8;
            refused(element + " past its length",
                    "<" + element + " syntax=\"name\">" + std::string(length, 'a') + "</" +
                        element + ">",
                    "The ticket's " + element + " is refused: JBAAccountID=**** (the feature " +
                        "takes at most " + std::to_string(account->second.longest) +
                        " characters, not " + std::to_string(length) + ")");
        }
        // A settings file's choices are held to the same rule: a name of no option, a text past
        // its entry's length.
        const auto settingsFile = [&](const std::string& choice) {
            return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vrmk-job-ticket><job-template-"
                   "attributes></job-template-attributes><operation-attributes><queue-settings "
                   "syntax=\"collection\"><settings-model syntax=\"name\">" +
                   std::string(model.model) +
                   "</settings-model><settings-choices syntax=\"1setOf\"><value syntax=\"text\">" +
                   choice +
                   "</value></settings-choices></queue-settings></operation-attributes>"
                   "</vrmk-job-ticket>\n";
        };
        CurrentCheck option{"settings file option", model};
        option.ticket = settingsFile("NUpSetting=NoSuchNUp");
        option.accepted = false;
        option.logged =
            "The ticket's settings-choices NUpSetting=NoSuchNUp is refused: NUpSetting=NoSuchNUp "
            "(the feature has no option of that name) - nothing printed";
        rows.push_back(option);
        if (const auto folder = texts.find("SavedFolder"); folder != texts.end()) {
            const std::size_t length = folder->second.longest + 1;
            CurrentCheck text{"settings file text", model};
            text.ticket = settingsFile("SavedFolder=" + std::string(length, 'f'));
            text.accepted = false;
            text.logged =
                "The ticket's settings-choices SavedFolder=**** is refused: SavedFolder=**** "
                "(the feature takes at most " +
                std::to_string(folder->second.longest) + " characters, not " +
                std::to_string(length) + ") - nothing printed";
            rows.push_back(text);
        }
        // The special pages' numbers: whole typed numbers within the page lists' limits, exception
        // pages 1 to 99999 and insert positions 0 to 99999, the forms taking turns model by model.
        if (NumberFeatures(model).count("NumExceptions")) {
            const char* const pages[] = {"-5", "1e309", "0", "100000", "nan", "abc", "2147483648"};
            for (std::size_t form = 0; form < 2; ++form) {
                const std::string page = pages[(2 * modelTurn + form) % std::size(pages)];
                const bool lower = (modelTurn + form) % 2 == 0;
                const std::string bound = lower ? "lower-bound" : "upper-bound";
                refused(bound + " " + page, Exceptions({{lower ? page : "3", lower ? "9" : page}}),
                        "The ticket's " + bound + " " + page +
                            " is refused: the exception pages are whole numbers from 1 to 99999");
            }
            // No more pages than the page list takes.
            if (modelTurn % 2 == 0)
                refused("range past 200 pages", Exceptions({{"1", "201"}}),
                        "The ticket's pages 1-201 is refused: a range holds at most 200 pages");
            const char* const positions[] = {"-5", "1e309", "abc", "100000"};
            const std::string position = positions[modelTurn % std::size(positions)];
            refused("insert-after-page-number " + position, Inserts({position}),
                    "The ticket's insert-after-page-number " + position +
                        " is refused: the insert positions are whole numbers from 0 to 99999");
            // At the limits, and as a user types a number with leading zeros.
            CurrentCheck pagesTaken{"special pages taken", model};
            pagesTaken.ticket =
                Ticket(Exceptions({{"007", "9"}, {"99999", "99999"}}) + Inserts({"0", "99999"}));
            pagesTaken.inTicket =
                "<insert-after-page-number syntax=\"integer\">0</insert-after-page-number>.*"
                "<insert-after-page-number syntax=\"integer\">99999</insert-after-page-number>.*"
                "<lower-bound syntax=\"integer\">7</lower-bound><upper-bound "
                "syntax=\"integer\">9</upper-bound>.*<lower-bound syntax=\"integer\">99999</"
                "lower-bound><upper-bound syntax=\"integer\">99999</upper-bound>";
            rows.push_back(pagesTaken);
        }
        ++modelTurn;
    }
    return rows;
}

// ---- texts, options, passcodes, accounting, margins ----

constexpr const char* kOptionRule = "the feature has no option of that name";

// A refusal of the command line as the log holds it.
std::string CommandLineRefusal(const std::string& name, const std::string& shown,
                               const std::string& rule)
{
    return "ProcessCommandLineOptions() - " + name + "=" + shown + " (" + rule +
           ") - nothing printed";
}

// One character the feature takes, and one it does not.
char TakenCharacter(const TextFeature& feature)
{
    return feature.characters.empty() ? 'a' : feature.characters.front();
}
char RefusedCharacter(const TextFeature& feature)
{
    for (const char c : std::string("x~!@"))
        if (feature.characters.find(c) == std::string::npos) return c;
    return '\x01';
}

std::vector<CurrentCheck> TextRows()
{
    std::vector<CurrentCheck> rows;
    for (const SampleModel* sample : kCurrentSamples) {
        const SampleModel& model = *sample;
        std::vector<CurrentCheck> refused, taken;
        std::vector<std::string> refusedArguments, takenArguments;
        const auto add = [&](std::vector<CurrentCheck>& batch, std::vector<std::string>& arguments,
                             const std::string& name, const std::string& feature,
                             const std::string& value, const std::string& logged) {
            CurrentCheck row{name, model};
            row.accepted = &batch == &taken;
            row.batch = row.accepted ? "taken" : "refused";
            row.logged = logged;
            arguments.push_back("-o" + feature + "=" + value);
            batch.push_back(row);
        };
        for (const auto& [name, feature] : TextFeatures(model)) {
            if (feature.longest == 0 && feature.characters.empty()) continue;
            const char good = TakenCharacter(feature);
            if (feature.longest > 0) {
                add(refused, refusedArguments, name + " past its length", name,
                    std::string(feature.longest + 1, good),
                    CommandLineRefusal(name, "****",
                                       "the feature takes at most " +
                                           std::to_string(feature.longest) + " characters, not " +
                                           std::to_string(feature.longest + 1)));
            }
            if (!feature.characters.empty()) {
                add(refused, refusedArguments, name + " outside its characters", name,
                    std::string{good, RefusedCharacter(feature)},
                    CommandLineRefusal(name, "****",
                                       "the feature takes only the characters \"" +
                                           feature.characters +
                                           "\": the character at 2 is not one"));
            }
            // At its length, of characters it takes (a confirmation as its passcode).
            add(taken, takenArguments, name + " at its length", name,
                std::string(feature.longest > 0 ? feature.longest : 8, good),
                "Setting " + name + " to ****");
        }
        const auto options = OptionFeatures(ModelDocument(model.model, "features.xml"));
        for (const auto& [name, feature] : options) {
            const std::string value = "NoSuch" + feature.options.front();
            add(refused, refusedArguments, name + " no such option", name, value,
                CommandLineRefusal(name, value, kOptionRule));
        }
        // What the model it is based on offers and the model lacks.
        if (const std::string base = BaseModel(model); !base.empty()) {
            for (const auto& [name, feature] :
                 OptionFeatures(ModelDocument(base, "features.xml"))) {
                const auto own = options.find(name);
                if (own == options.end()) continue;
                for (const std::string& option : feature.options) {
                    const auto& kept = own->second.options;
                    if (std::find(kept.begin(), kept.end(), option) != kept.end()) continue;
                    add(refused, refusedArguments, name + " " + option + " of " + base, name,
                        option, CommandLineRefusal(name, option, kOptionRule));
                }
            }
        }
        for (CurrentCheck& row : refused) row.arguments = refusedArguments;
        for (CurrentCheck& row : taken) row.arguments = takenArguments;
        rows.insert(rows.end(), refused.begin(), refused.end());
        rows.insert(rows.end(), taken.begin(), taken.end());
    }
    return rows;
}

// The saved job's privacy feature and its option that asks for a passcode.
std::pair<std::string, std::string> SavedJobPrivacy(const SampleModel& model)
{
    const auto options = OptionFeatures(ModelDocument(model.model, "features.xml"));
    for (const char* name : {"SavePublicPrivateJob", "SaveSecureJob"}) {
        const auto found = options.find(name);
        if (found != options.end()) return {name, found->second.options.at(1)};
    }
    return {};
}

constexpr const char* kJobPassword = "<job-password syntax[^>]*>[^<]+<";
// The saved job's passcode, in the element the model's ticket names it.
constexpr const char* kSavedPassword = "<(job|save)-password syntax[^>]*>[^<]+<";

std::vector<CurrentCheck> PasscodeRows()
{
    std::vector<CurrentCheck> rows;
    std::size_t modelTurn = 0;
    for (const SampleModel* sample : kCurrentSamples) {
        const SampleModel& model = *sample;
        const std::vector<std::string> secure = {"-oJobType=JobTypeSecure"};
        const auto [privacy, privateJob] = SavedJobPrivacy(model);
        const std::vector<std::string> saved = {"-oJobType=JobTypeSaved",
                                                "-o" + privacy + "=" + privateJob};
        const auto row = [&](const std::string& name, std::vector<std::string> arguments,
                             const std::vector<std::string>& more, bool accepted,
                             const std::string& logged) {
            arguments.insert(arguments.end(), more.begin(), more.end());
            CurrentCheck check{name, model, arguments};
            check.accepted = accepted;
            check.logged = logged;
            rows.push_back(check);
            return &rows.back();
        };
        const std::string digits = "the feature takes only the characters \"0123456789\"";
        row("secure letters", secure, {"-oPassCode=abcd", "-oConfirmPass=abcd"}, false,
            CommandLineRefusal("PassCode", "****", digits + ": the character at 1 is not one"));
        row("secure differing", secure, {"-oPassCode=1234", "-oConfirmPass=5678"}, false,
            "ConfirmPass=**** (the confirmation differs from PassCode) - nothing printed");
        row("secure digits", secure, {"-oPassCode=1234", "-oConfirmPass=1234"}, true, "")
            ->inTicket = kJobPassword;
        row("secure without confirmation", secure, {"-oPassCode=1234"}, true, "")->inTicket =
            kJobPassword;
        row("saved letters", saved, {"-oSecureSavedPassCode=abcd", "-oSecureSavedConfirmPass=wxyz"},
            false,
            CommandLineRefusal("SecureSavedPassCode", "****",
                               digits + ": the character at 1 is not one"));
        row("saved differing", saved,
            {"-oSecureSavedPassCode=5678", "-oSecureSavedConfirmPass=5679"}, false,
            "SecureSavedConfirmPass=**** (the confirmation differs from SecureSavedPassCode) - "
            "nothing printed");
        row("saved digits", saved, {"-oSecureSavedPassCode=5678", "-oSecureSavedConfirmPass=5678"},
            true, "")
            ->inTicket = kSavedPassword;
        // The saved job dialog's OK takes no blank name.
        const std::string blank = modelTurn % 2 == 0 ? "" : " ";
        row("saved name blank", {"-oJobType=JobTypeSaved"}, {"-oSavedFilename=" + blank}, false,
            "SavedFilename=**** (the saved job's name is blank) - nothing printed");

        // The window's entries drop what the job refuses and cut at the length.
        CurrentCheck typed{"window secure typed", model};
        typed.script =
            "choose JobType JobTypeSecure\ntype PassCode ab1234\nexpect PassCode = 1234\n"
            "type ConfirmPass 1234\npress SecureOK\npress Print\n";
        typed.twin = {"-oJobType=JobTypeSecure", "-oPassCode=1234", "-oConfirmPass=1234"};
        typed.sameIn = kJobPassword;
        rows.push_back(typed);
        CurrentCheck letters{"window secure letters", model};
        letters.script =
            "choose JobType JobTypeSecure\ntype PassCode abcd\ntype ConfirmPass abcd\n"
            "expect PassCode = \"\"\npress SecureOK\nexpect popup \"In order to use the Secure "
            "Print feature a 4 digit Passcode is required.\"\nanswer OK\nexpect SecureDialog "
            "hidden\n";
        letters.accepted = false;
        letters.shown = "! dialog SecureDialog is shown";
        rows.push_back(letters);
        // The secured saved job's passcode alike, its privacy a check box or a menu of the window.
        const bool box =
            ModelDocument(model.model, "gui.xml").find("<CheckBox Feature=\"" + privacy + "\"") !=
            std::string::npos;
        CurrentCheck savedTyped{"window saved passcode typed", model};
        savedTyped.script =
            "choose JobType JobTypeSaved\n" +
            (box ? "check " + privacy + " on\n" : "choose " + privacy + " " + privateJob + "\n") +
            "type SecureSavedPassCode ab5678\nexpect SecureSavedPassCode = 5678\n"
            "type SecureSavedConfirmPass 5678\npress SavedOK\npress Print\n";
        savedTyped.twin = saved;
        savedTyped.twin.insert(savedTyped.twin.end(),
                               {"-oSecureSavedPassCode=5678", "-oSecureSavedConfirmPass=5678"});
        savedTyped.sameIn = kSavedPassword;
        rows.push_back(savedTyped);
        const std::string longName(70, 'n');
        CurrentCheck cut{"window saved name cut", model};
        cut.script = "choose JobType JobTypeSaved\ntype SavedFilename " + longName +
                     "\nexpect SavedFilename = " + longName.substr(0, 64) +
                     "\npress SavedOK\npress Print\n";
        cut.inTicket = "<save-name syntax=\"name\">" + longName.substr(0, 64) + "</save-name>";
        rows.push_back(cut);
        CurrentCheck blankName{"window saved name blank", model};
        blankName.script =
            "choose JobType JobTypeSaved\ntype SavedFilename \" \"\nexpect SavedOK enabled\n";
        blankName.accepted = false;
        blankName.shown = "! button SavedOK is disabled";
        rows.push_back(blankName);
        ++modelTurn;
    }
    return rows;
}

std::vector<CurrentCheck> AccountingRows()
{
    std::vector<CurrentCheck> rows;
    for (const SampleModel* sample : kCurrentSamples) {
        const SampleModel& model = *sample;
        const auto options = OptionFeatures(ModelDocument(model.model, "features.xml"));
        const auto systems = options.find("JBAEnabled");
        if (systems == options.end()) continue;
        const auto offers = [&](const std::string& feature, const std::string& option) {
            const auto found = options.find(feature);
            if (found == options.end()) return false;
            const auto& all = found->second.options;
            return std::find(all.begin(), all.end(), option) != all.end();
        };
        const bool accountTypes = offers("AcctType", "AcctTypeGeneral");
        for (const std::string& system : systems->second.options) {
            const bool network = system == "AccountingNetwork";
            if (!network && system != "AccountingStandard") continue;
            const std::string kind = network ? "network" : "standard";
            std::vector<std::string> base = {"-oJBAEnabled=" + system,
                                             "-oAcctPrompt=AcctPromptNever"};
            if (!network && accountTypes) base.push_back("-oAcctType=AcctTypeGeneral");
            const auto row = [&](const std::string& name, const std::vector<std::string>& more,
                                 const char* missing, const std::string& inTicket = "") {
                CurrentCheck check{kind + " " + name, model, base};
                check.arguments.insert(check.arguments.end(), more.begin(), more.end());
                check.accepted = missing == nullptr;
                if (missing)
                    check.logged = std::string("Accounting is on and the job gives no ") + missing +
                                   ", which " + kind + " accounting needs - job not printed";
                check.inTicket = inTicket;
                rows.push_back(check);
            };
            row("no IDs", {}, "JBAUserID");
            row("user ID only", {"-oJBAUserID=ann"}, "JBAAccountID");
            row("both IDs", {"-oJBAUserID=ann", "-oJBAAccountID=acct7"}, nullptr,
                std::string("<job-account-") + (network ? "" : "general-") +
                    "id syntax=\"name\">acct7<");
            if (network) continue;
            if (accountTypes)
                row("no account", {"-oAcctType=AcctTypeNone", "-oJBAUserID=ann"}, nullptr);
            if (offers("CSAFDIPrompt", "CSAFDIPromptOff"))
                row("prompt asks for none", {"-oCSAFDIPrompt=CSAFDIPromptOff"}, nullptr);
            // Asked at every job, the prompt the window would show needs the same IDs.
            CurrentCheck always{kind + " asked at every job",
                                model,
                                {"-oJBAEnabled=" + system, "-oAcctPrompt=AcctPromptAlways"}};
            always.accepted = false;
            always.logged = "Accounting is on and the job gives no JBAUserID, which " + kind +
                            " accounting needs - job not printed";
            rows.push_back(always);
        }
    }
    return rows;
}

constexpr const char* kTextPosition = "/ip \\{[^}]*\\}";

std::vector<CurrentCheck> MarginRows()
{
    std::vector<CurrentCheck> rows;
    for (const SampleModel* sample : kCurrentSamples) {
        const SampleModel& model = *sample;
        // Two inches from the top and one from the left, as the inch margins give them.
        const std::vector<std::string> inches = {"-oTopMarginInches=2", "-oLeftMarginInches=1"};
        const std::vector<std::string> centimetres = {"-oTopMarginCM=5.08", "-oLeftMarginCM=2.54"};
        const auto row = [&](const std::string& name, std::vector<std::string> arguments) {
            CurrentCheck check{name, model, std::move(arguments)};
            check.twin = inches;
            check.sameIn = kTextPosition;
            check.inJob = "/ip \\{ 72\\.00 ";
            rows.push_back(check);
        };
        std::vector<std::string> named = {"-oMarginUnits=MarginUnitsCentimeters"};
        named.insert(named.end(), centimetres.begin(), centimetres.end());
        row("centimetres", named);
        row("centimetres alone", centimetres);
        // Both sets given: the unit "MarginUnits" names wins.
        std::vector<std::string> both = named;
        both.insert(both.end(), {"-oTopMarginInches=0.25", "-oLeftMarginInches=0.25"});
        row("both sets, centimetres named", both);
        both = {"-oMarginUnits=MarginUnitsInches", "-oTopMarginCM=1", "-oLeftMarginCM=1"};
        both.insert(both.end(), inches.begin(), inches.end());
        row("both sets, inches named", both);
        CurrentCheck window{"window centimetres", model};
        window.script =
            "press TextOptions\nchoose MarginUnits MarginUnitsCentimeters\ntype TopMarginCM 5.08\n"
            "type LeftMarginCM 2.54\npress TextOptionsOK\npress Print\n";
        window.twin = inches;
        window.sameIn = kTextPosition;
        window.inJob = "/ip \\{ 72\\.00 ";
        rows.push_back(window);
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

// What one run left behind.
struct Outcome {
    RunResult run;
    std::string log;
    std::string transcript;
    std::string job;  // empty when nothing was sent
};

// Runs the model's sample queue (with its window where a script is given) on the arguments given
// before the print file.
Outcome RunJob(SampleInstallation& sample, const CurrentCheck& row,
               const std::vector<std::string>& given, const std::string& script)
{
    Installation& installation = sample.installation();
    std::vector<std::string> arguments = {
        "-d" + std::string(row.model.queue) + (script.empty() ? "" : "-window"), "-uann",
        "-tReport"};
    if (script.empty()) arguments.push_back("-oNoUi");
    arguments.insert(arguments.end(), given.begin(), given.end());
    auto environment = sample.environment();
    // A ticket is read by the plugin's loader and a script by the window: those rows run under
    // the sanitizers; the command line's values are jobs as any other.
    if (!row.ticket.empty()) {
        installation.writeFile("job.ticket", row.ticket);
        arguments.push_back("-oJT=" + (installation.root() / "job.ticket").string());
        installation.sanitizeNextRun();
    }
    if (!script.empty()) {
        installation.writeFile("script.txt", script);
        environment["KEST_GuiScript"] = (installation.root() / "script.txt").string();
        environment["KEST_GuiTranscript"] = (installation.root() / "transcript.txt").string();
        installation.sanitizeNextRun();
    }
    arguments.push_back("notes.txt");
    std::error_code ignored;
    fs::remove(installation.root() / "lp" / "spooled", ignored);
    fs::remove(installation.root() / "transcript.txt", ignored);

    Outcome outcome;
    outcome.run = installation.run(arguments, environment);
    outcome.log = installation.log();
    outcome.transcript = installation.readFile("transcript.txt");
    if (fs::exists(installation.root() / "lp" / "spooled"))
        outcome.job = installation.readFile("lp/spooled");
    return outcome;
}

// The first match of the expression, or "".
std::string FirstMatch(const std::string& text, const std::string& expression)
{
    std::smatch found;
    return std::regex_search(text, found, std::regex(expression)) ? found.str() : "";
}

TEST_P(CurrentCommandLineChecks, TheWindowsChecksHoldWithoutAWindow)
{
    const CurrentCheck& row = GetParam();
    SampleInstallation& sample = sampleOf(row.model);
    ASSERT_FALSE(sample.installation().root().empty());
    // A batch's rows share the run of the first of them.
    static std::map<std::string, Outcome> batches;
    const std::string key = std::string(row.model.model) + "/" + row.batch;
    if (row.batch.empty() || !batches.count(key))
        batches[key] = RunJob(sample, row, row.arguments, row.script);
    const Outcome& outcome = batches[key];
    const std::string& log = outcome.log;
    const std::string& transcript = outcome.transcript;
    if (!row.logged.empty()) EXPECT_THAT(log, HasSubstr(row.logged));
    if (!row.shown.empty()) EXPECT_THAT(transcript, HasSubstr(row.shown));
    if (!row.accepted) {
        EXPECT_EQ(outcome.run.exitStatus, 1) << log;
        EXPECT_EQ(outcome.job, "") << "sent";
        return;
    }
    EXPECT_EQ(outcome.run.exitStatus, 0) << log << transcript;
    const std::string& job = outcome.job;
    ASSERT_FALSE(job.empty()) << "nothing printed\n" << log << transcript;
    if (!row.inJob.empty())
        EXPECT_TRUE(std::regex_search(job, std::regex(row.inJob))) << row.inJob << "\n" << job;
    if (!row.inTicket.empty())
        EXPECT_TRUE(std::regex_search(TicketOf(job), std::regex(row.inTicket)))
            << row.inTicket << "\n"
            << TicketOf(job);
    if (!row.twin.empty()) {
        // Passcodes compare by their scrambled form, which the job carries.
        CurrentCheck plain = row;
        plain.ticket.clear();
        const Outcome twin = RunJob(sample, plain, row.twin, "");
        ASSERT_EQ(twin.run.exitStatus, 0) << twin.log;
        const std::string expected = FirstMatch(twin.job, row.sameIn);
        EXPECT_FALSE(expected.empty()) << row.sameIn << "\n" << twin.job;
        EXPECT_EQ(FirstMatch(job, row.sameIn), expected);
    }
    // A batch's job is rendered once, with its first row that prints.
    static std::set<std::string> rendered;
    if (!row.batch.empty() && !rendered.insert(key).second) return;
    Installation& installation = sample.installation();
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
INSTANTIATE_TEST_SUITE_P(Texts, CurrentCommandLineChecks,
                         ::testing::ValuesIn(RowsIfSuiteMayRun("Texts/CurrentCommandLineChecks",
                                                               TextRows)),
                         RowName);
INSTANTIATE_TEST_SUITE_P(Passcodes, CurrentCommandLineChecks,
                         ::testing::ValuesIn(RowsIfSuiteMayRun("Passcodes/CurrentCommandLineChecks",
                                                               PasscodeRows)),
                         RowName);
INSTANTIATE_TEST_SUITE_P(
    Accounting, CurrentCommandLineChecks,
    ::testing::ValuesIn(RowsIfSuiteMayRun("Accounting/CurrentCommandLineChecks", AccountingRows)),
    RowName);
INSTANTIATE_TEST_SUITE_P(Margins, CurrentCommandLineChecks,
                         ::testing::ValuesIn(RowsIfSuiteMayRun("Margins/CurrentCommandLineChecks",
                                                               MarginRows)),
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
        // A text with a limit, the passcodes and the margins of the text options.
        const auto texts = TextFeatures(*model);
        EXPECT_TRUE(texts.count("PassCode") && texts.count("SecureSavedConfirmPass"))
            << model->model;
        EXPECT_FALSE(SavedJobPrivacy(*model).first.empty()) << model->model;
        EXPECT_TRUE(NumberFeatures(*model).count("TopMarginCM")) << model->model;
    }
}

}  // namespace
}  // namespace kest::e2e
