// The first line's print-time accounting: the prompt or the default codes, their check and the
// accounting comment lines the print road puts at the head of the job's ticket. The multifunction
// base library takes it with its own prompt's names (AccountingPromptForm).
#include <olderplugin/JobAccounting.h>

#include <basekit/Logging.h>
#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/TicketComments.h>
#include <uikit/Host.h>

#include <memory>

// The line's Print button, pressed again by the prompt's OK.
extern "C" void PrintButtonInvocation();

namespace older {

int iAccountingSystem = 0;
bool bAccountingReady = false;
std::string* pAccountingText = nullptr;

namespace {

constexpr int kStandard = 1;
constexpr int kNetwork = 2;
constexpr int kDefaultCodes = 1;  // AcctPrompt DefAcctCodes (0 PromptforEveryJob)
constexpr int kConcealed = 1;     // ConcealUserID, ConcealAccount True

// Frees an error text the host or ValidateJBAID made.
struct TextFree {
    void operator()(char* text) const { delete[] text; }
};
using ErrorText = std::unique_ptr<char, TextFree>;

const AccountingPromptForm* gForm = &kFirstLinePrompt;

}  // namespace

int AccountingOption(const char* feature, bool* read)
{
    int index = 0;
    const bool ok = GetFeatureOptValue(feature, &index) != -1.0f;
    if (read != nullptr) *read = ok;
    return ok ? index : 0;
}

void SetAccountingSensitive(const char* widget, bool on)
{
    SetWidgetPropertyByName(widget, "Sensitivity", nullptr, on ? 1 : 0, 0, 0.0f);
}

namespace {

// A feature's text; empty when it has none.
std::string FeatureText(const char* feature)
{
    std::string text;
    if (!GetFeatureOptStr(feature, text)) text.clear();
    return text;
}

std::string& Text()
{
    if (pAccountingText == nullptr) pAccountingText = new std::string;
    return *pAccountingText;
}

std::string Line(const char* kind, std::string_view id)
{
    return std::string("%%OID_ATT_ACCOUNTING_INFORMATION_AVP \"") + kind + QuotableValue(id) +
           "\";\n";
}

// The error window's text for default codes a ticket cannot carry (the log says which).
constexpr const char* kRefusedDefaults =
    "The default accounting codes hold a character a job ticket cannot carry.";

// The error window's text for default codes without an ID the system needs, by the ID.
constexpr const char* kMissingUser = "The default user ID is required.";
constexpr const char* kMissingAccount = "The default account ID is required.";

// The default codes go out unchecked, unless one of them cannot stand between the ticket's
// quotes: then none goes out.
bool AcceptedDefaults(const std::string& user, const std::string& account)
{
    return AcceptedAccountingCode("default user ID", user) &&
           AcceptedAccountingCode("default account ID", account);
}

}  // namespace

std::string AccountingComments(int system, int accountType, std::string_view user,
                               std::string_view account)
{
    std::string text = Line("CVQ_USERID,", user);
    if (system == kNetwork) {
        text += Line("CVQ_ACCTID,", account);
    } else if (accountType == 1) {
        text += Line("CVQ_GENERALACCT,", account);
    } else if (accountType == 2) {
        text += Line("CVQ_GROUPACCT,", account);
    }
    return text;
}

const std::string* AccountingTicketText()
{
    return bAccountingReady ? pAccountingText : nullptr;
}

bool SerializeJBAReckonerInfo(int fromDefaults)
{
    bAccountingReady = true;
    std::string user;
    std::string account;
    ErrorText error;
    const char* failed = nullptr;
    // Each check stops at the first refused entry.
    auto check = [&](const char* entry, int mayBeEmpty, std::string& value) {
        if (error) return;
        error.reset(ValidateJBAID(entry, mayBeEmpty, value));
        if (error) failed = entry;
    };
    if (fromDefaults != 0) {
        user = FeatureText("DefUserID");
        bool read = false;
        const int type = AccountingOption("DefAcctType", &read);
        if (read) iAccountType = type;
        if (iAccountingSystem == kNetwork || iAccountType > 0) account = FeatureText("DefAcctID");
        // An ID the system needs never goes out empty: the job waits until it is set up.
        if (const char* missing = MissingDefaultId(iAccountingSystem, user, account)) {
            bAccountingReady = false;
            LogMessage(2, "OlderPlugin",
                       (std::string("Accounting: the default codes lack ") + missing +
                        "; the job waits for it")
                           .c_str());
            ShowSecureDialogError(Translated(std::string_view(missing) == "DefUserID"
                                                 ? kMissingUser
                                                 : kMissingAccount)
                                      .c_str());
            return false;
        }
        if (!AcceptedDefaults(user, account)) {
            bAccountingReady = false;
            ShowSecureDialogError(Translated(kRefusedDefaults).c_str());
            return false;
        }
    } else if (iAccountingSystem == kNetwork) {
        check(gForm->networkUser, 0, user);
        check(gForm->networkAccount, 0, account);
    } else {
        check("JBAAudUserID", 0, user);
        if (iAccountType > 0) check("JBAAudAccountID", 1, account);
    }
    if (error) bAccountingReady = false;
    if (bAccountingReady) {
        Text() = AccountingComments(iAccountingSystem, iAccountType, user, account);
    } else {
        ShowSecureDialogError(error.get());
        SetFeatureOptValue(failed, "", 1);
    }
    return bAccountingReady;
}

void JBAInvokeInterface()
{
    const int prompt = AccountingOption("AcctPrompt");
    const bool concealUser = AccountingOption("ConcealUserID") == kConcealed;
    const bool concealAccount = AccountingOption("ConcealAccount") == kConcealed;
    if (prompt == kDefaultCodes) {
        SerializeJBAReckonerInfo(1);
        return;
    }
    CheckJBAOKButton();
    const char* userEntry = nullptr;
    const char* accountEntry = nullptr;
    if (iAccountingSystem == kStandard) {
        SetWidgetPropertyByName("CorvaneJBADialog", "WidgetText", "Corvane Standard Accounting", 0,
                                0, 0.0f);
        ShowWidget(gForm->networkPanel, false);
        ShowWidget("CorvaneJBAReckonerFixed", true);
        userEntry = "JBAAudUserID";
        accountEntry = "JBAAudAccountID";
    } else if (iAccountingSystem == kNetwork) {
        SetWidgetPropertyByName("CorvaneJBADialog", "Title", "Corvane Network Accounting", 0, 0,
                                0.0f);
        ShowWidget(gForm->networkPanel, true);
        ShowWidget("CorvaneJBAReckonerFixed", false);
        userEntry = gForm->networkUser;
        accountEntry = gForm->networkAccount;
    }
    if (userEntry != nullptr && gForm->maskOnOpen) {
        SetWidgetPropertyByName(userEntry, "TextEntryVisibility", nullptr, concealUser ? 0 : 1, 0,
                                0.0f);
        SetWidgetPropertyByName(accountEntry, "TextEntryVisibility", nullptr,
                                concealAccount ? 0 : 1, 0, 0.0f);
    }
    // What the prompt shows as it opens is what its Cancel puts back.
    RememberDialog("CorvaneJBADialog", nullptr);
    ShowWidget("CorvaneJBADialog", true);
}

bool NoUIJBAStringAssembly()
{
    bool read = false;
    const int system = AccountingOption("JBAEnabled", &read);
    if (!read || system == 0) return true;
    const int prompt = AccountingOption("AcctPrompt", &read);
    if (!read || prompt != kDefaultCodes) return true;
    const int type = AccountingOption("DefAcctType");
    const std::string user = FeatureText("DefUserID");
    const std::string account =
        system == kNetwork || type > 0 ? FeatureText("DefAcctID") : std::string();
    if (!AcceptedDefaults(user, account)) return false;
    Text() = AccountingComments(system, type, user, account);
    bAccountingReady = true;
    return true;
}

}  // namespace older

