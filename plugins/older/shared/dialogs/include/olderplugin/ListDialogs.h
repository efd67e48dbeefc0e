// The dialogs that only remember their feature list on opening and put it back on Cancel, and the
// About box, as every line that has them exports them.
#pragma once

namespace older {

// A dialog that edits a feature list: opening remembers the list and shows the window; Cancel (and
// the window's close) puts the remembered values back and hides it.
void OpenListDialog(const char* window, const char* list);
void CancelListDialog(const char* window, const char* list);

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
