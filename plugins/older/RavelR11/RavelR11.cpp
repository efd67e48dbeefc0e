// The Ravel R11, a build of the older self-contained line B: its profile with its documents.

// The documents generated from models/older/RavelR11/ and the help pages its help table registers.
#include "RavelR11Documents.h"
#include "RavelR11Profile.h"

namespace older::models {

// External: the plugin's generated entry and the line's tests name it.
extern const Ravel7LineProfile kRavelR11;
constexpr Ravel7LineProfile kRavelR11 = WithModelDocuments(
    kRavelR11Profile, &olderdocs::RavelR11::pMainGuiXMLData,
    &olderdocs::RavelR11::pPrintDriverXMLData, &olderdocs::RavelR11::pM5BiDiStatusXMLData,
    &olderdocs::RavelR11::pBiDiStatusHelp, olderdocs::RavelR11::kHelpPages);

}  // namespace older::models
