// Line C's accounting set-up dialog ("AccountingSetupDialog") and the checks of every ID and
// passcode entry of it and of the job-time prompt. The accounting system, the three ID states and
// the accepted flag are the prompt's (shared/deviceaccounting), so that the prompt and the head's
// accounting lines read what this dialog decided.
#include <olderplugin/KSTarnLineAccounting.h>

#include <olderplugin/DeviceAccounting.h>
#include <olderplugin/PjlJobAttributes.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/TicketComments.h>
#include <uikit/Features.h>
#include <uikit/GlobalDriverInfo.h>
#include <uikit/Host.h>

#include <string>

extern "C" {
extern const char* AccountingDialogFeatureList;
}

using namespace older::secondline;

namespace {

constexpr int kUnread = -1;
constexpr int kSendAll = 5;  // JBAEnabled SendAll: every code is sent
// What an entry's check reads: longer text is cut (the entries take at most 32 characters).
constexpr std::size_t kEntryBufferSize = 64;
constexpr const char* kSetUpOk = "Accounting Ok Button";
constexpr const char* kPromptOk = "JBA Ok Button";
constexpr const char* kPasscodeTooShort =
    "The passcode must be at least 4 characters long or left blank if it is not required.";
constexpr const char* kRefusedCode =
    "The accounting codes hold a character a job ticket cannot carry.";

bool Sends(int system, bool AccountingGroups::*id)
{
    const AccountingGroups* sent = SentIds(system);
    return sent != nullptr && (*sent).*id;
}

bool AllIdsValid()
{
    return iJBAUserIDState == 0 && iJBAAccountIDState == 0 && iJBABillingIDState == 0;
}

// One entry's check: the entry keeps its text up to the first byte the filter refuses; an ID
// entry records its state, sets its dialog's OK button and, for a user or billing ID, its
// passcode entry (nothing to protect without an ID).
struct EntryCheck {
    const char* entry;
    bool allAscii;  // ValidateAllASCII, else ValidatePartASCII
    int* state;     // null for a passcode entry
    const char* okButton;
    const char* passcode;
};

void Check(const EntryCheck& check)
{
    char text[kEntryBufferSize] = {};
    if (!GetWidgetPropertyByName(check.entry, "Value", text, sizeof text, nullptr, nullptr,
                                 nullptr)) {
        text[0] = '\0';
    }
    text[sizeof text - 1] = '\0';
    if (check.allAscii) {
        ValidateAllASCII(text);
    } else {
        ValidatePartASCII(text);
    }
    SetWidgetPropertyByName(check.entry, "Value", text, 0, 0, 0.0f);
    if (check.state == nullptr) return;
    *check.state = ValidateJBAID(check.entry);
    SetSensitive(check.okButton, AllIdsValid());
    if (check.passcode != nullptr) SetSensitive(check.passcode, *check.state != -1);
}

// An empty default user ID becomes the login name.
void DefaultUserOrLoginName()
{
    iJBAUserIDState = ValidateJBAID("DefUserID");
    if (iJBAUserIDState != -1) return;
    std::string user;
    older::getQVUserName(user);
    SetWidgetPropertyByName("DefUserID", "Value", user.c_str(), 0, 0, 0.0f);
    iJBAUserIDState = 0;
}

// The default IDs the system sends go out in the job head: one the head cannot carry is refused
// here, where the user can still change it, never rewritten.
bool DefaultIdsCarried(int system)
{
    std::string text;
    const struct {
        bool AccountingGroups::*sent;
        const char* feature;
        const char* what;
    } ids[] = {{&AccountingGroups::user, "DefUserID", "user ID"},
               {&AccountingGroups::account, "DefAcctID", "account ID"},
               {&AccountingGroups::billing, "DefBillingID", "billing ID"}};
    for (const auto& id : ids) {
        if (!Sends(system, id.sent)) continue;
        if (!GetFeatureOptStr(id.feature, text)) text.clear();
        if (!older::AcceptedAccountingCode(id.what, text)) return false;
    }
    return true;
}

}  // namespace

void ValidateAllASCII(char* text)
{
    if (text == nullptr) return;
    for (char* c = text; *c != '\0'; ++c) {
        if (static_cast<signed char>(*c) < 0x20) {
            *c = '\0';
            return;
        }
    }
}

void ValidatePartASCII(char* text)
{
    if (text == nullptr) return;
    for (char* c = text; *c != '\0'; ++c) {
        if (static_cast<signed char>(*c) < 0x20 || *c == 0x7f) {
            *c = '\0';
            return;
        }
    }
}

