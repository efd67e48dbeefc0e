// The paper selection store (the Qel features) is the job's paper; the paper menu groups and the
// advanced paper features are views of it, with the same option order. The callbacks here copy a
// choice from any of the three into the others and keep the paper summaries up to date.
#include <olderplugin/PaperSelection.h>

#include <olderplugin/CustomPaperSize.h>
#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/PrinterStatus.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>

#include <string>

namespace older {

namespace {

// One paper property as its three views hold it.
struct PaperView {
    const char* menuGroup;
    const char* advanced;
    const char* store;
};
// The size's, the type's and the colour's menu groups are the model's.
PaperView SizeView()
{
    return {Profile().sizeMenuGroup, "AdvPaperSize", "QelPaperSize"};
}
PaperView TypeView()
{
    return {Profile().typeMenuGroup, "AdvPaperType", "QelPaperType"};
}
PaperView ColorView()
{
    return {Profile().colorMenuGroup, "PKeyMediaColor", "QelMediaColor"};
}
constexpr PaperView kTray = {"SMTray_Auto", "AdvPaperTray", "QelPaperTray"};

// Where the paper summary is shown; a label this window lacks is passed over.
constexpr const char* kSummaryLabels[] = {
    "Main Media Summary",
    "Advanced Paper Media Summary",
    "SP Add Covers Job Reference Summary",
    "SP Add Inserts Job Reference Summary",
    "SP Add Exceptions Job Reference Summary",
    "Transparency Separators Summary",
};

// The printer medium that fits the menu groups best (0 none) becomes the menu's choice.
void SelectBestFitPrinterMedium()
{
    const int medium = SetBestFitBiDiMediaSelection();
    if (GetWidgetByName("BiDiMediaRadioMenuItemList") != nullptr) {
        SetWidgetPropertyByName("BiDiMediaRadioMenuItemList", "Value", nullptr, medium, 0, 0.0f);
    }
}

// The item text a list shows for its choice; false when it cannot be read.
bool ItemText(const char* widget, std::string& text)
{
    char buffer[kSummaryBufferSize] = {};
    if (!GetWidgetPropertyByName(widget, "Value", buffer, sizeof buffer, nullptr, nullptr,
                                 nullptr)) {
        return false;
    }
    text = buffer;
    return true;
}

// A menu choice goes to the menu group, the advanced feature and the store, in this order.
bool ApplyMenuChoice(const PaperView& view, int& index)
{
    if (!GetWidgetPropertyByName(view.menuGroup, "value", nullptr, 0, nullptr, &index, nullptr)) {
        return false;
    }
    SetFeatureWithIndex(view.menuGroup, index, 4, 0);
    SetFeatureWithIndex(view.advanced, index, 4, 0);
    SetFeatureWithIndex(view.store, index, 4, 0);
    return true;
}

// The option chosen; -1 when the menu could not be read.
int MenuChoiceWithBestFit(const PaperView& view)
{
    if (!bidiMediaSelectionActive) SelectBestFitPrinterMedium();
    int index = 0;
    return ApplyMenuChoice(view, index) ? index : -1;
}

}  // namespace

void PresetMediaSelectionOpts()
{
    for (const PaperView& view : {SizeView(), TypeView(), ColorView(), kTray}) {
        int index = 0;
        if (GetFeatureOptValue(view.store, &index) == -1.0f) continue;
        SetWidgetPropertyByName(view.menuGroup, "value", nullptr, index, 0, 0.0f);
        SetFeatureWithIndex(view.menuGroup, index, 4, 0);
        SetFeatureWithIndex(view.advanced, index, 4, 0);
    }
}

std::string PaperSummary(bool sizeListChanged)
{
    std::string summary;
    std::string text;
    if (ItemText("AdvPaperSize", text)) {
        summary = "- " + text;
        if (pFeatures != nullptr) pFeatures->AppendCustomDimension(summary, text, sizeListChanged);
    }
    if (Profile().paperSummaryLineEnds) {
        // Each line ends with its break, the tray's too; only the type's, the last, has none.
        if (!summary.empty()) summary += "&#13;";
        int chosenTray = 0;
        if (GetWidgetPropertyByName("AdvPaperTray", "Value", nullptr, 0, nullptr, &chosenTray,
                                    nullptr) &&
            chosenTray > 0) {
            if (ItemText("AdvPaperTray", text)) summary += "- " + text + "&#13;";
        } else {
            if (ItemText("PKeyMediaColor", text)) summary += "- " + text + "&#13;";
            if (ItemText("AdvPaperType", text)) summary += "- " + text;
        }
        return summary;
    }
    int tray = 0;
    if (GetWidgetPropertyByName("AdvPaperTray", "Value", nullptr, 0, nullptr, &tray, nullptr) &&
        tray > 0) {
        summary += "&#13;";
        if (ItemText("AdvPaperTray", text)) summary += "- " + text;
    } else {
        if (ItemText("PKeyMediaColor", text)) summary += "&#13;- " + text;
        if (ItemText("AdvPaperType", text)) summary += "&#13;- " + text;
    }
    return summary;
}

bool UpdateAdvPaperSummary(bool sizeListChanged)
{
    // The size list's own change (its callback passes true) may be Custom chosen in the dialog.
    if (sizeListChanged) OpenCustomPaperFrameIfChosenInAdvPaperDialog();
    if (!FeatureEnabled("AdvPaperSize")) return true;
    if (!bidiMediaSelectionActive) SelectBestFitPrinterMedium();
    const std::string summary = PaperSummary(sizeListChanged);
    for (const char* label : kSummaryLabels) {
        if (GetWidgetByName(label) == nullptr) continue;
        SetWidgetPropertyByName(label, "WidgetText", summary.c_str(), 0, 0, 0.0f);
    }
    return true;
}

}  // namespace older

extern "C" {

void MediaSelectionSizeCB()
{
    if (!::bidiMediaSelectionActive) older::SelectBestFitPrinterMedium();
    int index = 0;
    const OlderModelProfile& profile = older::Profile();
    if (!older::ApplyMenuChoice(older::SizeView(), index) || !profile.customSizeOpensDialog ||
        index != profile.customSizeIndex)
        return;
    older::OpenCustomPaperFrame();
}

void MediaSelectionTypeCB()
{
    const int index = older::MenuChoiceWithBestFit(older::TypeView());
    // Tab stock asks at once for the tabs' set-up.
    const OlderModelProfile& profile = older::Profile();
    if (profile.mainTabStockFirst >= 0 && index >= profile.mainTabStockFirst &&
        index <= profile.mainTabStockLast) {
        older::RememberDialog("MainPreCutTabSetupDialog", nullptr);
        SetWidgetPropertyByName("MainPreCutTabSetupDialog", "Visibility", nullptr, 1, 0, 0.0f);
    }
}

void MediaSelectionColorCB()
{
    older::MenuChoiceWithBestFit(older::ColorView());
}

// A tray chosen by hand leaves no printer medium selected.
void MediaSelectionTrayCB()
{
    SetWidgetPropertyByName("BiDiMediaRadioMenuItemList", "Value", nullptr, 0, 0, 0.0f);
    int index = 0;
    older::ApplyMenuChoice(older::kTray, index);
}

}  // extern "C"
