// The job type's set-up button and the personal saved print dialog: a job name and a passcode the
// printer keeps the job under, checked at OK and again before the job is written.
#include <olderplugin/Ravel6Line.h>

#include <basekit/Logging.h>
#include <olderplugin/LanFax.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/TypedTexts.h>

#include <string>

namespace older::ravel6line {

namespace {

// An entry's text, whole (the entries hold a few characters; the host bounds what it copies).
std::string EntryText(const char* entry)
{
    std::string text;
    WidgetValueText(entry, text);
    return text;
}

void ShowMessage(const char* message)
{
    PopupMessageDialog(2, nullptr, Translated(message).c_str());
}

}  // namespace

bool ValidatePersonalPrintPasscode(const std::string& passcode, const std::string& confirmation)
{
    if (passcode.empty()) {
        ShowMessage(
            "In order to use the Personal Saved Print feature a 4 digit Passcode is required.");
        return false;
    }
    if (passcode != confirmation || passcode.size() < Profile().shortestPersonalPasscode) {
        ShowMessage(
            "You must enter a 4 digit Passcode and re-enter it for confirmation in order to use "
            "the Personal Saved Print feature.");
        return false;
    }
    return true;
}

bool ValidatePersonalJobName(const std::string& name)
{
    // The proof print's name check, which the doors hold the name to as well.
    return name.find_first_not_of(' ') != std::string::npos &&
           name.find('\xff') == std::string::npos &&
           kest::uikit::FirstUncarried(name, kest::uikit::kProofNameCharacters) ==
               std::string::npos;
}

bool PersonalSavedJobDetails(std::string& jobName, std::string& passcode, bool askAgain)
{
    const auto complete = [&] {
        jobName = EntryText("PersonalJobName");
        passcode = EntryText("PersonalPassCode");
        return !jobName.empty() && passcode.size() >= Profile().shortestPersonalPasscode;
    };
    if (complete()) return true;
    if (askAgain) PSJobTypeSetCallback();
    // The printer's password string holds the passcode in its first four places: a shorter one
    // would shift the job name into them, so the job waits for the dialog instead.
    return false;
}

}  // namespace older::ravel6line

using older::ravel6line::Profile;

bool GetPersonalSavedJobDetails(std::string& jobName, std::string& passcode)
{
    return older::ravel6line::PersonalSavedJobDetails(
        jobName, passcode, pDriverGlobals != nullptr && pDriverGlobals->getGUIAvailability());
}

extern "C" {

void PSJobTypeSetCallback()
{
    int index = 0;
    const int jobType = static_cast<int>(GetFeatureOptValue("JobType", &index));
    if (jobType == Profile().common.jobTypes.secure) {
        const char* first =
            pDriverGlobals != nullptr ? pDriverGlobals->getNextTargetFileName(true) : nullptr;
        if (first != nullptr) {
            SetWidgetPropertyByName("SecureJobName", "Value", StripPathExt(first).c_str(), 0, 0,
                                    0.0f);
        }
        char user[128] = {};
        if (GetCurrentUserName(user, sizeof user))
            SetWidgetPropertyByName("SecureJobOwner", "Value", user, 0, 0, 0.0f);
        older::ShowWidget("SecureDialog", true);
    } else if (jobType == Profile().personalSavedJobType) {
        std::string name;
        older::WidgetValueText("PersonalJobName", name);
        if (name.empty()) {
            const char* first =
                pDriverGlobals != nullptr ? pDriverGlobals->getNextTargetFileName(true) : nullptr;
            if (first != nullptr) {
                SetWidgetPropertyByName("PersonalJobName", "Value", StripPathExt(first).c_str(), 0,
                                        0, 0.0f);
            }
        }
        older::ShowWidget("PersonalSavedDialog", true);
    } else if (jobType == Profile().common.jobTypes.fax) {
        M5InvokeFaxDialog();
    }
}

void PersonalPrintOk()
{
    if (older::RefusesTypedTexts("PersonalSavedDialog")) return;
    std::string passcode, confirmation, name;
    older::WidgetValueText("PersonalPassCode", passcode);
    older::WidgetValueText("PersonalConfirmPass", confirmation);
    older::WidgetValueText("PersonalJobName", name);
    if (older::ravel6line::ValidatePersonalPrintPasscode(passcode, confirmation) &&
        older::ravel6line::ValidatePersonalJobName(name)) {
        older::ShowWidget("PersonalSavedDialog", false);
    }
}

void PersonalPrintCancel()
{
    for (const char* entry : {"PersonalJobName", "PersonalPassCode", "PersonalConfirmPass"}) {
        SetWidgetPropertyByName(entry, "Value", "", 0, 0, 0.0f);
    }
    older::ShowWidget("PersonalSavedDialog", false);
}

void RavelR6JobTypeSetCallback()
{
    std::string keyword;
    if (GetFeatureOptStr("JobType", keyword) && keyword == "Secure" && jobTypeFeature != nullptr)
        jobTypeFeature->setSecureDialog(true);
}

}  // extern "C"
