// The lists of every staged older model's windows, as its plugin carries them: each combo box,
// radio menu group and radio button group that shows a feature offers that feature's options, in
// their order (the host chooses an option by its item's place), and what the user chooses in the
// main window's combo boxes reaches the job as the same options given on the command line do, and
// the window logs no error for what it did as asked. One row a model, for every model staged.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "SampleJobs.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;

// The print row leaves the job type as it starts: every other job type asks for its set-up (a
// passcode, a name, a time, recipients) before it prints.
constexpr const char* kJobType = "JobType";

// A list the window offers otherwise than its feature's options, as the model's Part gives it (its
// README says so).
struct OfferedOtherwise {
    const char* list;
    // The feature's last options, which the list leaves out.
    std::vector<const char*> withheld = {};
    // Items after the feature's options, which stand for no option.
    std::vector<const char*> beyond = {};
};

struct ModelChoices {
    const char* model;  // the staged plugin, lib<model>.so
    std::vector<OfferedOtherwise> otherwise = {};
    // Combo boxes of the main window that the print row leaves as they start, each for the reason
    // given with the row.
    std::vector<const char*> leftAsTheyStart = {kJobType};
    // Features the model's Part takes off the command line: the job printed without a window to
    // compare with has them in its queue's saved settings.
    std::vector<const char*> notOnTheCommandLine = {};
};

// Its Part takes these off the command line.
constexpr const char* kMonoColorMode = "MonoColorMode";
constexpr const char* kFaceUpDown = "FaceUpDown";

const ModelChoices kRows[] = {
    {"OpalisK10", {}, {kJobType}, {kFaceUpDown}},
    // Its accounting prompt offers two options; the menu keeps the five entries of the Opalis K9.
    {"OpalisK11", {{"AcctPrompt", {}, {"AcctPromptColor", "AcctPromptFax", "AcctPromptColorFax"}}}},
    {"OpalisK12"},
    {"OpalisK13"},
    {"OpalisK14"},
    {"OpalisK15"},
    {"OpalisK16"},
    // The covers' paper offers no Custom: no dialog gives a cover a size of its own. Accounting in
    // the main window asks for the user's IDs at Print.
    {"OpalisK17", {{"SPAdvPaperSize", {"SPAdvCustom"}}}, {kJobType, "JBAEnabled"}},
    {"OpalisK18"},
    // No custom size: the advanced paper dialog offers no Custom. Accounting as the K17's.
    {"OpalisK19", {{"AdvPaperSize", {"AdvCustom"}}}, {kJobType, "JBAEnabled"}},
    {"OpalisK20"},
    {"OpalisK3"},
    {"OpalisK4", {}, {kJobType}, {kMonoColorMode}},
    {"OpalisK5"},
    {"OpalisK6", {}, {kJobType}, {kFaceUpDown}},
    {"OpalisK7"},
    {"OpalisK8"},
    {"OpalisK9", {}, {kJobType}, {kMonoColorMode}},
    {"OpalisProK2"},
    {"RavelR10"},
    {"RavelR11"},
    {"RavelR12"},
    {"RavelR13"},
    {"RavelR14"},
    {"RavelR15"},
    // Only the window's Print imposes a booklet: without a window the pages print as they are.
    {"RavelR16", {}, {kJobType, "BookletSetting"}},
    {"RavelR17"},
    {"RavelR18", {}, {kJobType, "BookletSetting"}},
    {"RavelR19"},
    {"RavelR20"},
    {"RavelR21"},
    {"RavelR4"},
    {"RavelR5"},
    {"RavelR6"},
    {"RavelR7"},
    {"RavelR8"},
    {"RavelR9"},
    {"TintaraT2", {}, {kJobType}, {kFaceUpDown}},
    {"TintaraT3", {}, {kJobType}, {kFaceUpDown}},
    {"TintaraT4"},
};

// The row's name in the test's name.
void PrintTo(const ModelChoices& row, std::ostream* out)
{
    *out << row.model;
}

// An element of a GUI definition as olderdocs writes it (one element a line, children indented
// two blanks more): its kind, name and parent (-1 for the root).
struct Element {
    std::string kind;
    std::string name;
    int parent = -1;
};

