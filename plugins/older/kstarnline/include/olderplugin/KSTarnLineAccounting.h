// Line C's accounting set-up dialog and the checks of the accounting entries (its own and the
// job-time prompt's). The system, the ID states and the accepted flag are the prompt's
// (olderplugin/DeviceAccounting.h).
#pragma once

// Cut a text in place at its first byte outside 0x20 to 0x7F (ValidatePartASCII: 0x7E).
void ValidateAllASCII(char* text);
void ValidatePartASCII(char* text);

extern "C" {
void SaveAccountingSelections();
void RestoreAccountingSelections();
void InvokeAccountingDialog();
void CheckAccountingSystem();
void SwapJBADefInfoBoxes();
void AccountingOk();
void AccountingCancel();
// Each reads its entry, keeps the text up to the first byte its filter refuses and, for an ID,
// records its state and sets the dialog's OK button and the ID's passcode entry.
void ValidateJBAUserID();
void ValidateJBAUserPasscode();
void ValidateJBAAccountID();
void ValidateJBABillingID();
void ValidateJBABillingPasscode();
void ValidateDefUserID();
void ValidateDefUserPasscode();
void ValidateDefAccountID();
void ValidateDefBillingID();
void ValidateDefBillingPasscode();
}
