// The tables line C's models share: the exported feature lists of the dialogs and tabs, the
// paper types, the finishing containers of the members with four finishers, and the common part
// of a member's profile. A model names its own where it differs.
#pragma once

#include <olderplugin/KSTarnLine.h>
#include <olderplugin/OlderLineTables.h>

namespace older::kstarnline {

inline constexpr KSTarnLineLists kLineLists = {
    .advPaper = ",AdvPaperSize,AdvPaperTray,AdvPaperType,PKeyMediaColor,",
    .qelPaper = ",QelPaperSize,QelPaperTray,QelPaperType,QelMediaColor,",
    .separator = ",SeparatorType,AdvSeparatorTray,SPAdvPaperType,",
    .mainTab =
        ",Copies,JobType,Duplex,PKeyStapleVisible,FinishingSelection_NoStaple,"
        "PKeyPunchVisible,FinishingSelection_NoPunch,PKeyOutputDest,OutputColor,",
    .optionsTab = ",ImageQuality,LightenDarken,OutputColorCorrection,CMYKSourceColor,",
    .layoutTab = ",N-UpOutlines,NUpSetting,",
    .textTab =
        ",MarginUnits,TopMargin,BottomMargin,LeftMargin,RightMargin,Orientation,FontName,"
        "FontSize,",
    // Stored without a comma after its last name.
    .installableTab = ",InstOptLowerTrays,InstOptFinisher,HolePunchUnits,InstOptLanFax",
    .advancedTab = ",Collate,BannerPage,JobOffset,FeedEdge,TonerSaver,",
    .customPaperSize = ",PaperUnits,CustomPaperWidth,CustomPaperHeight,",
    .bookletDialog =
        ",GutterValue,CreepValue,BookletFinishing,BookletOptionSetting,"
        "BookletCreation,PageBorders,FitNewPaperSize,LayoutDuplex,"
        "BookletOrientation,",
    .stmDialog = ",STMSecure,",
    .coversDialog = ",CoverOptions,FrontCoverSource,BackCoverSource,",
    .instOptDialog = ",InstOptLowerTrays,InstOptFinisher,HolePunchUnits,InstOptLanFax,",
    .accountingDialog =
        ",JBAEnabled,AcctPrompt,SaveAcctCodes,ConcealUserID,ConcealAccount,"
        "DefUserID,DefUserPasscode,DefAcctID,DefBillingID,DefBillingPasscode,",
};

// Finishing containers by InstOptFinisher of the members with four finishers: the catch tray,
// two office finishers (the second with the hole punch) and the one with the booklet maker.
inline constexpr KSTarnLineFinisherBlocks kFourFinisherBlocks[] = {
    {0, 0, 0, 1},
    {0, 1, 0, 1},
    {0, 1, 1, 1},
    {1, 0, 0, 1},
};

// QelPaperType by option: the media class each writes (none for the printer's default and for
// the automatic type).
inline constexpr KSTarnLinePaperType kLinePaperTypes[] = {
    {"AdvPrtDef", nullptr},
    {"AdvStationary", "stationary"},
    {"AdvStationary2", "used"},
    {"AdvPunched", "holed"},
    {"AdvLetterhead", "letterhead"},
    {"AdvTransparency", "transparency"},
    {"AdvThick1", "thick1"},
    {"AdvThick1S2", "thick1 side2", true},
    {"AdvThick2", "thick2"},
    {"AdvThick2S2", "thick2 side2", true},
    {"AdvRecycled", "recycled"},
    {"AdvFine", "fine"},
    {"AdvLabel", "label"},
    {"AdvPreprinted", "preprinted"},
    {"AdvEnvelope", "envelope", true},
    {"AdvCoating1A", "coating1"},
    {"AdvCoating1AS2", "coating1 side2", true},
    {"AdvCoating1", "coating2"},
    {"AdvCoating1S2", "coating2 side2", true},
    {"AdvUser1", "user1"},
    {"AdvUser2", "user2"},
    {"AdvUser3", "user3"},
    {"AdvUser4", "user4"},
    {"AdvUser5", "user5"},
    {"AdvOther", "other"},
    {"AdvAutoType", nullptr},
};

// The line's a2ps media, one table for the three members: 432 x 648 points is the 6 x 9 inch
// postcard (the first line's "6x9Env").
inline constexpr auto kLineA2psMedia =
    firstline::ChangedA2psMedia<53>({{43, {432, 648, "Postcard6x9"}}});

// What every member's profile has before it states its own fields: its family and documents, the
// maker's enterprise arc its printers' private objects stand below, the passcode rules, the
// line's a2ps media, lists and paper types, and the four finishers with the booklet maker last.
constexpr KSTarnLineProfile MemberProfile(const char* familyName, const char* const* mainGui,
                                          const char* const* printDriver)
{
    KSTarnLineProfile profile{};
    profile.common.familyName = familyName;
    profile.common.mainGui = mainGui;
    profile.common.printDriver = printDriver;
    profile.common.privateArc = "1.3.6.1.4.1.253";
    profile.common.securePasscode = {.shortest = 1, .longest = 12, .digitsOnly = true};
    profile.common.typedTexts = older::kStoreInFolderTypedTexts;
    // The set-up's OK refuses a default passcode of 1 to 3 characters for the system that sends
    // it; a job without a window is held to the same.
    profile.common.defaultPasscodesChecked = true;
    profile.common.a2psMedia = kLineA2psMedia;
    profile.paperTypes = kLinePaperTypes;
    profile.coverSheetValue = CoverSheetValueInTrayOrder;
    profile.lists = kLineLists;
    profile.finisherBlocks = kFourFinisherBlocks;
    profile.bookletMakerFinisher = 3;
    return profile;
}

}  // namespace older::kstarnline
