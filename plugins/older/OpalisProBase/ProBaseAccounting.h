// What libOpalisProBase's print road and settings ask of its job accounting.
#pragma once

#include <string>

namespace older::probase {

// The Print button's accounting step: reads the accounting system from "JBAEnabled"; while the
// codes are not ready, takes the defaults or opens the accounting dialog (whose OK presses Print
// again). True when the job may go on.
bool AccountingAllowsPrinting();
// The accounting ticket lines once the codes are ready; null before.
const std::string* AccountingTicket();
// The accounting system (0 none, 1 standard, 2 network) as last read.
int AccountingSystem();
// The check of an ID entry: an error text (empty text for none) or nothing.
bool CheckAccountingID(const char* widget, bool optional, std::string& error);
// The set-up page's accounting block as its features stand (the default codes' entries or the
// prompt's choices, the account type, the masked entries), where the window has it: a loaded file
// shows it as the user's choices do.
void ShowTheAccounting();

}  // namespace older::probase
