/*
 * Stands between the model plugins and the host's widgets, features, ZOLT files and driver
 * globals. Small helpers wrap the host calls and cope with missing driver globals; larger routines
 * build on them to check typed text, work out a hold time, load and save settings and set up the
 * main window for the driver mode. Lists are followed through a fixed set of slots, and a shared
 * counter, raised by each ShowingChoices object for its lifetime, keeps a follower's own changes
 * from calling followers again. GetCurrentFeatureOptions carries the chosen options into the
 * PostScript writer's features.
 */
#include <olderplugin/SharedRoutines.h>

#include <basekit/Logging.h>
#include <olderplugin/OlderModelProfile.h>

#include <uikit/GTKObject.h>
#include <uikit/GlobalDriverInfo.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>
#include <uikit/ZoltRead.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <vector>

namespace older {

// Without driver globals the mode is 0, which SetDriverState matches with neither of its two
// groups of modes.
int DriverMode()
{
    return pDriverGlobals != nullptr ? pDriverGlobals->getDriverMode() : 0;
}

int FeatureIndex(const char* feature, int fallback)
{
    int index = fallback;
    // A result of -1.0f means there is no value to use, so the fallback is returned whatever the
    // call left in index.
    if (GetFeatureOptValue(feature, &index) == -1.0f) return fallback;
    return index;
}

void SetListDefaults(const char* list)
{
    if (list == nullptr) return;
    // The commas are part of the search, so a longer name that merely contains MarginUnits does
    // not match. The units are reset before the rest of the list, which then sets its defaults
    // with the default units already in place.
    if (std::strstr(list, ",MarginUnits,") != nullptr) SetFeaturesWithDefaultValue(",MarginUnits,");
    SetFeaturesWithDefaultValue(list);
}

// On failure text keeps what it held, so a caller can fill in its own default beforehand.
bool WidgetValueText(const char* widget, std::string& text)
{
    char buffer[512] = {};
    if (!GetWidgetPropertyByName(widget, "value", buffer, sizeof buffer, nullptr, nullptr, nullptr))
        return false;
    text = buffer;
    return true;
}

void ShowWidget(const char* widget, bool shown)
{
    SetWidgetPropertyByName(widget, "Visibility", nullptr, shown ? 1 : 0, 0, 0.0f);
}

// Without driver globals the key itself is the text, so messages stay readable; a null key gives
// an empty string.
std::string Translated(const char* key)
{
    if (key == nullptr) return "";
    if (pDriverGlobals == nullptr) return key;
    char text[512] = {};
    pDriverGlobals->translateMessage(key, text, sizeof text);
    return text;
}

namespace {

bool Within(const GTKObject& widget, const char* dialog)
{
    for (const GTKObject* at = widget.parent(); at != nullptr; at = at->parent())
        if (at->kind() == "DialogWindow") return at->name() == dialog;
    return false;
}

// What the entry is called: its label's text without the colon ("Job Name"), else the text of
// the check box it stands beside in its box (the fax window's "Dialing Prefix"); empty when it
// has neither.
std::string EntryCalled(const std::string& entry)
{
    const GTKObject* label = GetWidgetByName((entry + " Label").c_str());
    std::string called = label != nullptr ? label->text : "";
    const GTKObject* widget = GetWidgetByName(entry.c_str());
    if (label == nullptr && widget != nullptr && widget->parent() != nullptr) {
        for (const GTKObject* sibling : widget->parent()->children()) {
            // The walk stops at the entry, so only check boxes placed before it count, and the
            // last of those gives the name.
            if (sibling == widget) break;
            if (sibling->kind() == "CheckBox") called = sibling->text;
        }
    }
    while (!called.empty() && (called.back() == ':' || called.back() == ' ')) called.pop_back();
    return called;
}

}  // namespace

// Goes through the host's typed texts in their order and returns the message for the first entry
// of this dialog that holds a character it cannot carry. An empty result means that nothing is
// refused, which is also the answer without driver globals or a dialog name.
std::string TypedTextRefusalIn(const char* dialog)
{
    if (pDriverGlobals == nullptr || dialog == nullptr) return "";
    for (const kest::uikit::TypedText& typed : pDriverGlobals->typedTexts()) {
        const GTKObject* entry = GetWidgetByName(typed.entry);
        if (entry == nullptr || !Within(*entry, dialog)) continue;
        const std::size_t at = kest::uikit::FirstUncarried(entry->text, typed.uncarried);
        if (at == std::string::npos) continue;
        const std::string called = EntryCalled(typed.entry);
        std::string message = Translated(called.empty() ? "The name cannot hold %s."
                                                        : "The entry \"%s\" cannot hold %s.");
        // Each part replaces the first %s still left. With a name the two marks take the name and
        // then the character; without one the empty part is skipped and the character fills the
        // only mark of the shorter message.
        for (const std::string& part : {called, kest::uikit::NamedCharacter(entry->text, at)}) {
            if (part.empty()) continue;
            const std::size_t mark = message.find("%s");
            if (mark != std::string::npos) message.replace(mark, 2, part);
        }
        return message;
    }
    return "";
}

// Turns a 12-hour choice into the next moment that clock time comes round, as date, time and zone
// offset. With sameMinutePassed a time equal to the current minute counts as gone and moves to the
// next day; without it the time stays today.
std::string HoldUntilDateTime(const std::tm& now, int hour12, int minute, bool pm,
                              bool sameMinutePassed)
{
    int hour = hour12;
    if (pm) {
        hour += 12;
    } else if (hour == 12) {
        hour = 0;
    }
    // Only 12 pm reaches 24 here, and it is noon: 12 pm gives 12 + 12 = 24 and then 12, while 3 pm
    // gives 15 and 12 am has already become 0.
    if (hour == 24) hour = 12;
    std::tm day = now;
    const bool passed =
        hour < now.tm_hour ||
        (hour == now.tm_hour && (sameMinutePassed ? minute <= now.tm_min : minute < now.tm_min));
    if (passed) {
        // The calendar carries the day into the next month and year.
        std::tm next = now;
        next.tm_mday += 1;
        // Noon and timegm keep the step free of daylight saving changes, since only the date is
        // wanted. The 31st of December becomes day 32, which timegm normalises to the 1st of
        // January of the next year.
        next.tm_hour = 12;
        next.tm_isdst = -1;
        const std::time_t noon = timegm(&next);
        gmtime_r(&noon, &next);
        day.tm_year = next.tm_year;
        day.tm_mon = next.tm_mon;
        day.tm_mday = next.tm_mday;
    }
    char zone[16] = {};
    std::strftime(zone, sizeof zone, "%z", &now);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:00", day.tm_year + 1900,
                  day.tm_mon + 1, day.tm_mday, hour, minute);
    return std::string(text) + zone;
}

