// The Print button: before the job goes to the print road, everything its job type needs is
// asked for (accounting IDs, a secure or saved-job passcode, LAN fax recipients); the dialog
// that asks leads back here or leaves the user to press Print again.
#pragma once

#include <optional>

extern "C" {
// GUI callback of the Print button: the accounting step, then the job type's check, then
// MainPrint (which ends the process).
void PrintButtonInvocation();
}

namespace kest {

struct ModelProfile;
struct PluginContext;

// The Print button on the context given.
void PressPrint(const PluginContext& context);

// The accounting prompt rule of "AcctPrompt" when device accounting is on: true when the job
// must ask for accounting IDs, false when it goes without, nullopt when the job is held (a rule
// outside 0 to 4: nothing happens at all). "ColorMode" 0 is a colour job; the model's job kind
// table tells a LAN fax "JobType".
std::optional<bool> AccountingPromptRule(const ModelProfile& model, int acctPrompt, int colorMode,
                                         int jobType);

// Printing without a dialog: a secure print, or a saved job kept secure, whose passcode is empty or
// shorter than 4 characters (the dialog's own rule) cannot go out. True after a level-1 line.
bool PassCodeOwedWithoutDialog(const PluginContext& context);

// Printing without a dialog: with device accounting on, a job that lacks an ID its accounting
// system needs (the set-up's and the prompt's OK rule: the user ID, the account ID for standard
// accounting's account types above 0 and for network accounting; none where "CSAFDIPrompt" asks
// for none) cannot go out, where the window would have asked for it (the prompt) or kept the
// set-up's OK disabled without it ("AcctPrompt" never). True after a level-1 line naming the ID.
bool AccountingIdOwedWithoutDialog(const PluginContext& context);

}  // namespace kest
