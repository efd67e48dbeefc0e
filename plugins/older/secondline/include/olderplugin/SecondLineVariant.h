// What the second line's variants (Opalis K7, Tintara T2) do otherwise than the line's own model:
// their routines are alternatives of the line's code, chosen by these facts of the profile.
#pragma once

#include <olderplugin/PjlCommentTicket.h>

#include <span>

namespace older {
struct ColourAccountingProfile;
}

namespace older::secondline {

enum class PrintOutcome;

struct SecondLineVariant {
    // Start-up, device status set-up, window state, paper callbacks and page sizes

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

    // Special pages
};

}  // namespace older::secondline
