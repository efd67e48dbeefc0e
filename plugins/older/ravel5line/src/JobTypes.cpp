// Line A's job type selector and the set-up dialogs it opens: the secure and personal saved job
// passcodes, the saved job's name (filtered as it is typed) and the proof job's name. The dialogs
// only collect values; the print road reads them.
#include <olderplugin/Ravel5Line.h>

#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/Ravel5PrintWith.h>
#include <olderplugin/SavedJobOptions.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/GTKObject.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/TypedTexts.h>

#include <cstring>
#include <string>

namespace older::ravel5line {

namespace {

constexpr const char* kSavedJobList =
    ",PersonalSharedSel,SavedFilename,SecureSavedPassCode,SecureSavedConfirmPass,";

// The message in the host's catalogue, or the text itself, in a message box its button closes.
void ShowMessage(const char* text)
{
    char translated[512] = {};
    const bool found = pDriverGlobals != nullptr &&
                       pDriverGlobals->translateMessage(text, translated, sizeof translated);
    PopupMessageDialog(2, nullptr, found ? translated : text);
}

// An entry's text within its limit; empty when it cannot be read.
std::string EntryText(const char* entry)
{
    char text[256] = {};
    GetWidgetPropertyByName(entry, "Value", text, sizeof text, nullptr, nullptr, nullptr);
    return text;
}

// A character a saved job's name may not hold: control characters and the file system's specials.
// The doors refuse the same characters (kest::uikit::kLineANameCharacters).
bool ForbiddenInName(char32_t c)
{
    return kest::uikit::Uncarried({c, c < 0x80 ? std::size_t{1} : std::size_t{2}},
                                  kest::uikit::kLineANameCharacters);
}

// The entry's last character (the one just typed): its code point and its place counted in
// characters, as the host's entry counts them (a character starts at every byte that does not
// continue a UTF-8 sequence). A sequence that is not UTF-8 counts by its first byte.
struct LastCharacter {
    char32_t code = 0;
    int position = 0;
};

LastCharacter LastCharacterOf(const std::string& text)
{
    LastCharacter last;
    if (text.empty()) return last;
    std::size_t start = 0;
    int count = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
            start = at;
            ++count;
        }
    }
    last.position = count - 1;
    const auto lead = static_cast<unsigned char>(text[start]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC0 || text.size() - start != length) {
        last.code = lead;
        return last;
    }
    char32_t code = lead & (0x7F >> length);
    for (std::size_t at = start + 1; at < text.size(); ++at)
        code = (code << 6) | (static_cast<unsigned char>(text[at]) & 0x3F);
    last.code = code;
    return last;
}

}  // namespace

bool ValidateSecurePrintPasscode(const char* passcode, const char* confirmation, bool securePrint,
                                 const PasscodeRule& rule)
{
    if (passcode == nullptr || *passcode == '\0') {
        ShowMessage(securePrint
                        ? "In order to use the Secure Print feature a 4 digit Passcode is required."
                        : "In order to use the Personal Saved Job feature a 4 digit Passcode is "
                          "required.");
        return false;
    }
    if (confirmation != nullptr && std::strcmp(passcode, confirmation) == 0 &&
        rule.accepts(passcode))
        return true;
    ShowMessage(securePrint ? "You must enter a 4 digit Passcode and re-enter it for confirmation "
                              "in order to use the Secure Print feature."
                            : "You must enter a 4 digit Passcode and re-enter it for confirmation "
                              "in order to use the Personal Saved Job feature.");
    return false;
}

bool ValidateSecurePrintPasscode(const char* passcode, const char* confirmation, bool securePrint)
{
    const OlderModelProfile& common = Profile().common;
    return ValidateSecurePrintPasscode(
        passcode, confirmation, securePrint,
        securePrint ? common.securePasscode : common.savedJobPasscode);
}

}  // namespace older::ravel5line

