// The Ravel R13 of line E over libRavelBase: its profile.
#include "RavelR13Documents.h"

#include "RavelR13Profile.h"

namespace older::models {

// External: the plugin's generated entry and the line's tests name it.
extern const RavelBaseLineProfile kRavelR13;
constexpr RavelBaseLineProfile kRavelR13 = RavelR13Profile(
    &olderdocs::RavelR13::pMainGuiXMLData, &olderdocs::RavelR13::pPrintDriverXMLData,
    "Corvane Ravel R13 Color Laser Printer");

}  // namespace older::models
