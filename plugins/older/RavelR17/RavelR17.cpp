// The Ravel R17 of line E over libRavelBase: its profile. Its help pages, custom paper dialog
// and print road are its own.
#include "RavelR17Documents.h"

#include <olderplugin/RavelBaseLine.h>
#include <iterator>

namespace older::models {

// External: the plugin's generated entry and the line's tests name it.
extern const RavelBaseLineProfile kRavelR17;
constexpr RavelBaseLineProfile kRavelR17 = {
    .common =
        {
            .familyName = "Corvane Ravel",
            .mainGui = &olderdocs::RavelR17::pMainGuiXMLData,
            .printDriver = &olderdocs::RavelR17::pPrintDriverXMLData,
            .helpPages = olderdocs::RavelR17::kHelpPages,
            .helpPageCount = std::size(olderdocs::RavelR17::kHelpPages),
        },
    .lists =
        {
            .mainTab =
                ",Copies,AdvPaperSize,AdvPaperType,AdvPaperTray,Duplex,PrintQuality,AutoFit,",
            .layoutTab = ",N-UpOutlines,NUpSetting,",
            .advancedTab = ",TopMargin,BottomMargin,LeftMargin,RightMargin,MarginUnits,Orientation,"
                           "FontName,FontSize,",
            .installableTab = ",InstOptDuplex,InstOptLowerTrays,",
            .customDialog = ",PaperUnits,CustomPaperWidth,CustomPaperHeight,",
        },
    .modelName = "Corvane Ravel R17 Laser Printer",
    .translationsFirst = true,
    .registersHelp = true,
    .customWidthBracket = true,
    .paperMenu = false,
    .print = RavelBaseLinePrint::OwnRoad,
    .defaultAll = RavelBaseLineDefaultAll::Tabs,
    .ownRoad = RavelBaseLineOwnRoadName::PlainWithCustomPaper,
};

}  // namespace older::models
