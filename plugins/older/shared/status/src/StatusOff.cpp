// Printer status switched off as the lines with an "off" button have it (the first line, lines A
// and B and the LAN fax libraries; the second line switches off its own way).
#include <olderplugin/PrinterStatus.h>

#include <olderplugin/SharedRoutines.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/Features.h>
#include <uikit/Host.h>

namespace older {

// No session, the "off" button chosen, BiDiActivation 0, the status block hidden (a window without
// the button, the feature or the block, as line B's, is left as it is: a model without the
// feature has nothing to switch, and no error to log for it).
void DisableBiDi()
{
    pBiDi = nullptr;
    SetWidgetPropertyByName("BiDiDisabled", "Value", nullptr, 1, 0, 0.0f);
    if (pFeatures != nullptr && pFeatures->find("BiDiActivation") != nullptr)
        SetFeatureWithIndex("BiDiActivation", 0, 4, 0);
    ShowWidget("BiDiBlockFixed", false);
}

}  // namespace older
