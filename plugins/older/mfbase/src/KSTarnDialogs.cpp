// libKSTarn's own job dialogs over the multifunction base.
#include <olderplugin/KSTarnDialogs.h>

#include <olderplugin/NupSelection.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>

#include <string>

namespace {

// Both texts double as lookup keys: ShowMessage hands them to the host's translator and shows them
// as they stand when no translation comes back, so a change of wording here must be matched in the
// translations.
constexpr const char* kPasscodeRequired =
    "In order to use the Secure Print feature a 1-12 digit Passcode is required.";
constexpr const char* kPasscodeNotConfirmed =
    "You must enter a 1-12 digit Passcode and re-enter it for confirmation in order to use the "
    "Secure Print feature.";

// An entry's text; empty when it cannot be read.
std::string EntryText(const char* entry)
{
    std::string text;
    older::WidgetValueText(entry, text);
    return text;
}

void ShowMessage(const char* message)
{
    char text[512] = {};
    // The null test comes first, so without the host's globals nothing is dereferenced and the
    // English text is shown.
    const bool translated =
        pDriverGlobals != nullptr && pDriverGlobals->translateMessage(message, text, sizeof text);
    PopupMessageDialog(2, nullptr, translated ? text : message);
}

}  // namespace

// Shows at most one message per call: an empty or null passcode is reported before the
// confirmation is looked at. "1234" with "1234" passes, while "1234" with "1243", an empty text or
// null brings the second message.
bool ValidateSecurePrintPasscode(const char* passcode, const char* confirmation)
{
    if (passcode == nullptr || *passcode == '\0') {
        ShowMessage(kPasscodeRequired);
        return false;
    }
    if (confirmation != nullptr && std::string(passcode) == confirmation) return true;
    ShowMessage(kPasscodeNotConfirmed);
    return false;
}

namespace older::mfbase {

Profile KSTarnRules()
{
    // The last hook makes the base's SecureDialogOk hand the whole OK step to KSTSecureDialogOk,
    // in place of the host's own passcode validation.
    return {
        .trayLineFeedOnlyAfterValues = false,
        .tooltipOnlyWhenLastTrayAnswered = false,
        .delayHourByAmPmFeature = true,
        .secureDialogOk = KSTSecureDialogOk,
    };
}

void KSTSecureDialogOk()
{
    const std::string passcode = EntryText("PassCode");
    const std::string confirmation = EntryText("ConfirmPass");
    const bool accepted = ValidateSecurePrintPasscode(passcode.c_str(), confirmation.c_str());
    // A refused passcode leaves the dialog open, so the user can correct the entries after the
    // message.
    if (accepted) ShowWidget("SecureDialog", false);
    if (jobTypeFeature == nullptr) return;
    jobTypeFeature->setDoSecurePasswd(!accepted);
    if (accepted) jobTypeFeature->setPassword(passcode.c_str());
}

}  // namespace older::mfbase

extern "C" {

void SavedJobDialogOk()
{
    // Both early returns in this routine skip the hiding at the end, so the dialog stays open with
    // its entries.
    if (older::RefusesTypedTexts("SavedJobType Dialog")) return;
    // The fallback of -1 differs from 1, so without a readable SaveSecureJob choice the dialog
    // closes with no passcode check.
    if (older::FeatureIndex("SaveSecureJob", -1) == 1) {
        const std::string passcode = EntryText("SecureSavedPassCode");
        const std::string confirmation = EntryText("SecureSavedConfirmPass");
        if (!ValidateSecurePrintPasscode(passcode.c_str(), confirmation.c_str())) return;
    }
    older::ShowWidget("SavedJobType Dialog", false);
}

void SavedJobDialogCancel()
{
    older::ShowWidget("SavedJobType Dialog", false);
}

// The plugins over the library call their fax job type "FaxV1", so there this does nothing.
void SelectedFaxJobtype()
{
    std::string jobType;
    // All three conditions must hold in turn; jobType is compared only after it was read
    // successfully.
    if (!FeatureEnabled("CustomPaperWidth") || !GetFeatureOptStr("JobType", jobType) ||
        jobType != "Fax")
        return;
    older::currentNupButton = 1;
    SetWidgetPropertyByName("NUpSetting", "value", nullptr, 0, 0, 0.0f);
}

}  // extern "C"