// When no translation is found the key comes back with two spaces added, unlike Translated, which
// adds nothing.
std::string LabelKey(const char* key)
{
    char text[512] = {};
    if (pDriverGlobals != nullptr && pDriverGlobals->translateMessage(key, text, sizeof text)) {
        return text;
    }
    return std::string(key) + "  ";
}

bool SaveAttributes(const char* file, bool queueFile)
{
    // The three writes belong together in this order: the file is begun, the advanced pages follow
    // and the end completes it. If the first fails, the other two are not attempted.
    if (file == nullptr || !WriteZOLT(file, queueFile)) return false;
    WriteZOLTAdvancedPages();
    return WriteZOLTEnd();
}

// A hook that stays null until a plugin sets it; ShowWhatTheFeaturesHold does nothing until then.
void (*showWhatTheFeaturesHold)() = nullptr;

void ShowWhatTheFeaturesHold()
{
    if (showWhatTheFeaturesHold != nullptr) showWhatTheFeaturesHold();
}

namespace {

// Counts the ShowingChoices objects alive. It is a counter and not a flag so that nested ones do
// not switch the followers back on too early.
int showingChoices = 0;
// One function for each slot, filled from the front; FollowChoices takes the first null as the end
// of the used ones.
void (*followers[4])() = {};

// The "changed" handler of the lists `followers[Slot]` follows.
template <std::size_t Slot>
void ListChanged()
{
    if (showingChoices > 0 || followers[Slot] == nullptr) return;
    // Raises the counter while the follower runs, so the "changed" signals of lists it sets itself
    // return at the test above and do not recurse.
    ShowingChoices showing;
    followers[Slot]();
}

// A signal handler is a plain function and cannot carry its slot, so each slot has its own
// instance. This table must have an entry for each element of followers; enlarging one means
// enlarging the other.
constexpr GTKObject::Callback kListChanged[] = {ListChanged<0>, ListChanged<1>, ListChanged<2>,
                                                ListChanged<3>};

}  // namespace

ShowingChoices::ShowingChoices()
{
    ++showingChoices;
}

ShowingChoices::~ShowingChoices()
{
    --showingChoices;
}

