// The custom size's callbacks around the host's own custom size dialog: its OK stores the size and
// refreshes the paper summary, its Defaults button, and the units' conversion.
#include <olderplugin/CustomPaperSize.h>

#include <olderplugin/AdvPaperDialog.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>
#include <uikit/Host.h>

extern "C" {

void OkCustomCB()
{
    older::ShowWidget("Custom Paper Frame", false);
    if (pFeatures != nullptr) pFeatures->SaveCustomPaperSize();
    older::UpdateAdvPaperSummary(false);
}

void CustomDefCB()
{
    if (pFeatures != nullptr) pFeatures->setCustomPaperWithDefaultValue();
}

// The units convert the two sizes only while the advanced dialog is open or after a settings
// file was loaded (the enable flag of CustomPaperWidth).
void ConvertInchtoMillimeter()
{
    if (FeatureEnabled("CustomPaperWidth") && pFeatures != nullptr)
        pFeatures->UpdateWithNewValue(1);
}

void ConvertMillimetertoInch()
{
    if (FeatureEnabled("CustomPaperWidth") && pFeatures != nullptr)
        pFeatures->UpdateWithNewValue(0);
}

}  // extern "C"
