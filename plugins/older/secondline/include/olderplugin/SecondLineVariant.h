// What the second line's variants (Opalis K7, Tintara T2) do otherwise than the line's own model:
// their routines are alternatives of the line's code, chosen by these facts of the profile.
#pragma once

#include <span>

namespace older::secondline {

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

    // The PJL-comment ticket and the print road

    // Job type dialogs, finishing menus, the status window's levels

    // Special pages
    // (none here: the variants' special pages are their profile's OlderSpecialPages record,
    // VariantSpecialPages.h)
};

}  // namespace older::secondline