void FollowChoices(std::initializer_list<const char*> features, void (*show)())
{
    std::size_t slot = 0;
    // A function that already has a slot gets it again, so following further lists with the same
    // one uses up no room.
    while (slot < std::size(followers) && followers[slot] != nullptr && followers[slot] != show)
        ++slot;
    if (slot == std::size(followers)) {
        LogMessage(2, "OlderPlugin", "FollowChoices() - no room for another follower");
        return;
    }
    followers[slot] = show;
    for (const char* feature : features) {
        GTKObject* list = feature != nullptr ? GetWidgetByName(feature) : nullptr;
        // A feature without a widget in this window is passed over, and the others are still
        // followed.
        if (list != nullptr) list->setSignalHandler(kListChanged[slot], "changed");
    }
}

void LoadAttributes(const char* file, bool apply)
{
    if (file != nullptr && zoltRead != nullptr) zoltRead->parseZoltFile(file, apply);
    // The profile's hook runs even when no file was read, so what depends on the settings is
    // brought up to date either way.
    if (auto* loaded = Profile().settingsLoaded; loaded != nullptr) loaded();
}

namespace {

// A writer feature the feature definition lacks stands for a widget of its name: a check box
// chooses option 0 (off) or 1 (on), a slider the option whose key is its value, the nearest one
// at the ends (a slider that goes further than the codes writes the last code).
int WidgetOption(const PostscriptFeature& feature)
{
    const GTKObject* widget = GetWidgetByName(feature.key().c_str());
    const int count = feature.getOptionCount();
    if (widget == nullptr || count == 0) return -1;
    // A checked box needs a second option to choose; with a single option the answer is 0 whether
    // it is checked or not.
    if (widget->kind() == "CheckBox") return widget->value != 0 && count > 1 ? 1 : 0;
    if (widget->kind() != "SliderBar") return -1;
    int nearest = -1;
    long distance = 0;
    const long value = std::lround(widget->number);
    for (int i = 0; i < count; ++i) {
        const std::string& key = feature.getOptionByIndex(i)->key();
        char* end = nullptr;
        const long number = std::strtol(key.c_str(), &end, 10);
        // Keys that are not whole decimal numbers are no candidates; if none is left the result is
        // -1 and the writer's feature is not touched.
        if (key.empty() || *end != '\0') continue;
        // With keys 10, 20 and 30 a slider at 47 takes 30. At 25 both 20 and 30 are 5 away, and
        // the strict comparison keeps 20, the earlier one.
        if (nearest < 0 || std::labs(number - value) < distance) {
            nearest = i;
            distance = std::labs(number - value);
        }
    }
    return nearest;
}

}  // namespace

void GetCurrentFeatureOptions()
{
    if (pDriverPDLWriter == nullptr) return;
    // Passing true starts the walk and false continues it. The position is kept by the writer, so
    // the loop body must not begin another walk over its features.
    for (PostscriptFeature* feature = pDriverPDLWriter->getNextFeature(true); feature != nullptr;
         feature = pDriverPDLWriter->getNextFeature(false)) {
        std::string key;
        if (!feature->getFeatureProperty("Key", key)) continue;
        int index = 0;
        if (GetFeatureOptValue(key.c_str(), &index) != -1.0f) {
            // A choice the writer has no code for (the custom size, whose code the page set-up
            // adds later) leaves the writer's feature as it is.
            if (index >= -1 && index < feature->getOptionCount())
                feature->setFeatureProperty("CurrentOption", index);
        } else if (const int option = WidgetOption(*feature); option >= 0) {
            // The widget is asked only when the host has no value for the feature, so a defined
            // feature takes precedence over a widget of the same name.
            feature->setFeatureProperty("CurrentOption", option);
        }
    }
}

bool LoadQueueSettings()
{
    if (zoltRead == nullptr || pDriverGlobals == nullptr) return false;
    // Mode 3 passes over the file named by pZOLT and reads the .settings file in the executable's
    // directory, as do the other modes when pZOLT is null.
    if (pZOLT != nullptr && DriverMode() != 3) return zoltRead->parseZoltFile(pZOLT, true);
    const std::string file = pDriverGlobals->getExecutableLocation() + "/.settings";
    return zoltRead->parseZoltFile(file.c_str(), true);
}

void SetDriverState(const char* modelName)
{
    SetDriverState(modelName, Profile());
}

