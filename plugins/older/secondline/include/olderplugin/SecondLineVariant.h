// What the second line's variants (Opalis K7, Tintara T2) do otherwise than the line's own model:
// their routines are alternatives of the line's code, chosen by these facts of the profile.
#pragma once

namespace older::secondline {

struct SecondLineVariant {
    // Start-up, device status set-up, window state, paper callbacks and page sizes

    // Standard and network colour accounting

    // The PJL-comment ticket and the print road

    // Job type dialogs, finishing menus, the status window's levels

    // Special pages
    // (none here: the variants' special pages are their profile's OlderSpecialPages record,
    // VariantSpecialPages.h)
};

}  // namespace older::secondline
