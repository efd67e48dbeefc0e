// The Ravel R5's profile, the one the Tintara T4 is written against.
#pragma once

#include <olderplugin/Ravel5Line.h>

#include <cstddef>

namespace older::models {

// Four toners (their maxima the printer's scale), then the six trays, full or empty.
inline constexpr auto kRavelR5Consumables =
    older::FourTonersSixTrays({176, 238, 232, 310}, {1, 1, 1, 1, 1, 1});

// Line A has no accounting, secure-print or delay dialog lists and no special pages.
inline constexpr OlderDialogLists kRavelR5DialogLists = {
    .advPaper = ",AdvPaperSize,AdvPaperTray,AdvPaperType,AdvMediaSizeMismatch,",
    .qelPaper = ",QelPaperSize,QelPaperTray,QelPaperType,QelMediaSizeMismatch,",
    .cover = ",SPCoverOptions,AdvCoverTray,",
    .separator = ",SeparatorType,SeparatorColor,",
    .mainTab = ",Copies,JobType,Duplex,MediaMimic,MediaOverlay,",
    // Without its closing comma, as the host has always been given it.
    .layoutTab = ",N-UpOutlines,PageLayout,Orientation,LayoutDuplex,NUpSetting,ImposeSetting",
    .textOptions =
        ",TextOptionsOrientation,MarginUnits,TopMargin,BottomMargin,LeftMargin,RightMargin,"
        "FontName,FontSize,",
    .advancedTab =
        ",PKeyCollateStaple,PrintingOptimizations,sRGBNeutralGrays,UsePrinterHalftones,"
        "BookletPageOrder,BlackTrapping,PrintQuality,",
    .customPaperSize = ",PaperUnits,CustomPaperWidth,CustomPaperHeight,",
    .booklet =
        ",GutterValue,CreepValue,BookletFinishing,BookletOptionSetting,BookletCreation,"
        "PageBorders,FitNewPaperSize,",
    .instOpt = ",InstOptModel,InstOptLowerTrays,InstOptHardDrive,InstOptDuplex,",
    .accounting = ",",
    .biDiSetup = ",BiDiActivation,",
    .securePrint = ",",
    .delayPrint = ",",
    .spAddCover = ",",
    .spAddInserts = ",",
    .spAddExceptions = ",",
    .spTabStockSetup = ",",
    .spInsertTabStock = ",",
};

// The Ravel R5's profile without its documents (each model's own: WithModelDocuments).
// The saved job's name entry removes the characters a name may not hold as they are typed, the
// proof print dialog's OK checks its name; a job printed without the window carries neither (its
// ticket names the print file).
inline constexpr TypedText kRavelR5TypedTexts[] = {
    {"SavedFilename", kest::uikit::kLineANameCharacters, TypedTextCheck::Entry, false},
    {"ProofJobName", kest::uikit::kProofNameCharacters, TypedTextCheck::Dialog, false}};

inline constexpr Ravel5LineProfile kRavelR5Profile = {
    .common =
        {
            .familyName = "Corvane Ravel",
            .modelLabelSize = "24576",
            // The print modes title the windows with the model's name alone, the settings
            // modes add " PS".
            .titleSuffixInPrintModes = false,
            .removedOptions = ",MonoColorMode,PageLayout,",
            .deviceMimic = "icon/kv_RavelR5/5Trays.gif",
            .privateArc = "1.3.6.1.4.1.253",
            .statusBlockMimic = "icon/kv_RavelR5/5Trays.gif",
            .consumables = kRavelR5Consumables,
            .tonerTooltipEnd = 4,
            .customSizeIndex = 23,
            .typeMenuGroup = "SMType_AutoType",
            // Its booklet dialog has no finisher's block: one size whichever opener.
            .bookletDialog = {290, 300, 300, 300, 300},
            .typedTexts = kRavelR5TypedTexts,
            // The personal saved job's passcode goes out in clear, in a PostScript string.
            .savedJobPasscode = kFirstLinePasscodes,
            .dialogLists = kRavelR5DialogLists,
            .updateOffTabConsumableStatus = older::ravel5line::UpdateOffTabConsumableStatus,
            .tonerStatusTooltip = older::ravel5line::SetTonerStatusTooltip,
            .biDiSetupOk = older::ravel5line::BiDiSetupOk,
        },
    // The size menu's Custom opens the custom size dialog: without it the custom size the menu
    // offers could not be set.
    .customSizeOpensDialog = true,
    .printWithPictures = {nullptr, "icon/Vantrel/JobType_PrintWithTable_Shared.gif",
                          "icon/Vantrel/JobType_PrintWithTable_Personal.gif",
                          "icon/Vantrel/JobType_PrintWithTable_Current.gif"},
};

// The profile with the model's generated documents and the help pages its help table registers.
template <std::size_t Pages>
constexpr Ravel5LineProfile WithModelDocuments(Ravel5LineProfile profile,
                                               const char* const* mainGui,
                                               const char* const* printDriver,
                                               const char* const* statusGui,
                                               const char* const* statusHelp,
                                               const OlderHelpPage (&helpPages)[Pages])
{
    profile.common.mainGui = mainGui;
    profile.common.printDriver = printDriver;
    profile.common.statusGui = statusGui;
    profile.common.statusHelp = statusHelp;
    profile.common.helpPages = helpPages;
    profile.common.helpPageCount = Pages;
    return profile;
}

}  // namespace older::models
