// The tables of model facts an older profile carries, and the first line's values of them: the
// defaults of every OlderModelProfile, which later lines take unchanged or replace field by field.
#pragma once

#include <uikit/TypedTexts.h>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <span>
#include <utility>

// One consumable of the status displays: kind (1 supply, 2 paper tray), the path of its pictures,
// the name of its status block widgets without their state, the sections of its name and level,
// its index in both, and its maximum level.
struct OlderConsumable {
    int kind;
    const char* picturePrefix;
    const char* widgetPrefix;
    const char* descriptionSection;
    const char* levelSection;
    int index;
    int maximumLevel;
};

// The pictures of the status window's lists: an alert row by its severity, the console's text,
// and what a supply's picture prefix takes for a full level.
struct OlderStatusPictures {
    const char* ok;
    const char* warning;  // severity 4 and 5
    const char* fault;    // severity 3
    const char* unknown;
    const char* fullSuffix;
};

// The booklet dialog's size: its width, its height from each opener with and without the
// booklet maker's block.
struct OlderBookletDialog {
    int width;
    int optionsWithBookletMaker;
    int optionsWithout;
    int creationWithBookletMaker;
    int creationWithout;
};

// The options of JobType that the line's code treats apart (-1: the model has none).
struct OlderJobTypes {
    int secure;
    int proof;
    int delay;
    int saved;
    int fax;
};

// The steps of the finishing picture's click cycle a choice in the finishing menu moves it to: the
// last staple step (the staple steps are the first, each numbered as its staple option), the hole
// punch step and the fold step.
struct OlderFinishingNearSteps {
    int lastStaple;
    int punch;
    int fold;
    // The folds have a step each from fold on, in the fold menu's order (else one step for any
    // fold).
    bool foldPerStep = false;
};

// The two messages of the secure print dialog: no passcode, and one the rule refuses or that the
// confirmation does not repeat.
struct OlderPasscodeMessages {
    const char* required;
    const char* refused;
};

// An a2ps medium: a page size in whole points and the name a2ps knows it by.
struct OlderA2psMedium {
    int width;
    int height;
    const char* name;
};

// A paper size a special page may name: the option key after its '_', in millimetres.
struct OlderPaperSize {
    const char* key;
    float width;
    float height;
};

// The special pages' page types: the number each kind of entry has (-1: the line has none).
struct OlderSpecialPageTypes {
    int frontCover;
    int backCover;
    int frontAndBack;           // both covers (on the same paper where the line tells them apart)
    int frontAndBackDifferent;  // both covers on different paper
    int insertBeforeFirstPage;
    int insertAfterPage;
    int exceptionPages;
};

// How a ZOLT media line is written: as usual, with xml:space="preserve" after its syntax, or
// without the blank between the element and its syntax attribute.
enum class OlderZoltLineForm { Usual, Preserve, NoBlank };
// The extra value that stands for the entry's number in sequence.
inline constexpr int kZoltNumberInSequence = -1;
// The same, written only while the number is one a tab set-up gives (1 to 99).
inline constexpr int kZoltTabOrderCount = -2;

// How the special pages' ticket groups are laid out: each line's prefix, the depth (tabs) of the
// sets and covers, of an entry's value collection, of its fields and of its media collection, and
// whether the groups come in a ticket of their own (the ZOLT header and end) or stand inside the
// job's ticket where the print road asks for them.
struct OlderSpecialPagesZoltForm {
    const char* linePrefix = "";
    int setDepth = 2;
    int valueDepth = 3;
    int fieldDepth = 4;
    int mediaDepth = 3;
    bool framed = true;
    // An exception's media collection stands between its documents and its pages (else last).
    bool exceptionMediaBeforePages = false;
    // The ticket's end is followed by a line feed of its own.
    bool lineFeedAfterEnd = false;
};

// What one dialog may add to the special pages: the pages a page list may name (and the message
// refusing more), the highest page number (0: any of up to five digits) and the message key of
// its limit, the entries of one kind past which its Add button is off, the sheets of one insert,
// and the pages one insert list may add at once (0: as many as the list holds).
struct OlderSpecialPagesLimits {
    int listPages = 200;
    const char* tooManyPagesMessage = "Please enter no more than 200 page numbers.";
    int highestPage = 0;
    const char* highestPageKey = nullptr;
    int entriesOfKind = 150;
    int insertedSheets = 9999;
    int insertPagesAtOnce = 0;
};

