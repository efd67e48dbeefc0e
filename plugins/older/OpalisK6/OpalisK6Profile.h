// The Opalis K6's profile, the one its variants (Opalis K7, Tintara T2) are written against.
#pragma once

#include <olderplugin/SecondLine.h>
#include <olderplugin/SecondLineSpecialPages.h>

#include <iterator>

namespace older::models {

// Four toners (the black one's scale larger), then seven trays.
inline constexpr OlderConsumable kOpalisK6Consumables[] = {
    {1, "icon/Vantrel/Status_Color_Black", "BlackToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 0, 1296},
    {1, "icon/Vantrel/Status_Color_Yellow", "YellowToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 1, 792},
    {1, "icon/Vantrel/Status_Color_Magenta", "MagentaToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 2, 792},
    {1, "icon/Vantrel/Status_Color_Cyan", "CyanToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 3, 792},
    {2, "icon/Vantrel/Status_Tray1", "Tray1", "prtInputName", "prtInputCurrentLevel", 0, 1},
    {2, "icon/Vantrel/Status_Tray2", "Tray2", "prtInputName", "prtInputCurrentLevel", 1, 1},
    {2, "icon/Vantrel/Status_Tray3", "Tray3", "prtInputName", "prtInputCurrentLevel", 2, 1},
    {2, "icon/Vantrel/Status_Tray4", "Tray4", "prtInputName", "prtInputCurrentLevel", 3, 1},
    {2, "icon/Vantrel/Status_Tray5", "Tray5", "prtInputName", "prtInputCurrentLevel", 4, 1},
    {2, "icon/Vantrel/Status_Tray6", "Tray6", "prtInputName", "prtInputCurrentLevel", 5, 1},
    {2, "icon/Vantrel/Status_Tray7", "Tray7", "prtInputName", "prtInputCurrentLevel", 6, 1},
};

// A tray's media texts with its colour; the black toner full at 6480, a colour one at 3960.
inline constexpr const char* kOpalisK6TrayMediaSections[] = {
    "prtInputMediaSize", "prtInputMediaName", "prtInputMediaColor"};
inline constexpr long long kOpalisK6TonerFullLevels[] = {6480, 3960};
// The finishers with the booklet maker: the booklet dialog shows its block, at the larger heights.
inline constexpr int kOpalisK6BookletMakers[] = {3, 4};

inline constexpr OlderDialogLists kOpalisK6DialogLists = {
    .advPaper = ",AdvPaperSize,AdvPaperTray,AdvPaperType,PKeyMediaColor,",
    .qelPaper = ",QelPaperSize,QelPaperTray,QelPaperType,QelMediaColor,",
    .cover =
        ",SPCoverOptions,CFSize_A4,CFType_Plain,CFColor_White,SPFCoverPrintingOptions,CBSize_A4,"
        "CBType_Plain,CBColor_White,SPBCoverPrintingOptions,",
    .separator = ",SeparatorType,SeparatorColor,",
    .mainTab =
        ",Copies,JobType,Duplex,PrintQuality,PKeyCollateStaple,PKeyOutputDest,MediaMimic,"
        "MediaOverlay,",
    // Without its closing comma, as the line's.
    .layoutTab = ",N-UpOutlines,PageLayout,Orientation,LayoutDuplex,NUpSetting,ImposeSetting",
    .textOptions =
        ",TextOptionsOrientation,MarginUnits,TopMargin,BottomMargin,LeftMargin,RightMargin,"
        "FontName,FontSize,",
    .advancedTab = ",BannerPage,JobOffset,ImageSmoothing,FeedEdge,FaceUpDown,",
    .customPaperSize = ",PaperUnits,CustomPaperWidth,CustomPaperHeight,",
    .booklet =
        ",GutterValue,CreepValue,BookletFinishing,BookletOptionSetting,BookletCreation,"
        "PageBorders,FitNewPaperSize,",
    .instOpt =
        ",InstOptModel,InstOptLowerTrays,InstOptHardDrive,InstOptDuplex,InstOptFinisher,"
        "HolePunchUnits,",
    .accounting =
        ",JBAEnabled,AcctPrompt,ConcealUserID,ConcealAccount,DefUserID,DefUserPasscode,DefAcctID,"
        "DefBillingID,DefBillingPasscode,",
    .biDiSetup = ",BiDiActivation,",
    .securePrint = ",PassCode,ConfirmPass,",
    .delayPrint = ",PKeyDelayHr,PKeyDelayMin,PrintAmpm,",
    .spAddCover =
        ",SPCoverOptions,CFSize_A4,CFColor_White,CFType_Plain,SPFCoverPrintingOptions,CBSize_A4,"
        "CBColor_White,CBType_Plain,SPBCoverPrintingOptions,",
    .spAddInserts =
        ",SPAddInsertOptions,InsertQuantity,InsertedPages,InsertSize_A4,InsertColor_White,"
        "InsertType_Plain,",
    .spAddExceptions =
        ",ExceptionPages,ExceptionDuplex,ExceptionSize_A4,ExceptionType_Plain,"
        "ExceptionColor_White,",
    // No pre-cut tab dialogs.
    .spTabStockSetup = ",",
    .spInsertTabStock = ",",
};

// The special pages' sizes: the line's table, which knows 17 of the model's 32, and the other 15
// as the model's paper menu gives them (millimetres, the inch sizes to the nearest one).
inline constexpr OlderPaperSize kOpalisK6OwnSpecialPageSizes[] = {
    {"Hagaki", 100, 148},
    {"Postcard4x6", 102, 152},
    {"Postcard5x7", 127, 178},
    {"DoubleHagaki", 148, 200},
    {"16Kai", 194, 267},
    {"215x315", 215, 315},
    {"Legal13", 216, 330},
    {"OversizedA4", 223, 297},
    {"8Kai", 267, 388},
    {"11x15", 279, 381},
    {"OversizedTabloid", 305, 457},
    {"SRA3", 320, 450},
    {"Monarch", 98, 191},
    {"Tyoukei", 120, 235},
    {"C4Env", 229, 324},
};
inline constexpr auto kOpalisK6SpecialPageSizes =
    older::JoinedRows(older::secondline::kSpecialPageSizes, kOpalisK6OwnSpecialPageSizes);

// The Opalis K6's profile; its variants start from it. The documents and help pages are each
// model's own (WithModelDocuments).
inline constexpr SecondLineProfile kOpalisK6Profile = {
    .common =
        {
            .familyName = "Corvane Opalis Pro",
            .modelLabelSize = "24576",
            .showsJobTarget = false,
            // The store in folder dialog stands for the saved job: no user named.
            .namesSavedJobUser = false,
            .removedOptions = ",MonoColorMode,PageLayout,FaceUpDown,",
            .deviceMimic = "icon/kv_OpalisK16/HCap_CFinBK_DeviceMimic.gif",
            .privateArc = "1.3.6.1.4.1.64999",
            .statusBlockMimic = "icon/kv_OpalisK16/HCap_CFinBK_DeviceMimic.gif",
            .consumables = kOpalisK6Consumables,
            .tonerTooltipEnd = 4,
            .statusRefreshSections =
                ",prtInputMediaSize,prtInputMediaName,prtInputName,prtInputMediaColor,"
                "prtConsoleDisplayBufferText,prtInputCurrentLevel,prtMarkerSuppliesDescription,"
                "prtMarkerSuppliesLevel,",
            .trayMediaSections = kOpalisK6TrayMediaSections,
            .tonerFullLevels = kOpalisK6TonerFullLevels,
            // Paper: 32 sizes before the custom one; the type menu opens with the printer's
            // default type.
            .customSizeIndex = 32,
            .typeMenuGroup = "SMType_PrinterDefault",
            .advPaperTabSet = "Adv Paper Tab Set",
            .bookletMakerFinishers = kOpalisK6BookletMakers,
            // The booklet dialog is as tall from both openers.
            .bookletDialog = {290, 330, 245, 330, 245},
            .securePasscode = kSecondLinePasscodes,
            .securePasscodeMessages = older::secondline::kSecurePasscodeMessages,
            .typedTexts = older::kStoreInFolderTypedTexts,
            .delayHour24 = true,
            .specialPageSizes = kOpalisK6SpecialPageSizes,
            .tabStockOption = -1,
            .specialPages = &older::secondline::kSpecialPages,
            .pageHelpButtons = older::secondline::kPageHelpButtons,
            .summaryLabelSeparator = " ",
            .dialogLists = kOpalisK6DialogLists,
            .instOptDialogFeatures = ",InstOptLowerTrays,InstOptHCF,InstOptFinisher,HolePunchUnits,"
                                     "InstOptLanFax,InstOptJobStorage,",
            .openSavedJobDialog = older::secondline::OpenStoreInFolderDialog,
        },
    .colorOptionsList = ",ColorCorrection,CMYKCorrection,LightenDarken,",
    .storeInFolderList = ",STMSecure,",
};

// A profile with a model's own documents and the help pages it registers, from the model's
// generated documents header; `statusHelp` is the status window's page, which the window's
// start-up registers (none: the model sets its own).
template <std::size_t N>
constexpr SecondLineProfile WithModelDocuments(SecondLineProfile profile,
                                               const char* const* mainGui,
                                               const char* const* printDriver,
                                               const char* const* statusGui,
                                               const OlderHelpPage (&helpPages)[N],
                                               const char* const* statusHelp = nullptr)
{
    profile.common.mainGui = mainGui;
    profile.common.printDriver = printDriver;
    profile.common.statusGui = statusGui;
    if (statusHelp != nullptr) profile.common.statusHelp = statusHelp;
    profile.common.helpPages = helpPages;
    profile.common.helpPageCount = N;
    return profile;
}

}  // namespace older::models
