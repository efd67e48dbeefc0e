// The Opalis K10, the Tintara T3 VK's sibling without square fold, trim, pre-cut tabs, separators
// in the ticket, gloss, folding or coil punching: its profile, the T3's with the model's
// differences (its paper and keyword tables, four toners and five trays, the finishing picture's
// eleven states).

// The documents generated from models/older/OpalisK10/ and the help pages its help table
// registers.
#include "OpalisK10Documents.h"

#include <array>
#include <iterator>

#include "../TintaraT3/TintaraT3Profile.h"

namespace older::models {

// By QelPaperSize option: points, and hundredths of a millimetre for the ticket (the envelopes
// by their special page sizes; the custom size is worked out from its dimensions).
inline constexpr older::VrmkPaperSize kOpalisK10PaperSizes[] = {
    {595, 842, 21000, 29700},  {612, 792, 21590, 27940},  {612, 1008, 21590, 35560},
    {792, 1224, 27940, 43180}, {842, 1191, 29700, 42000}, {283, 420, 10000, 14800},
    {288, 432, 10160, 15240},  {297, 420, 10500, 14800},  {360, 504, 12700, 17780},
    {363, 516, 12800, 18200},  {396, 612, 13970, 21590},  {420, 567, 14800, 20000},
    {420, 595, 14800, 21000},  {516, 729, 18200, 25700},  {522, 756, 18415, 26670},
    {550, 757, 19400, 26700},  {576, 720, 20320, 25400},  {609, 893, 21500, 31500},
    {612, 936, 21590, 33020},  {648, 792, 22860, 27940},  {729, 1032, 25700, 36400},
    {757, 1100, 26700, 38800}, {792, 1080, 27940, 38100}, {279, 540, 9900, 19100},
    {297, 684, 10500, 24100},  {312, 624, 11000, 22000},  {340, 666, 12000, 23500},
    {649, 918, 22900, 32400},  {612, 792, 21590, 27940},
};
inline constexpr int kOpalisK10CustomPaperSize = 28;

inline constexpr const char* kOpalisK10MediaTypes[] = {
    "system-default",
    "use-ready",
    "stationery",
    "stationery-reloaded",
    "stationery-pre-punched",
    "stationery-letterhead",
    "cardstock-lightweight",
    "cardstock-lightweight-reloaded",
    "cardstock",
    "cardstock-reloaded",
    "cardstock-heavyweight",
    "cardstock-heavyweight-reloaded",
    "stationery-recycled",
    "bond",
    "labels",
    "labels-heavyweight",
    "labels-extra-heavyweight",
    "stationery-pre-printed",
    "envelope",
    "cardstock-lightweight-glossy",
    "cardstock-lightweight-glossy-reloaded",
    "cardstock-glossy",
    "cardstock-glossy-reloaded",
    "cardstock-heavyweight-glossy",
    "cardstock-heavyweight-glossy-reloaded",
    "custom1",
    "custom2",
    "custom3",
    "custom4",
    "custom5",
    "other",
};
// No "no-color"; the printer's default colour (18) writes nothing.
inline constexpr const char* kOpalisK10MediaColors[] = {
    "use-ready", "white", "blue",   "yellow",  "green",   "pink",    "ivory",   "gray",    "buff",
    "goldenrod", "red",   "orange", "custom1", "custom2", "custom3", "custom4", "custom5", "other",
};
inline constexpr const char* kOpalisK10Trays[] = {"automatic", "tray-1", "tray-2",
                                                  "tray-3",    "tray-4", "bypass-tray"};
inline constexpr const char* kOpalisK10OutputBins[] = {"automatic", "center", "center", "bottom",
                                                       "stacker-1"};
inline constexpr const char* kOpalisK10PrintQualities[] = {"high-speed", "highest-quality"};

inline constexpr older::VrmkLineTables kOpalisK10Tables = {
    .mediaTypes = kOpalisK10MediaTypes,
    .mediaColors = kOpalisK10MediaColors,
    .trays = kOpalisK10Trays,
    .separatorTrays = {},
    // No pre-cut tab media: no order count.
    .firstTabStock = -1,
    .lastTabStock = -2,
    .paperSizes = kOpalisK10PaperSizes,
    .customPaperSize = kOpalisK10CustomPaperSize,
    .printQualities = kOpalisK10PrintQualities,
    .outputBins = kOpalisK10OutputBins,
    .tabShiftGroup = false,
    .separatorsGroup = false,
    .glossGroup = false,
    .convertsImages = true,
};

// The special pages' sizes by name, in millimetres: the T3's first eighteen, then the model's.
inline constexpr OlderPaperSize kOpalisK10SpecialPageSizes[] = {
    {"A4", 210, 297},          {"Letter", 216, 279},    {"Legal", 216, 356},
    {"Tabloid", 279, 432},     {"A3", 297, 420},        {"Hagaki", 100, 148},
    {"Postcard4x6", 102, 152}, {"A6", 105, 148},        {"Postcard5x7", 127, 178},
    {"JISB6", 128, 182},       {"Statement", 140, 216}, {"DoubleHagaki", 148, 200},
    {"A5", 148, 210},          {"JISB5", 182, 257},     {"Executive", 184, 267},
    {"16Kai", 194, 267},       {"8x10", 203, 254},      {"215x315", 215, 315},
    {"Legal13", 216, 330},     {"9x11", 229, 279},      {"JISB4", 257, 364},
    {"8Kai", 267, 388},        {"11x15", 279, 381},     {"Monarch", 99, 191},
    {"Com10Env", 105, 241},    {"DLEnv", 110, 220},     {"Tyoukei", 120, 235},
    {"C4Env", 229, 324},
};

// The special pages' type menus: the job's types but the printer's default and the automatic one,
// each with the ticket's keyword of the same type.
inline constexpr const char* kOpalisK10SpecialPageTypes[] = {
    "Plain",
    "PlainReloaded",
    "Punched",
    "Letterhead",
    "LightCard",
    "LightCardReloaded",
    "Cardstock",
    "CardstockReloaded",
    "HeavyCard",
    "HeavyCardReloaded",
    "Recycled",
    "Bond",
    "Labels",
    "HeavyLabels",
    "ExtraHeavyLabels",
    "Preprint",
    "Envelope",
    "LightGlossyCard",
    "LightGlossyCardReloaded",
    "GlossyCard",
    "GlossyCardReloaded",
    "HeavyGlossyCard",
    "HeavyGlossyCardReloaded",
    "Custom1",
    "Custom2",
    "Custom3",
    "Custom4",
    "Custom5",
    "Other",
};
static_assert(std::size(kOpalisK10SpecialPageTypes) + 2 == std::size(kOpalisK10MediaTypes));
inline constexpr auto kOpalisK10TypeRows = [] {
    std::array<OlderZoltMediaRow, std::size(kOpalisK10SpecialPageTypes)> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i] = {kOpalisK10SpecialPageTypes[i], "media-type", "keyword",
                   kOpalisK10MediaTypes[i + 2]};
    }
    return rows;
}();
// The T3's special pages without pre-cut tab stock: an exception's paper follows its pages and
// sides, and its edit dialog keeps the usual tab count feature.
inline constexpr OlderSpecialPages kOpalisK10SpecialPages = [] {
    OlderSpecialPages pages = kTintaraT3SpecialPages;
    pages.typeRows = kOpalisK10TypeRows;
    pages.zoltForm.exceptionMediaBeforePages = false;
    pages.exceptionTabNumber = "NumberInSequence";
    pages.exceptionTabList = nullptr;
    // No insert or exception tab set-up: an edit has no tab number to keep.
    pages.editKeepsTabNumber = false;
    // No covers' tab set-up: the cover menus only sum up and keep both covers alike.
    pages.coverTabDialog = nullptr;
    pages.coverTabList = nullptr;
    pages.frontTabNumber = nullptr;
    pages.backTabNumber = nullptr;
    pages.tabRearmExceptType = -1;
    // The paper summaries: the size alone while the three menus stand at their first options.
    pages.shortSummaryAtDefaults = true;
    // The list view of the second line's variants: the collation locked, the separators left
    // alone, the Add buttons off past 150 inserts or exception entries.
    pages.separatorLock = nullptr;
    pages.limits.entriesOfKind = 150;
    // An insert page list adds as many inserts as it names.
    pages.limits.insertPagesAtOnce = 0;
    // Editing an insert rewrites the one at the list's selected row.
    pages.insertAtSelectedRow = true;
    // No post-fuser inserter: an insert always carries its paper.
    pages.inserterChoice = nullptr;
    return pages;
}();

