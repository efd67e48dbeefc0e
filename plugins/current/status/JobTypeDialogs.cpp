// The job type dialogs: secure print, delay print, saved job and the LAN fax window.
#include <productplugin/JobTypeDialogs.h>

#include <basekit/Logging.h>
#include <features/FeatureAPI.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/PluginSupport.h>

#include "DialogSupport.h"

namespace {

using kest::AcceptFeatureDialog;
using kest::CancelFeatureDialog;

// The LAN fax window's OK reads these; a feature that cannot be read keeps the window open.
void logMissing(const char* feature)
{
    LogMessage(2, kest::kModuleProductPlugin,
               (std::string("LanFaxWindowOK() - Cannot find feature ") + feature).c_str());
}

bool readInt(const char* feature, int& value)
{
    if (GetFeatureIntValue(feature, "CurrentIntValue", value)) return true;
    logMissing(feature);
    return false;
}

bool readText(const char* feature)
{
    std::string value;
    if (GetFeatureTextValue(feature, "CurrentTextValue", value)) return true;
    logMissing(feature);
    return false;
}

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
    // A "SaveSecureJob" that cannot be read counts as a job without passcode.
    if (kest::IntValueOrZero("SaveSecureJob") == 1) {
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

void LanFaxWindowOK()
{
    // The print road and the ticket read these features themselves; here they only have to be
    // there.
    int coverSheet = 0, prefix = 0, card = 0;
    if (!readInt("LanFax Cover Sheet Option", coverSheet)) return;
    if (coverSheet != 0 && !readText("LanFax Cover Sheet Notes")) return;
    if (!readInt("LanFax Dialing Prefix", prefix)) return;
    if (prefix != 0 && !readText("LanFax Dialing Prefix Info")) return;
    if (!readInt("LanFax Credit Card", card)) return;
    if (card != 0 && !readText("LanFax Credit Card Info")) return;
    AcceptFeatureDialog("LanFaxWindowOK", "Lan Fax Window");
}

void LanFaxWindowCancel()
{
    CancelFeatureDialog("LanFaxWindowCancel", "Lan Fax Window", {});
}

void ValidateTextEntry()
{
    const std::string name = kest::TextValueOrEmpty("SavedFilename");
    const bool blank = name.find_first_not_of(" \t\r\n") == std::string::npos;
    SetFeatureBoolValue("Saved Ok PushButton", "Sensitivity", !blank);
}
