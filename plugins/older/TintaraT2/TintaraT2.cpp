// The Tintara T2, a variant of the older second line: its profile, the Opalis K7's
// with the model's differences.

// The documents generated from models/older/TintaraT2/ and the help pages its help table
// registers.
#include "TintaraT2Documents.h"

#include "../OpalisK6/OpalisK6Profile.h"
#include "../OpalisK7/OpalisK7Profile.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace older::models {

// The PJL-comment ticket, the print road and the booklet dialog
// Only FinisherHVFBM has the booklet maker.
inline constexpr int kTintaraT2BookletMakers[] = {3};
inline constexpr const char* kTintaraT2ColorModeLines[] = {
    "@PJL COMMENT OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_AUTOMATIC;\n",
    "@PJL COMMENT OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE;\n",
};
// PrintQuality: photo, enhanced, standard, fast.
inline constexpr const char* kTintaraT2PrintModes[] = {"PREMIUM", "STANDARD", "DRAFT",
                                                       "FAST_COLOR"};
// PaperCompensation: the anti-wrinkle line.
inline constexpr const char* kTintaraT2AntiWrinkleLines[] = {
    "@PJL COMMENT OID_ATT_ANTI_WRINKLE OID_VAL_ANTI_WRINKLE_OFF;\n",
    "@PJL COMMENT OID_ATT_ANTI_WRINKLE OID_VAL_ANTI_WRINKLE_ON;\n",
};
inline constexpr older::PjlCommentDialect kTintaraT2Ticket = {
    .colorModeLines = kTintaraT2ColorModeLines,
    .printModes = kTintaraT2PrintModes,
    .feedEdgeWithFold = true,
    .lastFeature = "PaperCompensation",
    .lastLines = kTintaraT2AntiWrinkleLines,
    .separatorColors = kOpalisK7SeparatorColors,
};
// The Opalis K7's, face up and leading edge 1.
inline constexpr auto kTintaraT2PageDevice = [] {
    std::array<const char*, std::size(kOpalisK7PageDevice)> entries{};
    std::copy(std::begin(kOpalisK7PageDevice), std::end(kOpalisK7PageDevice), entries.begin());
    entries[1] = "/OutputFaceUp true";  // for "/FaceUpDown true"
    entries[8] = "/LeadingEdge 1";      // for "/LeadingEdge 2"
    return entries;
}();
// a2ps media: the line's with the tab sheet in place of the oversized A4.
inline constexpr auto kTintaraT2A2psMedia =
    older::firstline::ChangedA2psMedia<53>({{23, {638, 842, "A4Tab"}}});

