// Job-based accounting at print time: the prompt or the default codes, their check and the
// accounting comment lines that the print road puts at the head of the job's ticket. The set-up
// dialog is each line's or library's own.
#pragma once

#include <olderplugin/AccountingPrompt.h>
#include <olderplugin/GivenWithJob.h>

#include <string>
#include <string_view>

namespace older {

// The module's state, kept for the process.
extern int iAccountingSystem;  // JBAEnabled as last read: 0 none, 1 standard, 2 network
extern bool bAccountingReady;  // the accounting text is prepared: the Print button may print
extern std::string* pAccountingText;

// The accounting lines: the user line, then the account line by the system (network always
// "CVQ_ACCTID,", standard by the account type: general, group or none). A byte an ID may not
// carry between quotes (CR, LF, '"', other control bytes) is dropped.
std::string AccountingComments(int system, int accountType, std::string_view user,
                               std::string_view account);

// The accounting lines the print road writes into the ticket: the prepared text, or null while
// none is ready. A model with colour accounting in the line's place answers with its own.
const std::string* AccountingTicketText();

// The prompt's network panel and its entries, whether the prompt masks its ID entries by the
// conceal choices when it opens, and what its OK does once the IDs are accepted (null: the
// line's Print button again). The first line's unless an object that carries this code sets its
// own.
struct AccountingPromptForm {
    const char* networkPanel;
    const char* networkUser;
    const char* networkAccount;
    bool maskOnOpen;
    void (*accepted)() = nullptr;
};
inline constexpr AccountingPromptForm kFirstLinePrompt = {"CorvaneJBANetFixed", "JBANetUserID",
                                                          "JBANetAccountID", true};
void SetAccountingPromptForm(const AccountingPromptForm& form);

// An accounting feature's option index (0 when it cannot be read; `read` says which).
int AccountingOption(const char* feature, bool* read = nullptr);
void SetAccountingSensitive(const char* widget, bool on);

// Without a window: the default codes' lines when accounting is on with default codes. False
// when a default code cannot stand between the ticket's quotes (logged; nothing prints).
bool NoUIJBAStringAssembly();

// Print time: builds the text from the defaults at once, or shows the prompt.
void JBAInvokeInterface();
// The Print button's accounting step: with accounting on and no text prepared, the defaults are
// built at once or the prompt shows (its OK presses Print again). True when the job may go on.
bool AccountingAllowsPrinting();
// Builds the accounting text from the defaults (non-zero) or the prompt's entries (0, checked);
// a refused entry shows the error window and clears its entry. Returns bAccountingReady.
bool SerializeJBAReckonerInfo(int fromDefaults);

}  // namespace older

// The network prompt's two entries as the accounting text, unchecked; the ready flag stays.
void SerializeJBANetworkInfo();

extern "C" {
void CheckJBAOKButton();
void JBAValidateAcctCodes();
}