extern "C" {

void JobTypeSelectionCB()
{
    int index = -1;
    if (GetFeatureOptValue("JobType", &index) == -1.0f) return;
    const bool named = index == 1 || index == 3 || index == 4 || index == 5;
    older::ShowWidget("JobTypeUserName Label", named);
}

void JobTypeSetCallback()
{
    int index = -1;
    if (GetFeatureOptValue("JobType", &index) == -1.0f) return;
    if (index == 1) {
        older::ShowWidget("SecureDialog", true);
    } else if (index == 2) {
        if (older::ravel5line::Profile().hasProofDialog)
            older::ShowWidget("ProofPrintDialog", true);
    } else if (index == 4) {
        // The print file's base name each time the dialog opens.
        const char* file =
            pDriverGlobals != nullptr ? pDriverGlobals->getNextTargetFileName(true) : nullptr;
        if (file != nullptr) {
            const char* slash = std::strrchr(file, '/');
            SetWidgetPropertyByName("SavedFilename", "WidgetText",
                                    slash != nullptr ? slash + 1 : file, 0, 0, 0.0f);
        }
        // Cancel puts back what the dialog shows now, on every build.
        if (older::ravel5line::Profile().savedJobCancelRestores)
            older::SaveSavedJobDialogOptions(older::ravel5line::kSavedJobList);
        older::RememberDialog(older::ravel5line::Profile().savedJobDialog, nullptr);
        older::ShowWidget(older::ravel5line::Profile().savedJobDialog, true);
    } else if (index == 5) {
        older::ravel5line::OpenPrintWithDialog();
    }
    // Normal and Personal have no set-up.
}

// The secure passcode goes to the host's job type object only once the pair is accepted; the
// dialog stays open with the message otherwise.
void SecureDialogOk()
{
    const std::string passcode = older::ravel5line::EntryText("PassCode");
    const std::string confirmation = older::ravel5line::EntryText("ConfirmPass");
    if (!older::ravel5line::ValidateSecurePrintPasscode(passcode.c_str(), confirmation.c_str(),
                                                        true))
        return;
    older::ShowWidget("SecureDialog", false);
    if (jobTypeFeature == nullptr) return;
    jobTypeFeature->setDoSecurePasswd(false);
    jobTypeFeature->setPassword(passcode.c_str());
    jobTypeFeature->setDoSecurePasswd(true);
}

void SecureDialogCancel()
{
    if (jobTypeFeature != nullptr) jobTypeFeature->clearPassEntries();
    older::ShowWidget("SecureDialog", false);
}

void SavedJobDialogOk()
{
    if (older::RefusesTypedTexts(older::ravel5line::Profile().savedJobDialog)) return;
    if (older::FeatureIndex("PersonalSharedSel") == 1) {
        const std::string passcode = older::ravel5line::EntryText("SecureSavedPassCode");
        const std::string confirmation = older::ravel5line::EntryText("SecureSavedConfirmPass");
        const Ravel5LineProfile& profile = older::ravel5line::Profile();
        if (!older::ravel5line::ValidateSecurePrintPasscode(passcode.c_str(), confirmation.c_str(),
                                                            !profile.savedJobPasscodeMessages,
                                                            profile.common.savedJobPasscode))
            return;
    }
    older::ShowWidget(older::ravel5line::Profile().savedJobDialog, false);
}

void SavedJobDialogCancel()
{
    if (older::ravel5line::Profile().savedJobCancelRestores)
        older::RestoreSavedJobDialogOptions(older::ravel5line::kSavedJobList);
    older::PutBackDialog(older::ravel5line::Profile().savedJobDialog, nullptr);
    older::ShowWidget(older::ravel5line::Profile().savedJobDialog, false);
}

// Only the character just typed (the last) is looked at: a pasted name keeps what it holds.
void ValidateSavedFileContent()
{
    GTKObject* entry = GetWidgetByName("SavedFilename");
    if (entry == nullptr) return;
    const older::ravel5line::LastCharacter last = older::ravel5line::LastCharacterOf(entry->text);
    if (!entry->text.empty() && older::ravel5line::ForbiddenInName(last.code)) {
        // The host's entry counts characters, not bytes.
        entry->deleteCharacterRange(last.position, last.position + 1);
        // The feature took the text before it was filtered: it keeps what the entry now shows,
        // so that a redraw of the dialog and the job's ticket both have the filtered name.
        SetFeatureOptValue("SavedFilename", entry->text.c_str(), 0);
    }
    const bool named = entry->text.find_first_not_of(' ') != std::string::npos;
    SetWidgetPropertyByName("Saved Ok Button", "Sensitivity", nullptr, named ? 1 : 0, 0, 0.0f);
}

bool ValidateSecurePrintPasscode(char* passcode, char* confirmation, bool securePrint)
{
    return older::ravel5line::ValidateSecurePrintPasscode(passcode, confirmation, securePrint);
}

}  // extern "C"
