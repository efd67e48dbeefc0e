// Every feature list an older model's tab or dialog works on (the lists its Defaults, OK and
// Cancel hand the host) names features that have their controls in that tab or dialog, and a
// dialog's Cancel puts back every control it shows. The lists are read from the running plugin,
// which fills them in at start-up, and the window is the model's own, driven as a user does with
// the queue settings (`-MS`) of the model's sample queue. One row a model, for every model staged.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Installation.h"
#include "OlderPrinting.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;

// Where a list's features have their controls: a tab page, a window or a dialog (by its widget
// name); null when no tab or dialog of the model shows the list. A dialog with a Cancel names how
// the user opens it and its Cancel button, so that the test also sees the Cancel put back what
// the dialog shows.
struct ListPlace {
    const char* list;
    const char* container;
    const char* open = "";    // script lines that open the dialog
    const char* cancel = "";  // the dialog's Cancel button ("": a tab, or no Cancel)
    // Listed features whose controls stand in another window or dialog than the list's.
    std::vector<std::pair<const char*, const char*>> elsewhere = {};
    // Listed features without a control of their own, each named in the model's README.
    std::vector<const char*> without = {};
};

// A model's window: its plugin (the model folder's name) and where each of its lists is shown.
struct ModelWindow {
    const char* model;
    std::vector<ListPlace> places;
};

// The lists an older plugin may export for its tabs and dialogs. The paper store
// (QelPaperFeatureList) is none: the advanced paper dialog copies into it, no control shows it.
const char* const kListNames[] = {
    "MainTabFeatureList",          "OptionsTabFeatureList",
    "ImageOptionsTabFeatureList",  "LayoutTabFeatureList",
    "TextTabFeatureList",          "AdvancedTabFeatureList",
    "InstallableTabFeatureList",   "AdvPaperFeatureList",
    "CustomPaperSizeFeatureList",  "CustomDialogFeatureList",
    "SeparatorFeatureList",        "CoverFeatureList",
    "CoversDialogFeatureList",     "SPAddCoverList",
    "SPAdvPaperFeatureList",       "SPAddInsertsList",
    "SPAddExceptionsList",         "SPTabStockSetupList",
    "SPInsertTabStockList",        "SPCoversTabStockList",
    "SPExceptionTabStockList",     "BookletDialogFeatureList",
    "InstOptDialogFeatureList",    "AccountingDialogFeatureList",
    "BiDiSetupDialogFeatureList",  "SecurePrintDialogFeatureList",
    "DelayPrintDialogFeatureList", "TextOptionsDialogFeatureList",
    "STMDialogFeatureList",        "AcctColorDialogFeatureList",
    "TrimDialogFeatureList",       "SquareFoldDialogFeatureList",
    "ColorOptionsFeatureList",     "ColorOptionsDialogFeatureList",
    "ColorAdjustmentsFeatureList",
};

// The features a comma list names, in order.
std::vector<std::string> Features(const std::string& list)
{
    std::vector<std::string> features;
    std::stringstream in(list);
    for (std::string feature; std::getline(in, feature, ',');)
        if (!feature.empty()) features.push_back(feature);
    return features;
}

