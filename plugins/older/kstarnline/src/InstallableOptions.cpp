// Line C's installable options dialog: what it shows is remembered on opening and put back on
// Cancel, so that a finisher tried and cancelled leaves the queue's choice alone.
#include <olderplugin/KSTarnLine.h>

#include <olderplugin/DialogLists.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>

extern "C" {

void InvokeInstOptDialog()
{
    if (InstOptDialogFeatureList != nullptr) SaveFeaturesWithCurrentValue(InstOptDialogFeatureList);
    older::ShowWidget("InstallableOptionsDialog", true);
}

void InstOptOk()
{
    older::ShowWidget("InstallableOptionsDialog", false);
}

void InstOptCancel()
{
    if (InstOptDialogFeatureList != nullptr)
        RestoreFeaturesWithCurrentValue(InstOptDialogFeatureList);
    older::ShowWidget("InstallableOptionsDialog", false);
}

}  // extern "C"
