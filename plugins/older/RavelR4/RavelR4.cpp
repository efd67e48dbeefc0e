// The Ravel R4, a monochrome printer over the older second line's variant code: its profile
// (RavelR4Profile.h) with its own documents.

// The documents generated from models/older/RavelR4/ and the help pages its help table registers.
#include "RavelR4Documents.h"

#include "RavelR4Profile.h"

namespace older::models {

// External: the plugin's generated entry and the line's tests name it.
extern const SecondLineProfile kRavelR4;
constexpr SecondLineProfile kRavelR4 = WithModelDocuments(
    kRavelR4Profile, &olderdocs::RavelR4::pMainGuiXMLData, &olderdocs::RavelR4::pPrintDriverXMLData,
    &olderdocs::RavelR4::pM5BiDiStatusXMLData, olderdocs::RavelR4::kHelpPages,
    &olderdocs::RavelR4::pBiDiStatusHelp);

}  // namespace older::models
