// Every feature list an older model's tab or dialog works on (the lists its Defaults, OK and
// Cancel hand the host) names features that have their controls in that tab or dialog, and a
// dialog's Cancel puts back every control it shows. The lists are read from the running plugin,
// which fills them in at start-up, and the window is the model's own, driven as a user does with
// the queue settings (`-MS`) of the model's sample queue. One row a model, for every model staged.
#include <algorithm>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <testsupport/Files.h>

#include "Installation.h"
#include "OlderPrinting.h"
#include "OlderSampleQueues.h"
#include "SelectedRows.h"
#include "SlapdServer.h"
#include "SnmpAgent.h"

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

// A control a dialog shows, as `show` writes it: kind, name, value, whether the user can use it.
struct ShownControl {
    std::string kind;
    std::string name;
    std::string value;
    bool usable = true;
};

// The controls below the line `show DIALOG` wrote for the dialog, up to the next action.
std::vector<ShownControl> ControlsShown(const std::string& transcript, const std::string& dialog,
                                        std::size_t from = 0)
{
    std::vector<ShownControl> controls;
    const std::string head =
        "> show " + (dialog.find(' ') != std::string::npos ? Quoted(dialog) : dialog);
    const std::size_t at = transcript.find(head + "\n", from);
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

struct TakenAway;

class OlderWindowLists : public OlderWindowTest {
  protected:
    std::size_t takeEachAway(const std::vector<std::string>& arguments, std::vector<TakenAway> rows,
                             const std::string& save, const std::string& queue);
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

    // The sample queues with their twins with a window ("<queue>-window") and a one-page
    // PostScript "job.ps"; each staged model's first sample queue.
    std::map<std::string, std::string> useSampleQueuesWithWindows()
    {
        std::vector<OlderSampleQueue> queues;
        installation.writeQueues(OlderSampleQueuesText("127.0.0.1", queues));
        installation.writeFile("job.ps",
                               "%!PS-Adobe-3.0\n%%Pages: 1\n%%EndComments\n%%Page: 1 1\n"
                               "showpage\n%%EOF\n");
        std::map<std::string, std::string> firstQueues;
        for (const OlderSampleQueue& queue : queues) {
            fs::create_directories(installation.root() / "spool" / queue.transmit);
            firstQueues.emplace(queue.plugin, queue.queue);
        }
        return firstQueues;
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
            const std::string text = test::ReadStream(in);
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
        const std::string text = test::ReadStream(readme);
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
        const std::string text = test::ReadStream(in);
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
        const std::string open =
            "choose TabSet \"Special Pages Tab\"\npress \"Add Inserts TBItem\"\n";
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

// A model's documents as its window's rules read them: each widget's kind and the window or
// dialog it stands in (the first widget of its name, as the host finds it), each feature's kind,
// options and default, and the rules: DISABLE_ENABLE_FEATURE (one feature tested, the widgets it
// switches off: features that are no choice of options) and DISABLE_ENABLE_SELECTION.
struct DocumentWidget {
    std::string kind;
    std::string window;
    bool hidden = false;       // it or a container below its window is hidden ("Visibility" false)
    bool insensitive = false;  // its definition starts it insensitive
    std::vector<std::string> above = {};  // the names of the elements it stands in, nearest first
    // The script lines that select the notebook pages it stands on, outermost first ("" on none).
    std::string pages = "";
};
struct DocumentFeature {
    std::string kind;  // "Select", "Spin", "Edit" or "" (a widget the rules switch)
    std::vector<std::string> options;
    std::string byDefault;
};
struct DocumentRule {
    std::string type;
    std::string feature;  // the feature its tests read ("?" when they read several)
    bool equal = true;    // holds while the feature is one of `values` (else while it is none)
    std::set<std::string> values;
    std::vector<std::pair<std::string, std::string>> actions;  // feature, option ("" none)
    std::string text;                                          // as the documents write it
};
struct ModelDocuments {
    std::map<std::string, DocumentWidget> widgets;
    std::map<std::string, DocumentFeature> features;
    std::vector<DocumentRule> rules;
    bool has(const std::string& widget) const { return widgets.count(widget) != 0; }
};

std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The documents olderdocs wrote for a model's plugin and for the libraries its GUI definitions
// load, one element a line, the main window's first.
ModelDocuments ReadModelDocuments(const std::string& model)
{
    ModelDocuments documents;
    const fs::path base(KEST_OLDER_DOCUMENTS_DIR);
    std::vector<fs::path> files = {base / model / "xml" / "pMainGuiXMLData.xml"};
    std::set<fs::path> others;
    for (const auto& entry : fs::directory_iterator(base / model / "xml"))
        if (entry.path().filename().string().find("Help") == std::string::npos)
            others.insert(entry.path());
    others.erase(files.front());
    files.insert(files.end(), others.begin(), others.end());
    std::set<std::string> libraries;
    for (std::size_t at = 0; at < files.size(); ++at) {
        std::ifstream in(files[at]);
        std::string window, feature;
        DocumentRule* rule = nullptr;
        std::vector<bool> hiddenAbove;  // the open containers below the window, hidden or not
        // The open elements, by kind and name, outermost first.
        std::vector<std::pair<std::string, std::string>> open;
        for (std::string line; std::getline(in, line);) {
            const std::string loaded = AttributeOf(line, "SharedObjectFilename");
            if (loaded.rfind("lib/lib", 0) == 0 && libraries.insert(loaded.substr(7)).second &&
                fs::exists(base / loaded.substr(7) / "xml")) {
                for (const auto& entry : fs::directory_iterator(base / loaded.substr(7) / "xml"))
                    if (entry.path().filename().string().find("Help") == std::string::npos)
                        files.push_back(entry.path());
            }
            // The elements the line opens and closes, for the containers above each widget.
            int opens = 0;
            std::size_t closes = 0;
            for (std::size_t at = line.find('<'); at != std::string::npos;
                 at = line.find('<', at + 1)) {
                const std::size_t end = line.find('>', at);
                if (at + 1 < line.size() && line[at + 1] == '/') ++closes;
                if (at + 1 < line.size() &&
                    std::isalpha(static_cast<unsigned char>(line[at + 1])) &&
                    end != std::string::npos && line[end - 1] != '/')
                    ++opens;
            }
            // The element the line starts with: its kind and its name (or keyword).
            const std::size_t start = line.find_first_not_of(' ');
            std::string kind, name;
            if (start != std::string::npos && line[start] == '<') {
                const std::size_t after = line.find_first_of(" />", start + 1);
                kind = line.substr(start + 1, after - start - 1);
                name = AttributeOf(line, "Name");
                if (name.empty()) name = AttributeOf(line, "Keyword");
            }
            bool hidden = false;
            if (kind == "Constraint") {
                rule = &documents.rules.emplace_back();
                rule->type = AttributeOf(line, "Type");
            } else if (!name.empty()) {
                if (kind == "Feature") {
                    feature = name;
                    DocumentFeature& entry = documents.features[name];
                    for (const char* choice : {"Select", "Spin", "Edit"})
                        if (line.find(std::string("<") + choice) != std::string::npos)
                            entry.kind = choice;
                    entry.byDefault = AttributeOf(line, "Default");
                } else if (kind == "Option" && documents.features.count(feature) != 0) {
                    documents.features[feature].options.push_back(name);
                } else if (kind == "Test" && rule != nullptr) {
                    rule->feature = rule->text.empty() || rule->feature == name ? name : "?";
                    rule->equal = AttributeOf(line, "State") == "Equal";
                    rule->values.insert(AttributeOf(line, "Value"));
                    rule->text += (rule->text.empty() ? "" : " ") + name +
                                  (rule->equal ? "=" : "!=") + AttributeOf(line, "Value");
                } else if (kind == "Action" && rule != nullptr) {
                    rule->actions.emplace_back(name, AttributeOf(line, "Value"));
                } else if (kind != "Option" && kind != "Test" && kind != "Action") {
                    const bool isWindow = kind == "DialogWindow" || kind == "WindowFrame";
                    if (isWindow) window = name;
                    hidden = !isWindow && (Lowered(AttributeOf(line, "Visibility")) == "false" ||
                                           std::find(hiddenAbove.begin(), hiddenAbove.end(),
                                                     true) != hiddenAbove.end());
                    std::vector<std::string> above;
                    for (auto at = open.rbegin(); at != open.rend(); ++at)
                        above.push_back(at->second);
                    std::string pages;
                    for (std::size_t i = 1; i < open.size(); ++i)
                        if (open[i].first == "NotebookPage" && open[i - 1].first == "NotebookSet")
                            pages += "choose " + Quoted(open[i - 1].second) + " " +
                                     Quoted(open[i].second) + "\n";
                    documents.widgets.emplace(
                        name, DocumentWidget{kind, window, hidden,
                                             Lowered(AttributeOf(line, "Sensitivity")) == "false",
                                             above, pages});
                }
            }
            for (int i = 0; i < opens; ++i) {
                hiddenAbove.push_back(i == 0 && hidden);
                open.emplace_back(i == 0 ? kind : "", i == 0 ? name : "");
            }
            for (std::size_t i = 0; i < closes && !hiddenAbove.empty(); ++i) {
                hiddenAbove.pop_back();
                open.pop_back();
            }
            if (line.find("</Constraint>") != std::string::npos) rule = nullptr;
            if (line.find("</DialogWindow>") != std::string::npos ||
                line.find("</WindowFrame>") != std::string::npos)
                window.clear();
        }
    }
    // A default written as the option's place.
    for (auto& [name, feature] : documents.features) {
        const std::string& given = feature.byDefault;
        if (!given.empty() && std::all_of(given.begin(), given.end(), ::isdigit) &&
            std::stoul(given) < feature.options.size() &&
            std::find(feature.options.begin(), feature.options.end(), given) ==
                feature.options.end())
            feature.byDefault = feature.options[std::stoul(given)];
        if (feature.byDefault.empty() && !feature.options.empty())
            feature.byDefault = feature.options.front();
    }
    return documents;
}

// The lines that select the notebook pages the widget stands on, as a user does before pressing
// it ("" for a widget on no page, or one the documents lack).
std::string PagesOf(const ModelDocuments& documents, const std::string& widget)
{
    const auto found = documents.widgets.find(widget);
    return found == documents.widgets.end() ? "" : found->second.pages;
}

// Whether the window offers the option: its item (where it has one) is neither hidden nor made
// insensitive by the definition.
bool Offered(const ModelDocuments& documents, const std::string& option)
{
    const auto item = documents.widgets.find(option);
    return item == documents.widgets.end() || (!item->second.hidden && !item->second.insensitive);
}

// Whether the rule holds with the option chosen.
bool Holds(const DocumentRule& rule, const std::string& option)
{
    return rule.values.count(option) != 0 ? rule.equal : !rule.equal;
}

// The script line that chooses the feature's option through its control (a check box is on for
// its second option); "" where the window has no control of the feature's name.
std::string ChooseLine(const ModelDocuments& documents, const std::string& feature,
                       const std::string& option)
{
    const auto control = documents.widgets.find(feature);
    if (control == documents.widgets.end()) return "";
    const auto& options = documents.features.at(feature).options;
    if (control->second.kind == "CheckBox")
        return "check " + Quoted(feature) + (option == options.front() ? " off\n" : " on\n");
    return "choose " + Quoted(feature) + " " + Quoted(option) + "\n";
}

// The models whose fax window Print opens (the job type's set-up button does not): their window
// is the job's.
const std::set<std::string> kFaxWindowAtPrint = {"RavelR16"};

// How the user reaches a window of the model ("" for the main window, which the window's mode
// shows): Known with the script that opens it; Hidden where the documents hide the control that
// would open it (the Opalis K5's special pages tab); Unknown where the test knows no way. The job
// type's dialogs open as the job type is chosen, or with its set-up button.
enum class Way { Known, Hidden, Unknown };
Way OpenerOf(const std::string& model, const ModelDocuments& documents, const std::string& window,
             std::string& script)
{
    bool hidden = false;
    const auto first = [&](std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const auto widget = documents.widgets.find(name);
            if (widget == documents.widgets.end()) continue;
            hidden = widget->second.hidden;
            return std::string(name);
        }
        return std::string();
    };
    const auto jobType = [&](const std::string& pattern) {
        const auto types = documents.features.find("JobType");
        if (types == documents.features.end()) return std::string();
        for (const std::string& option : types->second.options)
            if (std::regex_match(option, std::regex(pattern)))
                return "choose JobType " + option + "\n" +
                       (documents.has("JobTypeSetupBtn")
                            ? PagesOf(documents, "JobTypeSetupBtn") + "press JobTypeSetupBtn\n"
                            : "");
        return std::string();
    };
    script.clear();
    if (window == "Main Driver Window") return Way::Known;
    if (window == "AccountingSetupDialog") {
        const std::string button = first({"Accounting Button", "AcctActivate"});
        if (!button.empty()) script = PagesOf(documents, button) + "press " + Quoted(button) + "\n";
    }
    if (window == "BiDiSetupDialog" && !first({"BiDiActivate"}).empty())
        script = PagesOf(documents, "BiDiActivate") + "press BiDiActivate\n";
    if (window == "InstallableOptionsDialog") {
        const std::string button = first({"Installable Options Button", "InstOptActivate"});
        if (!button.empty()) script = PagesOf(documents, button) + "press " + Quoted(button) + "\n";
    }
    if (window == "Advanced Paper Selection Dialog" && !first({"Advanced Paper Item"}).empty())
        script = "choose \"Select Paper Menu\" \"Advanced Paper Item\"\n";
    if (window == "SP Add Insert Dialog" && !first({"Add Inserts TBItem"}).empty())
        script = PagesOf(documents, "Add Inserts TBItem") + "press \"Add Inserts TBItem\"\n";
    if (window == "Add Cover Special Pages Dialog") {
        const std::string item = first({"Covers Item", "Covers Menu Item"});
        if (!item.empty()) script = "choose \"Select Paper Menu\" " + Quoted(item) + "\n";
    }
    if (window == "SavedJobType Dialog" || window == "SavedJobTypeDialog" ||
        window == "SaveToMailbox Dialog")
        script = jobType("Saved");
    if (window == "Lan Fax Window" || window == "Cover Sheet Setup Window") {
        script = kFaxWindowAtPrint.count(model) != 0
                     ? "choose JobType FaxV1\npress \"Print Button\"\n"
                     : jobType("Fax.*");
        if (!script.empty() && window == "Cover Sheet Setup Window")
            script += PagesOf(documents, "LanFax Setup Cover Sheet Button") +
                      "choose \"LanFax Cover Sheet Option\" \"LanFax Cover Sheet\"\n"
                      "press \"LanFax Setup Cover Sheet Button\"\n";
    }
    if (hidden) return Way::Hidden;
    return script.empty() ? Way::Unknown : Way::Known;
}

// Widgets a rule governs that the plugin's own code keeps off while the rules allow them (on the
// models named; every model where none is), each with its reason: their release is not expected
// to enable them.
struct KeptOffByCode {
    std::set<std::string> models;
    std::set<std::string> widgets;
    const char* reason;
};
const KeptOffByCode kKeptOffByCode[] = {
    {{}, {"STMConfirmPass"}, "the store in folder dialog's confirmation waits for a passcode"},
    {{},
     {"Nup1Button"},
     "the pages-per-sheet button of the list's option, one page a sheet once booklet layout goes"},
    {{"OpalisK6", "OpalisK10", "TintaraT3"},
     {"DefUserIDLabel", "DefUserID", "DefUserPasscodeLabel", "DefUserPasscode", "DefAcctLabel",
      "DefAcctID", "DefBillingIDLabel", "DefBillingID", "DefBillingPasscodeLabel",
      "DefBillingPasscode"},
     "the accounting set-up switches on the IDs its system asks for with the default codes"},
};
bool KeptOff(const std::string& model, const std::string& widget)
{
    return std::any_of(std::begin(kKeptOffByCode), std::end(kKeptOffByCode), [&](auto& kept) {
        return (kept.models.empty() || kept.models.count(model) != 0) &&
               kept.widgets.count(widget) != 0;
    });
}

// Dialogs a model's window never opens, each with its reason (in the model's README).
const std::set<std::pair<std::string, std::string>> kNeverOpened = {
    // The job type's set-up button opens nothing for a saved job.
    {"RavelR9", "SavedJobType Dialog"},
};

// The controls of the rules' tests that only a printed job opens: the accounting prompt at Print.
const std::set<std::string> kOpenedByPrint = {"CorvaneJBADialog"};

// A model's rules as its window's controls drive them: the rules that switch a feature's control
// off (those that disable it, or force and disable it), the rules that disable one of its options,
// and the script lines that let a rule go through its control (the rules that switch that control
// off let go first).
struct RuleReleases {
    const std::string& model;
    const ModelDocuments& documents;

    std::vector<const DocumentRule*> lockers(const std::string& feature) const
    {
        std::vector<const DocumentRule*> found;
        for (const DocumentRule& rule : documents.rules)
            if ((rule.type == "DISABLE_ENABLE_FEATURE" ||
                 rule.type == "FORCE_SELECTION_AND_DISABLE") &&
                rule.feature != "?" && !rule.feature.empty() &&
                std::any_of(rule.actions.begin(), rule.actions.end(),
                            [&](auto& action) { return action.first == feature; }))
                found.push_back(&rule);
        return found;
    }
    std::vector<const DocumentRule*> disablers(const std::string& feature,
                                               const std::string& option) const
    {
        std::vector<const DocumentRule*> found;
        for (const DocumentRule& rule : documents.rules)
            if (rule.type == "DISABLE_ENABLE_SELECTION" &&
                std::find(rule.actions.begin(), rule.actions.end(),
                          std::make_pair(feature, option)) != rule.actions.end())
                found.push_back(&rule);
        return found;
    }
    // Whether `release` lets the rule go: the window shows its feature's control and a way to it.
    bool releasable(const DocumentRule& rule) const
    {
        std::string open;
        const auto control = documents.widgets.find(rule.feature);
        return rule.feature != "?" && control != documents.widgets.end() &&
               !control->second.hidden &&
               OpenerOf(model, documents, control->second.window, open) == Way::Known;
    }
    std::string release(const DocumentRule& rule, int depth = 0) const
    {
        return releaseAll({&rule}, depth);
    }
    // The same for rules of one feature at once: an option none of them holds with; "" when the
    // feature offers none.
    std::string releaseAll(const std::vector<const DocumentRule*>& rules, int depth = 0) const
    {
        std::string lines, open;
        const std::string& feature = rules.front()->feature;
        const auto control = documents.widgets.find(feature);
        if (control == documents.widgets.end() || depth > 3) return lines;
        for (const DocumentRule* locker : lockers(feature))
            if (std::find(rules.begin(), rules.end(), locker) == rules.end())
                lines += release(*locker, depth + 1);
        if (OpenerOf(model, documents, control->second.window, open) != Way::Known) return lines;
        for (const std::string& option : documents.features.at(feature).options)
            if (Offered(documents, option) &&
                std::none_of(rules.begin(), rules.end(),
                             [&](const DocumentRule* rule) { return Holds(*rule, option); }))
                return lines + open + ChooseLine(documents, feature, option);
        return "";
    }
};

// Every staged model's rules that switch a widget off (a button, an entry, a label, a list, a
// frame: no choice of options) are driven in the model's window both ways, one run a model: the
// control the rule tests set so that the rule holds (each widget disabled), then so that it does
// not, the other rules that switch the same widget off let go first (each widget enabled). A
// widget the document starts insensitive is the rules' to enable.
TEST_F(OlderWindowLists, EveryRuleThatSwitchesAWidgetDisablesAndEnablesItInTheWindow)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    const std::map<std::string, std::string> firstQueues = useSampleQueuesWithWindows();
    std::size_t driven = 0, models = 0;
    for (const auto& entry : firstQueues) {
        const std::string& model = entry.first;
        const std::string& queue = entry.second;
        SCOPED_TRACE(model);
        const ModelDocuments documents = ReadModelDocuments(model);
        // The queue settings' window, where the installable options and the printer status
        // set-up show; the job's window where Print opens the fax window.
        const bool printOpens = kFaxWindowAtPrint.count(model) != 0;
        std::vector<std::string> arguments = {"-MS", queue};
        if (printOpens) arguments = {"-d" + queue + "-window"};
        std::vector<const DocumentRule*> rules;
        // The widgets each rule switches off (none where it switches choices alone).
        std::map<const DocumentRule*, std::vector<std::string>> targets;
        for (const DocumentRule& rule : documents.rules) {
            // The installable options that let the job types be chosen (the LAN fax, the job
            // storage): each rule that disables a job type, let go on the command line.
            if (rule.type == "DISABLE_ENABLE_SELECTION" && rule.feature != "?" &&
                rule.actions.front().first == "JobType" && rule.equal) {
                for (const std::string& option : documents.features.at(rule.feature).options)
                    if (!Holds(rule, option)) {
                        arguments.push_back("-o" + rule.feature + "=" + option);
                        break;
                    }
            }
            if (rule.type != "DISABLE_ENABLE_FEATURE") continue;
            for (const auto& [target, option] : rule.actions)
                if (documents.features.at(target).kind != "Select" && documents.has(target))
                    targets[&rule].push_back(target);
            if (targets[&rule].empty()) continue;
            if (rule.feature == "?") {
                ADD_FAILURE() << rule.text << ": tests of several features";
                continue;
            }
            std::string opener;
            const auto control = documents.widgets.find(rule.feature);
            // A rule whose feature no control shows, or one the documents hide with the way to
            // it, is the rules' own: nothing the user drives.
            if (control == documents.widgets.end() || control->second.hidden ||
                kOpenedByPrint.count(control->second.window) != 0 ||
                kNeverOpened.count({model, control->second.window}) != 0)
                continue;
            const Way way = OpenerOf(model, documents, control->second.window, opener);
            EXPECT_NE(way, Way::Unknown)
                << "no way to open " << control->second.window << " for " << rule.text;
            if (way == Way::Known) rules.push_back(&rule);
        }
        if (printOpens) arguments.push_back("job.ps");
        const auto switches = [&](const DocumentRule* rule, const std::string& widget) {
            const auto& list = targets[rule];
            return std::find(list.begin(), list.end(), widget) != list.end();
        };
        const RuleReleases rulesOf{model, documents};
        std::string script;
        for (const DocumentRule* rule : rules) {
            // The other rules that switch one of its widgets off: those of other features are
            // let go first; those of its feature may still hold for a widget (the Ravel R4's back
            // cover controls are off whichever covers are chosen).
            std::vector<const DocumentRule*> others;
            for (const DocumentRule* other : rules)
                if (other != rule && std::any_of(targets[rule].begin(), targets[rule].end(),
                                                 [&](auto& t) { return switches(other, t); }))
                    others.push_back(other);
            const DocumentFeature& feature = documents.features.at(rule->feature);
            const auto stillOff = [&](const std::string& target, const std::string& option) {
                return std::any_of(others.begin(), others.end(), [&](auto* other) {
                    return other->feature == rule->feature && switches(other, target) &&
                           Holds(*other, option);
                });
            };
            // The option that makes the rule hold, and the one that lets it go with the fewest
            // of its widgets still off (the default first).
            std::string held, released;
            std::size_t fewest = targets[rule].size() + 1;
            for (const std::string& option : feature.options)
                if (held.empty() && Holds(*rule, option) && Offered(documents, option))
                    held = option;
            std::vector<std::string> candidates = {feature.byDefault};
            candidates.insert(candidates.end(), feature.options.begin(), feature.options.end());
            for (const std::string& option : candidates) {
                if (Holds(*rule, option) || !Offered(documents, option)) continue;
                const std::size_t off =
                    std::count_if(targets[rule].begin(), targets[rule].end(),
                                  [&](auto& target) { return stillOff(target, option); });
                if (off < fewest) {
                    fewest = off;
                    released = option;
                }
            }
            // A rule the window's options cannot make hold (the Opalis K7's back cover alone,
            // which its window does not offer) is driven no further.
            EXPECT_FALSE(released.empty()) << rule->text;
            if (held.empty() || released.empty()) continue;
            script += "# " + rule->text + "\n";
            for (const DocumentRule* other : others)
                if (other->feature != rule->feature) script += rulesOf.release(*other);
            for (const DocumentRule* locker : rulesOf.lockers(rule->feature))
                script += rulesOf.release(*locker);
            std::string opener;
            OpenerOf(model, documents, documents.widgets.at(rule->feature).window, opener);
            script += opener + ChooseLine(documents, rule->feature, held);
            for (const std::string& target : targets[rule])
                script += "expect " + Quoted(target) + " disabled\n";
            script += ChooseLine(documents, rule->feature, released);
            for (const std::string& target : targets[rule]) {
                const bool off = stillOff(target, released) || KeptOff(model, target);
                script += "expect " + Quoted(target) + (off ? " disabled\n" : " enabled\n");
            }
        }
        const std::size_t checked = rules.size();
        if (checked == 0) continue;
        ++models;
        driven += checked;
        const std::string transcript = runScript(arguments, script + "quit\n");
        EXPECT_EQ(transcript.find("script stopped"), std::string::npos)
            << installation.log() << transcript;
    }
    EXPECT_GE(models, 25u);
    RecordProperty("rules", static_cast<int>(driven));
    RecordProperty("models", static_cast<int>(models));
}

// The control whose feature an item of the window sets: the nearest widget it stands in (or
// itself, a radio menu group's head) named after a choice feature with an option of the item's
// name; "" for none. The paper store's features share the advanced paper dialog's option names
// and have no control: the dialog's items are the dialog's features'.
std::string ControlOf(const ModelDocuments& documents, const std::string& item)
{
    const auto widget = documents.widgets.find(item);
    if (widget == documents.widgets.end()) return "";
    std::vector<std::string> names = {item};
    names.insert(names.end(), widget->second.above.begin(), widget->second.above.end());
    for (const std::string& name : names) {
        const auto feature = documents.features.find(name);
        if (feature == documents.features.end() || feature->second.kind != "Select") continue;
        const auto& options = feature->second.options;
        if (std::find(options.begin(), options.end(), item) != options.end()) return name;
    }
    return "";
}

constexpr const char* kSaveQueueSettings = "press \"Save Queue Settings Button\"\n";

// The features the user sets by other means than choosing in their control: the finishing picture
// is clicked (its rows are OlderFinishingPicture's).
const std::set<std::string> kNotChosen = {"FinishingMimic"};

// An option chosen before the rule that disables it holds, and the control `show` wrote for its
// feature once the rule held.
struct TakenAway {
    std::string rule, feature, option;
    bool checkBox;
    std::string checked;  // a check box's state for the option ("on" or "off")
    // The script lines up to the rule's condition set, and those that check and let it go.
    std::string setsIt, checksIt;
};

// Each control shown after its option was taken away (in the order of `rows`) is on another
// option, one the rules leave.
void ExpectEachTakenAway(const std::string& transcript, const std::vector<TakenAway>& rows)
{
    static const std::regex line(R"(^  \S+ (?:"(?:[^"\\]|\\.)*"|\S+): ("(?:[^"\\]|\\.)*"|\S*).*$)");
    std::size_t from = 0;
    for (const TakenAway& row : rows) {
        const std::string head = "> show " + ScriptWord(row.feature) + "\n";
        const std::size_t at = transcript.find(head, from);
        if (at == std::string::npos) {
            ADD_FAILURE() << row.rule << ": " << row.feature << " is not shown";
            return;
        }
        from = at + head.size();
        std::stringstream in(transcript.substr(from));
        std::string text;
        std::getline(in, text);
        std::smatch match;
        if (!std::regex_match(text, match, line)) {
            ADD_FAILURE() << row.rule << ": " << text;
            continue;
        }
        const std::string value = Unquoted(match[1]);
        bool disabled = false;
        while (std::getline(in, text) && text.rfind("    option ", 0) == 0)
            if (text.rfind("    option " + Quoted(value) + " ", 0) == 0)
                disabled = text.find("(disabled)") != std::string::npos;
        // A check box shows its option as on or off (`checked`: on for the option taken away).
        const bool kept = row.checkBox ? value == row.checked : value == row.option || disabled;
        EXPECT_FALSE(kept) << row.rule << ": the window keeps " << row.feature << " on " << value
                           << (disabled ? " (disabled)" : "") << " after " << row.option
                           << " was taken away";
    }
}

// Runs the rows taken away in few window scripts of the model, each row from where the rows before
// it left the window: a row whose choices that window does not let the user make (a control
// another rule locks there, one the code hides) is run again from a fresh window with the rows
// after it, and left out where a fresh window does not let it either, so the rows that stand are
// those the user can drive. The settings saved after a script's first row's choice was taken away
// once more are settings without it, which a job takes (`queue`; none where the window is the
// job's). Returns the rows that stood.
std::size_t OlderWindowLists::takeEachAway(const std::vector<std::string>& arguments,
                                           std::vector<TakenAway> rows, const std::string& save,
                                           const std::string& queue)
{
    static const std::regex stopped(R"(script stopped at line (\d+))");
    std::size_t stood = 0, from = 0;
    for (std::size_t run = 0; from < rows.size() && run <= 2 * rows.size(); ++run) {
        std::string script;
        std::vector<std::size_t> ends;  // each row's last line
        for (std::size_t r = from; r < rows.size(); ++r) {
            script += rows[r].setsIt + rows[r].checksIt;
            ends.push_back(
                static_cast<std::size_t>(std::count(script.begin(), script.end(), '\n')));
        }
        script += rows[from].setsIt;
        fs::remove(installation.root() / ".settings");
        const std::string transcript =
            runScript(arguments, script + (queue.empty() ? "quit\n" : save));
        std::smatch match;
        const std::vector<TakenAway> tried(rows.begin() + static_cast<std::ptrdiff_t>(from),
                                           rows.end());
        if (!std::regex_search(transcript, match, stopped)) {
            ExpectEachTakenAway(transcript, tried);
            stood += tried.size();
            from = rows.size();
            if (queue.empty()) break;
            const TakenAway& first = tried.front();
            EXPECT_EQ(installation.readFile(".settings")
                          .find("<Feature Keyword=" + Quoted(first.feature) +
                                " Value=" + Quoted(first.option) + "/>"),
                      std::string::npos)
                << "the settings keep " << first.feature << "=" << first.option << " that "
                << first.rule << " disables";
            fs::rename(installation.root() / ".settings", installation.root() / "taken.settings");
            last = installation.run({"-d" + queue, "-oNoUi", "-os=taken.settings", "job.ps"},
                                    environment);
            EXPECT_EQ(last.exitStatus, 0) << installation.log();
            break;
        }
        const std::size_t line = std::stoul(match[1]);
        std::stringstream in(script);
        std::string text;
        for (std::size_t at = 0; at < line && std::getline(in, text);) ++at;
        // What a row checks failing is the table's finding, not a row left out.
        if (text.rfind("expect ", 0) == 0 || text.rfind("show ", 0) == 0) {
            ADD_FAILURE() << installation.log() << transcript;
            return stood;
        }
        const std::size_t failed = static_cast<std::size_t>(
            std::lower_bound(ends.begin(), ends.end(), line) - ends.begin());
        ExpectEachTakenAway(transcript,
                            std::vector<TakenAway>(tried.begin(), tried.begin() + failed));
        stood += std::min(failed, tried.size());
        // A stop in the first row's lines run again at the end leaves its settings unchecked.
        from += failed == 0 ? 1 : failed;
    }
    EXPECT_GE(from, rows.size()) << "the rows taken away do not run: " << rows.size() - from
                                 << " left";
    return stood;
}

// Every staged model's rules that disable an option (DISABLE_ENABLE_SELECTION, tests of one
// feature) lock every widget that sets the option's feature to it: the item of the option in the
// feature's own list, radio menu group or radio buttons, or the feature's check box where the
// option is the one it turns to. One run a model in its queue settings (`-MS`), the rows read
// from its staged documents: the rule's control set so that the rule holds (each widget locked),
// then so that it does not (each widget enabled where no other rule of the option may hold: those
// of other features are let go first through their controls).
TEST_F(OlderWindowLists, EveryRuleThatDisablesAnOptionLocksEveryWidgetThatSetsIt)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    const std::map<std::string, std::string> firstQueues = useSampleQueuesWithWindows();
    std::size_t rows = 0, models = 0, boxes = 0, taken = 0;
    for (const auto& [model, queue] : firstQueues) {
        SCOPED_TRACE(model);
        const ModelDocuments documents = ReadModelDocuments(model);
        const RuleReleases rulesOf{model, documents};
        // The queue settings' window; the job's window where Print opens the fax window.
        const bool printOpens = kFaxWindowAtPrint.count(model) != 0;
        std::vector<std::string> arguments = {"-MS", queue};
        if (printOpens) arguments = {"-d" + queue + "-window"};
        // The installable options that let the job types be chosen, on the command line.
        for (const DocumentRule& rule : documents.rules)
            if (rule.type == "DISABLE_ENABLE_SELECTION" && rule.feature != "?" &&
                rule.actions.front().first == "JobType" && rule.equal)
                for (const std::string& option : documents.features.at(rule.feature).options)
                    if (!Holds(rule, option)) {
                        arguments.push_back("-o" + rule.feature + "=" + option);
                        break;
                    }
        if (printOpens) arguments.push_back("job.ps");
        std::string script;
        std::size_t checked = 0;
        // The rows whose option is chosen before the rule's condition is set.
        std::vector<TakenAway> takenAway;
        // The first row's option and rule on the command line, in that order.
        std::vector<std::string> refused;
        for (const DocumentRule& rule : documents.rules) {
            if (rule.type != "DISABLE_ENABLE_SELECTION" || rule.feature == "?") continue;
            // The widgets that set each option the rule disables: its item in the feature's own
            // control, or the feature's check box (which turns the feature to the option it is
            // not on: the default's other option).
            struct Locked {
                std::string widget, feature, option;
            };
            std::vector<Locked> locked;
            for (const auto& [feature, option] : rule.actions) {
                const DocumentFeature& target = documents.features.at(feature);
                const auto box = documents.widgets.find(feature);
                if (ControlOf(documents, option) == feature) {
                    locked.push_back({option, feature, option});
                } else if (box != documents.widgets.end() && box->second.kind == "CheckBox" &&
                           target.options.size() == 2 && option != target.byDefault) {
                    locked.push_back({feature, feature, option});
                    ++boxes;
                }
            }
            if (locked.empty()) continue;
            // A rule whose feature no control shows, or one the documents hide with the way to
            // it, is the rules' own: nothing the user drives.
            const auto control = documents.widgets.find(rule.feature);
            if (control == documents.widgets.end() || control->second.hidden ||
                kOpenedByPrint.count(control->second.window) != 0 ||
                kNeverOpened.count({model, control->second.window}) != 0)
                continue;
            std::string opener;
            const Way way = OpenerOf(model, documents, control->second.window, opener);
            EXPECT_NE(way, Way::Unknown)
                << "no way to open " << control->second.window << " for " << rule.text;
            if (way != Way::Known) continue;
            // The option that makes the rule hold, and the one that lets it go (the default
            // first).
            const DocumentFeature& feature = documents.features.at(rule.feature);
            std::string held, released;
            for (const std::string& option : feature.options)
                if (held.empty() && Holds(rule, option) && Offered(documents, option))
                    held = option;
            std::vector<std::string> candidates = {feature.byDefault};
            candidates.insert(candidates.end(), feature.options.begin(), feature.options.end());
            for (const std::string& option : candidates)
                if (released.empty() && !Holds(rule, option) && Offered(documents, option))
                    released = option;
            if (held.empty() || released.empty()) continue;
            script += "# " + rule.text + "\n";
            // What keeps the rule's control or its two options from the user goes first.
            std::string letGo;
            for (const DocumentRule* locker : rulesOf.lockers(rule.feature))
                letGo += rulesOf.release(*locker);
            for (const std::string& option : {held, released})
                for (const DocumentRule* other : rulesOf.disablers(rule.feature, option))
                    if (other->feature != rule.feature) letGo += rulesOf.release(*other);
            script += letGo + opener + ChooseLine(documents, rule.feature, held);
            for (const Locked& each : locked)
                script += "expect " + Quoted(each.widget) + " disabled\n";
            script += ChooseLine(documents, rule.feature, released);
            // The other rules of each disabled option (the rule's option may have set their
            // features: a one-way selection stays) let go where their control allows, and the
            // rule's option let go once more; an option another rule may still disable is not
            // expected back.
            std::set<std::string> stillOff;
            std::map<std::string, std::vector<const DocumentRule*>> othersByFeature;
            for (const Locked& each : locked)
                for (const DocumentRule* other : rulesOf.disablers(each.feature, each.option)) {
                    if (other == &rule) continue;
                    if (other->feature == rule.feature) {
                        if (Holds(*other, released)) stillOff.insert(each.widget);
                    } else if (rulesOf.releasable(*other)) {
                        auto& group = othersByFeature[other->feature];
                        if (std::find(group.begin(), group.end(), other) == group.end())
                            group.push_back(other);
                    } else {
                        stillOff.insert(each.widget);
                    }
                }
            std::string others;
            for (const auto& [otherFeature, group] : othersByFeature) {
                const std::string lines = rulesOf.releaseAll(group);
                if (!lines.empty()) {
                    others += lines;
                    continue;
                }
                // No option of that feature lets them all go.
                for (const Locked& each : locked)
                    for (const DocumentRule* other : rulesOf.disablers(each.feature, each.option))
                        if (other->feature == otherFeature) stillOff.insert(each.widget);
            }
            if (!others.empty())
                script += others + opener + ChooseLine(documents, rule.feature, released);
            std::vector<const Locked*> back;
            for (const Locked& each : locked)
                if (stillOff.count(each.widget) == 0 && Offered(documents, each.widget) &&
                    !KeptOff(model, each.widget)) {
                    script += "expect " + Quoted(each.widget) + " enabled\n";
                    back.push_back(&each);
                }
            checked += locked.size();
            // Each option back chosen, then the rule's condition set again: the rule takes the
            // choice away (its widget locked, the control on an option the rules leave), and the
            // rule let go once more. Not where the option itself keeps the condition from the user
            // (a rule of the option that disables it or locks its control).
            for (const Locked* each : back) {
                const auto blocks = [&](const DocumentRule& other) {
                    return other.feature == each->feature && Holds(other, each->option) &&
                           std::any_of(other.actions.begin(), other.actions.end(), [&](auto& a) {
                               return a.first == rule.feature &&
                                      (a.second == held ||
                                       other.type != "DISABLE_ENABLE_SELECTION");
                           });
                };
                // A rule that may keep the rule's option or control from the user once the option
                // is chosen: one that tests the option's feature, one of its family (the paper
                // families' features have their options in number alike) or several features.
                std::vector<const DocumentRule*> keepers = rulesOf.lockers(rule.feature);
                for (const DocumentRule* other : rulesOf.disablers(rule.feature, held))
                    keepers.push_back(other);
                const std::size_t choices = documents.features.at(each->feature).options.size();
                const auto keeps = [&](const DocumentRule* other) {
                    const auto tested = documents.features.find(other->feature);
                    return other->feature != rule.feature &&
                           (tested == documents.features.end() ||
                            tested->second.options.size() == choices);
                };
                const auto lockedBy = rulesOf.lockers(each->feature);
                std::string open;
                const auto control = documents.widgets.find(each->feature);
                if (std::any_of(documents.rules.begin(), documents.rules.end(), blocks) ||
                    std::any_of(keepers.begin(), keepers.end(), keeps) ||
                    std::any_of(lockedBy.begin(), lockedBy.end(),
                                [&](const DocumentRule* r) {
                                    return r->feature == rule.feature && Holds(*r, released);
                                }) ||
                    control == documents.widgets.end() || kNotChosen.count(each->feature) != 0 ||
                    !Offered(documents, each->feature) ||
                    kOpenedByPrint.count(control->second.window) != 0 ||
                    OpenerOf(model, documents, control->second.window, open) != Way::Known)
                    continue;
                const bool box = control->second.kind == "CheckBox";
                takenAway.push_back(
                    {rule.text, each->feature, each->option, box,
                     each->option == documents.features.at(each->feature).options.front() ? "off"
                                                                                          : "on",
                     "# " + rule.text + "\n" + letGo + open +
                         ChooseLine(documents, each->feature, each->option) + opener +
                         ChooseLine(documents, rule.feature, held),
                     "expect " + Quoted(each->widget) + " disabled\nshow " + Quoted(each->feature) +
                         "\n" + opener + ChooseLine(documents, rule.feature, released)});
            }
            if (refused.empty())
                refused = {"-o" + locked.front().feature + "=" + locked.front().option,
                           "-o" + rule.feature + "=" + held};
        }
        if (checked == 0) continue;
        ++models;
        rows += checked;
        // The settings the window saves after all of it are settings a job takes (a plain job:
        // a fax job would wait for its recipients).
        const std::string plainJob =
            documents.has("JobType")
                ? ChooseLine(documents, "JobType", documents.features.at("JobType").byDefault)
                : "";
        fs::remove(installation.root() / ".settings");
        const std::string transcript =
            runScript(arguments, script + plainJob + (printOpens ? "quit\n" : kSaveQueueSettings));
        EXPECT_EQ(transcript.find("script stopped"), std::string::npos)
            << installation.log() << transcript;
        if (!printOpens)
            fs::rename(installation.root() / ".settings", installation.root() / "saved.settings");
        taken += takeEachAway(arguments, takenAway, plainJob + kSaveQueueSettings,
                              printOpens ? std::string() : queue);
        if (printOpens) continue;
        last =
            installation.run({"-d" + queue, "-oNoUi", "-os=saved.settings", "job.ps"}, environment);
        EXPECT_EQ(last.exitStatus, 0) << installation.log();
        // What the window locks, the command line does not print, the option given before the
        // rule's condition: it refuses it naming the rule, or prints the option the rules put
        // in its place (a one-way selection that follows the rule's option), saying so.
        std::vector<std::string> given = {"-d" + queue, "-oNoUi"};
        given.insert(given.end(), refused.begin(), refused.end());
        given.push_back("job.ps");
        last = installation.run(given, environment);
        const std::string option = refused.front().substr(2);
        const bool refusedByTheRule = installation.logContains(
            "option refused: " + option +
            " is not allowed by the model's rules (DISABLE_ENABLE_SELECTION ");
        const bool changed = installation.logContains(option + " changed to ");
        EXPECT_TRUE(refusedByTheRule ? last.exitStatus == 1 : changed && last.exitStatus == 0)
            << installation.log();
    }
    EXPECT_GE(models, 29u);
    EXPECT_GE(boxes, 1u);
    RecordProperty("rows", static_cast<int>(rows));
    RecordProperty("taken away", static_cast<int>(taken));
    RecordProperty("models", static_cast<int>(models));
    std::cout << "options the rules disable, by the widgets that set them: " << rows << " rows of "
              << models << " models (" << boxes << " check boxes), " << taken
              << " of them chosen before the rule\n";
}

