// The Opalis K9, a one-toner multifunction model of the older first line: the Opalis K4's facts
// with the model's differences.
#include <iterator>

// The documents generated from models/older/OpalisK9/ and the help pages its help table
// registers.
#include "OpalisK9Documents.h"

#include "OpalisK9Profile.h"

namespace older::models {

// The help pages its table registers, then the saved job's once more.
inline constexpr OlderHelpPage kOpalisK9SavedJobHelpAgain[] = {
    {&olderdocs::OpalisK9::pSavedJobTypeHelp, "SavedJobType"}};
inline constexpr auto kOpalisK9HelpPages =
    older::JoinedRows(olderdocs::OpalisK9::kHelpPages, kOpalisK9SavedJobHelpAgain);

extern const OlderModelProfile kOpalisK9;
constexpr OlderModelProfile kOpalisK9 = [] {
    OlderModelProfile profile = kOpalisK9Facts;
    profile.mainGui = &olderdocs::OpalisK9::pMainGuiXMLData;
    profile.printDriver = &olderdocs::OpalisK9::pPrintDriverXMLData;
    profile.statusGui = &olderdocs::OpalisK9::pM5BiDiStatusXMLData;
    profile.statusHelp = &olderdocs::OpalisK9::pBiDiStatusHelp;
    profile.helpPages = kOpalisK9HelpPages.data();
    profile.helpPageCount = kOpalisK9HelpPages.size();
    profile.mediaNames = &olderdocs::OpalisK9::pBiDiMediaNamesXMLData;
    return profile;
}();

}  // namespace older::models
