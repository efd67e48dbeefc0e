// What the shared dialogs libRavelBase answers for its plugins' windows ask of the library: its
// paper summary, and the custom size the host's custom size dialog edits (which Cancel puts back).
#include <olderplugin/PrinterBase.h>

namespace older {

bool UpdateAdvPaperSummary(bool sizeListChanged)
{
    return printerbase::UpdateAdvPaperSummary(sizeListChanged);
}

}  // namespace older

extern "C" {
const char* CustomPaperSizeFeatureList = ",PaperUnits,CustomPaperWidth,CustomPaperHeight,";
}
