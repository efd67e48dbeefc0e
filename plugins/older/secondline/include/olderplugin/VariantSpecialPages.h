// The special pages of the second line's variants (Opalis K7, Tintara T2) as profile data: the
// line's seven page types with paper menus that open with "Use Job Setting", pre-cut tabs, an
// exception's sides that may follow the job, the collation locked while the list holds pages,
// and the ZOLT media tables. A paper type is a basic media-type keyword with attribute members
// (hole count, pre-printed, recycled, coating, metric weight, tab count).
#pragma once

#include <olderplugin/OlderLineTables.h>
#include <olderplugin/SecondLineSpecialPages.h>

namespace older::secondline {

// A type written as a media-type keyword, with a coating and a metric weight when given.
constexpr OlderZoltMediaRow VariantType(const char* option, const char* type, int weight = 0,
                                        bool glossy = false)
{
    return {option,
            "media-type",
            "keyword",
            type,
            OlderZoltLineForm::Usual,
            weight != 0 ? "media-weight-metric" : nullptr,
            weight,
            glossy ? "media-front-coating" : nullptr,
            glossy ? "glossy" : nullptr};
}

// The types both variants write ("Other" only through a saved option: no menu offers it on the
// Tintara T2).
inline constexpr OlderZoltMediaRow kVariantTypeRows[] = {
    VariantType("Plain", "stationery"),
    {"Punched", "media-type", "keyword", "stationery", OlderZoltLineForm::Usual, "media-hole-count",
     3},
    VariantType("Transparency", "transparency"),
    {"PreCutTabs", "media-type", "keyword", "pre-cut-tabs", OlderZoltLineForm::Usual,
     "media-order-count", kZoltNumberInSequence},
    VariantType("Heavyweight", "stationery", 141),
    VariantType("ExHeavyweight", "stationery", 219),
    {"Recycled", "media-recycled", "keyword", "standard"},
    VariantType("Labels", "labels"),
    {"Preprint", "media-pre-printed", "keyword", "pre-printed"},
    VariantType("Envelope", "envelope"),
    VariantType("GlossCoating", "stationery", 0, true),
    VariantType("Custom1", "custom1"),
    VariantType("Custom2", "custom2"),
    VariantType("Custom3", "custom3"),
    VariantType("Custom4", "custom4"),
    VariantType("Custom5", "custom5"),
    VariantType("Custom6", "custom6"),
    VariantType("Custom7", "custom7"),
    VariantType("Other", "other"),
};

// The Opalis K7's further types: letterhead, bond, the reloaded, plus and weighted label and
// gloss papers.
inline constexpr OlderZoltMediaRow kOpalisK7OwnTypeRows[] = {
    {"Letterhead", "media-pre-printed", "keyword", "letter-head"},
    VariantType("ExHeavyweightReloaded", "stationery2", 219),
    VariantType("ExHeavyweightPlus", "stationery", 229),
    VariantType("ExHeavyweightPlusReloaded", "stationery2", 229),
    VariantType("Bond", "bond"),
    VariantType("HeavyweightLabels", "labels", 219),
    VariantType("ExHeavyweightLabels", "labels", 229),
    VariantType("GlossCoatingReloaded", "stationery2", 0, true),
    VariantType("HeavyweightGlossCoating", "stationery", 219, true),
    VariantType("HeavyweightGlossCoatingReloaded", "stationery2", 219, true),
    VariantType("ExHeavyweightGloss", "stationery", 229, true),
    VariantType("ExHeavyweightGlossReloaded", "stationery2", 229, true),
};
inline constexpr auto kOpalisK7TypeRows = older::JoinedRows(kVariantTypeRows, kOpalisK7OwnTypeRows);

// The Tintara T2's covers may also be printed on one side.
inline constexpr const char* kTintaraT2CoverPrintingWords[] = {
    "Blank or Pre-Printed", "Print on Side 1", "Print on Side 2", "Print on Both Sides"};
inline constexpr const char* kTintaraT2CoverTypeKeywords[] = {"print-none", "print-front",
                                                              "print-back", "print-both"};

// The colours are the first line's: "Other" has no colour, seven custom colours.
inline constexpr OlderSpecialPages kOpalisK7SpecialPages = [] {
    OlderSpecialPages line = kSpecialPages;
    line.sizeSuffix = "JobSize";
    line.typeSuffix = "AutoType";
    line.colorSuffix = "AutoColor";
    line.shortSummaryAtDefaults = true;
    line.sidesWords = older::firstline::kSidesWords;
    line.sidesKeywords = older::firstline::kSidesKeywords;
    line.typeRows = kOpalisK7TypeRows;
    line.colorRows = older::firstline::kZoltColorRows;
    line.editLoadsCoverPrinting = true;
    line.collationLock = "PKeyCollateStaple";
    return line;
}();

// The Tintara T2 staples with PKeyCollateStaple and collates with ImageSmoothing.
inline constexpr OlderSpecialPages kTintaraT2SpecialPages = [] {
    OlderSpecialPages line = kOpalisK7SpecialPages;
    line.typeRows = kVariantTypeRows;
    line.coverPrintingWords = kTintaraT2CoverPrintingWords;
    line.coverTypeKeywords = kTintaraT2CoverTypeKeywords;
    line.collationLock = "ImageSmoothing";
    return line;
}();

// The pre-cut tabs option of the type menus.
inline constexpr int kOpalisK7TabStockOption = 5;
inline constexpr int kTintaraT2TabStockOption = 4;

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
inline constexpr OlderPaperSize kTintaraT2SpecialPageSizes[] = {
    {"Letter", 216, 279},    {"Legal", 216, 356},
    {"Tabloid", 279, 432},   {"Statement", 140, 216},
    {"Executive", 184, 267}, {"Folio", 216, 330},
    {"9x11", 229, 279},      {"OversizedTabloid", 305, 457},
    {"A4", 210, 297},        {"A3", 297, 420},
    {"TabA4", 225, 297},     {"A5", 148, 210},
    {"B4", 250, 353},        {"B5", 176, 250},
    {"JISB4", 257, 364},     {"JISB5", 182, 257},
    {"SRA3", 320, 450},      {"C4Env", 229, 324},
    {"C5Env", 162, 229},     {"DLEnv", 110, 220},
    {"Env6x9", 152, 229},    {"Env9x12", 229, 305},
    {"Com10Env", 105, 241},
};

// The special pages dialogs' feature lists, named after the menus' "Use Job Setting" options.
inline constexpr const char* kVariantAddCoverList =
    ",SPCoverOptions,CFSize_JobSize,CFColor_AutoColor,CFType_AutoType,SPFCoverPrintingOptions,"
    "CBSize_JobSize,CBColor_AutoColor,CBType_AutoType,SPBCoverPrintingOptions,";
inline constexpr const char* kVariantAddInsertsList =
    ",SPAddInsertOptions,InsertQuantity,InsertedPages,InsertSize_JobSize,InsertColor_AutoColor,"
    "InsertType_AutoType,";
inline constexpr const char* kVariantAddExceptionsList =
    ",ExceptionPages,ExceptionDuplex,ExceptionColor_AutoColor,ExceptionType_AutoType,"
    "ExceptionSize_JobSize,";

}  // namespace older::secondline
