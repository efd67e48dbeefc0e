// Line D's tab and dialog defaults, the covers paper summary and the job type's set-up button.
#include <olderplugin/ProBaseLine.h>

#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/ListDefaults.h>
#include <olderplugin/LookUpAtCall.h>
#include <olderplugin/OneListTabDefaults.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/TrayTooltip.h>
#include <uikit/Features.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>

#include <string>
#include <utility>

class BaseBiDiSession;
extern BaseBiDiSession* pBiDi;

extern "C" {
extern const char* QelPaperFeatureList;
extern const char* CustomPaperSizeFeatureList;
extern const char* SPAddCoverList;
extern const char* SPAdvPaperFeatureList;
}

namespace older::probaseline {

namespace {

// A combo box's shown item. The host bounds the copy to the buffer, so a long item is cut rather
// than written past it.
bool ShownItem(const char* widget, std::string& text)
{
    char buffer[512] = {};
    if (!GetWidgetPropertyByName(widget, "value", buffer, sizeof buffer, nullptr, nullptr,
                                 nullptr)) {
        return false;
    }
    buffer[sizeof buffer - 1] = '\0';
    text = buffer;
    return true;
}

void SetValue(const char* widget, int value)
{
    SetWidgetPropertyByName(widget, "Value", nullptr, value, 0, 0.0f);
}

}  // namespace

void UpdateCoversSummary()
{
    std::string summary;
    std::string part;
    if (ShownItem("SPAdvPaperSize", part)) summary = part;
    for (const char* widget : {"SPAdvPaperType", "SPAdvPaperColor"}) {
        if (ShownItem(widget, part)) summary += ", " + part;
    }
    for (const char* label : {"SP Add Covers Summary", "SPAdvanced Paper Media Summary"}) {
        SetWidgetPropertyByName(label, "WidgetText", summary.c_str(), 0, 0, 0.0f);
    }
}

void ParseCoversSettings()
{
    constexpr std::pair<const char*, const char*> kStoredToShown[] = {
        {"CoverPaperSize", "SPAdvPaperSize"},
        {"CoverPaperType", "SPAdvPaperType"},
        {"CoverPaperColor", "SPAdvPaperColor"},
    };
    for (const auto& [stored, shown] : kStoredToShown) SetValue(shown, FeatureIndex(stored, 0));
    UpdateCoversSummary();
}

void JobTypeSetUp()
{
    int jobType = 0;
    if (GetFeatureOptValue("JobType", &jobType) == -1.0f) return;
    if (jobTypeFeature == nullptr) return;
    jobTypeFeature->SetpJobtype(jobType);
    // What the set-up dialogs show as they open is what their Cancel puts back.
    if (jobType == 1) {
        RememberDialog("SecureDialog", nullptr);
        jobTypeFeature->setSecureDialog(true);
    }
    if (jobType == 3) {
        RememberDialog("Delay Dialog", nullptr);
        jobTypeFeature->setDelayDialog(true);
    }
}

void AddCoversOk()
{
    SetWidgetPropertyByName(Profile().coversDialog, "Visibility", nullptr, 0, 0, 0.0f);
}

void AddCoversCancel()
{
    RestoreFeaturesWithCurrentValue(SPAddCoverList);
    RestoreFeaturesWithCurrentValue(SPAdvPaperFeatureList);
    SetWidgetPropertyByName(Profile().coversDialog, "Visibility", nullptr, 0, 0, 0.0f);
}

namespace {

DelayTime delayedRelease;

// A number of the delay dialog as its widget holds it, else as its feature does.
int DelayNumber(const char* widget, int fallback)
{
    int value = 0;
    if (GetWidgetPropertyByName(widget, "Value", nullptr, 0, nullptr, &value, nullptr))
        return value;
    int index = 0;
    const float number = GetFeatureOptValue(widget, &index);
    return number == -1.0f ? fallback : static_cast<int>(number);
}

}  // namespace

DelayTime ShownDelayTime()
{
    return {.hour = DelayNumber("PKeyDelayHr", 0),
            .minute = DelayNumber("PKeyDelayMin", 0),
            .pm = FeatureIndex("PrintAmpm") == 1};
}

void DelayDialogOk()
{
    ReadDelayDialog(delayedRelease);
}

void KeepStartingDelayTime()
{
    delayedRelease = ShownDelayTime();
}

const DelayTime& DelayedRelease()
{
    return delayedRelease;
}

}  // namespace older::probaseline

namespace {

// The set-up page's accounting block as its choices stand (in the queue settings Default All
// resets them), by the base library's own callbacks of those choices.
void ShowTheAccounting()
{
    if (GetWidgetByName("JBAEnabled") == nullptr) return;
    const char* rows =
        older::FeatureIndex("AcctPrompt") != 0 ? "SwapJBADefInfoBoxes" : "SwapJBAPromptInfoBoxes";
    for (const char* name : {rows, "CheckAccountingSystem"})
        if (auto shown = older::BaseLibraryRoutine<void (*)()>(name)) shown();
}

}  // namespace

extern "C" {

void SetCustomPaperDialogDefault()
{
    older::SetListDefaults(CustomPaperSizeFeatureList);
}

// "Default _All": the setters by the names the plugin exports, the installable options only
// where the window shows them (the queue settings modes).
void SetDefaultValueToAll()
{
    const ProBaseLineDefaults& defaults = older::probaseline::Profile().defaults;
    DefaultAdvPaperDialog();
    if (defaults.customPaperSize) SetCustomPaperDialogDefault();
    DefaultSeparatorDialog();
    older::SetListDefaults(QelPaperFeatureList);
    SetMainTabDefault();
    SetOptionsTabDefault();
    SetLayoutTabDefault();
    SetTextTabDefault();
    if (defaults.advancedTab) SetAdvancedTabDefault();
    const int mode = older::DriverMode();
    if (mode == 2 || mode == 3) SetInstallableTabDefault();
    ShowTheAccounting();
}

void UpdateCoversSummary()
{
    older::probaseline::UpdateCoversSummary();
}

void CoversDialogCancel()
{
    SetWidgetPropertyByName(older::probaseline::Profile().coversDialog, "Visibility", nullptr, 0, 0,
                            0.0f);
}

// Opens the model's own covers dialog on the stored cover paper; Cancel can restore the options.
void CoversMenuItemCallback()
{
    older::probaseline::ParseCoversSettings();
    SaveFeaturesWithCurrentValue(SPAddCoverList);
    SetWidgetPropertyByName(older::probaseline::Profile().coversDialog, "Visibility", nullptr, 1, 0,
                            0.0f);
    SetWidgetPropertyByName("Select Paper Menu", "Value", nullptr, 0, 0, 0.0f);
}

// The line's callbacks each model exports under its own name (its table's ALIAS rows).
void ProBaseLineJobTypeSetCallback()
{
    older::probaseline::JobTypeSetUp();
}

void ProBaseLineDelayDialogOK()
{
    older::probaseline::DelayDialogOk();
}

void ProBaseLineAddCoversOk()
{
    older::probaseline::AddCoversOk();
}

void ProBaseLineAddCoversCancel()
{
    older::probaseline::AddCoversCancel();
}

int ProBaseLineJustInTimeBidi()
{
    return older::ShowTrayTooltip(pBiDi);
}

}  // extern "C"
