// The advanced paper dialog's OK and Cancel and its lists' summary callbacks, the paper selection
// store's copies to and from the dialog, and the custom size dialog the host shows. They call
// back into the paper menus of the line that links them: `older::PresetMediaSelectionOpts` and
// `older::UpdateAdvPaperSummary`, the shared paper service's (PaperSelection.cpp) or a line's own
// under those names.
#pragma once

namespace older {

bool UpdateAdvPaperSummary(bool sizeListChanged);
void PresetMediaSelectionOpts();

}  // namespace older

extern "C" {
bool ReadPaperSelectionDialog();
bool SaveAdvPaperSelInfo();
void SaveAdvPaperDialogOption();
void M5AdvPaperDialogOk();
void M5AdvPaperDialogCancel();
void UpdateAdvPaperSizeSummary();
void UpdateAdvPaperSummaryViaComboBox();
void OkCustomCB();
void CustomDefCB();
void ConvertInchtoMillimeter();
void ConvertMillimetertoInch();
}
bool RestoreAdvPaperDialogOption();
