// The Opalis K20 of line E over libRavelBase: its profile. Its help pages, print road and
// "Default _All" are its own.
#include "OpalisK20Documents.h"

#include <olderplugin/RavelBaseLine.h>
#include <iterator>

namespace older::models {

// External: the plugin's generated entry and the line's tests name it.
extern const RavelBaseLineProfile kOpalisK20;
constexpr RavelBaseLineProfile kOpalisK20 = {
    .common =
        {
            .familyName = "Corvane Opalis",
            .mainGui = &olderdocs::OpalisK20::pMainGuiXMLData,
            .printDriver = &olderdocs::OpalisK20::pPrintDriverXMLData,
            .helpPages = olderdocs::OpalisK20::kHelpPages,
            .helpPageCount = std::size(olderdocs::OpalisK20::kHelpPages),
        },
    .lists =
        {
            .mainTab = ",Copies,AdvPaperSize,AdvPaperType,AdvPaperTray,Duplex,AutoFit,",
            .imageOptionsTab = ",PrintQuality,TonerSaver,ImageQuality,",
            .layoutTab = ",N-UpOutlines,NUpSetting,",
            .advancedTab = ",MarginUnits,TopMargin,BottomMargin,LeftMargin,RightMargin,Orientation,"
                           "FontName,FontSize,",
            .installableTab = ",InstOptLowerTrays,",
        },
    .modelName = "Corvane Opalis K20 Laser Printer",
    .translationsFirst = true,
    .registersHelp = true,
    .clearsCustomBanner = false,
    .paperMenu = false,
    .print = RavelBaseLinePrint::OwnRoad,
    .defaultAll = RavelBaseLineDefaultAll::TabsAndImageOptions,
    .ownRoad = RavelBaseLineOwnRoadName::PjlSettingsAndBanner,
};

}  // namespace older::models
