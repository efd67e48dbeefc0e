// The installable options dialog of the thin lines that show the installable tab's list in it
// (line E and the Ravel R6): what it shows is remembered on opening and put back on Cancel, so
// that an option tried and cancelled leaves the queue's choice alone.
#include <olderplugin/ListDefaults.h>

#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/SharedRoutines.h>

extern "C" {

void InvokeInstOptDialog()
{
    older::OpenListDialog("InstallableOptionsDialog", InstallableTabFeatureList);
}

void InstOptOk()
{
    older::ShowWidget("InstallableOptionsDialog", false);
}

void InstOptCancel()
{
    older::CancelListDialog("InstallableOptionsDialog", InstallableTabFeatureList);
}

}  // extern "C"
