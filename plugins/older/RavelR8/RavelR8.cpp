// The Ravel R8, a build of the older self-contained line B: its profile with its documents.

// The documents generated from models/older/RavelR8/ and the help pages its help table registers.
#include "RavelR8Documents.h"
#include "RavelR8Profile.h"

namespace older::models {

// External: the plugin's generated entry and the line's tests name it.
extern const Ravel7LineProfile kRavelR8;
constexpr Ravel7LineProfile kRavelR8 = WithModelDocuments(
    kRavelR8Profile, &olderdocs::RavelR8::pMainGuiXMLData, &olderdocs::RavelR8::pPrintDriverXMLData,
    &olderdocs::RavelR8::pM5BiDiStatusXMLData, &olderdocs::RavelR8::pBiDiStatusHelp,
    olderdocs::RavelR8::kHelpPages);

}  // namespace older::models
