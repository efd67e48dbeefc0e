// The plain covers dialog over the plugin's CoverFeatureList, apart from the special-page covers
// dialog so that a line without that dialog's list (line B) takes this one alone.
#include <olderplugin/CoversDialog.h>

#include <olderplugin/DialogLists.h>
#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>
#include <uikit/Host.h>

extern "C" {

void InvokeCoversDialog()
{
    SetWidgetPropertyByName("Select Paper Menu", "Value", nullptr, 0, 0, 0.0f);
    older::ShowWidget("CoversDialog", true);
}

void CoverDialogOk()
{
    SaveFeaturesWithCurrentValue(CoverFeatureList);
    older::ShowWidget("CoversDialog", false);
}

void CoverDialogCancel()
{
    older::CancelListDialog("CoversDialog", CoverFeatureList);
}

}  // extern "C"
