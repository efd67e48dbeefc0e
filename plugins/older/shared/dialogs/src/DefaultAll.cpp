// "Default _All" over the tabs' Defaults, apart from them so that a line with a "Default _All" of
// its own takes the tabs' alone.
#include <olderplugin/TabDefaults.h>

#include <olderplugin/DialogLists.h>
#include <olderplugin/PaperSelection.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>

extern "C" {

// The tabs' Defaults in the order the first line resets its features.
void SetDefaultValueToAll()
{
    SetCustomPaperDialogDefault();
    for (const char* list :
         {SeparatorFeatureList, TextOptionsDialogFeatureList, AdvPaperFeatureList}) {
        older::SetListDefaults(list);
    }
    older::PresetMediaSelectionOpts();
    SetMainTabDefault();
    SetLayoutTabDefault();
    SetAdvancedTabDefault();
    // Only the queue settings modes show the installable options.
    const int mode = older::DriverMode();
    if (mode == 2 || mode == 3) older::SetListDefaults(InstOptDialogFeatureList);
    older::ShowWhatTheFeaturesHold();
}

}  // extern "C"
