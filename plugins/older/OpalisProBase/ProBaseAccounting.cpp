// libOpalisProBase's job accounting: the first line's print-time accounting (the prompt or the
// default codes, their check, the ticket's lines) with this library's prompt ("CorvaneJBAStdFixed"
// holds the network entries "JBAStdUserID" and "JBAStdAccountID", opened unmasked), and the
// library's own set-up page controls.
#include "ProBaseAccounting.h"

#include "ProBasePrintRoad.h"

#include <olderplugin/AccountingPrompt.h>
#include <olderplugin/JobAccounting.h>
#include <olderplugin/LookUpAtCall.h>
#include <olderplugin/SharedRoutines.h>

#include <uikit/Host.h>

#include <memory>

namespace older::probase {
namespace {

// The prompt's OK prints through the road of the plugin that loaded the library, which writes the
// accepted IDs in its own form: a job of the library's road would lose the model's head, hold
// forms, release time and end of job. A plugin without that road gets the library's.
void PrintTheAcceptedJob()
{
    using Accepted = void (*)();
    if (auto own = LookUpAtCall<Accepted>(
            "JBAValidateAcctCodesPJL",
            {3, "OpalisProBase", "The plugin has no ", "; the library prints the job"})) {
        own();
        return;
    }
    PrintButtonInvocation();
}

constexpr AccountingPromptForm kPrompt = {"CorvaneJBAStdFixed", "JBAStdUserID", "JBAStdAccountID",
                                          false, &PrintTheAcceptedJob};
const bool kPromptChosen = (SetAccountingPromptForm(kPrompt), true);

constexpr int kStandard = 1;
constexpr int kConcealed = 1;

void Show(std::initializer_list<const char*> widgets, bool shown)
{
    for (const char* widget : widgets) ShowWidget(widget, shown);
}

void Conceal(std::initializer_list<const char*> entries, const char* choice)
{
    const int visible = AccountingOption(choice) == kConcealed ? 0 : 1;
    for (const char* entry : entries) {
        SetWidgetPropertyByName(entry, "TextEntryVisibility", nullptr, visible, 0, 0.0f);
    }
}

}  // namespace

bool AccountingAllowsPrinting()
{
    return older::AccountingAllowsPrinting();
}

const std::string* AccountingTicket()
{
    return AccountingTicketText();
}

int AccountingSystem()
{
    return iAccountingSystem;
}

bool CheckAccountingID(const char* widget, bool optional, std::string& error)
{
    std::string value;
    const std::unique_ptr<char[]> text(older::ValidateJBAID(widget, optional ? 1 : 0, value));
    error = text != nullptr ? text.get() : "";
    return text != nullptr;
}

}  // namespace older::probase

// Exported under their typed names.
char* ValidateJBAID(const char* widget, int optional, std::string& value)
{
    return older::ValidateJBAID(widget, optional, value);
}

bool SerializeJBAReckonerInfo(int fromDefaults)
{
    return older::SerializeJBAReckonerInfo(fromDefaults);
}

bool NoUIJBAStringAssembly()
{
    return older::NoUIJBAStringAssembly();
}

extern "C" {

// The dialog is prepared for the job's accounting system, also when it came from the command line
// or the saved settings, where the set-up page's choice (CheckAccountingSystem) never ran.
void JBAInvokeInterface()
{
    bool read = false;
    const int system = older::AccountingOption("JBAEnabled", &read);
    if (read) older::iAccountingSystem = system;
    older::JBAInvokeInterface();
}

// The set-up page: the default account type shows with standard accounting and default codes;
// otherwise the prompt's ID entries are masked as the conceal choices say.
void CheckAccountingSystem()
{
    using namespace older;
    bool read = false;
    const int system = AccountingOption("JBAEnabled", &read);
    if (!read) return;
    iAccountingSystem = system;
    const bool typeShown = system == probase::kStandard && AccountingOption("AcctPrompt") != 0;
    probase::Show({"DefAcctTypeLabel", "DefAcctType"}, typeShown);
    if (typeShown) return;
    probase::Conceal({"JBAStdUserID", "JBAAudUserID"}, "ConcealUserID");
    probase::Conceal({"JBAStdAccountID", "JBAAudAccountID"}, "ConcealAccount");
}

void SwapJBADefInfoBoxes()
{
    using older::probase::Show;
    Show({"SaveAcctCodes", "ConcealUserID", "ConcealAccount"}, false);
    Show({"DefUserIDLabel", "DefUserID", "DefAcctLabel", "DefAcctID"}, true);
    if (older::iAccountingSystem == older::probase::kStandard) {
        Show({"DefAcctTypeLabel", "DefAcctType"}, true);
    }
}

void SwapJBAPromptInfoBoxes()
{
    using older::probase::Show;
    Show({"DefUserIDLabel", "DefUserID", "DefAcctLabel", "DefAcctID", "DefAcctTypeLabel",
          "DefAcctType"},
         false);
    Show({"SaveAcctCodes", "ConcealUserID", "ConcealAccount"}, true);
}

}  // extern "C"

namespace older::probase {

void ShowTheAccounting()
{
    if (GetWidgetByName("JBAEnabled") == nullptr) return;
    if (AccountingOption("AcctPrompt") != 0) {
        SwapJBADefInfoBoxes();
    } else {
        SwapJBAPromptInfoBoxes();
    }
    CheckAccountingSystem();
}

}  // namespace older::probase
