// The Opalis K4's facts, which the Opalis K9 shares: the first line's code with colour accounting
// and the Opalis K3's print road, without the documents (each model names its own).
#pragma once

#include <olderplugin/ColourAccountingProfile.h>
#include <olderplugin/DialogLists.h>
#include <olderplugin/FirstLine.h>
#include <olderplugin/PageSetup.h>

// The Opalis K3's print road and special pages, which the models share.
#include "../OpalisK3/OpalisK3PrintRoad.h"

namespace older::models {

// The first line's colour accounting with the prompt's OK of the second line's variants (the IDs
// checked unless they are entered at the device), a prompt that opens empty and a set-up dialog
// that arms the colour warning whatever the job's colour.
inline constexpr ColourAccountingProfile kOpalisK4Accounting = [] {
    ColourAccountingProfile form = kPostScriptCommentAccounting;
    form.warnOnlyInAutomaticColour = false;
    form.okChecksBySystem = false;
    form.prefillsPrompt = false;
    return form;
}();

// The sheets a booklet is fitted to, by FitNewPaperSize (0 off, then the model's order) and by
// name: the first line's under the model's names (B4, B5, B6 the JIS sheets, the oversized A4)
// with 5.5 x 7 and the No. 9 envelope. Letter for any other value.
inline constexpr older::FitPaperSize kOpalisK4BookletFitSizes[] = {
    {1, "FitNewPaperSizeA4", 595, 842},          {2, "FitNewPaperSizeLetter", 612, 792},
    {3, "FitNewPaperSizeLegal", 612, 1008},      {4, "FitNewPaperSizeTabloid", 792, 1224},
    {5, "FitNewPaperSizeA3", 842, 1191},         {6, "FitNewPaperSizeA6", 297, 420},
    {7, "FitNewPaperSizePcard4.5x6", 324, 432},  {8, "FitNewPaperSize5x7", 360, 504},
    {9, "FitNewPaperSize5.5x7", 396, 504},       {10, "FitNewPaperSizeB6", 363, 516},
    {11, "FitNewPaperSizeStatement", 396, 612},  {12, "FitNewPaperSizeA5", 420, 595},
    {13, "FitNewPaperSizeB5", 516, 729},         {14, "FitNewPaperSizeExecutive", 522, 756},
    {15, "FitNewPaperSize8x10", 576, 720},       {16, "FitNewPaperSizeFolio", 612, 936},
    {17, "FitNewPaperSizeA4Oversize", 632, 842}, {18, "FitNewPaperSize9x11", 648, 792},
    {19, "FitNewPaperSizeB4", 729, 1032},        {20, "FitNewPaperSizeMonarchEnv", 279, 540},
    {21, "FitNewPaperSizeCom9Env", 279, 639},    {22, "FitNewPaperSizeCom10Env", 297, 684},
    {23, "FitNewPaperSizeDLEnv", 312, 624},      {24, "FitNewPaperSizeC5Env", 459, 649},
};
inline constexpr older::PageSetupProfile kOpalisK4BookletSheets = {
    .pageSize = {}, .fitPaperSizes = kOpalisK4BookletFitSizes};

// The advanced office finisher and the high volume finisher, each with its booklet maker.
inline constexpr int kOpalisK4BookletMakers[] = {4, 6};

inline constexpr OlderModelProfile kOpalisK4Facts = [] {
    OlderModelProfile profile = {
        .familyName = "Corvane Opalis Pro",
        .plainModelLabel = true,
        .accountingWithoutWindow = false,
        .removedOptions = ",MonoColorMode,PageLayout,",
        .deviceMimic = "icon/kv_OpalisK4A/DeviceMimic.gif",
        .privateArc = "1.3.6.1.4.1.64999",
        .statusFromTargetAddress = true,
        // Five trays' sizes, the B sizes, 5.5 x 7 and the No. 9 envelope before the custom size.
        .customSizeIndex = 24,
        .finisherCount = 7,
        .bookletMakerFinishers = kOpalisK4BookletMakers,
        .colourAccounting = &kOpalisK4Accounting,
    };
    UseOpalisK3PrintRoad(profile);
    profile.bookletSheets = &kOpalisK4BookletSheets;
    // The line's finishing picture over the line's pictures (the tri-folds are in the lists).
    profile.finishingCycle = older::firstline::kFinishingCycle;
    return profile;
}();

}  // namespace older::models
