// The advanced paper dialog ("Advanced Paper Selection Dialog") over the paper selection store
// (the Qel features). Its OK and Cancel bring the paper menus and summaries in line through
// older::PresetMediaSelectionOpts and older::UpdateAdvPaperSummary (PaperSelection.h), which the
// line linking it provides: older_paper's, or the line's own.
#pragma once

extern "C" {
void M5InvokeAdvPaperDialog();
void M5AdvPaperDialogOk();
// Also the dialog's close box.
void M5AdvPaperDialogCancel();
// The store into the dialog's features (true when the host read it), and back.
bool ReadPaperSelectionDialog();
bool SaveAdvPaperSelInfo();
void SaveAdvPaperDialogOption();
}
bool RestoreAdvPaperDialogOption();
