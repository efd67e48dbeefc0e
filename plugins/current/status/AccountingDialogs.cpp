// The accounting set-up dialog, its colour warning and the print-time accounting prompt.
#include <productplugin/AccountingDialogs.h>

#include <basekit/Logging.h>
#include <features/FeatureAPI.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/OptionalParts.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/PluginSupport.h>

#include <string>

#include "DialogSupport.h"

namespace {

// What the colour warning's Cancel puts back, from the set-up dialog's saved values.
constexpr const char* kColourSwitch[] = {"AcctColorModeSwitch"};

// "AcctPrompt" 1: no prompt at print time, the IDs of the set-up dialog are the job's IDs.
constexpr int kPromptNever = 1;

void logFailure(const std::string& text)
{
    LogMessage(2, kest::kModuleProductPlugin, text.c_str());
}

// "CSAFDIPrompt" 0: the prompt asks for no IDs. One that cannot be read asks for them.
bool asksForIDs()
{
    int prompt = 1;
    GetFeatureIntValue("CSAFDIPrompt", "CurrentIntValue", prompt);
    return prompt != 0;
}

// The ID the accounting system needs that is still empty, or null: standard accounting needs the
// user ID, and the account ID for an account type above 0 (one that cannot be read counts as 0);
// network accounting needs both. Only emptiness is checked.
const char* idMissing(int system)
{
    const bool noUser = kest::TextValueOrEmpty("JBAUserID").empty();
    const bool noAccount = kest::TextValueOrEmpty("JBAAccountID").empty();
    switch (kest::ActiveModel().accountingKindOf(system)) {
        case kest::AccountingKind::Standard:
            if (noUser) return "JBAUserID";
            if (kest::IntValueOrZero("AcctType") > 0 && noAccount) return "JBAAccountID";
            break;
        case kest::AccountingKind::Network:
            if (noUser) return "JBAUserID";
            if (noAccount) return "JBAAccountID";
            break;
        case kest::AccountingKind::None:
            break;
    }
    return nullptr;
}

bool idsComplete(int system)
{
    return idMissing(system) == nullptr;
}

// A job printed without a window carries the IDs it was given: none are owed where the prompt
// asks for none.
const char* idOwed(int system)
{
    return asksForIDs() ? idMissing(system) : nullptr;
}

// An ID entry shows concealed while its conceal box is 1; a box that cannot be read is off.
void concealWhenOn(const char* box, const char* entry)
{
    SetFeatureBoolValue(entry, "Encrypted", kest::IntValueOrZero(box) == 1);
}

// The conceal boxes may have been set without their callbacks (a job ticket, the queue's
// defaults, the set-up dialog's Cancel): a dialog that shows the IDs follows them first.
void concealAsBoxesSay()
{
    concealWhenOn("ConcealUserID", "JBAUserID");
    concealWhenOn("ConcealAccount", "JBAAccountID");
}

}  // namespace

void InvokeAccountingDialog()
{
    CheckAccountingSystem();
    concealAsBoxesSay();
    kest::SaveDialogFeatures(kest::ActiveModel().dialogFeatures.accountingSetup.list());
    EnableAcctSetupOK();
    // Set only now, so that setting the dialog up never shows the colour warning.
    AccountingSetupShown = true;
    kest::SetDialogShown("InvokeAccountingDialog", "AccountingSetupDialog", true);
}

void AccountingOK()
{
    AccountingSetupShown = false;
    if (AccountingSystem != 0) {
        int prompt = 0;
        if (!GetFeatureIntValue("AcctPrompt", "CurrentIntValue", prompt)) {
            logFailure("AccountingOK() - Cannot find feature AcctPrompt");
        } else if (kest::ActiveModel().accountingPromptOf(prompt) == kPromptNever) {
            AccountingCodesReady = true;
        }
        int colourSwitch = 0;
        if (!kest::ActiveModel().has(kest::ModelCapability::Colour)) {
            // A monochrome model has no colour mode to switch.
        } else if (!GetFeatureIntValue("AcctColorModeSwitch", "CurrentIntValue", colourSwitch)) {
            logFailure("AccountingOK() - Cannot find feature AcctColorModeSwitch");
        } else if (colourSwitch == 1 && !SetFeatureIntValue("ColorMode", "CurrentIntValue", 2)) {
            logFailure("AccountingOK() - Cannot set feature value ColorMode");
        }
    }
    kest::SetDialogShown("AccountingOK", "AccountingSetupDialog", false);
}

void AccountingCancel()
{
    AccountingSetupShown = false;
    // Put back before hiding, so that the dialog never closes over values the user dropped.
    kest::RestoreDialogFeatures(kest::ActiveModel().dialogFeatures.accountingSetup.list());
    concealAsBoxesSay();
    kest::SetDialogShown("AccountingCancel", "AccountingSetupDialog", false);
}

