// The Ravel R17's custom paper dialog (opened from the paper size choice) and its plain
// PostScript road: the header, the features with the custom size as an option of the paper size,
// the copies and the document, no PJL; a booklet chosen as the N-up setting re-imposes the
// spool file before it goes out.
#include <olderplugin/RavelBaseLine.h>
#include <olderplugin/RavelBaseLineRoads.h>

#include <basekit/Logging.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>
#include <uikit/GlobalDriverInfo.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace older::ravelbaseline {

namespace {

constexpr int kBookletLayout = 6;
constexpr const char* kCustomPaperFrame = "Custom Paper Frame";

bool WithWindow()
{
    return pDriverGlobals != nullptr && pDriverGlobals->getGUIAvailability();
}

void SetRavelR17PageDimensions(PostscriptPDLWriter* writer)
{
    int width = 0;
    int height = 0;
    if (pFeatures == nullptr || !pFeatures->CheckCustomPaperSize(width, height)) {
        SetPageEndFromPaperSize(writer);
        return;
    }
    if (PostscriptFeature* size = writer->getFeatureByName("AdvPaperSize")) {
        PostscriptOption* option = CreatePostscriptOption();
        option->setOptionProperty("Label", "Custom");
        option->setOptionProperty("Code", R17CustomSizeCode(width, height));
        const int index = size->getOptionCount();
        pDriverGlobals->registerDriverOption("AdvPaperSize", index, "Custom");
        size->addOptionToFeature(option);
        size->setFeatureProperty("CurrentOption", index);
    }
    writer->setPDLAttribute("Page EndX", static_cast<float>(width));
    writer->setPDLAttribute("Page EndY", static_cast<float>(height));
}

// The shared collector of the writer's current options, under the model's name.
void GetRavelR17CurrentFeatureOptions()
{
    GetCurrentFeatureOptions();
}

}  // namespace

std::string R17CustomSizeCode(int width, int height)
{
    return "<< /PageSize [" + std::to_string(width) + " " + std::to_string(height) +
           "] /Policies << /PageSize 7 >> /ImagingBBox null >> setpagedevice";
}

void RavelR17PrintCallback()
{
    if (WithWindow()) pDriverGlobals->notePrintAsked();
    EndPlainRoad(RunPlainRoad({.collectOptions = GetRavelR17CurrentFeatureOptions,
                               .pageDimensions = SetRavelR17PageDimensions,
                               .bookletLayout = kBookletLayout}));
}

int RavelR17PaperSizeCallback()
{
    std::string keyword;
    if (!GetFeatureOptStr("AdvPaperSize", keyword) || !FeatureEnabled("CustomPaperWidth")) return 0;
    if (pFeatures == nullptr) return 0;
    if (keyword == "AdvCustom") {
        float width = 0.0f;
        float height = 0.0f;
        std::string units;
        pFeatures->GetCustomPaperInfo(width, height, units);
        // Another size chose before may have disabled the dialog: it opens ready for the user.
        EnableWindow(true, kCustomPaperFrame);
        pFeatures->InvokeCustomPaperDialog(width, height);
    } else {
        pFeatures->setCustomPaperWithDefaultValue();
        EnableWindow(false, kCustomPaperFrame);
    }
    return 0;
}

void RavelR17CloseCustomPaperDialog()
{
    if (pFeatures != nullptr) pFeatures->SaveCustomPaperSize();
    ShowWidget(kCustomPaperFrame, false);
}

}  // namespace older::ravelbaseline
