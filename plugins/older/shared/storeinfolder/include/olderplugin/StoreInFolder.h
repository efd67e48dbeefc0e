// Store in folder: a saved job goes to one of the printer's numbered folders (1 to 200), with an
// optional numeric passcode (the second line, and line C over libKSTarn). The dialog
// "SaveToMailbox Dialog" lists its features in the plugin's exported STMDialogFeatureList.
#pragma once

namespace older::secondline {

// The store in folder dialog's entries as it opened (job name, folder, passcode, confirmation),
// put back by its Cancel.
void SaveSTMOptionsDialogSelection();
void RestoreSTMOptionsDialogSelection();
// The job type's saved job: the store in folder dialog with the print file's name.
void OpenStoreInFolderDialog();

}  // namespace older::secondline

extern "C" {
void SaveToMailboxCharTest();
void CheckSTMPassCode();
void SaveToMailboxDialogOk();
void SaveToMailboxDialogCancel();
}
