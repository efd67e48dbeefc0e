// The three exported callbacks of a dialog that does nothing beyond the pattern of
// DialogSupport.h: Invoke saves the features and shows the dialog, OK hides it, Cancel hides it
// and restores the features. Each callback logs under its own name.
#pragma once

#include "DialogSupport.h"

// The pattern with the follow-up of Cancel: the summary that the dialog's controls keep in step
// is rebuilt from the features Cancel put back.
#define KEST_FEATURE_DIALOG(invoke, ok, cancel, dialog, saved, cancelFollowUp) \
    void invoke()                                                              \
    {                                                                          \
        kest::InvokeFeatureDialog(#invoke, dialog, saved);                     \
    }                                                                          \
    void ok()                                                                  \
    {                                                                          \
        kest::AcceptFeatureDialog(#ok, dialog);                                \
    }                                                                          \
    void cancel()                                                              \
    {                                                                          \
        kest::CancelFeatureDialog(#cancel, dialog, saved, cancelFollowUp);     \
    }

#define KEST_PLAIN_FEATURE_DIALOG(invoke, ok, cancel, dialog, saved) \
    KEST_FEATURE_DIALOG(invoke, ok, cancel, dialog, saved, nullptr)
