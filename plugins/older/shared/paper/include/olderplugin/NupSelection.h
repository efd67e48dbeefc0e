// N-up and booklet layout buttons of the older lines' layout tab.
#pragma once

namespace older {

// The N-up button last chosen (1 to 6, insensitive): `iPagesPerSide`, which a library over the
// buttons exports by that name.
extern int& currentNupButton;
// A button pressed (`select`) sets the "NUpSetting" list to its option (`position` 1 to 6, unless
// the list holds it already); then the buttons show what the list holds (a rule may have kept it
// on another option). In a window without the list the buttons alone move to `position`.
void UpdateNUPSelection(int position, bool select);
// From now on the buttons follow the list whoever changes it (the list's "changed" signal), and
// they show it now; nothing where the profile names no buttons or the window has no list. The
// entries of the objects whose windows bind the buttons call it before the command line.
void FollowTheNupList();

}  // namespace older

extern "C" {
extern int iPagesPerSide;
// True while a change of "NUpSetting" is known to come from a button.
extern bool nupbuttonpressed;

void SelectNupRadio1();
void SelectNupRadio2();
void SelectNupRadio4();
void SelectNupRadio6();
void SelectNupRadio9();
void SelectNupRadio16();
void SelectBookletLayout();
// The "NUpSetting" choice's callback: the buttons show the choice (without writing it back), and
// a button's flagged change is acknowledged.
void NUpSettingChanged();
// Pages per sheet chosen: the buttons show the list's choice.
void SelectPagesPerSheet();
// Line D's names: the choice's callback, and the buttons brought in line with the choice.
void ChangeNupSettings();
void UpdateNupSettings();
}
