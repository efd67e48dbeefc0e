// The job type dialogs' name entries of the models that check them as they are typed or at OK:
// the proof print's job name and the saved job's folder and file name; and the user name label
// beside the job type.
#pragma once

extern "C" {
// The job type combo box: "JobTypeUserName Label" shown for the secure, delayed and saved jobs
// of the model's numbering, hidden for the others.
void JobTypeSelectionCB();
// Each change of "SavedFolder" / "SavedFilename": a last character that may not stand in a name
// is dropped (ValidateSavedFileFolderContent).
void ValidateSavedFolderContent();
void ValidateSavedFileContent();
// The proof print dialog: OK hides it once the name is acceptable (the dialog stays open
// otherwise, without a message); Cancel empties the name and hides it.
void ProofPrintOk();
void ProofPrintCancel();
}

namespace older {
// A proof print's name: something besides blanks, and no control byte, byte 255 or quote.
bool ValidateProofJobName(const char* name);
}  // namespace older
