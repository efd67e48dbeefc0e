// The Ravel R20 of line E over libRavelBase: the Ravel R19's profile with its own options list.
#include "RavelR20Documents.h"

#include "../RavelR19/RavelR19Profile.h"

namespace older::models {

// External: the plugin's generated entry and the line's tests name it.
extern const RavelBaseLineProfile kRavelR20;
constexpr RavelBaseLineProfile kRavelR20 = [] {
    RavelBaseLineProfile profile = RavelR19Profile(&olderdocs::RavelR20::pMainGuiXMLData,
                                                   &olderdocs::RavelR20::pPrintDriverXMLData,
                                                   "Corvane Ravel R20 Color Laser Printer");
    profile.lists.optionsTab = ",ImageSmoothing,sRGBNeutralGrays,";
    return profile;
}();

}  // namespace older::models
