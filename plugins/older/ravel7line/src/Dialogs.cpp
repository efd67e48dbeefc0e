// Line B's tab defaults and Defaults, the installable options dialog's remembered values, and the
// N-up controls' icon, setting and buttons.
#include <olderplugin/Ravel7Line.h>

#include <olderplugin/DialogLists.h>
#include <olderplugin/NupSelection.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>
#include <uikit/Host.h>

#include <string>

extern "C" {

void DefaultAdvPaperDialog()
{
    older::SetListDefaults(AdvPaperFeatureList);
}

void SetMainTabDefault()
{
    const Ravel7LineProfile& profile = older::ravel7line::Profile();
    for (const char* list : {BookletDialogFeatureList, MainTabFeatureList, QelPaperFeatureList})
        older::SetListDefaults(list);
    if (profile.mainTabDefaultsSpecialPages) {
        older::SetListDefaults(CoverFeatureList);
        older::SetListDefaults(SeparatorFeatureList);
    }
    if (profile.mainTabDefaultsPaperMenu) older::ravel7line::PresetMediaSelectionOpts();
}

void SetTextTabDefault()
{
    older::SetListDefaults(TextTabFeatureList);
}

void SetOptionsTabDefault()
{
    older::SetListDefaults(OptionsTabFeatureList);
}

void SetLayoutTabDefault()
{
    for (const char* list : {BookletDialogFeatureList, LayoutTabFeatureList})
        older::SetListDefaults(list);
}

void SetAdvancedTabDefault()
{
    older::SetListDefaults(AdvancedTabFeatureList);
}

namespace {

// The installable options the dialog shows, which its Cancel and the installable Defaults put
// back: the model's own list of them, else the exported one.
const char* InstallableDialogList()
{
    const char* shown = older::ravel7line::Profile().common.instOptDialogFeatures;
    return shown != nullptr ? shown : InstallableTabFeatureList;
}

}  // namespace

void SetInstallableTabDefault()
{
    older::SetListDefaults(InstallableDialogList());
}

void SetDefaultValueToAll()
{
    DefaultAdvPaperDialog();
    older::SetListDefaults(QelPaperFeatureList);
    SetMainTabDefault();
    if (auto* textTab = older::ravel7line::Profile().textTabDefault) textTab();
    SetLayoutTabDefault();
    SetAdvancedTabDefault();
    // Only the queue settings modes show the installable options.
    const int mode = older::DriverMode();
    if (mode == 2 || mode == 3) SetInstallableTabDefault();
    older::ShowWhatTheFeaturesHold();
}

void SaveInstallableDialogOptions()
{
    SaveFeaturesWithCurrentValue(InstallableDialogList());
}

bool RestoreInstallableDialogOptions()
{
    RestoreFeaturesWithCurrentValue(InstallableDialogList());
    return true;
}

// The N-up buttons' group into NUpSetting (as a click).
void UpdateNupSettings()
{
    int index = -1;
    if (!GetWidgetPropertyByName("NUpSetting2", "value", nullptr, 0, nullptr, &index, nullptr) ||
        index < 0) {
        return;
    }
    SetFeatureWithIndex("NUpSetting", index, 5, 0);
}

// The layout tab's N-up buttons (the shared buttons) under the plain name the line exports.
void UpdateNUPSelection(int position, bool select)
{
    older::UpdateNUPSelection(position, select);
}

}  // extern "C"

namespace older::ravel7line {

void ShowHideIcon(const char* feature, int optionIndex, bool show)
{
    std::string option;
    if (feature == nullptr || !GetOptionFromIndex(feature, optionIndex, option)) return;
    if (GTKObject* widget = GetWidgetByName(option.c_str()))
        widget->setWidgetProperty("IconVisibility", show);
}

}  // namespace older::ravel7line
