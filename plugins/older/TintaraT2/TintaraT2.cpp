// The Tintara T2, a variant of the older second line: its descriptor and profile, the Opalis K7's
// with the model's differences.

// The documents generated from models/older/TintaraT2/ and the help pages its help table
// registers.
#include "TintaraT2Documents.h"

#include "../OpalisK6/OpalisK6Profile.h"
#include "../OpalisK7/OpalisK7Profile.h"

extern "C" {
const char* _CorvaneSOVersion = "1.0";
// The display name of a sibling model, as the model's library has always carried it.
const char* _CorvaneSODisplayName = "Opalis K8 Library";
const char* _CorvaneSOInitializeFunction = "InitializeProductPlugin";
int _lib_version = 1;
}

namespace older::models {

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

inline constexpr older::secondline::SecondLineVariant kTintaraT2Variant = [] {
    older::secondline::SecondLineVariant variant = kOpalisK7Variant;
    // Start-up, device status set-up, window state, paper callbacks and page sizes.
    variant.lastNotedPunchUnit = 1;
    variant.finisherBlocks = kTintaraT2FinisherBlocks;
    return variant;
}();

// External, for the tests that compile this file beside the line's code (local to the plugin).
extern const SecondLineProfile kTintaraT2;
constexpr SecondLineProfile kTintaraT2 = [] {
    SecondLineProfile profile = kOpalisK7Profile;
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
    profile.pageSetup = &kTintaraT2PageSetup;
    profile.variant = &kTintaraT2Variant;

    // Special pages: fewer types and other sizes, covers printed on one side, collation on
    // ImageSmoothing.
    profile.common.specialPages = &older::secondline::kTintaraT2SpecialPages;
    profile.common.specialPageSizes = older::secondline::kTintaraT2SpecialPageSizes;
    profile.common.tabStockOption = older::secondline::kTintaraT2TabStockOption;
    return profile;
}();

}  // namespace older::models

extern "C" bool InitializeProductPlugin(GlobalDriverInfo* info)
{
    return older::secondline::InitializeSecondLine(info, older::models::kTintaraT2);
}
