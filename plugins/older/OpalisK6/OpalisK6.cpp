// The Opalis K6 model of the older second line: its profile.

// The documents generated from models/older/OpalisK6/ and the help pages its help table registers.
#include "OpalisK6Documents.h"
#include "OpalisK6Profile.h"

namespace older::models {

// B5 is the JIS sheet on this model, as its paper menu and its special pages name it: the
// booklet's B5 target is that sheet too.
constexpr older::FitPaperSize kOpalisK6OwnFitSizes[] = {{14, "FitNewPaperSizeB5", 516, 729}};
// The line's page set-up with the model's booklet sheets (set when the program starts; the line's
// tables are constant before that).
const older::PageSetupProfile kOpalisK6PageSetup = [] {
    older::PageSetupProfile setup = older::kSecondLinePageSetup;
    setup.fitPaperSizeChanges = kOpalisK6OwnFitSizes;
    return setup;
}();

// External: the plugin's generated entry and the line's tests name it.
extern const SecondLineProfile kOpalisK6;
constexpr SecondLineProfile kOpalisK6 = [] {
    SecondLineProfile profile = WithModelDocuments(
        kOpalisK6Profile, &olderdocs::OpalisK6::pMainGuiXMLData,
        &olderdocs::OpalisK6::pPrintDriverXMLData, &olderdocs::OpalisK6::pM5BiDiStatusXMLData,
        olderdocs::OpalisK6::kHelpPages, &olderdocs::OpalisK6::pBiDiStatusHelp);
    profile.pageSetup = &kOpalisK6PageSetup;
    return profile;
}();

}  // namespace older::models
