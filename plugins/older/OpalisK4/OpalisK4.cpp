// The Opalis K4, a one-toner multifunction model of the older first line: its descriptor and
// profile, the line's code with colour accounting and the model's differences.
#include <iterator>

// The documents generated from models/older/OpalisK4/ and the help pages its help table
// registers.
#include "OpalisK4Documents.h"

#include "OpalisK4Profile.h"

namespace older::models {

extern const OlderModelProfile kOpalisK4;
constexpr OlderModelProfile kOpalisK4 = [] {
    OlderModelProfile profile = kOpalisK4Facts;
    profile.mainGui = &olderdocs::OpalisK4::pMainGuiXMLData;
    profile.printDriver = &olderdocs::OpalisK4::pPrintDriverXMLData;
    profile.statusGui = &olderdocs::OpalisK4::pM5BiDiStatusXMLData;
    profile.statusHelp = &olderdocs::OpalisK4::pBiDiStatusHelp;
    profile.helpPages = olderdocs::OpalisK4::kHelpPages;
    profile.helpPageCount = std::size(olderdocs::OpalisK4::kHelpPages);
    profile.mediaNames = &olderdocs::OpalisK4::pBiDiMediaNamesXMLData;
    return profile;
}();

}  // namespace older::models