// Whether the model's documents carry the fax window and its job types offer a fax.
bool FaxesInItsWindow(const ModelDocuments& documents)
{
    const auto types = documents.features.find("JobType");
    return documents.has("Lan Fax Window") && types != documents.features.end() &&
           std::any_of(types->second.options.begin(), types->second.options.end(),
                       [](const std::string& option) { return option.rfind("Fax", 0) == 0; });
}

// Every staged model (of `firstQueues`) that faxes in its window has a row, and every row's model
// faxes.
template <typename Row, std::size_t N>
void ExpectARowForEveryModelFaxingInItsWindow(const std::map<std::string, std::string>& firstQueues,
                                              const Row (&rows)[N])
{
    for (const auto& entry : firstQueues) {
        const bool faxes = FaxesInItsWindow(ReadModelDocuments(entry.first));
        EXPECT_EQ(faxes, std::any_of(std::begin(rows), std::end(rows),
                                     [&](auto& row) { return entry.first == row.model; }))
            << entry.first << (faxes ? " faxes and has no row" : " has a row and no fax");
    }
}

// The arguments of a run on `queue` whose window opens the fax window: the LAN fax installed where
// a rule takes the fax job type away without it, and job.ps.
std::vector<std::string> FaxWindowArguments(const ModelDocuments& documents,
                                            const std::string& queue)
{
    std::vector<std::string> arguments = {queue};
    for (const DocumentRule& rule : documents.rules)
        if (rule.type == "DISABLE_ENABLE_SELECTION" && rule.feature == "InstOptLanFax")
            for (const std::string& option : documents.features.at(rule.feature).options)
                if (!Holds(rule, option)) {
                    arguments.push_back("-oInstOptLanFax=" + option);
                    break;
                }
    arguments.push_back("job.ps");
    return arguments;
}