extern "C" {

void SaveAccountingSelections()
{
    SaveFeaturesWithCurrentValue(AccountingDialogFeatureList);
}

void RestoreAccountingSelections()
{
    RestoreFeaturesWithCurrentValue(AccountingDialogFeatureList);
}

void ValidateJBAUserID()
{
    Check({"JBAUserID", true, &iJBAUserIDState, kPromptOk, "JBAUserPasscode"});
}
void ValidateJBAAccountID()
{
    Check({"JBAAcctID", false, &iJBAAccountIDState, kPromptOk, nullptr});
}
void ValidateJBABillingID()
{
    Check({"JBABillingID", true, &iJBABillingIDState, kPromptOk, "JBABillingPasscode"});
}
void ValidateDefUserID()
{
    Check({"DefUserID", true, &iJBAUserIDState, kSetUpOk, "DefUserPasscode"});
}
void ValidateDefAccountID()
{
    Check({"DefAcctID", false, &iJBAAccountIDState, kSetUpOk, nullptr});
}
void ValidateDefBillingID()
{
    Check({"DefBillingID", true, &iJBABillingIDState, kSetUpOk, "DefBillingPasscode"});
}
void ValidateJBAUserPasscode()
{
    Check({"JBAUserPasscode", false, nullptr, nullptr, nullptr});
}
void ValidateJBABillingPasscode()
{
    Check({"JBABillingPasscode", false, nullptr, nullptr, nullptr});
}
void ValidateDefUserPasscode()
{
    Check({"DefUserPasscode", false, nullptr, nullptr, nullptr});
}
void ValidateDefBillingPasscode()
{
    Check({"DefBillingPasscode", false, nullptr, nullptr, nullptr});
}

void InvokeAccountingDialog()
{
    CheckAccountingSystem();
    SaveAccountingSelections();
    const int system = iAccountingSystem;
    if (older::FeatureIndex("AcctPrompt") == kDefaultAccountingCodes) {
        if (Sends(system, &AccountingGroups::user)) {
            DefaultUserOrLoginName();
        } else {
            iJBAUserIDState = 0;
        }
        iJBAAccountIDState =
            Sends(system, &AccountingGroups::account) ? ValidateJBAID("DefAcctID") : 0;
        iJBABillingIDState =
            Sends(system, &AccountingGroups::billing) ? ValidateJBAID("DefBillingID") : 0;
        SetSensitive(kSetUpOk, AllIdsValid());
    } else {
        SetSensitive(kSetUpOk, true);
    }
    older::ShowWidget("AccountingSetupDialog", true);
}

// Without a window, an accounting system that sends every code uses the default codes, as the
// set-up's system list makes it (the host calls this before the rules run).
void DeriveFromJobSettings()
{
    if (pDriverGlobals != nullptr && pDriverGlobals->givenWithJob("JBAEnabled") &&
        older::FeatureIndex("JBAEnabled", kUnread) == kSendAll)
        SetFeatureWithIndex("AcctPrompt", kDefaultAccountingCodes, 4, 0);
}

void CheckAccountingSystem()
{
    const int system = older::FeatureIndex("JBAEnabled", kUnread);
    if (system == kUnread) return;
    iAccountingSystem = system;
    if (system == 0) {
        older::ShowWidget("AccountingSystemHintBox", true);
        older::ShowWidget("AcctPromptBox", false);
        return;
    }
    older::ShowWidget("AccountingSystemHintBox", false);
    older::ShowWidget("AcctPromptBox", true);
    if (system == kSendAll) {
        // Every code sent: the default codes are always used.
        SetFeatureWithIndex("AcctPrompt", kDefaultAccountingCodes, 4, 0);
        SetSensitive("PromptforEveryJob", false);
        SwapJBADefInfoBoxes();
        return;
    }
    SetSensitive("PromptforEveryJob", true);
    if (older::FeatureIndex("AcctPrompt") == kDefaultAccountingCodes) {
        SwapJBADefInfoBoxes();
    } else {
        SwapJBAPromptInfoBoxes();
    }
}

void SwapJBADefInfoBoxes()
{
    for (const char* box : {"SaveAcctCodes", "ConcealUserID", "ConcealAccount"})
        SetSensitive(box, false);
    SetSensitive("DefBillingPasscode", true);
    const int system = iAccountingSystem;
    if (const AccountingGroups* sent = SentIds(system); sent != nullptr) {
        for (const char* field :
             {"DefUserIDLabel", "DefUserID", "DefUserPasscodeLabel", "DefUserPasscode"})
            SetSensitive(field, sent->user);
        for (const char* field : {"DefAcctLabel", "DefAcctID"}) SetSensitive(field, sent->account);
        for (const char* field :
             {"DefBillingIDLabel", "DefBillingID", "DefBillingPasscodeLabel", "DefBillingPasscode"})
            SetSensitive(field, sent->billing);
        if (sent->user) {
            DefaultUserOrLoginName();
        } else {
            iJBAUserIDState = 0;
        }
        iJBAAccountIDState = sent->account ? ValidateJBAID("DefAcctID") : 0;
        iJBABillingIDState = sent->billing ? ValidateJBAID("DefBillingID") : 0;
    }
    SetSensitive("DefUserPasscode",
                 Sends(system, &AccountingGroups::user) && iJBAUserIDState != -1);
    SetSensitive("DefBillingPasscode",
                 Sends(system, &AccountingGroups::billing) && iJBABillingIDState != -1);
    SetSensitive(kSetUpOk, AllIdsValid());
}

void AccountingOk()
{
    const int system = iAccountingSystem;
    if (system == 0 || older::FeatureIndex("AcctPrompt") != kDefaultAccountingCodes) {
        older::ShowWidget("AccountingSetupDialog", false);
        return;
    }
    accountingReady = true;
    if (RefusedDefaultPasscode(system, true) != nullptr) {
        AccountingMessage(kPasscodeTooShort);
        accountingReady = false;
    } else if (!DefaultIdsCarried(system)) {
        AccountingMessage(kRefusedCode);
        accountingReady = false;
    }
    if (accountingReady) older::ShowWidget("AccountingSetupDialog", false);
}

void AccountingCancel()
{
    RestoreAccountingSelections();
    older::ShowWidget("AccountingSetupDialog", false);
}

}  // extern "C"
