// The tables line C's models share: the exported feature lists of the dialogs and tabs, and the
// finishing containers of the members with four finishers. A model names its own where it differs.
#pragma once

#include <olderplugin/KSTarnLine.h>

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

}  // namespace older::kstarnline
