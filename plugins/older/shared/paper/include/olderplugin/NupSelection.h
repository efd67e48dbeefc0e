// N-up and booklet layout buttons of the older lines' layout tab.
#pragma once

namespace older {

// The N-up button last chosen (1 to 6, insensitive): `iPagesPerSide`, which a library over the
// buttons exports by that name.
extern int& currentNupButton;
// Moves the chosen button to `position` (1 to 6); `select` (a button was pressed) also sets the
// "NUpSetting" choice, whose own callback then knows the change came from the button.
void UpdateNUPSelection(int position, bool select);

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
// The "NUpSetting" choice's callback: a choice made there moves the buttons (without writing the
// choice back); the change a button made is only acknowledged.
void NUpSettingChanged();
// Every button sensitive but the one-page one, which becomes the choice.
void SelectPagesPerSheet();
// Line D's names: the choice's callback, and the buttons brought in line with the choice.
void ChangeNupSettings();
void UpdateNupSettings();
}
