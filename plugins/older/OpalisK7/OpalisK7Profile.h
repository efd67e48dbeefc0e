// The Opalis K7's profile: the Opalis K6's with the variant's differences; the Tintara T2 is
// written against it. The documents and help pages are the including plugin's own (its generated
// documents header comes first, then the Opalis K6's profile).
#pragma once

#include <olderplugin/SecondLine.h>
#include <olderplugin/SecondLineVariant.h>
#include <olderplugin/VariantDialogs.h>
#include <olderplugin/VariantPrintRoad.h>
#include <olderplugin/VariantStatusWindow.h>
#include <olderplugin/VariantWindow.h>

#include <iterator>

#include "OpalisK7SpecialPages.h"

namespace older::models {

// The PJL-comment ticket, the print road and the booklet dialog
// The colour-mode lines end without ";".
inline constexpr const char* kOpalisK7ColorModeLines[] = {
    "@PJL COMMENT OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_AUTOMATIC\n",
    "@PJL COMMENT OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE\n",
};
// PrintQuality: enhanced, standard, toner saver.
inline constexpr const char* kOpalisK7PrintModes[] = {"PREMIUM", "STANDARD", "DRAFT"};
// The finishers from 3 (FinisherProf, FinisherLPF, FinisherLPFCZFold) have the booklet maker.
inline constexpr int kOpalisK7BookletMakers[] = {3, 4, 5};
// PrintingOptimizations: off prints for speed, on for economy.
inline constexpr const char* kOpalisK7PrintAspectLines[] = {
    "@PJL COMMENT OID_ATT_PRINT_ASPECT OID_VAL_PRINT_FOR_SPEED;\r\n",
    "@PJL COMMENT OID_ATT_PRINT_ASPECT OID_VAL_PRINT_FOR_ECONOMY;\r\n",
};
// SeparatorColor: the printer's default, the twelve colours, seven custom colours, then "Other".
inline constexpr const char* kOpalisK7SeparatorColors[] = {
    "Unspecified", "System-Default", "White",   "Blue",    "Yellow",  "Green",
    "Pink",        "Clear",          "Ivory",   "Gray",    "Buff",    "Goldenrod",
    "Red",         "Orange",         "Custom1", "Custom2", "Custom3", "Custom4",
    "Custom5",     "Custom6",        "Custom7", "Other",
};
static_assert(std::size(kOpalisK7SeparatorColors) == 22);
inline constexpr older::PjlCommentDialect kOpalisK7Ticket = {
    .colorModeLines = kOpalisK7ColorModeLines,
    .printModes = kOpalisK7PrintModes,
    .lastFeature = "PrintingOptimizations",
    .lastLines = kOpalisK7PrintAspectLines,
    .separatorColors = kOpalisK7SeparatorColors,
};
inline constexpr const char* kOpalisK7PageDevice[] = {
    "/Collate true",
    "/FaceUpDown true",
    "/Jog 3",
    "/MediaType (Unspecified)",
    "/MediaColor (Unspecified)",
    "/Staple 0",
    "/Punch 0",
    "/Booklet false",
    "/LeadingEdge 2",
    "/Fold 0",
    "/Duplex false",
    "/Tumble false",
    "/MediaPosition null",
    "/ManualFeed false",
    "/OutputType null",
    "/PageSize [612 792]",
    "/ImagingBBox null",
    "/NumCopies 1",
};

// a2ps media: the line's with the model's sizes and names; Letter is 612 x 791, and B5 has
// ISOB5's size, so there is no ISOB5 row.
inline constexpr auto kOpalisK7A2psMedia = older::firstline::ChangedA2psMedia<52>(
    {
        {0, {612, 791, "Letter"}},
        {3, {612, 1009, "Legal"}},
        {6, {284, 419, "Postcard100x148"}},
        {9, {289, 432, "Postcard4x6"}},
        {12, {360, 504, "5x7"}},
        {15, {419, 567, "Postcard148x200"}},
        {16, {425, 595, "A5"}},
        {17, {499, 709, "B5"}},
        {22, {612, 935, "Folio"}},
        {23, {632, 842, "A4Oversized"}},
        {24, {649, 791, "9x11"}},
        {25, {709, 1002, "B4"}},
        {27, {864, 1296, "OversizedTabloid"}},
    },
    51);

// Start-up, device status set-up, window state, paper callbacks and page sizes.
// Two black supplies on one status picture, three colours, then five trays.
inline constexpr OlderConsumable kOpalisK7Consumables[] = {
    {1, "icon/Vantrel/Status_Color_Black", "BlackToner1", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 0, 30000},
    {1, "icon/Vantrel/Status_Color_Black", "BlackToner1", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 1, 30000},
    {1, "icon/Vantrel/Status_Color_Cyan", "CyanToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 2, 34000},
    {1, "icon/Vantrel/Status_Color_Magenta", "MagentaToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 3, 32000},
    {1, "icon/Vantrel/Status_Color_Yellow", "YellowToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 4, 34000},
    {2, "icon/Vantrel/Status_Tray1", "Tray1", "prtInputName", "prtInputCurrentLevel", 0, 500},
    {2, "icon/Vantrel/Status_Tray2", "Tray2", "prtInputName", "prtInputCurrentLevel", 1, 500},
    {2, "icon/Vantrel/Status_Tray3", "Tray3", "prtInputName", "prtInputCurrentLevel", 2, 870},
    {2, "icon/Vantrel/Status_Tray4", "Tray4", "prtInputName", "prtInputCurrentLevel", 3, 1140},
    {2, "icon/Vantrel/Status_Tray5", "Tray5", "prtInputName", "prtInputCurrentLevel", 4, 250},
};

// The help buttons of the notebook pages; the colour options page opens none.
inline constexpr const char* kOpalisK7PageHelpButtons[] = {
    "Main Help Button",   "Special Pages Help Button", nullptr,
    "Layout Help Button", "Advanced Help Button",      "InstOpt Help Button",
};

inline constexpr OlderDialogLists kOpalisK7DialogLists = [] {
    OlderDialogLists lists = kOpalisK6DialogLists;
    lists.accounting =
        ",JBAEnabled,AcctPrompt,SaveAcctCodes,ConcealUserID,ConcealAccount,DefUserID,"
        "DefUserPasscode,DefAcctID,";
    lists.advancedTab = ",BannerPage,JobOffset,PKeyCollateStaple,FaceUpDown,PrintingOptimizations,";
    lists.cover =
        ",SPCoverOptions,CFSize_JobSize,CFType_AutoType,CFColor_AutoColor,SPFCoverPrintingOptions,"
        "CBSize_JobSize,CBType_AutoType,CBColor_AutoColor,SPBCoverPrintingOptions,";
    lists.instOpt =
        ",InstOptModel,InstOptLowerTrays,InstOptHardDrive,InstOptDuplex,InstOptFinisher,";
    lists.mainTab =
        ",Copies,JobType,Duplex,PrintQuality,PKeyStapleVisible,PKeyPunchVisible,FoldOptions,"
        "PKeyOutputDest,MediaMimic,MediaOverlay,ColorMode,PrintSettingsOnPage,"
        "FinishingSelection_NoStaple,FinishingSelection_NoPunch,FinishingSelection_NoFold,";
    lists.spAddCover =
        ",SPCoverOptions,CFSize_JobSize,CFColor_AutoColor,CFType_AutoType,SPFCoverPrintingOptions,"
        "CBSize_JobSize,CBColor_AutoColor,CBType_AutoType,SPBCoverPrintingOptions,";
    lists.spAddInserts =
        ",SPAddInsertOptions,InsertQuantity,InsertedPages,InsertSize_JobSize,"
        "InsertColor_AutoColor,InsertType_AutoType,";
    lists.spAddExceptions =
        ",ExceptionPages,ExceptionDuplex,ExceptionColor_AutoColor,ExceptionType_AutoType,"
        "ExceptionSize_JobSize,";
    lists.spTabStockSetup = ",NumberInSequence,";
    lists.spInsertTabStock = ",NumberInSequence2,";
    return lists;
}();

// The booklet's sheets by FitNewPaperSize option, in the order of the size menu.
inline constexpr older::FitPaperSize kOpalisK7FitSizes[] = {
    {1, "FitNewPaperSizeLetter", 612, 791},
    {2, "FitNewPaperSizeLegal", 612, 1009},
    {3, "FitNewPaperSizeTabloid", 792, 1225},
    {4, "FitNewPaperSizePostcard4x6", 289, 432},
    {5, "FitNewPaperSizePostcard4.5x6", 324, 432},
    {6, "FitNewPaperSize5x7", 360, 504},
    {7, "FitNewPaperSizeStatement", 396, 612},
    {8, "FitNewPaperSizeExecutive", 522, 756},
    {9, "FitNewPaperSize8x10", 576, 720},
    {10, "FitNewPaperSizeFolio", 612, 935},
    {11, "FitNewPaperSize9x11", 649, 791},
    {12, "FitNewPaperSizeOversizedTabloid", 864, 1296},
    {13, "FitNewPaperSize12x19", 864, 1368},
    {14, "FitNewPaperSize13x19", 936, 1368},
    {15, "FitNewPaperSizeA4", 595, 842},
    {16, "FitNewPaperSizeA3", 842, 1191},
    {17, "FitNewPaperSizeA4Oversized", 632, 842},
    {18, "FitNewPaperSizeA5", 425, 595},
    {19, "FitNewPaperSizeA6", 297, 420},
    {20, "FitNewPaperSizeB4", 709, 1002},
    {21, "FitNewPaperSizeB5", 499, 709},
    {22, "FitNewPaperSizeB6", 354, 499},
    {23, "FitNewPaperSizeJISB4", 729, 1032},
    {24, "FitNewPaperSizeJISB5", 516, 729},
    {25, "FitNewPaperSizeJISB6", 363, 516},
    {26, "FitNewPaperSizePostcard100x148", 284, 419},
    {27, "FitNewPaperSizePostcard148x200", 419, 567},
    {28, "FitNewPaperSize215x315", 609, 893},
    {29, "FitNewPaperSizeSRA3", 907, 1276},
    {30, "FitNewPaperSizeC4Env", 649, 918},
    {31, "FitNewPaperSizeC5Env", 459, 649},
};

// A page size stands in the paper codes as a put into the job's single page-device dictionary.
inline constexpr const char* kVariantPageSizePatterns[] = {
    "corvane$setpagedevice /PageSize [%f %f] put"};
inline constexpr older::PageSizeCodeForm kVariantPageSizeCode = {
    .customPrefix = "corvane$setpagedevice /PageSize [",
    .customSuffix = "] put",
    .readPatterns = kVariantPageSizePatterns,
};

// The line's page set-up with the variant's page size code and booklet sheets (set when the
// program starts; the line's tables are constant before that).
inline const older::PageSetupProfile kOpalisK7PageSetup = [] {
    older::PageSetupProfile setup = older::kSecondLinePageSetup;
    setup.pageSize = kVariantPageSizeCode;
    setup.fitPaperSizes = kOpalisK7FitSizes;
    setup.otherFitWidth = 612;
    setup.otherFitHeight = 791;
    return setup;
}();

// Without, then with the output bin; the booklet maker's finishers show its block alone.
inline constexpr older::secondline::VariantFinisherBlocks kOpalisK7FinisherBlocks[] = {
    {0, 0, 1}, {0, 0, 1}, {1, 0, 1}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0},
};

// The finishing picture's clicks: no finishing, 1, 2 and 4 staples, 2, 3 and 4 holes, bi-fold,
// C-fold, Z-fold and Z-fold half sheet.
inline constexpr older::secondline::VariantFinishingStep kOpalisK7FinishingCycle[] = {
    {0, 0, 0, 0},  {1, 0, 0, 1},  {2, 0, 0, 5},  {3, 0, 0, 9},  {0, 1, 0, 13}, {0, 2, 0, 14},
    {0, 3, 0, 15}, {0, 0, 1, 16}, {0, 0, 2, 17}, {0, 0, 3, 18}, {0, 0, 4, 19},
};

// The supplies list's level pictures: suffixes of each consumable's picture prefix.
inline constexpr older::secondline::VariantLevelPictures kOpalisK7LevelPictures = {
    .unknown = "_Unknown.gif",
    .bands = {"-Empty.gif", "-1-24.gif", "-25-49.gif", "-50-74.gif", "-75-99.gif", "-Full.gif"},
};

inline constexpr older::secondline::SecondLineVariant kOpalisK7Variant = [] {
    older::secondline::SecondLineVariant variant;
    // Start-up, device status set-up, window state, paper callbacks and page sizes.
    variant.acctColorDialogList = ",AcctColorModeSwitch,";
    variant.firstNotedPunchUnit = 1;
    variant.lastNotedPunchUnit = 2;
    variant.finisherBlocks = kOpalisK7FinisherBlocks;
    variant.finishingMenusAtStart = true;
    variant.colorOptionsSummary = false;
    variant.statusFromTargetAddress = true;
    variant.statusOffButton = true;
    variant.readsDiskState = true;
    // The PJL-comment ticket and the print road.
    variant.ticket = &kOpalisK7Ticket;
    variant.pageDeviceDefaults = kOpalisK7PageDevice;
    variant.faxBlockAfterHeader = true;
    variant.printRoad = older::secondline::RunVariantPrintRoad;
    variant.jobTypeCheck = older::secondline::VariantJobTypeCheck;
    // Job type dialogs, finishing menus, the status window's levels: two black supplies first,
    // then cyan, magenta, yellow and the trays.
    variant.stapleFeature = "PKeyStapleVisible";
    variant.punchFeature = "PKeyPunchVisible";
    variant.finishingCycle = kOpalisK7FinishingCycle;
    variant.blackPairAveraged = true;
    variant.firstTrayPosition = 5;
    variant.levelPicturesStopAtUnreadable = true;
    variant.tonerTooltipCapacity = 0;
    variant.levelPictures = kOpalisK7LevelPictures;
    // The main window's finishing menus and picture, finisher blocks, Defaults and paper type.
    variant.presetFinishingMenus = older::secondline::PresetVariantFinishingMenus;
    variant.finishingMenuChosen = older::secondline::VariantBMStapling;
    variant.finishingPictureClicked = older::secondline::VariantFinishingMimic;
    variant.finisherChosen = older::secondline::VariantFinisherChosen;
    variant.setDefaults = older::secondline::SetVariantDefaults;
    variant.paperTypeChosen = older::secondline::VariantPaperTypeChosen;
    return variant;
}();

inline constexpr SecondLineProfile kOpalisK7Profile = [] {
    SecondLineProfile profile = kOpalisK6Profile;
    // Start-up, device status set-up, window state, paper callbacks and page sizes.
    profile.common.familyName = "Corvane Tintara";
    profile.common.namesSavedJobUser = true;
    profile.common.showsJobTarget = true;
    profile.common.jobTargetProperty = "WidgetTextRaw";
    profile.common.removedOptions = ",MonoColorMode,PageLayout,";
    profile.common.deviceMimic = "icon/kv_OpalisK7/5Tray_CatchTray_DeviceMimic.gif";
    profile.common.statusBlockMimic = "icon/kv_OpalisK7/5Tray_CatchTray_DeviceMimic.gif";
    profile.common.setupKeepsDialogOnFailure = true;
    profile.common.consumables = kOpalisK7Consumables;
    profile.common.customSizeIndex = 31;
    profile.common.customSizeOpensDialog = false;
    profile.common.sizeMenuGroup = "SMSize_Letter";
    profile.common.typeMenuGroup = "SMType_AutoType";
    profile.common.finisherCount = 6;
    profile.common.pageHelpButtons = kOpalisK7PageHelpButtons;
    profile.common.dialogLists = kOpalisK7DialogLists;
    profile.common.instOptDialogFeatures =
        ",InstOptLowerTrays,InstOptFinisher,HolePunchUnits,InstOptLanFax,InstOptJobStorage,";
    profile.common.securePasscode = older::secondline::kVariantSecurePasscodes;
    // The saved job's name and folder go between the quotes of the PJL-comment ticket.
    profile.common.typedTexts = older::firstline::kTypedTexts;
    profile.common.securePasscodeMessages = older::secondline::kVariantSecurePasscodeMessages;
    profile.pageSetup = &kOpalisK7PageSetup;
    profile.variant = &kOpalisK7Variant;
    // The print road and the booklet dialog: the finishers from 3 (FinisherProf, FinisherLPF,
    // FinisherLPFCZFold) have the booklet maker's block.
    profile.common.fontFromFeatures = true;
    profile.common.a2psMedia = kOpalisK7A2psMedia;
    profile.common.bookletMakerFinishers = kOpalisK7BookletMakers;
    profile.common.bookletDialog = {290, 330, 245, 425, 350};
    // The saved job dialog, finishing menus that follow a loaded settings file, the status
    // displays' levels.
    profile.common.openSavedJobDialog = older::secondline::OpenVariantSavedJobDialog;
    profile.common.settingsLoaded = older::secondline::SetBMFinishingOpts;
    profile.common.updateConsumableInfo = older::secondline::VariantUpdateConsumableInfo;
    profile.common.updateOffTabConsumableStatus =
        older::secondline::VariantUpdateOffTabConsumableStatus;
    profile.common.tonerStatusTooltip = older::secondline::VariantTonerStatusTooltip;

    // Special pages: menus from "Use Job Setting", pre-cut tabs, the collation lock, the media
    // tables and the dialogs' lists.
    profile.common.specialPages = &kOpalisK7SpecialPages;
    profile.common.specialPageSizes = kOpalisK7SpecialPageSizes;
    profile.common.tabStockOption = kOpalisK7TabStockOption;
    profile.common.dialogLists.spAddCover = older::secondline::kVariantAddCoverList;
    profile.common.dialogLists.spAddInserts = older::secondline::kVariantAddInsertsList;
    profile.common.dialogLists.spAddExceptions = older::secondline::kVariantAddExceptionsList;
    profile.common.dialogLists.spTabStockSetup = older::firstline::kDialogLists.spTabStockSetup;
    profile.common.dialogLists.spInsertTabStock = older::firstline::kDialogLists.spInsertTabStock;
    return profile;
}();

}  // namespace older::models
