// The Opalis K9, a one-toner multifunction model of the older first line: the Opalis K4's facts
// with the model's differences.
#include <iterator>

// The documents generated from models/older/OpalisK9/ and the help pages its help table
// registers.
#include "OpalisK9Documents.h"

#include "../OpalisK4/OpalisK4Profile.h"

namespace older::models {

extern const OlderModelProfile kOpalisK9;
constexpr OlderModelProfile kOpalisK9 = [] {
    OlderModelProfile profile = kOpalisK4Facts;
    profile.mainGui = &olderdocs::OpalisK9::pMainGuiXMLData;
    profile.printDriver = &olderdocs::OpalisK9::pPrintDriverXMLData;
    profile.statusGui = &olderdocs::OpalisK9::pM5BiDiStatusXMLData;
    profile.statusHelp = &olderdocs::OpalisK9::pBiDiStatusHelp;
    profile.helpPages = olderdocs::OpalisK9::kHelpPages;
    profile.helpPageCount = std::size(olderdocs::OpalisK9::kHelpPages);
    profile.mediaNames = &olderdocs::OpalisK9::pBiDiMediaNamesXMLData;
    profile.deviceMimic = "icon/kv_OpalisK9/DeviceMimic.gif";
    return profile;
}();

}  // namespace older::models
