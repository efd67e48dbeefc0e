// The finishing summary of the main window and the separator, booklet options and installable
// options dialogs.
#pragma once

extern "C" {

// Rebuilds "Finishing Menu" from the finishing and booklet choices.
void UpdateFinishingSummary();

// GUI callbacks of the separators dialog ("SeparatorsDialog").
void InvokeSeparatorDialog();
void SeparatorDialogOK();
void SeparatorDialogCancel();
// GUI callbacks of the booklet options dialog ("BookletOptionsDialog").
void InvokeBookletOptionsDialog();
void BookletOptionsDialogOK();
void BookletOptionsDialogCancel();
// GUI callbacks of the installable options dialog ("InstallableOptionsDialog").
void InvokeInstallableOptionsDialog();
void InstallableOptionsDialogOK();
void InstallableOptionsDialogCancel();

}  // extern "C"
