// The Opalis K7, a variant of the older second line: its profile, the Opalis K6's
// with the variant's differences.

// The documents generated from models/older/OpalisK7/ and the help pages its help table registers.
#include "OpalisK7Documents.h"

#include "../OpalisK6/OpalisK6Profile.h"
#include "OpalisK7Profile.h"

namespace older::models {

// External: the plugin's generated entry and the line's tests name it.
extern const SecondLineProfile kOpalisK7;
constexpr SecondLineProfile kOpalisK7 = WithModelDocuments(
    kOpalisK7Profile, &olderdocs::OpalisK7::pMainGuiXMLData,
    &olderdocs::OpalisK7::pPrintDriverXMLData, &olderdocs::OpalisK7::pM5BiDiStatusXMLData,
    olderdocs::OpalisK7::kHelpPages, &olderdocs::OpalisK7::pBiDiStatusHelp);

}  // namespace older::models
