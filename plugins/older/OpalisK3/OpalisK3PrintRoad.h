// The Opalis K3's print road, finishing picture and special pages as facts of its profile: the
// first line's code with the variants' ticket groups (the saved job's folder, blank separators
// with the printer's default colour, the accounting lines after the banner line), covers in the
// special-page ticket, the text size from its widget, and a finisher that also C- and Z-folds.
#pragma once

#include <olderplugin/OlderModelProfile.h>

#include <iterator>

namespace older::models {

// SeparatorColor: the printer's default, the twelve colours, "Other", then the custom colours.
inline constexpr const char* kOpalisK3SeparatorColors[] = {
    "Unspecified", "System-Default", "White",   "Blue",    "Yellow",  "Green",
    "Pink",        "Clear",          "Ivory",   "Gray",    "Buff",    "Goldenrod",
    "Red",         "Orange",         "Other",   "Custom1", "Custom2", "Custom3",
    "Custom4",     "Custom5",        "Custom6", "Custom7",
};
static_assert(std::size(kOpalisK3SeparatorColors) == 22);

// The finishing picture: no finishing, 1, 2 and 4 staples, 3 holes, bi-fold, C-fold, Z-fold.
inline constexpr OlderFinishingStep kOpalisK3FinishingCycle[] = {
    {0, 0, 0, 0},  {1, 0, 0, 1},  {2, 0, 0, 5},  {3, 0, 0, 9},
    {0, 1, 0, 13}, {0, 0, 1, 16}, {0, 0, 2, 17}, {0, 0, 3, 18},
};

// The model's print road, finishing picture and special pages on a profile of the first line.
constexpr void UseOpalisK3PrintRoad(OlderModelProfile& profile)
{
    profile.fontSizeFromWidget = true;
    profile.savedJobLocation = true;
    profile.separatorForm = older::firstline::kVariantSeparatorForm(kOpalisK3SeparatorColors);
    profile.accountingAfterBanner = true;
    profile.finishingCycle = kOpalisK3FinishingCycle;
    profile.specialPages = &older::firstline::kVariantSpecialPages;
}

}  // namespace older::models
