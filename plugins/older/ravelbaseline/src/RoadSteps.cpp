// What the roads of line E's own share: the source conversion by libRavelBase's print helpers, the
// page end of a paper size code, and the exported callbacks that run the model's road.
#include <olderplugin/RavelBaseLine.h>
#include <olderplugin/RavelBaseLineRoads.h>

#include <uikit/PostscriptPDLWriter.h>

#include <cstdio>
#include <string>

namespace older::ravelbaseline {

namespace base {

namespace {

constexpr int kPostScript = 1;
constexpr int kText = 2;
constexpr int kManPage = 11;

}  // namespace

bool ConvertSource(std::string& file, int type)
{
    if (type == kPostScript || type == kText)
        return baselibrary::PerformPDLFileManipulation(file, 0, 0);
    if (type >= 6 && type <= 9) return baselibrary::TransformImageFileToPostscript(file, type);
    if (type == kManPage) return baselibrary::ConvertManPageToPostscript(file, 0, 0);
    return false;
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
