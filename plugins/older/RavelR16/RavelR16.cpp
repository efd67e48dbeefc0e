// The Ravel R16 of line E over libRavelBase and liblanfax: its profile.
#include "RavelR16Documents.h"

#include "RavelR16Profile.h"

namespace older::models {

// External: the plugin's generated entry and the line's tests name it.
extern const RavelBaseLineProfile kRavelR16;
constexpr RavelBaseLineProfile kRavelR16 = RavelR16Profile(
    &olderdocs::RavelR16::pMainGuiXMLData, &olderdocs::RavelR16::pPrintDriverXMLData,
    "Corvane Ravel R16 Color Laser Printer");

}  // namespace older::models