// A fax job with its cover sheet, set up in the model's window as a user does: the fax window
// opened (the LAN fax installed where the model asks for it), a recipient added, the cover sheet
// chosen and its set-up opened, the custom text and the sender's details filled in (the cover
// sheet dialog's own combo boxes, or its check boxes and the sender window), OK, OK, Print. The
// job carries the cover sheet as the model's print road sends it: the ticket's cover sheet line,
// or the cover sheet page with the custom text and the sender. One row a staged model whose
// documents carry the fax window and whose job types offer a fax.
TEST_F(OlderWindowLists, TheLanFaxCoverSheetIsSetUpInTheWindowAndGoesWithTheFax)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    struct FaxRow {
        const char* model;
        bool page;  // the road writes the cover sheet page (else the ticket's line alone)
    };
    const FaxRow rows[] = {
        {"OpalisProK2", false}, {"OpalisK3", false},  {"OpalisK4", false},  {"OpalisK6", false},
        {"OpalisK7", false},    {"OpalisK8", false},  {"OpalisK9", false},  {"OpalisK10", true},
        {"OpalisK11", false},   {"OpalisK12", false}, {"OpalisK13", false}, {"OpalisK14", true},
        {"OpalisK15", true},    {"OpalisK16", true},  {"OpalisK17", true},  {"RavelR4", false},
        {"RavelR6", false},     {"RavelR16", false},  {"TintaraT2", false}, {"TintaraT3", true},
    };
    const std::map<std::string, std::string> firstQueues = useSampleQueuesWithWindows();
    ExpectARowForEveryModelFaxingInItsWindow(firstQueues, rows);
    for (const FaxRow& row : rows) {
        SCOPED_TRACE(row.model);
        const auto queue = firstQueues.find(row.model);
        ASSERT_NE(queue, firstQueues.end()) << "not staged";
        const ModelDocuments documents = ReadModelDocuments(row.model);
        std::vector<std::string> arguments =
            FaxWindowArguments(documents, "-d" + queue->second + "-window");
        std::string script;
        ASSERT_EQ(OpenerOf(row.model, documents, "Lan Fax Window", script), Way::Known);
        script += std::string(kAddFaxRecipientAnn) +
                  PagesOf(documents, "LanFax Setup Cover Sheet Button") +
                  "choose \"LanFax Cover Sheet Option\" \"LanFax Cover Sheet\"\n"
                  "press \"LanFax Setup Cover Sheet Button\"\n";
        const std::string sender =
            "type \"Sender Fax Name\" Bob\ntype \"Sender Fax Number\" \"55-2\"\n"
            "type \"Sender Fax Organization\" Acme\ntype \"Sender Fax Tel Number\" \"55-3\"\n"
            "type \"Sender Fax Email Addr\" bob@example.com\n";
        if (documents.has("Show Rcpt Info Checkbox"))
            script +=
                "check \"Show Rcpt Info Checkbox\" on\n"
                "choose \"Show Rcpt Info\" \"Show Custom Text\"\n"
                "type \"Cover Sheet Custom Text\" \"To the team\"\n"
                "check \"Show Sender Info Checkbox\" on\n"
                "press \"Sender Properties Button\"\n" +
                sender + "press \"LanFaxSender OK Button\"\n";
        else
            script +=
                "choose \"Show Rcpt Info\" ShowCustomText\n"
                "type \"Cover Sheet Custom Text\" \"To the team\"\n"
                "choose \"Show Sender Info\" ShowSenderInfo\n" +
                sender;
        script +=
            "press \"LanFaxCover OK Button\"\npress \"LanFax OK Button\"\n"
            "press \"Print Button\"\n";
        fs::remove(installation.root() / "spooler" / "job");
        const std::string transcript = runScript(arguments, script);
        EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
        if (!fs::exists(installation.root() / "spooler" / "job")) {
            ADD_FAILURE() << "nothing printed";
            continue;
        }
        const std::string job = installation.readFile("spooler/job");
        EXPECT_NE(job.find("551"), std::string::npos) << "no fax to Ann";
        if (row.page) {
            EXPECT_NE(job.find("%%Page: FaxCover 1"), std::string::npos) << job;
            EXPECT_TRUE(std::regex_search(job, std::regex(R"(/RecipientName +\(To the team\))")));
            EXPECT_TRUE(std::regex_search(job, std::regex(R"(/SenderName +\(Bob\))")));
            EXPECT_TRUE(std::regex_search(job, std::regex(R"(/SenderCompany +\(Acme\))")));
        } else {
            EXPECT_NE(job.find("OID_ATT_FAX_COVER_SHEET TRUE;"), std::string::npos) << job;
        }
    }
}

// What `show WINDOW` listed at the show at or after `from`: the window's line and its controls,
// up to the next action ("" when there is none).
std::string WindowListing(const std::string& transcript, const std::string& window,
                          std::size_t from = 0)
{
    const std::string head = "> show " + Quoted(window) + "\n";
    const std::size_t at = transcript.find(head, from);
    if (at == std::string::npos) return "";
    const std::size_t end = transcript.find("\n> ", at + head.size());
    return transcript.substr(at + head.size(), end == std::string::npos
                                                   ? std::string::npos
                                                   : end + 1 - at - head.size());
}

// The fax lines of a job: its lines that name the fax or the credit card, in order.
std::string FaxLines(const std::string& job)
{
    std::string lines;
    std::istringstream in(job);
    for (std::string line; std::getline(in, line);)
        if (line.find("FAX") != std::string::npos || line.find("CREDIT_CARD") != std::string::npos)
            lines += line + "\n";
    return lines;
}

// The fax window's options page Defaults puts the page back as a fresh window shows it, whether
// the model's features hold its options or only its controls do (the fax lines then read the
// controls): every control of the page the user can change changed (in its document order, so
// that a choice that enables others comes first), the page's "Defaults Button" pressed by its
// page's path, and the whole window listed as a fresh window lists it (its pages' controls, their
// values and sensitivity), the job's fax lines a fresh window's. One row a staged model whose fax
// window's options page has the Defaults (the LAN fax libraries' windows).
TEST_F(OlderWindowLists, TheFaxOptionsDefaultsShowAFreshWindowAndPrintItsFax)
{
    const std::string page = "choose \"Lan Fax TabSet\" \"LanFax Options Tab\"\n";
    const std::map<std::string, std::string> firstQueues = useSampleQueuesWithWindows();
    std::size_t rows = 0;
    for (const auto& [model, queue] : firstQueues) {
        const ModelDocuments documents = ReadModelDocuments(model);
        if (PagesOf(documents, "Defaults Button") != page) continue;
        SCOPED_TRACE(model);
        ++rows;
        std::string open;
        ASSERT_EQ(OpenerOf(model, documents, "Lan Fax Window", open), Way::Known);
        open += std::string(kAddFaxRecipientAnn) + page;
        const std::vector<std::string> arguments =
            FaxWindowArguments(documents, "-d" + queue + "-window");
        // The controls of the page that the user can change.
        std::set<std::string> controls;
        for (const auto& [name, widget] : documents.widgets)
            if (widget.pages == page && IsInput(widget.kind) && !widget.hidden)
                controls.insert(name);
        std::string shown;
        for (const std::string& control : controls) shown += "show " + Quoted(control) + "\n";
        const std::string print = "press \"LanFax OK Button\"\npress \"Print Button\"\n";

        fs::remove(installation.root() / "spooler" / "job");
        const std::string fresh =
            runScript(arguments, open + "show \"Lan Fax Window\"\n" + shown + print);
        ASSERT_TRUE(ScriptRanThrough(installation, last, fresh));
        ASSERT_TRUE(fs::exists(installation.root() / "spooler" / "job")) << "nothing printed";
        const std::string freshJob = installation.readFile("spooler/job");
        const std::string freshWindow = WindowListing(fresh, "Lan Fax Window");

        std::string changes;
        for (const ShownControl& control : ControlsShown(fresh, "Lan Fax Window"))
            if (controls.count(control.name) != 0) changes += Changed(control, fresh);
        EXPECT_FALSE(changes.empty()) << "nothing to change";
        fs::remove(installation.root() / "spooler" / "job");
        const std::string reset =
            runScript(arguments, open + changes +
                                     "show \"Lan Fax Window\"\n"
                                     "press \"Lan Fax Window/LanFax Options Tab/Defaults Button\"\n"
                                     "show \"Lan Fax Window\"\n" +
                                     print);
        ASSERT_TRUE(ScriptRanThrough(installation, last, reset));
        const std::size_t pressed = reset.find("> press \"Lan Fax Window/LanFax Options Tab/");
        EXPECT_NE(WindowListing(reset, "Lan Fax Window"), freshWindow) << "the changes show";
        EXPECT_EQ(WindowListing(reset, "Lan Fax Window", pressed), freshWindow);
        ASSERT_TRUE(fs::exists(installation.root() / "spooler" / "job")) << "nothing printed";
        EXPECT_EQ(FaxLines(installation.readFile("spooler/job")), FaxLines(freshJob));
    }
    EXPECT_GE(rows, 5u) << "the LAN fax libraries' windows";
}

// The printer's directory as each model's fax window meets it, with printer status on: one
// snmpd on loopback serving the printer's objects and one slapd on loopback as the directory the
// printer names. One row a staged model that faxes in its window.
//
// What "LDAP PB Status" shows once the fax window has opened: the answering directory's server,
// "Enabled" as the window starts it, or "Unavailable" where the printer's status lists no
// directory section (the LDAP source is switched off and "More Info..." hidden).
enum class DirectoryShown { Server, Enabled, Unavailable };

struct FaxDirectoryRow {
    const char* model;
    DirectoryShown shown;
    // The printer names its directory server followed by "." and a port, which the model cuts off.
    bool portAfterDot = false;
    // Where the fax window is a LAN fax library's: what "LDAP PB Status" shows when the window
    // opens without a status session (libKSTarn switches the LDAP source off, liblanfax leaves
    // the window as it is and its "More Info..." does nothing).
    const char* withoutStatus = nullptr;
};

const FaxDirectoryRow kFaxDirectoryRows[] = {
    {"OpalisProK2", DirectoryShown::Server},
    {"OpalisK3", DirectoryShown::Server},
    {"OpalisK4", DirectoryShown::Server},
    {"OpalisK6", DirectoryShown::Server},
    {"OpalisK7", DirectoryShown::Server},
    {"OpalisK8", DirectoryShown::Server},
    {"OpalisK9", DirectoryShown::Server},
    {"OpalisK10", DirectoryShown::Server, true},
    {"OpalisK11", DirectoryShown::Server},
    {"OpalisK12", DirectoryShown::Server},
    {"OpalisK13", DirectoryShown::Server},
    {"OpalisK14", DirectoryShown::Enabled, false, "Unavailable"},
    {"OpalisK15", DirectoryShown::Enabled, false, "Unavailable"},
    {"OpalisK16", DirectoryShown::Enabled, false, "Unavailable"},
    {"OpalisK17", DirectoryShown::Enabled, false, "Enabled"},
    {"RavelR4", DirectoryShown::Server},
    {"RavelR6", DirectoryShown::Unavailable},
    {"RavelR16", DirectoryShown::Unavailable, false, "Enabled"},
    {"TintaraT2", DirectoryShown::Server},
    {"TintaraT3", DirectoryShown::Server, true},
};