// The ZOLT media line(s) of a type or colour option, by the option keyword's part after its '_':
// the element, its syntax and value, and an optional second integer line.
struct OlderZoltMediaRow {
    const char* option;
    const char* element;
    const char* syntax;
    const char* value;
    OlderZoltLineForm form = OlderZoltLineForm::Usual;
    const char* extraElement = nullptr;
    int extraValue = 0;
    // A keyword line between the two (a coating of the paper), when named; after the integer line
    // where the model writes the weight first.
    const char* keywordElement = nullptr;
    const char* keywordValue = nullptr;
    bool keywordLast = false;
};

// The words a cover row gives each printing choice (a choice past them takes the last) and the
// ZOLT cover-type of each (null or past them: no cover-type line).
inline constexpr const char* kCoverPrintingWords[] = {"Blank or Pre-Printed", "Printed"};
inline constexpr const char* kCoverTypeKeywords[] = {"print-none", "print-both"};

// The special pages of a line: its page types, the cover options, the paper menus, the sides of
// exception pages and the ZOLT media tables.
struct OlderSpecialPages {
    OlderSpecialPageTypes types;
    // The page type each option of SPCoverOptions gives (-1: none); the option whose front and
    // back covers keep the same paper.
    std::span<const int> coverTypeByOption;
    int sameCoversOption;
    // The paper menus are named after their option 0: "CFSize_" + sizeSuffix and so on.
    const char* sizeSuffix;
    const char* typeSuffix;
    const char* colorSuffix;
    // A menu summary is the size alone while all three menus stand at option 0.
    bool shortSummaryAtDefaults;
    // The covers' OK puts the six cover paper menus back to option 0.
    bool coversOkResetsPaper;
    // Covers go into the ZOLT ticket as collections (else as the header's DSC comments); a
    // back-only cover then carries the back paper as its own.
    bool coversInZolt;
    // The summary word and ZOLT keyword of each ExceptionDuplex option (null: no sides line).
    std::span<const char* const> sidesWords;
    std::span<const char* const> sidesKeywords;
    // The ZOLT media lines of the type and colour options.
    std::span<const OlderZoltMediaRow> typeRows;
    std::span<const OlderZoltMediaRow> colorRows;
    // The cover printing choices' row words and ZOLT cover-types.
    std::span<const char* const> coverPrintingWords = kCoverPrintingWords;
    std::span<const char* const> coverTypeKeywords = kCoverTypeKeywords;
    // An edited insert's or exception's pages stay the entry's: the dialog's pages entry is
    // insensitive while it edits one, and sensitive again when the dialog next adds one.
    bool editLocksPages = false;
    // The collation control that the list sets to "Collated" (1) and locks while it holds any
    // special page (null: none).
    const char* collationLock = nullptr;
    // The separators control that the list sets to none (0) and locks likewise (null: none).
    const char* separatorLock = nullptr;
    // The back cover's summary names the front cover's size while the back cover's three menus
    // stand at option 0 (else its own size).
    bool backDefaultsShowFrontSize = false;
    // "NumExceptions" (where the model has it) says the list holds exception pages or inserts
    // (else exception pages alone); while it does, the N-up choice this points at goes back to
    // 1 (null: none).
    bool insertsCountAsExceptions = false;
    int* pagesPerSide = nullptr;
    // An empty list counts as written (its walk answers true, as the model's callers expect);
    // else the walk of an empty list answers false.
    bool emptyListWritten = false;
    // The pre-cut tab set-up dialogs of inserts and of exception pages.
    const char* insertTabDialog = "InsertPreCutTabSetupDialog";
    const char* exceptionTabDialog = "ExceptionPreCutTabSetupDialog";
    OlderSpecialPagesZoltForm zoltForm{};
    OlderSpecialPagesLimits limits{};
    // On a booklet (BookletFinishing or PageLayout not at option 0) covers on the same paper are
    // written as the front cover alone.
    bool bookletSameCoversFrontOnly = false;
    // Saved exception pages take their pages from the exceptions already listed: an exception they
    // cover whole goes, one they overlap is cut back (else the list keeps both, overlapping).
    bool exceptionsCutOverlaps = false;
    // The exception dialog's tab set-up: the feature of its number in sequence and the list its
    // Cancel restores (null: the model's SPTabStockSetupList).
    const char* exceptionTabNumber = "NumberInSequence";
    const char* exceptionTabList = nullptr;
    // The insert dialog's tab set-up: the feature of its number in sequence.
    const char* insertTabNumber = "NumberInSequence2";
    // An edited insert or exception keeps its own tab number: the edit puts it into the set-up's
    // feature, closes the set-up (armed again for a new tab paper) and holds it as the number the
    // OK takes, until the set-up confirms another (else the OK takes the number last confirmed).
    bool editKeepsTabNumber = false;
    // The covers' own pre-cut tab set-up (null dialog: the model has none): its dialog, the list
    // it remembers and its Cancel restores, and the features of the front and back covers'
    // numbers in sequence.
    const char* coverTabDialog = nullptr;
    const char* coverTabList = nullptr;
    const char* frontTabNumber = nullptr;
    const char* backTabNumber = nullptr;
    // Once a tab set-up was shown, the type choice that arms it again: any type but this option
    // (where set, tab stock too), else only a type that is not tab stock.
    int tabRearmExceptType = -1;
    // An edited insert is the one at the list's selected row (fetchInsertException finds it
    // there); else the lookup finds no insert and the edit rewrites the entry it was opened on.
    bool insertAtSelectedRow = false;
    // Settings files keep every entry's tab number in its record (else an insert's and an
    // exception's alone) and a cover's paper too (else the cover menus the file sets give it),
    // the back cover's of covers on both sides in a back cover record right after it.
    bool wholeRecords = false;
    // The insert dialog's post-fuser inserter choice: a feature whose option 1 feeds the inserts
    // from the inserter, which the ticket names in place of their paper (null: none).
    const char* inserterChoice = nullptr;
};

