// The installable options dialog of the models that have one: what it shows is remembered on
// opening and put back on Cancel, so that an option tried and cancelled leaves the queue's choice
// alone.
#include <olderplugin/RavelBaseLine.h>

#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>

extern "C" {

extern const char* InstallableTabFeatureList;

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
