// Line A's job type selector and the set-up dialogs it opens: the secure and personal saved job
// passcodes, the saved job's name (filtered as it is typed) and the proof job's name. The dialogs
// only collect values; the print road reads them.
#include <olderplugin/Ravel5Line.h>

#include <olderplugin/Ravel5PrintWith.h>
#include <olderplugin/SavedJobOptions.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/GTKObject.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>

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

// A character a saved job's name may not hold: control bytes and the file system's specials.
bool ForbiddenInName(unsigned char c)
{
    return c < 32 || (c >= 127 && c <= 159) || std::strchr("\"*/:;<>?\\|", c) != nullptr;
}

}  // namespace

bool ValidateSecurePrintPasscode(const char* passcode, const char* confirmation, bool securePrint)
{
    if (passcode == nullptr || *passcode == '\0') {
        ShowMessage(securePrint
                        ? "In order to use the Secure Print feature a 4 digit Passcode is required."
                        : "In order to use the Personal Saved Job feature a 4 digit Passcode is "
                          "required.");
        return false;
    }
    if (confirmation != nullptr && std::strcmp(passcode, confirmation) == 0 &&
        std::strlen(passcode) > 3)
        return true;
    ShowMessage(securePrint ? "You must enter a 4 digit Passcode and re-enter it for confirmation "
                              "in order to use the Secure Print feature."
                            : "You must enter a 4 digit Passcode and re-enter it for confirmation "
                              "in order to use the Personal Saved Job feature.");
    return false;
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
        if (older::ravel5line::Profile().savedJobCancelRestores)
            older::SaveSavedJobDialogOptions(older::ravel5line::kSavedJobList);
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
    if (older::FeatureIndex("PersonalSharedSel") == 1) {
        const std::string passcode = older::ravel5line::EntryText("SecureSavedPassCode");
        const std::string confirmation = older::ravel5line::EntryText("SecureSavedConfirmPass");
        if (!older::ravel5line::ValidateSecurePrintPasscode(
                passcode.c_str(), confirmation.c_str(),
                !older::ravel5line::Profile().savedJobPasscodeMessages))
            return;
    }
    older::ShowWidget(older::ravel5line::Profile().savedJobDialog, false);
}

void SavedJobDialogCancel()
{
    if (older::ravel5line::Profile().savedJobCancelRestores)
        older::RestoreSavedJobDialogOptions(older::ravel5line::kSavedJobList);
    older::ShowWidget(older::ravel5line::Profile().savedJobDialog, false);
}

// Only the character just typed (the last) is looked at: a pasted name keeps what it holds.
void ValidateSavedFileContent()
{
    GTKObject* entry = GetWidgetByName("SavedFilename");
    if (entry == nullptr) return;
    if (!entry->text.empty() &&
        older::ravel5line::ForbiddenInName(static_cast<unsigned char>(entry->text.back()))) {
        const int end = static_cast<int>(entry->text.size());
        entry->deleteCharacterRange(end - 1, end);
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
