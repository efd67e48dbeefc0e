// The Ravel R12 model of the older self-contained line A: the Ravel R5's profile with its
// differences. Its GUI definition carries the PostScript of its features, which its print road
// writes in place of a job ticket.

// The documents generated from models/older/RavelR12/ and the help pages its help table
// registers.
#include "../RavelR5/RavelR5Profile.h"
#include "RavelR12Documents.h"

#include <olderplugin/PageSetup.h>
#include <olderplugin/PrinterBase.h>

namespace older::models {

// One black toner, then six trays that are full or empty.
inline constexpr auto kRavelR12Consumables = older::BlackTonerSixTrays(100, {1, 1, 1, 1, 1, 1});

// The booklet's target sheets by the names of the model's own sizes, each the size its paper of
// that name prints on.
inline constexpr older::FitPaperSize kRavelR12FitSizes[] = {
    {1, "FitNewPaperSizeA4", 595, 842},         {2, "FitNewPaperSizeLetter", 612, 792},
    {3, "FitNewPaperSizeLegal", 612, 1008},     {4, "FitNewPaperSizeTabloid", 792, 1224},
    {5, "FitNewPaperSizeA3", 842, 1191},        {6, "FitNewPaperSizeUSPostcardSmall", 252, 396},
    {7, "FitNewPaperSizeMonarchEnv", 279, 540}, {8, "FitNewPaperSizeUSPostcard", 288, 432},
    {9, "FitNewPaperSizeA6", 297, 420},         {10, "FitNewPaperSizeCom10Env", 297, 684},
    {11, "FitNewPaperSizeDLEnv", 312, 624},     {12, "FitNewPaperSizeB6", 363, 516},
    {13, "FitNewPaperSizeStatement", 396, 612}, {14, "FitNewPaperSizeA5", 420, 595},
    {15, "FitNewPaperSizeC5Env", 459, 649},     {16, "FitNewPaperSizeB5", 516, 729},
    {17, "FitNewPaperSizeExecutive", 522, 756}, {18, "FitNewPaperSizeFolio", 612, 936},
    {19, "FitNewPaperSizeB4", 729, 1032},
};
inline constexpr older::PageSetupProfile kRavelR12BookletSheets = {
    .pageSize = {}, .fitPaperSizes = kRavelR12FitSizes};

// Its saved job's name goes in a PostScript string, which carries every character; the proof
// print's name, which no dialog of its window asks for, is read from the window alone.
inline constexpr TypedText kRavelR12TypedTexts[] = {
    {"ProofJobName", kest::uikit::kProofNameCharacters, TypedTextCheck::Dialog, false}};

// External: the plugin's generated entry and the line's tests name it.
extern const Ravel5LineProfile kRavelR12;
constexpr Ravel5LineProfile kRavelR12 = [] {
    Ravel5LineProfile profile = WithModelDocuments(
        kRavelR5Profile, &olderdocs::RavelR12::pMainGuiXMLData,
        &olderdocs::RavelR12::pPrintDriverXMLData, &olderdocs::RavelR12::pM5BiDiStatusXMLData,
        &olderdocs::RavelR12::pBiDiStatusHelp, olderdocs::RavelR12::kHelpPages);
    // The model label is the model's name as it stands.
    profile.common.plainModelLabel = true;
    profile.common.deviceMimic = "icon/kv_RavelR12/DeviceMimic.gif";
    profile.common.statusBlockMimic = "icon/kv_RavelR12/DeviceMimic.gif";
    profile.common.consumables = kRavelR12Consumables;
    profile.common.tonerTooltipEnd = 1;
    profile.tonerTooltip = TonerTooltipForm::PrinterScale;
    profile.common.customSizeIndex = 19;
    // The booklet's target is the sheet its option names, not the first line's sheet at its place.
    profile.common.bookletSheets = &kRavelR12BookletSheets;
    // The address is the one stored with the queue's settings, registered for the host.
    profile.addressFromFeature = true;
    profile.userNameSeparator = ": ";
    profile.resetsPrintWithPasscode = false;
    profile.selectsBestFitTray = false;
    profile.readsTrayMedia = false;
    profile.presetsFinisher = true;
    // The output bins follow the finisher when the installable options' Cancel puts it back.
    profile.common.installableOptionsRestored = InstOptFinisherCB;
    // The printer's password string holds a passcode of four characters before the file name:
    // the secure and personal saved passcodes are four characters (the entries take ten), any
    // other is refused at the dialogs and by the print road.
    profile.common.securePasscode = older::printerbase::kSecurePasscodes;
    profile.common.savedJobPasscode = older::printerbase::kSecurePasscodes;
    profile.common.typedTexts = kRavelR12TypedTexts;
    // Saved jobs in "SavedJobType Dialog", checked as secure print's; proofs take no name.
    profile.savedJobDialog = "SavedJobType Dialog";
    profile.hasProofDialog = false;
    profile.savedJobPasscodeMessages = false;
    profile.summaryTrayOrType = true;
    profile.customSizeOpensDialog = true;
    // Its lists: no mismatch policy, text options or colour options; the finishing on the main
    // tab, the printer's own settings on the advanced tab, the finisher and punch unit installed.
    OlderDialogLists& lists = profile.common.dialogLists;
    lists.advPaper = ",AdvPaperSize,AdvPaperTray,AdvPaperType,";
    lists.qelPaper = ",QelPaperSize,QelPaperTray,QelPaperType,";
    lists.mainTab =
        ",Copies,JobType,Duplex,PKeyCollateStaple,PKeyPunchFold,PKeyOutputDest,"
        "MediaMimic,MediaOverlay,FinishingMimic,";
    lists.textOptions = ",";
    lists.advancedTab = ",JobOffset,EdgeToEdgePrinting,TonerSaver,ImageSmoothing,PrintQuality,";
    lists.instOpt =
        ",InstOptModel,InstOptLowerTrays,InstOptHardDrive,InstOptDuplex,InstOptFinisher,"
        "HolePunchUnits,";
    profile.colorOptionsList = ",";
    // Custom types at 10 to 14 of the menus.
    profile.firstCustomType = 10;
    // Its writer's type feature has Glossy at 9: the custom types' codes are its 11 to 15.
    profile.customTypeWriterOffset = 1;
    // Its queue's type feature has Glossy at 9 where the menus and the advanced dialog have
    // none: every choice goes by the paper it names.
    profile.copiesPaperByName = true;
    // The accounting and job-type blocks, then the features' own codes.
    profile.road = PrintRoadForm::FeatureCode;
    return profile;
}();

}  // namespace older::models
