// The Tintara T3 VK's profile: the Opalis K6's with the model's differences (its square-fold and
// trim booklet maker, pre-cut tab stock, the ZOLT ticket in PJL lines). The Opalis K10 is written
// against it. The documents and help pages are the including plugin's own.
#pragma once

#include <olderplugin/VariantDialogs.h>
#include <olderplugin/VrmkPrintRoad.h>

#include "../OpalisK6/OpalisK6Profile.h"
#include "TintaraT3SpecialPages.h"
#include "TintaraT3Window.h"

namespace older::models {

inline constexpr OlderDialogLists kTintaraT3DialogLists = [] {
    OlderDialogLists lists = kOpalisK6DialogLists;
    // The staple menu is PKeyStapleVisible, the collation PKeyCollateStaple.
    lists.mainTab =
        ",Copies,JobType,Duplex,PrintQuality,PKeyStapleVisible,PKeyPunchVisible,FoldOptions,"
        "PKeyOutputDest,MediaMimic,MediaOverlay,";
    lists.advancedTab = ",BannerPage,JobOffset,PKeyCollateStaple,FeedEdge,FaceUpDown,";
    // The paper menus are named after their first choices, the job's size and the automatic
    // type and colour.
    lists.cover =
        ",SPCoverOptions,CFSize_JobSize,CFType_AutoType,CFColor_AutoColor,SPFCoverPrintingOptions,"
        "CBSize_JobSize,CBType_AutoType,CBColor_AutoColor,SPBCoverPrintingOptions,";
    lists.spAddCover =
        ",SPCoverOptions,CFSize_JobSize,CFColor_AutoColor,CFType_AutoType,SPFCoverPrintingOptions,"
        "CBSize_JobSize,CBColor_AutoColor,CBType_AutoType,SPBCoverPrintingOptions,";
    lists.spAddInserts =
        ",SPAddInsertOptions,InsertQuantity,InsertedPages,InsertSize_JobSize,"
        "InsertColor_AutoColor,InsertType_AutoType,InsertInserterMenuItem,";
    lists.spAddExceptions =
        ",ExceptionPages,ExceptionDuplex,ExceptionSize_JobSize,ExceptionType_AutoType,"
        "ExceptionColor_AutoColor,";
    lists.spTabStockSetup = ",NumberInSequence,";
    lists.spInsertTabStock = ",NumberInSequence2,";
    return lists;
}();

// The special pages' sizes by the name after the "_" of a size menu's option, in millimetres.
inline constexpr OlderPaperSize kTintaraT3SpecialPageSizes[] = {
    {"A4", 210, 297},          {"Letter", 216, 279},    {"Legal", 216, 356},
    {"Tabloid", 279, 432},     {"A3", 297, 420},        {"Hagaki", 100, 148},
    {"Postcard4x6", 102, 152}, {"A6", 105, 148},        {"Postcard5x7", 127, 178},
    {"JISB6", 128, 182},       {"Statement", 140, 216}, {"DoubleHagaki", 148, 200},
    {"A5", 148, 210},          {"JISB5", 182, 257},     {"Executive", 184, 267},
    {"16Kai", 194, 267},       {"8x10", 203, 254},      {"215x315", 215, 315},
    {"Folio", 216, 330},       {"9x11", 229, 279},      {"JISB4", 257, 364},
    {"8Kai", 267, 388},        {"11x15", 279, 381},     {"OversizedTabloid", 304, 457},
    {"12x19", 320, 488},       {"13x18", 330, 457},     {"13x19", 330, 483},
    {"SRA3", 320, 450},        {"Kakugata", 240, 332},  {"Choukei3", 120, 235},
    {"C4Env", 229, 324},       {"C5Env", 162, 229},
};

// The colour correction that goes with automatic colour, black and white and no correction.
inline constexpr int kTintaraT3ColorCorrections[] = {0, 1, 3};

// Start-up: the status window set up before the status address is read, which becomes the
// host's target address (status off when it cannot be read); the finishing menus from the
// features first, and the colour options summary.
inline constexpr older::secondline::SecondLineVariant kTintaraT3Variant = [] {
    older::secondline::SecondLineVariant variant = older::secondline::kLineOwnFacts;
    variant.finishingMenusAtStart = true;
    variant.colorOptionsSummary = true;
    variant.statusFromTargetAddress = true;
    variant.statusWindowAfterAddress = false;
    // The print road: the ticket as "@PJL VRMK" lines (the line's keyword tables), the page
    // extent by the model's size table.
    variant.printRoad = &older::secondline::RunVrmkPrintRoad;
    variant.setPageDimensions = &older::secondline::VrmkSetPageDimensions;
    WithTintaraT3Window(variant);
    variant.squareFoldDialogList = ",SquareFold,SquareFoldOptions,";
    variant.trimDialogList = ",TrimOutsideEdge,TrimLength,";
    variant.colorCorrectionByMode = kTintaraT3ColorCorrections;
    return variant;
}();

// The Tintara T3 VK's profile without its documents.
inline constexpr SecondLineProfile kTintaraT3Profile = [] {
    SecondLineProfile profile = kOpalisK6Profile;
    profile.common.familyName = "Corvane Tintara";
    profile.common.removedOptions = ",MonoColorMode,FaceUpDown,";
    profile.common.modelLabelSize = "24576";
    profile.common.namesSavedJobUser = false;
    profile.common.typedTexts = older::kZoltStoreInFolderTypedTexts;
    profile.common.deviceMimic = "icon/kv_TintaraT3/SquareFoldTrim_DeviceMimic.gif";
    profile.common.dialogLists = kTintaraT3DialogLists;
    profile.variant = &kTintaraT3Variant;
    profile.common.a2psMedia = older::kVrmkA2psMedia;
    // Paper: the type menu opens with the automatic type; the special pages' sizes by name.
    profile.common.typeMenuGroup = "SMType_AutoType";
    // The colour options dialog's features.
    profile.colorOptionsList = ",OutputColorCorrection,CMYKSourceColor,LightenDarken,";
    profile.common.specialPageSizes = kTintaraT3SpecialPageSizes;
    profile.common.specialPages = &kTintaraT3SpecialPages;
    profile.common.tabStockOption = kTintaraT3FirstTabStockType;
    profile.common.tabStockLastOption = kTintaraT3LastTabStockType;
    profile.common.mainTabStockFirst = kTintaraT3FirstMainTabStockType;
    profile.common.mainTabStockLast = kTintaraT3LastMainTabStockType;
    // Finisher C's booklet maker folds (finisher SB's booklet module creases).
    profile.foldingBookletFinisher = 3;
    // The installable options dialog also shows the booklet maker's units, the coil punch and
    // the fold unit; after its Cancel the finisher's blocks follow the booklet module put back.
    profile.common.instOptDialogFeatures =
        ",InstOptLowerTrays,InstOptHCF,InstOptFinisher,HolePunchUnits,InstOptLanFax,"
        "InstOptJobStorage,InstOptBookletModule,InstOptSquareFoldTrimUnit,InstOptCoilPunchUnit,"
        "InstOptFoldUnit,";
    profile.common.installableOptionsRestored = InstOptFinisherCB;
    // The accounting IDs go into the ticket as its lines; the default passcodes are checked
    // before they are kept or sent, and tabs, CR and LF count as blanks in an ID.
    profile.common.defaultPasscodesChecked = true;
    profile.common.accountingIdBlanks = " \t\r\n";
    profile.common.deviceAccountingLines = &older::VrmkAccountingLines;
    WithTintaraT3Window(profile);
    return profile;
}();

}  // namespace older::models
