// The N-up buttons of the layout tab: the chosen one stays insensitive.
#include <olderplugin/NupSelection.h>

#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>

#include <string>

namespace older {

int currentNupButton = 1;

namespace {

constexpr const char* kNupButtons =
    ",Nup1Button,Nup2Button,Nup4Button,Nup6Button,Nup9Button,Nup16Button,";

}  // namespace

void UpdateNUPSelection(int position, bool select)
{
    if (position != currentNupButton) {
        if (select) SetWidgetPropertyByName("NUpSetting", "value", nullptr, position - 1, 0, 0.0f);
        std::string button;
        if (GetTokenN(kNupButtons, currentNupButton - 1, ',', button)) {
            SetWidgetPropertyByName(button.c_str(), "Sensitivity", nullptr, 1, 0, 0.0f);
        }
        if (GetTokenN(kNupButtons, position - 1, ',', button)) {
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

}  // extern "C"
