// The Opalis K7's profile: the Opalis K6's with the variant's differences; the Tintara T2 is
// written against it. The documents and help pages are the including plugin's own (its generated
// documents header comes first, then the Opalis K6's profile).
#pragma once

#include <olderplugin/SecondLine.h>
#include <olderplugin/SecondLineVariant.h>
#include <olderplugin/VariantSpecialPages.h>

namespace older::models {

inline constexpr older::secondline::SecondLineVariant kOpalisK7Variant = {};

inline constexpr SecondLineProfile kOpalisK7Profile = [] {
    SecondLineProfile profile = kOpalisK6Profile;
    profile.common.removedOptions = ",MonoColorMode,PageLayout,";
    profile.variant = &kOpalisK7Variant;

    // Special pages: menus from "Use Job Setting", pre-cut tabs, the collation lock, the media
    // tables and the dialogs' lists.
    profile.common.specialPages = &older::secondline::kOpalisK7SpecialPages;
    profile.common.specialPageSizes = older::secondline::kOpalisK7SpecialPageSizes;
    profile.common.tabStockOption = older::secondline::kOpalisK7TabStockOption;
    profile.common.dialogLists.spAddCover = older::secondline::kVariantAddCoverList;
    profile.common.dialogLists.spAddInserts = older::secondline::kVariantAddInsertsList;
    profile.common.dialogLists.spAddExceptions = older::secondline::kVariantAddExceptionsList;
    profile.common.dialogLists.spTabStockSetup = older::firstline::kDialogLists.spTabStockSetup;
    profile.common.dialogLists.spInsertTabStock = older::firstline::kDialogLists.spInsertTabStock;
    return profile;
}();

}  // namespace older::models
