// Line A's paper menu and advanced paper dialog: the menu groups, the advanced dialog's features
// and the queue's paper features kept equal, the best fitting printer tray, the paper summary
// with its "- " lines, and the mismatch policy shown for a specific tray.
#include <olderplugin/Ravel5Line.h>

#include <olderplugin/AdvPaperDialog.h>
#include <olderplugin/CustomPaperSize.h>
#include <olderplugin/DialogLists.h>
#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/PrinterStatus.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>
#include <uikit/GlobalDriverInfo.h>
#include <uikit/Host.h>

#include <string>

namespace older::ravel5line {

namespace {

constexpr const char* kMediaList = "BiDiMediaRadioMenuItemList";
constexpr const char* kSummaryLabels[] = {"Main Media Summary", "Advanced Paper Media Summary",
                                          "Transparency Separators Summary"};
// A custom size the duplex unit turns: wider than 5.5 inches and longer than 8.3 inches.
constexpr float kDuplexWidthMm = 139.7f;
constexpr float kDuplexHeightMm = 210.83f;

// The chosen option of a menu group ("value"); -1 when it cannot be read.
int GroupChoice(const char* group)
{
    int index = -1;
    if (!GetWidgetPropertyByName(group, "value", nullptr, 0, nullptr, &index, nullptr)) return -1;
    return index;
}

void SelectBestFitTray()
{
    if (bidiMediaSelectionActive || !Profile().selectsBestFitTray) return;
    SetWidgetPropertyByName(kMediaList, "Value", nullptr, SetBestFitBiDiMediaSelection(), 0, 0.0f);
}

// The menu's choice into the advanced dialog's and the queue's features by the paper it names.
void SetAll(const char* group, const char* advanced, const char* queue, int index)
{
    for (const char* feature : {group, advanced, queue})
        SetFeatureWithIndex(feature, SamePaperOption(group, index, feature), 4, 0);
}

void ShowMismatchPolicy()
{
    ShowWidget("MediaMismatchPolicy", FeatureIndex("AdvPaperTray") != 0);
}

// Whether the duplex unit turns the size chosen (a custom size by its dimensions).
int DuplexFitsSize(int sizeIndex)
{
    if (sizeIndex != Profile().common.customSizeIndex) return 1;
    const float factor = FeatureIndex("PaperUnits") == 0 ? 25.4f : 1.0f;
    const float width = GetFeatureOptValue("CustomPaperWidth", nullptr) * factor;
    const float height = GetFeatureOptValue("CustomPaperHeight", nullptr) * factor;
    return width > kDuplexWidthMm && height > kDuplexHeightMm ? 1 : 0;
}

}  // namespace

void DeriveFromPaperSize()
{
    if (Profile().setsCustomSizeDuplex)
        SetFeatureWithIndex("CustomSizeDuplex", DuplexFitsSize(FeatureIndex("QelPaperSize")), 4, 0);
}

void UpdateAdvPaperSummary(bool sizeListChanged)
{
    // The size list's own change (its callback passes true) may be Custom chosen in the dialog.
    if (sizeListChanged) OpenCustomPaperFrameIfChosenInAdvPaperDialog();
    if (!FeatureEnabled("AdvPaperSize")) return;
    SelectBestFitTray();
    std::string summary;
    std::string text;
    if (WidgetValueText("AdvPaperSize", text)) {
        summary = "- " + text;
        if (pFeatures != nullptr) pFeatures->AppendCustomDimension(summary, text, sizeListChanged);
    }
    std::string tray;
    WidgetValueText("AdvPaperTray", tray);
    if (!Profile().summaryTrayOrType) {
        summary += "&#13;- " + tray;
        if (WidgetValueText("AdvPaperType", text)) summary += "&#13;- " + text;
    } else if (FeatureIndex("AdvPaperTray") != 0) {
        summary += "&#13;- " + tray;
    } else if (WidgetValueText("AdvPaperType", text)) {
        summary += "&#13;- " + text;
    }
    for (const char* label : kSummaryLabels)
        SetWidgetPropertyByName(label, "WidgetText", summary.c_str(), 0, 0, 0.0f);
    if (!Profile().summaryTrayOrType) ShowMismatchPolicy();
}

}  // namespace older::ravel5line

// The advanced paper dialog's OK and Cancel, the custom size OK and the summary callbacks of the
// advanced dialog's lists, which the line takes as the first line has them, bring this line's
// menus and summary up to date.
namespace older {

bool UpdateAdvPaperSummary(bool sizeListChanged)
{
    ravel5line::UpdateAdvPaperSummary(sizeListChanged);
    // The custom size's OK comes here: the size just typed is the one the rules must see.
    ravel5line::DeriveFromPaperSize();
    return true;
}

void PresetMediaSelectionOpts()
{
    ravel5line::PresetMediaSelectionOpts();
}

}  // namespace older

extern "C" {

void MediaSelectionSizeCB()
{
    using namespace older::ravel5line;
    const int index = GroupChoice(Profile().common.sizeMenuGroup);
    if (index < 0) return;
    SelectBestFitTray();
    SetAll(Profile().common.sizeMenuGroup, "AdvPaperSize", "QelPaperSize", index);
    DeriveFromPaperSize();
    if (Profile().customSizeOpensDialog && index == Profile().common.customSizeIndex)
        older::OpenCustomPaperFrame();
}

// Without a window, what the size menu and the custom size's OK derive from the size is derived
// from the size the job gives, and given itself it follows the size (the host calls this before
// the rules run).
void DeriveFromJobSettings()
{
    for (const char* keyword : {"QelPaperSize", "AdvPaperSize", "CustomPaperWidth",
                                "CustomPaperHeight", "PaperUnits", "CustomSizeDuplex"}) {
        if (pDriverGlobals != nullptr && pDriverGlobals->givenWithJob(keyword)) {
            older::ravel5line::DeriveFromPaperSize();
            return;
        }
    }
}

void MediaSelectionTypeCB()
{
    using namespace older::ravel5line;
    const int index = GroupChoice(Profile().common.typeMenuGroup);
    if (index < 0) return;
    SelectBestFitTray();
    SetAll(Profile().common.typeMenuGroup, "AdvPaperType", "QelPaperType", index);
}

void MediaSelectionTrayCB()
{
    using namespace older::ravel5line;
    const int index = GroupChoice("SMTray_Auto");
    if (index < 0) return;
    SetWidgetPropertyByName(kMediaList, "Value", nullptr, 0, 0, 0.0f);
    SetAll("SMTray_Auto", "AdvPaperTray", "QelPaperTray", index);
}

void M5InvokeAdvPaperDialog()
{
    SetWidgetPropertyByName("Select Paper Menu", "Value", nullptr, 0, 0, 0.0f);
    SetEnableFlag("CustomPaperWidth");
    ReadPaperSelectionDialog();
    if (!older::ravel5line::Profile().summaryTrayOrType) older::ravel5line::ShowMismatchPolicy();
    older::RememberDialog("Advanced Paper Selection Dialog", nullptr);
    older::ShowWidget("Advanced Paper Selection Dialog", true);
}

}  // extern "C"
