// Line C's installable options dialog: what it shows is remembered on opening and put back on
// Cancel, so that a finisher tried and cancelled leaves the queue's choice alone.
#include <olderplugin/KSTarnLine.h>

#include <olderplugin/DialogLists.h>
#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>

extern "C" {

void InvokeInstOptDialog()
{
    older::OpenListDialog("InstallableOptionsDialog", InstOptDialogFeatureList);
}

void InstOptOk()
{
    older::ShowWidget("InstallableOptionsDialog", false);
}

// The main window's finishing controls follow the finisher put back.
void InstOptCancel()
{
    older::CancelListDialog("InstallableOptionsDialog", InstOptDialogFeatureList);
    FinishingInstOptCB();
}

}  // extern "C"
