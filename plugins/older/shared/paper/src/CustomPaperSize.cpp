// The custom size's callbacks around the host's own custom size dialog: its OK stores the size and
// refreshes the paper summary, its Defaults button, and the units' conversion.
#include <olderplugin/CustomPaperSize.h>

#include <olderplugin/AdvPaperDialog.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>
#include <uikit/GTKObject.h>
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

void ConvertInchtoMillimeter()
{
    older::ConvertCustomSizeToChosenUnit();
}

void ConvertMillimetertoInch()
{
    older::ConvertCustomSizeToChosenUnit();
}

}  // extern "C"

namespace older {

void ConvertCustomSizeToChosenUnit()
{
    if (pFeatures == nullptr) return;
    const GTKObject* frame = GetWidgetByName("Custom Paper Frame");
    if (!FeatureEnabled("CustomPaperWidth") && (frame == nullptr || !frame->visible)) return;
    if (const QelFeature* units = pFeatures->find("PaperUnits"))
        pFeatures->UpdateWithNewValue(units->index);
}

}  // namespace older