// Black toner (row 0), yellow, magenta and cyan (rows 1 to 3), then five trays, the fifth the
// bypass.
inline constexpr OlderConsumable kOpalisK10Consumables[] = {
    {1, "icon/Vantrel/Status_Color_Black", "BlackToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 0, 4600},
    {1, "icon/Vantrel/Status_Color_Yellow", "YellowToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 1, 2900},
    {1, "icon/Vantrel/Status_Color_Magenta", "MagentaToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 2, 2900},
    {1, "icon/Vantrel/Status_Color_Cyan", "CyanToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 3, 2900},
    {2, "icon/Vantrel/Status_Tray1", "Tray1", "prtInputName", "prtInputCurrentLevel", 0, 560},
    {2, "icon/Vantrel/Status_Tray2", "Tray2", "prtInputName", "prtInputCurrentLevel", 1, 560},
    {2, "icon/Vantrel/Status_Tray3", "Tray3", "prtInputName", "prtInputCurrentLevel", 2, 560},
    {2, "icon/Vantrel/Status_Tray4", "Tray4", "prtInputName", "prtInputCurrentLevel", 3, 560},
    {2, "icon/Vantrel/Status_Tray5", "Tray5", "prtInputName", "prtInputCurrentLevel", 4, 50},
};
inline constexpr long long kOpalisK10TonerFullLevels[] = {4600, 2900, 2900, 2900};
inline constexpr const char* kOpalisK10DeviceMimic = "icon/kv_OpalisK10/DeviceMimic.gif";

inline constexpr int kOpalisK10BookletMakers[] = {3};

// Automatic colour and black and white have their correction; the others keep the one chosen.
inline constexpr int kOpalisK10ColorCorrections[] = {0, 1};

inline constexpr older::secondline::SecondLineVariant kOpalisK10Variant = [] {
    older::secondline::SecondLineVariant variant = kTintaraT3Variant;
    variant.vrmkTables = &kOpalisK10Tables;
    // The finishing picture: staples and hole punches only (states 0 to 10).
    variant.finishingCycle = std::span(kTintaraT3FinishingStates).first(11);
    // No square fold or trim dialogs for the Defaults button.
    variant.squareFoldDialogList = nullptr;
    variant.trimDialogList = nullptr;
    variant.colorCorrectionByMode = kOpalisK10ColorCorrections;
    // The summary: "Booklet Fold" for the finisher InstOptFinisher 4 (which none of the model's
    // four is), "Booklet Crease" otherwise; staple and punch only.
    variant.bookletCreaseUnlessFolding = true;
    variant.foldInFinishingSummary = false;
    // No black pair: one black toner before the colours.
    variant.blackPairAveraged = false;
    return variant;
}();

// The T3's lists without the inserter, which the model lacks.
inline constexpr OlderDialogLists kOpalisK10DialogLists = [] {
    OlderDialogLists lists = kTintaraT3DialogLists;
    lists.spAddInserts =
        ",SPAddInsertOptions,InsertQuantity,InsertedPages,InsertSize_JobSize,"
        "InsertColor_AutoColor,InsertType_AutoType,";
    return lists;
}();

// The profile without its documents.
inline constexpr SecondLineProfile kOpalisK10Profile = [] {
    SecondLineProfile profile = kTintaraT3Profile;
    profile.common.familyName = "Corvane Opalis";
    profile.common.removedOptions = ",MonoColorMode,PageLayout,FaceUpDown,";
    profile.variant = &kOpalisK10Variant;
    profile.common.dialogLists = kOpalisK10DialogLists;
    // Paper: the type menu opens with the printer's default type; text and manual pages by the
    // first line's a2ps media.
    profile.common.typeMenuGroup = "SMType_PrinterDefault";
    // Its 28 sizes put the custom one at 28 (the Tintara T3's at 32).
    profile.common.customSizeIndex = kOpalisK10CustomPaperSize;
    profile.common.specialPageSizes = kOpalisK10SpecialPageSizes;
    profile.common.specialPages = &kOpalisK10SpecialPages;
    // No pre-cut tab types.
    profile.common.tabStockOption = kOpalisK6Profile.common.tabStockOption;
    profile.common.tabStockLastOption = kOpalisK6Profile.common.tabStockLastOption;
    profile.common.mainTabStockFirst = kOpalisK6Profile.common.mainTabStockFirst;
    profile.common.mainTabStockLast = kOpalisK6Profile.common.mainTabStockLast;
    profile.common.a2psMedia = older::firstline::kA2psMedia;
    // Finishers 0 to 3: the booklet maker with finisher SB's booklet variant (3), no booklet
    // module, no square fold and trim unit.
    profile.common.bookletMakerFinishers = kOpalisK10BookletMakers;
    profile.common.bookletModuleFeature = nullptr;
    profile.common.instOptDialogFeatures = kOpalisK6Profile.common.instOptDialogFeatures;
    profile.common.squareFoldFinisher = -1;
    profile.foldingBookletFinisher = 4;
    // Status: four toners and five trays, the toner tooltip over rows 0 to 3, the model's picture.
    profile.common.consumables = kOpalisK10Consumables;
    profile.common.tonerFullLevels = kOpalisK10TonerFullLevels;
    profile.common.tonerTooltipEnd = 4;
    profile.common.tonerStatusTooltip = older::secondline::RecordMaximumTonerTooltip;
    profile.common.deviceMimic = kOpalisK10DeviceMimic;
    profile.common.statusBlockMimic = kOpalisK10DeviceMimic;
    return profile;
}();

// External: the plugin's generated entry and the line's tests name it.
extern const SecondLineProfile kOpalisK10;
constexpr SecondLineProfile kOpalisK10 = [] {
    SecondLineProfile profile = WithModelDocuments(
        kOpalisK10Profile, &olderdocs::OpalisK10::pMainGuiXMLData,
        &olderdocs::OpalisK10::pPrintDriverXMLData, &olderdocs::OpalisK10::pM5BiDiStatusXMLData,
        olderdocs::OpalisK10::kHelpPages);
    // The status window's page, the T3's, which the status window's start-up registers.
    profile.common.statusHelp = &olderdocs::OpalisK10::pBiDiStatusHelp;
    return profile;
}();

}  // namespace older::models
