// The job type's set-up button and the dialogs it opens: the secure print passcode, the delayed
// print time and the saved job. Their results stay in features, in the host's JobTypeFeature and
// in the delay variables, where the job's ticket reads them.
#pragma once

#include <cstddef>
#include <string>

class GTKObject;

extern "C" {
// The time of the last OK of the delay dialog (hour 1 to 12, 0 before any OK).
extern int delayPrintHour;
extern int delayPrintMinute;
extern bool delayPrintPM;

void JobTypeSetCallback();
// True when the passcode has at least 4 characters and the confirmation is the same; otherwise
// the message that says why, false.
bool ValidateSecurePrintPasscode(const char* passcode, const char* confirmation);
void SecureDialogOk();
void SecureDialogCancel();
void DialogOkDelayCB();
void SavedJobDialogOk();
}

// Drops a last character that may not stand in a saved job's name or folder (a control byte,
// any byte from 128 up, or one of " * / : ; < > ? \ |); earlier characters are not looked at.
void ValidateSavedFileFolderContent(GTKObject* entry);

namespace older {
// The delayed job's ticket line: `line` with the host's time in place of "%t1", the time of the
// delay dialog's last OK or, before any (a run without a window), of the delay features as the
// command line set them. Empty without the host's job type object.
std::string DelayedPrintLine(const char* line);
// The longest passcode the passcode entries take.
inline constexpr std::size_t kPasscodeEntrySize = 10;
// The job type's saved job dialog: nothing but the message when the device's disk has no room;
// otherwise the print file's name as the job name, `opening` (when given), the dialog, and the
// warning over it when the room is little.
void OpenSavedJobDialog(void (*opening)());
}  // namespace older
