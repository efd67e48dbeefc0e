// The Ravel R7's profile, the one line B's other models are written against.
#pragma once

#include <olderplugin/PrinterBase.h>
#include <olderplugin/Ravel7Line.h>

#include <cstddef>

namespace older::models {

// One toner (its maximum the printer's scale), then six trays, full or empty.
inline constexpr auto kRavelR7Consumables = older::BlackTonerSixTrays(5000, {1, 1, 1, 1, 1, 1});

// The booklet's sheets by FitNewPaperSize index (0, FitNewPaperSizeOff, and 17 on: Letter).
inline constexpr older::FitPaperSize kRavelR7FitPaperSizes[] = {
    {1, "FitNewPaperSizeLetter", 612, 792},    {2, "FitNewPaperSizeLegal", 612, 1008},
    {3, "FitNewPaperSizeIndexcard", 216, 360}, {4, "FitNewPaperSizeStatement", 396, 612},
    {5, "FitNewPaperSizeExecutive", 522, 756}, {6, "FitNewPaperSizeUSFolio", 612, 936},
    {7, "FitNewPaperSizeA4", 595, 842},        {8, "FitNewPaperSizeA5", 420, 595},
    {9, "FitNewPaperSizeA6", 297, 420},        {10, "FitNewPaperSizeISOB5", 499, 709},
    {11, "FitNewPaperSizeB5", 516, 729},       {12, "FitNewPaperSizeCom10Env", 297, 684},
    {13, "FitNewPaperSizeB5Env", 499, 708},    {14, "FitNewPaperSizeC5Env", 459, 649},
    {15, "FitNewPaperSizeDLEnv", 312, 624},    {16, "FitNewPaperSizeMonarchEnv", 279, 540},
};

// Line B has no accounting, delay or status set-up dialog lists and no special pages.
inline constexpr OlderDialogLists kRavelR7DialogLists = {
    .advPaper = ",AdvPaperSize,AdvPaperTray,MediaMismatch,AdvPaperType,",
    .qelPaper = ",QelPaperSize,QelPaperTray,QelMediaMismatch,QelPaperType,",
    .cover = ",AdvCoverOptions,AdvCoverTray,",
    .separator = ",SeparatorType,AdvSeparatorTray,",
    .mainTab = ",Copies,JobType,Duplex,PKeyCollateStaple,PKeyOutputDest,",
    // Without its closing comma, as the host has always been given it.
    .layoutTab = ",N-UpOutlines,PageLayout,Orientation,LayoutDuplex,NUpSetting,ImposeSetting",
    .textOptions =
        ",MarginUnits,TopMargin,BottomMargin,LeftMargin,RightMargin,Orientation,FontName,"
        "FontSize,",
    .advancedTab =
        ",ImageSmoothing,UsePrinterHalftones,PrintSettingsonPage,EdgeToEdgePrinting,JobOffset,"
        "PrintQuality,",
    .customPaperSize = ",PaperUnits,CustomPaperWidth,CustomPaperHeight,",
    .booklet =
        ",GutterValue,CreepValue,BookletFinishing,BookletOptionSetting,BookletCreation,"
        "PageBorders,FitNewPaperSize,",
    .instOpt =
        ",InstOptLowerTrays,InstOptModel,InstOptHardDrive,OutputDeviceMimicCombo,InstOptDuplex,"
        "InstOptFinisher,",
    .accounting = ",",
    .biDiSetup = ",",
    .securePrint = ",",
    .delayPrint = ",",
    .spAddCover = ",",
    .spAddInserts = ",",
    .spAddExceptions = ",",
    .spTabStockSetup = ",",
    .spInsertTabStock = ",",
};

// The Ravel R7's profile without its documents (each model's own: WithModelDocuments).
// The job type dialogs' names, which their OK checks as the proof print's (the saved job's entry
// takes fewer characters still); a model whose job printed without the window reads the name
// names its own table.
inline constexpr TypedText kRavelR7TypedTexts[] = {
    {"SavedFilename", kest::uikit::kProofNameCharacters, TypedTextCheck::Dialog, false},
    {"ProofJobName", kest::uikit::kProofNameCharacters, TypedTextCheck::Dialog, false},
    {"PersonalJobName", kest::uikit::kProofNameCharacters, TypedTextCheck::Dialog}};

inline constexpr Ravel7LineProfile kRavelR7Profile = {
    .common =
        {
            .familyName = "Corvane Ravel",
            .jobTargetProperty = "WidgetTextRaw",
            .titleInPrintModes = false,
            .plainModelLabel = true,
            .deviceMimic = "icon/kv_RavelR12/DeviceMimic.gif",
            .privateArc = "1.3.6.1.4.1.64999",
            .statusBlockMimic = "icon/kv_RavelR12/DeviceMimic.gif",
            .consoleTextWithoutAlerts = false,
            .consumables = kRavelR7Consumables,
            .customSizeIndex = 16,
            .typeMenuGroup = "SMType_Auto",
            .sizeMenuGroup = "SMSize_Letter",
            .advPaperTabSet = "Adv Paper Tab Set",
            .securePasscode = older::printerbase::kSecurePasscodes,
            .typedTexts = kRavelR7TypedTexts,
            // The personal saved job's passcode goes out in clear, in a PostScript string.
            .savedJobPasscode = kFirstLinePasscodes,
            .dialogLists = kRavelR7DialogLists,
            .updateConsumableInfo = older::ravel7line::UpdateConsumableInfo,
            .updateOffTabConsumableStatus = older::ravel7line::UpdateOffTabConsumableStatus,
        },
    .copyrightNotice = {"Copyright \u00a9 Corvane Corporation. All rights reserved.",
                        "Copyright &#169; Corvane Corporation. All rights reserved."},
    .trademarkNotice =
        {"Corvane\u00ae and Ravel\u2122 are trademarks of the Corvane Corporation.",
         "Corvane&#174; and Ravel&#8482; are trademarks of the Corvane Corporation."},
    .levelPictures = {"_Unknown.gif",
                      {"-Empty.gif", "-1-24.gif", "-25-49.gif", "-50-74.gif", "-75-99.gif",
                       "-Full.gif"}},
    .textTabList =
        ",MarginUnits,TopMargin,BottomMargin,LeftMargin,RightMargin,Orientation,FontName,FontSize,",
    .jobNameFromDialogs = true,
    .fitPaperSizes = kRavelR7FitPaperSizes,
    .textTabDefault = SetTextTabDefault,
};

// The profile with the model's generated documents and the help pages its help table registers.
template <std::size_t Pages>
constexpr Ravel7LineProfile WithModelDocuments(Ravel7LineProfile profile,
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
