// The OK and Cancel callbacks of the job type dialogs (their Invoke callbacks are in
// StatusDialogs.h). A dialog is open while its dialog feature's "Visibility" is true; Invoke
// saves the dialog's features, Cancel puts them back, OK keeps what the user chose.
#pragma once

#include <string>

extern "C" {

// "SecureDialog": OK accepts a valid passcode ("PromptForPassCode" 0, dialog closed) or warns
// and keeps the dialog open ("PromptForPassCode" 1).
void SecureDialogOK();
void SecureDialogCancel();
// "Delay Dialog".
void DelayDialogOK();
void DelayDialogCancel();
// "SavedJobType Dialog": with "SaveSecureJob" 1, OK checks the saved job's passcode as the
// secure dialog does ("PromptForSavedPassCode").
void SavedJobDialogOK();
void SavedJobDialogCancel();
// The saved job's file name entry: the OK button is enabled only for a name that is not blank.
void ValidateTextEntry();

}  // extern "C"

// True for a passcode of at least 4 bytes equal to its confirmation; otherwise shows the
// warning that says what is wrong and returns false.
bool ValidateSecurePrintPasscode(std::string passcode, std::string confirmation);

namespace kest {

struct PluginContext;

// A passcode entry of the job type dialogs and the entry that confirms it.
struct ConfirmedPasscode {
    const char* passcode;
    const char* confirmation;
};
// The secure print's and the secure saved job's, which ValidateSecurePrintPasscode checks at
// their dialogs' OK.
inline constexpr ConfirmedPasscode kConfirmedPasscodes[] = {
    {"PassCode", "ConfirmPass"}, {"SecureSavedPassCode", "SecureSavedConfirmPass"}};

// Whether the saved job dialog's OK takes the name (ValidateTextEntry): not empty and not of
// blanks, tabs and line ends alone.
bool SavedJobNameTaken(const std::string& name);

// The job type dialogs' entries a job's command line gave, held to what the dialogs take beyond
// their features' characters and lengths (which kestrun's command line checks): a confirmation
// given equals its passcode (the passcode itself is judged where it is owed, at print), a saved
// job's name given is one the dialog's OK takes. Each one that is not is logged at level 1; false
// then (nothing may print).
bool GivenJobTypeEntriesAccepted(const PluginContext& context);

}  // namespace kest
