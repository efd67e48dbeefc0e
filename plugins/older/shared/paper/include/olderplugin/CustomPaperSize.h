// The custom size's callbacks around the host's own custom size dialog ("Custom Paper Frame"). Its
// OK refreshes the paper summaries through older::UpdateAdvPaperSummary (PaperSelection.h), which
// whatever links it provides: older_paper's, a line's own or a base library's.
#pragma once

#include <uikit/Features.h>
#include <uikit/Host.h>

#include <string>

namespace older {

// The custom size chosen asks for the size at once, starting from the one kept.
inline void OpenCustomPaperFrame()
{
    float width = 0.0f, height = 0.0f;
    std::string units;
    if (pFeatures != nullptr && pFeatures->GetCustomPaperInfo(width, height, units))
        pFeatures->InvokeCustomPaperDialog(width, height);
}

}  // namespace older

extern "C" {
void OkCustomCB();
void CustomDefCB();
// The units convert the two sizes only while the advanced dialog is open or after a settings file
// was loaded (the enable flag of CustomPaperWidth).
void ConvertInchtoMillimeter();
void ConvertMillimetertoInch();
}