// The entries of "LDAP Info Dialog" that show one private object of the printer each: the object
// below the model's enterprise arc and the value the test's printer gives it.
struct DirectoryInfoObject {
    const char* entry;
    const char* arcs;
    const char* value;
};
const DirectoryInfoObject kDirectoryInfoObjects[] = {
    {"Login Name", "8.74.6.2.1.9.7.155.122.1", "cn=reader"},
    {"LDAP Search Directory Root", "8.74.6.2.1.9.7.155.118.1", "ou=people,dc=kest,dc=test"},
    {"LDAP HostPort", "8.74.6.2.1.9.7.155.114.11", "ldap.kest.test:389"},
    {"Name", "8.74.6.2.1.9.7.155.384.80", "cn"},
    {"Email", "8.74.6.2.1.9.7.155.384.81", "mail"},
    {"Bus Phone", "8.74.6.2.1.9.7.155.384.83", "telephoneNumber"},
    {"Bus Addr", "8.74.6.2.1.9.7.155.384.84", "postalAddress"},
    {"Office", "8.74.6.2.1.9.7.155.384.85", "physicalDeliveryOfficeName"},
    {"LDAP City", "8.74.6.2.1.9.7.155.384.86", "l"},
    {"LDAP State", "8.74.6.2.1.9.7.155.384.87", "st"},
    {"LDAP ZipCode", "8.74.6.2.1.9.7.155.384.88", "postalCode"},
    {"LDAP Country", "8.74.6.2.1.9.7.155.384.89", "c"},
    {"LDAP Fax", "8.74.6.2.1.9.7.155.384.91", "facsimileTelephoneNumber"},
};

// The status objects a model's documents declare: each section's object identifiers in order.
std::map<std::string, std::vector<std::string>> DeclaredStatusObjects(const std::string& model)
{
    std::map<std::string, std::vector<std::string>> objects;
    std::ifstream in(fs::path(KEST_OLDER_DOCUMENTS_DIR) / model / "xml" / "pMainGuiXMLData.xml");
    for (std::string line; std::getline(in, line);)
        if (line.find("<AddBiDiOID ") != std::string::npos)
            objects[AttributeOf(line, "BiDiSection")].push_back(AttributeOf(line, "OIDValue"));
    return objects;
}

// The maker's enterprise arc ("1.3.6.1.4.1.N") of the private objects a model's documents
// declare; "" where they declare none.
std::string DeclaredEnterpriseArc(const std::map<std::string, std::vector<std::string>>& objects)
{
    static const std::regex privateObject(R"(^(1\.3\.6\.1\.4\.1\.\d+)\.)");
    for (const auto& [section, oids] : objects)
        for (const std::string& oid : oids) {
            std::smatch match;
            if (std::regex_search(oid, match, privateObject)) return match[1];
        }
    return "";
}

// The value a `show` transcript gives an entry (its text after the name, quoted unless plain);
// false when the transcript does not show it.
bool ShownText(const std::string& transcript, const std::string& entry, std::string& text)
{
    const std::regex shown("(^|\\n)\\s*\\w+ (\"" + entry + "\"|" + entry + "):? ?(.*)");
    std::smatch match;
    if (!std::regex_search(transcript, match, shown)) return false;
    text = match[3];
    return true;
}

// The script line that shows the fax window's preferences, where the directory's status and
// "More Info..." stand: their own dialog's button, or the window's tab.
std::string PreferencesOpener(const ModelDocuments& documents)
{
    return documents.has("LanFax Preferences Button")
               ? "press \"LanFax Preferences Button\"\n"
               : "choose \"Lan Fax TabSet\" \"LanFax Preferences Tab\"\n";
}

class OlderFaxDirectory : public OlderWindowLists {
  protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OlderWindowLists::SetUp());
        installation.setBuildPolicy(BuildPolicy::Plain);
        test::SnmpAgentAccount v2only;
        v2only.v3 = false;
        agent = std::make_unique<test::SnmpAgent>("", v2only);
        ASSERT_TRUE(agent->running());
        directory = std::make_unique<test::SlapdServer>(
            std::vector<test::DirectoryPerson>{{"Smith", "Ann", "55-1", "55-9", "ann@kest.test"}});
        ASSERT_TRUE(directory->running());
        environment["KEST_SnmpTimeout"] = "2000";
        environment["KEST_SnmpRetries"] = "1";
        // Every sample queue with printer status on, its printer the agent.
        std::vector<OlderSampleQueue> queues;
        statusOffQueues = OlderSampleQueuesText(agent->address(), queues);
        useQueues(std::regex_replace(statusOffQueues,
                                     std::regex(R"(Keyword="BiDiActivation" Value="BiDiDisabled")"),
                                     R"(Keyword="BiDiActivation" Value="BiDiEnabled")"));
        for (const OlderSampleQueue& queue : queues) {
            fs::create_directories(installation.root() / "spool" / queue.transmit);
            firstQueues.emplace(queue.plugin, queue.queue);
        }
        installation.writeFile("job.ps",
                               "%!PS-Adobe-3.0\n%%Pages: 1\n%%EndComments\n%%Page: 1 1\n"
                               "showpage\n%%EOF\n");
    }

    // The private objects of the printer a row's model reads, by object identifier: those of
    // "LDAP Info Dialog" below the model's own arc, and the directory section the model declares
    // naming the test's slapd (where a model's section shares an object with the dialog, the
    // printer gives it the section's value).
    std::map<std::string, std::string> printerObjects(const FaxDirectoryRow& row) const
    {
        std::map<std::string, std::string> values;
        const auto objects = DeclaredStatusObjects(row.model);
        const std::string arc = DeclaredEnterpriseArc(objects);
        if (!arc.empty())
            for (const DirectoryInfoObject& object : kDirectoryInfoObjects)
                values[arc + "." + object.arcs] = object.value;
        const auto section = objects.find("qzuSvcMonServiceDetailTableLDAP");
        if (section != objects.end() && section->second.size() >= 2) {
            values[section->second[0]] = directory->address() + (row.portAfterDot ? ".389" : "");
            values[section->second[1]] = test::SlapdServer::kBase;
        }
        return values;
    }

    // Runs the model's window with its printer answering (a tray, the console and
    // `printerObjects`): the fax window opened as a user does and its preferences shown, then
    // `script`, and the fax window cancelled (no job: where Print opened it, Print is cancelled
    // too). The transcript.
    std::string runWithDirectory(const FaxDirectoryRow& row, const std::string& script)
    {
        std::string table =
            "1.3.6.1.2.1.43.8.2.1.13.1.1 string Tray 1\n"
            "1.3.6.1.2.1.43.8.2.1.10.1.1 integer 100\n"
            "1.3.6.1.2.1.43.16.5.1.2.1.1 string Ready\n";
        for (const auto& [oid, value] : printerObjects(row))
            table += oid + " string " + value + "\n";
        agent->setTable(table);
        const ModelDocuments documents = ReadModelDocuments(row.model);
        std::string opener;
        EXPECT_EQ(OpenerOf(row.model, documents, "Lan Fax Window", opener), Way::Known);
        return runScript(
            FaxWindowArguments(documents, "-d" + firstQueues.at(row.model) + "-window"),
            opener + "expect \"Lan Fax Window\" shown\n" + PreferencesOpener(documents) + script +
                "press \"LanFax Cancel Button\"\nquit\n");
    }

    // Whether the row's run went through its script: no step stopped it, and kestrun ended with 0
    // (1 where the model's Print opened the fax window: the print it asked for went with the
    // window's Cancel).
    ::testing::AssertionResult ranThrough(const FaxDirectoryRow& row, const std::string& transcript)
    {
        const int status = kFaxWindowAtPrint.count(row.model) != 0 ? 1 : 0;
        if (last.exitStatus == status && transcript.find("script stopped") == std::string::npos)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "status " << last.exitStatus << "\n"
                                             << installation.log() << transcript;
    }

    void useQueues(const std::string& text)
    {
        fs::remove(installation.root() / "db" / "que.zdb");
        installation.writeQueues(text);
    }

    std::unique_ptr<test::SnmpAgent> agent;
    std::unique_ptr<test::SlapdServer> directory;
    std::map<std::string, std::string> firstQueues;
    std::string statusOffQueues;  // the sample queues as the models keep them: printer status off
};

// "More Info..." of the fax window shows the printer's directory settings: each entry the private
// object the printer gives below the maker's enterprise arc of the model's own documents, the
// server type the agent's system description, the backup host left empty; "Close" closes it. A
// model whose printer lists no directory offers no "More Info...".
TEST_F(OlderFaxDirectory, MoreInfoShowsThePrintersDirectorySettings)
{
    ExpectARowForEveryModelFaxingInItsWindow(firstQueues, kFaxDirectoryRows);
    for (const FaxDirectoryRow& row : kFaxDirectoryRows) {
        SCOPED_TRACE(row.model);
        ASSERT_NE(firstQueues.count(row.model), 0u) << "not staged";
        if (row.shown == DirectoryShown::Unavailable) {
            const std::string transcript =
                runWithDirectory(row, "expect \"LDAP More Info Button\" hidden\n");
            EXPECT_TRUE(ranThrough(row, transcript));
            continue;
        }
        const std::string arc = DeclaredEnterpriseArc(DeclaredStatusObjects(row.model));
        ASSERT_FALSE(arc.empty());
        const std::map<std::string, std::string> values = printerObjects(row);
        const std::string transcript =
            runWithDirectory(row,
                             "press \"LDAP More Info Button\"\nexpect \"LDAP Info Dialog\" shown\n"
                             "show \"LDAP Info Dialog\"\npress \"LDAP Info Close\"\n"
                             "expect \"LDAP Info Dialog\" hidden\n");
        if (!ranThrough(row, transcript)) {
            ADD_FAILURE() << ranThrough(row, transcript).message();
            continue;
        }
        const std::string shown = transcript.substr(
            std::min(transcript.size(), transcript.find("> show \"LDAP Info Dialog\"")));
        for (const DirectoryInfoObject& object : kDirectoryInfoObjects) {
            std::string text;
            EXPECT_TRUE(ShownText(shown, object.entry, text)) << object.entry << "\n" << shown;
            EXPECT_EQ(Unquoted(text), values.at(arc + "." + object.arcs)) << object.entry;
        }
        std::string type, backup;
        EXPECT_TRUE(ShownText(shown, "LDAP Server Type", type) && !Unquoted(type).empty()) << shown;
        EXPECT_TRUE(ShownText(shown, "LDAP Secondary HostPort", backup)) << shown;
        EXPECT_EQ(Unquoted(backup), "");
    }
}

// With a status session the fax window synchronises with the printer's directory as it opens.
// Where the printer's status lists the directory section, the directory works: "LDAP PB Status"
// shows what the row gives, "More Info..." is offered, and the phonebook window's search of the
// directory lists the test's one person by surname prefix, whom "Add >>" picks. Where it lists
// none, the LDAP source is switched off: "Unavailable", "More Info..." hidden, the source not
// offered. Without a status session a LAN fax library's window stays as its library has it.
TEST_F(OlderFaxDirectory, TheFaxWindowSynchronisesWithThePrintersDirectoryAsItOpens)
{
    ExpectARowForEveryModelFaxingInItsWindow(firstQueues, kFaxDirectoryRows);
    for (const FaxDirectoryRow& row : kFaxDirectoryRows) {
        SCOPED_TRACE(row.model);
        ASSERT_NE(firstQueues.count(row.model), 0u) << "not staged";
        const ModelDocuments documents = ReadModelDocuments(row.model);
        // Back to the recipients, where the phonebook window opens.
        std::string script = documents.has("LanFax Preferences Button")
                                 ? "press \"LanFax Close Button\"\n"
                                 : "choose \"Lan Fax TabSet\" \"LanFax Recipients Tab\"\n";
        if (row.shown == DirectoryShown::Unavailable) {
            script =
                "expect \"LDAP PB Status\" = Unavailable\nexpect \"LDAP More Info Button\" "
                "hidden\n" +
                script + "press AddPBFaxRcpt\nexpect \"LDAP PB Type\" disabled\n";
        } else {
            const std::string status =
                row.shown == DirectoryShown::Server ? directory->address() : "Enabled";
            script =
                "expect \"LDAP PB Status\" = " + Quoted(status) +
                "\nexpect \"LDAP More Info Button\" enabled\n" + script +
                "press AddPBFaxRcpt\nchoose \"Current PB Type\" \"LDAP PB Type\"\n"
                "type \"Search String\" Smi\npress \"Search Button\"\n"
                "expect \"Search Status\" = \"1 Record Found\"\nexpect \"Fax PB List\" rows 1\n"
                "select \"Fax PB List\" 1\npress \"Add Button2\"\n"
                "expect \"Fax Cur Recipient List\" rows 1\n";
        }
        const std::string transcript = runWithDirectory(row, script);
        EXPECT_TRUE(ranThrough(row, transcript));
    }
    useQueues(statusOffQueues);
    for (const FaxDirectoryRow& row : kFaxDirectoryRows) {
        if (row.withoutStatus == nullptr) continue;
        SCOPED_TRACE(std::string(row.model) + " without a status session");
        const bool off = std::string(row.withoutStatus) == "Unavailable";
        const std::string transcript = runWithDirectory(
            row,
            "expect \"LDAP PB Status\" = " + Quoted(row.withoutStatus) + "\n" +
                (off ? "expect \"LDAP More Info Button\" hidden\n"
                     : "press \"LDAP More Info Button\"\nexpect \"LDAP Info Dialog\" hidden\n"));
        EXPECT_TRUE(ranThrough(row, transcript));
    }
}

// The LAN fax send time is a time of the 12-hour clock through every door of a window job, on
// every staged model whose fax window a fax job type opens and whose definition has the send time
// (read from the staged documents): the command line's hour 1 and PM with the send time the window
// chooses, and the minute typed 75 into its spin box, which holds it to 59, send the fax to Ann at
// 13:59 of the next day by the host's fixed clock (13 December 2026 18:30 UTC); an hour of 13 on
// the command line and a minute of 60 from a settings file given with the job end the run with 1
// before the window opens, the log naming the value and the limits, and nothing is sent.
TEST_F(OlderWindowLists, TheFaxSendTimeIsAClockTimeThroughEveryDoor)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    environment["KEST_OlderClock"] = "1797186600";
    const std::map<std::string, std::string> firstQueues = useSampleQueuesWithWindows();
    installation.writeFile("minute.settings",
                           "<ZoltSettings Version=\"1\" Queue=\"false\">"
                           "<Feature Keyword=\"SendAtMin\" Value=\"60\"/></ZoltSettings>\n");
    // The send time as each model's fax job writes it: its ticket's send-after date and time, line
    // C's PJL hold time or the direct fax job's.
    const std::regex sent("20261214135900|2026-12-14T13:59|14/12/2026 13:59|13:59");
    int rows = 0;
    for (const auto& entry : firstQueues) {
        const std::string& model = entry.first;
        const ModelDocuments documents = ReadModelDocuments(model);
        if (!FaxesInItsWindow(documents) || documents.features.count("SendAtHr") == 0) continue;
        SCOPED_TRACE(model);
        ++rows;
        // The window's arguments, the options given with the job before its file.
        const auto arguments = [&](const std::vector<std::string>& options) {
            std::vector<std::string> given =
                FaxWindowArguments(documents, "-d" + entry.second + "-window");
            given.insert(given.end() - 1, options.begin(), options.end());
            return given;
        };
        std::string script;
        ASSERT_EQ(OpenerOf(model, documents, "Lan Fax Window", script), Way::Known);
        script += std::string(kAddFaxRecipientAnn) +
                  "choose \"LanFax Send Time\" \"LanFax Send At\"\ntype SendAtMin 75\n"
                  "expect SendAtMin = 59\npress \"LanFax OK Button\"\npress \"Print Button\"\n";
        fs::remove(installation.root() / "spooler" / "job");
        const std::string transcript =
            runScript(arguments({"-oSendAtHr=1", "-oSendAtAmPm=SendPm"}), script);
        EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
        if (!fs::exists(installation.root() / "spooler" / "job")) {
            ADD_FAILURE() << "nothing printed";
        } else {
            const std::string job = installation.readFile("spooler/job");
            EXPECT_NE(job.find("551"), std::string::npos) << "no fax to Ann";
            EXPECT_TRUE(std::regex_search(job, sent)) << job;
        }
        struct Refused {
            const char* given;
            const char* logged;
        };
        const std::string control =
            model == "OpalisK14" || model == "OpalisK15" || model == "OpalisK16"
                ? "the window's control"
                : "the fax window's control";
        for (const Refused& refused :
             {Refused{"-oSendAtHr=13", "option refused: SendAtHr=13 ("},
              Refused{"-os=minute.settings", "minute.settings refused: SendAtMin=60 ("}}) {
            SCOPED_TRACE(refused.given);
            fs::remove(installation.root() / "kestrun.log");
            fs::remove(installation.root() / "spooler" / "job");
            runScript(arguments({refused.given}), "press \"Print Button\"\n");
            EXPECT_EQ(last.exitStatus, 1);
            EXPECT_FALSE(fs::exists(installation.root() / "spooler" / "job")) << "sent";
            const std::string limits =
                std::string(refused.logged).find("SendAtHr") != std::string::npos
                    ? " takes 1 to 12)"
                    : " takes 0 to 59)";
            EXPECT_TRUE(installation.logContains(refused.logged + control + limits))
                << installation.log();
        }
    }
    EXPECT_GE(rows, 18);
}

// A dialog cancelled before the job is printed from the model's window: what the dialog showed
// when it opened is what the job carries. Covers chosen and cancelled before any OK print no
// cover (the same choice kept with OK prints one, so the cover's mark is the model's); the
// Tintara T4's saved job keeps the name its dialog filled in on opening; the sender typed in the
// first line's fax cover sheet set-up and cancelled is not the cover sheet's (the entries hand
// the session what is typed as it is typed).
struct CancelledBeforePrint {
    const char* model;
    const char* steps;                      // open the dialog, change it, Cancel
    const char* kept = nullptr;             // the same change kept with OK (null: no such print)
    const char* mark = nullptr;             // in the job of `kept`, never after `steps`
    const char* carried = nullptr;          // in the job after `steps`
    std::vector<const char*> options = {};  // on the command line, one "-o" each
};

// The fax to Ann with a cover sheet whose sender is shown (its set-up's OK), the set-up opened
// again and the sender's name typed; then the set-up's Cancel or OK, and the fax window's OK.
#define FAX_SENDER_TYPED                                                                    \
    "choose JobType Fax\npress JobTypeSetupBtn\npress AddFaxRcpt\ntype RecipientName Ann\n" \
    "type RecipientNumber \"55-1\"\npress \"LanFaxAddRcpt OK Button\"\n"                    \
    "choose \"Lan Fax TabSet\" \"LanFax Cover Sheet Tab\"\n"                                \
    "choose \"LanFax Cover Sheet Option\" \"LanFax Cover Sheet\"\n"                         \
    "press \"LanFax Setup Cover Sheet Button\"\npress \"LanFaxCover OK Button\"\n"          \
    "press \"LanFax Setup Cover Sheet Button\"\ntype \"Sender Fax Name\" Zed\n"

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
    {"TintaraT3",
     FAX_SENDER_TYPED "press \"LanFaxCover Cancel Button\"\npress \"LanFax OK Button\"\n",
     FAX_SENDER_TYPED "press \"LanFaxCover OK Button\"\npress \"LanFax OK Button\"\n",
     "/SenderName       (Zed)",
     nullptr,
     {"-oInstOptLanFax=LanFaxInstalled"}},
};
#undef FAX_SENDER_TYPED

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
        const std::string text = test::ReadStream(readme);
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
        std::vector<std::string> arguments = {std::string("-dwindow") + row.model};
        arguments.insert(arguments.end(), row.options.begin(), row.options.end());
        arguments.push_back("job.ps");
        const std::string transcript = runScript(arguments, steps + "press \"Print Button\"\n");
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

