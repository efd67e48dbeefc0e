// The Ravel R13 of line E over libRavelBase: its profile. Without a window it prints
// through its own PostScript road (not part of the plugin yet).
#include "RavelR13Documents.h"

#include <olderplugin/RavelBaseLine.h>

namespace older::models {

// External: the plugin's generated entry and the line's tests name it.
extern const RavelBaseLineProfile kRavelR13;
constexpr RavelBaseLineProfile kRavelR13 = {
    .common =
        {
            .familyName = "Corvane Ravel",
            .mainGui = &olderdocs::RavelR13::pMainGuiXMLData,
            .printDriver = &olderdocs::RavelR13::pPrintDriverXMLData,
        },
    .lists =
        {
            .mainTab = ",Copies,JobType,Duplex,PKeyCollateStaple,PrintQuality,",
            .optionsTab = ",LightenDarken,ColorMode,RGBGamma,HalftoneScreen,TonerSaver,",
            .layoutTab =
                ",N-UpOutlines,TargetPaperSize,GutterValue,CreepValue,BookletSetting,NUpSetting,",
            .advancedTab = ",MarginUnits,TopMargin,BottomMargin,LeftMargin,RightMargin,Orientation,"
                           "FontName,FontSize,",
            .installableTab = ",InstOptModel,InstOptDuplex,InstOptLowerTrays,InstOptHardDrive,"
                              "InstOptSavedJob,MonoColorMode,",
            .advPaper = ",AdvPaperSize,AdvPaperTray,AdvPaperType,SeparatorType,AdvSeparatorTray,",
            .qelPaper =
                ",QelPaperSize,QelPaperTray,QelPaperType,QelSeparatorType,QelSeparatorTray,",
        },
    .modelName = "Corvane Ravel R13 Color Laser Printer",
    .print = RavelBaseLinePrint::OwnPostScriptRoad,
};

}  // namespace older::models
