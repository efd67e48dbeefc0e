// The saved job dialog's choices of the models whose Cancel goes back to what the dialog opened
// with: the model's list of the dialog's features (",SavedFilename,SecureSavedPassCode,...,").
#pragma once

namespace older {
// Remembered when the dialog opens; put back by its Cancel (true once done). A null list has
// nothing to remember.
void SaveSavedJobDialogOptions(const char* list);
bool RestoreSavedJobDialogOptions(const char* list);
}  // namespace older