// Cancel of every dialog of every staged model, as the user meets it: each control the dialog
// offers changed in turn, Cancel, the dialog opened again on every control's value of its first
// opening (hidden controls too; a masked entry shows nothing to compare), and the job printed
// afterwards (with a file that shows the dialog's controls) as the job of the same opening and
// Cancel without a change. The dialogs come from the staged main window documents and the LAN fax
// windows the model opens (its plugin's own fax window document, or that of the LAN fax library
// its main window loads): every dialog with a Cancel button; each has a row of CancelRows that
// says how the user opens it. A dialog with no row fails.
enum class Opened {
    InJobWindow,     // in the window of a job (`-d`), whose Print prints the row's file
    InQueueSettings  // in the queue settings (`-MS`): the saved settings stand in for the job
};

struct CancelRow {
    // The models the row serves (" OpalisK6 OpalisK10 "); "" every other model with the dialog.
    const char* models;
    const char* dialog;
    // Script lines that open the dialog; null when the user cannot reach it (`why` says so).
    const char* open;
    const char* why = "";
    Opened where = Opened::InJobWindow;
    // Script lines after the dialog's Cancel that close what the opener left open.
    const char* after = "";
    // Options the dialog needs on the command line (an installable option), one "-o" each.
    std::vector<const char*> options = {};
    // The file the job prints: the four pages of a booklet, or a text for the text options.
    const char* file = "four.ps";
    // Its Cancel also cancels the print that opened it: the controls are checked, no job.
    bool cancelsThePrint = false;
    // Script lines run once before the dialog is first opened.
    const char* first = "";
};

constexpr const char* kFourPages =
    "%!PS-Adobe-3.0\n%%Pages: 4\n%%EndComments\n%%BeginProlog\n"
    "/F { /Helvetica findfont 96 scalefont setfont } def\n%%EndProlog\n"
    "%%Page: 1 1\nF 72 400 moveto (1) show showpage\n%%Page: 2 2\nF 72 400 moveto (2) show "
    "showpage\n%%Page: 3 3\nF 72 400 moveto (3) show showpage\n%%Page: 4 4\nF 72 400 moveto (4) "
    "show showpage\n%%EOF\n";
constexpr const char* kText = "A text of two lines\nto print with the text options.\n";

// The paper menu's dialogs.
constexpr const char* kAdvancedPaper =
    "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Advanced Paper Item\"\n";
constexpr const char* kAdvancedPaperNoTab =
    "choose \"Select Paper Menu\" \"Advanced Paper Item\"\n";
constexpr const char* kAdvancedPaperCancel = "press \"AdvPaper Cancel Button\"\n";
constexpr const char* kInserts =
    "choose TabSet \"Special Pages Tab\"\npress \"Add Inserts TBItem\"\n";
constexpr const char* kExceptions =
    "choose TabSet \"Special Pages Tab\"\npress \"Add Exceptions TBItem\"\n";
constexpr const char* kStorage = "-oInstOptJobStorage=JobStorageInstalled";
// Print With once its passcode was declined: the shared jobs, the passcode behind a button.
constexpr const char* kPrintWithSharedJobs =
    "choose JobType PrintWith\npress JobTypeSetupBtn\npress \"PWPasscode Cancel Button\"\n"
    "press \"PrintWith Cancel Button\"\n";
const std::vector<const char*> kSquareFoldFinisher = {"-oInstOptLowerTrays=FourPaperTrays",
                                                      "-oInstOptFinisher=FinisherTypeCBooklet"};

// The LAN fax windows. A model opens its fax window with the fax job type: once with the
// recipient Ann added (and kept in the personal phonebook, where the phonebook window finds her)
// and OK, then again with the job type's set-up button, so that Print sends the fax to Ann; or,
// where Print opens the fax window (a fax to nobody), with Print, the fax window cancelled
// before anything is printed.
// The page of the fax window that holds the cover sheet's set-up: its own in the plugins' fax
// windows, the options page in the LAN fax libraries'.
constexpr const char* kCoverSheetTab = "choose \"Lan Fax TabSet\" \"LanFax Cover Sheet Tab\"\n";
constexpr const char* kOptionsTab = "choose \"Lan Fax TabSet\" \"LanFax Options Tab\"\n";
struct FaxOpening {
    const char* models;
    const char* jobType;
    std::vector<const char*> options = {};
    bool printOpens = false;
    const char* coverSheetTab = kCoverSheetTab;
};
constexpr const char* kLanFaxInstalled = "-oInstOptLanFax=LanFaxInstalled";
const FaxOpening kFaxOpenings[] = {
    {" OpalisProK2 OpalisK3 OpalisK4 OpalisK6 OpalisK7 OpalisK8 OpalisK9 OpalisK10 OpalisK11 "
     "OpalisK12 OpalisK13 RavelR4 TintaraT2 TintaraT3 ",
     "Fax",
     {kLanFaxInstalled}},
    {" OpalisK14 OpalisK15 OpalisK16 ", "FaxV1", {}, false, kOptionsTab},
    {" RavelR6 ", "FaxV1"},
    {" OpalisK17 ", "FaxV1", {kLanFaxInstalled}, false, kOptionsTab},
    {" RavelR16 ", "FaxV1", {}, true, kOptionsTab},
};
// The models whose documents carry the fax windows that no job type of theirs opens.
constexpr const char* kNoFaxJobType = " OpalisK5 ";

// Each dialog of the fax windows: the lines that open it from the open fax window, and those
// that close the fax window after its Cancel: its OK, so that the job shows what the dialog's
// Cancel left to the fax (a sender, a pick), but where the opening added a recipient. The fax
// window itself gets a recipient (Bob) as it opens, which its Cancel takes back with its
// controls.
constexpr const char* kAddFaxRecipientBob =
    "press AddFaxRcpt\ntype RecipientName Bob\ntype RecipientNumber \"55-2\"\n"
    "press \"LanFaxAddRcpt OK Button\"\n";
constexpr const char* kFaxOk = "press \"LanFax OK Button\"\n";
constexpr const char* kFaxCancel = "press \"LanFax Cancel Button\"\n";
constexpr const char* kWithCoverSheet =
    "choose \"LanFax Cover Sheet Option\" \"LanFax Cover Sheet\"\n";
// "{cover sheet tab}": the opening's page of the cover sheet's set-up.
const std::string kCoverSheetSetUp = std::string("{cover sheet tab}") + kWithCoverSheet +
                                     "press \"LanFax Setup Cover Sheet Button\"\n";
struct FaxDialog {
    const char* dialog;
    std::string open;
    std::string after;
};
const FaxDialog kFaxDialogs[] = {
    {"Lan Fax Window", kAddFaxRecipientBob, ""},
    {"LanFax Add Recipient Window", "press AddFaxRcpt\n", kFaxOk},
    {"LanFax Recipient Properties Window",
     "press AddPBFaxRcpt\nselect \"Fax PB List\" 1\npress \"Add Button\"\n"
     "select \"Fax Cur Recipient List\" 1\npress \"Cur Rcpt Prop Button\"\n",
     std::string("press \"LanFaxRcptPB Cancel Button\"\n") + kFaxOk},
    {"Cover Sheet Setup Window", kCoverSheetSetUp, kFaxOk},
    {"Sender Information Window",
     kCoverSheetSetUp +
         "check \"Show Sender Info Checkbox\" on\npress \"Sender Properties Button\"\n",
     std::string("press \"LanFaxCover Cancel Button\"\n") + kFaxOk},
    {"Add Rcpt From PB Window", "press AddPBFaxRcpt\n", kFaxOk},
    {"LanFax Add Group Window",
     std::string(kAddFaxRecipientBob) + "press \"LanFax Save Group Button\"\n", kFaxCancel},
    {"LanFax Preferences Dialog", "press \"LanFax Preferences Button\"\n", kFaxOk},
};

// The first line in which two jobs differ, each side's.
std::string FirstDifference(const std::string& one, const std::string& other)
{
    std::istringstream a(one), b(other);
    std::string x, y;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, x));
        const bool moreB = static_cast<bool>(std::getline(b, y));
        if (!moreA && !moreB) return "none";
        if (!moreA || !moreB || x != y)
            return "line " + std::to_string(line) + ": " + (moreA ? x : "(end)") + " | " +
                   (moreB ? y : "(end)");
    }
}

// The LAN fax window's Cancel leaves the job as the window shows it: a fax to Ann with the cover
// sheet and the note "First" taken with OK, opened again, the note changed to "Second" and
// cancelled, prints the job that the window's note and cover sheet, as it shows them when opened
// once more, print taken with OK alone. One row a staged model that faxes in its window, but a
// model whose Print opens the fax window, whose Cancel cancels the print.
TEST_F(OlderWindowLists, TheLanFaxWindowsCancelLeavesTheJobAsTheWindowShowsIt)
{
    installation.setBuildPolicy(BuildPolicy::Plain);
    // 1 January 2026 10:00 UTC for both roads: the cover sheet page's date and time.
    environment["KEST_OlderClock"] = "1767261600";
    const std::map<std::string, std::string> firstQueues = useSampleQueuesWithWindows();
    std::size_t models = 0;
    for (const auto& [model, queue] : firstQueues) {
        const ModelDocuments documents = ReadModelDocuments(model);
        if (!FaxesInItsWindow(documents) || kFaxWindowAtPrint.count(model) != 0) continue;
        SCOPED_TRACE(model);
        ++models;
        std::string open;
        ASSERT_EQ(OpenerOf(model, documents, "Lan Fax Window", open), Way::Known);
        ASSERT_TRUE(documents.has("LanFax Cover Sheet Notes")) << "no cover sheet note";
        const std::string reopen = "press JobTypeSetupBtn\n";
        const std::vector<std::string> arguments =
            FaxWindowArguments(documents, "-d" + queue + "-window");
        const auto printed = [&](const std::string& script, std::string& transcript) {
            fs::remove(installation.root() / "spooler" / "job");
            transcript = runScript(arguments, script);
            EXPECT_TRUE(ScriptRanThrough(installation, last, transcript));
            return fs::exists(installation.root() / "spooler" / "job")
                       ? installation.readFile("spooler/job")
                       : std::string();
        };
        std::string transcript;
        const std::string cancelled =
            printed(open + kAddFaxRecipientAnn + kWithCoverSheet +
                        "type \"LanFax Cover Sheet Notes\" First\n" + kFaxOk + reopen +
                        "type \"LanFax Cover Sheet Notes\" Second\n" + kFaxCancel + reopen +
                        "show \"Lan Fax Window\"\n" + kFaxCancel + "press \"Print Button\"\n",
                    transcript);
        ASSERT_FALSE(cancelled.empty()) << "nothing printed after the Cancel";
        std::string note, cover;
        ASSERT_TRUE(ShownText(transcript, "LanFax Cover Sheet Notes", note)) << transcript;
        ASSERT_TRUE(ShownText(transcript, "LanFax Cover Sheet Option", cover)) << transcript;
        note = Unquoted(note);
        EXPECT_TRUE(note == "First" || note == "Second") << note;
        const bool withCover = cover.find("No Cover") == std::string::npos;
        const std::string kept =
            printed(open + kAddFaxRecipientAnn + (withCover ? kWithCoverSheet : "") +
                        "type \"LanFax Cover Sheet Notes\" " + Quoted(note) + "\n" + kFaxOk +
                        "press \"Print Button\"\n",
                    transcript);
        ASSERT_FALSE(kept.empty()) << "nothing printed with OK alone";
        EXPECT_TRUE(cancelled == kept) << "the window shows " << note << ", the job differs at "
                                       << FirstDifference(cancelled, kept);
    }
    EXPECT_GE(models, 19u);
}

std::vector<CancelRow> FaxCancelRows()
{
    static std::deque<std::string> texts;  // what the rows' texts point into
    const auto kept = [](std::string text) { return texts.emplace_back(std::move(text)).c_str(); };
    std::vector<CancelRow> rows;
    for (const FaxDialog& dialog : kFaxDialogs) {
        rows.push_back({kNoFaxJobType, dialog.dialog, nullptr,
                        "no job type of the model opens the fax window"});
        for (const FaxOpening& opening : kFaxOpenings) {
            const std::string annKept =
                "press AddFaxRcpt\ntype RecipientName Ann\ntype RecipientNumber \"55-1\"\n"
                "check AddtoPersonalPB on\npress \"LanFaxAddRcpt OK Button\"\n";
            const std::string choose = std::string("choose JobType ") + opening.jobType + "\n";
            const std::string reopen =
                opening.printOpens ? "press \"Print Button\"\n" : "press JobTypeSetupBtn\n";
            std::string open = dialog.open;
            const std::size_t tab = open.find("{cover sheet tab}");
            if (tab != std::string::npos)
                open.replace(tab, std::string("{cover sheet tab}").size(), opening.coverSheetTab);
            CancelRow row{opening.models, dialog.dialog, kept(reopen + open)};
            row.after = kept(dialog.after);
            row.options = opening.options;
            row.cancelsThePrint = opening.printOpens;
            row.first = kept(choose + reopen + annKept + kWithCoverSheet +
                             (opening.printOpens ? kFaxCancel : "press \"LanFax OK Button\"\n"));
            rows.push_back(row);
        }
    }
    return rows;
}

