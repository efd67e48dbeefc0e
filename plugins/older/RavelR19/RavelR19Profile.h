// The Ravel R19's profile over a model's documents and name, which the Ravel R20 and R21 take with
// their own differences.
#pragma once

#include "../RavelR13/RavelR13Profile.h"

namespace older::models {

inline constexpr RavelBaseLineLists kRavelR19Lists = {
    .mainTab = ",Copies,JobType,Duplex,PKeyCollateStaple,ColorMode,PrintQuality,",
    .optionsTab = ",ImageSmoothing,",
    .layoutTab = ",N-UpOutlines,NUpSetting,",
    .advancedTab = kRavelR13Lists.advancedTab,
    .installableTab = ",InstOptHardDrive,InstOptLowerTrays,InstOptModel,",
    .advPaper =
        ",AdvPaperSize,AdvPaperTray,MediaMismatch,AdvPaperType,AdvCoverOptions,"
        "AdvCoverTray,SeparatorType,AdvSeparatorTray,",
    .qelPaper =
        ",QelPaperSize,QelPaperTray,QelMediaMismatch,QelPaperType,QelCoverOptions,"
        "QelCoverTray,QelSeparatorType,QelSeparatorTray,",
};

// It prints through libRavelBase's road, with no translations switched on.
constexpr RavelBaseLineProfile RavelR19Profile(const char* const* mainGui,
                                               const char* const* printDriver,
                                               const char* modelName)
{
    RavelBaseLineProfile profile{};
    profile.common.familyName = "Corvane Ravel";
    profile.common.mainGui = mainGui;
    profile.common.printDriver = printDriver;
    profile.lists = kRavelR19Lists;
    profile.modelName = modelName;
    profile.translations = false;
    return profile;
}

}  // namespace older::models
