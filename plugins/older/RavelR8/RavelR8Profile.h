// The Ravel R8's profile: the Ravel R7's with the Q2 builds' lists and dialogs, its own booklet
// sheets, and its job types named by their dialogs' entries.
#pragma once

#include "../RavelR7/RavelR7Profile.h"

namespace older::models {

// The booklet's sheets by FitNewPaperSize index (0, FitNewPaperSizeOff, and 22 on: Letter).
inline constexpr older::FitPaperSize kRavelR8FitPaperSizes[] = {
    {1, "FitNewPaperSizeLetter", 612, 792},       {2, "FitNewPaperSizeLegal", 612, 1008},
    {3, "FitNewPaperSizeIndexCard", 216, 360},    {4, "FitNewPaperSizeStatement", 396, 612},
    {5, "FitNewPaperSizeExecutive", 522, 756},    {6, "FitNewPaperSizeUSFolio", 612, 936},
    {7, "FitNewPaperSizeA4", 595, 842},           {8, "FitNewPaperSizeA5", 420, 595},
    {9, "FitNewPaperSizeA6", 297, 420},           {10, "FitNewPaperSizeISOB5", 499, 709},
    {11, "FitNewPaperSizeB5", 516, 729},          {12, "FitNewPaperSize55Env", 315, 414},
    {13, "FitNewPaperSize675Env", 261, 468},      {14, "FitNewPaperSizeCom10Env", 297, 684},
    {15, "FitNewPaperSize6x9Env", 432, 648},      {16, "FitNewPaperSizeA7Env", 378, 522},
    {17, "FitNewPaperSizeC5Env", 459, 649},       {18, "FitNewPaperSizeChoukei3Guo", 340, 666},
    {19, "FitNewPaperSizeChoukei4Guo", 255, 581}, {20, "FitNewPaperSizeDLEnv", 312, 624},
    {21, "FitNewPaperSizeMonarchEnv", 279, 540},
};

// The lists of the builds after the Ravel R7: the main tab's colour and quality, the options
// tab's image choices, the text choices on the advanced tab, no text tab, three installable
// options.
inline constexpr OlderDialogLists RavelQ2DialogLists(OlderDialogLists lists)
{
    lists.mainTab = ",Copies,JobType,Duplex,PKeyCollateStaple,ColorMode,PrintQuality,";
    lists.advancedTab =
        ",MarginUnits,TopMargin,BottomMargin,LeftMargin,RightMargin,Orientation,FontName,"
        "FontSize,";
    lists.instOpt = ",InstOptLowerTrays,InstOptModel,InstOptHardDrive,";
    return lists;
}

// What the builds after the Ravel R7 share: the lists, the options left off the command line's
// list, Defaults' options tab, the job name libRavelBase's (the print file's) and a job without a
// window on the plain road.
inline constexpr Ravel7LineProfile RavelQ2Profile(Ravel7LineProfile profile)
{
    profile.common.dialogLists = RavelQ2DialogLists(profile.common.dialogLists);
    profile.common.removedOptions = ",MonoColorMode,PageLayout,";
    profile.textTabList = ",";
    profile.optionsTabList =
        ",ImageSmoothing,sRGBNeutralGrays,UsePrinterHalftones,PrintSettingsonPage,";
    profile.textTabDefault = SetOptionsTabDefault;
    // Their installable options dialog is the Ravel R7's: its Cancel and Defaults put back all it
    // shows, the duplex unit and finisher too.
    profile.common.instOptDialogFeatures = kRavelR7Profile.common.dialogLists.instOpt;
    profile.mainTabDefaultsSpecialPages = false;
    profile.mainTabDefaultsPaperMenu = false;
    profile.jobNameFromDialogs = false;
    profile.bookletWithoutWindow = false;
    return profile;
}

// The saved and proof jobs carry their dialogs' names without the window too.
inline constexpr TypedText kRavelR8TypedTexts[] = {
    {"SavedFilename", kest::uikit::kProofNameCharacters, TypedTextCheck::Dialog},
    {"ProofJobName", kest::uikit::kProofNameCharacters, TypedTextCheck::Dialog},
    {"PersonalJobName", kest::uikit::kProofNameCharacters, TypedTextCheck::Dialog}};

inline constexpr Ravel7LineProfile RavelR8Profile()
{
    Ravel7LineProfile profile = RavelQ2Profile(kRavelR7Profile);
    profile.fitPaperSizes = kRavelR8FitPaperSizes;
    // The saved job dialog's OK takes any name; the proof and saved jobs are named by their
    // dialogs' entries; the personal saved job's passcode goes as hex digits.
    profile.savedJobChecksName = false;
    profile.jobTypeNamesFromEntries = true;
    profile.personalSaved.hexPasscode = true;
    // Its proof name entry takes 80 characters.
    profile.proofNameBuffer = 88;
    profile.common.typedTexts = kRavelR8TypedTexts;
    return profile;
}

inline constexpr Ravel7LineProfile kRavelR8Profile = RavelR8Profile();

}  // namespace older::models