const std::vector<CancelRow>& CancelRows()
{
    static const std::vector<CancelRow> rows = {
        {" OpalisK12 OpalisK13 OpalisK7 OpalisK8 RavelR4 TintaraT2 ", "AccountingSetupDialog",
         "choose TabSet \"Advanced Tab\"\npress AcctActivate\n"},
        {" OpalisK14 OpalisK15 OpalisK16 ", "AccountingSetupDialog",
         "choose TabSet \"Image Options Tab\"\npress AcctActivate\n"},
        {"", "AccountingSetupDialog",
         "choose TabSet \"Advanced Tab\"\npress \"Accounting Button\"\n"},
        {" OpalisK17 ", "Add Cover Special Pages Dialog",
         "choose \"Select Paper Menu\" \"Covers Menu Item\"\n"},
        {" OpalisK12 OpalisK13 RavelR4 ", "Add Cover Special Pages Dialog",
         "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Menu Item\"\n"},
        {"", "Add Cover Special Pages Dialog",
         "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n"},
        {" OpalisK17 OpalisK18 OpalisK19 RavelR13 RavelR14 RavelR15 RavelR16 RavelR18 RavelR19 "
         "RavelR20 RavelR21 ",
         "Advanced Paper Selection Dialog", kAdvancedPaperNoTab},
        {" OpalisK14 OpalisK15 OpalisK16 ", "Advanced Paper Selection Dialog",
         "choose TabSet \"Main Tab\"\nchoose \"Select Paper Menu\" \"Advanced Paper Item\"\n"},
        {"", "Advanced Paper Selection Dialog", kAdvancedPaper},
        {"", "BiDiSetupDialog", "choose TabSet \"Installable Options Tab\"\npress BiDiActivate\n",
         "", Opened::InQueueSettings},
        {" OpalisK14 OpalisK15 OpalisK16 ", "BookletOptionsDialog",
         "choose TabSet \"Layout Tab\"\npress SelectBookletBut\n"},
        {" OpalisK9 OpalisK11 ", "BookletOptionsDialog",
         "choose TabSet pKeyPORoot\nchoose \"FinishingSelection Menu\" \"Booklet Creation "
         "Item\"\n"},
        {"", "BookletOptionsDialog",
         "choose TabSet \"Layout Options Tab\"\npress \"Booklet Options Button\"\n"},
        {"", "ColorOptionsDialog",
         "choose TabSet \"ColorOptions Tab\"\npress \"Color Adjustments Button\"\n"},
        {"", "Covers Dialog",
         "choose TabSet \"Main Tab\"\nchoose \"Select Paper Menu\" \"Covers Menu Item\"\n"},
        {"", "CoversDialog",
         "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n"},
        {" OpalisK17 OpalisK18 RavelR13 RavelR14 RavelR15 RavelR16 RavelR18 RavelR19 RavelR20 "
         "RavelR21 ",
         "Custom Paper Frame",
         "choose \"Select Paper Menu\" \"Advanced Paper Item\"\nchoose AdvPaperSize AdvCustom\n",
         "", Opened::InJobWindow, kAdvancedPaperCancel},
        {" OpalisK7 TintaraT2 RavelR6 ", "Custom Paper Frame",
         "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Advanced Paper Item\"\n"
         "choose AdvPaperSize AdvCustom\n",
         "", Opened::InJobWindow, kAdvancedPaperCancel},
        {" RavelR17 ", "Custom Paper Frame", "choose AdvPaperSize AdvCustom\n"},
        {"", "Custom Paper Frame", "press SMSize_Custom\n"},
        {"", "Delay Dialog", "choose JobType Delay\npress JobTypeSetupBtn\n"},
        {" OpalisK14 OpalisK15 OpalisK16 ", "InstallableOptionsDialog",
         "choose TabSet \"Image Options Tab\"\npress InstOptActivate\n"},
        {" RavelR13 ", "InstallableOptionsDialog", "press \"Installable Options Button\"\n", "",
         Opened::InQueueSettings},
        {"", "InstallableOptionsDialog",
         "choose TabSet \"Installable Options Tab\"\npress \"Installable Options Button\"\n", "",
         Opened::InQueueSettings},
        {" RavelR7 RavelR8 ", "PersonalSavedDialog", nullptr,
         "its job type opens the saved job dialog on this build"},
        {"", "PersonalSavedDialog", "choose JobType PersonalSaved\npress JobTypeSetupBtn\n"},
        {" OpalisK12 OpalisK13 RavelR4 ", "ProofPrintDialog",
         "choose JobType Sample\npress JobTypeSetupBtn\n"},
        {"", "ProofPrintDialog", "choose JobType Proof\npress JobTypeSetupBtn\n"},
        {" OpalisK5 ", "SP Add Exception Dialog", nullptr,
         "the window hides the special pages tab"},
        {"", "SP Add Exception Dialog", kExceptions},
        {" OpalisK5 ", "SP Add Insert Dialog", nullptr, "the window hides the special pages tab"},
        {"", "SP Add Insert Dialog", kInserts},
        {" OpalisK6 OpalisK10 TintaraT3 ",
         "SaveToMailbox Dialog",
         "choose JobType Saved\npress JobTypeSetupBtn\n",
         "",
         Opened::InJobWindow,
         "",
         {kStorage}},
        {"", "SaveToMailbox Dialog", "choose JobType Saved\npress JobTypeSetupBtn\n"},
        {" OpalisProK2 OpalisK3 ",
         "SavedJobType Dialog",
         "choose JobType Saved\npress JobTypeSetupBtn\n",
         "",
         Opened::InJobWindow,
         "",
         {kStorage}},
        {" RavelR9 ", "SavedJobType Dialog", nullptr, "no job type of this build opens it"},
        {"", "SavedJobType Dialog", "choose JobType Saved\npress JobTypeSetupBtn\n"},
        {"", "SavedJobTypeDialog", "choose JobType Saved\npress JobTypeSetupBtn\n"},
        {"", "SecureDialog", "choose JobType Secure\npress JobTypeSetupBtn\n"},
        {" RavelR11 RavelR12 RavelR5 RavelR7 RavelR8 RavelR9 TintaraT4 ", "SeparatorsDialog",
         "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Separators Item\"\n"},
        {"", "SeparatorsDialog",
         "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Transparency Separators "
         "Item\"\n"},
        {"",
         "TextOptionsDialog",
         "choose TabSet \"Advanced Tab\"\npress \"Text Options Button\"\n",
         "",
         Opened::InJobWindow,
         "",
         {},
         "text.txt"},
        {" OpalisK17 OpalisK18 OpalisK19 ", "TransparencySeparatorsDialog",
         "choose \"Select Paper Menu\" \"Transparency Separators Item\"\n"},
        {" OpalisK14 OpalisK15 OpalisK16 ", "TransparencySeparatorsDialog",
         "choose TabSet \"Main Tab\"\nchoose \"Select Paper Menu\" \"Transparency Separators Menu "
         "Item\"\n"},
        {"", "TransparencySeparatorsDialog",
         "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Transparency Separators "
         "Item\"\n"},
        {" OpalisK9 OpalisK11 ", "ExceptionPreCutTabSetupDialog",
         "choose TabSet \"Special Pages Tab\"\npress \"Add Exceptions TBItem\"\n"
         "choose ExceptionMediaMenu ExceptionType_PreCutTab\n",
         "", Opened::InJobWindow, "press \"Exceptions Cancel Button\"\n"},
        {" OpalisK5 ", "ExceptionPreCutTabSetupDialog", nullptr,
         "the window hides the special pages tab"},
        {"", "ExceptionPreCutTabSetupDialog",
         "choose TabSet \"Special Pages Tab\"\npress \"Add Exceptions TBItem\"\n"
         "choose ExceptionMediaMenu ExceptionType_PreCutTabs\n",
         "", Opened::InJobWindow, "press \"Exceptions Cancel Button\"\n"},
        {" OpalisK9 OpalisK11 ", "InsertPreCutTabSetupDialog",
         "choose TabSet \"Special Pages Tab\"\npress \"Add Inserts TBItem\"\n"
         "choose InsertMediaMenu InsertType_PreCutTab\n",
         "", Opened::InJobWindow, "press \"Inserts Cancel Button\"\n"},
        {" OpalisK5 ", "InsertPreCutTabSetupDialog", nullptr,
         "the window hides the special pages tab"},
        {"", "InsertPreCutTabSetupDialog",
         "choose TabSet \"Special Pages Tab\"\npress \"Add Inserts TBItem\"\n"
         "choose InsertMediaMenu InsertType_PreCutTabs\n",
         "", Opened::InJobWindow, "press \"Inserts Cancel Button\"\n"},
        {"", "MainPreCutTabSetupDialog", "choose TabSet pKeyPORoot\npress SMType_Precut\n"},
        {"", "CoversPreCutTabSetupDialog",
         "choose TabSet pKeyPORoot\nchoose \"Select Paper Menu\" \"Covers Item\"\n"
         "choose SPCoverOptions CoverFirst\nchoose CFMediaMenu CFType_PreCutTabs\n",
         "", Opened::InJobWindow, "press \"Covers Cancel Button\"\n"},
        {"", "SquareFoldSetupDialog",
         "choose TabSet \"Layout Options Tab\"\npress \"Booklet Options Button\"\n"
         "press \"Square Fold Button\"\n",
         "", Opened::InJobWindow, "press \"Booklet Cancel Button\"\n", kSquareFoldFinisher},
        {"", "TrimSetupDialog",
         "choose TabSet \"Layout Options Tab\"\npress \"Booklet Options Button\"\n"
         "press \"Trim Button\"\n",
         "", Opened::InJobWindow, "press \"Booklet Cancel Button\"\n", kSquareFoldFinisher},
        {"", "SPAdv Paper Selection Dialog", nullptr, "no control of the window opens it"},
        {" OpalisK11 ", "AcctColorWarningDialog", nullptr,
         "its data's accounting prompt has no colour policy"},
        {" OpalisK7 TintaraT2 ", "AcctColorWarningDialog",
         "choose TabSet \"Advanced Tab\"\npress AcctActivate\n"
         "choose JBAEnabled StandardAccounting\nchoose AcctPrompt AcctPromptColor\n",
         "", Opened::InJobWindow, "press \"Accounting Cancel Button\"\n"},
        {"", "AcctColorWarningDialog",
         "choose TabSet \"Advanced Tab\"\npress \"Accounting Button\"\n"
         "choose JBAEnabled StandardAccounting\nchoose AcctPrompt AcctPromptColor\n",
         "", Opened::InJobWindow, "press \"Accounting Cancel Button\"\n"},
        // The accounting prompt of a print: its Cancel cancels the print.
        {" OpalisK6 OpalisK10 TintaraT3 ",
         "CorvaneJBADialog",
         "choose TabSet \"Advanced Tab\"\npress \"Accounting Button\"\n"
         "choose JBAEnabled SendUserAndAccount\npress \"Accounting Ok Button\"\n"
         "press \"Print Button\"\n",
         "",
         Opened::InJobWindow,
         "answer OK\n",
         {},
         "four.ps",
         true},
        {" OpalisK14 OpalisK15 OpalisK16 ",
         "CorvaneJBADialog",
         "choose TabSet \"Image Options Tab\"\npress AcctActivate\n"
         "choose JBAEnabled SendUserAndAccount\npress \"Accounting Ok Button\"\n"
         "press \"Print Button\"\n",
         "",
         Opened::InJobWindow,
         "answer OK\n",
         {},
         "four.ps",
         true},
        {" OpalisK7 TintaraT2 ",
         "CorvaneJBADialog",
         "choose TabSet \"Advanced Tab\"\npress AcctActivate\n"
         "choose JBAEnabled StandardAccounting\nchoose AcctPrompt AcctPromptAlways\n"
         "press \"Accounting Ok Button\"\npress \"Print Button\"\n",
         "",
         Opened::InJobWindow,
         "",
         {},
         "four.ps",
         true},
        {" OpalisK8 OpalisK12 OpalisK13 RavelR4 ",
         "CorvaneJBADialog",
         "choose TabSet \"Advanced Tab\"\npress AcctActivate\n"
         "choose JBAEnabled StandardAccounting\nchoose AcctPrompt PromptforEveryJob\n"
         "press \"Accounting Ok Button\"\npress \"Print Button\"\n",
         "",
         Opened::InJobWindow,
         "",
         {},
         "four.ps",
         true},
        {" OpalisK3 OpalisK4 OpalisK9 OpalisK11 ",
         "CorvaneJBADialog",
         "choose TabSet \"Advanced Tab\"\npress \"Accounting Button\"\n"
         "choose JBAEnabled StandardAccounting\nchoose AcctPrompt AcctPromptAlways\n"
         "press \"Accounting Ok Button\"\npress \"Print Button\"\n",
         "",
         Opened::InJobWindow,
         "",
         {},
         "four.ps",
         true},
        {" OpalisK17 OpalisK19 ",
         "CorvaneJBADialog",
         "choose JBAEnabled StandardAccounting\npress \"Print Button\"\n",
         "",
         Opened::InJobWindow,
         "close \"SecureDialog Error Window\"\n",
         {},
         "four.ps",
         true},
        {" OpalisK5 ", "CorvaneJBADialog", nullptr, "its Print asks for no accounting IDs"},
        {"",
         "CorvaneJBADialog",
         "choose TabSet \"Advanced Tab\"\npress \"Accounting Button\"\n"
         "choose JBAEnabled StandardAccounting\npress \"Accounting Ok Button\"\n"
         "press \"Print Button\"\n",
         "",
         Opened::InJobWindow,
         "",
         {},
         "four.ps",
         true},
        // Print With asks for the passcode of the personal jobs first; its Cancel lists the shared
        // jobs alone.
        {"",
         "PWPasscodeDialog",
         "press JobTypeSetupBtn\npress PasscodeButton\n",
         "",
         Opened::InJobWindow,
         "press \"PrintWith Cancel Button\"\n",
         {},
         "four.ps",
         false,
         kPrintWithSharedJobs},
        {"",
         "PrintWithJobTypeDialog",
         "press JobTypeSetupBtn\n",
         "",
         Opened::InJobWindow,
         "",
         {},
         "four.ps",
         false,
         kPrintWithSharedJobs},
    };
    static const std::vector<CancelRow> withFax = [] {
        std::vector<CancelRow> all = rows;
        const std::vector<CancelRow> fax = FaxCancelRows();
        all.insert(all.end(), fax.begin(), fax.end());
        return all;
    }();
    return withFax;
}

// The row of a model's dialog; null when it has none.
const CancelRow* CancelRowOf(const std::string& model, const std::string& dialog)
{
    const CancelRow* any = nullptr;
    for (const CancelRow& row : CancelRows()) {
        if (dialog != row.dialog) continue;
        if (std::string(row.models).find(" " + model + " ") != std::string::npos) return &row;
        if (*row.models == '\0' && any == nullptr) any = &row;
    }
    return any;
}

// A control of a dialog's definition that the user sets, with what the definition gives of it.
struct DialogControl {
    std::string kind;
    std::string name;
    double lower = 0, upper = 0;  // a spin box's or slider's limits
};

// A dialog with a Cancel button, as the window definition gives it (one element a line).
struct CancelDialog {
    std::string name;
    std::string cancel;
    std::vector<DialogControl> controls;
};

std::vector<CancelDialog> DialogsWithCancel(const std::string& gui)
{
    std::vector<CancelDialog> dialogs;
    std::istringstream lines(gui);
    std::string line;
    CancelDialog dialog;
    bool in = false;
    static const std::set<std::string> kinds = {"ComboBoxMain", "OptionMenu", "RadioButton",
                                                "CheckBox",     "SpinBox",    "TextEntry",
                                                "TextBuffer",   "SliderBar"};
    while (std::getline(lines, line)) {
        if (line.find("<DialogWindow ") != std::string::npos) {
            dialog = {AttributeOf(line, "Name"), "", {}};
            in = true;
        } else if (line.find("</DialogWindow>") != std::string::npos) {
            if (in && !dialog.cancel.empty()) dialogs.push_back(dialog);
            in = false;
        } else if (in) {
            const std::size_t open = line.find('<');
            if (open == std::string::npos || line[open + 1] == '/') continue;
            const std::string kind =
                line.substr(open + 1, line.find_first_of(" >", open) - open - 1);
            if (kind == "Button" && dialog.cancel.empty() && AttributeOf(line, "Text") == "_Cancel")
                dialog.cancel = AttributeOf(line, "Name");
            // An entry the user cannot type into shows what the code writes (a file's name).
            if (!kinds.count(kind) || Lowered(AttributeOf(line, "Editable")) == "false") continue;
            DialogControl control{kind, AttributeOf(line, "Name")};
            const std::string lower = AttributeOf(line, "AdjLowerLimit"),
                              upper = AttributeOf(line, "AdjUpperLimit");
            if (!lower.empty()) control.lower = std::stod(lower);
            if (!upper.empty()) control.upper = std::stod(upper);
            dialog.controls.push_back(control);
        }
    }
    return dialogs;
}

// The dialogs with a Cancel of a model: those of its main window document and of the LAN fax
// windows, from its plugin's own fax window document or from that of the LAN fax library its
// main window loads.
std::vector<CancelDialog> ModelDialogsWithCancel(const std::string& model, const std::string& gui)
{
    std::vector<CancelDialog> dialogs = DialogsWithCancel(gui);
    std::vector<std::string> documents = StagedPluginDocuments(model);
    for (const std::string library : {"liblanfax", "libKSTarn"}) {
        if (gui.find("SharedObjectFilename=\"lib/" + library + "\"") == std::string::npos) continue;
        const auto loaded = EmbeddedDocuments(StageDir() / "lib" / (library + ".so"));
        documents.insert(documents.end(), loaded.begin(), loaded.end());
    }
    for (const std::string& document : documents) {
        if (document.find("<DialogWindow Name=\"Lan Fax Window\"") == std::string::npos) continue;
        const std::vector<CancelDialog> fax = DialogsWithCancel(document);
        dialogs.insert(dialogs.end(), fax.begin(), fax.end());
        break;
    }
    return dialogs;
}

// What `show CONTROL` wrote of it: its value, whether it is shown and enabled, and the options a
// choice offers enabled; found false when the window has no such control.
struct ControlState {
    bool found = false;
    std::string value;
    bool usable = false;
    std::vector<std::string> options;
};

