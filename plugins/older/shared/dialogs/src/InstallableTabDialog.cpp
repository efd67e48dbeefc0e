// The installable options dialog of the thin lines that show the installable tab's list in it
// (line E and the Ravel R6): what it shows is remembered on opening and put back on Cancel, so
// that an option tried and cancelled leaves the queue's choice alone.
#include <olderplugin/ListDefaults.h>

#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>

extern "C" {

void InvokeInstOptDialog()
{
    SaveFeaturesWithCurrentValue(InstallableTabFeatureList);
    older::ShowWidget("InstallableOptionsDialog", true);
}

void InstOptOk()
{
    older::ShowWidget("InstallableOptionsDialog", false);
}

void InstOptCancel()
{
    RestoreFeaturesWithCurrentValue(InstallableTabFeatureList);
    older::ShowWidget("InstallableOptionsDialog", false);
}

}  // extern "C"
