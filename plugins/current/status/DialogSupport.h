// What the dialog callbacks share: showing and hiding a dialog feature with the failure line of
// the callback, saving and restoring a dialog's features, translated texts and popups.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kest {

// The text to show for a message key, through the plugin's translator (the key itself when
// there is none).
std::string Translated(std::string_view key);

// Sets the "Visibility" of the dialog feature; when the feature cannot be set, logs
// "<callback>() - Cannot find feature <dialog>" at level 2 under "ProductPlugin".
bool SetDialogShown(const char* callback, const char* dialog, bool shown);

// The dialog's features: current values saved when it opens, put back when it is cancelled.
void SaveDialogFeatures(std::span<const char* const> features);
void RestoreDialogFeatures(std::span<const char* const> features);

// Shows the translated message as a popup of the kind ("Warning", "Error") through the main
// program's RequestPopupDialog, without title or response; nothing when there is no GUI.
void ShowPopup(const char* kind, std::string_view messageKey);

// The "CurrentIntValue" of a feature; 0 when it cannot be read.
int IntValueOrZero(const std::string& feature);
// The "CurrentTextValue" of a feature; empty when it cannot be read.
std::string TextValueOrEmpty(const std::string& feature);

}  // namespace kest
