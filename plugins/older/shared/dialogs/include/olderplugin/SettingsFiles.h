// The saved settings: the queue settings modes' OK button, and "Load..." and "Save As..." with
// their file selection dialogs.
#pragma once

class GTKObject;

namespace older {

// The two file selection dialogs, null until first opened.
extern GTKObject* pLoadSettingsDialog;
extern GTKObject* pSaveSettingsDialog;

}  // namespace older

extern "C" {
void InvokeWriteZOLT();
void InvokeLoadSettingsDialog();
void InvokeSaveSettingsDialog();
void LoadSettingsDialogOk();
void SaveSettingsDialogOk();
}
void LoadSettingsDialogCancel();
void SaveSettingsDialogCancel();