std::string Quoted(const std::string& word)
{
    std::string quoted = "\"";
    for (const char c : word) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// A control a dialog shows, as `show` writes it: kind, name, value, whether the user can use it.
struct ShownControl {
    std::string kind;
    std::string name;
    std::string value;
    bool usable = true;
};

// The controls below the line `show DIALOG` wrote for the dialog, up to the next action.
std::vector<ShownControl> ControlsShown(const std::string& transcript, const std::string& dialog)
{
    std::vector<ShownControl> controls;
    const std::string head =
        "> show " + (dialog.find(' ') != std::string::npos ? Quoted(dialog) : dialog);
    const std::size_t at = transcript.find(head + "\n");
    if (at == std::string::npos) return controls;
    std::stringstream in(transcript.substr(at + head.size() + 1));
    static const std::regex control(
        R"(^\s+(\w+) ("(?:[^"\\]|\\.)*"|\S+): ("(?:[^"\\]|\\.)*"|\S*)(.*)$)");
    std::string text;
    std::getline(in, text);  // the dialog's own line
    while (std::getline(in, text)) {
        if (text.rfind("  ", 0) != 0) break;
        std::smatch match;
        if (!std::regex_match(text, match, control)) continue;
        controls.push_back({match[1], Unquoted(match[2]), Unquoted(match[3]),
                            match[4].str().find("(disabled)") == std::string::npos});
    }
    return controls;
}

// The options a choice control offers the user (its `show` lines), in order.
std::vector<std::string> OptionsShown(const std::string& transcript, const std::string& control)
{
    std::vector<std::string> options;
    const std::string head =
        "> show " + (control.find_first_of(" \"") != std::string::npos ? Quoted(control) : control);
    const std::size_t at = transcript.find(head + "\n");
    if (at == std::string::npos) return options;
    std::stringstream in(transcript.substr(at + head.size() + 1));
    static const std::regex option(R"(^    option ("(?:[^"\\]|\\.)*"|\S+) .*$)");
    std::string text;
    std::getline(in, text);
    while (std::getline(in, text)) {
        std::smatch match;
        if (!std::regex_match(text, match, option)) break;
        if (text.find("(disabled)") == std::string::npos) options.push_back(Unquoted(match[1]));
    }
    return options;
}

const char* const kChoiceKinds[] = {"ComboBoxMain", "OptionMenu", "RadioButton"};
bool IsChoice(const std::string& kind)
{
    return std::find(std::begin(kChoiceKinds), std::end(kChoiceKinds), kind) !=
           std::end(kChoiceKinds);
}

// The controls a user sets (labels and buttons set nothing).
bool IsInput(const std::string& kind)
{
    return IsChoice(kind) || kind == "CheckBox" || kind == "SpinBox" || kind == "TextEntry";
}

// Another value the user can give a shown control; empty when there is none.
std::string OtherValue(const ShownControl& control, const std::string& transcript)
{
    if (IsChoice(control.kind)) {
        for (const std::string& option : OptionsShown(transcript, control.name))
            if (option != control.value) return option;
        return "";
    }
    if (control.kind == "CheckBox") return control.value == "on" ? "off" : "on";
    if (control.kind == "SpinBox") return control.value == "1" ? "2" : "1";
    if (control.kind == "TextEntry") return "7";
    return "";
}

// The script line that gives a shown control a value.
std::string SetTo(const ShownControl& control, const std::string& value)
{
    const std::string name = Quoted(control.name);
    if (IsChoice(control.kind)) return "choose " + name + " " + Quoted(value) + "\n";
    if (control.kind == "CheckBox") return "check " + name + " " + value + "\n";
    return "type " + name + " " + Quoted(value) + "\n";
}

// The script lines that change a shown control to another value the user can choose; empty when
// there is none.
std::string Changed(const ShownControl& control, const std::string& transcript)
{
    const std::string other = OtherValue(control, transcript);
    return other.empty() ? "" : SetTo(control, other);
}

class OlderWindowLists : public OlderWindowTest {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(installation.root().empty());
        std::string missing;
        ASSERT_TRUE(UseEveryStagedOlderModel(installation, missing)) << missing;
        // Every staged older model's sample queues, as the models keep them.
        std::string queues;
        const std::regex queueLine(R"(^\[queue (\S+)\])"), transmitLine(R"(^transmit\s*=\s*(\S+))");
        for (const auto& folder : fs::directory_iterator(fs::path(KEST_MODELS_DIR) / "older")) {
            const std::string model = folder.path().filename().string();
            const fs::path conf = folder.path() / "sample-queues.conf";
            if (!fs::exists(conf) ||
                !fs::exists(StageDir() / "plugins/older" / ("lib" + model + ".so")))
                continue;
            std::ifstream in(conf);
            for (std::string line; std::getline(in, line);) {
                std::smatch match;
                if (std::regex_search(line, match, queueLine) && !modelQueues.count(model))
                    modelQueues[model] = match[1];
                if (std::regex_search(line, match, transmitLine))
                    fs::create_directories(installation.root() / "spool" / match[1].str());
                queues += line + "\n";
            }
            queues += "\n";
        }
        installation.writeQueues(queues);
        sampleQueues = queues;
        environment = OlderPrinting(installation, "");
    }

    std::map<std::string, std::string> modelQueues;  // each staged model's first sample queue
    std::string sampleQueues;                        // the queue database's description
};

// The dialogs that remember their list at OK, not on opening (the covers dialog of lines A and
// B): Cancel before any OK puts back the values the window started with, Cancel after an OK the
// values of that OK.
const std::map<std::string, const char*> kRememberedAtOk = {{"CoversDialog", "CoverOkButton"}};

// Each model's lists and where the user finds their controls. A tab's list stands in its page
// when all of its controls do, else in the window that holds the tabs.
const std::vector<ModelWindow>& Windows()
{
    static const std::vector<ModelWindow> windows = {
        {"OpalisK10",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"LayoutTabFeatureList", "Layout Options Tab"},
          {"AdvancedTabFeatureList", "Advanced Tab"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Advanced Paper Item\"\n",
           "AdvPaper Cancel Button"},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"},
          {"SeparatorFeatureList", nullptr, "", "", {}, {"SeparatorType", "SeparatorColor"}},
          {"CoverFeatureList", "Add Cover Special Pages Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n",
           "Covers Cancel Button"},
          {"SPAddCoverList", "Add Cover Special Pages Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n",
           "Covers Cancel Button"},
          {"SPAddInsertsList", "SP Add Insert Dialog"},
          {"SPAddExceptionsList", "SP Add Exception Dialog"},
          {"SPTabStockSetupList", nullptr, "", "", {}, {"NumberInSequence"}},
          {"SPInsertTabStockList", nullptr, "", "", {}, {"NumberInSequence2"}},
          {"SPCoversTabStockList", nullptr, "", "", {}, {"NumberInSequence3", "NumberInSequence4"}},
          {"SPExceptionTabStockList", nullptr, "", "", {}, {"NumberInSequence5"}},
          {"BookletDialogFeatureList", "BookletOptionsDialog"},
          {"InstOptDialogFeatureList", "InstallableOptionsDialog",
           "choose TabSet \"Installable Options Tab\"\npress \"Installable Options Button\"\n",
           "InstOpt Cancel Button"},
          {"AccountingDialogFeatureList", "AccountingSetupDialog"},
          {"BiDiSetupDialogFeatureList", "BiDiSetupDialog"},
          {"SecurePrintDialogFeatureList", nullptr},
          {"DelayPrintDialogFeatureList", "Delay Dialog"},
          {"TextOptionsDialogFeatureList", "TextOptionsDialog",
           "choose TabSet \"Advanced Tab\"\npress \"Text Options Button\"\n",
           "TextOptions Cancel Button"},
          {"STMDialogFeatureList", "SaveToMailbox Dialog"},
          {"ColorOptionsDialogFeatureList", "ColorOptionsDialog"},
          {"ColorAdjustmentsFeatureList", "ColorOptionsDialog"}}},
        {"OpalisK11",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"LayoutTabFeatureList", "Main Driver Window"},
          {"AdvancedTabFeatureList", "Advanced Tab"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Advanced Paper Item\"\n",
           "AdvPaper Cancel Button"},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"},
          {"SeparatorFeatureList", "SeparatorsDialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Transparency Separators "
           "Item\"\n",
           "Separator Cancel Button"},
          {"CoverFeatureList", "Add Cover Special Pages Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n",
           "Covers Cancel Button"},
          {"SPAddCoverList", "Add Cover Special Pages Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n",
           "Covers Cancel Button"},
          {"SPAddInsertsList", "SP Add Insert Dialog"},
          {"SPAddExceptionsList", "SP Add Exception Dialog"},
          {"SPTabStockSetupList", "ExceptionPreCutTabSetupDialog"},
          {"SPInsertTabStockList", "InsertPreCutTabSetupDialog"},
          {"BookletDialogFeatureList", "BookletOptionsDialog"},
          {"InstOptDialogFeatureList", "InstallableOptionsDialog",
           "choose TabSet \"Installable Options Tab\"\npress \"Installable Options Button\"\n",
           "InstOpt Cancel Button"},
          {"AccountingDialogFeatureList", "AccountingSetupDialog"},
          {"BiDiSetupDialogFeatureList", "BiDiSetupDialog"},
          {"SecurePrintDialogFeatureList", nullptr},
          {"DelayPrintDialogFeatureList", "Delay Dialog"},
          {"TextOptionsDialogFeatureList", "TextOptionsDialog",
           "choose TabSet \"Advanced Tab\"\npress \"Text Options Button\"\n",
           "TextOptions Cancel Button"},
          {"AcctColorDialogFeatureList", "AcctColorWarningDialog"}}},
        {"OpalisK12",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"OptionsTabFeatureList", "ImageOptions Tab"},
          {"LayoutTabFeatureList", "Layout Options Tab"},
          {"TextTabFeatureList", "Text Options Tab"},
          {"AdvancedTabFeatureList", "Main Driver Window"},
          {"InstallableTabFeatureList",
           "AccountingSetupDialog",
           "",
           "",
           {{"InstOptLanFax", "InstallableOptionsDialog"},
            {"InstOptSavedJob", "InstallableOptionsDialog"},
            {"InstOptLowerTrays", "InstallableOptionsDialog"}}},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Advanced Paper Item\"\n",
           "AdvPaper Cancel Button"},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"},
          {"SeparatorFeatureList", "TransparencySeparatorsDialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Transparency Separators "
           "Item\"\n",
           "Separator Cancel Button"},
          {"CoverFeatureList", "Add Cover Special Pages Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Menu Item\"\n",
           "Covers Cancel Button"},
          {"SPAddCoverList", "Add Cover Special Pages Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Menu Item\"\n",
           "Covers Cancel Button"},
          {"BookletDialogFeatureList", "BookletOptionsDialog"},
          {"InstOptDialogFeatureList", "InstallableOptionsDialog",
           "choose TabSet \"Installable Options Tab\"\npress \"Installable Options Button\"\n",
           "InstOpt Cancel Button"},
          {"AccountingDialogFeatureList", "AccountingSetupDialog"},
          {"BiDiSetupDialogFeatureList", "BiDiSetupDialog"}}},
        {"OpalisK13",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"OptionsTabFeatureList", "ImageOptions Tab"},
          {"LayoutTabFeatureList", "Layout Options Tab"},
          {"TextTabFeatureList", "Text Options Tab"},
          {"AdvancedTabFeatureList", "Main Driver Window"},
          {"InstallableTabFeatureList",
           "AccountingSetupDialog",
           "",
           "",
           {{"InstOptLanFax", "InstallableOptionsDialog"},
            {"InstOptSavedJob", "InstallableOptionsDialog"},
            {"InstOptLowerTrays", "InstallableOptionsDialog"}}},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Advanced Paper Item\"\n",
           "AdvPaper Cancel Button"},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"},
          {"SeparatorFeatureList", "TransparencySeparatorsDialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Transparency Separators "
           "Item\"\n",
           "Separator Cancel Button"},
          {"CoverFeatureList", "Add Cover Special Pages Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Menu Item\"\n",
           "Covers Cancel Button"},
          {"SPAddCoverList", "Add Cover Special Pages Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Menu Item\"\n",
           "Covers Cancel Button"},
          {"BookletDialogFeatureList", "BookletOptionsDialog"},
          {"InstOptDialogFeatureList", "InstallableOptionsDialog",
           "choose TabSet \"Installable Options Tab\"\npress \"Installable Options Button\"\n",
           "InstOpt Cancel Button"},
          {"AccountingDialogFeatureList", "AccountingSetupDialog"},
          {"BiDiSetupDialogFeatureList", "BiDiSetupDialog"}}},
        {"OpalisK14",
         {{"MainTabFeatureList", "Main Tab"},
          {"OptionsTabFeatureList", "Image Options Tab"},
          {"LayoutTabFeatureList", "Layout Tab"},
          {"TextTabFeatureList", "Text Tab"},
          {"AdvancedTabFeatureList", "Main Tab"},
          {"InstallableTabFeatureList", "InstallableOptionsDialog", "press InstOptActivate\n",
           "InstOpt Cancel Button"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose TabSet \"Main Tab\"\nchoose \"Select Paper Menu\" \"Advanced Paper Item\"\n",
           "AdvPaper Cancel Button"},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"},
          {"SeparatorFeatureList", "TransparencySeparatorsDialog",
           "choose TabSet \"Main Tab\"\nchoose \"Select Paper Menu\" \"Transparency Separators "
           "Menu Item\"\n",
           "Separator Cancel Button"},
          {"CoversDialogFeatureList", "Covers Dialog",
           "choose TabSet \"Main Tab\"\nchoose \"Select Paper Menu\" \"Covers Menu Item\"\n",
           "Covers Cancel Button"},
          {"BookletDialogFeatureList", "BookletOptionsDialog"},
          {"InstOptDialogFeatureList", "InstallableOptionsDialog", "press InstOptActivate\n",
           "InstOpt Cancel Button"},
          {"AccountingDialogFeatureList", "AccountingSetupDialog"},
          {"STMDialogFeatureList", "SaveToMailbox Dialog"}}},
        {"OpalisK15",
         {{"MainTabFeatureList", "Main Tab"},
          {"OptionsTabFeatureList", nullptr},
          {"LayoutTabFeatureList", "Layout Tab"},
          {"TextTabFeatureList", "Text Tab"},
          {"AdvancedTabFeatureList", "Main Tab"},
          {"InstallableTabFeatureList", "InstallableOptionsDialog", "press InstOptActivate\n",
           "InstOpt Cancel Button"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose TabSet \"Main Tab\"\nchoose \"Select Paper Menu\" \"Advanced Paper Item\"\n",
           "AdvPaper Cancel Button"},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"},
          {"SeparatorFeatureList", "TransparencySeparatorsDialog",
           "choose TabSet \"Main Tab\"\nchoose \"Select Paper Menu\" \"Transparency Separators "
           "Menu Item\"\n",
           "Separator Cancel Button"},
          {"CoversDialogFeatureList", "Covers Dialog",
           "choose TabSet \"Main Tab\"\nchoose \"Select Paper Menu\" \"Covers Menu Item\"\n",
           "Covers Cancel Button"},
          {"BookletDialogFeatureList", "BookletOptionsDialog"},
          {"InstOptDialogFeatureList", "InstallableOptionsDialog", "press InstOptActivate\n",
           "InstOpt Cancel Button"},
          {"AccountingDialogFeatureList", "AccountingSetupDialog"},
          {"STMDialogFeatureList", "SaveToMailbox Dialog"}}},
        {"OpalisK16",
         {{"MainTabFeatureList", "Main Tab"},
          {"OptionsTabFeatureList", "Image Options Tab"},
          {"LayoutTabFeatureList", "Layout Tab"},
          {"TextTabFeatureList", "Text Tab"},
          {"AdvancedTabFeatureList", "Main Tab"},
          {"InstallableTabFeatureList", "InstallableOptionsDialog", "press InstOptActivate\n",
           "InstOpt Cancel Button"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose TabSet \"Main Tab\"\nchoose \"Select Paper Menu\" \"Advanced Paper Item\"\n",
           "AdvPaper Cancel Button"},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"},
          {"SeparatorFeatureList", "TransparencySeparatorsDialog",
           "choose TabSet \"Main Tab\"\nchoose \"Select Paper Menu\" \"Transparency Separators "
           "Menu Item\"\n",
           "Separator Cancel Button"},
          {"CoversDialogFeatureList", "Covers Dialog",
           "choose TabSet \"Main Tab\"\nchoose \"Select Paper Menu\" \"Covers Menu Item\"\n",
           "Covers Cancel Button"},
          {"BookletDialogFeatureList", "BookletOptionsDialog"},
          {"InstOptDialogFeatureList", "InstallableOptionsDialog", "press InstOptActivate\n",
           "InstOpt Cancel Button"},
          {"AccountingDialogFeatureList", "AccountingSetupDialog"},
          {"STMDialogFeatureList", "SaveToMailbox Dialog"}}},
        {"OpalisK17",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"OptionsTabFeatureList", "Main Driver Window"},
          {"LayoutTabFeatureList", "Main Driver Window"},
          {"TextTabFeatureList", "Main Driver Window"},
          {"AdvancedTabFeatureList", "Main Driver Window"},
          {"InstallableTabFeatureList", "Main Driver Window"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose \"Select Paper Menu\" \"Advanced Paper Item\"\n", "AdvPaper Cancel Button"},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"},
          {"SeparatorFeatureList", "TransparencySeparatorsDialog",
           "choose \"Select Paper Menu\" \"Transparency Separators Item\"\n",
           "Separator Cancel Button"},
          {"SPAddCoverList", "Add Cover Special Pages Dialog",
           "choose \"Select Paper Menu\" \"Covers Menu Item\"\n", "Covers Cancel Button"},
          {"SPAdvPaperFeatureList", "SPAdv Paper Selection Dialog"}}},
        {"OpalisK18",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"OptionsTabFeatureList", "Main Driver Window"},
          {"LayoutTabFeatureList", "Main Driver Window"},
          {"TextTabFeatureList", "Main Driver Window"},
          {"AdvancedTabFeatureList", nullptr},
          {"InstallableTabFeatureList", "Main Driver Window"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose \"Select Paper Menu\" \"Advanced Paper Item\"\n", "AdvPaper Cancel Button"},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"},
          {"SeparatorFeatureList", "TransparencySeparatorsDialog",
           "choose \"Select Paper Menu\" \"Transparency Separators Item\"\n",
           "Separator Cancel Button"},
          {"SPAddCoverList", nullptr},
          {"SPAdvPaperFeatureList", nullptr}}},
        {"OpalisK19",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"OptionsTabFeatureList", "Main Driver Window"},
          {"LayoutTabFeatureList", "Main Driver Window"},
          {"TextTabFeatureList", "Main Driver Window"},
          {"AdvancedTabFeatureList", "Main Driver Window"},
          {"InstallableTabFeatureList", "Main Driver Window"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose \"Select Paper Menu\" \"Advanced Paper Item\"\n", "AdvPaper Cancel Button"},
          {"CustomPaperSizeFeatureList", nullptr},
          {"SeparatorFeatureList", "TransparencySeparatorsDialog",
           "choose \"Select Paper Menu\" \"Transparency Separators Item\"\n",
           "Separator Cancel Button"},
          {"SPAddCoverList", nullptr},
          {"SPAdvPaperFeatureList", nullptr}}},
        {"OpalisK20",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"ImageOptionsTabFeatureList", "Main Driver Window"},
          {"LayoutTabFeatureList", "Main Driver Window"},
          {"AdvancedTabFeatureList", "Main Driver Window"},
          {"InstallableTabFeatureList", "Main Driver Window"},
          {"AdvPaperFeatureList", nullptr},
          {"CustomPaperSizeFeatureList", nullptr}}},
        {"OpalisK3",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"LayoutTabFeatureList", "Layout Options Tab"},
          {"AdvancedTabFeatureList", "Advanced Tab"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Advanced Paper Item\"\n",
           "AdvPaper Cancel Button"},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"},
          {"SeparatorFeatureList", "SeparatorsDialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Transparency Separators "
           "Item\"\n",
           "Separator Cancel Button"},
          {"CoverFeatureList", "Add Cover Special Pages Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n",
           "Covers Cancel Button"},
          {"SPAddCoverList", "Add Cover Special Pages Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n",
           "Covers Cancel Button"},
          {"SPAddInsertsList", "SP Add Insert Dialog"},
          {"SPAddExceptionsList", "SP Add Exception Dialog"},
          {"SPTabStockSetupList", "ExceptionPreCutTabSetupDialog"},
          {"SPInsertTabStockList", "InsertPreCutTabSetupDialog"},
          {"BookletDialogFeatureList", "BookletOptionsDialog"},
          {"InstOptDialogFeatureList", "InstallableOptionsDialog",
           "choose TabSet \"Installable Options Tab\"\npress \"Installable Options Button\"\n",
           "InstOpt Cancel Button"},
          {"AccountingDialogFeatureList", "AccountingSetupDialog"},
          {"BiDiSetupDialogFeatureList", "BiDiSetupDialog"},
          {"SecurePrintDialogFeatureList", nullptr},
          {"DelayPrintDialogFeatureList", "Delay Dialog"},
          {"TextOptionsDialogFeatureList", "TextOptionsDialog",
           "choose TabSet \"Advanced Tab\"\npress \"Text Options Button\"\n",
           "TextOptions Cancel Button"},
          {"AcctColorDialogFeatureList", "AcctColorWarningDialog"}}},
        {"OpalisK4",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"LayoutTabFeatureList", "Layout Options Tab"},
          {"AdvancedTabFeatureList", "Advanced Tab"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Advanced Paper Item\"\n",
           "AdvPaper Cancel Button"},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"},
          {"SeparatorFeatureList", "SeparatorsDialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Transparency Separators "
           "Item\"\n",
           "Separator Cancel Button"},
          {"CoverFeatureList", "Add Cover Special Pages Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n",
           "Covers Cancel Button"},
          {"SPAddCoverList", "Add Cover Special Pages Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n",
           "Covers Cancel Button"},
          {"SPAddInsertsList", "SP Add Insert Dialog"},
          {"SPAddExceptionsList", "SP Add Exception Dialog"},
          {"SPTabStockSetupList", "ExceptionPreCutTabSetupDialog"},
          {"SPInsertTabStockList", "InsertPreCutTabSetupDialog"},
          {"BookletDialogFeatureList", "BookletOptionsDialog"},
          {"InstOptDialogFeatureList", "InstallableOptionsDialog",
           "choose TabSet \"Installable Options Tab\"\npress \"Installable Options Button\"\n",
           "InstOpt Cancel Button"},
          {"AccountingDialogFeatureList", "AccountingSetupDialog"},
          {"BiDiSetupDialogFeatureList", "BiDiSetupDialog"},
          {"SecurePrintDialogFeatureList", nullptr},
          {"DelayPrintDialogFeatureList", "Delay Dialog"},
          {"TextOptionsDialogFeatureList", "TextOptionsDialog",
           "choose TabSet \"Advanced Tab\"\npress \"Text Options Button\"\n",
           "TextOptions Cancel Button"}}},
        {"OpalisK5",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"LayoutTabFeatureList", "Layout Options Tab"},
          {"AdvancedTabFeatureList", "Advanced Tab"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Advanced Paper Item\"\n",
           "AdvPaper Cancel Button"},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"},
          {"SeparatorFeatureList", "SeparatorsDialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Transparency Separators "
           "Item\"\n",
           "Separator Cancel Button"},
          {"CoverFeatureList", "Add Cover Special Pages Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n",
           "Covers Cancel Button"},
          {"SPAddCoverList", "Add Cover Special Pages Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n",
           "Covers Cancel Button"},
          {"SPAddInsertsList", "SP Add Insert Dialog"},
          {"SPAddExceptionsList", "SP Add Exception Dialog"},
          {"SPTabStockSetupList", "ExceptionPreCutTabSetupDialog"},
          {"SPInsertTabStockList", "InsertPreCutTabSetupDialog"},
          {"BookletDialogFeatureList", "BookletOptionsDialog"},
          {"InstOptDialogFeatureList", "InstallableOptionsDialog",
           "choose TabSet \"Installable Options Tab\"\npress \"Installable Options Button\"\n",
           "InstOpt Cancel Button"},
          {"AccountingDialogFeatureList", "AccountingSetupDialog"},
          {"BiDiSetupDialogFeatureList", "BiDiSetupDialog"},
          {"SecurePrintDialogFeatureList", nullptr},
          {"DelayPrintDialogFeatureList", "Delay Dialog"},
          {"TextOptionsDialogFeatureList", "TextOptionsDialog",
           "choose TabSet \"Advanced Tab\"\npress \"Text Options Button\"\n",
           "TextOptions Cancel Button"}}},
        {"OpalisK6",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"LayoutTabFeatureList", "Layout Options Tab"},
          {"AdvancedTabFeatureList", "Advanced Tab"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Advanced Paper Item\"\n",
           "AdvPaper Cancel Button"},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"},
          {"SeparatorFeatureList", "SeparatorsDialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Transparency Separators "
           "Item\"\n",
           "Separator Cancel Button"},
          {"CoverFeatureList", "Add Cover Special Pages Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n",
           "Covers Cancel Button"},
          {"SPAddCoverList", "Add Cover Special Pages Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n",
           "Covers Cancel Button"},
          {"SPAddInsertsList", "SP Add Insert Dialog"},
          {"SPAddExceptionsList", "SP Add Exception Dialog"},
          {"BookletDialogFeatureList", "BookletOptionsDialog"},
          {"InstOptDialogFeatureList", "InstallableOptionsDialog",
           "choose TabSet \"Installable Options Tab\"\npress \"Installable Options Button\"\n",
           "InstOpt Cancel Button"},
          {"AccountingDialogFeatureList", "AccountingSetupDialog"},
          {"BiDiSetupDialogFeatureList", "BiDiSetupDialog"},
          {"SecurePrintDialogFeatureList", nullptr},
          {"DelayPrintDialogFeatureList", "Delay Dialog"},
          {"TextOptionsDialogFeatureList", "TextOptionsDialog",
           "choose TabSet \"Advanced Tab\"\npress \"Text Options Button\"\n",
           "TextOptions Cancel Button"},
          {"STMDialogFeatureList", "SaveToMailbox Dialog"},
          {"ColorOptionsDialogFeatureList", "ColorOptionsDialog"}}},
        {"OpalisK7",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"LayoutTabFeatureList", "Layout Options Tab"},
          {"AdvancedTabFeatureList", "Advanced Tab"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Advanced Paper Item\"\n",
           "AdvPaper Cancel Button"},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"},
          {"SeparatorFeatureList", "SeparatorsDialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Transparency Separators "
           "Item\"\n",
           "Separator Cancel Button"},
          {"CoverFeatureList", "Add Cover Special Pages Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n",
           "Covers Cancel Button"},
          {"SPAddCoverList", "Add Cover Special Pages Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n",
           "Covers Cancel Button"},
          {"SPAddInsertsList", "SP Add Insert Dialog"},
          {"SPAddExceptionsList", "SP Add Exception Dialog"},
          {"SPTabStockSetupList", "ExceptionPreCutTabSetupDialog"},
          {"SPInsertTabStockList", "InsertPreCutTabSetupDialog"},
          {"BookletDialogFeatureList", "BookletOptionsDialog"},
          {"InstOptDialogFeatureList", "InstallableOptionsDialog",
           "choose TabSet \"Installable Options Tab\"\npress \"Installable Options Button\"\n",
           "InstOpt Cancel Button"},
          {"AccountingDialogFeatureList", "AccountingSetupDialog"},
          {"BiDiSetupDialogFeatureList", "BiDiSetupDialog"},
          {"SecurePrintDialogFeatureList", nullptr},
          {"DelayPrintDialogFeatureList", "Delay Dialog"},
          {"TextOptionsDialogFeatureList", "TextOptionsDialog",
           "choose TabSet \"Advanced Tab\"\npress \"Text Options Button\"\n",
           "TextOptions Cancel Button"},
          {"AcctColorDialogFeatureList", "AcctColorWarningDialog"}}},
        {"OpalisK8",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"LayoutTabFeatureList", "Layout Options Tab"},
          {"AdvancedTabFeatureList", "Advanced Tab"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Advanced Paper Item\"\n",
           "AdvPaper Cancel Button"},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"},
          {"SeparatorFeatureList", "SeparatorsDialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Transparency Separators "
           "Item\"\n",
           "Separator Cancel Button"},
          {"CoverFeatureList", "Add Cover Special Pages Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n",
           "Covers Cancel Button"},
          {"SPAddCoverList", "Add Cover Special Pages Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n",
           "Covers Cancel Button"},
          {"SPAddInsertsList", "SP Add Insert Dialog"},
          {"SPAddExceptionsList", "SP Add Exception Dialog"},
          {"SPTabStockSetupList", nullptr},
          {"SPInsertTabStockList", nullptr},
          {"BookletDialogFeatureList", "BookletOptionsDialog"},
          {"InstOptDialogFeatureList", "InstallableOptionsDialog",
           "choose TabSet \"Installable Options Tab\"\npress \"Installable Options Button\"\n",
           "InstOpt Cancel Button"},
          {"AccountingDialogFeatureList", "AccountingSetupDialog"},
          {"BiDiSetupDialogFeatureList", "BiDiSetupDialog"},
          {"TextOptionsDialogFeatureList", "TextOptionsDialog",
           "choose TabSet \"Advanced Tab\"\npress \"Text Options Button\"\n",
           "TextOptions Cancel Button"}}},
        {"OpalisK9",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"LayoutTabFeatureList", "Layout Options Tab"},
          {"AdvancedTabFeatureList", "Advanced Tab"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Advanced Paper Item\"\n",
           "AdvPaper Cancel Button"},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"},
          {"SeparatorFeatureList", "SeparatorsDialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Transparency Separators "
           "Item\"\n",
           "Separator Cancel Button"},
          {"CoverFeatureList", "Add Cover Special Pages Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n",
           "Covers Cancel Button"},
          {"SPAddCoverList", "Add Cover Special Pages Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n",
           "Covers Cancel Button"},
          {"SPAddInsertsList", "SP Add Insert Dialog"},
          {"SPAddExceptionsList", "SP Add Exception Dialog"},
          {"SPTabStockSetupList", "ExceptionPreCutTabSetupDialog"},
          {"SPInsertTabStockList", "InsertPreCutTabSetupDialog"},
          {"BookletDialogFeatureList", "BookletOptionsDialog"},
          {"InstOptDialogFeatureList", "InstallableOptionsDialog",
           "choose TabSet \"Installable Options Tab\"\npress \"Installable Options Button\"\n",
           "InstOpt Cancel Button"},
          {"AccountingDialogFeatureList", "AccountingSetupDialog"},
          {"BiDiSetupDialogFeatureList", "BiDiSetupDialog"},
          {"SecurePrintDialogFeatureList", nullptr},
          {"DelayPrintDialogFeatureList", "Delay Dialog"},
          {"TextOptionsDialogFeatureList", "TextOptionsDialog",
           "choose TabSet \"Advanced Tab\"\npress \"Text Options Button\"\n",
           "TextOptions Cancel Button"},
          {"AcctColorDialogFeatureList", "AcctColorWarningDialog"}}},
        {"OpalisProK2",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"LayoutTabFeatureList", "Layout Options Tab"},
          {"AdvancedTabFeatureList", "Advanced Tab"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Advanced Paper Item\"\n",
           "AdvPaper Cancel Button"},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"},
          {"SeparatorFeatureList", "SeparatorsDialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Transparency Separators "
           "Item\"\n",
           "Separator Cancel Button"},
          {"CoverFeatureList", "Add Cover Special Pages Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n",
           "Covers Cancel Button"},
          {"SPAddCoverList", "Add Cover Special Pages Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n",
           "Covers Cancel Button"},
          {"SPAddInsertsList", "SP Add Insert Dialog"},
          {"SPAddExceptionsList", "SP Add Exception Dialog"},
          {"SPTabStockSetupList", "ExceptionPreCutTabSetupDialog"},
          {"SPInsertTabStockList", "InsertPreCutTabSetupDialog"},
          {"BookletDialogFeatureList", "BookletOptionsDialog"},
          {"InstOptDialogFeatureList", "InstallableOptionsDialog",
           "choose TabSet \"Installable Options Tab\"\npress \"Installable Options Button\"\n",
           "InstOpt Cancel Button"},
          {"AccountingDialogFeatureList", "AccountingSetupDialog"},
          {"BiDiSetupDialogFeatureList", "BiDiSetupDialog"},
          {"SecurePrintDialogFeatureList", nullptr},
          {"DelayPrintDialogFeatureList", "Delay Dialog"},
          {"TextOptionsDialogFeatureList", "TextOptionsDialog",
           "choose TabSet \"Advanced Tab\"\npress \"Text Options Button\"\n",
           "TextOptions Cancel Button"}}},
        {"RavelR10",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"LayoutTabFeatureList", "Layout Options Tab"},
          {"AdvancedTabFeatureList", "Main Driver Window"},
          {"InstallableTabFeatureList", "InstallableOptionsDialog",
           "choose TabSet \"Installable Options Tab\"\npress \"Installable Options Button\"\n",
           "InstOpt Cancel Button"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Advanced Paper Item\"\n",
           "AdvPaper Cancel Button"},
          {"SeparatorFeatureList", nullptr, "", "", {}, {"SeparatorType", "AdvSeparatorTray"}},
          {"CoverFeatureList", nullptr, "", "", {}, {"AdvCoverOptions", "AdvCoverTray"}},
          {"BookletDialogFeatureList", "BookletOptionsDialog"}}},
        {"RavelR11",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"OptionsTabFeatureList", "Advanced Tab"},
          {"LayoutTabFeatureList", "Layout Options Tab"},
          {"AdvancedTabFeatureList", "Main Driver Window"},
          {"InstallableTabFeatureList", "InstallableOptionsDialog",
           "choose TabSet \"Installable Options Tab\"\npress \"Installable Options Button\"\n",
           "InstOpt Cancel Button"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Advanced Paper Item\"\n",
           "AdvPaper Cancel Button"},
          {"SeparatorFeatureList", "SeparatorsDialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Separators Item\"\n",
           "SeparatorCancelButton"},
          {"CoverFeatureList", "CoversDialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n",
           "CoverCancelButton"},
          {"BookletDialogFeatureList", "BookletOptionsDialog"}}},
        {"RavelR12",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"LayoutTabFeatureList", "Layout Options Tab"},
          {"TextTabFeatureList", "Advanced Tab"},
          {"AdvancedTabFeatureList", "Advanced Tab"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Advanced Paper Item\"\n",
           "AdvPaper Cancel Button"},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"},
          {"SeparatorFeatureList", "SeparatorsDialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Separators Item\"\n",
           "SeparatorCancelButton"},
          {"CoverFeatureList", "CoversDialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n",
           "CoverCancelButton"},
          {"BookletDialogFeatureList", "BookletOptionsDialog"},
          {"InstOptDialogFeatureList", "InstallableOptionsDialog",
           "choose TabSet \"Installable Options Tab\"\npress \"Installable Options Button\"\n",
           "InstOpt Cancel Button"},
          {"BiDiSetupDialogFeatureList", "BiDiSetupDialog"}}},
        {"RavelR13",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"OptionsTabFeatureList", "Main Driver Window"},
          {"LayoutTabFeatureList", "Main Driver Window"},
          {"AdvancedTabFeatureList", "Main Driver Window"},
          {"InstallableTabFeatureList", "InstallableOptionsDialog",
           "press \"Installable Options Button\"\n", "InstOpt Cancel Button"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose \"Select Paper Menu\" \"Advanced Paper Item\"\n", "AdvPaper Cancel Button"},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"}}},
        {"RavelR14",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"OptionsTabFeatureList", "Main Driver Window"},
          {"LayoutTabFeatureList", "Main Driver Window"},
          {"AdvancedTabFeatureList", "Main Driver Window"},
          {"InstallableTabFeatureList", "Main Driver Window"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose \"Select Paper Menu\" \"Advanced Paper Item\"\n", "AdvPaper Cancel Button"},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"}}},
        {"RavelR15",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"OptionsTabFeatureList", "Main Driver Window"},
          {"LayoutTabFeatureList", "Main Driver Window"},
          {"AdvancedTabFeatureList", "Main Driver Window"},
          {"InstallableTabFeatureList", "Main Driver Window"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose \"Select Paper Menu\" \"Advanced Paper Item\"\n", "AdvPaper Cancel Button"},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"}}},
        {"RavelR16",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"OptionsTabFeatureList", "Main Driver Window"},
          {"LayoutTabFeatureList", "Main Driver Window"},
          {"AdvancedTabFeatureList", "Main Driver Window"},
          {"InstallableTabFeatureList", "Main Driver Window"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose \"Select Paper Menu\" \"Advanced Paper Item\"\n", "AdvPaper Cancel Button"},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"}}},
        {"RavelR17",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"LayoutTabFeatureList", "Main Driver Window"},
          {"AdvancedTabFeatureList", "Main Driver Window"},
          {"InstallableTabFeatureList", "Main Driver Window"},
          {"AdvPaperFeatureList", nullptr},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"},
          {"CustomDialogFeatureList", "Custom Paper Frame"}}},
        {"RavelR18",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"OptionsTabFeatureList", "Main Driver Window"},
          {"LayoutTabFeatureList", "Main Driver Window"},
          {"AdvancedTabFeatureList", "Main Driver Window"},
          {"InstallableTabFeatureList", "Main Driver Window"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose \"Select Paper Menu\" \"Advanced Paper Item\"\n", "AdvPaper Cancel Button"},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"}}},
        {"RavelR19",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"OptionsTabFeatureList", "Main Driver Window"},
          {"LayoutTabFeatureList", "Main Driver Window"},
          {"AdvancedTabFeatureList", "Main Driver Window"},
          {"InstallableTabFeatureList", "Main Driver Window"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose \"Select Paper Menu\" \"Advanced Paper Item\"\n", "AdvPaper Cancel Button"},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"}}},
        {"RavelR20",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"OptionsTabFeatureList", "Main Driver Window"},
          {"LayoutTabFeatureList", "Main Driver Window"},
          {"AdvancedTabFeatureList", "Main Driver Window"},
          {"InstallableTabFeatureList", "Main Driver Window"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose \"Select Paper Menu\" \"Advanced Paper Item\"\n", "AdvPaper Cancel Button"},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"}}},
        {"RavelR21",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"OptionsTabFeatureList", "Main Driver Window"},
          {"LayoutTabFeatureList", "Main Driver Window"},
          {"AdvancedTabFeatureList", "Main Driver Window"},
          {"InstallableTabFeatureList", "Main Driver Window"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose \"Select Paper Menu\" \"Advanced Paper Item\"\n", "AdvPaper Cancel Button"},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"}}},
        {"RavelR4",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"OptionsTabFeatureList", "ImageOptions Tab"},
          {"LayoutTabFeatureList", "Layout Options Tab"},
          {"TextTabFeatureList", "Text Options Tab"},
          {"AdvancedTabFeatureList", "Advanced Tab"},
          {"InstallableTabFeatureList",
           "AccountingSetupDialog",
           "",
           "",
           {{"InstOptLanFax", "InstallableOptionsDialog"},
            {"InstOptSavedJob", "InstallableOptionsDialog"},
            {"InstOptLowerTrays", "InstallableOptionsDialog"}}},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Advanced Paper Item\"\n",
           "AdvPaper Cancel Button"},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"},
          {"SeparatorFeatureList", "TransparencySeparatorsDialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Transparency Separators "
           "Item\"\n",
           "Separator Cancel Button"},
          {"CoverFeatureList", "Add Cover Special Pages Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Menu Item\"\n",
           "Covers Cancel Button"},
          {"SPAddCoverList", "Add Cover Special Pages Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Menu Item\"\n",
           "Covers Cancel Button"},
          {"BookletDialogFeatureList", "BookletOptionsDialog"},
          {"InstOptDialogFeatureList", "InstallableOptionsDialog",
           "choose TabSet \"Installable Options Tab\"\npress \"Installable Options Button\"\n",
           "InstOpt Cancel Button"},
          {"AccountingDialogFeatureList", "AccountingSetupDialog"},
          {"BiDiSetupDialogFeatureList", "BiDiSetupDialog"}}},
        {"RavelR5",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"LayoutTabFeatureList", "Layout Options Tab"},
          {"TextTabFeatureList", "TextOptionsDialog",
           "choose TabSet \"Advanced Tab\"\npress \"Text Options Button\"\n",
           "TextOptions Cancel Button"},
          {"AdvancedTabFeatureList", "Advanced Tab"},
          {"AdvPaperFeatureList",
           "Advanced Paper Selection Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Advanced Paper Item\"\n",
           "AdvPaper Cancel Button",
           {},
           {"AdvMediaSizeMismatch"}},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"},
          {"SeparatorFeatureList", "SeparatorsDialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Separators Item\"\n",
           "SeparatorCancelButton"},
          {"CoverFeatureList", "CoversDialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n",
           "CoverCancelButton"},
          {"BookletDialogFeatureList", "BookletOptionsDialog"},
          {"InstOptDialogFeatureList", "InstallableOptionsDialog",
           "choose TabSet \"Installable Options Tab\"\npress \"Installable Options Button\"\n",
           "InstOpt Cancel Button"},
          {"BiDiSetupDialogFeatureList", "BiDiSetupDialog"},
          {"TextOptionsDialogFeatureList", "TextOptionsDialog",
           "choose TabSet \"Advanced Tab\"\npress \"Text Options Button\"\n",
           "TextOptions Cancel Button"},
          {"ColorOptionsFeatureList", "Color Options Tab"}}},
        {"RavelR6",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"OptionsTabFeatureList", "Options Tab"},
          {"LayoutTabFeatureList", "Layout Options Tab"},
          {"AdvancedTabFeatureList", "Advanced Tab"},
          {"InstallableTabFeatureList", "InstallableOptionsDialog",
           "choose TabSet \"Installable Options Tab\"\npress \"Installable Options Button\"\n",
           "InstOpt Cancel Button"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Advanced Paper Item\"\n",
           "AdvPaper Cancel Button"},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"}}},
        {"RavelR7",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"OptionsTabFeatureList", nullptr},
          {"LayoutTabFeatureList", "Layout Options Tab"},
          {"TextTabFeatureList", "Main Driver Window"},
          {"AdvancedTabFeatureList", "Advanced Tab"},
          {"InstallableTabFeatureList", "InstallableOptionsDialog",
           "choose TabSet \"Installable Options Tab\"\npress \"Installable Options Button\"\n",
           "InstOpt Cancel Button"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Advanced Paper Item\"\n",
           "AdvPaper Cancel Button"},
          {"SeparatorFeatureList", "SeparatorsDialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Separators Item\"\n",
           "SeparatorCancelButton"},
          {"CoverFeatureList", "CoversDialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n",
           "CoverCancelButton"},
          {"BookletDialogFeatureList", "BookletOptionsDialog"}}},
        {"RavelR8",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"OptionsTabFeatureList", "Advanced Tab"},
          {"LayoutTabFeatureList", "Layout Options Tab"},
          {"AdvancedTabFeatureList", "Main Driver Window"},
          {"InstallableTabFeatureList", "InstallableOptionsDialog",
           "choose TabSet \"Installable Options Tab\"\npress \"Installable Options Button\"\n",
           "InstOpt Cancel Button"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Advanced Paper Item\"\n",
           "AdvPaper Cancel Button"},
          {"SeparatorFeatureList", "SeparatorsDialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Separators Item\"\n",
           "SeparatorCancelButton"},
          {"CoverFeatureList", "CoversDialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n",
           "CoverCancelButton"},
          {"BookletDialogFeatureList", "BookletOptionsDialog"}}},
        {"RavelR9",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"OptionsTabFeatureList", "Advanced Tab"},
          {"LayoutTabFeatureList", "Layout Options Tab"},
          {"AdvancedTabFeatureList", "Main Driver Window"},
          {"InstallableTabFeatureList", "InstallableOptionsDialog",
           "choose TabSet \"Installable Options Tab\"\npress \"Installable Options Button\"\n",
           "InstOpt Cancel Button"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Advanced Paper Item\"\n",
           "AdvPaper Cancel Button"},
          {"SeparatorFeatureList", "SeparatorsDialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Separators Item\"\n",
           "SeparatorCancelButton"},
          {"CoverFeatureList", "CoversDialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n",
           "CoverCancelButton"},
          {"BookletDialogFeatureList", "BookletOptionsDialog"}}},
        {"TintaraT2",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"LayoutTabFeatureList", "Layout Options Tab"},
          {"AdvancedTabFeatureList", "Advanced Tab"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Advanced Paper Item\"\n",
           "AdvPaper Cancel Button"},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"},
          {"SeparatorFeatureList", "SeparatorsDialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Transparency Separators "
           "Item\"\n",
           "Separator Cancel Button"},
          {"CoverFeatureList", "Add Cover Special Pages Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n",
           "Covers Cancel Button"},
          {"SPAddCoverList", "Add Cover Special Pages Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n",
           "Covers Cancel Button"},
          {"SPAddInsertsList", "SP Add Insert Dialog"},
          {"SPAddExceptionsList", "SP Add Exception Dialog"},
          {"SPTabStockSetupList", "ExceptionPreCutTabSetupDialog"},
          {"SPInsertTabStockList", "InsertPreCutTabSetupDialog"},
          {"BookletDialogFeatureList", "BookletOptionsDialog"},
          {"InstOptDialogFeatureList", "InstallableOptionsDialog",
           "choose TabSet \"Installable Options Tab\"\npress \"Installable Options Button\"\n",
           "InstOpt Cancel Button"},
          {"AccountingDialogFeatureList", "AccountingSetupDialog"},
          {"BiDiSetupDialogFeatureList", "BiDiSetupDialog"},
          {"SecurePrintDialogFeatureList", nullptr},
          {"DelayPrintDialogFeatureList", "Delay Dialog"},
          {"TextOptionsDialogFeatureList", "TextOptionsDialog",
           "choose TabSet \"Advanced Tab\"\npress \"Text Options Button\"\n",
           "TextOptions Cancel Button"},
          {"AcctColorDialogFeatureList", "AcctColorWarningDialog"}}},
        {"TintaraT3",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"LayoutTabFeatureList", "Layout Options Tab"},
          {"AdvancedTabFeatureList", "Advanced Tab"},
          {"AdvPaperFeatureList", "Advanced Paper Selection Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Advanced Paper Item\"\n",
           "AdvPaper Cancel Button"},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"},
          {"SeparatorFeatureList", "SeparatorsDialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Transparency Separators "
           "Item\"\n",
           "Separator Cancel Button"},
          {"CoverFeatureList", "Add Cover Special Pages Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n",
           "Covers Cancel Button"},
          {"SPAddCoverList", "Add Cover Special Pages Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n",
           "Covers Cancel Button"},
          {"SPAddInsertsList", "SP Add Insert Dialog"},
          {"SPAddExceptionsList", "SP Add Exception Dialog"},
          {"SPTabStockSetupList", "MainPreCutTabSetupDialog"},
          {"SPInsertTabStockList", "InsertPreCutTabSetupDialog"},
          {"SPCoversTabStockList", "CoversPreCutTabSetupDialog"},
          {"SPExceptionTabStockList", "ExceptionPreCutTabSetupDialog"},
          {"BookletDialogFeatureList", "BookletOptionsDialog"},
          {"InstOptDialogFeatureList", "InstallableOptionsDialog",
           "choose TabSet \"Installable Options Tab\"\npress \"Installable Options Button\"\n",
           "InstOpt Cancel Button"},
          {"AccountingDialogFeatureList", "AccountingSetupDialog"},
          {"BiDiSetupDialogFeatureList", "BiDiSetupDialog"},
          {"SecurePrintDialogFeatureList", nullptr},
          {"DelayPrintDialogFeatureList", "Delay Dialog"},
          {"TextOptionsDialogFeatureList", "TextOptionsDialog",
           "choose TabSet \"Advanced Tab\"\npress \"Text Options Button\"\n",
           "TextOptions Cancel Button"},
          {"STMDialogFeatureList", "SaveToMailbox Dialog"},
          {"TrimDialogFeatureList", "TrimSetupDialog"},
          {"SquareFoldDialogFeatureList", "SquareFoldSetupDialog"},
          {"ColorOptionsDialogFeatureList", "ColorOptionsDialog"},
          {"ColorAdjustmentsFeatureList", "ColorOptionsDialog"}}},
        {"TintaraT4",
         {{"MainTabFeatureList", "Main Driver Window"},
          {"LayoutTabFeatureList", "Layout Options Tab"},
          {"TextTabFeatureList", "TextOptionsDialog",
           "choose TabSet \"Advanced Tab\"\npress \"Text Options Button\"\n",
           "TextOptions Cancel Button"},
          {"AdvancedTabFeatureList", "Advanced Tab"},
          {"AdvPaperFeatureList",
           "Advanced Paper Selection Dialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Advanced Paper Item\"\n",
           "AdvPaper Cancel Button",
           {},
           {"AdvMediaSizeMismatch"}},
          {"CustomPaperSizeFeatureList", "Custom Paper Frame"},
          {"SeparatorFeatureList", "SeparatorsDialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Separators Item\"\n",
           "SeparatorCancelButton"},
          {"CoverFeatureList", "CoversDialog",
           "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n",
           "CoverCancelButton"},
          {"BookletDialogFeatureList", "BookletOptionsDialog"},
          {"InstOptDialogFeatureList", "InstallableOptionsDialog",
           "choose TabSet \"Installable Options Tab\"\npress \"Installable Options Button\"\n",
           "InstOpt Cancel Button"},
          {"BiDiSetupDialogFeatureList", "BiDiSetupDialog"},
          {"TextOptionsDialogFeatureList", "TextOptionsDialog",
           "choose TabSet \"Advanced Tab\"\npress \"Text Options Button\"\n",
           "TextOptions Cancel Button"},
          {"ColorOptionsFeatureList", "Color Options Tab"}}},
    };
    return windows;
}

