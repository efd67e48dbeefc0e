// The Ravel R5 model of the older self-contained line A: its profile.

// The documents generated from models/older/RavelR5/ and the help pages its help table registers.
#include "RavelR5Documents.h"
#include "RavelR5Profile.h"

namespace older::models {

// External: the plugin's generated entry and the line's tests name it.
extern const Ravel5LineProfile kRavelR5;
constexpr Ravel5LineProfile kRavelR5 = [] {
    Ravel5LineProfile profile = WithModelDocuments(
        kRavelR5Profile, &olderdocs::RavelR5::pMainGuiXMLData,
        &olderdocs::RavelR5::pPrintDriverXMLData, &olderdocs::RavelR5::pM5BiDiStatusXMLData,
        &olderdocs::RavelR5::pBiDiStatusHelp, olderdocs::RavelR5::kHelpPages);
    // The printer's tray media are translated through the model's tables.
    profile.common.mediaNames = &olderdocs::RavelR5::pBiDiMediaNamesXMLData;
    return profile;
}();

}  // namespace older::models
