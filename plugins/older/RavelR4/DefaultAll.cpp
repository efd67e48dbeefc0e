// The Ravel R4's "Default All": the dialogs' and tabs' lists, then each tab's own Defaults (one
// list each, the image options' among them); the installable options (with the accounting
// defaults) only in the queue settings modes, so that a job's accounting outlives it in print
// mode, and the booklet options, which no tab's list holds, are kept.
#include "RavelR4Defaults.h"

#include <olderplugin/DialogLists.h>
#include <olderplugin/ListDefaults.h>
#include <olderplugin/OneListTabDefaults.h>
#include <olderplugin/PaperSelection.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>

extern "C" {

// The custom size's "_Defaults", which the one-list tab Defaults do not carry.
void SetCustomPaperDialogDefault()
{
    older::SetListDefaults(CustomPaperSizeFeatureList);
}

}  // extern "C"

namespace older::models {

void SetRavelR4Defaults()
{
    SetCustomPaperDialogDefault();
    for (const char* list : {SeparatorFeatureList, CoverFeatureList, MainTabFeatureList,
                             QelPaperFeatureList, AdvPaperFeatureList}) {
        older::SetListDefaults(list);
    }
    older::PresetMediaSelectionOpts();
    SetMainTabDefault();
    SetLayoutTabDefault();
    SetTextTabDefault();
    SetAdvancedTabDefault();
    SetOptionsTabDefault();
    const int mode = older::DriverMode();
    if (mode == 2 || mode == 3) SetInstallableTabDefault();
}

}  // namespace older::models
