// The printer status and dialog services the entry phases and the print road call. The status
// and dialog code of the plugin (status/) grows these into the full printer status, dialog and
// summary handling; what stands here is what the entry and print path rely on.
#pragma once

#include <string>

// One device tray's media as the device reports it.
struct BiDiMediaEntry {
    std::string trayName;
    std::string mediaSize;
    std::string mediaType;
    std::string mediaColor;
};

extern "C" {

// Reads the device's status at "BiDiIPAddress"; false (after DisableBiDi) when there is no
// address or the device cannot be queried.
bool RefreshBiDiData();

// GUI callbacks of the job type dialogs: each saves its dialog's features and shows the dialog.
void InvokeSecureDialog();
void InvokeDelayDialog();
void InvokeSavedJobDialog();
void InvokeLanFaxWindow();

}  // extern "C"

// Switches printer status off: hides what a refresh shows and hands the installable options back
// to the user.
void DisableBiDi();
void SetAboutDialogText();
void UpdateMediaSummary();
void UpdateFinishingSummary();
// Titles and shows the accounting dialog for the accounting system in nJBAEnabled.
void JBAInvokeInterface();
