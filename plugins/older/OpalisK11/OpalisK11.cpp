// The Opalis K11, the Opalis K9's model code for another one-toner multifunction model: the
// Opalis K9's facts with this model's paper order and types, finishing, separator colours and
// status.
#include <array>
#include <iterator>
#include <string_view>

// The documents generated from models/older/OpalisK11/ and the help pages its help table
// registers.
#include "OpalisK11Documents.h"

#include "../OpalisK9/OpalisK9Profile.h"

// The saved job dialog's features, which the model exports by name.
extern "C" {
extern const char* const saveDialogSettings;
const char* const saveDialogSettings =
    ",SaveAndPrint,SavedFilename,SavedFolder,SaveSecureJob,SecureSavedPassCode,"
    "SecureSavedConfirmPass,";
}

namespace older::models {

// The line's black toner and six trays, the toner too on a full scale of 1.
inline constexpr auto kOpalisK11Consumables = older::BlackTonerSixTrays(1, {1, 1, 1, 1, 1, 1});

// The finishing picture's click cycle: no finishing, one, two and four staples, holes, then the
// three folds; each step names its picture in the twelve-entry list.
inline constexpr OlderFinishingStep kOpalisK11FinishingCycle[] = {
    {0, 0, 0, 0}, {1, 0, 0, 1}, {2, 0, 0, 3}, {3, 0, 0, 5},
    {0, 1, 0, 7}, {0, 0, 1, 8}, {0, 0, 2, 9}, {0, 0, 3, 10},
};
inline constexpr OlderFinishingNearSteps kOpalisK11FinishingNearSteps = {
    .lastStaple = 3, .punch = 4, .fold = 5, .foldPerStep = true};

// The separator colours in the model's option order: the seven custom colours before Other.
inline constexpr const char* kOpalisK11SeparatorColors[] = {
    "Unspecified", "System-Default", "White",   "Blue",    "Yellow",  "Green",
    "Pink",        "Clear",          "Ivory",   "Gray",    "Buff",    "Goldenrod",
    "Red",         "Orange",         "Custom1", "Custom2", "Custom3", "Custom4",
    "Custom5",     "Custom6",        "Custom7", "Other",
};
static_assert(std::size(kOpalisK11SeparatorColors) == 22);

// The sheet of a FitNewPaperSize value or name (and of a QelPaperSize index + 1), A4 first; any
// value without a row takes the default sheet, 612 x 792, Letter's.
inline constexpr older::FitPaperSize kOpalisK11FitSizes[] = {
    {1, "FitNewPaperSizeA4", 595, 842},          {2, "FitNewPaperSizeLetter", 612, 792},
    {3, "FitNewPaperSizeLegal", 612, 1008},      {4, "FitNewPaperSizeTabloid", 792, 1224},
    {5, "FitNewPaperSizeA3", 842, 1191},         {6, "FitNewPaperSizeA6", 297, 420},
    {7, "FitNewPaperSizeJISB6", 363, 516},       {8, "FitNewPaperSize5.5x7", 396, 504},
    {9, "FitNewPaperSizeStatement", 396, 612},   {10, "FitNewPaperSizeA5", 420, 595},
    {11, "FitNewPaperSizeJISB5", 516, 729},      {12, "FitNewPaperSizeExecutive", 522, 756},
    {13, "FitNewPaperSizeFolio", 612, 936},      {14, "FitNewPaperSizeA4Oversize", 632, 842},
    {15, "FitNewPaperSize9x11", 648, 792},       {16, "FitNewPaperSizeJISB4", 729, 1032},
    {17, "FitNewPaperSizeC5Env", 459, 649},      {18, "FitNewPaperSizeDLEnv", 312, 624},
    {19, "FitNewPaperSizeMonarchEnv", 279, 540}, {20, "FitNewPaperSizeCom9Env", 279, 639},
    {21, "FitNewPaperSizeCom10Env", 297, 684},
};
// The same table gives a job's page extent by its QelPaperSize index + 1.
inline constexpr older::PageSetupProfile kOpalisK11Sheets = {
    .pageSize = {}, .fitPaperSizes = kOpalisK11FitSizes, .sizesJobPages = true};

// A special page's paper in millimetres by the size's name, in the size menus' order; the menus'
// A4Oversize is the OversizeA4 row.
inline constexpr OlderPaperSize kOpalisK11SpecialPageSizes[] = {
    {"A4", 210, 297},         {"Letter", 216, 279},     {"Legal", 216, 356},
    {"Tabloid", 279, 432},    {"A3", 297, 420},         {"A6", 105, 148},
    {"JISB6", 128, 182},      {"5.5x7", 140, 178},      {"Statement", 216, 140},
    {"A5", 148, 210},         {"JISB5", 182, 257},      {"Executive", 184, 267},
    {"Folio", 216, 330},      {"OversizeA4", 223, 297}, {"9x11", 229, 279},
    {"JISB4", 257, 364},      {"C5Env", 162, 229},      {"DLEnv", 110, 220},
    {"MonarchEnv", 99, 191},  {"Com9Env", 98, 225},     {"Com10Env", 105, 241},
    {"A4Oversize", 223, 297},
};

// The row word and cover-type of each cover printing choice: blank or pre-printed, side one,
// both sides.
inline constexpr const char* kOpalisK11CoverPrinting[] = {"Blank or Pre-Printed", "Print Side One",
                                                          "Print Both Sides"};
inline constexpr const char* kOpalisK11CoverTypes[] = {"print-none", "print-front", "print-both"};

// The ticket's paper types under the model's names: the Opalis K9's rows, and rough stock, plain
// paper of a coarse tooth.
inline constexpr OlderZoltMediaRow kOpalisK11RoughStock[] = {
    {"RoughStock", "media-type", "keyword", "stationery", OlderZoltLineForm::Usual, nullptr, 0,
     "media-tooth", "coarse"}};
inline constexpr auto kOpalisK11TypeRows = [] {
    std::array<OlderZoltMediaRow, kOpalisK9TypeRows.size() + 1> rows{};
    for (std::size_t i = 0; i < kOpalisK9TypeRows.size(); ++i) rows[i] = kOpalisK9TypeRows[i];
    rows.back() = kOpalisK11RoughStock[0];
    return rows;
}();

// The Opalis K9's special pages; a booklet job's covers on the same paper front and back make a
// front cover alone.
inline constexpr OlderSpecialPages kOpalisK11SpecialPages = [] {
    OlderSpecialPages pages = kOpalisK9SpecialPages;
    // The edit keeps an entry's pages, and the ticket's end has a line of its own.
    pages.editLocksPages = true;
    pages.zoltForm.lineFeedAfterEnd = true;
    pages.coverPrintingWords = kOpalisK11CoverPrinting;
    pages.coverTypeKeywords = kOpalisK11CoverTypes;
    pages.bookletSameCoversFrontOnly = true;
    pages.typeRows = kOpalisK11TypeRows;
    return pages;
}();

// The lists the tabs and the installable options remember.
inline constexpr OlderDialogLists kOpalisK11DialogLists = [] {
    OlderDialogLists lists = kOpalisK9DialogLists;
    lists.mainTab =
        ",Copies,JobType,Duplex,PKeyStapleVisible,PKeyPunchVisible,FoldOptions,PKeyOutputDest,"
        "MediaMimic,MediaOverlay,";
    lists.layoutTab =
        ",N-UpOutlines,PageLayout,Orientation,LayoutDuplex,NUpSetting,ImposeSetting,"
        "FinishingSelection_NoStaple,FinishingSelection_NoPunch,FinishingSelection_NoFold,";
    lists.advancedTab =
        ",BannerPage,JobOffset,PKeyCollateStaple,TonerSaver,PrintQuality,LightenDarken,FaceUpDown,";
    lists.instOpt =
        ",InstOptLowerTrays,InstOptHardDrive,InstOptDuplex,InstOptFinisher,"
        "HolePunchUnits,";
    lists.spAddExceptions =
        ",ExceptionPages,ExceptionDuplex,ExceptionSize_JobSize,ExceptionType_AutoType,"
        "ExceptionColor_AutoColor,";
    return lists;
}();

// The help button of each page, the image options' page among them.
inline constexpr const char* kOpalisK11PageHelpButtons[] = {
    "Main Help Button",   "Special Pages Help Button", "Image Options Help Button",
    "Layout Help Button", "Advanced Help Button",      "InstOpt Help Button",
};

// The page device the job starts from, which the copies and every feature's code fill in and one
// setpagedevice after the features applies.
inline constexpr const char* kOpalisK11PageDevice =
    "\n"
    "%% Single setpagedevice dictionary\n"
    "  userdict /corvane$setpagedevice <<\n"
    "     /Collate true\n"
    "     /FaceUpDown false\n"
    "     /Jog 3\n"
    "     /MediaType (Unspecified)\n"
    "     /MediaColor (Unspecified)\n"
    "     /Staple 0\n"
    "     /Punch 0\n"
    "     /Booklet false\n"
    "     /LeadingEdge 2\n"
    "     /Fold 0\n"
    "     /Duplex false\n"
    "     /Tumble false\n"
    "     /MediaPosition null\n"
    "     /ManualFeed false\n"
    "     /OutputType null\n"
    "     /PageSize [612 792]\n"
    "     /ImagingBBox null\n"
    "     /NumCopies 1\n"
    "     /PostRenderingEnhance true\n"
    "     /HWResolution [600 600]\n"
    "  >> put\n"
    "\n";

// The Opalis K4's colour accounting, but the print-time prompt opens with the default IDs.
inline constexpr ColourAccountingProfile kOpalisK11Accounting = [] {
    ColourAccountingProfile form = kOpalisK4Accounting;
    form.prefillsPrompt = true;
    return form;
}();

extern const OlderModelProfile kOpalisK11;
constexpr OlderModelProfile kOpalisK11 = [] {
    OlderModelProfile profile = kOpalisK9Facts;
    profile.mainGui = &olderdocs::OpalisK11::pMainGuiXMLData;
    profile.printDriver = &olderdocs::OpalisK11::pPrintDriverXMLData;
    profile.statusGui = &olderdocs::OpalisK11::pM5BiDiStatusXMLData;
    profile.statusHelp = &olderdocs::OpalisK11::pBiDiStatusHelp;
    profile.helpPages = olderdocs::OpalisK11::kHelpPages;
    profile.helpPageCount = std::size(olderdocs::OpalisK11::kHelpPages);
    profile.mediaNames = &olderdocs::OpalisK11::pBiDiMediaNamesXMLData;
    profile.deviceMimic = "icon/kv_OpalisK11/DeviceMimic.gif";
    // The line's status: one black toner and six trays, each on a full scale of 1; the toner
    // tooltip on the line's scale. The level pictures show each record's band on that scale and
    // the walk goes past a record it cannot read.
    profile.consumables = kOpalisK11Consumables;
    profile.tonerFullLevels = older::firstline::kTonerFullLevels;
    profile.updateOffTabConsumableStatus = older::LevelBandOffTabConsumableStatus;
    profile.finishingCycle = kOpalisK11FinishingCycle;
    profile.finishingMenusAtStart = true;
    profile.finishingNearSteps = kOpalisK11FinishingNearSteps;
    profile.dialogLists = kOpalisK11DialogLists;
    profile.pageHelpButtons = kOpalisK11PageHelpButtons;
    // The size menu group is named after its first size, A4.
    profile.sizeMenuGroup = "SMSize_A4";
    // Its 21 sizes put the custom one at 21 (the Opalis K9's at 24).
    profile.customSizeIndex = 21;
    profile.bookletSheets = &kOpalisK11Sheets;
    profile.specialPageSizes = kOpalisK11SpecialPageSizes;
    profile.specialPages = &kOpalisK11SpecialPages;
    // Both colour modes print in black and white.
    profile.blackWhiteFeature = "ColorMode";
    profile.blackWhiteImageQualities = 2;
    profile.separatorForm.colors = kOpalisK11SeparatorColors;
    profile.pageDeviceDictionary = kOpalisK11PageDevice;
    profile.colourAccounting = &kOpalisK11Accounting;
    return profile;
}();

}  // namespace older::models
