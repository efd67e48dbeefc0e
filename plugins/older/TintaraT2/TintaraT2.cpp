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

// The finishing picture's clicks: no finishing, 1, 2 and 4 staples, hole punch, bi-fold, C-fold
// and Z-fold.
inline constexpr older::secondline::VariantFinishingStep kTintaraT2FinishingCycle[] = {
    {0, 0, 0, 0}, {1, 0, 0, 1}, {2, 0, 0, 3}, {3, 0, 0, 5},
    {0, 1, 0, 7}, {0, 0, 1, 8}, {0, 0, 2, 9}, {0, 0, 3, 10},
};

inline constexpr older::secondline::SecondLineVariant kTintaraT2Variant = [] {
    older::secondline::SecondLineVariant variant = kOpalisK7Variant;
    // Job type dialogs, finishing menus, the status window's levels: one black toner, three
    // colours of capacity 100, then the trays; the level pictures go on past an unreadable one.
    variant.stapleFeature = "PKeyCollateStaple";
    variant.punchFeature = "PKeyPunchFold";
    variant.finishingCycle = kTintaraT2FinishingCycle;
    variant.blackPairAveraged = false;
    variant.firstTrayPosition = 4;
    variant.levelPicturesStopAtUnreadable = false;
    variant.tonerTooltipCapacity = 100;
    return variant;
}();

// External, for the tests that compile this file beside the line's code (local to the plugin).
extern const SecondLineProfile kTintaraT2;
constexpr SecondLineProfile kTintaraT2 = [] {
    SecondLineProfile profile = kOpalisK7Profile;
    profile.common.removedOptions = ",MonoColorMode,PageLayout,FaceUpDown,";
    profile.variant = &kTintaraT2Variant;
    // A loaded settings file leaves the finishing menus as they were.
    profile.common.settingsLoaded = nullptr;
    return profile;
}();

}  // namespace older::models

extern "C" bool InitializeProductPlugin(GlobalDriverInfo* info)
{
    return older::secondline::InitializeSecondLine(info, older::models::kTintaraT2);
}
