// The Ravel R11's profile: the Ravel R9's with the status displays of a printer that tells only
// whether a consumable remains, no proof or saved job dialog, and its own booklet sheets.
#pragma once

#include "../RavelR9/RavelR9Profile.h"

namespace older::models {

// The booklet's sheets by FitNewPaperSize index (0, FitNewPaperSizeOff, and 22 on: Letter).
inline constexpr older::FitPaperSize kRavelR11FitPaperSizes[] = {
    {1, "FitNewPaperSizeLetter", 612, 792},       {2, "FitNewPaperSizeLegal", 612, 1008},
    {3, "FitNewPaperSizeExecutive", 522, 756},    {4, "FitNewPaperSizeIndexCard", 216, 360},
    {5, "FitNewPaperSizeStatement", 396, 612},    {6, "FitNewPaperSizeUSFolio", 612, 936},
    {7, "FitNewPaperSize6x9Env", 432, 648},       {8, "FitNewPaperSizeCom10Env", 297, 684},
    {9, "FitNewPaperSizeMonarchEnv", 279, 540},   {10, "FitNewPaperSizeA7Env", 378, 522},
    {11, "FitNewPaperSize55Env", 315, 414},       {12, "FitNewPaperSize675Env", 261, 468},
    {13, "FitNewPaperSizeA4", 595, 842},          {14, "FitNewPaperSizeA5", 420, 595},
    {15, "FitNewPaperSizeA6", 297, 420},          {16, "FitNewPaperSizeISOB5", 499, 709},
    {17, "FitNewPaperSizeB5", 516, 729},          {18, "FitNewPaperSizeDLEnv", 312, 624},
    {19, "FitNewPaperSizeC5Env", 459, 649},       {20, "FitNewPaperSizeChoukei3Guo", 340, 666},
    {21, "FitNewPaperSizeChoukei4Guo", 255, 581},
};

// A job printed without the window carries none of the job type dialogs' names.
inline constexpr TypedText kRavelR11TypedTexts[] = {
    {"SavedFilename", kest::uikit::kProofNameCharacters, TypedTextCheck::Dialog, false},
    {"ProofJobName", kest::uikit::kProofNameCharacters, TypedTextCheck::Dialog, false},
    {"PersonalJobName", kest::uikit::kProofNameCharacters, TypedTextCheck::Dialog, false}};

inline constexpr Ravel7LineProfile RavelR11Profile()
{
    Ravel7LineProfile profile = RavelFourTonerProfile(kRavelR8Profile);
    profile.common.deviceMimic = "icon/kv_RavelR11/DeviceMimic.gif";
    profile.common.typedTexts = kRavelR11TypedTexts;
    profile.common.updateConsumableInfo = older::ravel7line::PresenceConsumableInfo;
    profile.common.updateOffTabConsumableStatus = older::ravel7line::PresenceOffTabConsumableStatus;
    profile.tonerTooltipForm = older::ravel7line::PresenceTonerTooltip;
    profile.trayTooltipForm = older::ravel7line::PresenceTrayTooltip;
    profile.proofDialog = nullptr;
    profile.fitPaperSizes = kRavelR11FitPaperSizes;
    return profile;
}

inline constexpr Ravel7LineProfile kRavelR11Profile = RavelR11Profile();

}  // namespace older::models
