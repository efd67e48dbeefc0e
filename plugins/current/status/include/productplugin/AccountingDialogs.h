// The accounting dialogs: the set-up dialog "AccountingSetupDialog" with its colour warning
// "AcctColorWarningDialog", and the print-time prompt "CorvaneJBADialog" that the Print button
// opens when the job's accounting IDs are to be asked for. The state they share with the Print
// button is AccountingSystem, AccountingCodesReady and AccountingSetupShown (PluginGlobals.h).
#pragma once

extern "C" {

// The set-up dialog. Opening saves its nine features and sets its OK button; OK keeps them
// (with accounting on, "AcctPrompt" 1 lets the job go without a prompt and
// "AcctColorModeSwitch" 1 sets "ColorMode" to 2); Cancel puts them back.
void InvokeAccountingDialog();
void AccountingOK();
void AccountingCancel();
// "JBAEnabled" changed: AccountingSystem follows it; standard accounting rechecks the prompt type,
// any other system only the set-up OK button.
void CheckAccountingSystem();
// "AcctPrompt" changed: a prompt type that depends on the colour mode shows the colour warning
// while the set-up dialog is open; then the OK button is set.
void PromptTypeCallback();
// The conceal boxes: the ID entry shows concealed while its box is on.
void EncryptUserID();
void EncryptAcctID();
// Enables the set-up OK button ("Accounting OK PushButton") unless "AcctPrompt" 1 (the set-up
// IDs are the job's IDs) lacks an ID the accounting system needs.
void EnableAcctSetupOK();
// The colour warning: OK keeps the colour-mode switch, Cancel puts back its value at the set-up
// dialog's opening.
void AcctColorWarningOK();
void AcctColorWarningCancel();

// The print-time prompt. Enables its OK button ("JBA OK PushButton") and sets
// AccountingCodesReady when the IDs are complete for the accounting system; with
// "CSAFDIPrompt" 0 the prompt asks for no IDs (both are emptied) and OK is enabled, leaving
// AccountingCodesReady as it was. 0 when the prompt asks for no IDs, else 1.
int CheckJBAOKButton();
// The account type changed: type 0 carries no account ID, so it is emptied.
void JBAAudAcctTypeSet();
// The prompt's OK: once the job may go (AccountingCodesReady), the prompt closes and the Print
// button runs again; otherwise the prompt stays open.
void JBAValidateAcctCodes();
// The prompt's Cancel: the job is not sent; an error popup says so and the prompt closes.
void JBACancelCallback();

}  // extern "C"

// Titles and shows the print-time prompt for the accounting system in AccountingSystem. The Print
// button reaches it through the accounting part's entries (OptionalParts.h); it is no GUI callback
// and not exported.
void JBAInvokeInterface();
