#include <olderplugin/ColourAccounting.h>

#include <basekit/Logging.h>
#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/TicketComments.h>
#include <uikit/GTKObject.h>
#include <uikit/GlobalDriverInfo.h>
#include <uikit/Host.h>
#include <uikit/Validation.h>

#include <memory>

extern "C" {
extern const char* AccountingDialogFeatureList;
// The line's Print button, pressed again by the print-time dialog's OK.
void PrintButtonInvocation();
}

namespace older::colouraccounting {

int accountingSystem = kNone;
bool ready = false;
bool setupOpen = false;
std::string userId;
std::string accountId;
std::string text;

namespace {

constexpr int kUnread = -1;
constexpr int kConcealed = 1;      // ConcealUserID, ConcealAccount True
constexpr int kBlackAndWhite = 1;  // ColorMode CCBlackAndWhite, AcctColorModeSwitch ForceBW
constexpr int kFaxJob = 5;         // JobType Fax

// The error window's texts for IDs the prompt's check does not see (the log says which).
constexpr const char* kRefusedCode =
    "The default accounting codes hold a character a job ticket cannot carry.";
constexpr const char* kRefusedEntry =
    "An accounting ID holds a character a job ticket cannot carry.";
constexpr const char* kTooLong = "An accounting ID is too long.";

// The set-up dialog's default codes, which the set-up by boxes makes sensitive or not at once.
constexpr const char* kDefaultCodeBoxes[] = {
    "DefUserIDLabel", "DefUserID", "DefUserPasscodeLabel", "DefUserPasscode",
    "DefAcctLabel",   "DefAcctID", "DefAcctTypeLabel",     "DefAcctType",
};

// Frees an error text ValidateJBAID or the host made.
struct TextFree {
    void operator()(char* message) const { delete[] message; }
};
using ErrorText = std::unique_ptr<char, TextFree>;

// CSAFDIPrompt CSAFDIDevice: the IDs are entered at the device. Unreadable, they are asked now.
bool EnteredAtTheDevice()
{
    return FeatureIndex("CSAFDIPrompt", 1) == 0;
}

void SetSensitive(const char* widget, bool on)
{
    SetWidgetPropertyByName(widget, "Sensitivity", nullptr, on ? 1 : 0, 0, 0.0f);
}

// An entry's "Value"; empty when there is no such entry.
std::string EntryValue(const char* entry)
{
    std::string value;
    if (const GTKObject* widget = GetWidgetByName(entry)) widget->getProperty("Value", value);
    return value;
}

// The ID fits the form's buffers; a longer one is refused, logged by kind, never by its text.
bool Fits(const char* what, const std::string& id)
{
    const std::size_t longest = Form().longestId;
    if (id.size() <= longest) return true;
    LogMessage(2, "OlderPlugin",
               (std::string("Accounting: the ") + what + " is longer than " +
                std::to_string(longest) + " bytes; the job is refused")
                   .c_str());
    return false;
}

// An ID that goes out without ValidateJBAID's check (a default, or a typed account the form
// writes unchecked) still has to stand between the ticket's quotes and fit: else the job is
// refused with `refusal`, never rewritten.
bool AcceptedQuotable(const char* what, const std::string& id, const char* refusal,
                      ErrorText& error)
{
    if (!AcceptedAccountingCode(what, id)) {
        error.reset(SaveString("%s", Translated(refusal).c_str()));
    } else if (!Fits(what, id)) {
        error.reset(SaveString("%s", Translated(kTooLong).c_str()));
    }
    return !error;
}

bool AcceptedDefault(const char* what, const std::string& id, ErrorText& error)
{
    return AcceptedQuotable(what, id, kRefusedCode, error);
}

// A typed ID: ValidateJBAID's check (it reads the entry into `id`), then its length.
bool AcceptedEntry(const char* entry, int mayBeEmpty, std::string& id, ErrorText& error)
{
    error.reset(ValidateJBAID(entry, mayBeEmpty, id));
    if (!error && !Fits(entry, id)) error.reset(SaveString("%s", Translated(kTooLong).c_str()));
    return !error;
}

void ShowEntryMasked(const char* entry, bool concealed)
{
    SetWidgetPropertyByName(entry, "TextEntryVisibility", nullptr, concealed ? 0 : 1, 0, 0.0f);
}

// Copies a default ID's text into an entry of the print-time dialog when the host gives one.
void CopyDefault(const char* feature, const char* entry)
{
    std::string id;
    if (GetFeatureOptStr(feature, id))
        SetWidgetPropertyByName(entry, "Value", id.c_str(), 0, 0, 0.0f);
}

std::string Line(const ColourAccountingProfile& form, const char* key, std::string_view id)
{
    std::string line = form.linePrefix;
    line += '"';
    line += key;
    line += id;
    line += "\";";
    line += form.lineEnd;
    return line;
}

}  // namespace

std::string AccountingLines(const ColourAccountingProfile& form, int kind, std::string_view user,
                            std::string_view account)
{
    std::string lines = Line(form, "CVQ_USERID,", user);
    if (kind == 1) lines += Line(form, "CVQ_GENERALACCT,", account);
    if (kind == 2) lines += Line(form, "CVQ_GROUPACCT,", account);
    if (kind == 3) lines += Line(form, "CVQ_ACCTID,", account);
    return lines;
}

PrintStep DecidePrintStep(int system, bool isReady, int policy, int colourMode, int jobType)
{
    if (system == kNone || isReady) return system == kNone ? PrintStep::Pass : PrintStep::Hold;
    const bool colour = colourMode == 0;
    const bool fax = jobType == kFaxJob;
    switch (policy) {
        case kPromptAlways:
            return PrintStep::Prompt;
        case kPromptNever:
            return PrintStep::Defaults;
        case kPromptColour:
            return colour ? PrintStep::Prompt : PrintStep::Pass;
        case kPromptFax:
            return fax ? PrintStep::Prompt : PrintStep::Pass;
        case kPromptColourFax:
            return colour || fax ? PrintStep::Prompt : PrintStep::Pass;
        default:
            return PrintStep::Hold;
    }
}

bool PrintButtonStep()
{
    accountingSystem = FeatureIndex("JBAEnabled");
    const int policy = FeatureIndex("AcctPrompt", kUnread);
    switch (DecidePrintStep(accountingSystem, ready, policy, FeatureIndex("ColorMode"),
                            FeatureIndex("JobType"))) {
        case PrintStep::Pass:
            ready = true;
            break;
        case PrintStep::Defaults:
            // A refused default leaves the flag clear, with the error window: nothing prints.
            SerializeJBAReckonerInfo(true);
            break;
        case PrintStep::Prompt:
            JBAInvokeInterface();
            return false;
        case PrintStep::Hold:
            break;
    }
    return ready || accountingSystem == kNone;
}

namespace {

// The IDs of the current serialisation, what they were gathered from and which entry refused one.
struct Gathered {
    int kind = 0;  // the account line's kind before network accounting makes it 3
    ErrorText error;
    const char* failedEntry = nullptr;
};

// The default IDs: the user ID, and the account ID for network accounting or an account type
// that has one. A default the host cannot give stays empty.
void GatherDefaults(int accountType, Gathered& gathered)
{
    userId.clear();
    accountId.clear();
    std::string id;
    if (GetFeatureOptStr("DefUserID", id)) userId = id;
    if (accountingSystem == kNetwork || accountType > 0) {
        if (GetFeatureOptStr("DefAcctID", id)) accountId = id;
    }
    gathered.kind = accountType;
    if (AcceptedDefault("default user ID", userId, gathered.error)) {
        AcceptedDefault("default account ID", accountId, gathered.error);
    }
}

// The print-time dialog's IDs, each checked until the first refusal. `checkAccount`: the
// standard account ID is checked (empty allowed); else it is written as typed, as far as the
// ticket can carry it.
void GatherPrompted(bool checkAccount, Gathered& gathered)
{
    if (accountingSystem == kStandard) {
        gathered.failedEntry = "JBAAudUserID";
        if (!AcceptedEntry(gathered.failedEntry, 0, userId, gathered.error)) return;
        gathered.failedEntry = "JBAAudAccountID";
        if (checkAccount) {
            AcceptedEntry(gathered.failedEntry, 1, accountId, gathered.error);
        } else if (Form().kindFromPromptedType) {
            accountId = EntryValue(gathered.failedEntry);
            AcceptedQuotable(gathered.failedEntry, accountId, kRefusedEntry, gathered.error);
        }
    } else if (accountingSystem == kNetwork) {
        gathered.failedEntry = "JBANetUserID";
        if (AcceptedEntry(gathered.failedEntry, 0, userId, gathered.error)) {
            gathered.failedEntry = "JBANetAccountID";
            AcceptedEntry(gathered.failedEntry, 0, accountId, gathered.error);
        }
    }
}

}  // namespace

bool SerializeJBAReckonerInfo(bool fromDefaults)
{
    const ColourAccountingProfile& form = Form();
    ready = true;
    Gathered gathered;
    if (form.kindFromPromptedType) {
        // Both IDs start empty; the default account type decides what the defaults carry and
        // whether a prompted account is checked, the dialog's type how it is written.
        const int defaultType = FeatureIndex("DefAcctType");
        userId.clear();
        accountId.clear();
        if (fromDefaults) {
            GatherDefaults(defaultType, gathered);
        } else {
            GatherPrompted(defaultType > 0, gathered);
            gathered.kind = FeatureIndex("JBAAudAcctType");
        }
    } else if (fromDefaults) {
        iAccountType = FeatureIndex("DefAcctType", iAccountType);
        GatherDefaults(iAccountType, gathered);
    } else {
        GatherPrompted(iAccountType > 0, gathered);
        gathered.kind = iAccountType;
    }
    if (gathered.error) ready = false;
    if (ready) {
        text = AccountingLines(form, accountingSystem == kNetwork ? 3 : gathered.kind, userId,
                               accountId);
    } else {
        ShowSecureDialogError(gathered.error.get());
        if (gathered.failedEntry != nullptr) SetFeatureOptValue(gathered.failedEntry, "", 1);
    }
    return ready;
}

void JBAInvokeInterface()
{
    const bool concealUser = FeatureIndex("ConcealUserID") == kConcealed;
    const bool concealAccount = FeatureIndex("ConcealAccount") == kConcealed;
    if (Form().promptOpensWithPrintRule) {
        EnableAcctPrintOK();
    } else {
        CheckJBAOKButton();
    }
    if (accountingSystem == kStandard) {
        SetWidgetPropertyByName("CorvaneJBADialog", "WidgetText", "Corvane Standard Accounting", 0,
                                0, 0.0f);
        ShowWidget("CorvaneJBANetFixed", false);
        ShowWidget("CorvaneJBAReckonerFixed", true);
        ShowEntryMasked("JBAAudUserID", concealUser);
        ShowEntryMasked("JBAAudAccountID", concealAccount);
    } else if (accountingSystem == kNetwork) {
        SetWidgetPropertyByName("CorvaneJBADialog", "Title", "Corvane Network Accounting", 0, 0,
                                0.0f);
        ShowWidget("CorvaneJBANetFixed", true);
        ShowWidget("CorvaneJBAReckonerFixed", false);
        ShowEntryMasked("JBANetUserID", concealUser);
        ShowEntryMasked("JBANetAccountID", concealAccount);
    }
    if (Form().prefillsPrompt) PrepopulateJBAInvokeInterface(accountingSystem);
    // What the prompt shows as it opens is what its Cancel puts back.
    RememberDialog("CorvaneJBADialog", nullptr);
    ShowWidget("CorvaneJBADialog", true);
}

void PrepopulateJBAInvokeInterface(int system)
{
    if (system == kStandard) {
        CopyDefault("DefUserID", "JBAAudUserID");
        SetFeatureWithIndex("JBAAudAcctType", FeatureIndex("DefAcctType"), 4, 0);
        CopyDefault("DefAcctID", "JBAAudAccountID");
    } else if (system == kNetwork) {
        CopyDefault("DefUserID", "JBANetUserID");
        CopyDefault("DefAcctID", "JBANetAccountID");
    }
}

void SetUpByInfoBoxes()
{
    const int system = older::FeatureIndex("JBAEnabled", kUnread);
    if (system == kUnread) return;
    accountingSystem = system;
    if (system == kNone) {
        older::ShowWidget("AccountingSystemHint", true);
        older::ShowWidget("AcctPromptBox", false);
        return;
    }
    older::ShowWidget("AccountingSystemHint", false);
    older::ShowWidget("AcctPromptBox", true);
    if (older::FeatureIndex("AcctPrompt", kUnread) == kPromptNever) {
        EnableOKButton();
        SwapJBADefInfoBoxes();
    } else {
        SwapJBAPromptInfoBoxes();
    }
}

}  // namespace older::colouraccounting

