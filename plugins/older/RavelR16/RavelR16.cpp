// The Ravel R16 of line E over libRavelBase and liblanfax: its profile. Without a window
// it prints through libRavelBase's road, which has no LAN fax.
#include "RavelR16Documents.h"

#include <olderplugin/RavelBaseLine.h>

namespace older::models {

// External: the plugin's generated entry and the line's tests name it.
extern const RavelBaseLineProfile kRavelR16;
constexpr RavelBaseLineProfile kRavelR16 = {
    .common =
        {
            .familyName = "Corvane Ravel",
            .mainGui = &olderdocs::RavelR16::pMainGuiXMLData,
            .printDriver = &olderdocs::RavelR16::pPrintDriverXMLData,
        },
    .lists =
        {
            .mainTab = ",Copies,JobType,Duplex,Collation,ColorMode,PrintQuality,",
            .optionsTab = ",ImageSmoothing,sRGBNeutralGrays,UsePrinterHalftones,"
                          "PrintSettingsonPage,OffsetCollatedSets,PrintingOptimization,",
            .layoutTab =
                ",N-UpOutlines,TargetPaperSize,GutterValue,CreepValue,BookletSetting,NUpSetting,",
            .advancedTab = ",MarginUnits,TopMargin,BottomMargin,LeftMargin,RightMargin,Orientation,"
                           "FontName,FontSize,",
            .installableTab = ",InstOptLowerTrays,InstOptFinisher,InstOptHolePunch,"
                              "InsOptBookletModule,InstOptModel,",
            .advPaper = ",AdvPaperSize,AdvPaperTray,MediaMismatch,AdvPaperDestination,AdvPaperType,"
                        "AdvCoverOptions,AdvCoverTray,SeparatorType,AdvSeparatorTray,"
                        "AdvStaplingType,AdvHolePunchingType,",
            .qelPaper = ",QelPaperSize,QelPaperTray,QelMediaMismatch,QelPaperDestination,"
                        "QelPaperType,QelCoverOptions,QelCoverTray,QelSeparatorType,"
                        "QelSeparatorTray,QelStaplingType,QelHolePunchingType,",
        },
    .modelName = "Corvane Ravel R16 Color Laser Printer",
    .translations = false,
    .faxJobType = 5,
};

}  // namespace older::models
