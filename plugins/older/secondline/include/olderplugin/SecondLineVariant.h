// What the second line's variants (Opalis K7, Tintara T2) do otherwise than the line's own model:
// facts the line's code reads, and named alternatives of the line's routines. Every model has
// one; the line's own model takes the defaults (kLineOwnFacts), so a further kind of variant
// states its facts and names its routines here rather than adding a branch to the line's code.
#pragma once

#include <olderplugin/OlderLineTables.h>
#include <olderplugin/PjlCommentTicket.h>
#include <olderplugin/VrmkLineTicket.h>

#include <array>
#include <span>

namespace older {
struct ColourAccountingProfile;
}  // namespace older

namespace older::secondline {

enum class PrintOutcome;
// A step of the finishing picture's click cycle (the older lines' OlderFinishingStep).
using VariantFinishingStep = OlderFinishingStep;

// The finishing blocks an installed finisher shows in the variants: 1 shown, 0 hidden, -1 left
// as they are.
struct VariantFinisherBlocks {
    int outputBin;       // "OutputBin Label" and "PKeyOutputDest"
    int booklet;         // "BookletFinishingFixed"
    int otherFinishing;  // "NonBookletFinishingFixed"
};

// The level pictures of the status window's supplies list: what a consumable's picture prefix
// takes for a level it cannot show and for each band (Empty, 1-24, 25-49, 50-74, 75-99, Full).
struct VariantLevelPictures {
    const char* unknown = "";
    std::array<const char*, 6> bands = {"", "", "", "", "", ""};
};

struct SecondLineVariant {
    // Start-up, device status set-up, window state, paper callbacks and page sizes
    // The colour accounting dialog's features, exported as AcctColorDialogFeatureList.
    const char* acctColorDialogList = ",";
    // The paper-type warning's note shows for the HolePunchUnits options first to last.
    int firstNotedPunchUnit = 1;
    int lastNotedPunchUnit = 2;
    // The blocks each InstOptFinisher option shows; an option beyond the table changes none.
    std::span<const VariantFinisherBlocks> finisherBlocks{};
    // The window's start sets the finishing menus from the features first (without a window:
    // before the print road), and shows no colour options summary.
    bool finishingMenusAtStart = false;
    bool colorOptionsSummary = true;
    // Printer status: the status window set up first and the address entry made the host's
    // target address (status off at once when it cannot be read), never a "PrinterIPAddress"
    // resource; status switches off on its "BiDiDisabled" button; the device's disk state is read
    // (savedJobDiskRoom, 99 while unread or off).
    bool statusFromTargetAddress = false;
    // The status window is set up, and with it the model's option help registered, before
    // printer status is looked at: a queue with status off still shows that help.
    bool statusWindowAlways = false;
    bool statusOffButton = false;
    bool readsDiskState = false;
    // The window's start names the user beside the job type ("JobTypeUserName Label": the host's
    // word for "User Name", a colon and two blanks, then the user) and in the secure print dialog
    // ("SecureUserName").
    bool namesJobTypeUser = false;
    // The window's start writes the text options' summary ("TextOptionsSummary"); a model whose
    // text options are a page of their own has no summary to write.
    bool textOptionsSummaryAtStart = true;

    // Standard and network colour accounting
    // The accounting lines' ticket form and the colour warning's features
    // (olderplugin/ColourAccounting.h); null: the PJL-comment form, older::kPjlCommentAccounting.
    const older::ColourAccountingProfile* colourAccounting = nullptr;

    // The PJL-comment ticket and the print road
    // The ticket's dialect; null: the line's PJL job-attribute head and print road.
    const older::PjlCommentDialect* ticket = nullptr;
    // The entries of the header's single page-device dictionary, which the features' code fills
    // and one setpagedevice applies.
    std::span<const char* const> pageDeviceDefaults;
    // A fax job carries its fax lines once more, in a PJL block of their own after the header.
    bool faxBlockAfterHeader = false;
    // The variants' road (RunVariantPrintRoad) and the Print button's check of the chosen job
    // type (VariantJobTypeCheck); null: the line's.
    PrintOutcome (*printRoad)(int jobType) = nullptr;
    bool (*jobTypeCheck)(int jobType) = nullptr;
    // The page extent the road and the exported SetPageDimensions set (null: the line's, from
    // the paper codes).
    void (*setPageDimensions)() = nullptr;
    // The keyword tables of a ticket written as "@PJL VRMK" lines (paper, colours, trays).
    const older::VrmkLineTables* vrmkTables = &older::kVrmkLineTables;
    // Without page-device entries the header has no dictionary: the copies are a setpagedevice of
    // their own and no single setpagedevice follows the features' code. What follows that code,
    // and the PJL end of job every job ends with (null: none).
    const char* afterFeatures = "\n";
    const char* endOfJob = nullptr;
    // A saved job may be secured with a passcode (SaveSecureJob); else its lines never carry one.
    bool securedSavedJobs = true;

