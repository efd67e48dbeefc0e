// Callbacks the variants export whose routines are not written yet: they do nothing. Each goes
// when its routine arrives.
extern "C" {
void SavedJobDialogCancel() {}
void JBAAudAcctTypeSet() {}
void SecureDialogErrorDialog() {}
void EnableButton() {}
void EnableAcctPrintOK() {}
void AcctColorWarningOK() {}
void AcctColorWarningCancel() {}
}
