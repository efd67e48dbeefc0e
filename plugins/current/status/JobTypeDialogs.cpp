// The job type dialogs: secure print, delay print and saved job (the LAN fax window is in fax/).
#include <productplugin/JobTypeDialogs.h>

#include <basekit/Logging.h>
#include <features/FeatureAPI.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/PluginSupport.h>

#include "DialogSupport.h"

namespace {

using kest::AcceptFeatureDialog;
using kest::CancelFeatureDialog;

}  // namespace

bool ValidateSecurePrintPasscode(std::string passcode, std::string confirmation)
{
    if (passcode.empty()) {
        kest::ShowPopup("Warning",
                        "In order to use the Secure Print feature a 4 digit Passcode is required.");
        return false;
    }
    if (passcode != confirmation || passcode.size() < 4) {
        kest::ShowPopup("Warning",
                        "You must enter a 4 digit Passcode and re-enter it for confirmation in "
                        "order to use the Secure Print feature.");
        return false;
    }
    return true;
}

void SecureDialogOK()
{
    if (!ValidateSecurePrintPasscode(kest::TextValueOrEmpty("PassCode"),
                                     kest::TextValueOrEmpty("ConfirmPass"))) {
        SetFeatureIntValue("PromptForPassCode", "CurrentIntValue", 1);
        return;
    }
    SetFeatureIntValue("PromptForPassCode", "CurrentIntValue", 0);
    AcceptFeatureDialog("SecureDialogOK", "SecureDialog");
}

void SecureDialogCancel()
{
    CancelFeatureDialog("SecureDialogCancel", "SecureDialog",
                        kest::ActiveModel().dialogFeatures.secure.list());
}

void DelayDialogOK()
{
    AcceptFeatureDialog("DelayDialogOK", "Delay Dialog");
}

void DelayDialogCancel()
{
    CancelFeatureDialog("DelayDialogCancel", "Delay Dialog",
                        kest::ActiveModel().dialogFeatures.delay.list());
}

void SavedJobDialogOK()
{
    // A privacy feature that cannot be read counts as a job without passcode.
    if (kest::IntValueOrZero(std::string(kest::ActiveModel().savedJobPrivacyFeature)) == 1) {
        if (!ValidateSecurePrintPasscode(kest::TextValueOrEmpty("SecureSavedPassCode"),
                                         kest::TextValueOrEmpty("SecureSavedConfirmPass"))) {
            SetFeatureIntValue("PromptForSavedPassCode", "CurrentIntValue", 1);
            return;
        }
        SetFeatureIntValue("PromptForSavedPassCode", "CurrentIntValue", 0);
    }
    AcceptFeatureDialog("SavedJobDialogOK", "SavedJobType Dialog");
}

void SavedJobDialogCancel()
{
    CancelFeatureDialog("SavedJobDialogCancel", "SavedJobType Dialog",
                        kest::ActiveModel().dialogFeatures.savedJob.list());
}

void ValidateTextEntry()
{
    const std::string name = kest::TextValueOrEmpty("SavedFilename");
    const bool blank = name.find_first_not_of(" \t\r\n") == std::string::npos;
    SetFeatureBoolValue("Saved Ok PushButton", "Sensitivity", !blank);
}
