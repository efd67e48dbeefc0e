// The add dialogs for covers, inserts and exception pages; the same dialogs edit a listed entry.
#pragma once

extern "C" {
// Named by the GUI definition: open (resetting the controls), OK and Cancel of each dialog.
void InvokeSPAddCoverDialog();
void SPAddCoverDialogOK();
void SPAddCoverDialogCancel();
void InvokeSPAddInsertDialog();
void SPAddInsertsOK();
void SPAddInsertsCancel();
void InvokeSPAddExceptionDialog();
void SPAddExceptionsOK();
void SPAddExceptionsCancel();

// Callback names with nothing to do; kept out of the plugin's exports.
void UpdateSPMediaTypeCallback();
void SPTabStockSetupCancel();
void SPTabStockSetupOk();
void DefaultSPInsertTabStockDialog();
void DefaultSPTabStockSetupDialog();
void DefaultSPAddCoverDialog();
void DefaultSPAddInsertsDialog();
void DefaultSPAddExceptionsDialog();
void SPInsertTestAfterRangeOkCB();
void SPInsertOptionsCB();
}

// The dialog features.
inline constexpr const char* kAddCoverDialog = "Add Cover Special Pages Dialog";
inline constexpr const char* kAddInsertDialog = "SP Add Insert Dialog";
inline constexpr const char* kAddExceptionDialog = "SP Add Exception Dialog";

// Shows a special pages dialog under the translated title; false (logged under the caller's
// name) when it cannot.
bool OpenSpecialPagesDialog(const char* caller, const char* dialog, const char* titleKey);
