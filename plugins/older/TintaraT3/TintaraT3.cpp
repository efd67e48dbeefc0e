// The Tintara T3 VK, a model of the older second line with a square-fold and trim booklet maker
// and pre-cut tab stock: its profile (TintaraT3Profile.h) with its own documents (its own dialogs:
// TintaraT3Dialogs.cpp).

// The documents generated from models/older/TintaraT3/ and the help pages its help table
// registers.
#include "TintaraT3Documents.h"

#include "TintaraT3Profile.h"

extern "C" {
// The model's own dialogs' lists: the square fold and trim set-up.
const char* SquareFoldDialogFeatureList = older::models::kTintaraT3Variant.squareFoldDialogList;
const char* TrimDialogFeatureList = older::models::kTintaraT3Variant.trimDialogList;
}

namespace older::models {

// External: the plugin's generated entry and the line's tests name it.
extern const SecondLineProfile kTintaraT3;
constexpr SecondLineProfile kTintaraT3 = [] {
    SecondLineProfile profile = WithModelDocuments(
        kTintaraT3Profile, &olderdocs::TintaraT3::pMainGuiXMLData,
        &olderdocs::TintaraT3::pPrintDriverXMLData, &olderdocs::TintaraT3::pM5BiDiStatusXMLData,
        olderdocs::TintaraT3::kHelpPages);
    // The status window's page, which the status window's start-up registers.
    profile.common.statusHelp = &olderdocs::TintaraT3::pBiDiStatusHelp;
    return profile;
}();

}  // namespace older::models
