#include <olderplugin/JobTypeDialogs.h>

#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/LanFax.h>
#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/PrinterStatus.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/TypedTexts.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

extern "C" {
int delayPrintHour = 0;
int delayPrintMinute = 0;
bool delayPrintPM = false;
extern const char* SecurePrintDialogFeatureList;
extern const char* DelayPrintDialogFeatureList;
}

namespace {

constexpr const char* kNoDiskRoom =
    "There is not enough room on the device disk to save jobs at this time.";
constexpr const char* kLittleDiskRoom =
    "There may not be enough room on the device disk to save jobs at this time.";
// Below this the device may run out of room for saved jobs.
constexpr int kFewDiskRoom = 3;

void Message(int kind, const char* key)
{
    PopupMessageDialog(kind, nullptr, older::Translated(key).c_str());
}

// A passcode entry's text, read no further than the entry takes (and one character more, so
// that the rule sees a passcode longer than it allows).
std::string PasscodeEntry(const char* entry, const PasscodeRule& rule)
{
    const std::size_t longest = rule.longest > 0 ? rule.longest + 1 : older::kPasscodeEntrySize;
    std::vector<char> text(longest + 1, '\0');
    if (!GetWidgetPropertyByName(entry, "Value", text.data(), text.size(), nullptr, nullptr,
                                 nullptr)) {
        return "";
    }
    return text.data();
}

// The proof print's name, the print file's name without folder and extension until one is given.
void OpenProofDialog()
{
    char name[81] = {};
    GetWidgetPropertyByName("ProofJobName", "Value", name, sizeof name, nullptr, nullptr, nullptr);
    const char* file =
        pDriverGlobals != nullptr ? pDriverGlobals->getNextTargetFileName(true) : nullptr;
    if (name[0] == '\0' && file != nullptr) {
        SetWidgetPropertyByName("ProofJobName", "Value", StripPathExt(file).c_str(), 0, 0, 0.0f);
    }
    older::ShowWidget("ProofPrintDialog", true);
}

int OptionIndex(const char* feature)
{
    int index = -1;
    if (GetFeatureOptValue(feature, &index) == -1.0f) return -1;
    return index;
}

// A passcode the rule takes but for a character whose scrambled byte would end the ticket's line
// or quoted string: the message names the character and its place.
constexpr const char* kUncarriedCharacter =
    "The character \"%s\" cannot be used as character %d of the passcode.";

void UncarriedCharacterMessage(std::string_view passcode, std::size_t at)
{
    std::size_t begin = 0;
    for (std::size_t seen = 0; begin < passcode.size(); ++begin) {
        if ((static_cast<unsigned char>(passcode[begin]) & 0xC0) == 0x80) continue;
        if (seen++ == at) break;
    }
    // A character the passcode cannot hold is ASCII: every byte from 128 up scrambles to one.
    std::string text = older::Translated(kUncarriedCharacter);
    if (const std::size_t mark = text.find("%s"); mark != std::string::npos)
        text.replace(mark, 2, passcode.substr(begin, 1));
    if (const std::size_t mark = text.find("%d"); mark != std::string::npos)
        text.replace(mark, 2, std::to_string(at + 1));
    PopupMessageDialog(2, nullptr, text.c_str());
}

// Not empty, the same as the confirmation and as the rule takes; otherwise the message that
// says why.
bool CheckPasscode(const char* passcode, const char* confirmation, const PasscodeRule& rule,
                   const OlderPasscodeMessages& messages)
{
    if (passcode == nullptr || *passcode == '\0') {
        Message(2, messages.required);
        return false;
    }
    PasscodeRule typed = rule;
    typed.scrambled = false;
    if (confirmation == nullptr || std::strcmp(passcode, confirmation) != 0 ||
        !typed.accepts(passcode)) {
        Message(2, messages.refused);
        return false;
    }
    if (const std::size_t at = rule.uncarriedCharacter(passcode); at != std::string_view::npos) {
        UncarriedCharacterMessage(passcode, at);
        return false;
    }
    return true;
}

}  // namespace

void older::OpenSavedJobDialog(void (*opening)())
{
    if (savedJobDiskRoom <= 0) {
        Message(4, kNoDiskRoom);
        return;
    }
    const char* target =
        pDriverGlobals != nullptr ? pDriverGlobals->getNextTargetFileName(true) : nullptr;
    if (target != nullptr) {
        SetWidgetPropertyByName("SavedFilename", "WidgetText", StripPath(target).c_str(), 0, 0,
                                0.0f);
    }
    if (opening != nullptr) opening();
    // Every control as the dialog opens, the name it was given included, is what Cancel puts back.
    older::RememberDialog("SavedJobType Dialog", nullptr);
    older::ShowWidget("SavedJobType Dialog", true);
    if (savedJobDiskRoom <= kFewDiskRoom) Message(2, kLittleDiskRoom);
}

