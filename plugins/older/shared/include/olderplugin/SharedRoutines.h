// Routines every older plugin compiles in (its symbols stay local to the plugin): the queue's
// saved settings, the main window's look per driver mode, the plugin's command-line option help
// and the status window's close button.
#pragma once

#include <uikit/Host.h>

#include <cstddef>
#include <ctime>
#include <initializer_list>
#include <string>

struct OlderModelProfile;

namespace older {

// The summary texts of the dialogs are read and built within this many bytes.
inline constexpr std::size_t kSummaryBufferSize = 512;

// Applies the saved job settings: the queue's stored record when the host has one (outside the
// generate-settings mode), else the ".settings" file of the installation. Nothing is reported
// when neither exists. True when the settings were read and taken.
bool LoadQueueSettings();

// Adapts the main window to the driver mode: the queue settings modes (2, 3) show the
// installable options and the OK button, the print modes (1, 4) the print button, the queue and
// the files; the titles in the model's form (its profile's title facts). The status window is
// titled only once it exists (the status set-up makes it). `modelName` null reads the profile's
// family name. The first form takes the active profile.
void SetDriverState(const char* modelName);
void SetDriverState(const char* modelName, const OlderModelProfile& profile);

// Appends the plugin's command-line option help (CR LF line ends) for the host's usage text.
void PSCLOHandler(std::string& text);
// Whether the command line asked for the option list as a job: "-oOptions" among its options.
bool OptionListAsked();

// The host's driver mode, 0 without a host.
int DriverMode();
// The index of a feature's current option; `fallback` when the feature cannot be read.
int FeatureIndex(const char* feature, int fallback = 0);

// A feature list back to its defaults (the host's SetFeaturesWithDefaultValue; null: nothing).
// A list that holds the margins' unit puts it back first, alone: the unit's callback converts the
// margins shown into the default unit and records that unit, so that the margins' defaults that
// follow, which are in the default unit, are not converted again.
void SetListDefaults(const char* list);

// Copies each writer feature's current option from the feature of the same name.
void GetCurrentFeatureOptions();

// A widget's "value" text (a choice's item text, an entry's text); false when the widget or the
// property is missing.
bool WidgetValueText(const char* widget, std::string& text);

// Sets a widget's "Visibility" (or another flag property) by name.
void ShowWidget(const char* widget, bool shown);

// The host's translation of a message key, or the key itself when there is none.
std::string Translated(const char* key);
// A dialog's OK: the first typed text of the dialog (an entry under it that the model holds to
// its job line's characters, uikit/TypedTexts.h) holding a character it may not: the message
// naming the entry and the character; "" when every text of the dialog may go.
std::string TypedTextRefusalIn(const char* dialog);
// The same with the message shown: true when the dialog must stay open. Inline, so that only the
// objects with such a dialog show messages through the host.
inline bool RefusesTypedTexts(const char* dialog)
{
    const std::string message = TypedTextRefusalIn(dialog);
    if (message.empty()) return false;
    PopupMessageDialog(2, nullptr, message.c_str());
    return true;
}
// A held job's release as the ZOLT tickets write it, "YYYY-MM-DDThh:mm:00" and the clock's "%z":
// the hour on the 12-hour clock (PM adds 12, 12 AM is 0) and the minute, today while that time
// is still to come on the local clock `now`, else tomorrow (the month and year carried over);
// with `sameMinutePassed` the current minute itself counts as passed.
std::string HoldUntilDateTime(const std::tm& now, int hour12, int minute, bool pm,
                              bool sameMinutePassed);
// A summary line's label: the host's translation of the key, else the key followed by two blanks.
std::string LabelKey(const char* key);

// Saved settings as a ZOLT settings file through the host: SaveAttributes writes the features
// (the special pages too when the file could be begun) and gives whether the file was written
// (the host logs why not); LoadAttributes applies such a file.
bool SaveAttributes(const char* file, bool queueFile);
void LoadAttributes(const char* file, bool apply);

// What the window's start shows from the features (the summaries, the finishing menu and picture
// and the sensitivities they set), as the line's start names it (null: nothing). Default All and a
// settings file loaded in the window end with it, so that the window shows what the job prints.
extern void (*showWhatTheFeaturesHold)();
void ShowWhatTheFeaturesHold();

// A choice the window shows beside its list (a summary, a menu, a picture) follows the list:
// `show` runs once the list of one of `features` shows a new option, whoever chose it (the user,
// the code, the rules, a loaded file, Default All), but not while a ShowingChoices lives, that is
// while code that shows them itself runs. A list the window lacks is passed over; at most four
// routines follow lists.
void FollowChoices(std::initializer_list<const char*> features, void (*show)());

class ShowingChoices {
  public:
    ShowingChoices();
    ~ShowingChoices();
    ShowingChoices(const ShowingChoices&) = delete;
    ShowingChoices& operator=(const ShowingChoices&) = delete;
};

}  // namespace older

extern "C" {
// The status window's Close button: hides the window.
bool M5CloseBiDiStatusWindow();
}
