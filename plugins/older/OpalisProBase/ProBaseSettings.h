// libOpalisProBase's services around the main window: queue settings, paper and separator
// summaries, the help pages.
#pragma once

#include <olderplugin/MultifunctionBase.h>
#include <olderplugin/OlderModelProfile.h>

#include <span>
#include <string>

namespace older::probase {

// The library's profile: the multifunction base's rules, and in `common` what the shared window
// routines ask of the library (its help pages and their registration among them).
extern const older::mfbase::Profile kProfile;

// The translation of `text`, or the text itself, followed by ": ".
void Translatelabel(const char* text, std::string& label);

// The stored settings (the queue's record, else the installation's ".settings"); when they do not
// parse, the special pages are refreshed from the reader. True when they were taken.
bool LoadQueueSettings();
void LoadAttributes(const char* file, bool flag);
// The message of default accounting codes that fail their check.
std::string DefaultCodesError(const std::string& checkerText);
// Saves the features (and the special pages) as a settings file. With `flag` and the default
// accounting codes in use, the codes are checked first: a failing one shows the error window,
// empties its entry and nothing is written (false). True otherwise, also when the host could not
// write the file (it logs why).
bool SaveAttributes(const char* file, bool flag);
void SaveQueueSettings();
// The paper summary on the main tab, the paper dialog, the special pages' and the separators'
// summaries. True.
bool UpdateAdvPaperSummary(bool sizeChanged);
void UpdateSeparatorSummary();
// Registers the help fragments with the host's help browser, in order; nothing without one.
void RegisterM4HelpData(std::span<const OlderHelpPage> pages);

}  // namespace older::probase

// The library's help registration (its mfbase profile's alternative).
void RegisterM4HelpData();
