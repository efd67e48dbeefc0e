// The second line's accounting set-up dialog: the system's choice, the prompt's choice and the
// default IDs, which its OK keeps and its Cancel puts back.
#include <olderplugin/DeviceAccounting.h>

#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/PjlJobAttributes.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>

extern "C" {
// Comma-separated feature names. One list serves the whole dialog: opening remembers it, OK saves
// it and Cancel restores it, so a feature left out of it misses all three.
extern const char* AccountingDialogFeatureList;
}

namespace {

// Fallback index for a feature that cannot be read, kept apart from 0, which means accounting is
// off.
constexpr int kUnread = -1;

}  // namespace

extern "C" {

void InvokeAccountingDialog()
{
    // Runs before the snapshot because it may fill an empty DefUserID with the login name, which
    // then belongs to the state Cancel restores.
    CheckAccountingSystem();
    // Its list and every other control it shows go back on Cancel.
    older::RememberDialog("AccountingSetupDialog", AccountingDialogFeatureList);
    EnableAcctSetupOK();
    older::ShowWidget("AccountingSetupDialog", true);
}

void CheckAccountingSystem()
{
    using namespace older::secondline;
    const int system = older::FeatureIndex("JBAEnabled", kUnread);
    // An unreadable system leaves iAccountingSystem and the widgets as they were.
    if (system == kUnread) return;
    iAccountingSystem = system;
    if (system != 0) {
        older::ShowWidget("AccountingSystemHintBox", false);
        older::ShowWidget("AcctPromptBox", true);
        // Every system follows the prompt's choice: prompting at every job asks for no default ID
        // (not even those of all three IDs).
        PromptTypeCallback();
    } else {
        older::ShowWidget("AccountingSystemHintBox", true);
        older::ShowWidget("AcctPromptBox", false);
        SetSensitive("Accounting Ok Button", true);
    }
}

void PromptTypeCallback()
{
    using namespace older::secondline;
    const int system = older::FeatureIndex("JBAEnabled", kUnread);
    if (system != kUnread) iAccountingSystem = system;
    if (older::FeatureIndex("AcctPrompt") == kDefaultAccountingCodes) {
        SwapJBADefInfoBoxes();
    } else {
        SwapJBAPromptInfoBoxes();
    }
    EnableAcctSetupOK();
}

// Opens the entries the system sends and derives the OK button from three ID states: 0 is usable,
// -1 empty, -2 only spaces. With system 1 and an empty DefAcctID the account state is -1, so OK
// stays disabled.
void SwapJBADefInfoBoxes()
{
    using namespace older::secondline;
    SetSensitive("ConcealUserID", false);
    SetSensitive("ConcealAccount", false);
    const int system = iAccountingSystem;
    if (const AccountingGroups* sent = SentIds(system); sent != nullptr) {
        const AccountingGroups& groups = *sent;
        for (const char* field :
             {"DefUserIDLabel", "DefUserID", "DefUserPasscodeLabel", "DefUserPasscode"})
            SetSensitive(field, groups.user);
        for (const char* field : {"DefAcctLabel", "DefAcctID"}) SetSensitive(field, groups.account);
        for (const char* field :
             {"DefBillingIDLabel", "DefBillingID", "DefBillingPasscodeLabel", "DefBillingPasscode"})
            SetSensitive(field, groups.billing);
        iJBAUserIDState = groups.user ? ValidateJBAID("DefUserID") : 0;
        // Only an empty ID takes the login name; one of spaces gives -2, is left alone and keeps
        // OK disabled.
        if (iJBAUserIDState == -1) {
            std::string user;
            older::getQVUserName(user);
            SetWidgetPropertyByName("DefUserID", "Value", user.c_str(), 0, 0, 0.0f);
            iJBAUserIDState = 0;
        }
        iJBAAccountIDState = groups.account ? ValidateJBAID("DefAcctID") : 0;
        iJBABillingIDState = groups.billing ? ValidateJBAID("DefBillingID") : 0;
    }
    // Narrows what the group loops opened: a passcode stays closed while its ID is empty. System 5
    // without a billing ID closes DefBillingPasscode again.
    SetSensitive("DefUserPasscode",
                 (system == 1 || system == 2 || system == 5) && iJBAUserIDState != -1);
    SetSensitive("DefBillingPasscode", (system == 4 || system == 5) && iJBABillingIDState != -1);
    SetSensitive("Accounting Ok Button",
                 iJBAUserIDState == 0 && iJBAAccountIDState == 0 && iJBABillingIDState == 0);
}

void EnableAcctSetupOK()
{
    using namespace older::secondline;
    const bool needed = older::FeatureIndex("AcctPrompt") == kDefaultAccountingCodes;
    // Reads the entries afresh instead of the stored states, and counts the model's own blank
    // characters as no ID.
    SetSensitive("Accounting Ok Button", !needed || NeededIdsTyped(iAccountingSystem, "DefUserID",
                                                                   "DefAcctID", "DefBillingID"));
    // Prompting leaves every default entry closed.
    if (needed) {
        PasscodesFollowIds(iAccountingSystem, "DefUserID", "DefUserPasscode", "DefBillingID",
                           "DefBillingPasscode");
    }
}

void AccountingOk()
{
    if (older::secondline::iAccountingSystem != 0) {
        // A refusal returns before the save, leaving the dialog open for correction. Where the
        // model checks default passcodes, acceptance also builds the accounting text from the
        // defaults.
        if (!older::secondline::DefaultsAccepted()) return;
        SaveFeaturesWithCurrentValue(AccountingDialogFeatureList);
    }
    older::ShowWidget("AccountingSetupDialog", false);
}

void AccountingCancel()
{
    // iAccountingSystem is not reset here; the next opening and each Print read JBAEnabled again.
    older::CancelListDialog("AccountingSetupDialog", AccountingDialogFeatureList);
}

}  // extern "C"
