// What the roads of line E's own share: libRavelBase's print helpers by plain name, the page end
// of a paper size code, and the exported callbacks that run the model's road.
#include <olderplugin/RavelBaseLine.h>
#include <olderplugin/RavelBaseLineRoads.h>

#include <olderplugin/LookUpAtCall.h>
#include <uikit/PostscriptPDLWriter.h>

#include <cstdio>
#include <string>

namespace older::ravelbaseline {

namespace base {

namespace {

template <typename Function>
Function Named(const char* name)
{
    return LookUpAtCall<Function>(name, {2, "OlderPlugin", "The base library has no "});
}

constexpr int kPostScript = 1;
constexpr int kText = 2;
constexpr int kManPage = 11;

}  // namespace

bool HasPrintHelpers()
{
    // Looked up one by one, so that the log names every one that is missing.
    bool all = true;
    for (const char* name :
         {"SetFontInformation", "AssembleSpoolFilename", "SendJobToTransmitQueue"}) {
        all = Named<void*>(name) != nullptr && all;
    }
    return all;
}

void SetFontInformation(PostscriptPDLWriter* writer)
{
    if (auto set = Named<void (*)(PostscriptPDLWriter*)>("SetFontInformation")) set(writer);
}

bool AssembleSpoolFilename(std::string& spoolFile)
{
    spoolFile.clear();
    if (auto assemble = Named<void (*)(std::string&)>("AssembleSpoolFilename")) assemble(spoolFile);
    return !spoolFile.empty();
}

bool ConvertSource(std::string& file, int type)
{
    if (type == kPostScript || type == kText) {
        auto convert = Named<bool (*)(std::string&, int, int)>("PerformPDLFileManipulation");
        return convert != nullptr && convert(file, 0, 0);
    }
    if (type >= 6 && type <= 9) {
        auto convert = Named<bool (*)(std::string&, int)>("TransformImageFileToPostscript");
        return convert != nullptr && convert(file, type);
    }
    if (type == kManPage) {
        auto convert = Named<bool (*)(std::string&, int, int)>("ConvertManPageToPostscript");
        return convert != nullptr && convert(file, 0, 0);
    }
    return false;
}

bool PerformBookletManipulation(std::string& spoolFile)
{
    auto booklet = Named<bool (*)(std::string&)>("PerformBookletManipulation");
    return booklet != nullptr && booklet(spoolFile);
}

bool SendJobToTransmitQueue(std::string& spoolFile)
{
    auto send = Named<bool (*)(std::string&)>("SendJobToTransmitQueue");
    return send != nullptr && send(spoolFile);
}

}  // namespace base

void PageEndOfCode(const std::string& code, float& endX, float& endY)
{
    float width = 0.0f;
    float height = 0.0f;
    if (std::sscanf(code.c_str(), "<< /PageSize [%f %f] /ImagingBBox null >> setpagedevice", &width,
                    &height) == 2) {
        endX = width;
        endY = height;
        return;
    }
    endX = 596.0f;
    endY = 764.0f;
}

void SetPageEndFromPaperSize(PostscriptPDLWriter* writer)
{
    std::string code;
    if (PostscriptFeature* size = writer->getFeatureByName("AdvPaperSize")) {
        if (const PostscriptOption* option = size->getCurrentOption())
            option->getOptionProperty("Code", code);
    }
    float endX = 0.0f;
    float endY = 0.0f;
    PageEndOfCode(code, endX, endY);
    writer->setPDLAttribute("Page EndX", endX);
    writer->setPDLAttribute("Page EndY", endY);
}

const RavelBaseLineOwnRoad* OwnRoad(RavelBaseLineOwnRoadName name)
{
    static const RavelBaseLineOwnRoad kOpalisK20Road = {.print = OpalisK20PrintCallback};
    static const RavelBaseLineOwnRoad kRavelR17Road = {
        .print = RavelR17PrintCallback,
        .paperSize = RavelR17PaperSizeCallback,
        .closeCustomPaper = RavelR17CloseCustomPaperDialog};
    switch (name) {
        case RavelBaseLineOwnRoadName::PjlSettingsAndBanner:
            return &kOpalisK20Road;
        case RavelBaseLineOwnRoadName::PlainWithCustomPaper:
            return &kRavelR17Road;
        case RavelBaseLineOwnRoadName::None:
            break;
    }
    return nullptr;
}

}  // namespace older::ravelbaseline

namespace {

const RavelBaseLineOwnRoad* ModelsRoad()
{
    using namespace older::ravelbaseline;
    return OwnRoad(Profile().ownRoad);
}

}  // namespace

extern "C" {

void PrintCallback()
{
    const RavelBaseLineOwnRoad* road = ModelsRoad();
    if (road != nullptr && road->print != nullptr) road->print();
}

int PaperSizeCallback()
{
    const RavelBaseLineOwnRoad* road = ModelsRoad();
    return road != nullptr && road->paperSize != nullptr ? road->paperSize() : 0;
}

void CloseCustomPaperDialog()
{
    const RavelBaseLineOwnRoad* road = ModelsRoad();
    if (road != nullptr && road->closeCustomPaper != nullptr) road->closeCustomPaper();
}

void SaveAdvPaperDialogOption() {}

bool SaveAdvPaperSelInfo()
{
    return true;
}

void ReadPaperSelectionDialog() {}

}  // extern "C"
