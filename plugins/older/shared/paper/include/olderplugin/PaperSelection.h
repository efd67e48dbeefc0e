// The paper selection store (the Qel features), the paper menu groups and the advanced paper
// features: the callbacks that keep the three and the paper summaries in line.
#pragma once

#include <olderplugin/AdvPaperDialog.h>
#include <olderplugin/CustomPaperSize.h>

#include <string>

namespace older {

// The text of the paper summary (UpdateAdvPaperSummary, declared with the advanced paper dialog,
// writes it on every paper summary label; nothing before start-up enables "AdvPaperSize").
std::string PaperSummary(bool sizeListChanged);

}  // namespace older

extern "C" {
void MediaSelectionSizeCB();
void MediaSelectionTypeCB();
void MediaSelectionColorCB();
void MediaSelectionTrayCB();
}
