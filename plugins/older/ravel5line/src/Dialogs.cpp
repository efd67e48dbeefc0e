// Line A's dialog defaults, the separators dialog and the help button below the tabs (its covers
// dialog is the shared one): each works on the exported feature lists through the host's remember,
// restore and default operations, so the plugin keeps no state of its own here.
#include <olderplugin/Ravel5Line.h>

#include <basekit/Logging.h>
#include <olderplugin/DialogLists.h>
#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/NupSelection.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>
#include <uikit/Host.h>

#include <string>
#include <vector>

extern "C" {
extern const char* TextTabFeatureList;
extern const char* ColorOptionsFeatureList;
}

namespace older::ravel5line {

namespace {

void ShowPaperMenuHead()
{
    SetWidgetPropertyByName("Select Paper Menu", "Value", nullptr, 0, 0, 0.0f);
}

// The paper menu group, the advanced dialog's feature (and, where the model asks, its widget) at
// the queue feature's option.
void PresetOne(const char* queueFeature, const char* menuGroup, const char* advancedFeature)
{
    const int queued = FeatureIndex(queueFeature);
    const int index = SamePaperOption(queueFeature, queued, menuGroup);
    const int advanced = SamePaperOption(queueFeature, queued, advancedFeature);
    SetWidgetPropertyByName(menuGroup, "value", nullptr, index, 0, 0.0f);
    SetFeatureWithIndex(menuGroup, index, 4, 0);
    SetFeatureWithIndex(advancedFeature, advanced, 4, 0);
    if (Profile().presetsAdvancedWidgets)
        SetWidgetPropertyByName(advancedFeature, "value", nullptr, advanced, 0, 0.0f);
}

// The paper an option keyword names: after the menu's "SM..._" or the features' "Adv".
std::string PaperName(const std::string& keyword)
{
    if (keyword.rfind("SM", 0) == 0 && keyword.find('_') != std::string::npos)
        return keyword.substr(keyword.find('_') + 1);
    if (keyword.rfind("Adv", 0) == 0) return keyword.substr(3);
    return keyword;
}

// The names of a comma list (",A,B,").
std::vector<std::string> ListNames(const char* list)
{
    std::vector<std::string> names;
    if (list == nullptr) return names;
    std::string name;
    for (const char* c = list;; ++c) {
        if (*c == ',' || *c == '\0') {
            if (!name.empty()) names.push_back(name);
            name.clear();
            if (*c == '\0') break;
        } else {
            name += *c;
        }
    }
    return names;
}

}  // namespace

int SamePaperOption(const char* from, int index, const char* to)
{
    std::string keyword;
    if (!GetOptionFromIndex(from, index, keyword)) return index;
    const std::string paper = PaperName(keyword);
    std::string option;
    for (int i = 0; GetOptionFromIndex(to, i, option); ++i) {
        if (PaperName(option) == paper) return i;
    }
    return index;
}

bool CopyPaperSelectionByName(const char* toList, const char* fromList)
{
    const std::vector<std::string> to = ListNames(toList);
    const std::vector<std::string> from = ListNames(fromList);
    if (to.empty() || to.size() != from.size()) {
        LogMessage(2, "OlderPlugin",
                   (std::string("CopyPaperSelectionByName() - lists that do not pair: ") +
                    (toList != nullptr ? toList : "(none)") + " " +
                    (fromList != nullptr ? fromList : "(none)"))
                       .c_str());
        return false;
    }
    bool all = true;
    for (std::size_t i = 0; i < to.size(); ++i) {
        int index = -1;
        if (GetFeatureOptValue(from[i].c_str(), &index) == -1.0f || index < 0) {
            all = false;
            continue;
        }
        // A feature that already names the same paper keeps its option: a paper the other list
        // lacks (the queue's Glossy) is not given up for the place it stands at there.
        int current = -1;
        if (GetFeatureOptValue(to[i].c_str(), &current) != -1.0f && current >= 0 &&
            SamePaperOption(to[i].c_str(), current, from[i].c_str()) == index) {
            continue;
        }
        const int option = SamePaperOption(from[i].c_str(), index, to[i].c_str());
        all = SetFeatureWithIndex(to[i].c_str(), option, 1, 0) && all;
    }
    return all;
}

void PresetMediaSelectionOpts()
{
    const OlderModelProfile& common = Profile().common;
    PresetOne("QelPaperSize", common.sizeMenuGroup, "AdvPaperSize");
    PresetOne("QelPaperType", common.typeMenuGroup, "AdvPaperType");
    PresetOne("QelPaperTray", "SMTray_Auto", "AdvPaperTray");
    // The advanced dialog's OK and the defaults take the paper here, a custom size with it.
    DeriveFromPaperSize();
}

}  // namespace older::ravel5line

