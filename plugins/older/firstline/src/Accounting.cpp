// The first line's accounting set-up dialog: the system, the prompt or the default codes, the
// concealed IDs.
#include <olderplugin/Accounting.h>

#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/FirstLine.h>
#include <olderplugin/SharedRoutines.h>

#include <iterator>

extern "C" {
extern const char* AccountingDialogFeatureList;
}

namespace older {
namespace {

constexpr int kStandard = 1;
constexpr int kNetwork = 2;
constexpr int kDefaultCodes = 1;  // AcctPrompt DefAcctCodes (0 PromptforEveryJob)
constexpr int kConcealed = 1;     // ConcealUserID, ConcealAccount True

// The default IDs are concealed in the set-up dialog while their box says so.
void MaskDefaultIds()
{
    SetWidgetPropertyByName("DefUserID", "TextEntryVisibility", nullptr,
                            AccountingOption("ConcealUserID") == kConcealed ? 0 : 1, 0, 0.0f);
    SetWidgetPropertyByName("DefAcctID", "TextEntryVisibility", nullptr,
                            AccountingOption("ConcealAccount") == kConcealed ? 0 : 1, 0, 0.0f);
}

constexpr const char* kDefaultFields[] = {
    "DefUserIDLabel", "DefUserID", "DefUserPasscodeLabel", "DefUserPasscode",
    "DefAcctLabel",   "DefAcctID", "DefAcctTypeLabel",     "DefAcctType"};

std::string FeatureText(const char* feature)
{
    std::string text;
    if (!GetFeatureOptStr(feature, text)) text.clear();
    return text;
}

// With the default codes OK waits for the IDs the system sends (the user ID, and network
// accounting's account ID); prompting asks for them at print time. A model whose job carries no
// accounting lines waits for none.
void EnableDefaultCodesOk()
{
    if (iAccountingSystem == 0 || AccountingOption("AcctPrompt") != kDefaultCodes ||
        !Profile().accountingInJob)
        return;
    SetAccountingSensitive("Accounting Ok Button",
                           MissingDefaultId(iAccountingSystem, FeatureText("DefUserID"),
                                            FeatureText("DefAcctID")) == nullptr);
}

}  // namespace
}  // namespace older

extern "C" {

void InvokeAccountingDialog()
{
    using namespace older;
    CheckAccountingSystem();
    // Its list and every other control it shows go back on Cancel.
    RememberDialog("AccountingSetupDialog", AccountingDialogFeatureList);
    SetAccountingSensitive("Accounting Ok Button", true);
    EnableDefaultCodesOk();
    ShowWidget("AccountingSetupDialog", true);
}

void AccountingOk()
{
    using namespace older;
    // The Print button trusts a prepared text: it is built now from the defaults, and one
    // prepared earlier does not outlive a change to prompting or to no accounting.
    // Default codes a ticket cannot carry keep the dialog open with the error window.
    if (iAccountingSystem != 0 && AccountingOption("AcctPrompt") == kDefaultCodes &&
        Profile().accountingInJob) {
        if (!SerializeJBAReckonerInfo(1)) return;
    } else {
        bAccountingReady = false;
    }
    ShowWidget("AccountingSetupDialog", false);
}

void AccountingCancel()
{
    older::PutBackDialog("AccountingSetupDialog", AccountingDialogFeatureList);
    older::MaskDefaultIds();
    older::ShowWidget("AccountingSetupDialog", false);
}

void CheckAccountingSystem()
{
    using namespace older;
    MaskDefaultIds();
    bool read = false;
    const int system = AccountingOption("JBAEnabled", &read);
    if (!read) return;
    iAccountingSystem = system;
    ShowWidget("AccountingSystemHint", system == 0);
    ShowWidget("AcctPromptBox", system != 0);
    if (system == 0) SetAccountingSensitive("Accounting Ok Button", true);
    if (system != 0 && AccountingOption("AcctPrompt") != kDefaultCodes) SwapJBAPromptInfoBoxes();
    EnableDefaultCodesOk();
}

void SwapJBAPromptInfoBoxes()
{
    using namespace older;
    for (const char* field : kDefaultFields) SetAccountingSensitive(field, false);
    if (iAccountingSystem == kStandard) {
        SetAccountingSensitive("ConcealUserID", true);
        SetAccountingSensitive("ConcealAccount", true);
    } else if (iAccountingSystem == kNetwork) {
        SetAccountingSensitive("ConcealUserID", true);
        SetAccountingSensitive("ConcealAccount", false);
    }
    SetAccountingSensitive("Accounting Ok Button", true);
}

void SwapJBADefInfoBoxes()
{
    using namespace older;
    for (const char* field : {"SaveAcctCodes", "ConcealUserID", "ConcealAccount"}) {
        SetAccountingSensitive(field, false);
    }
    if (iAccountingSystem == kStandard) {
        for (const char* field : kDefaultFields) SetAccountingSensitive(field, true);
    } else if (iAccountingSystem == kNetwork) {
        // Network accounting sends an account ID with every job: its entry is there to type it
        // (the account type stays the standard system's).
        for (std::size_t i = 0; i < std::size(kDefaultFields); ++i) {
            SetAccountingSensitive(kDefaultFields[i], i < 6);
        }
    }
    SetAccountingSensitive("Accounting Ok Button", true);
    EnableDefaultCodesOk();
}

// The default ID entries as they are typed (the window binds them by these names).
void ValidateDefUserID()
{
    older::EnableDefaultCodesOk();
}

void ValidateDefAccountID()
{
    older::EnableDefaultCodesOk();
}

}  // extern "C"
