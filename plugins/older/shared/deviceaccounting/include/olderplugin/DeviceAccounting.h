// Device accounting of the lines whose jobs carry a PJL head (the second line, and line C over
// libKSTarn): the set-up dialog, the job-time prompt and the accounting lines of the head. The
// device charges up to three IDs: a user ID with its passcode, an
// account ID, and a billing ID with its passcode; JBAEnabled says which (0 none, 1 user and
// account, 2 user, 3 account, 4 billing, 5 all), AcctPrompt whether they are asked at every job
// (0) or taken from the stored defaults (1).
#pragma once

#include <string>

namespace older::secondline {

// Accounting as the print road reads it, defined by the line's print road: the job may print (the
// accounting lines, when any, are ready) and the lines the job-attribute head carries.
extern bool accountingReady;
extern std::string accountingText;

// The process's accounting state, which nothing resets.
extern int iAccountingSystem;  // JBAEnabled as last recorded; 0 until recorded
// The last check of the user, account and billing ID (ValidateJBAID's result; 0 acceptable).
extern int iJBAUserIDState;
extern int iJBAAccountIDState;
extern int iJBABillingIDState;
// The check of an accounting entry's "Value": for an ID entry -1 empty, -2 blanks only; for a
// passcode entry -3 for 1 to 3 characters; -4 for any other widget; else 0.
int ValidateJBAID(const char* widget);

// What the set-up dialogs share with the prompt.
constexpr int kDefaultAccountingCodes = 1;  // AcctPrompt DefAcctCodes (0 PromptforEveryJob)
// The IDs a system sends.
struct AccountingGroups {
    bool user, account, billing;
};
// Those of systems 1 to 5; null for any other.
const AccountingGroups* SentIds(int system);
void SetSensitive(const char* widget, bool on);
// A message its OK closes, in the host's translation when it has one.
void AccountingMessage(const char* text);
// The OK button of the set-up dialog (defaults) or of the prompt needs the system's IDs typed.
bool NeededIdsTyped(int system, const char* user, const char* account, const char* billing);
// A passcode entry is open while its system sends that passcode and its ID entry holds an ID: the
// prompt's and the defaults' passcodes follow their IDs as they are typed.
void PasscodesFollowIds(int system, const char* user, const char* userPasscode, const char* billing,
                        const char* billingPasscode);

// The default passcode the set-up's OK refuses for the system (the user passcode where it sends
// the user ID, then the billing passcode where it sends the billing ID): the first of them of 1 to
// 3 characters, which the device would refuse, read from its entry at the OK (`fromEntries`) or
// from its feature; null when none.
const char* RefusedDefaultPasscode(int system, bool fromEntries);

// The set-up dialog's OK with the default codes chosen, for a model that checks its default
// passcodes: both default passcode entries pass the passcode rule (else the passcode message) and
// the defaults' lines are built. True when the dialog may close.
bool DefaultsAccepted();

// The IDs the lines are built from, passcodes in clear.
struct AccountingIds {
    std::string user, userPasscode, account, billing, billingPasscode;
};
enum class AccountingRefusal {
    None,
    Code,      // an ID holds a byte the head's quotes cannot carry (CR, LF, '"', control bytes)
    Passcode,  // a passcode too long to scramble
};
// The head's accounting lines for the system (JOAU, JOEP, DAID, then ACID and ACEP for billing);
// a passcode the system sends is scrambled when not empty. Systems outside 1 to 5 leave `lines`
// as it was. A refused ID or passcode is logged by kind, never by its text, and leaves `lines`
// as it was: an ID is never rewritten (it would bill another account) and a passcode never sent
// in clear.
AccountingRefusal AccountingLines(int system, const AccountingIds& ids, std::string& lines);

// Builds the lines for the current JBAEnabled from the stored defaults (true) or the prompt's
// entries (false) into `out`; false, `out` unchanged, when they were refused.
bool SerializeReckonerPJL(std::string& out, bool useDefaults);
// Builds the default lines at once (AcctPrompt 1) or lays out and shows the prompt.
void JBAInvokeInterface();
// Without a window, the default lines when accounting and default codes are on; false when the
// defaults were refused (the job must not print).
bool NoUIJBAStringAssembly();
// The Print button's accounting step (a model's profile may name another), decided at every
// Print from the present JBAEnabled and AcctPrompt: no lines without accounting; the defaults'
// lines built anew; or the prompt, unless its answer for the present system stands (its OK presses
// Print again). True when the job may print.
bool AccountingAllowsPrinting();

}  // namespace older::secondline

extern "C" {
// The loading plugin's Print button, which the prompt's OK presses again.
void PrintButtonInvocation();
void InvokeAccountingDialog();
void CheckAccountingSystem();
void PromptTypeCallback();
void SwapJBADefInfoBoxes();
void SwapJBAPromptInfoBoxes();
void EnableAcctSetupOK();
void AccountingOk();
void AccountingCancel();
void CheckJBAOKButton();
void JBAValidateAcctCodes();
void JBACancelCallback();
}