ControlState ShownState(const std::string& transcript, const std::string& control,
                        std::size_t from = 0)
{
    ControlState state;
    const std::string head =
        "> show " +
        (control.find_first_of(" \"") != std::string::npos ? Quoted(control) : control) + "\n";
    const std::size_t at = transcript.find(head, from);
    if (at == std::string::npos) return state;
    std::stringstream in(transcript.substr(at + head.size()));
    static const std::regex shown(
        R"(^\s+\w+ ("(?:[^"\\]|\\.)*"|\S+): ("(?:[^"\\]|\\.)*"|\S*)(.*)$)");
    static const std::regex option(R"(^    option ("(?:[^"\\]|\\.)*"|\S+) .*$)");
    std::string text;
    std::smatch match;
    if (!std::getline(in, text) || !std::regex_match(text, match, shown)) return state;
    state.found = true;
    state.value = Unquoted(match[2]);
    state.usable = match[3].str().find("(disabled)") == std::string::npos &&
                   match[3].str().find("(hidden)") == std::string::npos;
    while (std::getline(in, text) && std::regex_match(text, match, option))
        if (text.find("(disabled)") == std::string::npos)
            state.options.push_back(Unquoted(match[1]));
    return state;
}

std::string Number(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// Other values the user can give a control, in the order tried.
std::vector<std::string> OtherValues(const DialogControl& control, const ControlState& state)
{
    std::vector<std::string> values;
    const std::string& kind = control.kind;
    if (kind == "ComboBoxMain" || kind == "OptionMenu" || kind == "RadioButton") {
        for (const std::string& option : state.options)
            if (option != state.value) values.push_back(option);
    } else if (kind == "CheckBox") {
        values.push_back(state.value == "on" ? "off" : "on");
    } else if (kind == "SpinBox" || kind == "SliderBar") {
        for (const double value :
             {control.upper, control.lower, (control.lower + control.upper) / 2})
            if (control.upper > control.lower && Number(value) != state.value &&
                std::find(values.begin(), values.end(), Number(value)) == values.end())
                values.push_back(Number(value));
    } else if (kind == "TextEntry" || kind == "TextBuffer") {
        for (const char* value : {"7", "Ab"})
            if (state.value != value) values.push_back(value);
    }
    return values;
}

std::string SetLine(const DialogControl& control, const std::string& value)
{
    const std::string name = Quoted(control.name);
    if (control.kind == "CheckBox") return "check " + name + " " + value + "\n";
    if (control.kind == "SpinBox" || control.kind == "SliderBar" || control.kind == "TextEntry" ||
        control.kind == "TextBuffer")
        return "type " + name + " " + Quoted(value) + "\n";
    return "choose " + name + " " + Quoted(value) + "\n";
}

class OlderDialogCancel : public OlderWindowLists,
                          public ::testing::WithParamInterface<std::string> {
  protected:
    // Runs a script in the model's job window (on `file`) or queue settings, with the row's
    // options; the job printed (or the settings saved), "" when there is none.
    std::string runRow(const std::string& model, const CancelRow& row, const std::string& script,
                       std::string& transcript)
    {
        const std::string& queue = firstQueues.at(model);
        fs::remove(installation.root() / "spooler" / "job");
        fs::remove(installation.root() / ".settings");
        std::vector<std::string> arguments;
        if (row.where == Opened::InQueueSettings) {
            arguments = {"-MS", queue};
        } else {
            arguments = {"-d" + queue + "-window"};
        }
        for (const char* option : row.options) arguments.push_back(option);
        if (row.where == Opened::InJobWindow) arguments.push_back(row.file);
        transcript = runScript(arguments, row.first + script);
        const char* result = row.where == Opened::InQueueSettings ? ".settings" : "spooler/job";
        return fs::exists(installation.root() / result) ? installation.readFile(result) : "";
    }
    // The model's staged window, its sample queues and their twins whose jobs the user sets up in
    // the window, and the four pages to print; run under ASSERT_NO_FATAL_FAILURE.
    void useModelWindow(const std::string& model, std::string& gui)
    {
        installation.setBuildPolicy(BuildPolicy::Plain);
        // One clock for every run of a row: a fax job carries its send time, which would differ
        // between two runs a minute boundary falls between. 13 December 2026 18:30 UTC.
        environment["KEST_OlderClock"] = "1797186600";
        std::string definition;
        ASSERT_TRUE(StagedWindowAndFeatures(model, gui, definition));
        firstQueues = useSampleQueuesWithWindows();
        ASSERT_TRUE(firstQueues.count(model)) << "no sample queue";
        installation.writeFile("four.ps", kFourPages);
    }
    std::string finish(const CancelRow& row) const
    {
        if (row.where == Opened::InQueueSettings) return "press \"Save Queue Settings Button\"\n";
        return row.cancelsThePrint ? "" : "press \"Print Button\"\n";
    }
    std::map<std::string, std::string> firstQueues;  // each staged model's first sample queue
};

// Every dialog with a Cancel of every staged model has a row.
TEST_F(OlderWindowLists, EveryStagedDialogWithACancelHasARow)
{
    std::size_t dialogs = 0;
    for (const auto& [model, queue] : modelQueues) {
        std::string gui, definition;
        if (!StagedWindowAndFeatures(model, gui, definition)) continue;
        for (const CancelDialog& dialog : ModelDialogsWithCancel(model, gui)) {
            ++dialogs;
            EXPECT_NE(CancelRowOf(model, dialog.name), nullptr)
                << model << "'s " << dialog.name << " has no row";
        }
    }
    EXPECT_GE(dialogs, 400u);
}

TEST_P(OlderDialogCancel, CancelPutsBackEveryControlAndTheJobIsTheCancelledOpeningsJob)
{
    const std::string model = GetParam();
    // The runs that change, cancel and reopen a dialog run sanitized; those that survey a dialog
    // or print the job to compare with are jobs as any other.
    std::string gui;
    ASSERT_NO_FATAL_FAILURE(useModelWindow(model, gui));
    installation.writeFile("text.txt", kText);

    std::map<std::string, std::string> plainJobs;  // by where, file and options
    for (const CancelDialog& dialog : ModelDialogsWithCancel(model, gui)) {
        SCOPED_TRACE(model + " " + dialog.name);
        const CancelRow* row = CancelRowOf(model, dialog.name);
        if (row == nullptr || row->open == nullptr) continue;
        const std::string open = row->open;
        const std::string cancel = "press " + Quoted(dialog.cancel) + "\n" + row->after;

        // The dialog as it opens: every control's value and options.
        std::string survey = open + "show " + Quoted(dialog.name) + "\n";
        for (const DialogControl& control : dialog.controls)
            survey += "show " + Quoted(control.name) + "\n";
        std::string first;
        runRow(model, *row, survey + cancel, first);
        const std::string shown =
            "> show " +
            (dialog.name.find(' ') != std::string::npos ? Quoted(dialog.name) : dialog.name) +
            "\n  DialogWindow";
        if (first.find(shown) == std::string::npos ||
            first.find("script stopped") != std::string::npos) {
            ADD_FAILURE() << "the row does not open it\n" << first;
            continue;
        }
        std::map<std::string, ControlState> start;
        std::string expectations;
        for (const DialogControl& control : dialog.controls) {
            const ControlState state = ShownState(first, control.name);
            if (!state.found) continue;
            start[control.name] = state;
            if (state.value != "****")
                expectations +=
                    "expect " + Quoted(control.name) + " = " + Quoted(state.value) + "\n";
        }

        // Each control the user can change, in turn: changed, Cancel, opened again on the values
        // of the first opening. A change the window does not take (an option the rules refuse
        // once the dialog stands as it does) tries the control's next value.
        std::map<std::string, std::size_t> tried;
        std::set<std::string> alone;  // changed without the controls it makes usable
        std::vector<const DialogControl*> changing;
        for (const DialogControl& control : dialog.controls)
            if (start.count(control.name) && start[control.name].usable &&
                !OtherValues(control, start[control.name]).empty())
                changing.push_back(&control);
        // The controls a change makes usable (the separators' colour once there are separators)
        // change in the same turn, to a value other than the one they show then.
        std::map<std::string, std::string> revealed;  // the lines that change them, by control
        const bool someUnusable = std::any_of(start.begin(), start.end(), [](const auto& entry) {
            return !entry.second.usable && entry.second.value != "****";
        });
        if (someUnusable) {
            std::string script;
            for (const DialogControl* control : changing)
                script += open + SetLine(*control, OtherValues(*control, start[control->name])[0]) +
                          "show " + Quoted(dialog.name) + "\n" + cancel;
            std::string second;
            runRow(model, *row, script, second);
            std::size_t at = 0;
            const std::string head = "> show " + Quoted(dialog.name);
            for (const DialogControl* control : changing) {
                const std::size_t shownAt = second.find(dialog.name.find(' ') != std::string::npos
                                                            ? head + "\n"
                                                            : "> show " + dialog.name + "\n",
                                                        at);
                if (shownAt == std::string::npos) break;
                at = shownAt + 1;
                for (const ShownControl& now : ControlsShown(second, dialog.name, shownAt)) {
                    const auto found =
                        std::find_if(dialog.controls.begin(), dialog.controls.end(),
                                     [&](const DialogControl& c) { return c.name == now.name; });
                    if (!now.usable || found == dialog.controls.end() || !start.count(now.name) ||
                        start[now.name].usable || now.value == "****")
                        continue;
                    ControlState state = start[now.name];
                    state.value = now.value;
                    const auto values = OtherValues(*found, state);
                    if (values.empty()) continue;
                    // Typed values first: a choice may take the next control away again.
                    std::string& lines = revealed[control->name];
                    const std::string line = SetLine(*found, values[0]);
                    lines = line.rfind("choose ", 0) == 0 ? lines + line : line + lines;
                }
            }
        }
        std::string transcript, job;
        std::size_t changed = 0;
        for (int attempt = 0; attempt < 40; ++attempt) {
            std::string script;
            std::vector<const DialogControl*> owner;  // the control each line changes
            auto add = [&](const std::string& lines, const DialogControl* control) {
                std::istringstream in(lines);
                for (std::string text; std::getline(in, text);) {
                    script += text + "\n";
                    owner.push_back(control);
                }
            };
            changed = 0;
            for (const DialogControl* control : changing) {
                const auto values = OtherValues(*control, start[control->name]);
                if (tried[control->name] >= values.size()) continue;
                ++changed;
                const bool withRevealed = tried[control->name] == 0 && !alone.count(control->name);
                add(open + SetLine(*control, values[tried[control->name]]) +
                        (withRevealed ? revealed[control->name] : "") + cancel,
                    control);
                add(open + expectations + cancel, nullptr);
            }
            add(finish(*row), nullptr);
            installation.sanitizeNextRun();
            job = runRow(model, *row, script, transcript);
            const std::size_t stop = transcript.find("script stopped at line ");
            if (stop == std::string::npos) break;
            const std::size_t firstLines = static_cast<std::size_t>(
                std::count(row->first, row->first + std::strlen(row->first), '\n'));
            const std::size_t number = std::stoul(transcript.substr(stop + 23)) - 1;
            if (number < firstLines || number - firstLines >= owner.size()) break;
            // An expectation that fails is what the test looks for; anything else in a control's
            // turn gives it its next value.
            if (owner[number - firstLines] == nullptr) break;
            // The controls a change makes usable go first, then the control's next value.
            const std::string& name = owner[number - firstLines]->name;
            if (tried[name] == 0 && !revealed[name].empty() && !alone.count(name)) {
                alone.insert(name);
            } else {
                ++tried[name];
            }
        }
        EXPECT_TRUE(changing.empty() || changed > 0) << "no control could be changed";
        // The change before the expectation that failed, and what the dialog showed.
        const std::size_t stop = transcript.find("script stopped at line ");
        if (stop != std::string::npos) {
            const std::size_t failed = transcript.rfind("\n! ", stop);
            const std::size_t expected = transcript.rfind("\n> ", failed);
            if (transcript.compare(expected, 10, "\n> expect ") != 0) {
                ADD_FAILURE() << "the row stops:\n" << transcript;
                continue;
            }
            const std::size_t opened = transcript.rfind("opened\n> expect ", failed);
            const std::size_t change =
                transcript.rfind("\n> ", transcript.rfind("\n> press ", opened));
            ADD_FAILURE() << "Cancel does not put the dialog back:"
                          << transcript.substr(change, transcript.find('\n', change + 1) - change)
                          << transcript.substr(failed, stop - failed);
            continue;
        }
        if (row->cancelsThePrint) continue;

        // The job: as the window prints it without the dialog, or, where opening the dialog
        // changes the job itself, as after the same opening and a Cancel without a change.
        std::string plainKey =
            std::to_string(static_cast<int>(row->where)) + row->file + "\n" + row->first;
        for (const char* option : row->options) plainKey += std::string(" ") + option;
        if (!plainJobs.count(plainKey)) {
            std::string plain;
            plainJobs[plainKey] = runRow(model, *row, finish(*row), plain);
        }
        if (job == plainJobs[plainKey]) continue;
        std::string opened;
        const std::string cancelled = runRow(model, *row, open + cancel + finish(*row), opened);
        EXPECT_TRUE(job == cancelled)
            << "the job is not the cancelled opening's: " << FirstDifference(job, cancelled);
    }
}

// Default All and a loaded settings file put back everything the window shows. For every staged
// model whose main window has "Default All Button", in its job window: every control of the main
// window the user can reach is changed (its tab chosen first; a radio menu group by its items),
// and every control of the dialogs whose features Default All resets (the dialogs of
// kDefaultAllDialogs the model has, opened as their CancelRows row opens them, kept with OK); the
// window's listing (`show` of the main window, of each radio menu group and of each of those
// dialogs opened and cancelled) and its job are kept. The settings are saved and "Default All
// Button" pressed: the listing and the job are a fresh window's, with what the model's Default
// All keeps as the user set it (kLeftAsItIs). Then a fresh window loads the saved file ("Load
// Settings"): its listing and job are those of the window that saved it. What a model's Part
// leaves alone stands in kLeftAsItIs with the reason. The controls and dialogs come from the
// staged documents; the rows are the models. The LAN fax windows' own Defaults have their rows in
// TheFaxOptionsDefaultsShowAFreshWindowAndPrintItsFax.
const char* const kDefaultAllDialogs[] = {"TextOptionsDialog", "BookletOptionsDialog",
                                          "ColorOptionsDialog", "SeparatorsDialog",
                                          "TransparencySeparatorsDialog"};

// The controls of the main window that the user changes, by kind, with their tab page.
struct WindowControl {
    DialogControl control;
    std::string page;  // its notebook page ("" below the tabs)
};

struct MainWindowControls {
    std::string notebook;
    std::vector<WindowControl> controls;
    std::vector<std::string> groups;  // the radio menu groups' heads
};

MainWindowControls ReadMainWindowControls(const std::string& gui)
{
    MainWindowControls window;
    std::istringstream lines(gui);
    static const std::set<std::string> kinds = {"ComboBoxMain", "RadioButton",         "CheckBox",
                                                "SpinBox",      "TextEntry",           "TextBuffer",
                                                "SliderBar",    "RadioMenuItemPrimary"};
    bool in = false;
    std::string page;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("<WindowFrame Name=\"Main Driver Window\"") != std::string::npos) in = true;
        if (line.find("</WindowFrame>") != std::string::npos) in = false;
        if (!in) continue;
        const std::size_t open = line.find('<');
        if (open == std::string::npos || line[open + 1] == '/') {
            if (line.find("</NotebookPage>") != std::string::npos) page.clear();
            continue;
        }
        const std::string kind = line.substr(open + 1, line.find_first_of(" >/", open) - open - 1);
        if (kind == "NotebookSet" && window.notebook.empty())
            window.notebook = AttributeOf(line, "Name");
        if (kind == "NotebookPage") page = AttributeOf(line, "Name");
        if (!kinds.count(kind) || Lowered(AttributeOf(line, "Editable")) == "false") continue;
        if (kind == "RadioMenuItemPrimary") window.groups.push_back(AttributeOf(line, "Name"));
        DialogControl control{kind, AttributeOf(line, "Name")};
        const std::string lower = AttributeOf(line, "AdjLowerLimit"),
                          upper = AttributeOf(line, "AdjUpperLimit");
        if (!lower.empty()) control.lower = std::stod(lower);
        if (!upper.empty()) control.upper = std::stod(upper);
        window.controls.push_back({control, page});
    }
    return window;
}

