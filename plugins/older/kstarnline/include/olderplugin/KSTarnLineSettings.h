// Line C's saved settings files: the main window's "Save As..." and "Load..." buttons, their file
// selection dialogs and the question before a file is replaced.
#pragma once

class GTKObject;

// The overwrite question's answer: Yes (-8) writes the chosen file and closes the file selection;
// any answer closes the question.
void SaveAsOverwritePopupCallback(GTKObject* dialog, int response);

extern "C" {
void PSInvokeSaveSettingsDialog();
void PSInvokeLoadSettingsDialog();
void PSSaveSettingsDialogOk();
void PSLoadSettingsDialogOk();
void PSSaveSettingsDialogCancel();
void PSLoadSettingsDialogCancel();
}