extern "C" {

void InvokeAccountingDialog()
{
    using namespace older::colouraccounting;
    CheckAccountingSystem();
    // Its list and every other control it shows (the default account type) go back on Cancel.
    older::RememberDialog("AccountingSetupDialog", AccountingDialogFeatureList);
    // A concealed default ID is never shown in clear, in this dialog either.
    ShowEntryMasked("DefUserID", older::FeatureIndex("ConcealUserID") == kConcealed);
    ShowEntryMasked("DefAcctID", older::FeatureIndex("ConcealAccount") == kConcealed);
    EnableAcctSetupOK();
    // Where the form says so, the colour warning only concerns a job in automatic colour.
    if (!Form().warnOnlyInAutomaticColour || older::FeatureIndex("ColorMode", kUnread) == 0) {
        setupOpen = true;
    }
    older::ShowWidget("AccountingSetupDialog", true);
}

void CheckAccountingSystem()
{
    using namespace older::colouraccounting;
    if (auto* own = Form().checkAccountingSystem; own != nullptr) return own();
    const int system = older::FeatureIndex("JBAEnabled", kUnread);
    if (system == kUnread) return;
    accountingSystem = system;
    if (system == kNone) {
        older::ShowWidget("AccountingSystemHint", true);
        older::ShowWidget("AcctPromptBox", false);
        // Nothing is asked of the defaults without accounting: OK is allowed again.
        EnableAcctSetupOK();
    } else if (system == kStandard) {
        older::ShowWidget("AccountingSystemHint", false);
        older::ShowWidget("AcctPromptBox", true);
        older::ShowWidget("DefAcctTypeLabel", true);
        older::ShowWidget("DefAcctType", true);
        PromptTypeCallback();
    } else if (system == kNetwork) {
        older::ShowWidget("AccountingSystemHint", false);
        older::ShowWidget("AcctPromptBox", true);
        for (const char* widget :
             {"DefAcctTypeLabel", "DefAcctTypeReqLabel", "DefAcctTypeOptLabel", "DefAcctType"}) {
            older::ShowWidget(widget, false);
        }
    }
}

void PromptTypeCallback()
{
    using namespace older::colouraccounting;
    accountingSystem = older::FeatureIndex("JBAEnabled");
    const int policy = older::FeatureIndex("AcctPrompt", kUnread);
    const bool withType = accountingSystem != kNetwork;
    // The defaults are required when they are what the job carries, optional otherwise.
    auto labels = [withType](const char* hidden, const char* shown) {
        for (const char* field : {"DefUserID", "DefAcctType", "DefAcct"}) {
            older::ShowWidget((field + std::string(hidden)).c_str(), false);
        }
        older::ShowWidget((std::string("DefUserID") + shown).c_str(), true);
        older::ShowWidget((std::string("DefAcct") + shown).c_str(), true);
        if (withType) older::ShowWidget((std::string("DefAcctType") + shown).c_str(), true);
    };
    if (policy == kPromptNever) {
        labels("OptLabel", "ReqLabel");
    } else if (policy == kPromptAlways || policy == kPromptFax || policy == kPromptColour ||
               policy == kPromptColourFax) {
        if ((policy == kPromptColour || policy == kPromptColourFax) && setupOpen) {
            older::ShowWidget("AcctColorWarningDialog", true);
        }
        labels("ReqLabel", "OptLabel");
    }
    EnableAcctSetupOK();
}

void EnableAcctSetupOK()
{
    using namespace older::colouraccounting;
    const int policy = older::FeatureIndex("AcctPrompt", kUnread);
    const int type = older::FeatureIndex("DefAcctType");
    const bool noUser = EntryValue("DefUserID").empty();
    const bool noAccount = EntryValue("DefAcctID").empty();
    bool allowed = true;
    if (policy == kPromptNever && accountingSystem == kStandard) {
        allowed = !noUser && !(type > 0 && noAccount);
    } else if (policy == kPromptNever && accountingSystem == kNetwork) {
        allowed = !noUser && !noAccount;
    }
    SetSensitive("Accounting Ok Button", allowed);
}

// Without a window, what the set-up's OK derives from accounting is derived from what the job
// gives (the host calls this before the rules run): with accounting on, a forced black and white
// sets the colour mode, unless the job chooses the colour mode itself, as a user may after the OK.
void DeriveFromJobSettings()
{
    using namespace older::colouraccounting;
    const auto given = [](const char* keyword) {
        return pDriverGlobals != nullptr && pDriverGlobals->givenWithJob(keyword);
    };
    if ((!given("JBAEnabled") && !given("AcctColorModeSwitch")) || given("ColorMode")) return;
    if (older::FeatureIndex("JBAEnabled", kNone) != kNone &&
        older::FeatureIndex("AcctColorModeSwitch") == kBlackAndWhite)
        SetFeatureWithIndex("ColorMode", kBlackAndWhite, 4, 0);
}

void AccountingOk()
{
    using namespace older::colouraccounting;
    setupOpen = false;
    if (accountingSystem == kNone) {
        older::ShowWidget("AccountingSetupDialog", false);
        return;
    }
    if (older::FeatureIndex("AcctColorModeSwitch") == kBlackAndWhite) {
        SetFeatureWithIndex("ColorMode", kBlackAndWhite, 4, 0);
    }
    SaveFeaturesWithCurrentValue(Form().colourWarningList);
    older::ShowWidget("AccountingSetupDialog", false);
}

void AccountingCancel()
{
    using namespace older::colouraccounting;
    setupOpen = false;
    RestoreFeaturesWithCurrentValue(Form().colourWarningList);
    older::PutBackDialog("AccountingSetupDialog", AccountingDialogFeatureList);
    older::ShowWidget("AccountingSetupDialog", false);
}

// The default codes' boxes of the set-up by boxes.
void EnableOKButton()
{
    using namespace older::colouraccounting;
    if (accountingSystem == kStandard) {
        SetSensitive("Accounting Ok Button", !EntryValue("DefUserID").empty());
    } else if (accountingSystem == kNetwork) {
        SetSensitive("Accounting Ok Button",
                     !EntryValue("DefUserID").empty() && !EntryValue("DefAcctID").empty());
    }
}

void SwapJBAPromptInfoBoxes()
{
    using namespace older::colouraccounting;
    for (const char* widget : kDefaultCodeBoxes) SetSensitive(widget, false);
    const bool system = accountingSystem == kStandard || accountingSystem == kNetwork;
    if (system) {
        SetSensitive("ConcealUserID", true);
        SetSensitive("ConcealAccount", true);
    }
    SetSensitive("Accounting Ok Button", true);
}

void SwapJBADefInfoBoxes()
{
    using namespace older::colouraccounting;
    for (const char* widget : {"SaveAcctCodes", "ConcealUserID", "ConcealAccount"}) {
        SetSensitive(widget, false);
    }
    if (accountingSystem == kStandard || accountingSystem == kNetwork) {
        for (const char* widget : kDefaultCodeBoxes) SetSensitive(widget, true);
    }
    EnableOKButton();
}

void AcctColorWarningOK()
{
    older::ShowWidget("AcctColorWarningDialog", false);
}

void AcctColorWarningCancel()
{
    older::CancelListDialog("AcctColorWarningDialog",
                            older::colouraccounting::Form().colourWarningList);
}

void CheckJBAOKButton()
{
    using namespace older::colouraccounting;
    if (EnteredAtTheDevice()) {
        SetSensitive("JBA Ok Button", true);
        return;
    }
    if (accountingSystem == kStandard) {
        SetSensitive("JBA Ok Button", !EntryValue("JBAAudUserID").empty());
    } else if (accountingSystem == kNetwork) {
        SetSensitive("JBA Ok Button",
                     !EntryValue("JBANetUserID").empty() && !EntryValue("JBANetAccountID").empty());
    }
}

void EnableAcctPrintOK()
{
    using namespace older::colouraccounting;
    if (EnteredAtTheDevice()) {
        SetSensitive("JBA Ok Button", true);
        return;
    }
    const int type = older::FeatureIndex("JBAAudAcctType");
    bool allowed = true;
    if (accountingSystem == kStandard) {
        allowed = !EntryValue("JBAAudUserID").empty() &&
                  !(type > 0 && EntryValue("JBAAudAccountID").empty());
    } else if (accountingSystem == kNetwork) {
        allowed = !EntryValue("JBANetUserID").empty() && !EntryValue("JBANetAccountID").empty();
    }
    SetSensitive("JBA Ok Button", allowed);
}

void EnableButton()
{
    using namespace older::colouraccounting;
    SetSensitive("JBA Ok Button", EnteredAtTheDevice());
}

void JBAValidateAcctCodes()
{
    using namespace older::colouraccounting;
    bool check = !EnteredAtTheDevice();
    if (Form().okChecksBySystem) {
        check = accountingSystem == kNetwork || (accountingSystem == kStandard && check);
    }
    if (check) {
        SerializeJBAReckonerInfo(false);
    } else {
        // The IDs are entered at the device (or asked by no system): the job is held there, with
        // no accounting lines.
        ready = true;
    }
    if (!ready) return;
    older::ShowWidget("CorvaneJBADialog", false);
    PrintButtonInvocation();
}

}  // extern "C"
