// libKSTarn's own job dialogs over the multifunction base: its passcode check and the secure
// dialog's OK that uses it, the saved job dialog's buttons, and the fax job type's one page per
// sheet.
#pragma once

#include <olderplugin/MultifunctionBase.h>

// Whether the two entries hold a secure print passcode: false, with one of the two messages
// shown (translated when the host has a translation), for a missing or empty passcode or one the
// confirmation does not repeat byte for byte. Its length and characters are the entries' to
// limit.
bool ValidateSecurePrintPasscode(const char* passcode, const char* confirmation);

namespace older::mfbase {

// libKSTarn's rules over the shared base: a line feed after every tray but the last and the
// tooltip whenever it has text, the delay's afternoon by the "PrintAmpm" feature, the secure
// dialog's OK below. The library adds its start-up services and help.
Profile KSTarnRules();

// The secure dialog's OK in libKSTarn's form: the passcode checked here, taken by the host's job
// type, the dialog closed; a refused one keeps the dialog open and asks for it again.
void KSTSecureDialogOk();

}  // namespace older::mfbase

extern "C" {
void SavedJobDialogOk();
void SavedJobDialogCancel();
void SelectedFaxJobtype();
}
