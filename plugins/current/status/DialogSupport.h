// What the dialog callbacks share: showing and hiding a dialog feature with the failure line of
// the callback, saving and restoring a dialog's features, translated texts and popups.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include <productplugin/PluginSupport.h>

namespace kest {

// Sets the "Visibility" of the dialog feature; when the feature cannot be set, logs
// "<callback>() - Cannot find feature <dialog>" at level 2 under "ProductPlugin".
bool SetDialogShown(const char* callback, const char* dialog, bool shown);

// The dialog's features: current values saved when it opens, put back when it is cancelled (for
// dialogs whose show and hide steps differ from the pattern below).
void SaveDialogFeatures(std::span<const char* const> features);
void RestoreDialogFeatures(std::span<const char* const> features);

// The three callbacks every feature dialog has. The saved features are the dialog's fixed set
// (empty for a dialog that saves nothing); the follow-up is the dialog's own work after the
// pattern, and it runs even when the dialog feature could not be shown or hidden, so that what
// it keeps in step (summaries) never lags behind the features.
using DialogFollowUp = void (*)();
// Saves the features' current values, then shows the dialog.
void InvokeFeatureDialog(const char* callback, const char* dialog,
                         std::span<const char* const> saved, DialogFollowUp followUp = nullptr);
// Hides the dialog (the caller has run the dialog's own checks) and keeps what the user chose.
void AcceptFeatureDialog(const char* callback, const char* dialog,
                         DialogFollowUp followUp = nullptr);
// Hides the dialog and puts back the values saved at its last opening.
void CancelFeatureDialog(const char* callback, const char* dialog,
                         std::span<const char* const> saved, DialogFollowUp followUp = nullptr);

// The main program's RequestPopupDialog, found by name: the message as it is, the title (null
// for none) and the response callback (null for none). False when there is no GUI.
using PopupResponse = void (*)(void*, int);
bool RequestPopup(const char* kind, const std::string& message, const char* title,
                  PopupResponse response);

// Shows the translated message as a popup of the kind ("Warning", "Error") through the main
// program's RequestPopupDialog, without title or response; nothing when there is no GUI.
void ShowPopup(const char* kind, std::string_view messageKey);

// The "CurrentIntValue" of a feature; 0 when it cannot be read.
int IntValueOrZero(const std::string& feature);
// The "CurrentTextValue" of a feature; empty when it cannot be read.
std::string TextValueOrEmpty(const std::string& feature);

}  // namespace kest
