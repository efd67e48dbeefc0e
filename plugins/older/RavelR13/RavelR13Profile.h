// The Ravel R13's profile over a model's documents and name: the Ravel R14 and R15 are the Ravel
// R13 under their own names, and the line's other models take its tabs' lists where theirs agree.
#pragma once

#include <olderplugin/RavelBaseLine.h>

namespace older::models {

inline constexpr RavelBaseLineLists kRavelR13Lists = {
    .mainTab = ",Copies,JobType,Duplex,PKeyCollateStaple,PrintQuality,",
    .optionsTab = ",LightenDarken,ColorMode,RGBGamma,HalftoneScreen,TonerSaver,",
    .layoutTab = ",N-UpOutlines,TargetPaperSize,GutterValue,CreepValue,BookletSetting,NUpSetting,",
    .advancedTab =
        ",MarginUnits,TopMargin,BottomMargin,LeftMargin,RightMargin,Orientation,FontName,FontSize,",
    .installableTab =
        ",InstOptModel,InstOptDuplex,InstOptLowerTrays,InstOptHardDrive,InstOptSavedJob,"
        "MonoColorMode,",
    .advPaper = ",AdvPaperSize,AdvPaperTray,AdvPaperType,SeparatorType,AdvSeparatorTray,",
    .qelPaper = ",QelPaperSize,QelPaperTray,QelPaperType,QelSeparatorType,QelSeparatorTray,",
};

// Without a window the Ravel R13 prints through its own PostScript road.
constexpr RavelBaseLineProfile RavelR13Profile(const char* const* mainGui,
                                               const char* const* printDriver,
                                               const char* modelName)
{
    RavelBaseLineProfile profile =
        MakeRavelBaseLineProfile(mainGui, printDriver, "Corvane Ravel", kRavelR13Lists, modelName);
    profile.print = RavelBaseLinePrint::OwnPostScriptRoad;
    profile.common.typedTexts = kHeldJobTypedTexts;
    return profile;
}

}  // namespace older::models
