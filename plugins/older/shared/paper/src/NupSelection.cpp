// The N-up buttons of the layout tab: the chosen one stays insensitive. A window with the choice
// alone (the profile names no buttons) has nothing to move.
#include <olderplugin/NupSelection.h>

#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>

#include <string>

extern "C" {
int iPagesPerSide = 1;
bool nupbuttonpressed = false;
}

namespace older {

int& currentNupButton = iPagesPerSide;

// The window's buttons ("" where the window has the choice alone: nothing to move).
const char* NupButtons()
{
    const char* buttons = Profile().nupButtons;
    return buttons != nullptr ? buttons : "";
}

void UpdateNUPSelection(int position, bool select)
{
    if (position != currentNupButton) {
        nupbuttonpressed = select;
        if (select) SetWidgetPropertyByName("NUpSetting", "value", nullptr, position - 1, 0, 0.0f);
        std::string button;
        if (GetTokenN(NupButtons(), currentNupButton - 1, ',', button)) {
            SetWidgetPropertyByName(button.c_str(), "Sensitivity", nullptr, 1, 0, 0.0f);
        }
        if (GetTokenN(NupButtons(), position - 1, ',', button)) {
            SetWidgetPropertyByName(button.c_str(), "Sensitivity", nullptr, 0, 0, 0.0f);
        }
    }
    currentNupButton = position;
}

}  // namespace older

extern "C" {

void SelectNupRadio1()
{
    older::UpdateNUPSelection(1, true);
}
void SelectNupRadio2()
{
    older::UpdateNUPSelection(2, true);
}
void SelectNupRadio4()
{
    older::UpdateNUPSelection(3, true);
}
void SelectNupRadio6()
{
    older::UpdateNUPSelection(4, true);
}
void SelectNupRadio9()
{
    older::UpdateNUPSelection(5, true);
}
void SelectNupRadio16()
{
    older::UpdateNUPSelection(6, true);
}

// The constraints force one page per sheet in booklet layout and disable the buttons.
void SelectBookletLayout()
{
    older::currentNupButton = 1;
}

void NUpSettingChanged()
{
    if (nupbuttonpressed) {
        nupbuttonpressed = false;
        return;
    }
    int chosen = 0;
    if (!GetWidgetPropertyByName("NUpSetting", "value", nullptr, 0, nullptr, &chosen, nullptr))
        return;
    if (chosen != older::currentNupButton - 1) older::UpdateNUPSelection(chosen + 1, false);
}

void SelectPagesPerSheet()
{
    std::string button;
    for (int at = 1; GetTokenN(older::NupButtons(), at, ',', button); ++at) {
        SetWidgetPropertyByName(button.c_str(), "Sensitivity", nullptr, 1, 0, 0.0f);
    }
    older::currentNupButton = 1;
    if (GetTokenN(older::NupButtons(), 0, ',', button))
        SetWidgetPropertyByName(button.c_str(), "Sensitivity", nullptr, 0, 0, 0.0f);
}

}  // extern "C"
