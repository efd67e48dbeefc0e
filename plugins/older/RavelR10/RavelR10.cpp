// The Ravel R10, a build of the older self-contained line B: its profile with its documents.

// The documents generated from models/older/RavelR10/ and the help pages its help table registers.
#include "RavelR10Documents.h"
#include "RavelR10Profile.h"

namespace older::models {

// External: the plugin's generated entry and the line's tests name it.
extern const Ravel7LineProfile kRavelR10;
constexpr Ravel7LineProfile kRavelR10 = WithModelDocuments(
    kRavelR10Profile, &olderdocs::RavelR10::pMainGuiXMLData,
    &olderdocs::RavelR10::pPrintDriverXMLData, &olderdocs::RavelR10::pM5BiDiStatusXMLData,
    &olderdocs::RavelR10::pBiDiStatusHelp, olderdocs::RavelR10::kHelpPages);

}  // namespace older::models
