// The writer's text attributes and the spool file's name, as every older line's print road takes
// them.
#include <olderplugin/PrintHelpers.h>

#include <basekit/Spooling.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>

#include <string>

namespace older {

void SetFontInformation(PostscriptPDLWriter* writer)
{
    if (writer == nullptr) return;
    int index = 0;
    float size = GetFeatureOptValue("FontSize", &index);
    if (size == -1.0f) size = 10.0f;
    writer->setPDLAttribute("FontSize", size);
    int font = 0;
    if (GetWidgetPropertyByName("FontName", "Value", nullptr, 0, nullptr, &font, nullptr)) {
        PostscriptFeature* fonts = writer->getFeatureByName("FontName");
        PostscriptOption* option = fonts != nullptr ? fonts->getOptionByIndex(font) : nullptr;
        if (option != nullptr) writer->setPDLAttribute("Target Font", option);
    }
    writer->setPDLAttribute("Orientation", FeatureIndex("Orientation"));
    const int units = FeatureIndex("MarginUnits");
    for (const char* margin : {"TopMargin", "BottomMargin", "LeftMargin", "RightMargin"}) {
        writer->setPDLAttribute(
            margin, pFeatures != nullptr ? pFeatures->GetCurrentPoints(margin, units) : 0.0f);
    }
}

bool AssembleSpoolFilename(std::string& spoolFile)
{
    if (pDriverGlobals == nullptr) return false;
    std::string jobId;
    if (!pDriverGlobals->getCurrentLPDJobID(jobId)) return false;
    std::string host;
    GetLocalIPHostname(host);
    spoolFile = kest::SpoolFolder(pDriverGlobals->getTransmitQueue()) + "dfA" + jobId + host;
    return true;
}

}  // namespace older
