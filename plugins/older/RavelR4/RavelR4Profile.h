// The Ravel R4's profile: the Opalis K7's with the model's differences (its ticket rows, a road
// without the page-device dictionary and with the PJL end of job, its page tables, its dialogs'
// feature lists and proof print dialog). The Opalis K12 and K13 are written against it. The
// documents and help pages are the including plugin's own (WithModelDocuments).
#pragma once

#include <olderplugin/CoversDialog.h>

#include "../OpalisK6/OpalisK6Profile.h"
#include "../OpalisK7/OpalisK7Profile.h"
#include "RavelR4Defaults.h"
#include "RavelR4Status.h"

#include <array>
#include <iterator>

namespace older::models {

// The PJL-comment ticket: no colour or print mode lines; the cover lines by the cover paper's
// type and colour; the interleave lines for transparencies only.
inline constexpr older::PjlCommentName kRavelR4CoverTypes[] = {
    {"Plain", "Standard"},
    {"Punched", "Drilled"},
    {"Transparency", "Transparency"},
    {"Letterhead", "Letterhead"},
    // The feature spells it "HeavyWeight": words match ignoring case.
    {"Heavyweight", "CardStock"},
    {"Recycled", "Recycled"},
    {"Bond", "Bond"},
    {"Archival", "Archive"},
    {"Labels", "Labels"},
    {"Preprint", "Preprinted"},
    {"Envelope", "Envelopes"},
    {"Custom1", "Custom1"},
    {"Custom2", "Custom2"},
    {"Custom3", "Custom3"},
    {"Custom4", "Custom4"},
    {"Custom5", "Custom5"},
    {"Custom6", "Custom6"},
    {"Custom7", "Custom7"},
    {"Other", "Other"},
    {"PrinterDefaultType", "System-Default"},
    {"AutoType", "Unspecified"},
};
inline constexpr older::PjlCommentName kRavelR4CoverColors[] = {
    {"Yellow", "Yellow"},       {"Green", "Green"},     {"Buff", "Buff"},
    {"White", "White"},         {"Red", "Red"},         {"Ivory", "Ivory"},
    {"Gray", "Gray"},           {"Clear", "Clear"},     {"Pink", "Pink"},
    {"Goldenrod", "Goldenrod"}, {"Orange", "Orange"},   {"AutoColor", "Unspecified"},
    {"Blue", "Blue"},           {"Other", "Other"},     {"Custom1", "Custom1"},
    {"Custom2", "Custom2"},     {"Custom3", "Custom3"}, {"Custom4", "Custom4"},
    {"Custom5", "Custom5"},     {"Custom6", "Custom6"}, {"Custom7", "Custom7"},
};
inline constexpr older::PjlCommentDialect kRavelR4Ticket = {
    .coverTypes = kRavelR4CoverTypes,
    .coverColors = kRavelR4CoverColors,
    .interleaveOnTransparencies = true,
};

// a2ps media: the line's with 216 x 360 named "3x5" and the Oficio sheet.
inline constexpr auto kRavelR4A2psMedia = older::firstline::ChangedA2psMedia<54>(
    {{50, {216, 360, "3x5"}}}, std::size(older::firstline::kA2psMedia),
    {{std::size(older::firstline::kA2psMedia), {612, 972, "Oficio"}}});

// The paper size code of the size menus, read for the page extent.
inline constexpr const char* kRavelR4PageSizePatterns[] = {"<< /PageSize [%f %f] >> setpagedevice"};
// The booklet's sheets by FitNewPaperSize index (every other index: 612 x 792, Letter's sheet) and
// by name.
inline constexpr older::FitPaperSize kRavelR4FitSizes[] = {
    {1, "FitNewPaperSizeLetter", 612, 792},      {2, "FitNewPaperSizeLegal", 612, 1008},
    {3, "FitNewPaperSizeStatement", 396, 612},   {4, "FitNewPaperSizeExecutive", 522, 756},
    {5, "FitNewPaperSizeFolio", 612, 936},       {6, "FitNewPaperSizeA4", 595, 842},
    {7, "FitNewPaperSizeA5", 420, 595},          {8, "FitNewPaperSizeA6", 297, 420},
    {9, "FitNewPaperSizeB5", 499, 709},          {10, "FitNewPaperSizeOficio", 612, 972},
    {11, "FitNewPaperSizeB5Env", 499, 709},      {12, "FitNewPaperSizeC5Env", 459, 649},
    {13, "FitNewPaperSizeC6Env", 323, 459},      {14, "FitNewPaperSizeDLEnv", 312, 624},
    {15, "FitNewPaperSizeMonarchEnv", 279, 540}, {16, "FitNewPaperSizeCom10Env", 297, 684},
};
inline const older::PageSetupProfile kRavelR4PageSetup = [] {
    older::PageSetupProfile setup = older::kSecondLinePageSetup;
    setup.pageSize = {
        .customPrefix = "<< /PageSize [",
        .customSuffix = "] >> setpagedevice",
        .readPatterns = kRavelR4PageSizePatterns,
    };
    setup.fitPaperSizes = kRavelR4FitSizes;
    setup.otherFitWidth = 612;
    setup.otherFitHeight = 792;
    return setup;
}();

// The feature lists its dialogs and tabs save, restore and reset, as it exports them (the
// layout tab's list has no closing comma).
inline constexpr OlderDialogLists kRavelR4DialogLists = [] {
    OlderDialogLists lists = kOpalisK7DialogLists;
    lists.advPaper = ",AdvPaperSize,AdvPaperTray,AdvPaperType,PKeyMediaColor,";
    lists.qelPaper = ",QelPaperSize,QelPaperTray,QelPaperType,QelMediaColor,";
    lists.cover = ",SPCoverOptions,AdvCoverTray,";
    lists.separator = ",SeparatorType,SeparatorColor,";
    lists.mainTab =
        ",Copies,JobType,Duplex,PKeyPunchFold,PKeyOutputDest,MediaMimic,MediaOverlay,"
        "FinishingMimic,";
    lists.layoutTab = ",N-UpOutlines,PageLayout,Orientation,LayoutDuplex,NUpSetting,ImposeSetting";
    lists.advancedTab = ",EdgeToEdgePrinting,PKeyCollateStaple,BannerPage,";
    lists.customPaperSize = ",PaperUnits,CustomPaperWidth,CustomPaperHeight,";
    lists.booklet =
        ",GutterValue,CreepValue,BookletFinishing,BookletOptionSetting,BookletCreation,"
        "PageBorders,FitNewPaperSize,";
    lists.instOpt =
        ",InstOptModel,InstOptLowerTrays,InstOptHardDrive,InstOptDuplex,InstOptFinisher,"
        "HolePunchUnits,InstOptLanFax,";
    lists.accounting =
        ",JBAEnabled,AcctPrompt,SaveAcctCodes,ConcealUserID,ConcealAccount,DefUserID,"
        "DefUserPasscode,DefAcctID,";
    lists.biDiSetup = ",BiDiActivation,";
    lists.spAddCover =
        ",SPCoverOptions,CFSize_Letter,CFColor_Yellow,CFType_Plain,CFInserterMenuItem,"
        "SPFCoverPrintingOptions,";
    return lists;
}();

inline constexpr older::secondline::SecondLineVariant kRavelR4Variant = [] {
    older::secondline::SecondLineVariant variant = kOpalisK7Variant;
    // Start-up and printer status: the window's first summaries without the finishing menus or
    // colour options; the status window set up whether status is on or off; the status session
    // on the registered "PrinterIPAddress", switched off on its "off" button, the disk state read.
    variant.acctColorDialogList = ",";
    variant.finishingMenusAtStart = false;
    variant.colorOptionsSummary = false;
    variant.statusFromTargetAddress = false;
    variant.statusWindowAlways = true;
    variant.statusOffButton = true;
    variant.readsDiskState = true;
    variant.namesJobTypeUser = true;
    // The text options are a page of the window: no summary of them to write at start.
    variant.textOptionsSummaryAtStart = false;
    // The PJL-comment ticket and the print road: no page-device dictionary, the copies' own
    // setpagedevice, a line end after the features, the PJL end of job after every job; a saved
    // job carries no passcode.
    variant.ticket = &kRavelR4Ticket;
    variant.pageDeviceDefaults = {};
    variant.faxBlockAfterHeader = false;
    variant.afterFeatures = "\r\n";
    variant.endOfJob = "\x1b%-12345X@PJL EOJ\r\n\x1b%-12345X\r\n";
    variant.securedSavedJobs = false;
    // Its own "Default All" rather than the Opalis K7's.
    variant.setDefaults = SetRavelR4Defaults;
    UseRavelR4StatusFacts(variant);
    return variant;
}();

// The Ravel R4's profile without its documents.
inline constexpr SecondLineProfile kRavelR4Profile = [] {
    SecondLineProfile profile = kOpalisK7Profile;
    // Start-up and window state: the host's model name as it is; the set-up dialog's OK writes
    // the address into the registered buffer and closes.
    profile.common.plainModelLabel = true;
    profile.common.removedOptions = ",MonoColorMode,PageLayout,";
    profile.common.setupKeepsDialogOnFailure = false;
    profile.common.dialogLists = kRavelR4DialogLists;
    profile.common.proofNameDialog = true;
    profile.common.typedTexts = older::kRemovingSavedJobTypedTexts;
    // Secure print: 4 to 10 digits, the first line's messages; a refused pair is typed again.
    profile.common.securePasscode = {.shortest = 4, .longest = 10, .digitsOnly = true};
    profile.common.securePasscodeMessages = older::firstline::kPasscodeMessages;
    profile.common.securePasscodeRefusalClears = true;
    // Its paper menus: 16 sizes and the custom one, the type and colour groups named after their
    // first items.
    profile.common.customSizeIndex = 16;
    // Its size items are the shared ones, whose Custom opens the custom size dialog (the Opalis
    // K7's opens none).
    profile.common.customSizeOpensDialog = true;
    profile.common.typeMenuGroup = "SMType_Plain";
    profile.common.colorMenuGroup = "SMColor_Yellow";
    profile.common.paperSummaryLineEnds = true;
    // The covers dialog's front cover menu sums up the paper's colour and type.
    profile.common.frontCoverChosen = &older::FrontCoverPaperChosen;
    profile.variant = &kRavelR4Variant;
    // The print road: the model's a2ps media, page size code and booklet sheets.
    profile.common.a2psMedia = kRavelR4A2psMedia;
    profile.pageSetup = &kRavelR4PageSetup;
    UseRavelR4StatusDisplays(profile);
    // The status block's picture: its own three-tray printer (the file name is ours).
    profile.common.deviceMimic = "icon/kv_RavelR4/3Tray_DeviceMimic.gif";
    profile.common.statusBlockMimic = "icon/kv_RavelR4/3Tray_DeviceMimic.gif";
    return profile;
}();

}  // namespace older::models
