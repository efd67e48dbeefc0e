// The main window's Defaults: each tab's feature lists back to their defaults, and "Default _All".
#include <olderplugin/TabDefaults.h>

#include <olderplugin/DialogLists.h>
#include <olderplugin/PaperSelection.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>

extern "C" {

// Each tab's "_Defaults" (the models that have them export these); "Default _All" runs them in
// the order the line resets its features.
void SetCustomPaperDialogDefault()
{
    SetFeaturesWithDefaultValue(CustomPaperSizeFeatureList);
}

void SetMainTabDefault()
{
    for (const char* list : {MainTabFeatureList, BookletDialogFeatureList, QelPaperFeatureList}) {
        SetFeaturesWithDefaultValue(list);
    }
    older::PresetMediaSelectionOpts();
}

void SetLayoutTabDefault()
{
    for (const char* list : {BookletDialogFeatureList, LayoutTabFeatureList}) {
        SetFeaturesWithDefaultValue(list);
    }
}

void SetAdvancedTabDefault()
{
    SetFeaturesWithDefaultValue(AdvancedTabFeatureList);
}

void SetDefaultValueToAll()
{
    SetCustomPaperDialogDefault();
    for (const char* list :
         {SeparatorFeatureList, TextOptionsDialogFeatureList, AdvPaperFeatureList}) {
        SetFeaturesWithDefaultValue(list);
    }
    older::PresetMediaSelectionOpts();
    SetMainTabDefault();
    SetLayoutTabDefault();
    SetAdvancedTabDefault();
    // Only the queue settings modes show the installable options.
    const int mode = older::DriverMode();
    if (mode == 2 || mode == 3) SetFeaturesWithDefaultValue(InstOptDialogFeatureList);
}

}  // extern "C"
