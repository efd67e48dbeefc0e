// Store in folder: a saved job goes to one of the printer's numbered folders (1 to 200), with an
// optional numeric passcode. The dialog remembers its entries when it opens so that Cancel can
// put them back. Passcodes stay in the entries and in this memory: never logged or written.
#include <olderplugin/StoreInFolder.h>

#include <basekit/Logging.h>
#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

extern "C" {
extern const char* STMDialogFeatureList;
}

namespace older::secondline {

namespace {

constexpr const char* kDialog = "SaveToMailbox Dialog";
constexpr const char* kFolderRequired =
    "In order to use the Mailbox Feature you must enter a number from 1 to 200.";
constexpr const char* kPasscodesRequired =
    "In order to use the Secure Save feature you must enter a 1-20 digit passcode and re-enter "
    "it for confirmation.";
constexpr int kFirstFolder = 1;
constexpr int kLastFolder = 200;

// An entry of the dialog and how much of its text is kept (the entry's own limit and more).
struct StoredEntry {
    const char* widget;
    std::size_t size;
};
constexpr StoredEntry kJobName = {"STMJobName", 32};
constexpr StoredEntry kFolder = {"STMMailbox", 8};
constexpr StoredEntry kPassCode = {"STMPassCode", 32};
constexpr StoredEntry kConfirmPass = {"STMConfirmPass", 32};
constexpr StoredEntry kEntries[] = {kJobName, kFolder, kPassCode, kConfirmPass};

// The entries as the dialog last opened with them (empty before the first opening).
std::string remembered[std::size(kEntries)];

// An entry's text, bounded by what the dialog keeps of it; empty when it cannot be read.
std::string EntryText(const StoredEntry& entry)
{
    std::string text(entry.size, '\0');
    if (!GetWidgetPropertyByName(entry.widget, "Value", text.data(), text.size(), nullptr, nullptr,
                                 nullptr)) {
        return "";
    }
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    return text;
}

void SetEntryText(const char* widget, const std::string& text)
{
    SetWidgetPropertyByName(widget, "Value", text.c_str(), 0, 0, 0.0f);
}

bool IsFolder(const std::string& text)
{
    const int folder = std::atoi(text.c_str());
    return folder >= kFirstFolder && folder <= kLastFolder;
}

void Message(const char* key)
{
    PopupMessageDialog(2, nullptr, Translated(key).c_str());
}

// A folder as the entry lets it be typed: digits without a leading 0, 1 to 200.
bool TypedFolder(const std::string& text)
{
    if (text.empty() || text.size() > 3 || text[0] == '0') return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return IsFolder(text);
}

bool GivenWithJob(const char* keyword)
{
    return pDriverGlobals != nullptr && pDriverGlobals->givenWithJob(keyword);
}

// A folder job the dialog would not take: logged with the value and the rule, and the command
// line marked refused, so that the run ends with status 1 and nothing is sent.
bool RefusedFolderJob(const std::string& what)
{
    LogMessage(1, "OlderPlugin", ("Store in folder: " + what + "; the job is refused").c_str());
    if (pDriverGlobals != nullptr) pDriverGlobals->setOptionsRefused(true);
    return false;
}

}  // namespace

bool CheckGivenFolderJob()
{
    char entry[kFolder.size] = {};
    if (!GetWidgetPropertyByName(kFolder.widget, "Value", entry, sizeof entry, nullptr, nullptr,
                                 nullptr)) {
        return true;  // the model stores no jobs in folders
    }
    const std::string folder = EntryText(kFolder);
    constexpr const char* kNoFolder = "the folder is not a number from 1 to 200";
    if (GivenWithJob(kFolder.widget) && !TypedFolder(folder))
        return RefusedFolderJob("STMMailbox=" + folder + " is refused: " + kNoFolder);
    // With a window the dialog asks for what is missing when Print is pressed.
    if (pDriverGlobals == nullptr || pDriverGlobals->isGUIAvailable() ||
        older::FeatureIndex("JobType") != older::Profile().jobTypes.saved) {
        return true;
    }
    const bool given =
        std::any_of(std::begin(kEntries), std::end(kEntries),
                    [](const StoredEntry& stored) { return GivenWithJob(stored.widget); });
    if (!given && !GivenWithJob("JobType") && !GivenWithJob("STMSecure")) return true;
    if (!TypedFolder(folder)) {
        return RefusedFolderJob((folder.empty() ? std::string("a folder job without STMMailbox")
                                                : "a folder job in STMMailbox=" + folder) +
                                " is refused: " + kNoFolder);
    }
    if (older::FeatureIndex("STMSecure") == 0) return true;
    const std::string passcode = EntryText(kPassCode);
    if (passcode.empty()) {
        return RefusedFolderJob(
            "STMSecure=True without STMPassCode is refused: a secured folder job needs a passcode "
            "of 1 to 20 digits");
    }
    if (GivenWithJob(kConfirmPass.widget) && EntryText(kConfirmPass) != passcode) {
        return RefusedFolderJob(
            "STMConfirmPass=**** is refused: the dialog takes a passcode only when it is typed "
            "alike twice");
    }
    return true;
}

void SaveSTMOptionsDialogSelection()
{
    SaveFeaturesWithCurrentValue(STMDialogFeatureList);
    for (std::size_t i = 0; i < std::size(kEntries); ++i) remembered[i] = EntryText(kEntries[i]);
}

void RestoreSTMOptionsDialogSelection()
{
    RestoreFeaturesWithCurrentValue(STMDialogFeatureList);
    for (std::size_t i = 0; i < std::size(kEntries); ++i) {
        SetEntryText(kEntries[i].widget, remembered[i]);
    }
}

void OpenStoreInFolderDialog()
{
    const char* target =
        pDriverGlobals != nullptr ? pDriverGlobals->getNextTargetFileName(true) : nullptr;
    if (target != nullptr) {
        SetWidgetPropertyByName(kJobName.widget, "WidgetText", StripPath(target).c_str(), 0, 0,
                                0.0f);
    }
    SaveSTMOptionsDialogSelection();
    ShowWidget(kDialog, true);
}

}  // namespace older::secondline

