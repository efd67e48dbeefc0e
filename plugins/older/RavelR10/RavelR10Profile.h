// The Ravel R10's profile: the Ravel R7's with one black toner of 20000 and trays of 100 and 500,
// the normal and secure job types with a PJL hold header, passcodes of up to ten digits, paper
// codes without a media class, and its own lists, dialogs and booklet sheets.
#pragma once

#include "../RavelR8/RavelR8Profile.h"

namespace older::models {

// One black toner of 20000, then tray 1 of 100 and trays 2 to 6 of 500.
inline constexpr auto kRavelR10Consumables =
    older::BlackTonerSixTrays(20000, {100, 500, 500, 500, 500, 500});

// The booklet's sheets by FitNewPaperSize index (0, FitNewPaperSizeOff, and 20 on: Letter).
inline constexpr older::FitPaperSize kRavelR10FitPaperSizes[] = {
    {1, "FitNewPaperSizeA4", 595, 842},         {2, "FitNewPaperSizeA5", 420, 595},
    {3, "FitNewPaperSizeA6", 297, 420},         {4, "FitNewPaperSizeLetter", 612, 792},
    {5, "FitNewPaperSizeLegal", 612, 1008},     {6, "FitNewPaperSizeExecutive", 522, 756},
    {7, "FitNewPaperSizeUSFolio", 612, 936},    {8, "FitNewPaperSizeISOB5", 499, 709},
    {9, "FitNewPaperSizeB5", 516, 729},         {10, "FitNewPaperSizeCom10Env", 297, 684},
    {11, "FitNewPaperSizeDLEnv", 312, 624},     {12, "FitNewPaperSizeC5Env", 459, 649},
    {13, "FitNewPaperSizeC6Env", 323, 459},     {14, "FitNewPaperSizeMonarchEnv", 279, 540},
    {15, "FitNewPaperSizeOficio", 612, 972},    {16, "FitNewPaperSizeUSPostcard", 252, 396},
    {17, "FitNewPaperSizeIndexCard", 216, 360}, {18, "FitNewPaperSizeStatement", 396, 612},
    {19, "FitNewPaperSizeB6", 363, 516},
};

// The job's time-outs after the accounting block: none for the job, 300 seconds of waiting.
inline constexpr const char* kRavelR10Timeouts =
    "[{\r\n%%BeginNonPPDFeature: JobTimeout 0\r\n0 /languagelevel where{pop "
    "languagelevel}{1}ifelse "
    "2 ge{1 dict dup/JobTimeout  4 -1 roll put setuserparams}{statusdict/setjobtimeout get "
    "exec}ifelse\r\n%%EndNonPPDFeature\r\n%%BeginNonPPDFeature: WaitTimeout 300\r\n300 "
    "/languagelevel where{pop languagelevel}{1}ifelse 2 ge{1 dict dup/WaitTimeout 4 -1 roll put "
    "setuserparams}{statusdict/waittimeout 3 -1 roll put}ifelse\r\n%%EndNonPPDFeature\r\n} "
    "stopped cleartomark\r\n";

inline constexpr Ravel7LineProfile RavelR10Profile()
{
    Ravel7LineProfile profile = RavelQ2Profile(kRavelR7Profile);
    profile.common.deviceMimic = "icon/kv_RavelR10/driver_pcl_set4.gif";
    profile.common.consumables = kRavelR10Consumables;
    profile.common.sizeMenuGroup = "SMSize_A4";
    profile.common.namesSavedJobUser = false;
    profile.common.securePasscode = {.shortest = 4, .longest = 10};
    // Its exported list names a saved job option the model does not define (it has no saved job
    // type), so nothing shows or sets it; the dialog works on what it shows (the Ravel R7's).
    profile.common.dialogLists.instOpt =
        ",InstOptLowerTrays,InstOptModel,InstOptHardDrive,InstOptDuplex,InstOptSavedJob,";
    profile.optionsTabList = ",";
    profile.textTabDefault = nullptr;
    profile.mainTabDefaultsPaperMenu = true;
    profile.laterTrayDivisor = 5;
    profile.proofDialog = nullptr;
    profile.savedJobDialog = false;
    profile.pjlHoldHeader = true;
    profile.afterAccounting = kRavelR10Timeouts;
    profile.setPageDimensions = older::ravel7line::PlainPageSizeDimensions;
    profile.fitPaperSizes = kRavelR10FitPaperSizes;
    return profile;
}

inline constexpr Ravel7LineProfile kRavelR10Profile = RavelR10Profile();

}  // namespace older::models
