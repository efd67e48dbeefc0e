// The Ravel R21 of line E over libRavelBase: its profile; it prints through libRavelBase's road.
#include "RavelR21Documents.h"

#include <olderplugin/RavelBaseLine.h>

namespace older::models {

// External: the plugin's generated entry and the line's tests name it.
extern const RavelBaseLineProfile kRavelR21;
constexpr RavelBaseLineProfile kRavelR21 = {
    .common =
        {
            .familyName = "Corvane Ravel",
            .mainGui = &olderdocs::RavelR21::pMainGuiXMLData,
            .printDriver = &olderdocs::RavelR21::pPrintDriverXMLData,
        },
    .lists =
        {
            .mainTab = ",Copies,JobType,Duplex,PKeyCollateStaple,PKeyOutputDest,ColorMode,",
            .optionsTab = ",PrintQuality,JobOffset,PKeyPunchFold,ImageSmoothing,sRGBNeutralGrays,"
                          "ColorRendering,",
            .layoutTab = ",N-UpOutlines,NUpSetting,",
            .advancedTab = ",MarginUnits,TopMargin,BottomMargin,LeftMargin,RightMargin,Orientation,"
                           "FontName,FontSize,",
            .installableTab =
                ",InstOptHardDrive,InstOptLowerTrays,InstOptDuplex,InstOptModel,InstOptFinisher,",
            .advPaper = ",AdvPaperSize,AdvPaperTray,AutoFit,AdvPaperType,AdvCoverOptions,"
                        "AdvCoverTray,SeparatorType,AdvSeparatorTray,",
            .qelPaper = ",QelPaperSize,QelPaperTray,QelAutoFit,QelPaperType,QelCoverOptions,"
                        "QelCoverTray,QelSeparatorType,QelSeparatorTray,",
        },
    .modelName = "Corvane Ravel R21",
    .translations = false,
};

}  // namespace older::models
