// The Ravel R20 of line E over libRavelBase: its profile; it prints through libRavelBase's road.
#include "RavelR20Documents.h"

#include <olderplugin/RavelBaseLine.h>

namespace older::models {

// External: the plugin's generated entry and the line's tests name it.
extern const RavelBaseLineProfile kRavelR20;
constexpr RavelBaseLineProfile kRavelR20 = {
    .common =
        {
            .familyName = "Corvane Ravel",
            .mainGui = &olderdocs::RavelR20::pMainGuiXMLData,
            .printDriver = &olderdocs::RavelR20::pPrintDriverXMLData,
        },
    .lists =
        {
            .mainTab = ",Copies,JobType,Duplex,PKeyCollateStaple,ColorMode,PrintQuality,",
            .optionsTab = ",ImageSmoothing,sRGBNeutralGrays,",
            .layoutTab = ",N-UpOutlines,NUpSetting,",
            .advancedTab = ",MarginUnits,TopMargin,BottomMargin,LeftMargin,RightMargin,Orientation,"
                           "FontName,FontSize,",
            .installableTab = ",InstOptHardDrive,InstOptLowerTrays,InstOptModel,",
            .advPaper = ",AdvPaperSize,AdvPaperTray,MediaMismatch,AdvPaperType,AdvCoverOptions,"
                        "AdvCoverTray,SeparatorType,AdvSeparatorTray,",
            .qelPaper = ",QelPaperSize,QelPaperTray,QelMediaMismatch,QelPaperType,QelCoverOptions,"
                        "QelCoverTray,QelSeparatorType,QelSeparatorTray,",
        },
    .modelName = "Corvane Ravel R20 Color Laser Printer",
    .translations = false,
};

}  // namespace older::models