// A dialog's OK button as its definition gives it ("" when none).
std::string DialogOkButton(const std::string& gui, const std::string& dialog)
{
    const std::size_t at = gui.find("<DialogWindow Name=\"" + dialog + "\"");
    if (at == std::string::npos) return "";
    const std::string body = gui.substr(at, gui.find("</DialogWindow>", at) - at);
    static const std::regex ok(R"re(<Button Name="([^"]*)" Text="_OK")re");
    std::smatch match;
    return std::regex_search(body, match, ok) ? match[1].str() : "";
}

// What a model's Part leaves as it is, or writes only at another moment, by the button that
// leaves it ("Default All Button", "LoadSettings"; "" both).
enum class Left {
    Unchanged,  // the comparison does not change the control
    // The button leaves the control as it was: Default All as the user set it (the lists it walks
    // name no feature the control shows), a loaded file as the window had it (the file holds no
    // feature the control shows). The window compared with has it so too.
    Kept,
    Shown,  // the widget shows otherwise than the window compared with
};

struct LeftAsItIs {
    const char* models;  // " OpalisK6 "; "" every model
    const char* button;
    const char* widget;
    Left kind;
    const char* why;
};

// Default All walks the model's lists, and the features no list names keep their values (as the
// model's window shows them, the finishing summary and picture included).
constexpr const char* kNoList = "none of the lists Default All walks names it";
// The toner saver check box and lightness slider of the first line's window are codes of its
// writer, no features: the lists pass over them and a settings file holds none.
constexpr const char* kWriterCode = "a code of the window's writer, no feature";

const LeftAsItIs kLeftAsItIs[] = {
    // Its options open their set-up dialogs, whose own rows (CancelRows) change them.
    {"", "", "JobType", Left::Unchanged, "the job type's options open its set-up dialogs"},
    {"", "", "TabSet", Left::Unchanged, "the tab shown is no setting"},
    {"", "", "TabSet", Left::Shown, "the tab shown is no setting"},
    // The finishing picture is clicked, not chosen: its clicks have rows of their own
    // (OlderFinishingPicture).
    {"", "", "FinishingMimic", Left::Unchanged, "the finishing picture is clicked, not chosen"},
    // A menu's face is the item the user chose last in it; a window that loads a file shows the
    // one its start gives.
    {"", "LoadSettings", "Select Paper Menu", Left::Shown, "the item last chosen in the menu"},
    {"", "LoadSettings", "FinishingSelection Menu", Left::Shown,
     "the item last chosen in the menu"},
    {" OpalisProK2 OpalisK3 OpalisK5 ", "", "TonerSaver", Left::Kept, kWriterCode},
    {" OpalisProK2 OpalisK3 OpalisK4 OpalisK9 OpalisK11 ", "", "LightenDarken", Left::Kept,
     kWriterCode},
    {" OpalisK4 ", "Default All Button", "TonerSaver", Left::Kept, kNoList},
    {" OpalisK5 ", "Default All Button", "LightenDarken", Left::Kept, kNoList},
    // The booklet dialog's fold sets the fold of the hidden finishing lists.
    {" OpalisProK2 OpalisK3 OpalisK4 OpalisK9 OpalisK8 OpalisK12 OpalisK13 RavelR4 ",
     "Default All Button", "FoldOptions", Left::Kept, kNoList},
    {" OpalisK3 OpalisK4 OpalisK11 OpalisK6 OpalisK10 TintaraT3 RavelR7 ", "Default All Button",
     "ColorMode", Left::Kept, kNoList},
    {" OpalisK6 OpalisK10 TintaraT3 RavelR16 RavelR17 RavelR18 ", "Default All Button",
     "TonerSaver", Left::Kept, kNoList},
    {" OpalisK6 TintaraT3 ", "Default All Button", "GlossLevel", Left::Kept, kNoList},
    {" OpalisK8 OpalisK12 OpalisK13 RavelR4 ", "Default All Button", "FaceUpDown", Left::Kept,
     kNoList},
    {" OpalisK8 OpalisK12 OpalisK13 RavelR4 ", "Default All Button", "PKeyPunchVisible", Left::Kept,
     kNoList},
    {" OpalisK8 RavelR4 ", "Default All Button", "PKeyStapleVisible", Left::Kept, kNoList},
    {" OpalisK12 OpalisK13 RavelR4 ", "Default All Button", "PrintSettingsOnPage", Left::Kept,
     kNoList},
    {" OpalisK12 OpalisK13 RavelR4 RavelR7 RavelR8 RavelR9 RavelR10 RavelR11 ",
     "Default All Button", "PrintingOptimizations", Left::Kept, kNoList},
    {" RavelR4 RavelR8 RavelR9 RavelR10 RavelR11 ", "Default All Button", "JobOffset", Left::Kept,
     kNoList},
    {" RavelR7 RavelR8 RavelR9 RavelR10 RavelR11 ", "Default All Button", "BlackTrapping",
     Left::Kept, kNoList},
    {" RavelR8 RavelR9 RavelR10 RavelR11 ", "Default All Button", "EdgeToEdgePrinting", Left::Kept,
     kNoList},
    {" RavelR7 RavelR10 ", "Default All Button", "sRGBNeutralGrays", Left::Kept, kNoList},
    {" RavelR10 ", "Default All Button", "ImageSmoothing", Left::Kept, kNoList},
    {" RavelR10 ", "Default All Button", "PrintSettingsonPage", Left::Kept, kNoList},
    {" RavelR10 ", "Default All Button", "UsePrinterHalftones", Left::Kept, kNoList},
    {" RavelR16 RavelR18 ", "Default All Button", "HalftoneScreen", Left::Kept, kNoList},
    {" RavelR16 RavelR18 ", "Default All Button", "LightenDarken", Left::Kept, kNoList},
    {" RavelR16 RavelR18 ", "Default All Button", "RGBGamma", Left::Kept, kNoList},
    {" OpalisK6 OpalisK10 TintaraT3 ", "Default All Button", "BookletPageOrder", Left::Kept,
     kNoList},
    {" RavelR8 RavelR9 RavelR11 ", "Default All Button", "SeparatorType", Left::Kept, kNoList},
    // Their Default All walks no list of the booklet dialog (the layout tab's is the layout's
    // alone).
    {" OpalisK12 OpalisK13 RavelR4 ", "Default All Button", "GutterValue", Left::Kept, kNoList},
    {" OpalisK12 OpalisK13 RavelR4 ", "Default All Button", "CreepValue", Left::Kept, kNoList},
    {" OpalisK12 OpalisK13 RavelR4 ", "Default All Button", "BookletOptionSetting", Left::Kept,
     kNoList},
    {" OpalisK12 OpalisK13 RavelR4 ", "Default All Button", "FitNewPaperSize", Left::Kept, kNoList},
    {" OpalisK14 OpalisK15 OpalisK16 ", "Default All Button", "PageLayout", Left::Kept, kNoList},
    // Line A's text tab list leaves the orientation out.
    {" RavelR5 TintaraT4 ", "Default All Button", "TextOptionsOrientation", Left::Kept, kNoList},
    // The installable options' list, which Default All resets in the queue settings alone.
    {" OpalisK17 OpalisK19 ", "Default All Button", "JBAEnabled", Left::Kept,
     "the installable options, reset in the queue settings alone"},
    {" OpalisK17 OpalisK19 ", "Default All Button", "AcctPrompt", Left::Kept,
     "the installable options, reset in the queue settings alone"},
    {" OpalisK18 ", "Default All Button", "FeedEdge", Left::Kept,
     "Default All leaves the advanced tab"},
    // Line A's text options summary is written at the dialog's OK and Cancel alone (empty in a
    // fresh window), and Default All keeps the orientation the summary names.
    {" RavelR5 TintaraT4 ", "", "TextOptionsSummary", Left::Shown,
     "written at the text options dialog's OK and Cancel alone"},
};

const LeftAsItIs* LeftAsItIsOf(const std::string& model, const std::string& button,
                               const std::string& widget, Left kind)
{
    for (const LeftAsItIs& row : kLeftAsItIs) {
        if (row.kind != kind || widget != row.widget) continue;
        if (*row.button != '\0' && !button.empty() && button != row.button) continue;
        if (*row.models == '\0' ||
            std::string(row.models).find(" " + model + " ") != std::string::npos)
            return &row;
    }
    return nullptr;
}

bool IsLeftAsItIs(const std::string& model, const std::string& button, const std::string& widget,
                  Left kind)
{
    return LeftAsItIsOf(model, button, widget, kind) != nullptr;
}

// The options that show each model's finishing menu or finishing lists (its booklet finisher).
const std::map<std::string, std::vector<std::string>> kFinishersShown = {
    {"OpalisProK2", {"-oInstOptFinisher=FinisherHCSSBK"}},
    {"OpalisK3", {"-oInstOptFinisher=FinisherHCSSBK"}},
    {"OpalisK4", {"-oInstOptFinisher=HCSSBM"}},
    {"OpalisK5", {"-oInstOptFinisher=FinisherProf"}},
    {"OpalisK9", {"-oInstOptFinisher=LCSS2K"}},
    {"OpalisK11", {"-oInstOptFinisher=LCSS2K"}},
    {"OpalisK7", {"-oInstOptFinisher=FinisherProf"}},
    {"TintaraT2", {"-oInstOptFinisher=FinisherHVFBM"}},
    {"OpalisK6", {"-oInstOptLowerTrays=FourPaperTrays", "-oInstOptFinisher=FinisherTypeSBBooklet"}},
    {"OpalisK10",
     {"-oInstOptLowerTrays=FourPaperTrays", "-oInstOptFinisher=FinisherTypeSBBooklet"}},
    {"TintaraT3", {"-oInstOptLowerTrays=FourPaperTrays", "-oInstOptFinisher=FinisherTypeCBooklet"}},
};

// The lines each `show` of a listing wrote, keyed by the block and the control's name.
std::map<std::string, std::string> Listing(const std::string& transcript, std::size_t from,
                                           std::size_t to)
{
    std::map<std::string, std::string> listing;
    std::istringstream in(transcript.substr(from, to - from));
    std::string block;
    static const std::regex control(R"(^\s+(\w+) ("(?:[^"\\]|\\.)*"|[^\s:"]+)(:| ).*$)");
    for (std::string text; std::getline(in, text);) {
        if (text.rfind("> show ", 0) == 0) {
            block = text.substr(7);
            continue;
        }
        if (text.rfind("> ", 0) == 0 || block.empty()) {
            block.clear();
            continue;
        }
        std::smatch match;
        if (std::regex_match(text, match, control))
            listing[block + " / " + Unquoted(match[2]) + (match[1] == "option" ? " option" : "")] =
                text;
    }
    return listing;
}

// The lines in which two jobs differ (the first ten), each side's.
std::string JobDifferences(const std::string& one, const std::string& other)
{
    std::istringstream a(one), b(other);
    std::string x, y, differences;
    for (int line = 1, shown = 0; shown < 10; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, x));
        const bool moreB = static_cast<bool>(std::getline(b, y));
        if (!moreA && !moreB) break;
        if (moreA && moreB && x == y) continue;
        differences += "\n  line " + std::to_string(line) + ": " + (moreA ? x : "(end)") +
                       "\n    expected " + (moreB ? y : "(end)");
        ++shown;
    }
    return differences;
}

// The name of the widget a listing key names.
std::string WidgetOfKey(const std::string& key)
{
    std::string widget = key.substr(key.rfind(" / ") + 3);
    if (widget.size() > 7 && widget.compare(widget.size() - 7, 7, " option") == 0)
        widget.resize(widget.size() - 7);
    return widget;
}

// What a listing shows otherwise than the one it is compared with, but what the row leaves.
std::string ListingDifferences(const std::string& model, const std::string& button,
                               const std::map<std::string, std::string>& shown,
                               const std::map<std::string, std::string>& expected)
{
    std::string differences;
    std::set<std::string> keys;
    for (const auto& entry : shown) keys.insert(entry.first);
    for (const auto& entry : expected) keys.insert(entry.first);
    for (const std::string& key : keys) {
        const auto a = shown.find(key), b = expected.find(key);
        const std::string one = a == shown.end() ? "(not shown)" : a->second;
        const std::string other = b == expected.end() ? "(not shown)" : b->second;
        if (one == other) continue;
        // The block's own line (a window's title) and a tab's listing hold no widget.
        const std::string widget = WidgetOfKey(key);
        const std::string block = key.substr(0, key.rfind(" / "));
        if (IsLeftAsItIs(model, button, widget, Left::Shown) ||
            IsLeftAsItIs(model, button, Unquoted(block), Left::Shown))
            continue;
        differences += "\n  " + key + ":\n    shows    " + one + "\n    expected " + other;
    }
    return differences;
}

class OlderDefaultAllAndLoad : public OlderDialogCancel {};

TEST_P(OlderDefaultAllAndLoad, PutBackEverythingTheWindowShowsAndPrintsItsJob)
{
    const std::string model = GetParam();
    std::string gui;
    ASSERT_NO_FATAL_FAILURE(useModelWindow(model, gui));
    const MainWindowControls window = ReadMainWindowControls(gui);
    CancelRow row{"", "Main Driver Window", ""};
    const auto finishers = kFinishersShown.find(model);
    std::deque<std::string> kept;
    if (finishers != kFinishersShown.end())
        for (const std::string& option : finishers->second)
            row.options.push_back(kept.emplace_back(option).c_str());

    // The dialogs Default All resets that the user opens from the job's window.
    struct OpenedDialog {
        const CancelDialog* dialog;
        const CancelRow* row;
        std::string ok;
    };
    const std::vector<CancelDialog> dialogs = DialogsWithCancel(gui);
    std::vector<OpenedDialog> opened;
    for (const CancelDialog& dialog : dialogs) {
        if (std::find(std::begin(kDefaultAllDialogs), std::end(kDefaultAllDialogs), dialog.name) ==
            std::end(kDefaultAllDialogs))
            continue;
        const CancelRow* dialogRow = CancelRowOf(model, dialog.name);
        const std::string ok = DialogOkButton(gui, dialog.name);
        if (dialogRow == nullptr || dialogRow->open == nullptr || ok.empty() ||
            dialogRow->where != Opened::InJobWindow || *dialogRow->first != '\0' ||
            !dialogRow->options.empty())
            continue;
        opened.push_back({&dialog, dialogRow, ok});
    }
    const std::string tab = window.notebook.empty() ? "" : Quoted(window.notebook);

    // The listing: the main window, each radio menu group, each dialog opened and cancelled.
    std::string listing = "show \"Main Driver Window\"\n";
    for (const std::string& group : window.groups) listing += "show " + Quoted(group) + "\n";
    for (const OpenedDialog& dialog : opened)
        listing += std::string(dialog.row->open) + "show " + Quoted(dialog.dialog->name) + "\n" +
                   "press " + Quoted(dialog.dialog->cancel) + "\n" + dialog.row->after;
    // The survey: each control's state.
    std::string survey = listing;
    for (const WindowControl& control : window.controls)
        survey += "show " + Quoted(control.control.name) + "\n";
    for (const OpenedDialog& dialog : opened) {
        survey += dialog.row->open;
        for (const DialogControl& control : dialog.dialog->controls)
            survey += "show " + Quoted(control.name) + "\n";
        survey += "press " + Quoted(dialog.dialog->cancel) + "\n" + dialog.row->after;
    }
    // The blocks of the listing, as the transcript echoes their names.
    std::set<std::string> blocks = {ScriptWord("Main Driver Window")};
    for (const std::string& group : window.groups) blocks.insert(ScriptWord(group));
    for (const OpenedDialog& dialog : opened) blocks.insert(ScriptWord(dialog.dialog->name));
    const auto listed = [&](const std::string& transcript, std::size_t from, std::size_t to) {
        std::map<std::string, std::string> shown = Listing(transcript, from, to);
        for (auto it = shown.begin(); it != shown.end();)
            it = blocks.count(it->first.substr(0, it->first.find(" / "))) ? std::next(it)
                                                                          : shown.erase(it);
        return shown;
    };
    std::string fresh;
    const std::string freshJob = runRow(model, row, survey + finish(row), fresh);
    ASSERT_TRUE(fresh.find("script stopped") == std::string::npos) << fresh;
    ASSERT_NE(freshJob, "") << fresh;
    const auto freshListing = listed(fresh, 0, std::string::npos);

    // The changes: each control another value, in turn; a change the window does not take (an
    // option the rules refuse once the others stand as they do) tries the control's next value,
    // then leaves the control.
    struct Change {
        const DialogControl* control;
        std::string page;                 // the tab it stands on
        const OpenedDialog* dialog;       // the dialog it stands in (null: the main window)
        std::vector<std::string> values;  // the other values, in the order tried
    };
    std::vector<Change> changes;
    for (const WindowControl& control : window.controls) {
        if (IsLeftAsItIs(model, "", control.control.name, Left::Unchanged)) continue;
        const ControlState state = ShownState(fresh, control.control.name);
        if (!state.found || !state.usable || state.value == "****") continue;
        DialogControl kind = control.control;
        // A radio menu group is chosen by its items, as a menu's.
        const auto values = OtherValues(
            kind.kind == "RadioMenuItemPrimary" ? DialogControl{"ComboBoxMain", kind.name} : kind,
            state);
        if (!values.empty()) changes.push_back({&control.control, control.page, nullptr, values});
    }
    for (const OpenedDialog& dialog : opened) {
        const std::size_t at = fresh.find("> show " + ScriptWord(dialog.dialog->name) + "\n");
        EXPECT_NE(at, std::string::npos) << dialog.dialog->name << " not listed";
        for (const DialogControl& control : dialog.dialog->controls) {
            if (IsLeftAsItIs(model, "", control.name, Left::Unchanged)) continue;
            const ControlState state = ShownState(fresh, control.name, at);
            if (!state.found || !state.usable || state.value == "****") continue;
            const auto values = OtherValues(control, state);
            if (!values.empty()) changes.push_back({&control, "", &dialog, values});
        }
    }
    ASSERT_FALSE(changes.empty()) << "no control to change\n" << fresh;
    // The script lines of the changes (with `only`, those of the controls it holds), each line
    // with the control it changes.
    std::map<const DialogControl*, std::size_t> tried;
    const auto changing = [&](const std::set<std::string>* only,
                              std::vector<const DialogControl*>& owner) {
        std::string script;
        const auto add = [&](const std::string& lines, const DialogControl* control) {
            std::istringstream in(lines);
            for (std::string text; std::getline(in, text);) {
                script += text + "\n";
                owner.push_back(control);
            }
        };
        const OpenedDialog* in = nullptr;
        for (const Change& change : changes) {
            if (tried[change.control] >= change.values.size()) continue;
            if (only != nullptr && !only->count(change.control->name)) continue;
            if (in != nullptr && in != change.dialog)
                add("press " + Quoted(in->ok) + "\n", nullptr);
            if (change.dialog != nullptr && in != change.dialog)
                add(change.dialog->row->open, change.control);
            in = change.dialog;
            if (change.dialog == nullptr && !change.page.empty() && !tab.empty())
                add("choose " + tab + " " + Quoted(change.page) + "\n", change.control);
            const DialogControl set = change.control->kind == "RadioMenuItemPrimary"
                                          ? DialogControl{"ComboBoxMain", change.control->name}
                                          : *change.control;
            add(SetLine(set, change.values[tried[change.control]]), change.control);
        }
        if (in != nullptr) add("press " + Quoted(in->ok) + "\n", nullptr);
        return script;
    };
    // What each button keeps as it was: Default All the controls as the user set them, a loaded
    // file those of the window it is loaded in.
    std::set<std::string> keptByDefaultAll, keptByLoad;
    for (const LeftAsItIs& left : kLeftAsItIs) {
        if (left.kind != Left::Kept ||
            (*left.models != '\0' &&
             std::string(left.models).find(" " + model + " ") == std::string::npos))
            continue;
        if (std::string(left.button) != "LoadSettings") keptByDefaultAll.insert(left.widget);
        if (std::string(left.button) != "Default All Button") keptByLoad.insert(left.widget);
    }
    std::string keptShown;
    for (const std::string& widget : keptByDefaultAll) keptShown += "show " + Quoted(widget) + "\n";
    // Until the window takes every change: the listing and job of the window changed.
    std::string changeLines, changed, changedJob;
    for (int attempt = 0; attempt < 60; ++attempt) {
        std::vector<const DialogControl*> owner;
        changeLines = changing(nullptr, owner);
        changedJob = runRow(model, row, changeLines + listing + finish(row), changed);
        const std::size_t stop = changed.find("script stopped at line ");
        if (stop == std::string::npos) break;
        const std::size_t number = std::stoul(changed.substr(stop + 23)) - 1;
        ASSERT_LT(number, owner.size()) << changed;
        ASSERT_NE(owner[number], nullptr) << "the row stops:\n" << changed;
        ++tried[owner[number]];
    }
    ASSERT_TRUE(changed.find("script stopped") == std::string::npos) << changed;
    const std::size_t changesEnd = changed.find("> show \"Main Driver Window\"");
    const auto changedListing = listed(changed, changesEnd, std::string::npos);

    // The settings saved and Default All pressed, sanitized: it resets the window.
    const bool saves = gui.find("SaveSettingsButton\"") != std::string::npos ||
                       gui.find("\"Save Settings Button\"") != std::string::npos;
    const auto button = [&](const char* spaced, const char* joined) {
        return Quoted(gui.find(Quoted(spaced)) != std::string::npos ? spaced : joined);
    };
    const std::string file = Quoted((installation.root() / "saved.settings").string());
    const std::string save = "press " + button("Save Settings Button", "SaveSettingsButton") +
                             "\ntype SaveSettingsDialog " + file +
                             "\npress SaveSettingsDialog.ok_button\n";
    const std::string load = "press " + button("Load Settings Button", "LoadSettingsButton") +
                             "\ntype LoadSettingsDialog " + file +
                             "\npress LoadSettingsDialog.ok_button\n";
    // A file of the name asks whether to replace it on some models (line C's): none is there.
    fs::remove(installation.root() / "saved.settings");
    installation.sanitizeNextRun();
    std::string transcript;
    const std::string job =
        runRow(model, row,
               changeLines + (saves ? save : "") + "press \"Default All Button\"\n" + listing +
                   keptShown + finish(row),
               transcript);
    ASSERT_TRUE(transcript.find("script stopped") == std::string::npos) << transcript;
    const std::size_t pressed = transcript.find("> press \"Default All Button\"");

    // What Default All shows and prints: a fresh window's, with what it keeps as it shows it
    // (the rules may still change what no list names): the main window's controls set by the
    // user's lines, the others (a dialog's, whose opening does more than show it, or one no line
    // sets) on the command line.
    auto expectedListing = freshListing;
    std::string expectedJob = freshJob;
    if (!keptByDefaultAll.empty()) {
        std::string keptLines;
        CancelRow reference = row;
        std::deque<std::string> given;
        for (const std::string& widget : keptByDefaultAll) {
            const ControlState state = ShownState(transcript, widget, pressed);
            ASSERT_TRUE(state.found) << widget << " kept by Default All is not shown";
            const auto change = std::find_if(changes.begin(), changes.end(), [&](const Change& c) {
                return c.dialog == nullptr && c.control->name == widget;
            });
            if (change == changes.end()) {
                reference.options.push_back(
                    given.emplace_back("-o" + widget + "=" + state.value).c_str());
                continue;
            }
            if (!change->page.empty() && !tab.empty())
                keptLines += "choose " + tab + " " + Quoted(change->page) + "\n";
            keptLines += SetLine(change->control->kind == "RadioMenuItemPrimary"
                                     ? DialogControl{"ComboBoxMain", widget}
                                     : *change->control,
                                 state.value);
        }
        std::string shown;
        expectedJob = runRow(model, reference, keptLines + listing + finish(row), shown);
        ASSERT_TRUE(shown.find("script stopped") == std::string::npos) << shown;
        expectedListing =
            listed(shown, shown.find("> show \"Main Driver Window\""), std::string::npos);
    }
    EXPECT_EQ(ListingDifferences(model, "Default All Button",
                                 listed(transcript, pressed, std::string::npos), expectedListing),
              "")
        << "Default All shows otherwise than a fresh window"
        << (keptByDefaultAll.empty() ? "" : " with what it keeps");
    EXPECT_TRUE(job == expectedJob) << "the job after Default All is not the fresh window's"
                                    << (keptByDefaultAll.empty() ? "" : " with what it keeps")
                                    << ": " << JobDifferences(job, expectedJob);
    if (!saves) return;

    // The file the window saved, loaded in a fresh window (sanitized: it reads the file), with
    // what the file does not hold set as the user set it: the listing of the window that saved
    // it, and that window's job.
    std::vector<const DialogControl*> owner;
    const std::string notInFile = keptByLoad.empty() ? "" : changing(&keptByLoad, owner);
    installation.sanitizeNextRun();
    std::string loaded;
    const std::string loadedJob =
        runRow(model, row, load + notInFile + listing + finish(row), loaded);
    ASSERT_TRUE(loaded.find("script stopped") == std::string::npos) << loaded;
    EXPECT_EQ(ListingDifferences(
                  model, "LoadSettings",
                  listed(loaded, loaded.find("> show \"Main Driver Window\""), std::string::npos),
                  changedListing),
              "")
        << "the loaded file shows otherwise than the window that saved it";
    EXPECT_TRUE(loadedJob == changedJob)
        << "the loaded file's job is not its window's: " << JobDifferences(loadedJob, changedJob);
}

// The staged models whose window `has`.
std::vector<std::string> StagedModelsWhoseWindow(bool (*has)(const std::string& gui))
{
    std::vector<std::string> models;
    for (const std::string& model : StagedOlderModels()) {
        std::string gui, definition;
        if (StagedWindowAndFeatures(model, gui, definition) && has(gui)) models.push_back(model);
    }
    return models;
}

std::vector<std::string> ModelsWithDefaultAll()
{
    return StagedModelsWhoseWindow([](const std::string& gui) {
        return gui.find("<Button Name=\"Default All Button\"") != std::string::npos;
    });
}

INSTANTIATE_TEST_SUITE_P(
    Models, OlderDefaultAllAndLoad,
    ::testing::ValuesIn(RowsIfSuiteMayRun("Models/OlderDefaultAllAndLoad", ModelsWithDefaultAll)),
    [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(OlderDefaultAllAndLoad);

std::vector<std::string> ModelsWithDialogsToCancel()
{
    return StagedModelsWhoseWindow(
        [](const std::string& gui) { return !DialogsWithCancel(gui).empty(); });
}

INSTANTIATE_TEST_SUITE_P(
    Models, OlderDialogCancel,
    ::testing::ValuesIn(RowsIfSuiteMayRun("Models/OlderDialogCancel", ModelsWithDialogsToCancel)),
    [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(OlderDialogCancel);

}  // namespace
}  // namespace kest::e2e
