// The Ravel R19 of line E over libRavelBase: its profile. It prints through libRavelBase's
// road, the driver state set up for the host's model name.
#include "RavelR19Documents.h"

#include <olderplugin/RavelBaseLine.h>

namespace older::models {

// External: the plugin's generated entry and the line's tests name it.
extern const RavelBaseLineProfile kRavelR19;
constexpr RavelBaseLineProfile kRavelR19 = {
    .common =
        {
            .familyName = "Corvane Ravel",
            .mainGui = &olderdocs::RavelR19::pMainGuiXMLData,
            .printDriver = &olderdocs::RavelR19::pPrintDriverXMLData,
        },
    .lists =
        {
            .mainTab = ",Copies,JobType,Duplex,PKeyCollateStaple,ColorMode,PrintQuality,",
            .optionsTab = ",ImageSmoothing,",
            .layoutTab = ",N-UpOutlines,NUpSetting,",
            .advancedTab = ",MarginUnits,TopMargin,BottomMargin,LeftMargin,RightMargin,Orientation,"
                           "FontName,FontSize,",
            .installableTab = ",InstOptHardDrive,InstOptLowerTrays,InstOptModel,",
            .advPaper = ",AdvPaperSize,AdvPaperTray,MediaMismatch,AdvPaperType,AdvCoverOptions,"
                        "AdvCoverTray,SeparatorType,AdvSeparatorTray,",
            .qelPaper = ",QelPaperSize,QelPaperTray,QelMediaMismatch,QelPaperType,QelCoverOptions,"
                        "QelCoverTray,QelSeparatorType,QelSeparatorTray,",
        },
    .modelName = "Corvane Ravel R19 Color Laser Printer",
    .translations = false,
    .driverStateFromHost = true,
};

}  // namespace older::models