extern "C" {

void JobTypeSetCallback()
{
    const OlderJobTypes& types = older::Profile().jobTypes;
    const int jobType = OptionIndex("JobType");
    // Normal has nothing to set up, nor Sample without a proof dialog, nor a job type that cannot
    // be read.
    if (jobType < 0) return;
    if (jobType == types.secure) {
        older::OpenListDialog("SecureDialog", SecurePrintDialogFeatureList);
    } else if (jobType == types.proof && older::Profile().proofNameDialog) {
        OpenProofDialog();
    } else if (jobType == types.delay) {
        older::OpenListDialog("Delay Dialog", DelayPrintDialogFeatureList);
    } else if (jobType == types.saved) {
        if (auto* open = older::Profile().openSavedJobDialog; open != nullptr) {
            open();
        } else {
            older::OpenSavedJobDialog(nullptr);
        }
    } else if (jobType == types.fax) {
        M5InvokeFaxDialog();
    }
}

bool ValidateSecurePrintPasscode(const char* passcode, const char* confirmation)
{
    const OlderModelProfile& profile = older::Profile();
    if (CheckPasscode(passcode, confirmation, profile.securePasscode,
                      profile.securePasscodeMessages)) {
        return true;
    }
    if (profile.securePasscodeRefusalClears && passcode != nullptr && *passcode != '\0') {
        for (const char* entry : {"PassCode", "ConfirmPass"}) {
            SetWidgetPropertyByName(entry, "WidgetText", "", 0, 0, 0.0f);
        }
    }
    return false;
}

void SecureDialogOk()
{
    const PasscodeRule& rule = older::Profile().securePasscode;
    const std::string passcode = PasscodeEntry("PassCode", rule);
    const std::string confirmation = PasscodeEntry("ConfirmPass", rule);
    if (ValidateSecurePrintPasscode(passcode.c_str(), confirmation.c_str())) {
        older::ShowWidget("SecureDialog", false);
        if (jobTypeFeature != nullptr) {
            jobTypeFeature->setDoSecurePasswd(false);
            jobTypeFeature->setPassword(passcode.c_str());
        }
    } else if (jobTypeFeature != nullptr) {
        jobTypeFeature->setDoSecurePasswd(true);
    }
}

// The list remembered on opening is not put back: the passcode entries are simply cleared.
void SecureDialogCancel()
{
    if (jobTypeFeature != nullptr) jobTypeFeature->clearPassEntries();
    older::ShowWidget("SecureDialog", false);
}

void DialogOkDelayCB()
{
    delayPrintPM = OptionIndex("PrintAmpm") == 1;
    int number = 0;
    if (GetWidgetPropertyByName("PKeyDelayHr", "Value", nullptr, 0, nullptr, &number, nullptr)) {
        // On the 24-hour clock 12 AM is 0 and 12 PM stays 12.
        if (older::Profile().delayHour24) number = number % 12 + (delayPrintPM ? 12 : 0);
        delayPrintHour = number;
    }
    if (GetWidgetPropertyByName("PKeyDelayMin", "Value", nullptr, 0, nullptr, &number, nullptr)) {
        delayPrintMinute = number;
    }
    older::ShowWidget("Delay Dialog", false);
}

void SavedJobDialogOk()
{
    if (older::RefusesTypedTexts("SavedJobType Dialog")) return;
    if (OptionIndex("SaveSecureJob") == 1) {
        const OlderModelProfile& profile = older::Profile();
        const PasscodeRule& rule = profile.savedJobPasscode;
        const std::string passcode = PasscodeEntry("SecureSavedPassCode", rule);
        const std::string confirmation = PasscodeEntry("SecureSavedConfirmPass", rule);
        if (!CheckPasscode(passcode.c_str(), confirmation.c_str(), rule,
                           profile.savedJobPasscodeMessages)) {
            return;
        }
    }
    older::ShowWidget("SavedJobType Dialog", false);
}

}  // extern "C"

void ValidateSavedFileFolderContent(GTKObject* entry)
{
    std::string text;
    if (entry == nullptr || !entry->getProperty("Value", text) || text.empty()) return;
    // Read as a signed byte: every byte from 128 up counts as a control character. The doors
    // refuse the same characters (kest::uikit::kSavedNameCharacters).
    const kest::uikit::TextCharacter last{static_cast<unsigned char>(text.back()), 1};
    if (!kest::uikit::Uncarried(last, kest::uikit::kSavedNameCharacters)) return;
    int length = 0;
    for (const char c : text) length += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    entry->deleteCharacterRange(length - 1, length);
}

std::string older::DelayedPrintLine(const char* line)
{
    if (jobTypeFeature == nullptr) return "";
    int hour = delayPrintHour;
    int minute = delayPrintMinute;
    bool pm = delayPrintPM;
    if (hour == 0) {
        int index = 0;
        hour = static_cast<int>(GetFeatureOptValue("PKeyDelayHr", &index));
        minute = static_cast<int>(GetFeatureOptValue("PKeyDelayMin", &index));
        if (hour < 0) hour = 12;
        if (minute < 0) minute = 0;
        pm = FeatureIndex("PrintAmpm") == 1;
    }
    return jobTypeFeature->setUIDelay(line, hour, minute, pm);
}
