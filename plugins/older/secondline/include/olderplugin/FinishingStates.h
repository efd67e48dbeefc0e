// The main window's finishing of a second-line model whose finishing picture steps through a
// table of states (the variant's finishingCycle, one row per state): staple, punch and fold menus
// over the device features PKeyStapleVisible, PKeyPunchVisible and FoldOptions, a summary that
// names booklet finishing only where the finisher folds booklets, and the finisher's blocks with
// a booklet module and a square fold and trim unit.
#pragma once

#include <string>

namespace older::secondline {

// The finishing summary of staple, punch, fold and booklet finishing.
std::string FinishingStateSummary(int staple, int punch, int fold, int booklet);
void UpdateFinishingStateSummary(int staple, int punch, int fold, int booklet);
// The menus and device lists from the device features, then the summary (PresetBMStaplingOpts).
void PresetFinishingStates();
// A menu's choice: the device features, the picture's state, the summary (BMStaplingCB).
void FinishingStateMenuChosen();
// The picture's click: the next state the window allows, no finishing when none does
// (FinishingMimicCB, older/FinishingPicture.h).
void NextFinishingState();
// The installed finisher's blocks (InstOptFinisherCB).
void BookletModuleFinisherChosen();

}  // namespace older::secondline
