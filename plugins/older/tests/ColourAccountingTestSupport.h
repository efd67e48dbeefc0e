// Colour accounting's process state back to its start, and its callbacks by the names a GUI
// definition gives them, for the host to bind as it binds a plugin's exports.
#pragma once

#include <olderplugin/ColourAccounting.h>
#include <uikit/GTKObject.h>

#include <utility>

inline void ResetColourAccounting()
{
    namespace colour = older::colouraccounting;
    colour::accountingSystem = 0;
    colour::ready = false;
    colour::setupOpen = false;
    colour::text.clear();
    colour::userId.clear();
    colour::accountId.clear();
    older::iAccountType = 0;
}

inline const std::pair<const char*, GTKObject::Callback> kColourAccountingCallbacks[] = {
    {"CheckAccountingSystem", CheckAccountingSystem},
    {"PromptTypeCallback", PromptTypeCallback},
    {"EnableAcctSetupOK", EnableAcctSetupOK},
    {"AccountingOk", AccountingOk},
    {"AccountingCancel", AccountingCancel},
    {"AcctColorWarningOK", AcctColorWarningOK},
    {"AcctColorWarningCancel", AcctColorWarningCancel},
    {"CheckJBAOKButton", CheckJBAOKButton},
    {"EnableAcctPrintOK", EnableAcctPrintOK},
    {"JBAAudAcctTypeSet", JBAAudAcctTypeSet},
    {"JBAValidateAcctCodes", JBAValidateAcctCodes},
    {"JBACancelCallback", JBACancelCallback},
    {"SecureDialogErrorDialog", SecureDialogErrorDialog},
};
