// The Opalis K9's facts, which the Opalis K11 shares: the Opalis K4's with the model's
// differences, without the documents (each model names its own).
#pragma once

#include <olderplugin/NupSelection.h>
#include <olderplugin/PageSetup.h>
#include <olderplugin/PrinterStatus.h>

#include "../OpalisK4/OpalisK4Profile.h"

#include <string_view>

namespace older::models {

// One black toner on a full scale of 11880, then five trays.
inline constexpr OlderConsumable kOpalisK9Consumables[] = {
    {1, "icon/Vantrel/Status_Color_Black", "BlackToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 0, 11880},
    {2, "icon/Vantrel/Status_Tray1", "Tray1", "prtInputName", "prtInputCurrentLevel", 0, 500},
    {2, "icon/Vantrel/Status_Tray2", "Tray2", "prtInputName", "prtInputCurrentLevel", 1, 500},
    {2, "icon/Vantrel/Status_Tray3", "Tray3", "prtInputName", "prtInputCurrentLevel", 2, 2000},
    {2, "icon/Vantrel/Status_Tray4", "Tray4", "prtInputName", "prtInputCurrentLevel", 3, 1600},
    {2, "icon/Vantrel/Status_Tray5", "Tray5", "prtInputName", "prtInputCurrentLevel", 4, 100},
};
inline constexpr long long kOpalisK9TonerFullLevels[] = {11880};

// The separators' interleave values: none, blank, then imaged; the colour names are the Opalis
// K3's.
inline constexpr const char* kOpalisK9SeparatorInterleave[] = {"NONE", "BLANK", "IMAGED"};

// The finishing picture's click cycle: no finishing, one and two staples, holes, and the three
// folds, each a step of its own after the holes.
inline constexpr OlderFinishingStep kOpalisK9FinishingCycle[] = {
    {0, 0, 0, 0}, {1, 0, 0, 1}, {2, 0, 0, 3}, {0, 1, 0, 5},
    {0, 0, 1, 6}, {0, 0, 2, 7}, {0, 0, 3, 8},
};
inline constexpr OlderFinishingNearSteps kOpalisK9FinishingNearSteps = {
    .lastStaple = 3, .punch = 4, .fold = 5, .foldPerStep = true};

// Two finishers (the offsetting catch tray and the office finisher), neither with a booklet
// maker.
inline constexpr int kOpalisK9FinisherCount = 2;

// The lists the dialogs and tabs remember: the image quality and both finishing lists on the
// main tab, the image options on the advanced one, the saved jobs and LAN fax among the
// installable options.
inline constexpr OlderDialogLists kOpalisK9DialogLists = [] {
    OlderDialogLists lists = older::firstline::kDialogLists;
    lists.mainTab =
        ",Copies,JobType,Duplex,ImageQuality,PKeyStapleVisible,PKeyOutputDest,MediaMimic,"
        "MediaOverlay,ColorMode,PKeyPunchVisible,";
    lists.advancedTab =
        ",BannerPage,JobOffset,PKeyCollateStaple,FeedEdge,TonerSaver,LightenDarken,"
        "OutputFaceUp,";
    lists.instOpt =
        ",InstOptModel,InstOptLowerTrays,InstOptSavedJob,InstOptLanFax,PPInserter,InstOptFinisher,"
        "HolePunchUnits,";
    return lists;
}();

// The sheets a booklet is fitted to, by FitNewPaperSize (0 off, 1 Letter, then the size list's
// order) and by name; Letter for any other value.
inline constexpr older::FitPaperSize kOpalisK9BookletFitSizes[] = {
    {1, "FitNewPaperSizeLetter", 612, 792},      {2, "FitNewPaperSizeLegal", 612, 1008},
    {3, "FitNewPaperSizeTabloid", 792, 1224},    {4, "FitNewPaperSizePcard4.5x6", 324, 432},
    {5, "FitNewPaperSize5x7", 360, 504},         {6, "FitNewPaperSize5.5x7", 396, 504},
    {7, "FitNewPaperSizeStatement", 396, 612},   {8, "FitNewPaperSizeExecutive", 522, 756},
    {9, "FitNewPaperSize8x10", 576, 720},        {10, "FitNewPaperSizeFolio", 612, 936},
    {11, "FitNewPaperSize9x11", 648, 792},       {12, "FitNewPaperSizeA4", 595, 842},
    {13, "FitNewPaperSizeA3", 842, 1191},        {14, "FitNewPaperSizeA5", 420, 595},
    {15, "FitNewPaperSizeA6", 297, 420},         {16, "FitNewPaperSizeB4", 729, 1032},
    {17, "FitNewPaperSizeB5", 516, 729},         {18, "FitNewPaperSizeB6", 363, 516},
    {19, "FitNewPaperSizeA4Oversize", 632, 842}, {20, "FitNewPaperSizeC5Env", 459, 649},
    {21, "FitNewPaperSizeMonarchEnv", 279, 540}, {22, "FitNewPaperSizeCom9Env", 279, 639},
    {23, "FitNewPaperSizeCom10Env", 297, 684},   {24, "FitNewPaperSizeDLEnv", 312, 624},
};
inline constexpr older::PageSetupProfile kOpalisK9BookletSheets = {
    .pageSize = {}, .fitPaperSizes = kOpalisK9BookletFitSizes};

// A special page's paper in millimetres by the size's name; the size menus' B4, B5, B6 and
// A4Oversize are the JIS and oversize rows. Statement is the one row wider than high.
inline constexpr OlderPaperSize kOpalisK9SpecialPageSizes[] = {
    {"Letter", 216, 279},     {"Legal", 216, 356},     {"Tabloid", 279, 432},
    {"Pcard4.5x6", 114, 152}, {"5x7", 127, 178},       {"5.5x7", 140, 178},
    {"Statement", 216, 140},  {"Executive", 184, 267}, {"8x10", 203, 254},
    {"Folio", 216, 330},      {"9x11", 229, 279},      {"A4", 210, 297},
    {"A3", 297, 420},         {"A5", 148, 210},        {"A6", 105, 148},
    {"JISB4", 257, 364},      {"JISB5", 182, 257},     {"JISB6", 128, 182},
    {"OversizeA4", 223, 297}, {"C5Env", 162, 229},     {"MonarchEnv", 98, 191},
    {"Com9Env", 98, 225},     {"Com10Env", 105, 241},  {"DLEnv", 110, 220},
    {"B4", 257, 364},         {"B5", 182, 257},        {"B6", 128, 182},
    {"A4Oversize", 223, 297},
};

// The ticket's paper types by the names the special pages' lists give them: the line's rows with
// pre-cut tabs as "PreCutTab" and labels as "Label".
inline constexpr auto kOpalisK9TypeRows = [] {
    auto rows = older::firstline::kZoltTypeRows;
    for (OlderZoltMediaRow& row : rows) {
        const std::string_view option = row.option;
        if (option == "PreCutTabs") row.option = "PreCutTab";
        if (option == "Labels") row.option = "Label";
    }
    return rows;
}();

// The first line's variants' seven page types; inserts count with exception pages and bring the
// pages per side back to one.
inline constexpr OlderSpecialPages kOpalisK9SpecialPages = [] {
    OlderSpecialPages pages = older::firstline::kVariantSpecialPages;
    pages.insertsCountAsExceptions = true;
    pages.pagesPerSide = &iPagesPerSide;
    pages.typeRows = kOpalisK9TypeRows;
    return pages;
}();

inline constexpr OlderModelProfile kOpalisK9Facts = [] {
    OlderModelProfile profile = kOpalisK4Facts;
    // The model label in large type without the maker's word.
    profile.plainModelLabel = false;
    profile.modelLabelSize = "24576";
    profile.deviceMimic = "icon/kv_OpalisK9/DeviceMimic.gif";
    profile.consumables = kOpalisK9Consumables;
    profile.tonerFullLevels = kOpalisK9TonerFullLevels;
    profile.updateOffTabConsumableStatus = older::LevelBandOffTabConsumableStatus;
    profile.finishingCycle = kOpalisK9FinishingCycle;
    profile.finishingNearSteps = kOpalisK9FinishingNearSteps;
    profile.stapleFeature = "PKeyStapleVisible";
    profile.punchFeature = "PKeyPunchVisible";
    profile.finisherCount = kOpalisK9FinisherCount;
    profile.bookletMakerFinishers = {};
    profile.dialogLists = kOpalisK9DialogLists;
    // The tabs' help buttons are the first line's: the third page, the colour options here,
    // opens the image options' page.
    profile.pageHelpButtons = older::firstline::kPageHelpButtons;
    // The size menu group is named after its first size, Letter.
    profile.sizeMenuGroup = "SMSize_Letter";
    profile.bookletSheets = &kOpalisK9BookletSheets;
    profile.specialPageSizes = kOpalisK9SpecialPageSizes;
    profile.specialPages = &kOpalisK9SpecialPages;
    // Pre-cut tabs are the fourth paper type after the automatic one (letter-head the fifth).
    profile.tabStockOption = 4;
    // The ticket has no print-mode line; the two lower image qualities say black and white.
    profile.printModes = {};
    profile.blackWhiteImageQualities = 2;
    profile.separatorForm = {.interleave = kOpalisK9SeparatorInterleave,
                             .colors = kOpalisK3SeparatorColors,
                             .unnamedColorWritten = true};
    return profile;
}();

}  // namespace older::models
