// The Ravel R14 of line E over libRavelBase: its profile, the Ravel R13's under its own name.
#include "RavelR14Documents.h"

#include <olderplugin/RavelBaseLine.h>

namespace older::models {

// External: the plugin's generated entry and the line's tests name it.
extern const RavelBaseLineProfile kRavelR14;
constexpr RavelBaseLineProfile kRavelR14 = {
    .common =
        {
            .familyName = "Corvane Ravel",
            .mainGui = &olderdocs::RavelR14::pMainGuiXMLData,
            .printDriver = &olderdocs::RavelR14::pPrintDriverXMLData,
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
    .modelName = "Corvane Ravel R14 Color Laser Printer",
    .print = RavelBaseLinePrint::OwnPostScriptRoad,
};

}  // namespace older::models
