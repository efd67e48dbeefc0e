// The Ravel R9's profile: the Ravel R8's with four toners, its own status displays' forms and
// device states, no legal notices, the personal saved dialog, and its own booklet sheets.
#pragma once

#include "../RavelR8/RavelR8Profile.h"

namespace older::models {

// Cyan, magenta and yellow toners of 1200, black of 2400, then six trays of 100.
inline constexpr auto kRavelR9Consumables =
    older::FourTonersSixTrays({1200, 1200, 1200, 2400}, {100, 100, 100, 100, 100, 100});

// The device picture by the printer's state 1 to 7.
inline constexpr const char* kRavelR9DeviceStates[] = {"Ok",   "Ok", "Fault",  "Unknown",
                                                       "Busy", "Ok", "Warning"};

// The booklet's sheets by FitNewPaperSize index (0, FitNewPaperSizeOff, and 18 on: Letter).
inline constexpr older::FitPaperSize kRavelR9FitPaperSizes[] = {
    {1, "FitNewPaperSizeLetter", 612, 792},     {2, "FitNewPaperSizeLegal", 612, 1008},
    {3, "FitNewPaperSizeExecutive", 522, 756},  {4, "FitNewPaperSizeStatement", 396, 612},
    {5, "FitNewPaperSizeUSFolio", 612, 936},    {6, "FitNewPaperSizeCom10Env", 297, 684},
    {7, "FitNewPaperSizeMonarchEnv", 279, 540}, {8, "FitNewPaperSizeA7Env", 378, 522},
    {9, "FitNewPaperSizeA4", 595, 842},         {10, "FitNewPaperSizeA5", 420, 595},
    {11, "FitNewPaperSizeA6", 297, 420},        {12, "FitNewPaperSizeISOB5", 499, 709},
    {13, "FitNewPaperSizeB5", 516, 729},        {14, "FitNewPaperSizeDLEnv", 312, 624},
    {15, "FitNewPaperSizeC5Env", 459, 649},     {16, "FitNewPaperSizeB5Env", 499, 708},
    {17, "FitNewPaperSizeC6Env", 323, 459},
};

// What the Ravel R9 and R11 share: the toners and trays, the device states and picture's folder
// aside, no notices or saved job user, the secure dialog keeping its passcode to itself, and the
// personal saved job's own dialog.
inline constexpr Ravel7LineProfile RavelFourTonerProfile(Ravel7LineProfile profile)
{
    profile.common.consumables = kRavelR9Consumables;
    profile.common.deviceStatePictures = kRavelR9DeviceStates;
    profile.common.namesSavedJobUser = false;
    profile.copyrightNotice = {};
    profile.trademarkNotice = {};
    profile.tonerTooltip = {.first = 0, .last = 4, .divisor = 12};
    profile.securePasscodeToSavedJob = false;
    profile.savedJobDialog = false;
    profile.personalSaved = {.dialog = "PersonalSavedDialog",
                             .nameEntry = "PersonalJobName",
                             .passcodeEntry = "PersonalPassCode",
                             .hexPasscode = true};
    return profile;
}

// The personal saved job's name is read from its dialog alone.
inline constexpr TypedText kRavelR9TypedTexts[] = {
    {"SavedFilename", kest::uikit::kProofNameCharacters, TypedTextCheck::Dialog},
    {"ProofJobName", kest::uikit::kProofNameCharacters, TypedTextCheck::Dialog},
    {"PersonalJobName", kest::uikit::kProofNameCharacters, TypedTextCheck::Dialog, false}};

inline constexpr Ravel7LineProfile RavelR9Profile()
{
    Ravel7LineProfile profile = RavelFourTonerProfile(kRavelR8Profile);
    profile.common.deviceMimic = "icon/kv_RavelR9/DeviceMimic.gif";
    profile.common.updateOffTabConsumableStatus =
        older::ravel7line::MissingLevelOffTabConsumableStatus;
    profile.tonerTooltipForm = older::ravel7line::HalvedLastTonerTooltip;
    profile.common.typedTexts = kRavelR9TypedTexts;
    profile.fitPaperSizes = kRavelR9FitPaperSizes;
    return profile;
}

inline constexpr Ravel7LineProfile kRavelR9Profile = RavelR9Profile();

}  // namespace older::models
