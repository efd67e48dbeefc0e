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

inline constexpr OlderZoltMediaRow kZoltTypeRows[] = {
    {"Plain", "media-type", "keyword", "stationery"},
    {"PlainReloaded", "media-type", "keyword", "stationery-reloaded"},
    {"Punched", "media-type", "keyword", "stationery-pre-punched"},
    {"Letterhead", "media-type", "keyword", "stationery-letterhead", OlderZoltLineForm::NoBlank},
    {"Transparency", "media-type", "keyword", "transparency"},
    {"Lightweight", "media-type", "keyword", "stationery-lightweight"},
    {"Heavyweight", "media-type", "keyword", "cardstock-lightweight"},
    {"HeavyweightReloaded", "media-type", "keyword", "cardstock-lightweight-reloaded"},
    {"ExHeavyweight", "media-type", "keyword", "cardstock"},
    {"ExHeavyweightReloaded", "media-type", "keyword", "cardstock-reloaded"},
    {"Recycled", "media-type", "keyword", "stationery-recycled"},
    {"Fine", "media-type", "keyword", "bond"},
    {"Labels", "media-type", "keyword", "labels"},
    {"Preprint", "media-type", "keyword", "stationery-pre-printed"},
    {"Envelope", "media-type", "keyword", "envelope"},
    {"Gloss", "media-type", "keyword", "cardstock-lightweight-glossy"},
    {"GlossReloaded", "media-type", "keyword", "cardstock-lightweight-glossy-reloaded"},
    {"HvyGloss", "media-type", "keyword", "cardstock-glossy"},
    {"HvyGlossReloaded", "media-type", "keyword", "cardstock-glossy-reloaded"},
    {"Custom1", "media-type", "keyword", "custom1"},
    {"Custom2", "media-type", "keyword", "custom2"},
    {"Custom3", "media-type", "keyword", "custom3"},
    {"Custom4", "media-type", "keyword", "custom4"},
    {"Custom5", "media-type", "keyword", "custom5"},
    {"Other", "media-type", "keyword", "other"},
};

inline constexpr OlderZoltMediaRow kZoltColorRows[] = {
    {"White", "media-color", "keyword", "white"},
    {"Blue", "media-color", "keyword", "blue"},
    {"Yellow", "media-color", "keyword", "yellow"},
    {"Green", "media-color", "keyword", "green"},
    {"Pink", "media-color", "keyword", "pink"},
    {"Clear", "media-color", "keyword", "no-color"},
    {"Ivory", "media-color", "keyword", "ivory"},
    {"Gray", "media-color", "keyword", "gray"},
    {"Buff", "media-color", "keyword", "buff"},
    {"Goldenrod", "media-color", "keyword", "goldenrod"},
    {"Red", "media-color", "keyword", "red"},
    {"Orange", "media-color", "keyword", "orange"},
    {"Custom1", "media-color", "name", "custom1", OlderZoltLineForm::Preserve},
    {"Custom2", "media-color", "name", "custom2", OlderZoltLineForm::Preserve},
    {"Custom3", "media-color", "name", "custom3", OlderZoltLineForm::Preserve},
    {"Custom4", "media-color", "name", "custom4", OlderZoltLineForm::Preserve},
    {"Custom5", "media-color", "name", "custom5", OlderZoltLineForm::Preserve},
    {"Other", "media-color", "keyword", "other"},
};

inline constexpr OlderSpecialPages kSpecialPages = {
    .types = {.frontCover = 0,
              .backCover = 1,
              .frontAndBack = 2,
              .frontAndBackDifferent = 3,
              .insertBeforeFirstPage = 4,
              .insertAfterPage = 5,
              .exceptionPages = 6},
    .coverTypeByOption = kCoverTypeByOption,
    .sameCoversOption = 3,
    .sizeSuffix = "A4",
    .typeSuffix = "Plain",
    .colorSuffix = "White",
    .shortSummaryAtDefaults = false,
    .coversOkResetsPaper = true,
    .coversInZolt = true,
    .sidesWords = kSidesWords,
    .sidesKeywords = kSidesKeywords,
    .typeRows = kZoltTypeRows,
    .colorRows = kZoltColorRows,
};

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
