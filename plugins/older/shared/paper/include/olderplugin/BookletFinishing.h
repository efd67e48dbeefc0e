// The booklet dialog's routines of the thin plugins that load libKSTarn, which the library calls
// by name: putting the dialog's choices back on Cancel and the finishing summary after OK.
#pragma once

extern "C" {
// Puts the features of the plugin's BookletDialogFeatureList back to the values saved when the
// dialog opened; returns its argument.
void* RestoreBookletOptionsDialogSelection(void* argument);
// "BookletFinishing Summary" from the staple, punch and booklet finishing indexes (the third is
// not read).
void UpdateFinishingSummary(int staple, int punch, int unused, int bookletFinishing);
}
