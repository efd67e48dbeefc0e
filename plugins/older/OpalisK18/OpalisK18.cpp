// The Opalis K18 of line D over libOpalisProBase: its profile.
#include "OpalisK18Documents.h"

#include <olderplugin/ProBaseLine.h>

namespace older::models {

namespace {

// Combines option lists, a print road derived from a shared one and two documents into one
// constant profile. The unnamed namespace keeps kLists and kPrintRoad local, so other models can
// reuse those names. The advancedTab list is a lone comma: it keeps the delimiter form but names
// no option.
constexpr ProBaseLineLists kLists = {
    .mainTab = ",Copies,JobType,Duplex,PKeyCollateStaple,PKeyOutputDest,",
    .optionsTab =
        ",TonerSaver,PrintQuality,LightenDarken,JobOffset,ImageEnhancement,HalftoneScreen,",
    .layoutTab = ",N-UpOutlines,NUpSetting,",
    .textTab =
        ",MarginUnits,TopMargin,BottomMargin,LeftMargin,RightMargin,Orientation,FontName,"
        "FontSize,",
    .advancedTab = ",",
    .installableTab = ",InstOptLowerTrays,InstOptFinisher,InstOptDuplex,",
    .advPaper = ",AdvPaperSize,AdvPaperTray,AdvPaperType,",
    .qelPaper = ",QelPaperSize,QelPaperTray,QelPaperType,",
    .separator = ",SeparatorType,SeparatorMediaTray,SeparatorMediaType,",
    .customPaperSize = ",PaperUnits,CustomPaperWidth,CustomPaperHeight,",
    .spAddCover = ",SPCoverOptions,SPCoverPrintingOptions,",
    .spAdvPaper = ",SPAdvPaperSize,SPAdvPaperColor,SPAdvPaperType,",
};

// PJL commands and job attributes; no accounting step either.
constexpr ProBaseLinePrintRoad kPrintRoad = [] {
    // A copy, so the change below leaves the shared road as it is for other models that start from
    // it.
    ProBaseLinePrintRoad road = older::probaseline::kPjlAttributesRoad;
    // Only this field differs from the shared road; the profile likewise sets no
    // noWindowAccounting handler.
    road.accountingStep = false;
    return road;
}();

}  // namespace

// External: the plugin's generated entry and the line's tests name it.
extern const ProBaseLineProfile kOpalisK18;
// The false advancedTab default goes with the list that names no option, so change the two
// together.
constexpr ProBaseLineProfile kOpalisK18 = {
    .common =
        {
            .familyName = "Corvane Opalis",
            .mainGui = &olderdocs::OpalisK18::pMainGuiXMLData,
            .printDriver = &olderdocs::OpalisK18::pPrintDriverXMLData,
        },
    .lists = kLists,
    .defaults = {.advancedTab = false},
    .setLanguageFontSize = true,
    .coversDialog = "Covers Dialog",
    .mainPrint = older::probaseline::MainPrint,
    .optionHelp = older::probaseline::OptionHelp,
    .printRoad = kPrintRoad,
};

}  // namespace older::models
