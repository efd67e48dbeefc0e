// Line C's Defaults: each tab's "_Defaults" and "Default _All". The paper and finishing menus are
// brought back in line with the features they mirror, and the installable options are reset only
// in the settings modes, where the user can edit them.
#include <olderplugin/KSTarnLine.h>

#include <olderplugin/DialogLists.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>

// Line C's own lists beside the shared ones (the start-up defines them).
extern "C" {
extern const char* OptionsTabFeatureList;
extern const char* TextTabFeatureList;
extern const char* InstallableTabFeatureList;
}

namespace {

void Defaults(const char* list)
{
    if (list != nullptr) older::SetListDefaults(list);
}

void SetAdvancedTabDefault()
{
    Defaults(AdvancedTabFeatureList);
}

void SetCustomPaperDialogDefault()
{
    Defaults(CustomPaperSizeFeatureList);
}

}  // namespace

extern "C" {

void DefaultAdvPaperDialog()
{
    Defaults(AdvPaperFeatureList);
    older::kstarnline::PresetMediaSelectionOpts();
}

void SetMainTabDefault()
{
    for (const char* list : {MainTabFeatureList, BookletDialogFeatureList, QelPaperFeatureList}) {
        Defaults(list);
    }
    older::kstarnline::PresetMediaSelectionOpts();
    older::kstarnline::PresetBMStaplingOpts();
}

void SetOptionsTabDefault()
{
    Defaults(OptionsTabFeatureList);
}

void SetLayoutTabDefault()
{
    Defaults(BookletDialogFeatureList);
    Defaults(LayoutTabFeatureList);
}

void SetTextTabDefault()
{
    Defaults(TextTabFeatureList);
}

void SetInstallableTabDefault()
{
    Defaults(InstallableTabFeatureList);
}

void SetDefaultValueToAll()
{
    SetCustomPaperDialogDefault();
    SetMainTabDefault();
    SetOptionsTabDefault();
    SetLayoutTabDefault();
    SetTextTabDefault();
    SetAdvancedTabDefault();
    const int mode = older::DriverMode();
    if (mode == 2 || mode == 3) SetInstallableTabDefault();
    older::ShowWhatTheFeaturesHold();
}

}  // extern "C"
