// The advanced paper dialog's opener: it opens on the paper selection store's paper.
#include <olderplugin/AdvPaperDialog.h>

#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>

extern "C" {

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
    older::RememberDialog("Advanced Paper Selection Dialog", nullptr);
    older::ShowWidget("Advanced Paper Selection Dialog", true);
}

}  // extern "C"
