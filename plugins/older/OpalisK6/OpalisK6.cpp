// The Opalis K6 model of the older second line: its profile.

// The documents generated from models/older/OpalisK6/ and the help pages its help table registers.
#include "OpalisK6Documents.h"
#include "OpalisK6Profile.h"

namespace older::models {

// External: the plugin's generated entry and the line's tests name it.
extern const SecondLineProfile kOpalisK6;
constexpr SecondLineProfile kOpalisK6 = WithModelDocuments(
    kOpalisK6Profile, &olderdocs::OpalisK6::pMainGuiXMLData,
    &olderdocs::OpalisK6::pPrintDriverXMLData, &olderdocs::OpalisK6::pM5BiDiStatusXMLData,
    olderdocs::OpalisK6::kHelpPages, &olderdocs::OpalisK6::pBiDiStatusHelp);

}  // namespace older::models
