// What the second line's variants (Opalis K7, Tintara T2) do otherwise than the line's own model:
// their routines are alternatives of the line's code, chosen by these facts of the profile.
#pragma once

#include <olderplugin/OlderLineTables.h>
#include <olderplugin/PjlCommentTicket.h>

#include <span>

namespace older {
struct ColourAccountingProfile;
}

namespace older::secondline {

enum class PrintOutcome;
// A step of the finishing picture's click cycle (the older lines' OlderFinishingStep).
using VariantFinishingStep = OlderFinishingStep;

// The finishing blocks an installed finisher shows in the variants: 1 shown, 0 hidden.
struct VariantFinisherBlocks {
    int outputBin;       // "OutputBin Label" and "PKeyOutputDest"
    int booklet;         // "BookletFinishingFixed"
    int otherFinishing;  // "NonBookletFinishingFixed"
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
    int firstTrayPosition = 0;
    bool levelPicturesStopAtUnreadable = false;
    int tonerTooltipCapacity = 0;

    // Special pages
    // (none here: the variants' special pages are their profile's OlderSpecialPages record,
    // VariantSpecialPages.h)
};

}  // namespace older::secondline
