// The Ravel R14 of line E over libRavelBase: the Ravel R13's profile under its own name.
#include "RavelR14Documents.h"

#include "../RavelR13/RavelR13Profile.h"

namespace older::models {

// External: the plugin's generated entry and the line's tests name it.
extern const RavelBaseLineProfile kRavelR14;
constexpr RavelBaseLineProfile kRavelR14 = RavelR13Profile(
    &olderdocs::RavelR14::pMainGuiXMLData, &olderdocs::RavelR14::pPrintDriverXMLData,
    "Corvane Ravel R14 Color Laser Printer");

}  // namespace older::models
