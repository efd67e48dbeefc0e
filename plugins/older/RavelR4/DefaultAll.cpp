// The Ravel R4's "Default All": the dialogs' and tabs' lists, then each tab's own Defaults, the
// image options' among them; the installable options (with the accounting defaults) only in the
// queue settings modes, so that a job's accounting and booklet outlive it in print mode.
#include "RavelR4Defaults.h"

#include <olderplugin/DialogLists.h>
#include <olderplugin/ListDefaults.h>
#include <olderplugin/PaperSelection.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/TabDefaults.h>
#include <uikit/Host.h>

namespace older::models {

void SetRavelR4Defaults()
{
    SetCustomPaperDialogDefault();
    for (const char* list : {SeparatorFeatureList, CoverFeatureList, MainTabFeatureList,
                             QelPaperFeatureList, AdvPaperFeatureList}) {
        SetFeaturesWithDefaultValue(list);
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
