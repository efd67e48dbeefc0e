// The Opalis K8, a variant of the older second line: its profile, the Opalis K7's with the
// model's differences.

// The documents generated from models/older/OpalisK8/ and the help pages its help table
// registers.
#include "OpalisK8Documents.h"

#include <basekit/Logging.h>
#include <olderplugin/ColourAccounting.h>

#include "../OpalisK6/OpalisK6Profile.h"
#include "../OpalisK7/OpalisK7Profile.h"

namespace older::models {

// Start-up, device status set-up, window state, paper callbacks and page sizes.
// Four toners on a full scale of 2500, then four trays: the first of 100 sheets, the others of
// 500.
inline constexpr OlderConsumable kOpalisK8Consumables[] = {
    {1, "icon/Vantrel/Status_Color_Black", "BlackToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 0, 2500},
    {1, "icon/Vantrel/Status_Color_Cyan", "CyanToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 1, 2500},
    {1, "icon/Vantrel/Status_Color_Magenta", "MagentaToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 2, 2500},
    {1, "icon/Vantrel/Status_Color_Yellow", "YellowToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 3, 2500},
    {2, "icon/Vantrel/Status_Tray1", "Tray1", "prtInputName", "prtInputCurrentLevel", 0, 100},
    {2, "icon/Vantrel/Status_Tray2", "Tray2", "prtInputName", "prtInputCurrentLevel", 1, 500},
    {2, "icon/Vantrel/Status_Tray3", "Tray3", "prtInputName", "prtInputCurrentLevel", 2, 500},
    {2, "icon/Vantrel/Status_Tray4", "Tray4", "prtInputName", "prtInputCurrentLevel", 3, 500},
};

// The dialogs' feature lists: the main tab without the finishing menus, the advanced tab with
// image smoothing, the installable options with the model and punch unit, the special pages'
// lists with the pre-cut tabs' margin shift; none for the secure and delay dialogs.
inline constexpr OlderDialogLists kOpalisK8DialogLists = [] {
    OlderDialogLists lists = kOpalisK7DialogLists;
    lists.mainTab =
        ",Copies,JobType,Duplex,PrintQuality,PKeyCollateStaple,PKeyOutputDest,MediaMimic,"
        "MediaOverlay,PrintSettingsOnPage,ColorMode,";
    lists.advancedTab = ",BannerPage,JobOffset,ImageSmoothing,PrintingOptimizations,";
    lists.instOpt =
        ",InstOptModel,InstOptLowerTrays,InstOptHardDrive,InstOptDuplex,InstOptFinisher,"
        "HolePunchUnits,";
    lists.spAddCover =
        ",SPCoverOptions,CFSize_JobSize,CFColor_AutoColor,CFType_AutoType,SPFCoverPrintingOptions,"
        "CBSize_JobSize,CBColor_AutoColor,CBType_AutoType,SPBCoverPrintingOptions,";
    lists.spAddInserts =
        ",SPAddInsertOptions,InsertQuantity,InsertedPages,InsertSize_JobSize,"
        "InsertColor_AutoColor,InsertType_AutoType,";
    lists.spAddExceptions = ",ExceptionPages,ExceptionDuplex,";
    lists.spTabStockSetup = ",NumberInSequence,TabMarginShift,TabMarginShiftCustomUnit,";
    lists.spInsertTabStock = ",NumberInSequence2,TabMarginShift,";
    // No secure or delay dialog list: the job type's dialogs open with nothing remembered, and
    // the delay dialog's Cancel keeps the time as it stands.
    lists.securePrint = ",";
    lists.delayPrint = ",";
    return lists;
}();

// Standard and network accounting in the PJL-comment form, set up by boxes: the defaults' or the
// prompt's made sensitive by the prompt policy.
inline constexpr older::ColourAccountingProfile kOpalisK8Accounting = [] {
    older::ColourAccountingProfile form = older::kPjlCommentAccounting;
    form.checkAccountingSystem = older::colouraccounting::SetUpByInfoBoxes;
    return form;
}();

// The PJL-comment ticket: the print aspect right after the start sheet (economy, then speed), the
// Opalis K7's colour-mode lines and separator colours, two print modes.
inline constexpr const char* kOpalisK8PrintModes[] = {"PREMIUM", "STANDARD"};
inline constexpr const char* kOpalisK8PrintAspectLines[] = {
    "@PJL COMMENT OID_ATT_PRINT_ASPECT OID_VAL_PRINT_ASPECT_PRINT_FOR_ECONOMY;\n",
    "@PJL COMMENT OID_ATT_PRINT_ASPECT OID_VAL_PRINT_ASPECT_PRINT_FOR_SPEED;\n",
};
inline constexpr older::PjlCommentDialect kOpalisK8Ticket = {
    .colorModeLines = kOpalisK7ColorModeLines,
    .printModes = kOpalisK8PrintModes,
    .lastFeature = "PrintingOptimizations",
    .lastLines = kOpalisK8PrintAspectLines,
    .lastLineAfterStartSheet = true,
    .separatorColors = kOpalisK7SeparatorColors,
};

// The output bin without, then with the finisher; the finishing blocks stay as the window has
// them, and a further option changes nothing.
inline constexpr older::secondline::VariantFinisherBlocks kOpalisK8FinisherBlocks[] = {
    {0, -1, -1},
    {1, -1, -1},
};

inline constexpr older::secondline::SecondLineVariant kOpalisK8Variant = [] {
    older::secondline::SecondLineVariant variant = kOpalisK7Variant;
    // Start-up: no finishing menus to preset; the status window set up once the address entry
    // became the target address.
    variant.finishingMenusAtStart = false;
    variant.statusWindowAfterAddress = true;
    variant.finisherBlocks = kOpalisK8FinisherBlocks;
    // The PJL-comment ticket and the print road: no page-device dictionary, the copies' own
    // setpagedevice, a line end after the features, no PJL end of job (the stream ends with the
    // document); a fax job's lines once more after the header.
    variant.ticket = &kOpalisK8Ticket;
    variant.pageDeviceDefaults = {};
    variant.afterFeatures = "\r\n";
    variant.endOfJob = nullptr;
    variant.faxBlockAfterHeader = true;
    // Standard and network accounting set up by boxes.
    variant.colourAccounting = &kOpalisK8Accounting;
    // The status window's levels: four toners, then the trays; the toner tooltip on the full
    // scale of 2500; the level pictures go on past an unreadable supply.
    variant.blackPairAveraged = false;
    variant.firstTrayPosition = 4;
    variant.levelPicturesStopAtUnreadable = false;
    variant.tonerTooltipCapacity = 2500;
    return variant;
}();

// The model's paper types as its media list names them: plain to other, then the heavier, reload,
// gloss and postcard papers; a weight goes before the coating. Rough stock and the automatic type
// have no media type, nor have the menus' "Preprint" and "HeavyReload", which the list does not
// name. Pre-cut tabs stand fifth, as in the Opalis K7's menus.
constexpr OlderZoltMediaRow OpalisK8Type(const char* option, const char* type, int weight = 0,
                                         bool glossy = false)
{
    OlderZoltMediaRow row = older::secondline::VariantType(option, type, weight, glossy);
    row.keywordLast = true;
    return row;
}
inline constexpr OlderZoltMediaRow kOpalisK8TypeRows[] = {
    OpalisK8Type("Plain", "stationery"),
    {"Punched", "media-type", "keyword", "stationery", OlderZoltLineForm::Usual, "media-hole-count",
     3},
    OpalisK8Type("Transparency", "transparency"),
    {"Letterhead", "media-pre-printed", "keyword", "letter-head"},
    {"PreCutTab", "media-type", "keyword", "pre-cut-tabs", OlderZoltLineForm::Usual,
     "media-order-count", kZoltNumberInSequence},
    OpalisK8Type("Heavyweight", "stationery", 141),
    {"Recycled", "media-recycled", "keyword", "standard"},
    OpalisK8Type("Bond", "bond"),
    OpalisK8Type("Label", "labels"),
    {"Preprinted", "media-pre-printed", "keyword", "pre-printed"},
    OpalisK8Type("Envelope", "envelope"),
    OpalisK8Type("Custom1", "custom1"),
    OpalisK8Type("Custom2", "custom2"),
    OpalisK8Type("Custom3", "custom3"),
    OpalisK8Type("Custom4", "custom4"),
    OpalisK8Type("Custom5", "custom5"),
    OpalisK8Type("Custom6", "custom6"),
    OpalisK8Type("Custom7", "custom7"),
    OpalisK8Type("Other", "other"),
    OpalisK8Type("ExHeavyweight", "stationery", 219),
    OpalisK8Type("ExHeavyReload", "stationery2", 219),
    OpalisK8Type("Gloss", "stationery", 0, true),
    OpalisK8Type("GlossReload", "stationery2", 0, true),
    OpalisK8Type("HeavyGloss", "stationery", 219, true),
    OpalisK8Type("HeavyGlossReload", "stationery2", 219, true),
    OpalisK8Type("Postcard", "postcard"),
};

// The Opalis K7's special pages with the model's paper types, with the model's own names of the
// pre-cut tab set-ups (its window has neither; a definition that binds them gets their margin
// shift); an empty list counts as written.
inline constexpr OlderSpecialPages kOpalisK8SpecialPages = [] {
    OlderSpecialPages pages = kOpalisK7SpecialPages;
    pages.typeRows = kOpalisK8TypeRows;
    pages.insertTabDialog = "SP Insert Tab Stock Dialog";
    pages.exceptionTabDialog = "SP Tab Stock Setup Dialog";
    pages.emptyListWritten = true;
    // Without those set-ups an edit has no tab number of its own to keep.
    pages.editKeepsTabNumber = false;
    return pages;
}();

// Without a page-device dictionary a size is a setpagedevice of its own: the size menus' codes are
// read in that form for the page extent, and a custom size is written in it.
inline constexpr const char* kOpalisK8PageSizePatterns[] = {
    "<< /PageSize [%f %f] >> setpagedevice"};
inline const older::PageSetupProfile kOpalisK8PageSetup = [] {
    older::PageSetupProfile setup = kOpalisK7PageSetup;
    setup.pageSize = {
        .customPrefix = "<< /PageSize [",
        .customSuffix = "] >> setpagedevice",
        .readPatterns = kOpalisK8PageSizePatterns,
    };
    return setup;
}();

// The Help below the tabs, by tab: the colour options tab's opens the "ColorOptions" page the
// model registers, which no other button opens (the Opalis K7's table has none for that tab).
inline constexpr const char* kOpalisK8PageHelpButtons[] = {
    "Main Help Button",   "Special Pages Help Button", "ColorOptions Help Button",
    "Layout Help Button", "Advanced Help Button",      "InstOpt Help Button",
};

// External: the plugin's generated entry and the line's tests name it.
extern const SecondLineProfile kOpalisK8;
constexpr SecondLineProfile kOpalisK8 = [] {
    SecondLineProfile profile = WithModelDocuments(
        kOpalisK7Profile, &olderdocs::OpalisK8::pMainGuiXMLData,
        &olderdocs::OpalisK8::pPrintDriverXMLData, &olderdocs::OpalisK8::pM5BiDiStatusXMLData,
        olderdocs::OpalisK8::kHelpPages, &olderdocs::OpalisK8::pBiDiStatusHelp);
    // Start-up, device status set-up, window state, paper callbacks and page sizes: the model's
    // picture at start-up, the line's default one once the set-up dialog reached the printer;
    // printer status reads no tray media.
    profile.common.removedOptions = ",MonoColorMode,PageLayout,";
    profile.common.modelLabelSize = "24576";
    profile.common.pageHelpButtons = kOpalisK8PageHelpButtons;
    profile.common.deviceMimic = "icon/kv_OpalisK8/4Tray_Finisher_DeviceMimic.gif";
    profile.common.statusBlockMimic = older::firstline::kStatusBlockMimic;
    profile.common.consumables = kOpalisK8Consumables;
    profile.common.tonerTooltipEnd = 4;
    profile.common.sizeMenuGroup = "SMSize_A4";
    // The size menu's Custom opens the custom size dialog (the Opalis K7's opens none): without
    // it no other size could be set.
    profile.common.customSizeOpensDialog = true;
    profile.common.typeMenuGroup = "SMType_AutoType";
    profile.common.dialogLists = kOpalisK8DialogLists;
    profile.variant = &kOpalisK8Variant;
    profile.pageSetup = &kOpalisK8PageSetup;
    // No finishing menus to follow a loaded settings file; a queue settings save that fails keeps
    // the window open.
    profile.common.settingsLoaded = nullptr;
    profile.common.failedSaveKeepsWindow = true;
    profile.common.specialPages = &kOpalisK8SpecialPages;
    // The status displays: the toner tooltip and level pictures on the full scale, "some
    // remaining" as OK and Full.
    profile.common.updateOffTabConsumableStatus = older::secondline::ScaledOffTabConsumableStatus;
    profile.common.tonerStatusTooltip = older::secondline::ScaledTonerStatusTooltip;
    return profile;
}();

}  // namespace older::models