// Start-up, device status set-up, window state, paper callbacks and page sizes.
// Four toners in per cent, then four trays.
inline constexpr long long kTintaraT2TonerFullLevels[] = {100};
inline constexpr OlderConsumable kTintaraT2Consumables[] = {
    {1, "icon/Vantrel/Status_Color_Black", "BlackToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 0, 100},
    {1, "icon/Vantrel/Status_Color_Cyan", "CyanToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 1, 100},
    {1, "icon/Vantrel/Status_Color_Magenta", "MagentaToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 2, 100},
    {1, "icon/Vantrel/Status_Color_Yellow", "YellowToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 3, 100},
    {2, "icon/Vantrel/Status_Tray1", "Tray1", "prtInputName", "prtInputCurrentLevel", 0, 550},
    {2, "icon/Vantrel/Status_Tray2", "Tray2", "prtInputName", "prtInputCurrentLevel", 1, 550},
    {2, "icon/Vantrel/Status_Tray3", "Tray3", "prtInputName", "prtInputCurrentLevel", 2, 2100},
    {2, "icon/Vantrel/Status_Tray4", "Tray4", "prtInputName", "prtInputCurrentLevel", 3, 100},
};

// The colour options page has a help button of its own.
inline constexpr const char* kTintaraT2PageHelpButtons[] = {
    "Main Help Button",   "Special Pages Help Button", "ColorOptions Help Button",
    "Layout Help Button", "Advanced Help Button",      "InstOpt Help Button",
};

inline constexpr OlderDialogLists kTintaraT2DialogLists = [] {
    OlderDialogLists lists = kOpalisK7DialogLists;
    lists.advancedTab =
        ",BannerPage,JobOffset,ImageSmoothing,FaceUpDown,sRGBNeutralGrays,PaperCompensation,";
    lists.booklet =
        ",GutterValue,CreepValue,BookletFinishing,BookletOptionSetting,BookletCreation,"
        "PageBorders,FitNewPaperSize,EdgeToEdgePrinting,";
    lists.instOpt =
        ",InstOptModel,InstOptLowerTrays,InstOptHardDrive,InstOptDuplex,InstOptFinisher,"
        "HolePunchUnits,InstOptLanFax,InstOptSavedJob,";
    lists.mainTab =
        ",Copies,JobType,Duplex,PrintQuality,PKeyCollateStaple,PKeyOutputDest,MediaMimic,"
        "MediaOverlay,ColorMode,PrintSettingsOnPage,FinishingSelection_NoStaple,"
        "FinishingSelection_NoPunch,FinishingSelection_NoFold,";
    return lists;
}();

inline constexpr older::FitPaperSize kTintaraT2FitSizes[] = {
    {1, "FitNewPaperSizeLetter", 612, 791},    {2, "FitNewPaperSizeLegal", 612, 1009},
    {3, "FitNewPaperSizeTabloid", 792, 1225},  {4, "FitNewPaperSizeStatement", 396, 612},
    {5, "FitNewPaperSizeExecutive", 522, 756}, {6, "FitNewPaperSizeFolio", 612, 935},
    {7, "FitNewPaperSize9x11", 649, 791},      {8, "FitNewPaperSizeOversizedTabloid", 864, 1296},
    {9, "FitNewPaperSizeA4", 595, 842},        {10, "FitNewPaperSizeA3", 842, 1191},
    {11, "FitNewPaperSizeTabA4", 638, 842},    {12, "FitNewPaperSizeA5", 425, 595},
    {13, "FitNewPaperSizeB4", 709, 1002},      {14, "FitNewPaperSizeB5", 499, 709},
    {15, "FitNewPaperSizeJISB4", 729, 1032},   {16, "FitNewPaperSizeJISB5", 516, 729},
    {17, "FitNewPaperSizeSRA3", 907, 1276},    {18, "FitNewPaperSizeC4Env", 649, 918},
    {19, "FitNewPaperSizeC5Env", 459, 649},    {20, "FitNewPaperSizeDLEnv", 312, 624},
    {21, "FitNewPaperSizeEnv6x9", 432, 648},   {22, "FitNewPaperSizeEnv9x12", 648, 864},
    {23, "FitNewPaperSizeCom10Env", 297, 684},
};

inline const older::PageSetupProfile kTintaraT2PageSetup = [] {
    older::PageSetupProfile setup = kOpalisK7PageSetup;
    setup.fitPaperSizes = kTintaraT2FitSizes;
    setup.otherFitHeight = 792;
    return setup;
}();

// Without, then with the output bin; the two high-volume finishers show the booklet block alone.
inline constexpr older::secondline::VariantFinisherBlocks kTintaraT2FinisherBlocks[] = {
    {0, 0, 1},
    {1, 0, 1},
    {1, 1, 0},
    {1, 1, 0},
};

// The finishing picture's clicks: no finishing, 1, 2 and 4 staples, hole punch, bi-fold, C-fold
// and Z-fold.
inline constexpr older::secondline::VariantFinishingStep kTintaraT2FinishingCycle[] = {
    {0, 0, 0, 0}, {1, 0, 0, 1}, {2, 0, 0, 3}, {3, 0, 0, 5},
    {0, 1, 0, 7}, {0, 0, 1, 8}, {0, 0, 2, 9}, {0, 0, 3, 10},
};

// The special pages
// The Tintara T2's covers may also be printed on one side.
inline constexpr const char* kTintaraT2CoverPrintingWords[] = {
    "Blank or Pre-Printed", "Print on Side 1", "Print on Side 2", "Print on Both Sides"};
inline constexpr const char* kTintaraT2CoverTypeKeywords[] = {"print-none", "print-front",
                                                              "print-back", "print-both"};

// The Tintara T2 staples with PKeyCollateStaple and collates with ImageSmoothing.
inline constexpr OlderSpecialPages kTintaraT2SpecialPages = [] {
    OlderSpecialPages line = kOpalisK7SpecialPages;
    line.typeRows = older::secondline::kVariantTypeRows;
    line.coverPrintingWords = kTintaraT2CoverPrintingWords;
    line.coverTypeKeywords = kTintaraT2CoverTypeKeywords;
    line.collationLock = "ImageSmoothing";
    return line;
}();

// The pre-cut tabs option of the type menus.
inline constexpr int kTintaraT2TabStockOption = 4;

// The sizes of the menus, in menu order after "Use Job Setting", in millimetres.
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

inline constexpr older::secondline::SecondLineVariant kTintaraT2Variant = [] {
    older::secondline::SecondLineVariant variant = kOpalisK7Variant;
    // Start-up, device status set-up, window state, paper callbacks and page sizes.
    variant.lastNotedPunchUnit = 1;
    variant.finisherBlocks = kTintaraT2FinisherBlocks;
    // The PJL-comment ticket and the print road: the fax lines once.
    variant.ticket = &kTintaraT2Ticket;
    variant.pageDeviceDefaults = kTintaraT2PageDevice;
    variant.faxBlockAfterHeader = false;
    // Job type dialogs, finishing menus, the status window's levels: one black toner, three
    // colours of capacity 100, then the trays; the level pictures go on past an unreadable one.
    variant.stapleFeature = "PKeyCollateStaple";
    variant.punchFeature = "PKeyPunchFold";
    variant.finishingCycle = kTintaraT2FinishingCycle;
    variant.blackPairAveraged = false;
    variant.firstTrayPosition = 4;
    variant.levelPicturesStopAtUnreadable = false;
    variant.tonerTooltipCapacity = 100;
    return variant;
}();

// External: the plugin's generated entry and the line's tests name it.
extern const SecondLineProfile kTintaraT2;
constexpr SecondLineProfile kTintaraT2 = [] {
    SecondLineProfile profile = WithModelDocuments(
        kOpalisK7Profile, &olderdocs::TintaraT2::pMainGuiXMLData,
        &olderdocs::TintaraT2::pPrintDriverXMLData, &olderdocs::TintaraT2::pM5BiDiStatusXMLData,
        olderdocs::TintaraT2::kHelpPages, &olderdocs::TintaraT2::pBiDiStatusHelp);
    // Start-up, device status set-up, window state, paper callbacks and page sizes.
    profile.common.removedOptions = ",MonoColorMode,PageLayout,FaceUpDown,";
    profile.common.deviceMimic = "icon/kv_TintaraT2/5Tray_HVF_Inserter_DeviceMimic.gif";
    profile.common.statusBlockMimic = "icon/kv_TintaraT2/5Tray_HVF_Inserter_DeviceMimic.gif";
    profile.common.consumables = kTintaraT2Consumables;
    profile.common.tonerFullLevels = kTintaraT2TonerFullLevels;
    profile.common.customSizeIndex = 23;
    profile.common.finisherCount = 4;
    profile.common.pageHelpButtons = kTintaraT2PageHelpButtons;
    profile.common.dialogLists = kTintaraT2DialogLists;
    profile.common.instOptDialogFeatures =
        ",InstOptSavedJob,InstOptLowerTrays,InstOptFinisher,HolePunchUnits,InstOptLanFax,"
        "InstOptJobStorage,";
    profile.pageSetup = &kTintaraT2PageSetup;
    profile.variant = &kTintaraT2Variant;
    // The print road and the booklet dialog: the text options are the Opalis K6's; only
    // FinisherHVFBM (3) has the booklet maker's block; OK with edge-to-edge printing sets the
    // margins.
    profile.common.fontFromFeatures = false;
    profile.common.a2psMedia = kTintaraT2A2psMedia;
    profile.common.bookletMakerFinishers = kTintaraT2BookletMakers;
    profile.common.bookletDialog = {290, 390, 305, 485, 410};
    profile.common.bookletEdgeToEdgeMargin = 0.19f;
    // A loaded settings file leaves the finishing menus as they were.
    profile.common.settingsLoaded = nullptr;

    // Special pages: fewer types and other sizes, covers printed on one side, collation on
    // ImageSmoothing.
    profile.common.specialPages = &kTintaraT2SpecialPages;
    profile.common.specialPageSizes = kTintaraT2SpecialPageSizes;
    profile.common.tabStockOption = kTintaraT2TabStockOption;
    return profile;
}();

}  // namespace older::models
