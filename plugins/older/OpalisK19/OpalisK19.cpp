// The Opalis K19 of line D over libOpalisProBase: its profile.
#include "OpalisK19Documents.h"

#include <olderplugin/ProBaseLine.h>

namespace older::models {

namespace {

constexpr ProBaseLineLists kLists = {
    .mainTab = ",Copies,JobType,Duplex,PKeyCollateStaple,PKeyPunchFold,PKeyOutputDest,",
    .optionsTab =
        ",TonerSaver,PrintQuality,LightenDarken,ImageEnhancement,HalftoneScreen,BannerPage,"
        "JobOffset,",
    .layoutTab = ",N-UpOutlines,NUpSetting,",
    .textTab =
        ",MarginUnits,TopMargin,BottomMargin,LeftMargin,RightMargin,Orientation,FontName,"
        "FontSize,",
    .advancedTab = ",FeedEdge,HolePunchOptions,",
    .installableTab = ",InstOptLowerTrays,InstOptFinisher,HolePunchUnits,",
    .advPaper = ",AdvPaperSize,AdvPaperTray,AdvPaperType,",
    .qelPaper = ",QelPaperSize,QelPaperTray,QelPaperType,",
    .separator = ",SeparatorType,AdvSeparatorTray,SPAdvPaperType,",
};

// PJL commands and job attributes with the banner's, the setup between DSC markers; the
// accounting step.
constexpr ProBaseLinePrintRoad kPrintRoad = [] {
    ProBaseLinePrintRoad road = older::probaseline::kPjlAttributesRoad;
    road.bannerAttribute = true;
    road.setupMarkers = true;
    return road;
}();

}  // namespace

// External: the plugin's generated entry and the line's tests name it.
extern const ProBaseLineProfile kOpalisK19;
constexpr ProBaseLineProfile kOpalisK19 = {
    .common =
        {
            .familyName = "Corvane Opalis",
            .mainGui = &olderdocs::OpalisK19::pMainGuiXMLData,
            .printDriver = &olderdocs::OpalisK19::pPrintDriverXMLData,
            // No default-code assembly of its own: its job carries no accounting lines with the
            // default codes, so no door waits for their IDs.
            .accountingInJob = false,
        },
    .lists = kLists,
    .defaults = {.customPaperSize = false},
    .hideJobHelpLabels = true,
    .setLanguageFontSize = true,
    .mainPrint = older::probaseline::MainPrint,
    .optionHelp = older::probaseline::OptionHelp,
    .printRoad = kPrintRoad,
};

}  // namespace older::models
