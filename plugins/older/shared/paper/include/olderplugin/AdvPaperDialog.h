// The advanced paper dialog ("Advanced Paper Selection Dialog") over the paper selection store
// (the Qel features). Its OK and Cancel bring the paper menus and summaries in line through
// older::PresetMediaSelectionOpts and older::UpdateAdvPaperSummary (PaperSelection.h), which the
// line linking it provides: older_paper's, or the line's own.
#pragma once

namespace older {

// The summary of the advanced paper features on every paper summary label (nothing before
// start-up enables "AdvPaperSize"); the menus and advanced features brought in line with the
// store. True while the printer media callback applies a tray's medium to the menu groups. The
// shared paper menus' (older_paper) or a line's own.
bool UpdateAdvPaperSummary(bool sizeListChanged);
void PresetMediaSelectionOpts();

// How the dialog's features and the store's are copied into each other (to list, from list; true
// when every feature was set): the host's copy, place by place, unless the line names another (a
// store whose features have options the dialog lacks). Null puts the host's back.
using PaperSelectionCopy = bool (*)(const char* toList, const char* fromList);
void UsePaperSelectionCopy(PaperSelectionCopy copy);

}  // namespace older

extern "C" {
// The opener is a service of its own (older_adv_paper_open): a line whose dialog shows more on
// opening has its own under the name.
void M5InvokeAdvPaperDialog();
void M5AdvPaperDialogOk();
// Also the dialog's close box.
void M5AdvPaperDialogCancel();
// The store into the dialog's features (true when the host read it), and back.
bool ReadPaperSelectionDialog();
bool SaveAdvPaperSelInfo();
void SaveAdvPaperDialogOption();
// The size list passes true (a custom size shows its dimensions), the tray and type lists false.
void UpdateAdvPaperSizeSummary();
void UpdateAdvPaperSummaryViaComboBox();
}
bool RestoreAdvPaperDialogOption();
