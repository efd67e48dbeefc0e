// The Opalis K12's profile: the Ravel R4's code with the model's differences (its start-up reads
// the status address first, its road follows the Opalis K8's: no PJL end of job, a fax job's lines
// once more after the header; its consumables, tooltips, a2ps media and booklet sheets). The
// Opalis K13 is written against it. The documents and help pages are the including plugin's own.
#pragma once

#include "../RavelR4/RavelR4Profile.h"

#include <array>

namespace older::models {

// Printer status: the black toner on a full scale of 25000, five trays (the fourth the large
// one, the fifth the bypass).
inline constexpr OlderConsumable kOpalisK12Consumables[] = {
    {1, "icon/Vantrel/Status_Color_Black", "BlackToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 0, 25000},
    {2, "icon/Vantrel/Status_Tray1", "Tray1", "prtInputName", "prtInputCurrentLevel", 0, 520},
    {2, "icon/Vantrel/Status_Tray2", "Tray2", "prtInputName", "prtInputCurrentLevel", 1, 520},
    {2, "icon/Vantrel/Status_Tray3", "Tray3", "prtInputName", "prtInputCurrentLevel", 2, 520},
    {2, "icon/Vantrel/Status_Tray4", "Tray4", "prtInputName", "prtInputCurrentLevel", 3, 2000},
    {2, "icon/Vantrel/Status_Tray5", "Tray5", "prtInputName", "prtInputCurrentLevel", 4, 100},
};

// a2ps media: the line's (216 x 360 is "Index") and the Oficio sheet.
inline constexpr auto kOpalisK12A2psMedia = [] {
    std::array<OlderA2psMedium, std::size(older::firstline::kA2psMedia) + 1> rows{};
    for (std::size_t i = 0; i < std::size(older::firstline::kA2psMedia); ++i)
        rows[i] = older::firstline::kA2psMedia[i];
    rows.back() = {612, 972, "Oficio"};
    return rows;
}();

// The booklet's sheets by FitNewPaperSize index: the two postcards at 11 and 12, the envelopes
// from 13 on (any other index: Letter).
inline constexpr older::FitPaperSize kOpalisK12FitSizes[] = {
    {1, "FitNewPaperSizeLetter", 612, 792},      {2, "FitNewPaperSizeLegal", 612, 1008},
    {3, "FitNewPaperSizeStatement", 396, 612},   {4, "FitNewPaperSizeExecutive", 522, 756},
    {5, "FitNewPaperSizeFolio", 612, 936},       {6, "FitNewPaperSizeA4", 595, 842},
    {7, "FitNewPaperSizeA5", 420, 595},          {8, "FitNewPaperSizeA6", 297, 420},
    {9, "FitNewPaperSizeB5", 499, 709},          {10, "FitNewPaperSizeOficio", 612, 972},
    {11, "FitNewPaperSizeUSPostcard", 288, 432}, {12, "FitNewPaperSizeUSPostcardSmall", 284, 420},
    {13, "FitNewPaperSizeB5Env", 499, 709},      {14, "FitNewPaperSizeC5Env", 459, 649},
    {15, "FitNewPaperSizeC6Env", 323, 459},      {16, "FitNewPaperSizeDLEnv", 312, 624},
    {17, "FitNewPaperSizeMonarchEnv", 279, 540}, {18, "FitNewPaperSizeCom10Env", 297, 684},
};
inline const older::PageSetupProfile kOpalisK12PageSetup = [] {
    older::PageSetupProfile setup = kRavelR4PageSetup;
    setup.fitPaperSizes = kOpalisK12FitSizes;
    return setup;
}();

// The dialogs' feature lists: the main tab with the stapling, the advanced tab with the offset,
// smoothing and image options, the covers dialog without the cover size.
inline constexpr OlderDialogLists kOpalisK12DialogLists = [] {
    OlderDialogLists lists = kRavelR4DialogLists;
    lists.mainTab =
        ",Copies,JobType,Duplex,PKeyCollateStaple,PKeyPunchFold,PKeyOutputDest,MediaMimic,"
        "MediaOverlay,FinishingMimic,";
    lists.advancedTab =
        ",JobOffset,EdgeToEdgePrinting,ImageSmoothing,TonerSaver,PrintQuality,BannerPage,";
    lists.spAddCover =
        ",SPCoverOptions,CFColor_Yellow,CFType_Plain,CFInserterMenuItem,SPFCoverPrintingOptions,";
    return lists;
}();

inline constexpr older::secondline::SecondLineVariant kOpalisK12Variant = [] {
    older::secondline::SecondLineVariant variant = kRavelR4Variant;
    // Start-up: the status address entry made the host's target address before the status
    // window is set up (status off at once without it, the window never set up); no user beside
    // the job type.
    variant.statusFromTargetAddress = true;
    variant.statusWindowAfterAddress = true;
    variant.statusWindowAlways = false;
    variant.namesJobTypeUser = false;
    // The road: no PJL end of job; a fax job's lines once more after the header.
    variant.endOfJob = nullptr;
    variant.faxBlockAfterHeader = true;
    // The toner tooltip on the toner's full scale.
    variant.tonerTooltipCapacity = 25000;
    return variant;
}();

// The Opalis K12's profile without its documents.
inline constexpr SecondLineProfile kOpalisK12Profile = [] {
    SecondLineProfile profile = kRavelR4Profile;
    // Start-up and status set-up: the label in bold without the maker's word; the set-up dialog
    // stays open on an address it cannot read or a printer it cannot reach; the model's picture.
    profile.common.plainModelLabel = false;
    profile.common.modelLabelSize = "20480";
    profile.common.setupKeepsDialogOnFailure = true;
    profile.common.deviceMimic = "icon/kv_OpalisK12/4Tray_DeviceMimic.gif";
    profile.common.statusBlockMimic = "icon/kv_OpalisK12/4Tray_DeviceMimic.gif";
    profile.common.dialogLists = kOpalisK12DialogLists;
    profile.variant = &kOpalisK12Variant;
    // Status displays: the R4's supplies list and pictures; the toner tooltip on the full scale,
    // the trays' tooltip the first line's (state, then the media's size and name).
    profile.common.consumables = kOpalisK12Consumables;
    profile.common.tonerStatusTooltip = older::secondline::FullScaleTonerStatusTooltip;
    profile.common.trayStatusTooltip = nullptr;
    profile.common.trayMediaSections = older::firstline::kTrayMediaSections;
    // The print road's a2ps media and booklet sheets.
    profile.common.a2psMedia = kOpalisK12A2psMedia;
    profile.pageSetup = &kOpalisK12PageSetup;
    return profile;
}();

}  // namespace older::models
