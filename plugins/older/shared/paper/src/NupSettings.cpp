// The N-up choice's names of the lines whose definitions bind them (the buttons brought in line
// with the choice), apart from the buttons: line B has its own choice callbacks under these names.
#include <olderplugin/NupSelection.h>

#include <uikit/Host.h>

extern "C" {

// Line D's base library binds the choice's callback under this name.
void ChangeNupSettings()
{
    NUpSettingChanged();
}

// After the choice was set from elsewhere (defaults, restored settings): the buttons follow it.
void UpdateNupSettings()
{
    int chosen = 0;
    if (!GetWidgetPropertyByName("NUpSetting", "value", nullptr, 0, nullptr, &chosen, nullptr))
        return;
    nupbuttonpressed = false;
    older::UpdateNUPSelection(chosen + 1, false);
}

}  // extern "C"
