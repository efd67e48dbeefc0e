// What the special pages of the second line's variants share as profile data (each model's
// tables stand with its profile): the line's seven page types with paper menus that open with "Use
// Job Setting", pre-cut tabs, an exception's sides that may follow the job, the collation locked
// while the list holds pages, and the ZOLT media tables. A paper type is a basic media-type keyword
// with attribute members (hole count, pre-printed, recycled, coating, metric weight, tab count).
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
