// The print-time accounting prompt's routines every older line takes as they are: the check of
// a typed ID, the prompt's Cancel and its account type list, and the error window they report
// in. The rest of a line's accounting (set-up dialog, defaults, the ticket's lines) is its own.
#pragma once

#include <string>

namespace older {

// The account type the prompt's list last set: 0 none, 1 general account, 2 group account.
extern int iAccountType;

// What an ID may hold besides letters and digits.
inline constexpr const char* kAccountingIdCharacters = "-~!@#$%^&*(+)_=\\:/., '";

// The entry's value into `value`; the error text (new[], the caller frees it with delete[]) of
// an empty required ID (" ") or of a character outside the allowed ones, else null.
char* ValidateJBAID(const char* entry, int mayBeEmpty, std::string& value);

// Shows the error window with `text`.
void ShowSecureDialogError(const char* text);

}  // namespace older

extern "C" {
// The prompt's Cancel and close: the error window says the job is canceled; nothing prints.
void JBACancelCallback();
// The prompt's account type list: none empties and locks the account entry.
void JBAAudAcctTypeSet();
// The error window's OK: it only closes.
void SecureDialogErrorDialog();
}
