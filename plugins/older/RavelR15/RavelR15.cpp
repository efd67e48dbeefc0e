// The Ravel R15 of line E over libRavelBase: the Ravel R13's profile under its own name.
#include "RavelR15Documents.h"

#include "../RavelR13/RavelR13Profile.h"

namespace older::models {

// External: the plugin's generated entry and the line's tests name it.
extern const RavelBaseLineProfile kRavelR15;
constexpr RavelBaseLineProfile kRavelR15 = RavelR13Profile(
    &olderdocs::RavelR15::pMainGuiXMLData, &olderdocs::RavelR15::pPrintDriverXMLData,
    "Corvane Ravel R15 Color Laser Printer");

}  // namespace older::models
