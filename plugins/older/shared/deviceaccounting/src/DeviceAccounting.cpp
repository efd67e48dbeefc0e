#include <olderplugin/DeviceAccounting.h>

#include <basekit/Logging.h>
#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/PjlJobAttributes.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/TicketComments.h>
#include <olderplugin/VrmkLineTicket.h>
#include <uikit/Host.h>

#include <algorithm>
#include <string_view>
#include <utility>

extern "C" {
extern const char* AccountingDialogFeatureList;
}

namespace older::secondline {

int iAccountingSystem = 0;
int iJBAUserIDState = 0;
int iJBAAccountIDState = 0;
int iJBABillingIDState = 0;

namespace {

constexpr int kDefaultCodes = kDefaultAccountingCodes;
constexpr int kConcealed = 1;  // ConcealUserID, ConcealAccount True
constexpr std::size_t kEntrySize = 128;

constexpr const char* kPasscodeTooShort =
    "The passcode must be at least 4 characters long or left blank if it is not required.";
constexpr const char* kCanceled =
    "This job has been canceled. A job cannot be submitted without accounting codes when "
    "Accounting is enabled.";
constexpr const char* kRefusedCode =
    "The accounting codes hold a character a job ticket cannot carry.";
constexpr const char* kRefusedPasscode = "An accounting passcode is too long to be sent.";

using Groups = AccountingGroups;
constexpr Groups kGroups[] = {
    {false, false, false},  // 0 none
    {true, true, false},    // 1 user and account
    {true, false, false},   // 2 user
    {false, true, false},   // 3 account
    {false, false, true},   // 4 billing
    {true, true, true},     // 5 all
};
bool KnownSystem(int system)
{
    return system >= 1 && system <= 5;
}

constexpr int kUnread = -1;

// The accounting system the job-time prompt was last answered for, kUnread when no answer
// stands: while the text is ready, the answer serves the Print its OK presses (and a Print after
// it refused for another reason) as long as the system stays the same.
int promptAnsweredFor = kUnread;

// An entry's "Value" into a cleared buffer of the entry's size.
std::string EntryText(const char* widget)
{
    char text[kEntrySize] = {};
    GetWidgetPropertyByName(widget, "Value", text, sizeof text, nullptr, nullptr, nullptr);
    return text;
}

std::string FeatureText(const char* feature)
{
    std::string text;
    if (!GetFeatureOptStr(feature, text)) text.clear();
    return text;
}

void Message(const char* text)
{
    AccountingMessage(text);
}

// An ID of blanks only (the model's blanks) is no ID: the device would charge nobody.
bool Typed(const char* entry)
{
    const OlderModelProfile* profile = older::ActiveProfile();
    const char* blanks = profile != nullptr && profile->accountingIdBlanks != nullptr
                             ? profile->accountingIdBlanks
                             : " ";
    return EntryText(entry).find_first_not_of(blanks) != std::string::npos;
}

// The device refuses a passcode of 1 to 3 characters (an empty one is none).
bool ShortPasscode(const std::string& passcode)
{
    return !passcode.empty() && passcode.size() <= 3;
}

// A model that checks its default passcodes refuses the defaults' job when a passcode its system
// sends is one the set-up's OK would refuse, saying so with a window (never naming the passcode).
bool DefaultPasscodeRefused()
{
    const OlderModelProfile* profile = older::ActiveProfile();
    if (profile == nullptr || !profile->defaultPasscodesChecked) return false;
    const char* refused = RefusedDefaultPasscode(older::FeatureIndex("JBAEnabled"), false);
    if (refused == nullptr) return false;
    LogMessage(2, "OlderPlugin",
               (std::string("Accounting: ") + refused +
                "=**** is refused: the set-up's OK takes a default passcode of at least 4 "
                "characters, or none; the job is refused")
                   .c_str());
    if (pDriverGlobals != nullptr && pDriverGlobals->isGUIAvailable()) Message(kPasscodeTooShort);
    return true;
}

bool Scrambled(const char* what, std::string& passcode)
{
    if (passcode.empty() || EncryptPasscode(passcode)) return true;
    LogMessage(2, "OlderPlugin",
               (std::string("Accounting: the ") + what +
                " is too long to be scrambled; the job is refused")
                   .c_str());
    return false;
}

void SayRefused(AccountingRefusal refusal)
{
    Message(refusal == AccountingRefusal::Passcode ? kRefusedPasscode : kRefusedCode);
}

// The text is built now from the defaults; a refusal says so (with a window) and keeps the flag.
bool BuildFromDefaults()
{
    if (DefaultPasscodeRefused()) return false;
    if (!SerializeReckonerPJL(accountingText, true)) return false;
    accountingReady = true;
    return true;
}

bool BlankId(const std::string& id)
{
    const OlderModelProfile* profile = older::ActiveProfile();
    const char* blanks = profile != nullptr && profile->accountingIdBlanks != nullptr
                             ? profile->accountingIdBlanks
                             : " ";
    return id.find_first_not_of(blanks) == std::string::npos;
}

// Whether the job's own settings (the command line, the settings files it names) set any feature
// of the set-up dialog.
bool SetUpGivenWithJob()
{
    if (pDriverGlobals == nullptr || AccountingDialogFeatureList == nullptr) return false;
    const std::string list = AccountingDialogFeatureList;
    for (std::size_t begin = 0; begin < list.size();) {
        const std::size_t end = std::min(list.find(',', begin), list.size());
        if (end > begin && pDriverGlobals->givenWithJob(list.substr(begin, end - begin)))
            return true;
        begin = end + 1;
    }
    return false;
}

// Without a window the default IDs are what the set-up dialog would have left: an empty user ID
// takes the login name, as the dialog fills it in when it opens; an ID of blanks, or an empty
// account or billing ID, keeps its OK disabled, so a job whose own settings set up accounting so is
// refused, naming the ID. (A queue's stored settings are not refused: the job goes as it always
// did.)
bool DefaultIdsComplete(int system)
{
    if (!KnownSystem(system)) return true;
    const Groups& groups = kGroups[system];
    std::string mode;
    GetOptionFromIndex("JBAEnabled", system, mode);
    if (groups.user && FeatureText("DefUserID").empty()) {
        std::string user;
        getQVUserName(user);
        SetFeatureOptValue("DefUserID", user.c_str(), 1);
        LogMessage(3, "OlderPlugin",
                   ("Accounting: JBAEnabled=" + mode +
                    " without DefUserID sends the login name, as the set-up dialog fills it in")
                       .c_str());
    }
    const struct {
        bool sent;
        const char* feature;
        const char* name;
    } ids[] = {{groups.user, "DefUserID", "user ID"},
               {groups.account, "DefAcctID", "account ID"},
               {groups.billing, "DefBillingID", "billing ID"}};
    for (const auto& id : ids) {
        const std::string text = FeatureText(id.feature);
        if (!id.sent || !BlankId(text)) continue;
        const std::string what = std::string(text.empty() ? "an empty " : "a blank ") + id.name;
        if (!SetUpGivenWithJob()) {
            LogMessage(2, "OlderPlugin",
                       ("Accounting: the queue's settings send " + what + " (" + id.feature + ")")
                           .c_str());
            continue;
        }
        LogMessage(2, "OlderPlugin",
                   ("Accounting: JBAEnabled=" + mode + " with AcctPrompt=DefAcctCodes and " + what +
                    " (" + id.feature + ") is refused: the set-up dialog's OK takes no default " +
                    id.name + " that is empty or blank; the job is refused")
                       .c_str());
        return false;
    }
    return true;
}

}  // namespace

const char* RefusedDefaultPasscode(int system, bool fromEntries)
{
    if (!KnownSystem(system)) return nullptr;
    const Groups& groups = kGroups[system];
    for (const auto& [sent, passcode] : {std::pair{groups.user, "DefUserPasscode"},
                                         std::pair{groups.billing, "DefBillingPasscode"}}) {
        if (sent && ShortPasscode(fromEntries ? EntryText(passcode) : FeatureText(passcode)))
            return passcode;
    }
    return nullptr;
}

bool DefaultsAccepted()
{
    if (older::FeatureIndex("AcctPrompt") != kDefaultCodes) return true;
    const OlderModelProfile* profile = older::ActiveProfile();
    if (profile == nullptr || !profile->defaultPasscodesChecked) return true;
    if (ValidateJBAID("DefUserPasscode") != 0 || ValidateJBAID("DefBillingPasscode") != 0) {
        Message(kPasscodeTooShort);
        return false;
    }
    return BuildFromDefaults();
}

const AccountingGroups* SentIds(int system)
{
    return KnownSystem(system) ? &kGroups[system] : nullptr;
}

void SetSensitive(const char* widget, bool on)
{
    SetWidgetPropertyByName(widget, "Sensitivity", nullptr, on ? 1 : 0, 0, 0.0f);
}

void AccountingMessage(const char* text)
{
    PopupMessageDialog(2, nullptr, Translated(text).c_str());
}

bool NeededIdsTyped(int system, const char* user, const char* account, const char* billing)
{
    if (!KnownSystem(system)) return true;
    const Groups& groups = kGroups[system];
    return (!groups.user || Typed(user)) && (!groups.account || Typed(account)) &&
           (!groups.billing || Typed(billing));
}

void PasscodesFollowIds(int system, const char* user, const char* userPasscode, const char* billing,
                        const char* billingPasscode)
{
    SetSensitive(userPasscode,
                 (system == 1 || system == 2 || system == 5) && ValidateJBAID(user) != -1);
    SetSensitive(billingPasscode, (system == 4 || system == 5) && ValidateJBAID(billing) != -1);
}

int ValidateJBAID(const char* widget)
{
    const std::string_view name = widget != nullptr ? widget : "";
    const std::string text = widget != nullptr ? EntryText(widget) : std::string();
    for (const char* id :
         {"JBAUserID", "DefUserID", "JBAAcctID", "DefAcctID", "JBABillingID", "DefBillingID"}) {
        if (name != id) continue;
        if (text.empty()) return -1;
        return text.find_first_not_of(' ') == std::string::npos ? -2 : 0;
    }
    for (const char* passcode :
         {"JBAUserPasscode", "DefUserPasscode", "JBABillingPasscode", "DefBillingPasscode"}) {
        if (name != passcode) continue;
        return !text.empty() && text.size() <= 3 ? -3 : 0;
    }
    return -4;
}

// The longest ID a ZOLT ticket line carries.
constexpr std::size_t kLongestTicketId = 127;

AccountingRefusal AccountingLines(int system, const AccountingIds& ids, std::string& lines)
{
    if (!KnownSystem(system)) return AccountingRefusal::None;
    const Groups& groups = kGroups[system];
    // A system without the user sends the device's name for no user, without passcode.
    const std::string user = groups.user ? ids.user : "UnknownUser";
    const std::string account = groups.account ? ids.account : "";
    const std::string billing = groups.billing ? ids.billing : "";
    std::string userPasscode = groups.user ? ids.userPasscode : "";
    std::string billingPasscode = groups.billing ? ids.billingPasscode : "";
    if (!AcceptedAccountingCode("user ID", user) ||
        !AcceptedAccountingCode("account ID", account) ||
        !AcceptedAccountingCode("billing ID", billing)) {
        return AccountingRefusal::Code;
    }
    if (!Scrambled("user passcode", userPasscode) ||
        !Scrambled("billing passcode", billingPasscode)) {
        return AccountingRefusal::Passcode;
    }
    // A model whose ticket carries the IDs in its own form scrambles the passcodes there.
    const OlderModelProfile* profile = older::ActiveProfile();
    if (profile != nullptr && profile->deviceAccountingLines != nullptr) {
        // Longer IDs than the ticket's fields hold are refused, never cut to another account.
        const std::string sentUser = groups.user ? ids.user : "";
        for (const std::string* id : {&sentUser, &account, &billing}) {
            if (id->size() <= kLongestTicketId) continue;
            LogMessage(2, "OlderPlugin",
                       "Accounting: an ID is longer than the job ticket can carry; the job is "
                       "refused");
            return AccountingRefusal::Code;
        }
        profile->deviceAccountingLines(system,
                                       {sentUser, groups.user ? ids.userPasscode : "", account,
                                        billing, groups.billing ? ids.billingPasscode : ""},
                                       lines);
        return AccountingRefusal::None;
    }
    std::string text = PjlAttributeLine("JOAU", user) + PjlAttributeLine("JOEP", userPasscode) +
                       PjlAttributeLine("DAID", account);
    if (groups.billing) {
        text += PjlAttributeLine("ACID", billing) + PjlAttributeLine("ACEP", billingPasscode);
    }
    lines = text;
    return AccountingRefusal::None;
}

bool SerializeReckonerPJL(std::string& out, bool useDefaults)
{
    AccountingIds ids;
    if (useDefaults) {
        ids = {FeatureText("DefUserID"), FeatureText("DefUserPasscode"), FeatureText("DefAcctID"),
               FeatureText("DefBillingID"), FeatureText("DefBillingPasscode")};
    } else {
        ids = {EntryText("JBAUserID"), EntryText("JBAUserPasscode"), EntryText("JBAAcctID"),
               EntryText("JBABillingID"), EntryText("JBABillingPasscode")};
    }
    const AccountingRefusal refusal = AccountingLines(older::FeatureIndex("JBAEnabled"), ids, out);
    if (refusal == AccountingRefusal::None) return true;
    if (pDriverGlobals != nullptr && pDriverGlobals->isGUIAvailable()) SayRefused(refusal);
    return false;
}

void JBAInvokeInterface()
{
    if (older::FeatureIndex("AcctPrompt") == kDefaultCodes) {
        BuildFromDefaults();
        return;
    }
    const int system = iAccountingSystem;
    if (KnownSystem(system)) {
        const Groups& groups = kGroups[system];
        const bool concealUser = older::FeatureIndex("ConcealUserID") == kConcealed;
        const bool concealAccount = older::FeatureIndex("ConcealAccount") == kConcealed;
        if (groups.user) {
            SetWidgetPropertyByName("JBAUserID", "TextEntryVisibility", nullptr,
                                    concealUser ? 0 : 1, 0, 0.0f);
            std::string user;
            getQVUserName(user);
            SetWidgetPropertyByName("JBAUserID", "Value", user.c_str(), 0, 0, 0.0f);
        }
        if (groups.account) {
            SetWidgetPropertyByName("JBAAcctID", "TextEntryVisibility", nullptr,
                                    concealAccount ? 0 : 1, 0, 0.0f);
        }
        iJBAUserIDState = 0;
        iJBAAccountIDState = groups.account ? ValidateJBAID("JBAAcctID") : 0;
        iJBABillingIDState = groups.billing ? ValidateJBAID("JBABillingID") : 0;
        ShowWidget("CorvaneJBAUserFixed", groups.user);
        ShowWidget("CorvaneJBAAccountFixed", groups.account);
        ShowWidget("CorvaneJBABillingFixed", groups.billing);
        const int blocks =
            (groups.user ? 1 : 0) + (groups.account ? 1 : 0) + (groups.billing ? 1 : 0);
        SetWidgetPropertyByName("CorvaneJBADialog", "Size", nullptr, 325, 50 + 50 * blocks, 0.0f);
    }
    SetSensitive("JBAUserPasscode",
                 (system == 1 || system == 2 || system == 5) && iJBAUserIDState != -1);
    SetSensitive("JBABillingPasscode", (system == 4 || system == 5) && iJBABillingIDState != -1);
    SetSensitive("JBA Ok Button",
                 iJBAUserIDState == 0 && iJBAAccountIDState == 0 && iJBABillingIDState == 0);
    // What the prompt shows as it opens is what its Cancel puts back.
    RememberDialog("CorvaneJBADialog", nullptr);
    ShowWidget("CorvaneJBADialog", true);
}

bool NoUIJBAStringAssembly()
{
    const int system = older::FeatureIndex("JBAEnabled", kUnread);
    const int prompt = older::FeatureIndex("AcctPrompt", kUnread);
    if (system == kUnread || prompt == kUnread || system == 0 || prompt == 0) return true;
    return DefaultIdsComplete(system) && BuildFromDefaults();
}

bool AccountingAllowsPrinting()
{
    const int system = older::FeatureIndex("JBAEnabled", kUnread);
    // The prompt lays itself out by the system the Print button found, even when the set-up
    // dialog never ran in this process.
    if (system != kUnread) iAccountingSystem = system;
    // Decided at every Print from the present settings: what an earlier Print prepared (no IDs
    // while accounting was off, IDs of another system) never stands in for what is asked now.
    const bool answered = accountingReady && promptAnsweredFor == system;
    accountingReady = false;
    if (system == 0 || system == kUnread) {
        accountingText.clear();
        promptAnsweredFor = kUnread;
        accountingReady = true;
        return true;
    }
    if (older::FeatureIndex("AcctPrompt") != kDefaultCodes) {
        if (answered) {
            accountingReady = true;
            return true;
        }
        JBAInvokeInterface();
        return false;
    }
    promptAnsweredFor = kUnread;
    return BuildFromDefaults();
}

}  // namespace older::secondline

