// The dialogs that only remember their feature list on opening and put it back on Cancel, and the
// About box, as every line that has them exports them.
#pragma once

#include <olderplugin/FeatureListDialog.h>

namespace older {

// What the booklet dialog's OK brings in line once the dialog is hidden, set by a line whose main
// window sums up the finishing at its start-up: the summary then shows the booklet finishing chosen
// in the dialog (null: nothing).
extern void (*bookletFinishingChosen)();

}  // namespace older

extern "C" {
void InvokeInstOptDialog();
void InstOptOk();
void InstOptCancel();
void InvokeSeparatorsDialog();
void SeparatorDialogOk();
void SeparatorDialogCancel();
void CancelDelayCB();
void CancelCustomCB();
void BookletDialogOK();
void BookletDialogCancel();
void InvokeTextOptionsDialog();
void TextOptionsOk();
void TextOptionsCancel();
void InvokeAboutDialog();
void CloseAboutDialog();
}
