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

// The custom size ("AdvCustom") chosen in the size list of `sizeFeature` asks for its size at
// once.
inline void OpenCustomPaperFrameIfChosen(const char* sizeFeature)
{
    std::string size;
    if (GetFeatureOptStr(sizeFeature, size) && size == "AdvCustom") OpenCustomPaperFrame();
}

// The custom size chosen in the size list of the open advanced paper dialog asks for its size at
// once. The paper menus and the start-up set the list with the dialog closed: that asks for
// nothing (a menu's own Custom opens the frame where the model's menu does).
inline void OpenCustomPaperFrameIfChosenInAdvPaperDialog()
{
    int shown = 0;
    if (GetWidgetPropertyByName("Advanced Paper Selection Dialog", "Visibility", nullptr, 0,
                                nullptr, &shown, nullptr) &&
        shown != 0)
        OpenCustomPaperFrameIfChosen("AdvPaperSize");
}

// A change of unit keeps the custom size the user sees: the two sizes are converted into the unit
// PaperUnits now holds, whichever unit item's callback the host runs (a window may bind either
// converter to either item). Only while the user works on the size: the frame is shown, the
// advanced dialog is open or a settings file was loaded (the enable flag of CustomPaperWidth); a
// unit set by the queue's settings or the command line converts nothing.
void ConvertCustomSizeToChosenUnit();

}  // namespace older

extern "C" {
void OkCustomCB();
void CustomDefCB();
// The unit items' callbacks, both ConvertCustomSizeToChosenUnit.
void ConvertInchtoMillimeter();
void ConvertMillimetertoInch();
}
