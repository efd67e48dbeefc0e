// The Ravel R21 of line E over libRavelBase: the Ravel R19's profile with its own tabs' and
// paper lists.
#include "RavelR21Documents.h"

#include "../RavelR19/RavelR19Profile.h"

namespace older::models {

// External: the plugin's generated entry and the line's tests name it.
extern const RavelBaseLineProfile kRavelR21;
constexpr RavelBaseLineProfile kRavelR21 = [] {
    RavelBaseLineProfile profile =
        RavelR19Profile(&olderdocs::RavelR21::pMainGuiXMLData,
                        &olderdocs::RavelR21::pPrintDriverXMLData, "Corvane Ravel R21");
    profile.lists.mainTab = ",Copies,JobType,Duplex,PKeyCollateStaple,PKeyOutputDest,ColorMode,";
    profile.lists.optionsTab =
        ",PrintQuality,JobOffset,PKeyPunchFold,ImageSmoothing,sRGBNeutralGrays,ColorRendering,";
    profile.lists.installableTab =
        ",InstOptHardDrive,InstOptLowerTrays,InstOptDuplex,InstOptModel,InstOptFinisher,";
    profile.lists.advPaper =
        ",AdvPaperSize,AdvPaperTray,AutoFit,AdvPaperType,AdvCoverOptions,"
        "AdvCoverTray,SeparatorType,AdvSeparatorTray,";
    profile.lists.qelPaper =
        ",QelPaperSize,QelPaperTray,QelAutoFit,QelPaperType,QelCoverOptions,"
        "QelCoverTray,QelSeparatorType,QelSeparatorTray,";
    return profile;
}();

}  // namespace older::models
