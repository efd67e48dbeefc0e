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
// The dialog's checks of the folder job the job's own settings (the command line and the settings
// files it names, not the queue's) set up: a folder given is one the entry takes (1 to 200, as
// typed), and without a window a folder job has its folder and, secured, its passcode (the
// confirmation, when given, alike), as the dialog's OK asks. False, logged with the value and the
// rule and the command line marked refused, for a job the dialog would not take; true on a model
// without the dialog.
bool CheckGivenFolderJob();

}  // namespace older::secondline

extern "C" {
void SaveToMailboxCharTest();
void CheckSTMPassCode();
void SaveToMailboxDialogOk();
void SaveToMailboxDialogCancel();
}
