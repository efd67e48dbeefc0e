// What a job's own settings (the command line, the settings files given with it) set in the
// window's dialogs, held to what those dialogs' OK takes, on every older line alike. A value they
// would not take refuses the job: a log line naming the field (a passcode as ****) and the rule,
// the command line marked refused, so that the run ends with status 1 and nothing is sent. What a
// queue already stores is not judged: a queue that printed goes on printing.
#pragma once

#include <string_view>

namespace older {

// The default ID that the default codes of an accounting system (1 standard, 2 network, as
// "JBAEnabled" orders them) lack: "DefUserID", or network accounting's "DefAcctID" (an ID of blanks
// alone is none); null when they have what the system sends. The account ID of a standard account
// type may be empty.
const char* MissingDefaultId(int system, std::string_view user, std::string_view account);
// The ID that feature holds, as messages name it: "user ID" or "account ID".
const char* DefaultIdName(const char* feature);

// The passcode pairs of the saved job dialogs ("SecureSavedPassCode" and its confirmation, the
// personal saved job's "PersonalPassCode" and its confirmation): a passcode given with the job is
// one the model's saved job rule (the profile's `savedJobPasscode`; the entry's own length and
// characters are the host's) takes, and a confirmation given with it is the same passcode. A
// passcode given without a confirmation is taken.
bool GivenSavedJobPasscodesTaken();

// Standard and network accounting with the default codes set up by the job's own settings: the
// user ID, and network accounting's account ID, are there (not empty, not blanks alone), as the
// set-up's OK asks; an account ID of a standard account type may be empty. Only without a window
// (with one, the set-up and the Print button decide), and only where the model's job carries the
// accounting lines (the profile's `accountingInJob`).
bool GivenDefaultCodesComplete();

}  // namespace older
