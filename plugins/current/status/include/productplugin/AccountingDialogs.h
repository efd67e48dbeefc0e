// The print-time accounting prompt "CorvaneJBADialog" that the Print button opens when device
// accounting asks for IDs (JBAInvokeInterface in StatusDialogs.h shows it).
#pragma once

extern "C" {

// Enables the prompt's OK button ("JBA OK PushButton") when the IDs are complete for the
// accounting system in nJBAEnabled; with "CSAFDIPrompt" 0 the prompt asks for no IDs (both are
// emptied) and OK is enabled.
void CheckJBAOKButton();
// The account type changed: type 0 carries no account ID, so it is emptied.
void JBAAudAcctTypeSet();
// The prompt's OK: once the IDs are accepted the job may go (bAccountingSatisfied), the prompt
// closes and the Print button runs again.
void JBAValidateAcctCodes();
// The prompt's Cancel: the job is not sent; an error popup says so and the prompt closes.
void JBACancelCallback();

}  // extern "C"

namespace kest {

// What the prompt's OK presses once the IDs are accepted: the Print button, which lives above the
// dialogs and installs itself here.
void SetAccountingPrintHook(void (*pressPrint)());

}  // namespace kest
