// The second line's variants' saved job dialog and finishing menus: the first line's saved job
// dialog with its features remembered, staple, punch and fold groups of one popup menu over the
// variant's finishing features, and the finishing picture's longer click cycle.
#pragma once

#include <string>

namespace older::secondline {

// The saved job dialog's features (",SaveAndPrint,SavedFilename,...,"), remembered when it opens
// and put back by its Cancel (older::SaveSavedJobDialogOptions).
extern const char* const kSavedJobDialogList;
// The job type's saved job: the disk check, the print file's name, the dialog.
void OpenVariantSavedJobDialog();

// Finishing: the menu groups (and with `ownLists` the finishing features' lists) from the
// features, then the summary; the summary of staple, punch, fold and booklet finishing.
void SetVariantFinishingMenus(bool ownLists);
void PresetVariantFinishingMenus();
void SetBMFinishingOpts();
std::string VariantFinishingSummary(int staple, int punch, int fold, int booklet);
void UpdateFinishingSummary(int staple, int punch, int fold, int booklet);
void VariantBMStapling();
void VariantFinishingMimic();

}  // namespace older::secondline

extern "C" {
void SavedJobDialogCancel();
}
