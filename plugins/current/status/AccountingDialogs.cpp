// The print-time accounting prompt.
#include <productplugin/AccountingDialogs.h>

#include <features/FeatureAPI.h>
#include <productplugin/PluginGlobals.h>

#include <string>

#include "DialogSupport.h"

namespace {

// The Print button, installed by the layer that owns it.
void (*gPressPrint)() = nullptr;

// "CSAFDIPrompt" 0: the prompt asks for no IDs. One that cannot be read asks for them.
bool asksForIDs()
{
    int prompt = 1;
    GetFeatureIntValue("CSAFDIPrompt", "CurrentIntValue", prompt);
    return prompt != 0;
}

// Whether the IDs typed so far are enough for the accounting system in nJBAEnabled.
bool idsComplete()
{
    const bool noUser = kest::TextValueOrEmpty("JBAUserID").empty();
    const bool noAccount = kest::TextValueOrEmpty("JBAAccountID").empty();
    switch (nJBAEnabled) {
        case 1:
            return !noUser && !(kest::IntValueOrZero("AcctType") > 0 && noAccount);
        case 2:
            return !noUser && !noAccount;
        default:
            return true;
    }
}

}  // namespace

void kest::SetAccountingPrintHook(void (*pressPrint)())
{
    gPressPrint = pressPrint;
}

void CheckJBAOKButton()
{
    if (!asksForIDs()) {
        SetFeatureTextValue("JBAUserID", "CurrentTextValue", "");
        SetFeatureTextValue("JBAAccountID", "CurrentTextValue", "");
        SetFeatureBoolValue("JBA OK PushButton", "Sensitivity", true);
        return;
    }
    SetFeatureBoolValue("JBA OK PushButton", "Sensitivity", idsComplete());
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
    // Once accepted, accounting is not asked again in this process.
    if (!asksForIDs() || idsComplete()) bAccountingSatisfied = true;
    if (!bAccountingSatisfied) return;  // the prompt stays open
    SetFeatureBoolValue("CorvaneJBADialog", "Visibility", false);
    if (gPressPrint) gPressPrint();
}

void JBACancelCallback()
{
    kest::ShowPopup("Error",
                    "This job has been canceled.\n\nA job cannot be submitted without Accounting "
                    "Codes when Accounting is enabled.");
    SetFeatureBoolValue("CorvaneJBADialog", "Visibility", false);
}
