// The personal saved print dialog's Cancel, shared by the models that have the dialog.
#pragma once

extern "C" {
// Empties the dialog's job name and passcode entries and hides it.
void PersonalPrintCancel();
}
