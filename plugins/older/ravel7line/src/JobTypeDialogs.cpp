// Line B's secure print and saved job dialogs: the passcode check they share (its messages name
// the personal saved print, whichever dialog asks), the secure dialog's OK handing the passcode
// to the host's job type and into the saved job's entries, and the saved job dialog's buttons.
#include <olderplugin/Ravel7Line.h>

#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/ProofPrint.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/GlobalDriverInfo.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>

#include <cstring>
#include <string>

namespace {

// The passcode's places in the printer's password string.
constexpr std::size_t kPasscodeLength = 4;

void ShowMessage(const char* text)
{
    char translated[512] = {};
    const bool found = pDriverGlobals != nullptr &&
                       pDriverGlobals->translateMessage(text, translated, sizeof translated);
    PopupMessageDialog(2, nullptr, found ? translated : text);
}

void SetText(const char* widget, const std::string& text)
{
    SetWidgetPropertyByName(widget, "WidgetText", text.c_str(), 0, 0, 0.0f);
}

}  // namespace

extern "C" {

bool ValidateSecurePrintPasscode(const char* passcode, const char* confirmation)
{
    if (passcode == nullptr || *passcode == '\0') {
        ShowMessage(
            "In order to use the Personal Saved Print feature a 4 digit Passcode is "
            "required.");
        return false;
    }
    if (confirmation == nullptr || std::strcmp(passcode, confirmation) != 0 ||
        std::strlen(passcode) < kPasscodeLength) {
        ShowMessage(
            "You must enter a 4 digit Passcode and re-enter it for confirmation in order "
            "to use the Personal Saved Print feature.");
        return false;
    }
    return true;
}

bool ValidatePersonalJobName(const char* name)
{
    return older::ValidateProofJobName(name);
}

void SecureDialogOk()
{
    using older::ravel7line::EntryText;
    const std::string passcode = EntryText("PassCode");
    const std::string confirmation = EntryText("ConfirmPass");
    if (!ValidateSecurePrintPasscode(passcode.c_str(), confirmation.c_str())) {
        if (jobTypeFeature != nullptr) jobTypeFeature->setDoSecurePasswd(true);
        return;
    }
    older::ShowWidget("SecureDialog", false);
    if (jobTypeFeature != nullptr) {
        jobTypeFeature->setDoSecurePasswd(false);
        jobTypeFeature->setPassword(passcode.c_str());
    }
    // A personal saved job set up next takes the same passcode (where the saved job dialog has
    // the entries).
    if (!older::ravel7line::Profile().securePasscodeToSavedJob) return;
    SetText("SecureSavedPassCode", passcode);
    SetText("SecureSavedConfirmPass", confirmation);
}

void SavedJobDialogOk()
{
    using older::ravel7line::EntryText;
    if (older::RefusesTypedTexts("SavedJobType Dialog")) return;
    const std::string name = EntryText("SavedFilename");
    if (older::ravel7line::Profile().savedJobChecksName &&
        !older::ValidateProofJobName(name.c_str())) {
        older::ShowWidget("SavedJobType Dialog", true);
        return;
    }
    if (older::FeatureIndex("PersonalSharedSel") == 1) {
        const std::string passcode = EntryText("SecureSavedPassCode");
        const std::string confirmation = EntryText("SecureSavedConfirmPass");
        if (!ValidateSecurePrintPasscode(passcode.c_str(), confirmation.c_str())) return;
        SetText("PassCode", passcode);
        SetText("ConfirmPass", confirmation);
    }
    older::ShowWidget("SavedJobType Dialog", false);
}

// The personal saved dialog stays open until its passcode and name are both accepted (a refused
// name shows no message but for a character a name may not hold).
void PersonalPrintOk()
{
    using older::ravel7line::EntryText;
    if (older::RefusesTypedTexts("PersonalSavedDialog")) return;
    const std::string passcode = EntryText("PersonalPassCode");
    const std::string confirmation = EntryText("PersonalConfirmPass");
    const std::string name = EntryText("PersonalJobName");
    if (ValidateSecurePrintPasscode(passcode.c_str(), confirmation.c_str()) &&
        ValidatePersonalJobName(name.c_str())) {
        older::ShowWidget("PersonalSavedDialog", false);
    }
}

// Cancel puts back the dialog as it opened: the name it was given, no passcodes, the folder
// chosen then.
void SavedJobDialogCancel()
{
    older::PutBackDialog("SavedJobType Dialog", nullptr);
    older::ShowWidget("SavedJobType Dialog", false);
}

}  // extern "C"
