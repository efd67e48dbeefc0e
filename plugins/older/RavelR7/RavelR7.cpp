// The Ravel R7 model of the older self-contained line B: its profile.

// The documents generated from models/older/RavelR7/ and the help pages its help table registers.
#include "RavelR7Documents.h"
#include "RavelR7Profile.h"

extern "C" {
// The status session the host shares with the libraries the window loads.
const char* _CorvaneSOSharedVariableList = ",pBiDi,";
// The dialog pointer is exported for whoever reads it by name; the plugin's own code does not use
// it.
void* pDialog = nullptr;
}

namespace older::models {

// External: the plugin's generated entry and the line's tests name it.
extern const Ravel7LineProfile kRavelR7;
constexpr Ravel7LineProfile kRavelR7 = WithModelDocuments(
    kRavelR7Profile, &olderdocs::RavelR7::pMainGuiXMLData, &olderdocs::RavelR7::pPrintDriverXMLData,
    &olderdocs::RavelR7::pM5BiDiStatusXMLData, &olderdocs::RavelR7::pBiDiStatusHelp,
    olderdocs::RavelR7::kHelpPages);

}  // namespace older::models
