// The job type dialogs: secure print, delay print and saved job (the LAN fax window is in fax/).
#include <productplugin/JobTypeDialogs.h>

#include <basekit/Logging.h>
#include <features/ConcealedValues.h>
#include <features/FeatureAPI.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/PluginContext.h>
#include <productplugin/PluginSupport.h>

#include "DialogSupport.h"

namespace {

using kest::AcceptFeatureDialog;
using kest::CancelFeatureDialog;

}  // namespace

// Passes only when both entries are equal and at least four characters long: "1234" twice passes,
// "123" twice and "1234" with "1243" do not. An empty passcode is tested first because it has a
// message of its own.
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

namespace {

// An entry that cannot be read arrives as empty text, so it is refused with a popup like one left
// blank.
bool confirmed(const kest::ConfirmedPasscode& entries)
{
    return ValidateSecurePrintPasscode(kest::TextValueOrEmpty(entries.passcode),
                                       kest::TextValueOrEmpty(entries.confirmation));
}

}  // namespace

void SecureDialogOK()
{
    // On a refusal the prompt flag is set to 1 and the function returns before the hide step, so
    // the dialog stays open for another try. Only an accepted passcode clears the flag and closes
    // it.
    if (!confirmed(kest::kConfirmedPasscodes[0])) {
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
        // The passcode pair is checked only for a private job; any other value of the privacy
        // feature goes straight to closing the dialog and leaves the prompt flag as it was.
        if (!confirmed(kest::kConfirmedPasscodes[1])) {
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

// Keeps the OK button usable only while the name has a visible character; an unreadable name
// counts as empty and disables it.
void ValidateTextEntry()
{
    SetFeatureBoolValue("Saved Ok PushButton", "Sensitivity",
                        kest::SavedJobNameTaken(kest::TextValueOrEmpty("SavedFilename")));
}

// True when at least one character is not a space, tab or line break: " a" passes, an empty name
// or one of spaces only does not.
bool kest::SavedJobNameTaken(const std::string& name)
{
    return name.find_first_not_of(" \t\r\n") != std::string::npos;
}

// Checks entries given with the job, where no dialog can ask again. A failure does not end the
// checks, so each refused entry gets its own log line before false is returned.
bool kest::GivenJobTypeEntriesAccepted(const PluginContext& context)
{
    // Returns false in each case, so one assignment both logs the refusal and marks the job. The
    // log line names the entry but shows the concealed text in place of its value.
    const auto refuse = [&](const std::string& entry, const std::string& rule) {
        LogModelMessage(context.model(), 1, "InitializeProductPlugin",
                        entry + "=" + kConcealedText + " (" + rule + ") - nothing printed");
        return false;
    };
    bool accepted = true;
    for (const ConfirmedPasscode& entries : kConfirmedPasscodes) {
        // Read without a word: a model whose dialogs lack the entry has none to confirm.
        if (!GivenOnCommandLine(context, entries.confirmation) ||
            FeatureOf(context, entries.passcode) == nullptr)
            continue;
        std::string passcode, confirmation;
        ReadText(context, entries.passcode, passcode);
        ReadText(context, entries.confirmation, confirmation);
        if (confirmation != passcode)
            accepted = refuse(entries.confirmation,
                              std::string("the confirmation differs from ") + entries.passcode);
    }
    std::string name;
    // The name is judged only when it was given, the model has the feature and it could be read;
    // otherwise it does not count against the job.
    if (GivenOnCommandLine(context, "SavedFilename") && FeatureOf(context, "SavedFilename") &&
        ReadText(context, "SavedFilename", name) && !SavedJobNameTaken(name))
        accepted = refuse("SavedFilename", "the saved job's name is blank");
    return accepted;
}
