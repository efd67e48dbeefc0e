// The advanced paper dialog over the paper selection store: it opens on the store's paper, its OK
// gives the store its choice and brings the menus in line, its Cancel gives it back the store's.
#include <olderplugin/AdvPaperDialog.h>

#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/PaperSelection.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>
#include <uikit/Host.h>

extern "C" {
extern const char* AdvPaperFeatureList;
extern const char* QelPaperFeatureList;
}

extern "C" {

bool ReadPaperSelectionDialog()
{
    return ReadFromQelPaperSelection(AdvPaperFeatureList, QelPaperFeatureList);
}

bool SaveAdvPaperSelInfo()
{
    WriteToQelPaperSelection(AdvPaperFeatureList, QelPaperFeatureList);
    return true;
}

void SaveAdvPaperDialogOption()
{
    SaveFeaturesWithCurrentValue(AdvPaperFeatureList);
}

// The dialog's choice reaches the store only with OK; the menus follow the store.
void M5InvokeAdvPaperDialog()
{
    // A model's dialog opens on its first page (when its window has the notebook).
    if (const char* tabs = older::Profile().advPaperTabSet;
        tabs != nullptr && GetWidgetByName(tabs) != nullptr) {
        SetWidgetPropertyByName(tabs, "Value", nullptr, 0, 0, 0.0f);
    }
    SetWidgetPropertyByName("Select Paper Menu", "Value", nullptr, 0, 0, 0.0f);
    SetEnableFlag("CustomPaperWidth");
    ReadPaperSelectionDialog();
    older::ShowWidget("Advanced Paper Selection Dialog", true);
}

void M5AdvPaperDialogOk()
{
    ClearEnableFlag("CustomPaperWidth");
    older::ShowWidget("Advanced Paper Selection Dialog", false);
    SaveAdvPaperSelInfo();
    older::PresetMediaSelectionOpts();
}

void M5AdvPaperDialogCancel()
{
    ClearEnableFlag("CustomPaperWidth");
    older::ShowWidget("Advanced Paper Selection Dialog", false);
    if (ReadPaperSelectionDialog()) older::UpdateAdvPaperSummary(false);
}

}  // extern "C"

bool RestoreAdvPaperDialogOption()
{
    RestoreFeaturesWithCurrentValue(AdvPaperFeatureList);
    return true;
}
