// The Ravel R9, a build of the older self-contained line B: its profile with its documents.

// The documents generated from models/older/RavelR9/ and the help pages its help table registers.
#include "RavelR9Documents.h"
#include "RavelR9Profile.h"

namespace older::models {

// External: the plugin's generated entry and the line's tests name it.
extern const Ravel7LineProfile kRavelR9;
constexpr Ravel7LineProfile kRavelR9 = WithModelDocuments(
    kRavelR9Profile, &olderdocs::RavelR9::pMainGuiXMLData, &olderdocs::RavelR9::pPrintDriverXMLData,
    &olderdocs::RavelR9::pM5BiDiStatusXMLData, &olderdocs::RavelR9::pBiDiStatusHelp,
    olderdocs::RavelR9::kHelpPages);

}  // namespace older::models
