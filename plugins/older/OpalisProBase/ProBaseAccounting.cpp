#include "ProBaseAccounting.h"

namespace older::probase {

namespace {

AccountingHooks gHooks;

}  // namespace

void SetAccountingHooks(const AccountingHooks& hooks)
{
    gHooks = hooks;
}

bool AccountingAllowsPrinting()
{
    return gHooks.allowsPrinting == nullptr || gHooks.allowsPrinting();
}

const std::string* AccountingTicket()
{
    return gHooks.ticket != nullptr ? gHooks.ticket() : nullptr;
}

int AccountingSystem()
{
    return gHooks.system != nullptr ? gHooks.system() : 0;
}

bool CheckAccountingID(const char* widget, bool optional, std::string& error)
{
    return gHooks.idFails != nullptr && gHooks.idFails(widget, optional, error);
}

}  // namespace older::probase