TEST_F(OlderWindowLists, EveryListedFeatureHasItsControlThereAndCancelPutsBackWhatADialogShows)
{
    ASSERT_GE(modelQueues.size(), 40u) << "every older model is staged";
    std::set<std::string> withRows;
    for (const ModelWindow& window : Windows()) withRows.insert(window.model);
    for (const auto& [model, queue] : modelQueues)
        EXPECT_TRUE(withRows.count(model)) << model << " is staged and has no row";

    for (const ModelWindow& window : Windows()) {
        SCOPED_TRACE(window.model);
        const auto queue = modelQueues.find(window.model);
        ASSERT_NE(queue, modelQueues.end()) << "not staged";
        // The first start: the lists as the plugin holds them once started, and what each dialog
        // shows when it opens, with the options of its choices.
        std::string script;
        for (const char* name : kListNames) script += std::string("list ") + name + "\n";
        for (const ListPlace& place : window.places) {
            if (*place.cancel == '\0') continue;
            script += std::string(place.open) + "show " + Quoted(place.container) + "\n";
            script += std::string("press ") + Quoted(place.cancel) + "\n";
        }
        std::string first = runScript({"-MS", queue->second}, script);
        ASSERT_TRUE(ScriptRanThrough(installation, last, first));
        const std::map<std::string, std::string> lists = ListsOf(first);
        // Each dialog's choices as they are offered in it.
        std::string options;
        for (const ListPlace& place : window.places) {
            if (*place.cancel == '\0') continue;
            options += place.open;
            for (const ShownControl& control : ControlsShown(first, place.container))
                if (IsChoice(control.kind)) options += "show " + Quoted(control.name) + "\n";
            options += std::string("press ") + Quoted(place.cancel) + "\n";
        }
        first += runScript({"-MS", queue->second}, options);
        ASSERT_TRUE(ScriptRanThrough(installation, last, first));

        // Every list the plugin exports has its place.
        for (const auto& exported : lists) {
            const std::string& name = exported.first;
            const bool placed = std::any_of(window.places.begin(), window.places.end(),
                                            [&](const ListPlace& row) { return name == row.list; });
            EXPECT_TRUE(placed) << name << " (" << exported.second << ") has no row";
        }
        // The features the model defines, from its own feature definition.
        std::set<std::string> defined;
        {
            std::ifstream in(fs::path(KEST_OLDER_DOCUMENTS_DIR) / window.model / "xml" /
                             "pPrintDriverXMLData.xml");
            const std::string text((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
            static const std::regex keyword(R"re(<Feature Keyword="([^"]+)")re");
            for (auto it = std::sregex_iterator(text.begin(), text.end(), keyword);
                 it != std::sregex_iterator(); ++it)
                defined.insert((*it)[1]);
            ASSERT_FALSE(defined.empty()) << "no feature definition";
        }
        // The second start: each listed feature's control stands in its tab or dialog, and each
        // dialog's Cancel puts back every control the user changed in it.
        std::string checks;
        for (const ListPlace& place : window.places) {
            const auto list = lists.find(place.list);
            if (list == lists.end()) {
                ADD_FAILURE() << place.list << " is not exported";
                continue;
            }
            for (const std::string& feature : Features(list->second)) {
                // A name the model's feature definition lacks has nothing to show: the host
                // skips it in the list.
                if (!defined.count(feature) || std::find(place.without.begin(), place.without.end(),
                                                         feature) != place.without.end())
                    continue;
                const char* container = place.container;
                for (const auto& [elsewhere, other] : place.elsewhere)
                    if (feature == elsewhere) container = other;
                if (container == nullptr) {
                    ADD_FAILURE() << place.list << " names " << feature
                                  << ", which no tab or dialog shows";
                    continue;
                }
                checks += "expect " + Quoted(feature) + " within " + Quoted(container) + "\n";
            }
            if (*place.cancel == '\0') continue;
            const std::vector<ShownControl> shown = ControlsShown(first, place.container);
            std::string expectations;
            for (const ShownControl& control : shown)
                if (control.usable && IsInput(control.kind))
                    expectations +=
                        "expect " + Quoted(control.name) + " = " + Quoted(control.value) + "\n";
            // One control changed at a time, so that a change the rules answer by disabling
            // another control does not stand in the way of the next one.
            for (const ShownControl& control : shown) {
                if (!control.usable) continue;
                const std::string change = Changed(control, first);
                if (change.empty()) continue;
                checks += std::string(place.open) + change + "press " + Quoted(place.cancel) +
                          "\n" + place.open + expectations + "press " + Quoted(place.cancel) + "\n";
            }
            // A dialog that remembers its list at OK: after an OK, Cancel puts back what that OK
            // kept; then the dialog is left as the window started.
            const auto remembered = kRememberedAtOk.find(place.container);
            if (remembered == kRememberedAtOk.end()) continue;
            const std::string ok = "press " + Quoted(remembered->second) + "\n";
            const std::string cancel = "press " + Quoted(place.cancel) + "\n";
            const auto control = std::find_if(shown.begin(), shown.end(), [&](auto& c) {
                return c.usable && !OtherValue(c, first).empty();
            });
            ASSERT_NE(control, shown.end()) << place.container << " shows nothing to change";
            const std::string kept = OtherValue(*control, first);
            checks += place.open + SetTo(*control, kept) + ok + place.open +
                      SetTo(*control, control->value) + cancel + place.open + "expect " +
                      Quoted(control->name) + " = " + Quoted(kept) + "\n" + cancel + place.open +
                      SetTo(*control, control->value) + ok;
        }
        const std::string second = runScript({"-MS", queue->second}, checks);
        EXPECT_TRUE(ScriptRanThrough(installation, last, second));
        // Each feature left without a control is named in the model's README.
        std::ifstream readme(fs::path(KEST_MODELS_DIR) / "older" / window.model / "README.md");
        const std::string text((std::istreambuf_iterator<char>(readme)),
                               std::istreambuf_iterator<char>());
        for (const ListPlace& place : window.places)
            for (const char* feature : place.without)
                EXPECT_NE(text.find(feature), std::string::npos)
                    << "the README does not name " << feature << " of " << place.list;
    }
}

// The inserts dialog opens as the option it shows gives it, on every model whose window offers it:
// its feature's option chosen (the default, as the model's definition gives it, when the window
// starts; again after a Cancel), no other control naming the other option, and the page entry and
// OK as that option has them: after pages, the entry enabled and OK disabled until a page is typed;
// before page 1, the entry disabled and OK enabled.
TEST_F(OlderWindowLists, TheInsertsDialogOpensAsItsOptionGivesIt)
{
    std::size_t opened = 0;
    for (const ModelWindow& window : Windows()) {
        const bool offers = std::any_of(window.places.begin(), window.places.end(), [](auto& p) {
            return std::string(p.list) == "SPAddInsertsList" && p.container != nullptr;
        });
        const auto queue = modelQueues.find(window.model);
        if (!offers || queue == modelQueues.end()) continue;
        SCOPED_TRACE(window.model);
        // The option's keywords and the default, from the model's definition.
        std::ifstream in(fs::path(KEST_OLDER_DOCUMENTS_DIR) / window.model / "xml" /
                         "pPrintDriverXMLData.xml");
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        std::smatch feature;
        ASSERT_TRUE(std::regex_search(
            text, feature,
            std::regex(
                R"re(<Feature Keyword="SPAddInsertOptions" Default="(\w*)"[^>]*>([\s\S]*?)</Feature>)re")));
        std::vector<std::pair<std::string, std::string>> options;  // keyword, value
        const std::string body = feature[2];
        static const std::regex option(R"re(<Option Keyword="([^"]*)" Value="([^"]*)")re");
        for (auto it = std::sregex_iterator(body.begin(), body.end(), option);
             it != std::sregex_iterator(); ++it)
            options.emplace_back((*it)[1], (*it)[2]);
        ASSERT_EQ(options.size(), 2u);
        std::size_t start = 0;
        for (std::size_t i = 0; i < options.size(); ++i)
            if (options[i].first == feature[1] || options[i].second == feature[1]) start = i;
        const auto states = [](bool afterPages) {
            return std::string(afterPages ? "expect InsertedPages enabled\n"
                                            "expect \"SP Add Inserts Ok Button\" disabled\n"
                                          : "expect InsertedPages disabled\n"
                                            "expect \"SP Add Inserts Ok Button\" enabled\n");
        };
        const std::string open = "press \"Add Inserts TBItem\"\n";
        const std::string shown = options[start].first;
        std::string script = "expect \"Add Inserts TBItem\" shown\n" + open +
                             "show \"SP Add Insert Dialog\"\nexpect SPAddInsertOptions = " + shown +
                             "\nexpect " + shown + " = on\n" + states(start == 1);
        if (start == 1)
            script += "type InsertedPages 2\nexpect \"SP Add Inserts Ok Button\" enabled\n";
        // The other option, then Cancel: the dialog opens again as it first did.
        const std::string other = options[1 - start].first;
        script += "choose SPAddInsertOptions " + other + "\n" + states(start != 1) +
                  "close \"SP Add Insert Dialog\"\n" + open +
                  "expect SPAddInsertOptions = " + shown + "\n" + states(start == 1) +
                  "close \"SP Add Insert Dialog\"\nquit\n";
        const std::string transcript = runScript({"-MS", queue->second}, script);
        // A model whose window hides its special pages tab offers no inserts dialog.
        if (transcript.find("! Add Inserts TBItem is ") != std::string::npos) continue;
        EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
        ++opened;
        for (const ShownControl& control : ControlsShown(transcript, "SP Add Insert Dialog"))
            EXPECT_NE(control.value, other) << control.kind << " " << control.name;
    }
    EXPECT_GE(opened, 10u);
}

// A dialog cancelled before the job is printed from the model's window: what the dialog showed
// when it opened is what the job carries. Covers chosen and cancelled before any OK print no
// cover (the same choice kept with OK prints one, so the cover's mark is the model's); the
// Tintara T4's saved job keeps the name its dialog filled in on opening.
struct CancelledBeforePrint {
    const char* model;
    const char* steps;              // open the dialog, change it, Cancel
    const char* kept = nullptr;     // the same change kept with OK (null: no such print)
    const char* mark = nullptr;     // in the job of `kept`, never after `steps`
    const char* carried = nullptr;  // in the job after `steps`
};

constexpr const char* kCoversCancelled =
    "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n"
    "choose SPCoverOptions CoverFirst\npress CoverCancelButton\n";
constexpr const char* kCoversKept =
    "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n"
    "choose SPCoverOptions CoverFirst\npress CoverOkButton\n";

const CancelledBeforePrint kCancelledBeforePrint[] = {
    {"RavelR5", kCoversCancelled, kCoversKept, "<cover-front "},
    {"TintaraT4", kCoversCancelled, kCoversKept, "<cover-front "},
    {"RavelR12", kCoversCancelled, kCoversKept, "*SPCoverOptions CoverFirst"},
    {"TintaraT4",
     "choose JobType Saved\npress JobTypeSetupBtn\nexpect SavedFilename = job.ps\n"
     "press \"Saved Cancel Button\"\n",
     nullptr, nullptr, R"(<save-name syntax="name" xml:space="preserve">job.ps</save-name>)"},
};

TEST_F(OlderWindowLists, ADialogCancelledBeforeAnyOkPrintsWhatItShowedOnOpening)
{
    // Every model with the covers dialog prints a row, unless its README names its covers among
    // the choices its print road sends by nothing.
    for (const ModelWindow& window : Windows()) {
        const bool covers = std::any_of(window.places.begin(), window.places.end(), [](auto& p) {
            return p.container != nullptr && std::string(p.container) == "CoversDialog";
        });
        if (!covers) continue;
        const bool row = std::any_of(
            std::begin(kCancelledBeforePrint), std::end(kCancelledBeforePrint),
            [&](auto& r) { return r.model == std::string(window.model) && r.kept != nullptr; });
        std::ifstream readme(fs::path(KEST_MODELS_DIR) / "older" / window.model / "README.md");
        const std::string text((std::istreambuf_iterator<char>(readme)),
                               std::istreambuf_iterator<char>());
        const std::size_t unsent = text.find("## Choices sent by nothing");
        const bool sendsNoCover =
            unsent != std::string::npos &&
            std::regex_search(text.substr(unsent, text.find("\n## ", unsent + 1) - unsent),
                              std::regex("`\\w*Cover\\w*`"));
        EXPECT_TRUE(row || sendsNoCover) << window.model << " has a covers dialog and no row";
    }

    // Each row's model behind a queue whose jobs the user sets up in the window.
    std::string queues = sampleQueues;
    for (const CancelledBeforePrint& row : kCancelledBeforePrint)
        if (queues.find(std::string("[queue window") + row.model + "]") == std::string::npos)
            queues += std::string("[queue window") + row.model +
                      "]\ntransmit = window-kdw\nlpd = window-raw\nmodel = " + row.model +
                      "\ntype = 0\nui = yes\nticket = <ZoltSettings Version=\"1\" "
                      "Queue=\"true\"><Feature Keyword=\"BiDiActivation\" "
                      "Value=\"BiDiDisabled\"/></ZoltSettings>\n\n";
    installation.writeQueues(queues + "[transmit window-kdw]\ntarget = 127.0.0.1\n");
    fs::create_directories(installation.root() / "spool" / "window-kdw");
    installation.writeFile("job.ps",
                           "%!PS-Adobe-3.0\n%%Pages: 1\n%%EndComments\n%%Page: 1 1\n"
                           "showpage\n%%EOF\n");
    const auto print = [&](const CancelledBeforePrint& row, const std::string& steps) {
        fs::remove(installation.root() / "spooler" / "job");
        const std::string transcript = runScript({std::string("-dwindow") + row.model, "job.ps"},
                                                 steps + "press \"Print Button\"\n");
        EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
        return fs::exists(installation.root() / "spooler" / "job")
                   ? installation.readFile("spooler/job")
                   : std::string();
    };
    for (const CancelledBeforePrint& row : kCancelledBeforePrint) {
        SCOPED_TRACE(std::string(row.model) + "\n" + row.steps);
        const std::string job = print(row, row.steps);
        ASSERT_FALSE(job.empty()) << "nothing printed";
        if (row.mark != nullptr) {
            EXPECT_EQ(job.find(row.mark), std::string::npos) << "the job carries " << row.mark;
            EXPECT_NE(print(row, row.kept).find(row.mark), std::string::npos)
                << "kept with OK, the job lacks " << row.mark;
        }
        if (row.carried != nullptr)
            EXPECT_NE(job.find(row.carried), std::string::npos) << "the job lacks " << row.carried;
    }
}

}  // namespace
}  // namespace kest::e2e
