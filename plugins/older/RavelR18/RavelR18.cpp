// The Ravel R18 of line E over libRavelBase: its profile.
#include "RavelR18Documents.h"

#include <olderplugin/RavelBaseLine.h>

namespace older::models {

// External: the plugin's generated entry and the line's tests name it.
extern const RavelBaseLineProfile kRavelR18;
constexpr RavelBaseLineProfile kRavelR18 = {
    .common =
        {
            .familyName = "Corvane Ravel",
            .mainGui = &olderdocs::RavelR18::pMainGuiXMLData,
            .printDriver = &olderdocs::RavelR18::pPrintDriverXMLData,
        },
    .lists =
        {
            .mainTab = ",Copies,JobType,Duplex,Collation,ColorMode,PrintQuality,",
            .optionsTab = ",ImageSmoothing,sRGBNeutralGrays,UsePrinterHalftones,"
                          "PrintSettingsonPage,JobOffset,PrintingOptimization,",
            .layoutTab =
                ",N-UpOutlines,TargetPaperSize,GutterValue,CreepValue,BookletSetting,NUpSetting,",
            .advancedTab = ",MarginUnits,TopMargin,BottomMargin,LeftMargin,RightMargin,Orientation,"
                           "FontName,FontSize,",
            .installableTab = ",InstOptLowerTrays,InstOptFinisher,InstOptHolePunch,"
                              "InsOptBookletModule,InstOptModel,",
            .advPaper = ",AdvPaperSize,AdvPaperTray,MediaMismatch,AdvPaperDestination,AdvPaperType,"
                        "AdvCoverOptions,AdvCoverTray,SeparatorType,AdvSeparatorTray,"
                        "AdvStaplingType,AdvHolePunching,",
            .qelPaper = ",QelPaperSize,QelPaperTray,QelMediaMismatch,QelPaperDestination,"
                        "QelPaperType,QelCoverOptions,QelCoverTray,QelSeparatorType,"
                        "QelSeparatorTray,QelStaplingType,QelHolePunching,",
        },
    .modelName = "Corvane Ravel R18 Color Laser Printer",
    .translations = false,
};

}  // namespace older::models
