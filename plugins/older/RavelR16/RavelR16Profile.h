// The Ravel R16's profile over a model's documents and name, which the Ravel R18 takes with its
// own differences.
#pragma once

#include "../RavelR13/RavelR13Profile.h"

namespace older::models {

inline constexpr RavelBaseLineLists kRavelR16Lists = {
    .mainTab = ",Copies,JobType,Duplex,Collation,ColorMode,PrintQuality,",
    .optionsTab =
        ",ImageSmoothing,sRGBNeutralGrays,UsePrinterHalftones,PrintSettingsonPage,"
        "OffsetCollatedSets,PrintingOptimization,",
    .layoutTab = kRavelR13Lists.layoutTab,
    .advancedTab = kRavelR13Lists.advancedTab,
    .installableTab =
        ",InstOptLowerTrays,InstOptFinisher,InstOptHolePunch,InsOptBookletModule,InstOptModel,",
    .advPaper =
        ",AdvPaperSize,AdvPaperTray,MediaMismatch,AdvPaperDestination,AdvPaperType,"
        "AdvCoverOptions,AdvCoverTray,SeparatorType,AdvSeparatorTray,AdvStaplingType,"
        "AdvHolePunchingType,",
    .qelPaper =
        ",QelPaperSize,QelPaperTray,QelMediaMismatch,QelPaperDestination,QelPaperType,"
        "QelCoverOptions,QelCoverTray,QelSeparatorType,QelSeparatorTray,QelStaplingType,"
        "QelHolePunchingType,",
};

// Without a window it prints through libRavelBase's road, which has no LAN fax: a fax job is
// refused there.
constexpr RavelBaseLineProfile RavelR16Profile(const char* const* mainGui,
                                               const char* const* printDriver,
                                               const char* modelName)
{
    RavelBaseLineProfile profile{};
    profile.common.familyName = "Corvane Ravel";
    profile.common.mainGui = mainGui;
    profile.common.printDriver = printDriver;
    profile.lists = kRavelR16Lists;
    profile.modelName = modelName;
    profile.translations = false;
    profile.faxJobType = 5;
    return profile;
}

}  // namespace older::models
