// What libOpalisProBase's print road and settings ask of its job accounting. The accounting
// routines hand their answers over with SetAccountingHooks when the library starts; without them
// accounting is off (system 0, no ticket, every job may go on).
#pragma once

#include <string>

namespace older::probase {

struct AccountingHooks {
    // The Print button's accounting step: reads the accounting system from "JBAEnabled"; while
    // the codes are not ready, takes the defaults or opens the accounting dialog (whose OK presses
    // Print again). True when the job may go on.
    bool (*allowsPrinting)() = nullptr;
    // The accounting ticket lines once the codes are ready; null before.
    const std::string* (*ticket)() = nullptr;
    // The accounting system (0 none, 1 standard, 2 network) as last read.
    int (*system)() = nullptr;
    // The check of an ID entry (ValidateJBAID): true with the checker's text when it fails.
    bool (*idFails)(const char* widget, bool optional, std::string& error) = nullptr;
};
void SetAccountingHooks(const AccountingHooks& hooks);

bool AccountingAllowsPrinting();
const std::string* AccountingTicket();
int AccountingSystem();
bool CheckAccountingID(const char* widget, bool optional, std::string& error);

}  // namespace older::probase
