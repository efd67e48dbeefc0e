// The first line's saved job dialog's Cancel (the tabs' Defaults are shared/dialogs'
// TabDefaults.cpp, the booklet dialog's openers shared/paper's BookletDialog.cpp).
#include <olderplugin/FirstLine.h>

#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/SharedRoutines.h>

extern "C" {

// The saved job dialog remembers no list; Cancel puts back what it showed on opening all the same.
void SavedJobDialogCancel()
{
    older::ShowWidget("SavedJobType Dialog", false);
    older::PutBackDialog("SavedJobType Dialog", nullptr);
}

}  // extern "C"
