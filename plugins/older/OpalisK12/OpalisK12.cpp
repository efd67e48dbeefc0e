// The Opalis K12, a multifunction model over the Ravel R4's code: its profile (OpalisK12Profile.h)
// with its own documents.

// The documents generated from models/older/OpalisK12/ and the help pages its help table
// registers.
#include "OpalisK12Documents.h"

#include "OpalisK12Profile.h"

namespace older::models {

// External: the plugin's generated entry and the line's tests name it.
extern const SecondLineProfile kOpalisK12;
constexpr SecondLineProfile kOpalisK12 = WithModelDocuments(
    kOpalisK12Profile, &olderdocs::OpalisK12::pMainGuiXMLData,
    &olderdocs::OpalisK12::pPrintDriverXMLData, &olderdocs::OpalisK12::pM5BiDiStatusXMLData,
    olderdocs::OpalisK12::kHelpPages, &olderdocs::OpalisK12::pBiDiStatusHelp);

}  // namespace older::models
