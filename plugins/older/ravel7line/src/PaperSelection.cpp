// Line B's paper menu and advanced paper dialog: the menu groups, the advanced dialog's features
// and the queue's paper features kept equal, the paper summary with its "- " lines, and the
// dialog opened, kept or cancelled with the custom size it started with.
#include <olderplugin/Ravel7Line.h>

#include <olderplugin/AdvPaperDialog.h>
#include <olderplugin/CustomPaperSize.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>
#include <uikit/Host.h>

#include <string>

namespace older::ravel7line {

namespace {

constexpr const char* kTrayGroup = "SMTray_Auto";
constexpr const char* kSummaryLabels[] = {"Main Media Summary", "Advanced Paper Media Summary"};

// The chosen option of a menu group ("value"); -1 when it cannot be read.
int GroupChoice(const char* group)
{
    int index = -1;
    if (!GetWidgetPropertyByName(group, "value", nullptr, 0, nullptr, &index, nullptr)) return -1;
    return index;
}

// The group's choice into the group, the advanced dialog's feature and the queue's.
void FromGroup(const char* group, const char* advanced, const char* queue)
{
    const int index = GroupChoice(group);
    if (index < 0) return;
    for (const char* feature : {group, advanced, queue}) SetFeatureWithIndex(feature, index, 4, 0);
}

// A custom size asks for its dimensions as it is chosen.
void AskForCustomSize(int sizeIndex)
{
    if (sizeIndex == Profile().common.customSizeIndex) older::OpenCustomPaperFrame();
}

bool AdvancedDialogShown()
{
    int shown = 0;
    return GetWidgetPropertyByName("Advanced Paper Selection Dialog", "Visibility", nullptr, 0,
                                   nullptr, &shown, nullptr) &&
           shown != 0;
}

struct PaperGroup {
    const char* queue;
    const char* group;
    const char* advanced;
};

}  // namespace

void PresetMediaSelectionOpts()
{
    const OlderModelProfile& common = Profile().common;
    const PaperGroup groups[] = {{"QelPaperSize", common.sizeMenuGroup, "AdvPaperSize"},
                                 {"QelPaperType", common.typeMenuGroup, "AdvPaperType"},
                                 {"QelPaperTray", kTrayGroup, "AdvPaperTray"}};
    for (const PaperGroup& paper : groups) {
        int index = 0;
        if (GetFeatureOptValue(paper.queue, &index) == -1.0f) continue;
        SetWidgetPropertyByName(paper.group, "value", nullptr, index, 0, 0.0f);
        SetFeatureWithIndex(paper.group, index, 4, 0);
        SetFeatureWithIndex(paper.advanced, index, 4, 0);
    }
}

std::string PaperSummary(bool sizeListChanged)
{
    std::string summary;
    std::string text;
    if (WidgetValueText("AdvPaperSize", text)) {
        summary = "- " + text;
        if (pFeatures != nullptr) pFeatures->AppendCustomDimension(summary, text, sizeListChanged);
        summary += "&#13;";
    }
    if (WidgetValueText("AdvPaperType", text)) summary += "- " + text + "&#13;";
    if (WidgetValueText("AdvPaperTray", text)) summary += "- " + text;
    return summary;
}

}  // namespace older::ravel7line

// The advanced paper dialog's shared OK, Cancel and list callbacks and the custom size's OK bring
// this line's menus and summary up to date.
namespace older {

bool UpdateAdvPaperSummary(bool sizeListChanged)
{
    // The size list's own change while the dialog is open: the user chose it there. (The menu
    // and the start-up also set the list, with the dialog closed.)
    if (sizeListChanged && ravel7line::AdvancedDialogShown())
        ravel7line::AskForCustomSize(FeatureIndex("AdvPaperSize"));
    if (!FeatureEnabled("AdvPaperSize")) return true;
    const std::string summary = ravel7line::PaperSummary(sizeListChanged);
    for (const char* label : ravel7line::kSummaryLabels)
        SetWidgetPropertyByName(label, "WidgetText", summary.c_str(), 0, 0, 0.0f);
    return true;
}

void PresetMediaSelectionOpts()
{
    ravel7line::PresetMediaSelectionOpts();
}

}  // namespace older

extern "C" {

void MediaSelectionSizeCB()
{
    using namespace older::ravel7line;
    const char* group = Profile().common.sizeMenuGroup;
    FromGroup(group, "AdvPaperSize", "QelPaperSize");
    AskForCustomSize(GroupChoice(group));
}

void MediaSelectionTypeCB()
{
    older::ravel7line::FromGroup(older::ravel7line::Profile().common.typeMenuGroup, "AdvPaperType",
                                 "QelPaperType");
}

void MediaSelectionTrayCB()
{
    older::ravel7line::FromGroup(older::ravel7line::kTrayGroup, "AdvPaperTray", "QelPaperTray");
}

// The dialog from the paper menu: on its first page.
void InvokeAdvPaperDialog()
{
    SetWidgetPropertyByName("Adv Paper Tab Set", "Value", nullptr, 0, 0, 0.0f);
    SetWidgetPropertyByName("Select Paper Menu", "Value", nullptr, 0, 0, 0.0f);
    DisplayAdvPaperDialog();
}

// The dialog with the queue's paper, its values remembered for Cancel.
void DisplayAdvPaperDialog()
{
    SetEnableFlag("CustomPaperWidth");
    ReadPaperSelectionDialog();
    older::UpdateAdvPaperSummary(false);
    SaveAdvPaperDialogOption();
    older::ShowWidget("Advanced Paper Selection Dialog", true);
}

// OK: the dialog's paper becomes the queue's, its custom size the one kept.
void AdvPaperDialogOk()
{
    ClearEnableFlag("CustomPaperWidth");
    older::ShowWidget("Advanced Paper Selection Dialog", false);
    if (pFeatures != nullptr) pFeatures->CheckCustomPaperDefault(0);
    SaveAdvPaperSelInfo();
}

// Cancel: the custom size before the dialog and the queue's paper back in the dialog.
void AdvPaperDialogCancel()
{
    ClearEnableFlag("CustomPaperWidth");
    older::ShowWidget("Advanced Paper Selection Dialog", false);
    if (pFeatures != nullptr) pFeatures->CheckCustomPaperDefault(1);
    if (ReadPaperSelectionDialog()) older::UpdateAdvPaperSummary(false);
}

}  // extern "C"
