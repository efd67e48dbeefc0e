// The Ravel R18 of line E over libRavelBase: the Ravel R16's profile without the LAN fax, with
// its own options and hole punching lists.
#include "RavelR18Documents.h"

#include "../RavelR16/RavelR16Profile.h"

namespace older::models {

// External: the plugin's generated entry and the line's tests name it.
extern const RavelBaseLineProfile kRavelR18;
constexpr RavelBaseLineProfile kRavelR18 = [] {
    RavelBaseLineProfile profile = RavelR16Profile(&olderdocs::RavelR18::pMainGuiXMLData,
                                                   &olderdocs::RavelR18::pPrintDriverXMLData,
                                                   "Corvane Ravel R18 Color Laser Printer");
    profile.lists.optionsTab =
        ",ImageSmoothing,sRGBNeutralGrays,UsePrinterHalftones,"
        "PrintSettingsonPage,JobOffset,PrintingOptimization,";
    profile.lists.advPaper =
        ",AdvPaperSize,AdvPaperTray,MediaMismatch,AdvPaperDestination,"
        "AdvPaperType,AdvCoverOptions,AdvCoverTray,SeparatorType,"
        "AdvSeparatorTray,AdvStaplingType,AdvHolePunching,";
    profile.lists.qelPaper =
        ",QelPaperSize,QelPaperTray,QelMediaMismatch,QelPaperDestination,"
        "QelPaperType,QelCoverOptions,QelCoverTray,QelSeparatorType,"
        "QelSeparatorTray,QelStaplingType,QelHolePunching,";
    profile.faxJobType = -1;
    return profile;
}();

}  // namespace older::models