extern "C" {

void InvokeSeparatorsDialog()
{
    older::OpenListDialog("SeparatorsDialog", SeparatorFeatureList);
}

void SeparatorDialogOk()
{
    older::ShowWidget("SeparatorsDialog", false);
    older::ravel5line::ShowPaperMenuHead();
}

// The values the list held when the dialog opened come back (its source tray is not in the list).
void SeparatorDialogCancel()
{
    older::CancelListDialog("SeparatorsDialog", SeparatorFeatureList);
    older::ravel5line::ShowPaperMenuHead();
}

void SetMainTabDefault()
{
    older::SetListDefaults(MainTabFeatureList);
    older::SetListDefaults(BookletDialogFeatureList);
    older::SetListDefaults(QelPaperFeatureList);
    older::ravel5line::PresetMediaSelectionOpts();
}

void SetLayoutTabDefault()
{
    older::SetListDefaults(BookletDialogFeatureList);
    older::SetListDefaults(LayoutTabFeatureList);
}

void SetAdvancedTabDefault()
{
    older::SetListDefaults(AdvancedTabFeatureList);
}

void SetTextTabDefault()
{
    older::SetListDefaults(TextTabFeatureList);
}

void SetCustomPaperDialogDefault()
{
    older::SetListDefaults(CustomPaperSizeFeatureList);
}

// The installable options are reset only while the queue's settings are edited (modes 2, 3).
void SetDefaultValueToAll()
{
    if (older::ravel5line::Profile().resetsNupButton) older::currentNupButton = 1;
    SetCustomPaperDialogDefault();
    older::SetListDefaults(SeparatorFeatureList);
    older::SetListDefaults(CoverFeatureList);
    older::SetListDefaults(AdvPaperFeatureList);
    older::ravel5line::PresetMediaSelectionOpts();
    SetMainTabDefault();
    SetLayoutTabDefault();
    SetTextTabDefault();
    SetAdvancedTabDefault();
    older::SetListDefaults(ColorOptionsFeatureList);
    const int mode = older::DriverMode();
    if (mode == 2 || mode == 3) older::SetListDefaults(InstOptDialogFeatureList);
    older::ShowWhatTheFeaturesHold();
}

// The help of the page shown: its help button's topic. The colour options page's button opens
// the image options page, which no other button of the window would open; a window without that
// button opens nothing there.
void OffTabHelpCallback()
{
    int page = 0;
    if (!GetWidgetPropertyByName("TabSet", "Value", nullptr, 0, nullptr, &page, nullptr)) page = 0;
    const char* button = page == 1   ? "ColorOptions Help Button"
                         : page == 2 ? "Layout Help Button"
                         : page == 3 ? "Advanced Help Button"
                         : page == 4 ? "InstOpt Help Button"
                                     : "Main Help Button";
    GTKObject* widget = GetWidgetByName(button);
    if (widget == nullptr) return;
    ProcessPushButtonHelpInvocation(0, widget);
}

// The output bin choices are there only while a finisher is installed.
void InstOptFinisherCB()
{
    int finisher = 0;
    if (GetFeatureOptValue("InstOptFinisher", &finisher) == -1.0f) return;
    older::ShowWidget("OutputBin Label", finisher != 0);
    older::ShowWidget("PKeyOutputDest", finisher != 0);
}

}  // extern "C"