// The ticket's separator group: the interleave value each SeparatorType writes (null: no
// interleave line; a type past the list takes the last), the name of each SeparatorColor option,
// and whether a colour past the names writes an empty name (else the group is not written).
struct OlderSeparatorForm {
    std::span<const char* const> interleave;
    std::span<const char* const> colors;
    bool unnamedColorWritten = false;
};

// A step of the finishing picture's click cycle: the options of the staple, punch and fold menu
// groups it chooses and the option of FinishingMimic it shows.
struct OlderFinishingStep {
    int staple;
    int punch;
    int fold;
    int picture;
};

// The feature lists the dialogs and tabs remember and restore (",A,B,"), each exported by name.
struct OlderDialogLists {
    const char* advPaper;
    const char* qelPaper;
    const char* cover;
    const char* separator;
    const char* mainTab;
    const char* layoutTab;
    const char* textOptions;
    const char* advancedTab;
    const char* customPaperSize;
    const char* booklet;
    const char* instOpt;
    const char* accounting;
    const char* biDiSetup;
    const char* securePrint;
    const char* delayPrint;
    const char* spAddCover;
    const char* spAddInserts;
    const char* spAddExceptions;
    const char* spTabStockSetup;
    const char* spInsertTabStock;
};

namespace older {

using kest::uikit::TypedText;
using kest::uikit::TypedTextCheck;

// The typed texts of the lines (uikit/TypedTexts.h). The store in folder dialog's job name goes
// between the quotes of the PJL head's JOBNAME line; in the ZOLT ticket of the models that write
// one, it is XML, which carries a quote but no control character.
inline constexpr TypedText kStoreInFolderTypedTexts[] = {{"STMJobName"}};
inline constexpr TypedText kZoltStoreInFolderTypedTexts[] = {
    {"STMJobName", kest::uikit::kControlCharacters}};
// The saved job dialog whose entries remove the characters a name may not hold as they are typed
// (the Ravel R4's and its models'), and the proof print's name its dialog's OK checks.
inline constexpr TypedText kRemovingSavedJobTypedTexts[] = {
    {"SavedFolder", kest::uikit::kSavedNameCharacters, TypedTextCheck::Entry},
    {"SavedFilename", kest::uikit::kSavedNameCharacters, TypedTextCheck::Entry},
    {"ProofJobName", kest::uikit::kProofNameCharacters, TypedTextCheck::Dialog}};

// The rows of two tables as one (a line's table is often the shared rows and its own).
template <typename Row, std::size_t N, std::size_t M>
constexpr std::array<Row, N + M> JoinedRows(const Row (&first)[N], const Row (&second)[M])
{
    std::array<Row, N + M> rows{};
    for (std::size_t i = 0; i < N; ++i) rows[i] = first[i];
    for (std::size_t i = 0; i < M; ++i) rows[N + i] = second[i];
    return rows;
}

// The ZOLT type rows every line writes alike.
inline constexpr OlderZoltMediaRow kZoltTypeRowsOfEveryLine[] = {
    {"Transparency", "media-type", "keyword", "transparency"},
    {"Labels", "media-type", "keyword", "labels"},
    {"Envelope", "media-type", "keyword", "envelope"},
    {"Custom1", "media-type", "keyword", "custom1"},
    {"Custom2", "media-type", "keyword", "custom2"},
    {"Custom3", "media-type", "keyword", "custom3"},
    {"Custom4", "media-type", "keyword", "custom4"},
    {"Custom5", "media-type", "keyword", "custom5"},
};

// The ZOLT colour rows every line writes alike.
inline constexpr OlderZoltMediaRow kZoltColorRowsOfEveryLine[] = {
    {"White", "media-color", "keyword", "white"},
    {"Blue", "media-color", "keyword", "blue"},
    {"Yellow", "media-color", "keyword", "yellow"},
    {"Green", "media-color", "keyword", "green"},
    {"Pink", "media-color", "keyword", "pink"},
    {"Clear", "media-color", "keyword", "no-color"},
    {"Ivory", "media-color", "keyword", "ivory"},
    {"Gray", "media-color", "keyword", "gray"},
    {"Buff", "media-color", "keyword", "buff"},
    {"Goldenrod", "media-color", "keyword", "goldenrod"},
    {"Red", "media-color", "keyword", "red"},
    {"Orange", "media-color", "keyword", "orange"},
    {"Custom1", "media-color", "name", "custom1", OlderZoltLineForm::Preserve},
    {"Custom2", "media-color", "name", "custom2", OlderZoltLineForm::Preserve},
    {"Custom3", "media-color", "name", "custom3", OlderZoltLineForm::Preserve},
    {"Custom4", "media-color", "name", "custom4", OlderZoltLineForm::Preserve},
    {"Custom5", "media-color", "name", "custom5", OlderZoltLineForm::Preserve},
};

}  // namespace older

