// The Tintara T3 VK's own main-window routines: the Defaults button's order, with the square fold
// and trim dialogs, and the colour options' defaults by colour mode.
#include "TintaraT3Window.h"

#include <olderplugin/DialogLists.h>
#include <olderplugin/NupSelection.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>

extern "C" {
extern const char* ColorAdjustmentsFeatureList;
extern const char* SquareFoldDialogFeatureList;
extern const char* TrimDialogFeatureList;
extern const char* ColorOptionsDialogFeatureList;
}

namespace older::models {

void SetTintaraT3Defaults()
{
    iPagesPerSide = 1;
    for (const char* list :
         {CustomPaperSizeFeatureList, SeparatorFeatureList, TextOptionsDialogFeatureList,
          ColorOptionsDialogFeatureList, SquareFoldDialogFeatureList, TrimDialogFeatureList}) {
        SetFeaturesWithDefaultValue(list);
    }
    SetWidgetPropertyByName("LightenDarken", "Value", nullptr, 0, 0, 0.0f);
    SetFeaturesWithDefaultValue(AdvPaperFeatureList);
    older::secondline::PresetMediaSelectionOpts();
    for (const char* list : {MainTabFeatureList, BookletDialogFeatureList, QelPaperFeatureList}) {
        SetFeaturesWithDefaultValue(list);
    }
    older::secondline::PresetMediaSelectionOpts();
    for (const char* list : {BookletDialogFeatureList, LayoutTabFeatureList,
                             AccountingDialogFeatureList, AdvancedTabFeatureList}) {
        SetFeaturesWithDefaultValue(list);
    }
    const int mode = older::DriverMode();
    if (mode == 2 || mode == 3) SetFeaturesWithDefaultValue(InstOptDialogFeatureList);
}

}  // namespace older::models

extern "C" void DefaultColorOptions()
{
    SetFeaturesWithDefaultValue(ColorAdjustmentsFeatureList);
    SetWidgetPropertyByName("LightenDarken", "Value", nullptr, 0, 0, 0.0f);
    // Automatic colour, black and white, and no correction each have the correction that goes
    // with them; a colour adjustment keeps the one chosen.
    int correction = -1;
    switch (older::FeatureIndex("ColorMode", -1)) {
        case 0:
            correction = 0;
            break;
        case 1:
            correction = 1;
            break;
        case 2:
            correction = 3;
            break;
        default:
            return;
    }
    SetFeatureWithIndex("OutputColorCorrection", correction, 1, 0);
    SetWidgetPropertyByName("OutputColorCorrection", "value", nullptr, correction, 0, 0.0f);
}
