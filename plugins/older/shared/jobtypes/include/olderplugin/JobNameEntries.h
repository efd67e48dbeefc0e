// The job type dialogs' name entries of the models that check them as they are typed or at OK:
// the proof print's job name and the saved job's folder and file name; and the user name label
// beside the job type.
#pragma once

#include <olderplugin/ProofPrint.h>

extern "C" {
// The job type combo box: "JobTypeUserName Label" shown for the secure, delayed and saved jobs
// of the model's numbering, hidden for the others.
void JobTypeSelectionCB();
// Each change of "SavedFolder" / "SavedFilename": a last character that may not stand in a name
// is dropped (ValidateSavedFileFolderContent).
void ValidateSavedFolderContent();
void ValidateSavedFileContent();
}