void SerializeJBANetworkInfo()
{
    using namespace older;
    Text() = AccountingComments(kNetwork, 0, FeatureText(gForm->networkUser),
                                FeatureText(gForm->networkAccount));
}

namespace older {

void SetAccountingPromptForm(const AccountingPromptForm& form)
{
    gForm = &form;
}

bool AccountingAllowsPrinting()
{
    int system = 0;
    if (GetFeatureOptValue("JBAEnabled", &system) != -1.0f) iAccountingSystem = system;
    if (!bAccountingReady && iAccountingSystem > 0) JBAInvokeInterface();
    return bAccountingReady || iAccountingSystem == 0;
}

}  // namespace older

extern "C" {

void CheckJBAOKButton()
{
    using namespace older;
    const char* entry = iAccountingSystem == kNetwork ? gForm->networkUser : "JBAAudUserID";
    std::string user;
    if (const GTKObject* widget = GetWidgetByName(entry)) widget->getProperty("Value", user);
    SetAccountingSensitive("JBA Ok Button", !user.empty());
}

void JBAValidateAcctCodes()
{
    if (!older::SerializeJBAReckonerInfo(0)) return;
    older::ShowWidget("CorvaneJBADialog", false);
    if (older::gForm->accepted != nullptr) {
        older::gForm->accepted();
    } else {
        PrintButtonInvocation();
    }
}

}  // extern "C"