// Modes 2 and 3 show the window for saving queue settings, without the print button and job
// target; modes 1 and 4 show it for printing, with the queue and files filled in. In other modes
// nothing is changed.
void SetDriverState(const char* modelName, const OlderModelProfile& profile)
{
    if (pDriverGlobals == nullptr) return;
    const std::string name =
        modelName != nullptr ? std::string(modelName) : std::string(profile.familyName);
    const std::string title = name + (profile.titleSuffix != nullptr ? profile.titleSuffix : "");
    const int mode = DriverMode();
    if (mode == 2 || mode == 3) {
        if (profile.installableOptionsTab) ShowWidget("Installable Options Tab", true);
        SetWidgetPropertyByName("Main Driver Window", "Title", title.c_str(), 0, 0, 0.0f);
        ShowWidget("Print Button", false);
        if (profile.showsJobTarget) {
            for (const char* hidden :
                 {"Queue Label", "Target Queuename", "File Label", "Target Filename"}) {
                ShowWidget(hidden, false);
            }
        }
        ShowWidget("Save Queue Settings Button", true);
    } else if (mode == 1 || mode == 4) {
        if (profile.installableOptionsTab) ShowWidget("Installable Options Tab", false);
        if (profile.titleInPrintModes) {
            const std::string& printTitle = profile.titleSuffixInPrintModes ? title : name;
            SetWidgetPropertyByName("Main Driver Window", "Title", printTitle.c_str(), 0, 0, 0.0f);
            // The status window exists only once printer status was set up.
            if (GetWidgetByName("BiDi Status Window") != nullptr) {
                SetWidgetPropertyByName("BiDi Status Window", "Title", printTitle.c_str(), 0, 0,
                                        0.0f);
            }
        }
        ShowWidget("Save Queue Settings Button", false);
        // From here on only the job target is filled in, so a profile without one is finished.
        if (!profile.showsJobTarget) return;
        const char* property = profile.jobTargetProperty;
        SetWidgetPropertyByName("Target Queuename", property,
                                pDriverGlobals->getTargetQueue().c_str(), 0, 0, 0.0f);
        const int count = pDriverGlobals->getNumberOfTargetFiles();
        if (count < 1) return;
        // The count was tested first because a std::string must not be made from a null name. This
        // call also restarts the host's walk, which the loop below continues until it gets null.
        std::string joined = pDriverGlobals->getNextTargetFileName(true);
        if (count > 1) {
            for (const char* file = pDriverGlobals->getNextTargetFileName(false); file != nullptr;
                 file = pDriverGlobals->getNextTargetFileName(false)) {
                // Two files a.ps and b.ps are shown as "a.ps, b.ps", and the label then changes to
                // its plural.
                joined += std::string(", ") + file;
            }
            SetWidgetPropertyByName("File Label", "WidgetText", "Files:", 0, 0, 0.0f);
        }
        SetWidgetPropertyByName("Target Filename", property, joined.c_str(), 0, 0, 0.0f);
    }
}

bool OptionListAsked()
{
    if (pDriverGlobals == nullptr) return false;
    const std::vector<std::string>& options = pDriverGlobals->getReqOptList();
    return std::find(options.begin(), options.end(), "Options") != options.end();
}

void PSCLOHandler(std::string& text)
{
    // The lines are appended, so what the caller has already put in the text stays in front of
    // them.
    text +=
        "\r\n"
        "  Text File Options:\r\n"
        "\tTop Margin     ==> TopMargin=[numeric value in margin units]\r\n"
        "\tBottom Margin  ==> BottomMargin=[numeric value in margin units]\r\n"
        "\tLeft Margin    ==> LeftMargin=[numeric value in margin units]\r\n"
        "\tRight Margin   ==> RightMargin=[numeric value in margin units]\r\n"
        "\tFont Size      ==> FontSize=[4-64]\r\n"
        "\r\n  Misc. Options:\r\n"
        "\tCopy Count\t\t==> Copies=[number of copies]\r\n"
        "\tDisplay name\t\t==> Display=[hostname or IP:screen number]\r\n"
        "\tSet password for Secure Print\t\t\t   ==> Secure=password\r\n"
        "\tProcess FILE as a man page                  ==> Man\r\n"
        "\tDon't display menu, print input files       ==> NoUi\r\n"
        "\tSend job to printer without features        ==> Relay\r\n"
        "\tLoad printer settings and print input files ==> s=ProfileName\r\n";
}

}  // namespace older

// C linkage keeps the exported name unmangled, so the window's close action can be looked up by
// this name.
extern "C" bool M5CloseBiDiStatusWindow()
{
    older::ShowWidget("BiDi Status Window", false);
    return true;
}
