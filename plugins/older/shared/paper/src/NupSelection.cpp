// The N-up buttons of the layout tab: the one standing for the "NUpSetting" list's option is the
// insensitive one. The list is what prints, so the buttons follow it whoever changes it: a
// button, the user in the list, code (defaults, saved settings) or a rule that forces it. A
// window with the list alone (the profile names no buttons) has nothing to move.
#include <olderplugin/NupSelection.h>

#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/GTKObject.h>
#include <uikit/Host.h>

#include <string>

extern "C" {
int iPagesPerSide = 1;
bool nupbuttonpressed = false;
}

namespace older {

int& currentNupButton = iPagesPerSide;

namespace {

// The window's buttons ("" where the window has the choice alone: nothing to move).
const char* NupButtons()
{
    const char* buttons = Profile().nupButtons;
    return buttons != nullptr ? buttons : "";
}

// True while a button writes the list: the list's change it hears of is that button's own.
bool writingTheList = false;

// The option index the list holds; -1 when the window has no list.
int ListedOption()
{
    int chosen = -1;
    if (GetWidgetByName("NUpSetting") == nullptr ||
        !GetWidgetPropertyByName("NUpSetting", "value", nullptr, 0, nullptr, &chosen, nullptr))
        return -1;
    return chosen;
}

// Every button sensitive but the one at `place` (0 the first), which becomes the current one; an
// option no button stands for (a booklet) leaves them all sensitive.
void ButtonsShow(int place)
{
    std::string button;
    for (int at = 0; GetTokenN(NupButtons(), at, ',', button); ++at)
        SetWidgetPropertyByName(button.c_str(), "Sensitivity", nullptr, at == place ? 0 : 1, 0,
                                0.0f);
    currentNupButton = place + 1;
}

// The list's "changed" handler: whatever chose its option, the buttons show it.
void ListChanged()
{
    if (writingTheList) return;
    const int listed = ListedOption();
    if (listed >= 0) ButtonsShow(listed);
}

}  // namespace

void FollowTheNupList()
{
    if (*NupButtons() == '\0') return;
    GTKObject* list = GetWidgetByName("NUpSetting");
    if (list == nullptr || list->changedHandler == &ListChanged) return;
    if (list->setSignalHandler(&ListChanged, "changed")) ListChanged();
}

void UpdateNUPSelection(int position, bool select)
{
    FollowTheNupList();
    const int listed = ListedOption();
    const bool writes = select && listed >= 0 && listed != position - 1;
    if (position != currentNupButton || writes) nupbuttonpressed = select;
    if (listed < 0) {
        // A window without the list: the buttons alone move.
        if (position == currentNupButton) return;
        std::string button;
        if (GetTokenN(NupButtons(), currentNupButton - 1, ',', button))
            SetWidgetPropertyByName(button.c_str(), "Sensitivity", nullptr, 1, 0, 0.0f);
        if (GetTokenN(NupButtons(), position - 1, ',', button))
            SetWidgetPropertyByName(button.c_str(), "Sensitivity", nullptr, 0, 0, 0.0f);
        currentNupButton = position;
        return;
    }
    if (writes) {
        writingTheList = true;
        SetWidgetPropertyByName("NUpSetting", "value", nullptr, position - 1, 0, 0.0f);
        writingTheList = false;
    }
    // What the list holds now: the option pressed, or the one a rule kept it on.
    ButtonsShow(ListedOption());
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

// The buttons follow the list whether or not a button's change is still flagged: a host that
// never tells the list's callback of a button's write leaves the flag set, and the next change
// of the list is the user's own.
void NUpSettingChanged()
{
    nupbuttonpressed = false;
    int chosen = 0;
    if (!GetWidgetPropertyByName("NUpSetting", "value", nullptr, 0, nullptr, &chosen, nullptr))
        return;
    older::UpdateNUPSelection(chosen + 1, false);
}

// Pages per sheet chosen again: the buttons show the list (one page a sheet after a booklet, where
// the rules force it).
void SelectPagesPerSheet()
{
    older::FollowTheNupList();
    const int listed = older::ListedOption();
    if (listed >= 0) {
        older::ButtonsShow(listed);
        return;
    }
    std::string button;
    for (int at = 1; GetTokenN(older::NupButtons(), at, ',', button); ++at) {
        SetWidgetPropertyByName(button.c_str(), "Sensitivity", nullptr, 1, 0, 0.0f);
    }
    older::currentNupButton = 1;
    if (GetTokenN(older::NupButtons(), 0, ',', button))
        SetWidgetPropertyByName(button.c_str(), "Sensitivity", nullptr, 0, 0, 0.0f);
}

}  // extern "C"
