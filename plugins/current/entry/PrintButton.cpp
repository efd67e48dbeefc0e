#include <productplugin/PrintButton.h>

#include <productplugin/ModelProfile.h>
#include <productplugin/OptionalParts.h>
#include <productplugin/PluginContext.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/PrintRoad.h>
#include <productplugin/StatusDialogs.h>

#include <string>

namespace {

// The accounting prompt's OK presses Print again.
[[maybe_unused]] const bool kAccountingPrintHook =
    (kest::AccountingEntries().pressPrint = &PrintButtonInvocation, true);

// A value that cannot be read counts as 0 (the missing feature is logged).
int intValue(const kest::PluginContext& context, const std::string& feature)
{
    int value = 0;
    if (!kest::ReadNumber(context, feature, value)) return 0;
    return value;
}

// The accounting step: true when the job may go on. A job that needs no prompt, or whose prompt
// accepted the IDs, leaves AccountingCodesReady set, so later presses skip the prompt until the
// prompt's own check finds the IDs incomplete again.
bool accountingStepPassed(const kest::ModelProfile& model, int acctPrompt, int colorMode,
                          int jobType)
{
    if (AccountingSystem == 0) {
        AccountingCodesReady = true;
        return true;
    }
    if (AccountingCodesReady) return true;
    const std::optional<bool> ask =
        kest::AccountingPromptRule(model, acctPrompt, colorMode, jobType);
    if (!ask) return false;  // held: nothing happens
    if (*ask) {
        // The prompt's OK runs the Print button again.
        if (auto openPrompt = kest::AccountingEntries().openPrompt) openPrompt();
        return false;
    }
    AccountingCodesReady = true;
    return true;
}

}  // namespace

bool kest::PassCodeOwedWithoutDialog(const PluginContext& context)
{
    const ModelProfile& model = context.model();
    const JobKind kind = model.jobKindOf(intValue(context, "JobType"));
    const char* feature = kind == JobKind::Secure ? "PassCode"
                          : kind == JobKind::Saved &&
                                  intValue(context, std::string(model.savedJobPrivacyFeature)) == 1
                              ? "SecureSavedPassCode"
                              : nullptr;
    if (feature == nullptr) return false;
    std::string passcode;
    ReadText(context, feature, passcode);
    // A ticket file carries the passcode empty: without a dialog to ask, such a job would go out
    // with an empty job password.
    if (passcode.size() >= 4) return false;
    LogModelMessage(model, 1, "MainPrint",
                    std::string("No valid passcode for the ") +
                        (kind == JobKind::Secure ? "secure print" : "secure saved") +
                        " job - job not printed");
    return true;
}

bool kest::AccountingIdOwedWithoutDialog(const PluginContext& context)
{
    const ModelProfile& model = context.model();
    auto idOwed = AccountingEntries().idOwed;
    if (!model.has(ModelCapability::Accounting) || idOwed == nullptr) return false;
    const int system = intValue(context, "JBAEnabled");
    const AccountingKind kind = model.accountingKindOf(system);
    if (kind == AccountingKind::None) return false;
    // The IDs the window would not let go without: those the prompt asks for where this job would
    // be prompted, and those of the set-up where it never is (its IDs are then the job's).
    const int acctPrompt = intValue(context, "AcctPrompt");
    const int colorMode = model.has(ModelCapability::Colour) ? intValue(context, "ColorMode") : 1;
    const std::optional<bool> ask =
        AccountingPromptRule(model, acctPrompt, colorMode, intValue(context, "JobType"));
    constexpr int kPromptNever = 1;
    if (!ask || (!*ask && model.accountingPromptOf(acctPrompt) != kPromptNever)) return false;
    const char* id = idOwed(system);
    if (id == nullptr) return false;
    LogModelMessage(model, 1, "MainPrint",
                    std::string("Accounting is on and the job gives no ") + id + ", which " +
                        (kind == AccountingKind::Network ? "network" : "standard") +
                        " accounting needs - job not printed");
    return true;
}

std::optional<bool> kest::AccountingPromptRule(const ModelProfile& model, int acctPrompt,
                                               int colorMode, int jobType)
{
    const bool colour = colorMode == 0;
    const bool fax = model.jobKindOf(jobType) == JobKind::LanFax;
    switch (model.accountingPromptOf(acctPrompt)) {
        case 0:
            return true;
        case 1:
            return false;
        default:
            if (!model.accountingPromptsByColourOrFax) return std::nullopt;
            break;
    }
    switch (acctPrompt) {
        case 2:
            return colour;
        case 3:
            return fax;
        case 4:
            return colour || fax;
        default:
            return std::nullopt;
    }
}

void kest::PressPrint(const PluginContext& context)
{
    const ModelProfile& model = context.model();
    const int jobType = intValue(context, "JobType");
    // A model without accounting has none of its features: no gate, nothing to read.
    if (model.has(kest::ModelCapability::Accounting)) {
        // An unreadable "JBAEnabled" keeps the value last read (0 at load: no accounting).
        int enabled = 0;
        if (ReadNumber(context, "JBAEnabled", enabled)) AccountingSystem = enabled;
        const int acctPrompt = intValue(context, "AcctPrompt");
        // A monochrome model has no colour mode: it counts as no colour.
        const int colorMode =
            model.has(kest::ModelCapability::Colour) ? intValue(context, "ColorMode") : 1;
        if (!accountingStepPassed(model, acctPrompt, colorMode, jobType)) return;
    }

    switch (model.jobKindOf(jobType)) {
        case kest::JobKind::Secure:
            if (intValue(context, "PromptForPassCode") == 1) {
                InvokeSecureDialog();
                return;
            }
            break;
        case kest::JobKind::Saved:
            if (intValue(context, std::string(model.savedJobPrivacyFeature)) == 1 &&
                intValue(context, "PromptForSavedPassCode") == 1) {
                InvokeSavedJobDialog();
                return;
            }
            break;
        case kest::JobKind::LanFax: {
            // Without a recipient the LAN fax window opens and the job waits; a model without
            // the window sends the fax as its features stand.
            if (!model.lanFaxWindow) break;
            auto readyToSend = kest::LanFaxEntries().readyToSend;
            if (readyToSend == nullptr || !readyToSend(context)) return;
            break;
        }
        default:
            break;
    }
    PrintJob(context);
}

void PrintButtonInvocation()
{
    kest::PressPrint(kest::CurrentPluginContext());
}
