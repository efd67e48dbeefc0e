// The Opalis K7's profile: the Opalis K6's with the variant's differences; the Tintara T2 is
// written against it. The documents and help pages are the including plugin's own (its generated
// documents header comes first, then the Opalis K6's profile).
#pragma once

#include <olderplugin/SecondLine.h>
#include <olderplugin/SecondLineVariant.h>
#include <olderplugin/VariantPrintRoad.h>

#include <iterator>

namespace older::models {

// The PJL-comment ticket, the print road and the booklet dialog
// The colour-mode lines end without ";".
inline constexpr const char* kOpalisK7ColorModeLines[] = {
    "@PJL COMMENT OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_AUTOMATIC\n",
    "@PJL COMMENT OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE\n",
};
// PrintQuality: enhanced, standard, toner saver.
inline constexpr const char* kOpalisK7PrintModes[] = {"PREMIUM", "STANDARD", "DRAFT"};
// PrintingOptimizations: off prints for speed, on for economy.
inline constexpr const char* kOpalisK7PrintAspectLines[] = {
    "@PJL COMMENT OID_ATT_PRINT_ASPECT OID_VAL_PRINT_FOR_SPEED;\r\n",
    "@PJL COMMENT OID_ATT_PRINT_ASPECT OID_VAL_PRINT_FOR_ECONOMY;\r\n",
};
inline constexpr older::PjlCommentDialect kOpalisK7Ticket = {
    .colorModeLines = kOpalisK7ColorModeLines,
    .printModes = kOpalisK7PrintModes,
    .lastFeature = "PrintingOptimizations",
    .lastLines = kOpalisK7PrintAspectLines,
};
inline constexpr const char* kOpalisK7PageDevice[] = {
    "/Collate true",
    "/FaceUpDown true",
    "/Jog 3",
    "/MediaType (Unspecified)",
    "/MediaColor (Unspecified)",
    "/Staple 0",
    "/Punch 0",
    "/Booklet false",
    "/LeadingEdge 2",
    "/Fold 0",
    "/Duplex false",
    "/Tumble false",
    "/MediaPosition null",
    "/ManualFeed false",
    "/OutputType null",
    "/PageSize [612 792]",
    "/ImagingBBox null",
    "/NumCopies 1",
};

// a2ps media: the line's with the model's sizes and names; Letter is 612 x 791, and B5 has
// ISOB5's size, so there is no ISOB5 row.
inline constexpr auto kOpalisK7A2psMedia = older::firstline::ChangedA2psMedia<52>(
    {
        {0, {612, 791, "Letter"}},
        {3, {612, 1009, "Legal"}},
        {6, {284, 419, "Postcard100x148"}},
        {9, {289, 432, "Postcard4x6"}},
        {12, {360, 504, "5x7"}},
        {15, {419, 567, "Postcard148x200"}},
        {16, {425, 595, "A5"}},
        {17, {499, 709, "B5"}},
        {22, {612, 935, "Folio"}},
        {23, {632, 842, "A4Oversized"}},
        {24, {649, 791, "9x11"}},
        {25, {709, 1002, "B4"}},
        {27, {864, 1296, "OversizedTabloid"}},
    },
    51);

inline constexpr older::secondline::SecondLineVariant kOpalisK7Variant = {
    .ticket = &kOpalisK7Ticket,
    .pageDeviceDefaults = kOpalisK7PageDevice,
    .faxBlockAfterHeader = true,
    .printRoad = older::secondline::RunVariantPrintRoad,
    .jobTypeCheck = older::secondline::VariantJobTypeCheck,
};

inline constexpr SecondLineProfile kOpalisK7Profile = [] {
    SecondLineProfile profile = kOpalisK6Profile;
    profile.common.removedOptions = ",MonoColorMode,PageLayout,";
    profile.variant = &kOpalisK7Variant;
    // The print road and the booklet dialog: the finishers from 3 (FinisherProf, FinisherLPF,
    // FinisherLPFCZFold) have the booklet maker's block.
    profile.common.fontFromFeatures = true;
    profile.common.a2psMedia = kOpalisK7A2psMedia;
    profile.common.finisherCount = 6;
    profile.firstBookletFinisher = 3;
    profile.common.bookletDialog = {290, 330, 245, 425, 350};
    return profile;
}();

}  // namespace older::models
