// The dialogs that only remember their feature list on opening and put it back on Cancel, and the
// About box, as every line that has them exports them.
#pragma once

#include <olderplugin/FeatureListDialog.h>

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
