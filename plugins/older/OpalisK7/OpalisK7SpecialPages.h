// The Opalis K7's special pages: the variants' shared record with its type rows, sizes and
// pre-cut tabs option; the Tintara T2's are written against it.
#pragma once

#include <olderplugin/VariantSpecialPages.h>

namespace older::models {

// The Opalis K7's further types: letterhead, bond, the reloaded, plus and weighted label and
// gloss papers.
inline constexpr OlderZoltMediaRow kOpalisK7OwnTypeRows[] = {
    {"Letterhead", "media-pre-printed", "keyword", "letter-head"},
    older::secondline::VariantType("ExHeavyweightReloaded", "stationery2", 219),
    older::secondline::VariantType("ExHeavyweightPlus", "stationery", 229),
    older::secondline::VariantType("ExHeavyweightPlusReloaded", "stationery2", 229),
    older::secondline::VariantType("Bond", "bond"),
    older::secondline::VariantType("HeavyweightLabels", "labels", 219),
    older::secondline::VariantType("ExHeavyweightLabels", "labels", 229),
    older::secondline::VariantType("GlossCoatingReloaded", "stationery2", 0, true),
    older::secondline::VariantType("HeavyweightGlossCoating", "stationery", 219, true),
    older::secondline::VariantType("HeavyweightGlossCoatingReloaded", "stationery2", 219, true),
    older::secondline::VariantType("ExHeavyweightGloss", "stationery", 229, true),
    older::secondline::VariantType("ExHeavyweightGlossReloaded", "stationery2", 229, true),
};
inline constexpr auto kOpalisK7TypeRows =
    older::JoinedRows(older::secondline::kVariantTypeRows, kOpalisK7OwnTypeRows);

// The colours are the first line's: "Other" has no colour, seven custom colours.
inline constexpr OlderSpecialPages kOpalisK7SpecialPages = [] {
    OlderSpecialPages line = older::secondline::kSpecialPages;
    line.sizeSuffix = "JobSize";
    line.typeSuffix = "AutoType";
    line.colorSuffix = "AutoColor";
    line.shortSummaryAtDefaults = true;
    line.sidesWords = older::firstline::kSidesWords;
    line.sidesKeywords = older::firstline::kSidesKeywords;
    line.typeRows = kOpalisK7TypeRows;
    line.colorRows = older::firstline::kZoltColorRows;
    line.collationLock = "PKeyCollateStaple";
    // The model's window brings the insert and exception tab set-ups back: an edited entry keeps
    // its own number.
    line.editKeepsTabNumber = true;
    return line;
}();

// The pre-cut tabs option of the type menus.
inline constexpr int kOpalisK7TabStockOption = 5;

// The sizes of the menus, in menu order after "Use Job Setting", in millimetres.
inline constexpr OlderPaperSize kOpalisK7SpecialPageSizes[] = {
    {"Letter", 216, 279},
    {"Legal", 216, 356},
    {"Tabloid", 279, 432},
    {"Postcard4x6", 102, 152},
    {"Postcard4.5x6", 114, 152},
    {"5x7", 127, 178},
    {"Statement", 140, 216},
    {"Executive", 184, 267},
    {"8x10", 203, 254},
    {"Folio", 216, 330},
    {"9x11", 229, 279},
    {"OversizedTabloid", 305, 457},
    {"12x19", 305, 483},
    {"13x19", 330, 483},
    {"A4", 210, 297},
    {"A3", 297, 420},
    {"A4Oversized", 223, 297},
    {"A5", 148, 210},
    {"A6", 105, 148},
    {"B4", 250, 353},
    {"B5", 176, 250},
    {"B6", 125, 176},
    {"JISB4", 257, 364},
    {"JISB5", 182, 257},
    {"JISB6", 128, 182},
    {"Postcard100x148", 100, 148},
    {"Postcard148x200", 148, 200},
    {"215x315", 215, 315},
    {"SRA3", 320, 450},
    {"C4Env", 229, 324},
    {"C5Env", 162, 229},
};
}  // namespace older::models