std::vector<Element> Elements(const std::string& document)
{
    std::vector<Element> elements;
    static const std::regex opening(R"(^( *)<([A-Za-z]+)[ />])");
    std::vector<std::pair<std::size_t, int>> open;  // indentation, element
    std::istringstream lines(document);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_search(line, match, opening)) continue;
        const std::size_t indent = match[1].length();
        while (!open.empty() && open.back().first >= indent) open.pop_back();
        elements.push_back(
            {match[2], AttributeOf(line, "Name"), open.empty() ? -1 : open.back().second});
        open.emplace_back(indent, static_cast<int>(elements.size()) - 1);
    }
    return elements;
}

// The items of a list, in order (a radio menu group's head first: it stands for the first
// option).
std::vector<std::string> ItemsOf(const std::vector<Element>& elements, std::size_t list)
{
    static const std::map<std::string, std::string> kItemKind = {
        {"ComboBoxMain", "ComboBoxItem"},
        {"RadioButton", "RadioButtonItem"},
        {"RadioMenuItemPrimary", "RadioMenuItem"}};
    std::vector<std::string> items;
    if (elements[list].kind == "RadioMenuItemPrimary") items.push_back(elements[list].name);
    const std::string& kind = kItemKind.at(elements[list].kind);
    for (const Element& element : elements)
        if (element.parent == static_cast<int>(list) && element.kind == kind)
            items.push_back(element.name);
    return items;
}

bool IsList(const std::string& kind)
{
    return kind == "ComboBoxMain" || kind == "RadioButton" || kind == "RadioMenuItemPrimary";
}

const ModelChoices* RowOf(const std::string& model)
{
    for (const ModelChoices& row : kRows)
        if (model == row.model) return &row;
    return nullptr;
}

// The documents of a staged model's plugin: its feature definition and its GUI definitions (each
// once, though the library may hold a text twice).
struct Carried {
    std::string definition;
    std::vector<std::string> windows;
};

Carried CarriedBy(const std::string& model)
{
    Carried carried;
    for (std::string& document :
         EmbeddedDocuments(StageDir() / "plugins/older" / ("lib" + model + ".so"))) {
        if (document.find("<PrintDriver") != std::string::npos) {
            carried.definition = std::move(document);
        } else if (document.find("<XmlGuiDefinition") != std::string::npos &&
                   std::find(carried.windows.begin(), carried.windows.end(), document) ==
                       carried.windows.end()) {
            carried.windows.push_back(std::move(document));
        }
    }
    return carried;
}

TEST(OlderWindowChoices, EveryStagedModelHasARowAndEveryRowAStagedModel)
{
    const std::vector<std::string> models = StagedOlderModels();
    ASSERT_GE(models.size(), 40u) << "every older model is staged";
    for (const std::string& model : models)
        EXPECT_NE(RowOf(model), nullptr) << model << " is staged and has no row";
    for (const ModelChoices& row : kRows)
        EXPECT_NE(std::find(models.begin(), models.end(), row.model), models.end())
            << row.model << " has a row and is not staged";
}

// Each list offers its feature's options in their order: an item's name is its option's, or,
// where another widget of the window holds the option's name, a name that is none of the
// feature's options. A combo box always offers something.
TEST(OlderWindowChoices, EachListOffersItsFeaturesOptionsInTheirPlaces)
{
    int lists = 0;
    for (const std::string& model : StagedOlderModels()) {
        SCOPED_TRACE(model);
        const ModelChoices* row = RowOf(model);
        if (row == nullptr) continue;  // the test above fails
        const Carried carried = CarriedBy(model);
        ASSERT_FALSE(carried.definition.empty()) << "no feature definition";
        ASSERT_FALSE(carried.windows.empty()) << "no window";
        const auto features = SelectFeatures(carried.definition);
        std::set<std::string> otherwiseSeen;
        for (const std::string& window : carried.windows) {
            const std::vector<Element> elements = Elements(window);
            std::multiset<std::string> names;
            for (const Element& element : elements) names.insert(element.name);
            for (std::size_t at = 0; at < elements.size(); ++at) {
                const Element& list = elements[at];
                if (!IsList(list.kind)) continue;
                const std::vector<std::string> items = ItemsOf(elements, at);
                if (list.kind == "ComboBoxMain" && items.empty()) {
                    ADD_FAILURE() << list.name << " offers nothing";
                    continue;
                }
                const auto feature = features.find(list.name);
                if (feature == features.end()) continue;
                ++lists;
                // What the model's Part has the list offer.
                std::vector<std::string> offered = feature->second;
                for (const OfferedOtherwise& otherwise : row->otherwise) {
                    if (list.name != otherwise.list) continue;
                    otherwiseSeen.insert(list.name);
                    for (auto withheld = otherwise.withheld.rbegin();
                         withheld != otherwise.withheld.rend(); ++withheld) {
                        EXPECT_TRUE(!offered.empty() && offered.back() == *withheld)
                            << list.name << " can leave out only its feature's last options, not "
                            << *withheld;
                        if (!offered.empty() && offered.back() == *withheld) offered.pop_back();
                    }
                    offered.insert(offered.end(), otherwise.beyond.begin(), otherwise.beyond.end());
                }
                const auto& options = feature->second;
                bool inPlace = items.size() == offered.size();
                for (std::size_t i = 0; inPlace && i < items.size(); ++i) {
                    const bool standIn =
                        std::find(options.begin(), options.end(), items[i]) == options.end() &&
                        names.count(offered[i]) > 0;
                    inPlace = items[i] == offered[i] || standIn;
                }
                std::string shown, expected;
                for (const std::string& item : items) shown += " " + item;
                for (const std::string& option : offered) expected += " " + option;
                EXPECT_TRUE(inPlace) << list.kind << " " << list.name << " offers" << shown
                                     << ";\n  its feature's options are" << expected;
            }
        }
        for (const OfferedOtherwise& otherwise : row->otherwise)
            EXPECT_TRUE(otherwiseSeen.count(otherwise.list))
                << "the row names " << otherwise.list << ", which no window shows";
    }
    EXPECT_GT(lists, 1000);
}

