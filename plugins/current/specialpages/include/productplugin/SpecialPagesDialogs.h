// The add dialogs for covers, inserts and exception pages; the same dialogs edit a listed entry.
#pragma once

#include <productplugin/CoverDialog.h>

extern "C" {
// Named by the GUI definition: open (resetting the controls), OK and Cancel of each dialog. The
// covers dialog's opening and Cancel are those of CoverDialog.h, which come here for a model
// with the special pages list.
void SPAddCoverDialogOK();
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
inline constexpr const char* kAddInsertDialog = "SP Add Insert Dialog";
inline constexpr const char* kAddExceptionDialog = "SP Add Exception Dialog";

namespace kest {
// The covers dialog over the special pages list: opening it resets the cover choice, its Cancel
// puts the listed cover back into the cover features.
void OpenListedCoverDialog();
void CancelListedCoverDialog();
}  // namespace kest