extern "C" {

// Each keystroke in the folder entry: one that makes the number leave 1 to 200 (a leading 0, a
// third digit past 200) is taken back.
void SaveToMailboxCharTest()
{
    using namespace older::secondline;
    std::string text = EntryText(kFolder);
    if (text.empty() || IsFolder(text)) return;
    text.pop_back();
    SetEntryText(kFolder.widget, text);
}

void CheckSTMPassCode()
{
    using namespace older::secondline;
    if (older::FeatureIndex("STMSecure") == 0) {
        SetWidgetPropertyByName(kPassCode.widget, "Sensitivity", nullptr, 0, 0, 0.0f);
        SetWidgetPropertyByName(kConfirmPass.widget, "Sensitivity", nullptr, 0, 0, 0.0f);
        return;
    }
    SetWidgetPropertyByName(kPassCode.widget, "Sensitivity", nullptr, 1, 0, 0.0f);
    SetWidgetPropertyByName(kConfirmPass.widget, "Sensitivity", nullptr,
                            EntryText(kPassCode).empty() ? 0 : 1, 0, 0.0f);
}

void SaveToMailboxDialogOk()
{
    using namespace older::secondline;
    if (older::RefusesTypedTexts(kDialog)) return;
    // The entry takes no number outside 1 to 200 as it is typed; a text set otherwise (a
    // settings file, a script) is refused here all the same.
    if (!IsFolder(EntryText(kFolder))) {
        Message(kFolderRequired);
        return;
    }
    int secure = 0;
    GetWidgetPropertyByName("STMSecure", "Value", nullptr, 0, nullptr, &secure, nullptr);
    if (secure != 0) {
        const std::string passcode = EntryText(kPassCode);
        const std::string confirmation = EntryText(kConfirmPass);
        if (passcode.empty() || confirmation.empty() || passcode != confirmation) {
            Message(kPasscodesRequired);
            return;
        }
    } else {
        SetEntryText(kPassCode.widget, "");
        SetEntryText(kConfirmPass.widget, "");
    }
    older::ShowWidget(kDialog, false);
}

void SaveToMailboxDialogCancel()
{
    older::ShowWidget(older::secondline::kDialog, false);
    older::secondline::RestoreSTMOptionsDialogSelection();
}

}  // extern "C"