// The main window's combo boxes that show a feature, each with the option each of its items
// stands for (by its place).
std::map<std::string, std::map<std::string, std::string>> MainWindowComboBoxes(
    const Carried& carried)
{
    std::map<std::string, std::map<std::string, std::string>> combos;
    const auto features = SelectFeatures(carried.definition);
    for (const std::string& window : carried.windows) {
        const std::vector<Element> elements = Elements(window);
        for (std::size_t at = 0; at < elements.size(); ++at) {
            const Element& element = elements[at];
            const auto feature = features.find(element.name);
            if (element.kind != "ComboBoxMain" || feature == features.end()) continue;
            int up = element.parent;
            while (up >= 0 && elements[static_cast<std::size_t>(up)].kind != "WindowFrame" &&
                   elements[static_cast<std::size_t>(up)].kind != "DialogWindow")
                up = elements[static_cast<std::size_t>(up)].parent;
            if (up < 0 || elements[static_cast<std::size_t>(up)].name != "Main Driver Window")
                continue;
            std::map<std::string, std::string>& options = combos[element.name];
            const std::vector<std::string> items = ItemsOf(elements, at);
            for (std::size_t i = 0; i < items.size() && i < feature->second.size(); ++i)
                options[items[i]] = feature->second[i];
        }
    }
    return combos;
}

