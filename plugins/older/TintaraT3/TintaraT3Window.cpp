// The Tintara T3 VK's own main-window routines, the Opalis K10's too: the Defaults button's order
// (with the square fold and trim dialogs where the model has them), the colour options' defaults
// by colour mode, and the pre-cut tab lists of the covers and exception pages.
#include "TintaraT3Window.h"

#include <olderplugin/DialogLists.h>
#include <olderplugin/NupSelection.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>

#include <span>

extern "C" {
extern const char* ColorOptionsDialogFeatureList;

// The colour adjustments the colour defaults reset: the CMYK source and the lightness; the
// correction follows the output colour (colorOptionsList, the dialog's, holds all three).
const char* ColorAdjustmentsFeatureList = ",CMYKSourceColor,LightenDarken,";

// The pre-cut tabs of the covers and exception pages (the job paper's and the inserts' are the
// line's, from the profile).
const char* SPCoversTabStockList = ",NumberInSequence3,NumberInSequence4,";
const char* SPExceptionTabStockList = ",NumberInSequence5,";
}

namespace older::models {

void SetTintaraT3Defaults()
{
    const older::secondline::SecondLineVariant& variant = *older::secondline::Profile().variant;
    iPagesPerSide = 1;
    for (const char* list :
         {CustomPaperSizeFeatureList, SeparatorFeatureList, TextOptionsDialogFeatureList,
          ColorOptionsDialogFeatureList, variant.squareFoldDialogList, variant.trimDialogList}) {
        if (list != nullptr) older::SetListDefaults(list);
    }
    SetWidgetPropertyByName("LightenDarken", "Value", nullptr, 0, 0, 0.0f);
    older::SetListDefaults(AdvPaperFeatureList);
    older::secondline::PresetMediaSelectionOpts();
    for (const char* list : {MainTabFeatureList, BookletDialogFeatureList, QelPaperFeatureList}) {
        older::SetListDefaults(list);
    }
    older::secondline::PresetMediaSelectionOpts();
    for (const char* list : {BookletDialogFeatureList, LayoutTabFeatureList,
                             AccountingDialogFeatureList, AdvancedTabFeatureList}) {
        older::SetListDefaults(list);
    }
    const int mode = older::DriverMode();
    if (mode == 2 || mode == 3) older::SetListDefaults(InstOptDialogFeatureList);
}

}  // namespace older::models

extern "C" void DefaultColorOptions()
{
    older::SetListDefaults(ColorAdjustmentsFeatureList);
    SetWidgetPropertyByName("LightenDarken", "Value", nullptr, 0, 0, 0.0f);
    // The colour modes with a correction of their own set it; a colour adjustment keeps the one
    // chosen.
    const older::secondline::SecondLineVariant* variant = older::secondline::Profile().variant;
    const std::span<const int> corrections =
        variant != nullptr ? variant->colorCorrectionByMode : std::span<const int>{};
    const int mode = older::FeatureIndex("ColorMode", -1);
    if (mode < 0 || static_cast<std::size_t>(mode) >= corrections.size()) return;
    const int correction = corrections[static_cast<std::size_t>(mode)];
    SetFeatureWithIndex("OutputColorCorrection", correction, 1, 0);
    SetWidgetPropertyByName("OutputColorCorrection", "value", nullptr, correction, 0, 0.0f);
}