namespace older::firstline {

inline constexpr const char* kStatusBlockMimic = "icon/kv_OpalisK4A/DeviceMimic.gif";

inline constexpr OlderConsumable kBlackToner[] = {
    {1, "icon/Vantrel/Status_Color_Black", "BlackToner", "prtMarkerSuppliesDescription",
     "prtMarkerSuppliesLevel", 0, 2000},
};
// Six trays, the line's models' and its variants'.
inline constexpr OlderConsumable kSixTrays[] = {
    {2, "icon/Vantrel/Status_Tray1", "Tray1", "prtInputName", "prtInputCurrentLevel", 0, 1},
    {2, "icon/Vantrel/Status_Tray2", "Tray2", "prtInputName", "prtInputCurrentLevel", 1, 1},
    {2, "icon/Vantrel/Status_Tray3", "Tray3", "prtInputName", "prtInputCurrentLevel", 2, 1},
    {2, "icon/Vantrel/Status_Tray4", "Tray4", "prtInputName", "prtInputCurrentLevel", 3, 1},
    {2, "icon/Vantrel/Status_Tray5", "Tray5", "prtInputName", "prtInputCurrentLevel", 4, 1},
    {2, "icon/Vantrel/Status_Tray6", "Tray6", "prtInputName", "prtInputCurrentLevel", 5, 1},
};
inline constexpr auto kConsumables = older::JoinedRows(kBlackToner, kSixTrays);

inline constexpr OlderStatusPictures kStatusPictures = {
    .ok = "icon/Vantrel/Status_Printer_OK.gif",
    .warning = "icon/Vantrel/Status_Printer_Warning.gif",
    .fault = "icon/Vantrel/Status_Printer_Fault.gif",
    .unknown = "icon/Vantrel/Status_Printer_Unknown.gif",
    .fullSuffix = "-Full.gif",
};

// The sections a status refresh reads again, the media texts a tray's supplies row and tooltip
// show, and the supply levels the toner tooltip counts as 100% (the last for every later supply).
inline constexpr const char* kStatusRefreshSections =
    ",prtInputMediaSize,prtInputMediaName,prtInputName,prtConsoleDisplayBufferText,"
    "prtInputCurrentLevel,prtMarkerSuppliesDescription,prtMarkerSuppliesLevel,";
inline constexpr const char* kTrayMediaSections[] = {"prtInputMediaSize", "prtInputMediaName"};
inline constexpr long long kTonerFullLevels[] = {12500};

inline constexpr int kCustomSizeIndex = 22;
inline constexpr const char* kTypeMenuGroup = "SMType_AutoType";
inline constexpr int kFinisherCount = 5;
inline constexpr int kBookletMakerFinishers[] = {4};
inline constexpr OlderBookletDialog kBookletDialog = {290, 330, 245, 425, 350};

// The a2ps media of text and manual pages, read in order: the first row that matches wins (Legal
// has two).
inline constexpr OlderA2psMedium kA2psMedia[] = {
    {612, 792, "Letter"},
    {595, 842, "A4"},
    {612, 1004, "Legal"},
    {612, 1008, "Legal"},
    {792, 1224, "Ledger"},
    {842, 1191, "A3"},
    {283, 420, "Postcard100x148"},
    {284, 420, "Postcard100"},
    {297, 420, "A6"},
    {288, 432, "Postcard4x6"},
    {324, 432, "Postcard4.5x6"},
    {354, 499, "B6"},
    {360, 504, "Postcard5x7"},
    {363, 516, "JISB6"},
    {396, 612, "Statement"},
    {420, 567, "Postcard148x200"},
    {420, 595, "A5"},
    {499, 708, "B5"},
    {516, 729, "JISB5"},
    {522, 756, "Executive"},
    {576, 720, "8x10"},
    {609, 893, "215x315"},
    {612, 936, "Folio"},
    {632, 842, "A4Oversize"},
    {648, 792, "9x11"},
    {709, 1001, "B4"},
    {729, 1032, "JISB4"},
    {864, 1296, "TabloidExtra"},
    {864, 1368, "12x19"},
    {907, 1276, "SRA3"},
    {936, 1368, "13x19"},
    {459, 649, "C5Env"},
    {649, 918, "C4Env"},
    {297, 684, "Com10Env"},
    {279, 540, "MonarchEnv"},
    {378, 522, "EnvA7"},
    {312, 624, "DLEnv"},
    {323, 459, "C6Env"},
    {792, 1080, "11x15"},
    {550, 757, "16Kai"},
    {553, 765, "16KaiB"},
    {315, 414, "55Env"},
    {261, 468, "675Env"},
    {432, 648, "6x9Env"},
    {609, 892, "846x124"},
    {757, 1100, "8Kai"},
    {765, 1106, "8KaiB"},
    {340, 666, "Choukei3"},
    {255, 581, "Choukei4"},
    {567, 420, "DoubleHagaki"},
    {216, 360, "Index"},
    {499, 709, "ISOB5"},
    {252, 396, "PostCard"},
};
static_assert(std::size(kA2psMedia) == 53);

// The line's a2ps media with rows replaced (by their index in kA2psMedia), one left out (an
// index beyond the table: none) and rows added before the row of an index (the table's size: at
// the end); `Size` is the rows that result.
template <std::size_t Size>
constexpr std::array<OlderA2psMedium, Size> ChangedA2psMedia(
    std::initializer_list<std::pair<std::size_t, OlderA2psMedium>> changes,
    std::size_t leftOut = std::size(kA2psMedia),
    std::initializer_list<std::pair<std::size_t, OlderA2psMedium>> added = {})
{
    std::array<OlderA2psMedium, Size> rows{};
    std::size_t to = 0;
    for (std::size_t from = 0; from <= std::size(kA2psMedia); ++from) {
        for (const auto& [before, row] : added)
            if (before == from) rows[to++] = row;
        if (from == std::size(kA2psMedia) || from == leftOut) continue;
        rows[to] = kA2psMedia[from];
        for (const auto& [index, changed] : changes)
            if (index == from) rows[to] = changed;
        ++to;
    }
    return rows;
}

// PrintQuality 0 600x600, 1 1200x1200, 2 1800x1800.
inline constexpr const char* kPrintModes[] = {"PREMIUM", "STANDARD", "DRAFT"};
inline constexpr OlderJobTypes kJobTypes = {
    .secure = 1, .proof = 2, .delay = 3, .saved = 4, .fax = 5};
// The saved job's folder and name go between the quotes of the ticket's comments.
inline constexpr kest::uikit::TypedText kTypedTexts[] = {{"SavedFolder"}, {"SavedFilename"}};
// A secure job's ticket carries a passcode of 4 characters or more; a shorter one refuses the job.
inline constexpr std::size_t kShortestTicketPasscode = 4;

inline constexpr OlderPasscodeMessages kPasscodeMessages = {
    .required = "In order to use the Secure Print feature a 4 digit Passcode is required.",
    .refused =
        "You must enter a 4 digit Passcode and re-enter it for confirmation in order to use "
        "the Secure Print feature.",
};

// The help buttons of the notebook's pages, in page order ("TabSet" value).
inline constexpr const char* kPageHelpButtons[] = {
    "Main Help Button",   "Special Pages Help Button", "ImageOptions Help Button",
    "Layout Help Button", "Advanced Help Button",      "InstOpt Help Button",
};

inline constexpr OlderPaperSize kSpecialPageSizes[] = {
    {"Letter", 216, 279},     {"Legal", 216, 356},       {"Tabloid", 279, 432},
    {"Pcard4.5x6", 114, 152}, {"Executive", 184, 267},   {"Statement", 140, 216},
    {"JISB6", 128, 182},      {"B6", 128, 182},          {"Com10Env", 105, 241},
    {"MonarchEnv", 99, 191},  {"A4", 210, 297},          {"A3", 297, 420},
    {"A5", 148, 210},         {"A6", 105, 148},          {"JISB5", 182, 257},
    {"B5", 182, 257},         {"JISB4", 257, 364},       {"B4", 257, 364},
    {"5.5x7", 140, 178},      {"DLEnv", 110, 220},       {"C5Env", 162, 229},
    {"Folio", 216, 330},      {"OversizedA4", 223, 297}, {"A4Oversize", 223, 297},
    {"9x11", 229, 279},       {"8x10", 203, 254},        {"5x7", 127, 178},
    {"Com9Env", 98, 225},
};
inline constexpr const char* kSpecialPageSizeTokens =
    ",0 0,210 297,216 279,216 356,279 432,297 420,105 148,114 152,127 178,128 182,140 216,148 "
    "210,182 257,184 267,203 254,216 330,223 297,229 279,257 364,99 191,105 241,110 220,162 229,";
inline constexpr int kTabStockOption = 6;

inline constexpr int kCoverTypeByOption[] = {-1, 0, 2};
inline constexpr const char* kSidesWords[] = {"Use Job Setting", "1 Sided Print", "2 Sided Print",
                                              "2 Sided Print, Flip on Short Edge"};
inline constexpr const char* kSidesKeywords[] = {nullptr, "one-sided", "two-sided-long-edge",
                                                 "two-sided-short-edge"};
inline constexpr OlderZoltMediaRow kZoltOwnTypeRows[] = {
    {"Plain", "media-type", "keyword", "stationery"},
    {"Punched", "media-type", "keyword", "stationery", OlderZoltLineForm::Usual, "media-hole-count",
     3},
    {"Letterhead", "media-pre-printed", "keyword", "letter-head"},
    {"PreCutTabs", "media-type", "keyword", "pre-cut-tabs", OlderZoltLineForm::Usual,
     "media-order-count", kZoltNumberInSequence},
    {"Heavyweight", "media-type", "keyword", "stationery", OlderZoltLineForm::Usual,
     "media-weight-metric", 141},
    {"Recycled", "media-recycled", "keyword", "standard"},
    {"Bond", "media-type", "keyword", "bond"},
    {"Preprint", "media-pre-printed", "keyword", "pre-printed"},
    {"Other", "media-type", "keyword", "other"},
    {"Custom6", "media-type", "keyword", "custom6"},
    {"Custom7", "media-type", "keyword", "custom7"},
};
inline constexpr auto kZoltTypeRows =
    older::JoinedRows(older::kZoltTypeRowsOfEveryLine, kZoltOwnTypeRows);
inline constexpr OlderZoltMediaRow kZoltOwnColorRows[] = {
    {"Other", "media-color", "keyword", "no-color"},
    {"Custom6", "media-color", "name", "custom6", OlderZoltLineForm::Preserve},
    {"Custom7", "media-color", "name", "custom7", OlderZoltLineForm::Preserve},
};
inline constexpr auto kZoltColorRows =
    older::JoinedRows(older::kZoltColorRowsOfEveryLine, kZoltOwnColorRows);
// Six page types (no covers on different paper), menus that start with the job's own paper, an
// exception's sides that may follow the job, covers as the header's comments.
inline constexpr OlderSpecialPages kSpecialPages = {
    .types = {.frontCover = 0,
              .backCover = 1,
              .frontAndBack = 2,
              .frontAndBackDifferent = -1,
              .insertBeforeFirstPage = 3,
              .insertAfterPage = 4,
              .exceptionPages = 5},
    .coverTypeByOption = kCoverTypeByOption,
    .sameCoversOption = 2,
    .sizeSuffix = "JobSize",
    .typeSuffix = "AutoType",
    .colorSuffix = "AutoColor",
    .shortSummaryAtDefaults = true,
    .coversOkResetsPaper = false,
    .coversInZolt = false,
    .sidesWords = kSidesWords,
    .sidesKeywords = kSidesKeywords,
    .typeRows = kZoltTypeRows,
    .colorRows = kZoltColorRows,
    .editKeepsTabNumber = true,
};

// The separator group: printed separators are imaged, others blank; the colours have no
// printer default.
inline constexpr const char* kSeparatorInterleave[] = {"NONE", "IMAGED", "BLANK"};
inline constexpr const char* kSeparatorColors[] = {
    "Unspecified", "White",   "Blue",    "Yellow",    "Green",   "Pink",    "Clear",
    "Ivory",       "Gray",    "Buff",    "Goldenrod", "Red",     "Orange",  "Other",
    "Custom1",     "Custom2", "Custom3", "Custom4",   "Custom5", "Custom6", "Custom7"};
inline constexpr OlderSeparatorForm kSeparatorForm = {.interleave = kSeparatorInterleave,
                                                      .colors = kSeparatorColors};

// The finishing picture's cycle: no finishing, 1, 2 and multiple staples, hole punch, bi-fold.
inline constexpr OlderFinishingStep kFinishingCycle[] = {
    {0, 0, 0, 0}, {1, 0, 0, 1}, {2, 0, 0, 3}, {3, 0, 0, 5}, {0, 1, 0, 7}, {0, 0, 1, 8},
};
inline constexpr OlderFinishingNearSteps kFinishingNearSteps = {
    .lastStaple = 3, .punch = 4, .fold = 5};

// The line's variants: seven page types (back covers and both covers on the same or on different
// paper apart), covers as ZOLT collections, and a back cover's menus at their defaults summed up
// by the front cover's size.
inline constexpr int kVariantCoverTypeByOption[] = {-1, 0, 1, 2, 3};
inline constexpr OlderSpecialPages kVariantSpecialPages = {
    .types = {.frontCover = 0,
              .backCover = 1,
              .frontAndBack = 2,
              .frontAndBackDifferent = 3,
              .insertBeforeFirstPage = 4,
              .insertAfterPage = 5,
              .exceptionPages = 6},
    .coverTypeByOption = kVariantCoverTypeByOption,
    .sameCoversOption = 3,
    .sizeSuffix = "JobSize",
    .typeSuffix = "AutoType",
    .colorSuffix = "AutoColor",
    .shortSummaryAtDefaults = true,
    .coversOkResetsPaper = false,
    .coversInZolt = true,
    .sidesWords = kSidesWords,
    .sidesKeywords = kSidesKeywords,
    .typeRows = kZoltTypeRows,
    .colorRows = kZoltColorRows,
    .backDefaultsShowFrontSize = true,
    .editKeepsTabNumber = true,
};
// The variants' separator group: printed separators are blank sheets, other types name the
// colour alone; the colours have a printer default, and a colour past them names none.
inline constexpr const char* kVariantSeparatorInterleave[] = {"NONE", "BLANK", nullptr};
inline constexpr OlderSeparatorForm kVariantSeparatorForm(std::span<const char* const> colors)
{
    return {
        .interleave = kVariantSeparatorInterleave, .colors = colors, .unnamedColorWritten = true};
}

inline constexpr OlderDialogLists kDialogLists = {
    .advPaper = ",AdvPaperSize,AdvPaperTray,AdvPaperType,PKeyMediaColor,",
    .qelPaper = ",QelPaperSize,QelPaperTray,QelPaperType,QelMediaColor,",
    .cover =
        ",SPCoverOptions,CFSize_JobSize,CFType_AutoType,CFColor_AutoColor,"
        "SPFCoverPrintingOptions,CBSize_JobSize,CBType_AutoType,CBColor_AutoColor,"
        "SPBCoverPrintingOptions,",
    .separator = ",SeparatorType,SeparatorColor,",
    .mainTab =
        ",Copies,JobType,Duplex,PrintQuality,PKeyCollateStaple,PKeyOutputDest,MediaMimic,"
        "MediaOverlay,",
    // Without its closing comma; the host's list operations read the last name all the same.
    .layoutTab = ",N-UpOutlines,PageLayout,Orientation,LayoutDuplex,NUpSetting,ImposeSetting",
    .textOptions =
        ",TextOptionsOrientation,MarginUnits,TopMargin,BottomMargin,LeftMargin,"
        "RightMargin,FontName,FontSize,",
    .advancedTab = ",BannerPage,JobOffset,ImageSmoothing,",
    .customPaperSize = ",PaperUnits,CustomPaperWidth,CustomPaperHeight,",
    .booklet =
        ",GutterValue,CreepValue,BookletFinishing,BookletOptionSetting,BookletCreation,"
        "PageBorders,FitNewPaperSize,",
    .instOpt =
        ",InstOptModel,InstOptLowerTrays,InstOptHardDrive,InstOptDuplex,InstOptFinisher,"
        "HolePunchUnits,",
    .accounting =
        ",JBAEnabled,AcctPrompt,SaveAcctCodes,ConcealUserID,ConcealAccount,DefUserID,"
        "DefUserPasscode,DefAcctID,",
    .biDiSetup = ",BiDiActivation,",
    .securePrint = ",PassCode,ConfirmPass,",
    .delayPrint = ",PKeyDelayHr,PKeyDelayMin,PrintAmpm,",
    .spAddCover =
        ",SPCoverOptions,CFSize_JobSize,CFColor_AutoColor,CFType_AutoType,"
        "SPFCoverPrintingOptions,CBSize_JobSize,CBColor_AutoColor,CBType_AutoType,"
        "SPBCoverPrintingOptions,",
    .spAddInserts =
        ",SPAddInsertOptions,InsertQuantity,InsertedPages,InsertSize_JobSize,"
        "InsertColor_AutoColor,InsertType_AutoType,",
    .spAddExceptions = ",ExceptionPages,ExceptionDuplex,",
    .spTabStockSetup = ",NumberInSequence,",
    .spInsertTabStock = ",NumberInSequence2,",
};

}  // namespace older::firstline

