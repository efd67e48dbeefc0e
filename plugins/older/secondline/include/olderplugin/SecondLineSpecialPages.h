// The second line's special pages as profile data: seven page types (covers on the same or on
// different paper), paper menus named after A4, plain and white paper, three sides of exception
// pages, the ZOLT media tables, covers as ZOLT collections, and the sizes the paper size lookup
// knows.
#pragma once

#include <olderplugin/OlderLineTables.h>

namespace older::secondline {

// SPCoverOptions: none, front only, back only (hidden), both on the same, both on different
// paper.
inline constexpr int kCoverTypeByOption[] = {-1, 0, 1, 2, 3};
inline constexpr const char* kSidesWords[] = {"1 Sided Print", "2 Sided Print",
                                              "2 Sided Print, Flip on Short Edge"};
inline constexpr const char* kSidesKeywords[] = {"one-sided", "two-sided-long-edge",
                                                 "two-sided-short-edge"};

// The types every line writes, and the line's own.
inline constexpr OlderZoltMediaRow kZoltOwnTypeRows[] = {
    {"Plain", "media-type", "keyword", "stationery"},
    {"PlainReloaded", "media-type", "keyword", "stationery-reloaded"},
    {"Punched", "media-type", "keyword", "stationery-pre-punched"},
    {"Letterhead", "media-type", "keyword", "stationery-letterhead", OlderZoltLineForm::NoBlank},
    {"Lightweight", "media-type", "keyword", "stationery-lightweight"},
    {"Heavyweight", "media-type", "keyword", "cardstock-lightweight"},
    {"HeavyweightReloaded", "media-type", "keyword", "cardstock-lightweight-reloaded"},
    {"ExHeavyweight", "media-type", "keyword", "cardstock"},
    {"ExHeavyweightReloaded", "media-type", "keyword", "cardstock-reloaded"},
    {"Recycled", "media-type", "keyword", "stationery-recycled"},
    {"Fine", "media-type", "keyword", "bond"},
    {"Preprint", "media-type", "keyword", "stationery-pre-printed"},
    {"Gloss", "media-type", "keyword", "cardstock-lightweight-glossy"},
    {"GlossReloaded", "media-type", "keyword", "cardstock-lightweight-glossy-reloaded"},
    {"HvyGloss", "media-type", "keyword", "cardstock-glossy"},
    {"HvyGlossReloaded", "media-type", "keyword", "cardstock-glossy-reloaded"},
    {"Other", "media-type", "keyword", "other"},
};
inline constexpr auto kZoltTypeRows =
    older::JoinedRows(older::kZoltTypeRowsOfEveryLine, kZoltOwnTypeRows);

// The colours every line writes, then "Other" as its own keyword.
inline constexpr OlderZoltMediaRow kZoltOwnColorRows[] = {
    {"Other", "media-color", "keyword", "other"},
};
inline constexpr auto kZoltColorRows =
    older::JoinedRows(older::kZoltColorRowsOfEveryLine, kZoltOwnColorRows);

// The first line's variants' seven types over this line's paper menus, sides and media tables.
inline constexpr OlderSpecialPages kSpecialPages = [] {
    OlderSpecialPages pages = older::firstline::kVariantSpecialPages;
    pages.coverTypeByOption = kCoverTypeByOption;
    pages.sizeSuffix = "A4";
    pages.typeSuffix = "Plain";
    pages.colorSuffix = "White";
    pages.shortSummaryAtDefaults = false;
    pages.coversOkResetsPaper = true;
    // With the cover menus put back, a settings file keeps each cover's paper (and every entry's
    // tab number) in the records themselves.
    pages.wholeRecords = true;
    pages.sidesWords = kSidesWords;
    pages.sidesKeywords = kSidesKeywords;
    pages.typeRows = kZoltTypeRows;
    pages.colorRows = kZoltColorRows;
    pages.backDefaultsShowFrontSize = false;
    // The line's window has no insert or exception tab set-up: an edit has no number to keep.
    pages.editKeepsTabNumber = false;
    return pages;
}();

// The sizes the paper size lookup knows, in millimetres; the menus' other sizes read 0 x 0.
inline constexpr OlderPaperSize kSpecialPageSizes[] = {
    {"Letter", 216, 279},     {"Legal", 216, 356},     {"Tabloid", 279, 432},
    {"Pcard4.5x6", 114, 152}, {"Executive", 184, 267}, {"Statement", 140, 216},
    {"B6", 128, 182},         {"Com10Env", 105, 241},  {"MonarchEnv", 99, 191},
    {"A4", 210, 297},         {"A3", 297, 420},        {"A5", 148, 210},
    {"A6", 105, 148},         {"B5", 182, 257},        {"B4", 257, 364},
    {"DLEnv", 110, 220},      {"C5Env", 162, 229},     {"Folio", 216, 330},
    {"A4Oversize", 223, 297}, {"9x11", 229, 279},      {"8x10", 203, 254},
    {"5x7", 127, 178},        {"5.5x7", 140, 178},     {"Com9Env", 98, 225},
};

}  // namespace older::secondline
