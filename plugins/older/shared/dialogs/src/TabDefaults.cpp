// The main window's tab Defaults: each tab's feature lists back to their defaults.
#include <olderplugin/TabDefaults.h>

#include <olderplugin/DialogLists.h>
#include <olderplugin/PaperSelection.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>

extern "C" {

// Each tab's "_Defaults" (the models that have them export these).
void SetCustomPaperDialogDefault()
{
    older::SetListDefaults(CustomPaperSizeFeatureList);
}

void SetMainTabDefault()
{
    for (const char* list : {MainTabFeatureList, BookletDialogFeatureList, QelPaperFeatureList}) {
        older::SetListDefaults(list);
    }
    older::PresetMediaSelectionOpts();
}

void SetLayoutTabDefault()
{
    for (const char* list : {BookletDialogFeatureList, LayoutTabFeatureList}) {
        older::SetListDefaults(list);
    }
}

void SetAdvancedTabDefault()
{
    older::SetListDefaults(AdvancedTabFeatureList);
}

}  // extern "C"