void CheckAccountingSystem()
{
    int system = 0;
    if (!GetFeatureIntValue("JBAEnabled", "CurrentIntValue", system)) {
        logFailure("CheckAccountingSystem() - Cannot find feature JBAEnabled");
    } else {
        AccountingSystem = system;
    }
    if (kest::ActiveModel().accountingKindOf(AccountingSystem) == kest::AccountingKind::Standard) {
        PromptTypeCallback();
    } else {
        // The IDs the set-up OK needs depend on the system: a switch to network accounting must
        // not leave OK enabled for a user ID alone, nor a switch off leave it disabled.
        EnableAcctSetupOK();
    }
}

void PromptTypeCallback()
{
    const int prompt = kest::IntValueOrZero("AcctPrompt");
    // Prompting by colour mode: the colour-mode switch of the set-up dialog matters.
    if ((prompt == 2 || prompt == 4) && AccountingSetupShown &&
        kest::ActiveModel().has(kest::ModelCapability::Colour)) {
        SetFeatureBoolValue("AcctColorWarningDialog", "Visibility", true);
    }
    EnableAcctSetupOK();
}

void EncryptUserID()
{
    concealWhenOn("ConcealUserID", "JBAUserID");
}

void EncryptAcctID()
{
    concealWhenOn("ConcealAccount", "JBAAccountID");
}

void EnableAcctSetupOK()
{
    // An "AcctPrompt" that cannot be read counts as 0 (asked at every job), as the Print button
    // reads it: the set-up IDs are then not the job's, and OK is enabled.
    const bool enabled = kest::ActiveModel().accountingPromptOf(
                             kest::IntValueOrZero("AcctPrompt")) != kPromptNever ||
                         idsComplete(AccountingSystem);
    SetFeatureBoolValue("Accounting OK PushButton", "Sensitivity", enabled);
}

void AcctColorWarningOK()
{
    SetFeatureBoolValue("AcctColorWarningDialog", "Visibility", false);
}

void AcctColorWarningCancel()
{
    kest::RestoreDialogFeatures(kColourSwitch);
    SetFeatureBoolValue("AcctColorWarningDialog", "Visibility", false);
}

void JBAInvokeInterface()
{
    CheckJBAOKButton();
    concealAsBoxesSay();
    const kest::AccountingKind kind = kest::ActiveModel().accountingKindOf(AccountingSystem);
    if (kind != kest::AccountingKind::None) {
        const bool network = kind == kest::AccountingKind::Network;
        SetFeatureTextValue("CorvaneJBADialog", "CurrentTextValue",
                            kest::Translated(network ? "Corvane Network Accounting"
                                                     : "Corvane Standard Accounting"));
        SetFeatureBoolValue("CorvaneJBANetFixed", "Visibility", network);
        SetFeatureBoolValue("CorvaneJBAReckonerFixed", "Visibility", !network);
    }
    SetFeatureBoolValue("CorvaneJBADialog", "Visibility", true);
}

int CheckJBAOKButton()
{
    if (!asksForIDs()) {
        SetFeatureTextValue("JBAUserID", "CurrentTextValue", "");
        SetFeatureTextValue("JBAAccountID", "CurrentTextValue", "");
        SetFeatureBoolValue("JBA OK PushButton", "Sensitivity", true);
        return 0;
    }
    const bool ok = idsComplete(AccountingSystem);
    SetFeatureBoolValue("JBA OK PushButton", "Sensitivity", ok);
    AccountingCodesReady = ok;
    return 1;
}

void JBAAudAcctTypeSet()
{
    if (kest::IntValueOrZero("AcctType") == 0) {
        SetFeatureTextValue("JBAAccountID", "CurrentTextValue", "");
    }
    CheckJBAOKButton();
}

void JBAValidateAcctCodes()
{
    if (!asksForIDs()) AccountingCodesReady = true;
    if (!AccountingCodesReady) return;  // the prompt stays open
    SetFeatureBoolValue("CorvaneJBADialog", "Visibility", false);
    if (auto pressPrint = kest::AccountingEntries().pressPrint) pressPrint();
}

void JBACancelCallback()
{
    kest::ShowPopup("Error", kest::ActiveModel().accountingCancelMessage);
    SetFeatureBoolValue("CorvaneJBADialog", "Visibility", false);
}

namespace {

// The print-time prompt, for the Print button's accounting step.
[[maybe_unused]] const bool kInstalled =
    (kest::AccountingEntries().openPrompt = &JBAInvokeInterface,
     kest::AccountingEntries().idOwed = &idOwed, true);

}  // namespace