namespace older {

// The supplies of a model with the shared six trays, each tray's maximum its own: the black toner
// alone, or the cyan, magenta, yellow and black toners, each with its maximum.
constexpr std::array<OlderConsumable, 6> SixTraysOf(const std::array<int, 6>& trays)
{
    std::array<OlderConsumable, 6> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i] = firstline::kSixTrays[i];
        rows[i].maximumLevel = trays[i];
    }
    return rows;
}
constexpr std::array<OlderConsumable, 7> BlackTonerSixTrays(int toner,
                                                            const std::array<int, 6>& trays)
{
    std::array<OlderConsumable, 7> rows{firstline::kBlackToner[0]};
    rows[0].maximumLevel = toner;
    const auto six = SixTraysOf(trays);
    for (std::size_t i = 0; i < six.size(); ++i) rows[1 + i] = six[i];
    return rows;
}
constexpr std::array<OlderConsumable, 10> FourTonersSixTrays(const std::array<int, 4>& toners,
                                                             const std::array<int, 6>& trays)
{
    std::array<OlderConsumable, 10> rows = {
        OlderConsumable{1, "icon/Vantrel/Status_Color_Cyan", "CyanToner",
                        "prtMarkerSuppliesDescription", "prtMarkerSuppliesLevel", 0, toners[0]},
        OlderConsumable{1, "icon/Vantrel/Status_Color_Magenta", "MagentaToner",
                        "prtMarkerSuppliesDescription", "prtMarkerSuppliesLevel", 1, toners[1]},
        OlderConsumable{1, "icon/Vantrel/Status_Color_Yellow", "YellowToner",
                        "prtMarkerSuppliesDescription", "prtMarkerSuppliesLevel", 2, toners[2]},
        OlderConsumable{1, "icon/Vantrel/Status_Color_Black", "BlackToner",
                        "prtMarkerSuppliesDescription", "prtMarkerSuppliesLevel", 3, toners[3]},
    };
    const auto six = SixTraysOf(trays);
    for (std::size_t i = 0; i < six.size(); ++i) rows[4 + i] = six[i];
    return rows;
}

}  // namespace older