    // Job type dialogs, finishing menus, the status window's levels
    // The finishing features the staple and punch menus stand for (the fold menu's is
    // FoldOptions), the picture's click cycle from no finishing, and whether a loaded settings
    // file is brought to the menus and the features' own lists.
    const char* stapleFeature = "PKeyCollateStaple";
    const char* punchFeature = "PKeyPunchFold";
    std::span<const VariantFinishingStep> finishingCycle = {};
    bool loadedSettingsReachMenus = false;
    // The status window's levels: the first two supplies are one black toner shown as their
    // average; the consumables from this position on are trays; the main window's level pictures
    // stop at the first supply that cannot be read; the toner tooltip's levels are of this
    // capacity (0: of each consumable's maximum, the black pair averaged).
    bool blackPairAveraged = false;
    // Where that black pair stands in the consumable list (the second supply right after it).
    int blackPairPosition = 0;
    // The paired-black toner tooltip walks the printer's supply descriptions but this many.
    int tonerTooltipRowsLeftOut = 6;
    int firstTrayPosition = 0;
    bool levelPicturesStopAtUnreadable = false;
    int tonerTooltipCapacity = 0;
    // The supplies list's level pictures (a tray's level shows the Full band's).
    VariantLevelPictures levelPictures{};
    // The divided toner tooltip's divisor (a level's whole percent on a full scale of 100 times
    // it), and the fixed-capacity tray tooltip's capacities: every tray's, but the small one's at
    // its index.
    int tonerTooltipDivisor = 100;
    int trayCapacity = 0;
    int smallTrayIndex = -1;
    int smallTrayCapacity = 0;
    // The divided tray tooltip's divisors: the start-up's, and the status set-up dialog's OK's.
    int trayTooltipDivisor = 1;
    int setUpTrayTooltipDivisor = 1;

    // Special pages
    // (none here: the variants' special pages are their profile's OlderSpecialPages record,
    // VariantSpecialPages.h)

    // Named alternatives of the main window's routines: a variant's own; null runs the line's.
    // The finishing menus and summary from the features (PresetBMStaplingOpts).
    void (*presetFinishingMenus)() = nullptr;
    // The finishing menu's choice (BMStaplingCB) and the finishing picture's click
    // (FinishingMimicCB).
    void (*finishingMenuChosen)() = nullptr;
    void (*finishingPictureClicked)() = nullptr;
    // The blocks the installed finisher shows (InstOptFinisherCB).
    void (*finisherChosen)() = nullptr;
    // The Defaults button (SetDefaultValueToAll) and the paper type's choice
    // (UpdateAdvPaperTypeSummary).
    void (*setDefaults)() = nullptr;
    void (*paperTypeChosen)() = nullptr;
    // The finishing states' summary: with a booklet, "Booklet Fold" only for the profile's
    // folding finisher and "Booklet Crease" for the others (rather than nothing for finishers
    // other than 2 and 3); without one, the fold's text after the staple's and punch's.
    bool bookletCreaseUnlessFolding = false;
    bool foldInFinishingSummary = true;
    // The model's own dialogs whose lists that Defaults button resets as well (none: null).
    const char* squareFoldDialogList = nullptr;
    const char* trimDialogList = nullptr;
    // The colour correction DefaultColorOptions sets by ColorMode option; another mode keeps the
    // one chosen.
    std::span<const int> colorCorrectionByMode = {};

    // The colour options summary's widgets (the correction and CMYK lists) and whether a blank
    // stands between "Lightness:" and its number.
    const char* colorCorrectionWidget = "ColorCorrection";
    const char* cmykColorWidget = "CMYKCorrection";
    bool blankBeforeLightness = true;

    // Printer status, further kinds of variants
    // With the status from the target address: the status window is set up only after the
    // address entry became the target address (so never while status is off), not first.
    bool statusWindowAfterAddress = false;
};

// The line's own model: the line's facts and routines throughout.
inline constexpr SecondLineVariant kLineOwnFacts{};

}  // namespace older::secondline
