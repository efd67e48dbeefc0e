// Colour accounting: the device's standard accounting (a user ID and an account of one of three
// types) or its network accounting (a user ID and an account ID). The set-up dialog chooses the
// system, a prompt policy and default IDs; at Print the IDs are prompted for or taken from the
// defaults by the policy, the colour mode and the job type, and become the accounting lines of
// the job's ticket. The ID check, the prompt's Cancel and its account type list are the shared
// prompt's (AccountingPrompt.h). A model that writes its lines in another ticket form names it in
// its ColourAccountingProfile.
#pragma once

#include <olderplugin/AccountingPrompt.h>
#include <olderplugin/ColourAccountingProfile.h>

#include <string>
#include <string_view>

namespace older::colouraccounting {

// The model's form. The line that links this module defines it from the model's profile.
const ColourAccountingProfile& Form();

// JBAEnabled.
inline constexpr int kNone = 0;
inline constexpr int kStandard = 1;
inline constexpr int kNetwork = 2;

// AcctPrompt, the prompt policy.
inline constexpr int kPromptAlways = 0;
inline constexpr int kPromptNever = 1;
inline constexpr int kPromptColour = 2;
inline constexpr int kPromptFax = 3;
inline constexpr int kPromptColourFax = 4;

// The process's state, which nothing resets (the default account type is older::iAccountType).
extern int accountingSystem;  // JBAEnabled as last read: 0 none, 1 standard, 2 network
extern bool ready;            // the job may print as far as accounting goes; the text is ready
extern bool setupOpen;        // the set-up dialog is open: a colour policy shows the warning
extern std::string userId;
extern std::string accountId;
extern std::string text;  // the accounting lines of the job

// The accounting lines of the form: the user line, then the account line of the kind (1 general,
// 2 group, 3 network; any other none). The IDs go in as they are: check them first.
std::string AccountingLines(const ColourAccountingProfile& form, int kind, std::string_view user,
                            std::string_view account);

// What the Print button's accounting step does, by the system, the ready flag, the policy, the
// colour mode (0 automatic colour) and the job type (5 fax).
enum class PrintStep {
    Pass,      // set the ready flag and go on to print
    Defaults,  // build the text from the defaults (it sets the flag), then go on
    Prompt,    // show the print-time dialog and stop
    Hold,      // go on with the flag as it is
};
PrintStep DecidePrintStep(int system, bool isReady, int policy, int colourMode, int jobType);

// The Print button's accounting step (the start of PrintButtonInvocation): reads JBAEnabled,
// AcctPrompt, ColorMode and JobType and acts by DecidePrintStep. True when the job may go on to
// print: the ready flag is set or accounting is off.
bool PrintButtonStep();

// Builds the accounting text from the defaults (true) or the print-time dialog (false) and
// returns the ready flag. A refused ID (an entry ValidateJBAID rejects, an ID holding a byte the
// ticket's quotes cannot carry, an ID longer than the form's) clears the flag, shows the error
// window, empties the refused entry's feature and keeps the text as it was.
bool SerializeJBAReckonerInfo(bool fromDefaults);

// Shows the print-time dialog laid out for the system, its entries masked as the set-up says and
// filled with the defaults.
void JBAInvokeInterface();
// Copies the default IDs (and the default account type) into the print-time dialog.
void PrepopulateJBAInvokeInterface(int system);

// A form's set-up by boxes (its checkAccountingSystem): with a system, AcctPrompt 1 (the default
// codes) makes the defaults' boxes sensitive and asks OK for them (EnableOKButton), any other
// prompts at every job (SwapJBAPromptInfoBoxes); without one only the hint shows. A JBAEnabled
// that cannot be read changes nothing.
void SetUpByInfoBoxes();

}  // namespace older::colouraccounting

extern "C" {
// The set-up dialog.
void InvokeAccountingDialog();
void CheckAccountingSystem();
void PromptTypeCallback();
void EnableAcctSetupOK();
void AccountingOk();
void AccountingCancel();
// The set-up by boxes (SetUpByInfoBoxes): OK allowed by the default IDs the system needs, and the
// boxes of the prompt at every job or of the default codes.
void EnableOKButton();
void SwapJBAPromptInfoBoxes();
void SwapJBADefInfoBoxes();
// The colour warning.
void AcctColorWarningOK();
void AcctColorWarningCancel();
// The print-time dialog.
void CheckJBAOKButton();
void EnableAcctPrintOK();
void EnableButton();
void JBAValidateAcctCodes();
}
