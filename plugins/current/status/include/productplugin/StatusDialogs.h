// The printer status and dialog services the entry phases and the print road call. The status
// and dialog code of the plugin (status/) grows these into the full printer status, dialog and
// summary handling; what stands here is what the entry and print path rely on.
#pragma once

#include <productplugin/FinishingDialogs.h>
#include <productplugin/MediaDialogs.h>
#include <productplugin/PrinterStatus.h>

extern "C" {

// GUI callbacks of the job type dialogs: each saves its dialog's features and shows the dialog.
void InvokeSecureDialog();
void InvokeDelayDialog();
void InvokeSavedJobDialog();

}  // extern "C"

// Fills the About dialog's model label and legal lines.
void SetAboutDialogText();

namespace kest {
// Rebuilds every summary of the main window from the features as they stand, after whatever set
// many of them at once (the start, Defaults, a loaded job ticket): the paper summary with the
// finishing summary, and the colour options summary of a colour model.
void UpdateWindowSummaries();
}  // namespace kest