extern "C" {

void SwapJBAPromptInfoBoxes()
{
    using namespace older::secondline;
    for (const char* field : {"DefUserIDLabel", "DefUserID", "DefUserPasscodeLabel",
                              "DefUserPasscode", "DefAcctLabel", "DefAcctID", "DefBillingIDLabel",
                              "DefBillingID", "DefBillingPasscodeLabel", "DefBillingPasscode"})
        SetSensitive(field, false);
    const int system = iAccountingSystem;
    if (KnownSystem(system) && system != 4) {
        SetSensitive("ConcealUserID", kGroups[system].user);
        SetSensitive("ConcealAccount", kGroups[system].account);
    } else if (system == 4) {
        SetSensitive("ConcealUserID", false);
        SetSensitive("ConcealAccount", false);
    }
    SetSensitive("Accounting Ok Button", true);
}

void CheckJBAOKButton()
{
    using namespace older::secondline;
    const bool needed = older::FeatureIndex("AcctPrompt") == 0;
    SetSensitive("JBA Ok Button", !needed || NeededIdsTyped(iAccountingSystem, "JBAUserID",
                                                            "JBAAcctID", "JBABillingID"));
    PasscodesFollowIds(iAccountingSystem, "JBAUserID", "JBAUserPasscode", "JBABillingID",
                       "JBABillingPasscode");
}

void JBAValidateAcctCodes()
{
    using namespace older::secondline;
    accountingReady = true;
    const int system = iAccountingSystem;
    const char* first = nullptr;
    const char* second = nullptr;
    if (system == 1 || system == 2 || system == 5) first = "JBAUserPasscode";
    if (system == 4) first = "JBABillingPasscode";
    if (system == 5) second = "JBABillingPasscode";
    for (const char* passcode : {first, second}) {
        if (passcode == nullptr || ValidateJBAID(passcode) == 0) continue;
        Message(kPasscodeTooShort);
        accountingReady = false;
        break;
    }
    if (!accountingReady) return;
    if (!SerializeReckonerPJL(accountingText, false)) {
        accountingReady = false;
        return;
    }
    promptAnsweredFor = system;
    older::ShowWidget("CorvaneJBADialog", false);
    PrintButtonInvocation();
}

void JBACancelCallback()
{
    older::secondline::Message(older::secondline::kCanceled);
    older::PutBackDialog("CorvaneJBADialog", nullptr);
    older::ShowWidget("CorvaneJBADialog", false);
}

}  // extern "C"
