// The covers dialog. Every model has covers; a model with the special pages list keeps them as
// the list's cover entry (SpecialPagesDialogs.h), one without it in the cover features alone.
#pragma once

extern "C" {
// Named by the GUI definition: shows the dialog with its two media summaries, and hides it.
void InvokeSPAddCoverDialog();
void SPAddCoverDialogCancel();
}

inline constexpr const char* kAddCoverDialog = "Add Cover Special Pages Dialog";

// Shows a special pages dialog under the translated title; false (logged under the caller's
// name) when it cannot.
bool OpenSpecialPagesDialog(const char* caller, const char* dialog, const char* titleKey);
