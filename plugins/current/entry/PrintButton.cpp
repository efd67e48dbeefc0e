#include <productplugin/PrintButton.h>

#include <features/FeatureAPI.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/OptionalParts.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/PrintRoad.h>
#include <productplugin/StatusDialogs.h>

#include <string>

namespace {

// The accounting prompt's OK presses Print again.
[[maybe_unused]] const bool kAccountingPrintHook =
    (kest::AccountingEntries().pressPrint = &PrintButtonInvocation, true);

// A value that cannot be read counts as 0 (the feature API logs the missing feature).
int intValue(const std::string& feature)
{
    int value = 0;
    if (!GetFeatureIntValue(feature, "CurrentIntValue", value)) return 0;
    return value;
}

// The accounting step: true when the job may go on. A job that needs no prompt, or whose prompt
// accepted the IDs, leaves AccountingCodesReady set, so later presses skip the prompt until the
// prompt's own check finds the IDs incomplete again.
bool accountingStepPassed(int acctPrompt, int colorMode, int jobType)
{
    if (AccountingSystem == 0) {
        AccountingCodesReady = true;
        return true;
    }
    if (AccountingCodesReady) return true;
    const std::optional<bool> ask = kest::AccountingPromptRule(acctPrompt, colorMode, jobType);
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

bool kest::PassCodeOwedWithoutDialog()
{
    const kest::JobKind kind = kest::ActiveModel().jobKindOf(intValue("JobType"));
    const char* feature =
        kind == kest::JobKind::Secure ? "PassCode"
        : kind == kest::JobKind::Saved &&
                intValue(std::string(kest::ActiveModel().savedJobPrivacyFeature)) == 1
            ? "SecureSavedPassCode"
            : nullptr;
    if (feature == nullptr) return false;
    std::string passcode;
    GetFeatureTextValue(feature, "CurrentTextValue", passcode);
    // A ticket file carries the passcode empty: without a dialog to ask, such a job would go out
    // with an empty job password.
    if (passcode.size() >= 4) return false;
    LogModelMessage(1, "MainPrint",
                    std::string("No valid passcode for the ") +
                        (kind == kest::JobKind::Secure ? "secure print" : "secure saved") +
                        " job - job not printed");
    return true;
}

std::optional<bool> kest::AccountingPromptRule(int acctPrompt, int colorMode, int jobType)
{
    const bool colour = colorMode == 0;
    const bool fax = ActiveModel().jobKindOf(jobType) == JobKind::LanFax;
    switch (acctPrompt) {
        case 0:
            return true;
        case 1:
            return false;
        default:
            if (!ActiveModel().accountingPromptsByColourOrFax) return std::nullopt;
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

void PrintButtonInvocation()
{
    const int jobType = intValue("JobType");
    // A model without accounting has none of its features: no gate, nothing to read.
    if (kest::ActiveModel().has(kest::ModelCapability::Accounting)) {
        // An unreadable "JBAEnabled" keeps the value last read (0 at load: no accounting).
        int enabled = 0;
        if (GetFeatureIntValue("JBAEnabled", "CurrentIntValue", enabled))
            AccountingSystem = enabled;
        const int acctPrompt = intValue("AcctPrompt");
        // A monochrome model has no colour mode: it counts as no colour.
        const int colorMode =
            kest::ActiveModel().has(kest::ModelCapability::Colour) ? intValue("ColorMode") : 1;
        if (!accountingStepPassed(acctPrompt, colorMode, jobType)) return;
    }

    switch (kest::ActiveModel().jobKindOf(jobType)) {
        case kest::JobKind::Secure:
            if (intValue("PromptForPassCode") == 1) {
                InvokeSecureDialog();
                return;
            }
            break;
        case kest::JobKind::Saved:
            if (intValue(std::string(kest::ActiveModel().savedJobPrivacyFeature)) == 1 &&
                intValue("PromptForSavedPassCode") == 1) {
                InvokeSavedJobDialog();
                return;
            }
            break;
        case kest::JobKind::LanFax: {
            // Without a recipient the LAN fax window opens and the job waits; a model without
            // the window sends the fax as its features stand.
            if (!kest::ActiveModel().lanFaxWindow) break;
            auto readyToSend = kest::LanFaxEntries().readyToSend;
            if (readyToSend == nullptr || !readyToSend()) return;
            break;
        }
        default:
            break;
    }
    MainPrint();
}
