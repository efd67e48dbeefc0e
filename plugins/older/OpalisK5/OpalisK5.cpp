// The Opalis K5, a smaller one-toner multifunction model of the older first line: its descriptor
// and profile, the line's code with the model's differences.
#include <olderplugin/DialogLists.h>
#include <olderplugin/FirstLine.h>
#include <olderplugin/PageSetup.h>

#include <iterator>

// The documents generated from models/older/OpalisK5/ and the help pages its help table
// registers.
#include "OpalisK5Documents.h"
// The Opalis K3's print road and special pages, which the model shares (but its separator group).
#include "../OpalisK3/OpalisK3PrintRoad.h"

namespace older::models {

// The Print button asks for no accounting: the job type check, then the print road.
bool NoAccountingStep()
{
    return true;
}

// The professional finisher has the booklet maker.
constexpr int kOpalisK5BookletMaker[] = {3};
// The line's sizes and the 215 x 330 mm sheet in the place of the 8.5 x 13" one.
constexpr OlderPaperSize kOpalisK5OwnSize[] = {{"215x330", 215, 330}};
constexpr auto kOpalisK5SpecialPageSizes =
    older::JoinedRows(older::firstline::kSpecialPageSizes, kOpalisK5OwnSize);

// The sheets a booklet is fitted to, by FitNewPaperSize (0 off, then the model's order) and by
// name: the first line's under the model's names (B4, B5, B6 the JIS sheets, the oversized A4)
// with the 215 x 330 mm sheet in the place of the 8.5 x 13" one. Letter for any other value.
constexpr older::FitPaperSize kOpalisK5BookletFitSizes[] = {
    {1, "FitNewPaperSizeA4", 595, 842},          {2, "FitNewPaperSizeLetter", 612, 792},
    {3, "FitNewPaperSizeLegal", 612, 1008},      {4, "FitNewPaperSizeTabloid", 792, 1224},
    {5, "FitNewPaperSizeA3", 842, 1191},         {6, "FitNewPaperSizeA6", 297, 420},
    {7, "FitNewPaperSizePcard4.5x6", 324, 432},  {8, "FitNewPaperSize5x7", 360, 504},
    {9, "FitNewPaperSizeB6", 363, 516},          {10, "FitNewPaperSizeStatement", 396, 612},
    {11, "FitNewPaperSizeA5", 420, 595},         {12, "FitNewPaperSizeB5", 516, 729},
    {13, "FitNewPaperSizeExecutive", 522, 756},  {14, "FitNewPaperSize8x10", 576, 720},
    {15, "FitNewPaperSize215x330", 609, 935},    {16, "FitNewPaperSizeA4Oversize", 632, 842},
    {17, "FitNewPaperSize9x11", 648, 792},       {18, "FitNewPaperSizeB4", 729, 1032},
    {19, "FitNewPaperSizeMonarchEnv", 279, 540}, {20, "FitNewPaperSizeCom10Env", 297, 684},
    {21, "FitNewPaperSizeDLEnv", 312, 624},      {22, "FitNewPaperSizeC5Env", 459, 649},
};
constexpr older::PageSetupProfile kOpalisK5BookletSheets = {
    .pageSize = {}, .fitPaperSizes = kOpalisK5BookletFitSizes};

extern const OlderModelProfile kOpalisK5;
constexpr OlderModelProfile kOpalisK5 = [] {
    OlderModelProfile profile = {
        .familyName = "Corvane Opalis Pro",
        .plainModelLabel = true,
        .namesSavedJobUser = false,
        .accountingWithoutWindow = false,
        .removedOptions = ",MonoColorMode,PageLayout,",
        .mainGui = &olderdocs::OpalisK5::pMainGuiXMLData,
        .printDriver = &olderdocs::OpalisK5::pPrintDriverXMLData,
        .statusGui = &olderdocs::OpalisK5::pM5BiDiStatusXMLData,
        .statusHelp = &olderdocs::OpalisK5::pBiDiStatusHelp,
        .helpPages = olderdocs::OpalisK5::kHelpPages,
        .helpPageCount = std::size(olderdocs::OpalisK5::kHelpPages),
        .deviceMimic = "icon/kv_OpalisK4A/DeviceMimic.gif",
        .privateArc = "1.3.6.1.4.1.64999",
        .mediaNames = &olderdocs::OpalisK5::pBiDiMediaNamesXMLData,
        .finisherCount = 4,
        .bookletMakerFinishers = kOpalisK5BookletMaker,
        // Secure, sample and delayed jobs; no saved job and no fax.
        .jobTypes = {.secure = 1, .proof = 2, .delay = 3, .saved = -1, .fax = -1},
        .specialPageSizes = kOpalisK5SpecialPageSizes,
        .accounting = NoAccountingStep,
    };
    UseOpalisK3PrintRoad(profile);
    // The separators are the line's options (printed, blank, the colours without a printer
    // default): the line's group names them, where the Opalis K3's counts another list.
    profile.separatorForm = older::firstline::kSeparatorForm;
    profile.bookletSheets = &kOpalisK5BookletSheets;
    // The road has no accounting step: what the set-up's OK prepared stays out of the job.
    profile.accountingInJob = false;
    // The line's finishing picture: the model has no C- or Z-fold.
    profile.finishingCycle = older::firstline::kFinishingCycle;
    return profile;
}();

}  // namespace older::models
