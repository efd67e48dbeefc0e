// The paper selection store (the Qel features), the paper menu groups and the advanced paper
// features: the callbacks that keep the three and the paper summaries in line.
#pragma once

#include <olderplugin/AdvPaperDialog.h>
#include <olderplugin/CustomPaperSize.h>

#include <string>

namespace older {

// The summary of the advanced paper features on every paper summary label (nothing before
// start-up enables "AdvPaperSize"); the menus and advanced features brought in line with the
// store. True while the printer media callback applies a tray's medium to the menu groups.
bool UpdateAdvPaperSummary(bool sizeListChanged);
std::string PaperSummary(bool sizeListChanged);
void PresetMediaSelectionOpts();

}  // namespace older

extern "C" {
void MediaSelectionSizeCB();
void MediaSelectionTypeCB();
void MediaSelectionColorCB();
void MediaSelectionTrayCB();
void UpdateAdvPaperSizeSummary();
void UpdateAdvPaperSummaryViaComboBox();
}