// A name or value as a script and its transcript write it: quoted where it holds a blank or a
// quote.
std::string PlainOrQuoted(const std::string& word)
{
    if (!word.empty() && word.find_first_of(" \"\\") == std::string::npos) return word;
    std::string quoted = "\"";
    for (const char c : word) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// The controls of a kind (a combo box, a spin box) that the last `show "Main Driver Window"`
// wrote as shown and usable, with their values.
std::map<std::string, std::string> UsableControls(const std::string& transcript,
                                                  const std::string& kind)
{
    std::map<std::string, std::string> values;
    const std::string head = "> show \"Main Driver Window\"\n";
    const std::size_t at = transcript.rfind(head);
    if (at == std::string::npos) return values;
    std::istringstream lines(transcript.substr(at + head.size()));
    const std::regex control(R"(^\s+)" + kind +
                             R"( ("(?:[^"\\]|\\.)*"|\S+): ("(?:[^"\\]|\\.)*"|\S*)$)");
    for (std::string line; std::getline(lines, line) && line.rfind("  ", 0) == 0;) {
        std::smatch match;
        if (std::regex_match(line, match, control)) values[Unquoted(match[1])] = Unquoted(match[2]);
    }
    return values;
}

// The options a combo box offers the user (its `show` lines but the disabled ones), in order.
std::vector<std::string> Offered(const std::string& transcript, const std::string& combo)
{
    std::vector<std::string> options;
    const std::string head = "> show " + PlainOrQuoted(combo) + "\n";
    const std::size_t at = transcript.find(head);
    if (at == std::string::npos) return options;
    std::istringstream lines(transcript.substr(at + head.size()));
    static const std::regex option(R"(^    option ("(?:[^"\\]|\\.)*"|\S+) .*$)");
    std::string line;
    std::getline(lines, line);  // the combo box's own line
    while (std::getline(lines, line)) {
        std::smatch match;
        if (!std::regex_match(line, match, option)) break;
        if (line.find("(disabled)") == std::string::npos) options.push_back(Unquoted(match[1]));
    }
    return options;
}

// A job as two runs of the same choices write it: the transmit header's job number and the time
// a2ps writes left out.
std::string Comparable(const std::string& job)
{
    static const std::regex number(R"(^(\.kdw \S+) \d+ )");
    static const std::regex created(R"(\n%%CreationDate: [^\n]*)");
    return std::regex_replace(
        std::regex_replace(job, number, "$1 # ", std::regex_constants::format_first_only), created,
        "\n%%CreationDate: #");
}

class OlderWindowChoicesPrinted : public OlderWindowTest,
                                  public ::testing::WithParamInterface<ModelChoices> {
  protected:
    void SetUp() override
    {
        const ModelChoices& row = GetParam();
        if (!fs::exists(StageDir() / "plugins/older" / ("lib" + std::string(row.model) + ".so")))
            GTEST_SKIP() << row.model << " is not staged";
        ASSERT_FALSE(installation.root().empty());
        std::string missing;
        ASSERT_TRUE(UseEveryStagedOlderModel(installation, missing)) << missing;
        environment = OlderPrinting(installation, "");
        installation.writeFile("job.txt", kPlainText);
        // The model's record, as its sample queue names it.
        std::ifstream conf(fs::path(KEST_MODELS_DIR) / "older" / row.model / "sample-queues.conf");
        static const std::regex modelLine(R"(^model\s*=\s*(\S+))");
        for (std::string line; record.empty() && std::getline(conf, line);) {
            std::smatch match;
            if (std::regex_search(line, match, modelLine)) record = match[1];
        }
        ASSERT_FALSE(record.empty()) << "no sample queue";
        writeQueue({});
        fs::create_directories(installation.root() / "spool" / "choices-kdw");
    }

    // The queue "choices" of the row's model, with a window, printer status off and the features
    // given ("Feature=Option") in its saved settings.
    void writeQueue(const std::vector<std::string>& saved)
    {
        std::string ticket =
            "<ZoltSettings Version=\"1\" Queue=\"true\"><Feature Keyword=\"BiDiActivation\" "
            "Value=\"BiDiDisabled\"/>";
        for (const std::string& feature : saved) {
            const std::size_t equals = feature.find('=');
            ticket += "<Feature Keyword=\"" + feature.substr(0, equals) + "\" Value=\"" +
                      feature.substr(equals + 1) + "\"/>";
        }
        fs::remove(installation.root() / "db" / "que.zdb");
        installation.writeQueues(
            "[queue choices]\ntransmit = choices-kdw\nlpd = choices-raw\nmodel = " + record +
            "\ntype = 0\nui = yes\nticket = " + ticket +
            "</ZoltSettings>\n\n[transmit choices-kdw]\ntarget = 127.0.0.1\n");
    }

    std::string record;  // the driver-database record of the row's model
};

// In the main window, a non-default item of each combo box that shows a feature is chosen and
// the text file printed: the job is the one the command line writes with the options the window
// shows changed at Print (the combo boxes', and the values the window converted, such as the
// margins in another unit).
TEST_P(OlderWindowChoicesPrinted, EachComboBoxsChoiceReachesTheJob)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    const ModelChoices& row = GetParam();
    const auto combos = MainWindowComboBoxes(CarriedBy(row.model));
    ASSERT_FALSE(combos.empty());
    // What the window shows as it starts, and what each combo box offers.
    std::string survey = "show \"Main Driver Window\"\n";
    for (const auto& [combo, options] : combos) survey += "show " + PlainOrQuoted(combo) + "\n";
    const std::string start = runScript({"-dchoices", "job.txt"}, survey + "quit\n");
    ASSERT_TRUE(ScriptRanThrough(installation, last, start));
    const std::string startLog = installation.log();
    const auto startCombos = UsableControls(start, "ComboBoxMain");
    const auto startSpins = UsableControls(start, "SpinBox");
    std::vector<std::string> lines;  // a choice a line
    for (const auto& [combo, options] : combos) {
        const auto shown = startCombos.find(combo);
        if (shown == startCombos.end()) continue;  // hidden or disabled as the window starts
        const std::vector<std::string> offered = Offered(start, combo);
        EXPECT_FALSE(offered.empty()) << combo << " offers nothing";
        if (std::find(row.leftAsTheyStart.begin(), row.leftAsTheyStart.end(), combo) !=
            row.leftAsTheyStart.end())
            continue;
        const auto other =
            std::find_if(offered.begin(), offered.end(),
                         [&](const std::string& item) { return item != shown->second; });
        if (other != offered.end())
            lines.push_back("choose " + PlainOrQuoted(combo) + " " + PlainOrQuoted(*other) + "\n");
    }
    ASSERT_FALSE(lines.empty()) << "no combo box to choose in";
    // A choice that an earlier one disabled (the model's rules) is left out.
    std::string transcript;
    for (int attempt = 0;; ++attempt) {
        ASSERT_LT(attempt, 20) << transcript;
        std::string script;
        for (const std::string& line : lines) script += line;
        fs::remove(installation.root() / "spooler" / "job");
        transcript = runScript({"-dchoices", "job.txt"},
                               script + "show \"Main Driver Window\"\npress \"Print Button\"\n");
        const std::size_t stop = transcript.find("script stopped at line ");
        if (stop == std::string::npos) break;
        const std::size_t number = std::stoul(transcript.substr(stop + 23)) - 1;
        ASSERT_LT(number, lines.size()) << transcript;
        ASSERT_TRUE(StoppedAtARefusedChoice(transcript)) << transcript;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(number));
    }
    ASSERT_TRUE(ScriptRanThrough(installation, last, transcript));
    ASSERT_TRUE(fs::exists(installation.root() / "spooler" / "job")) << transcript;
    const std::string windowJob = installation.readFile("spooler/job");
    // The choices went as asked: the run logs no error, and asks for no widget the window lacks
    // beyond what the window's start alone asks for.
    const auto message = [](const std::string& line) {
        const std::size_t dash = line.find(" - ");
        return dash == std::string::npos ? line : line.substr(dash + 3);
    };
    std::set<std::string> atStart;
    std::istringstream startLines(startLog);
    for (std::string line; std::getline(startLines, line);) atStart.insert(message(line));
    std::istringstream windowLog(installation.log());
    for (std::string line; std::getline(windowLog, line);) {
        EXPECT_EQ(line.find("ERROR/"), std::string::npos) << line;
        EXPECT_EQ(line.find("FATAL/"), std::string::npos) << line;
        if (atStart.count(message(line)) == 0)
            EXPECT_EQ(line.find("- no widget "), std::string::npos) << line;
    }
    // The same on the command line: each combo box's option and each spin box's value that the
    // window shows changed at Print.
    std::vector<std::string> options;
    for (const auto& [combo, value] : UsableControls(transcript, "ComboBoxMain")) {
        const auto before = startCombos.find(combo);
        const auto items = combos.find(combo);
        if (items == combos.end() || (before != startCombos.end() && before->second == value))
            continue;
        const auto option = items->second.find(value);
        ASSERT_NE(option, items->second.end()) << combo << " shows " << value << ", no option";
        options.push_back(combo + "=" + option->second);
    }
    for (const auto& [spin, value] : UsableControls(transcript, "SpinBox")) {
        const auto before = startSpins.find(spin);
        if (before == startSpins.end() || before->second != value)
            options.push_back(spin + "=" + value);
    }
    ASSERT_FALSE(options.empty()) << "the window shows nothing changed at Print";
    std::vector<std::string> saved;
    for (const char* feature : row.notOnTheCommandLine) {
        const auto given = std::find_if(options.begin(), options.end(), [&](const std::string& o) {
            return o.starts_with(std::string(feature) + "=");
        });
        if (given == options.end()) continue;
        saved.push_back(*given);
        options.erase(given);
    }
    writeQueue(saved);
    const RunResult run =
        PrintWithoutWindow(installation, environment, "choices", options, "job.txt");
    ASSERT_EQ(run.exitStatus, 0) << installation.log();
    std::string given;
    for (const std::string& option : options) given += " -o" + option;
    for (const std::string& feature : saved) given += " (saved) " + feature;
    EXPECT_EQ(Comparable(windowJob), Comparable(installation.readFile("spooler/job")))
        << "the command line's options:" << given;
}

INSTANTIATE_TEST_SUITE_P(Models, OlderWindowChoicesPrinted, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<ModelChoices>& info) {
                             return std::string(info.param.model);
                         });

}  // namespace
}  // namespace kest::e2e
