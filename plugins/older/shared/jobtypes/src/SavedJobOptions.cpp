// The saved job dialog's choices over the host's remember and restore operations, so the plugin
// keeps no copy of its own.
#include <olderplugin/SavedJobOptions.h>

#include <uikit/Features.h>

void older::SaveSavedJobDialogOptions(const char* list)
{
    if (list != nullptr) SaveFeaturesWithCurrentValue(list);
}

bool older::RestoreSavedJobDialogOptions(const char* list)
{
    if (list != nullptr) RestoreFeaturesWithCurrentValue(list);
    return true;
}
