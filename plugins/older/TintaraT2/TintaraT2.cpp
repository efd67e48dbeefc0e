// The Tintara T2, a variant of the older second line: its descriptor and profile, the Opalis K7's
// with the model's differences.

// The documents generated from models/older/TintaraT2/ and the help pages its help table
// registers.
#include "TintaraT2Documents.h"

#include "../OpalisK6/OpalisK6Profile.h"
#include "../OpalisK7/OpalisK7Profile.h"

extern "C" {
const char* _CorvaneSOVersion = "1.0";
// The display name of a sibling model, as the model's library has always carried it.
const char* _CorvaneSODisplayName = "Opalis K8 Library";
const char* _CorvaneSOInitializeFunction = "InitializeProductPlugin";
int _lib_version = 1;
}

namespace older::models {

inline constexpr older::secondline::SecondLineVariant kTintaraT2Variant = kOpalisK7Variant;

// External, for the tests that compile this file beside the line's code (local to the plugin).
extern const SecondLineProfile kTintaraT2;
constexpr SecondLineProfile kTintaraT2 = [] {
    SecondLineProfile profile = kOpalisK7Profile;
    profile.common.removedOptions = ",MonoColorMode,PageLayout,FaceUpDown,";
    profile.variant = &kTintaraT2Variant;

    // Special pages: fewer types and other sizes, covers printed on one side, collation on
    // ImageSmoothing.
    profile.common.specialPages = &older::secondline::kTintaraT2SpecialPages;
    profile.common.specialPageSizes = older::secondline::kTintaraT2SpecialPageSizes;
    profile.common.tabStockOption = older::secondline::kTintaraT2TabStockOption;
    return profile;
}();

}  // namespace older::models

extern "C" bool InitializeProductPlugin(GlobalDriverInfo* info)
{
    return older::secondline::InitializeSecondLine(info, older::models::kTintaraT2);
}
