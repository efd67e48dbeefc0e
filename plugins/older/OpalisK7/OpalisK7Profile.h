// The Opalis K7's profile: the Opalis K6's with the variant's differences; the Tintara T2 is
// written against it. The documents and help pages are the including plugin's own (its generated
// documents header comes first, then the Opalis K6's profile).
#pragma once

#include <olderplugin/SecondLine.h>
#include <olderplugin/SecondLineVariant.h>
#include <olderplugin/VariantDialogs.h>
#include <olderplugin/VariantStatusWindow.h>

namespace older::models {

// The finishing picture's clicks: no finishing, 1, 2 and 4 staples, 2, 3 and 4 holes, bi-fold,
// C-fold, Z-fold and Z-fold half sheet.
inline constexpr older::secondline::VariantFinishingStep kOpalisK7FinishingCycle[] = {
    {0, 0, 0, 0},  {1, 0, 0, 1},  {2, 0, 0, 5},  {3, 0, 0, 9},  {0, 1, 0, 13}, {0, 2, 0, 14},
    {0, 3, 0, 15}, {0, 0, 1, 16}, {0, 0, 2, 17}, {0, 0, 3, 18}, {0, 0, 4, 19},
};

inline constexpr older::secondline::SecondLineVariant kOpalisK7Variant = [] {
    older::secondline::SecondLineVariant variant;
    // Job type dialogs, finishing menus, the status window's levels: two black supplies first,
    // then cyan, magenta, yellow and the trays.
    variant.stapleFeature = "PKeyStapleVisible";
    variant.punchFeature = "PKeyPunchVisible";
    variant.finishingCycle = kOpalisK7FinishingCycle;
    variant.blackPairAveraged = true;
    variant.firstTrayPosition = 5;
    variant.levelPicturesStopAtUnreadable = true;
    variant.tonerTooltipCapacity = 0;
    return variant;
}();

inline constexpr SecondLineProfile kOpalisK7Profile = [] {
    SecondLineProfile profile = kOpalisK6Profile;
    profile.common.removedOptions = ",MonoColorMode,PageLayout,";
    profile.variant = &kOpalisK7Variant;
    // The saved job dialog, finishing menus that follow a loaded settings file, the status
    // displays' levels.
    profile.common.openSavedJobDialog = older::secondline::OpenVariantSavedJobDialog;
    profile.common.settingsLoaded = older::secondline::SetBMFinishingOpts;
    profile.common.updateConsumableInfo = older::secondline::VariantUpdateConsumableInfo;
    profile.common.updateOffTabConsumableStatus =
        older::secondline::VariantUpdateOffTabConsumableStatus;
    profile.common.tonerStatusTooltip = older::secondline::VariantTonerStatusTooltip;
    return profile;
}();

}  // namespace older::models
