// The first line's LAN fax callbacks (bound by name from the LAN fax window definition), its
// phonebooks and its LDAP directory.
#pragma once

#include <uikit/Host.h>

#include <string>

class CorvaneLegacyDatabase;

namespace older {

// Reads the name and number entries (either may be null) into the texts; a refused text empties
// its entry. With `required`, an empty one shows the error window with its message. False when
// the error window was shown.
bool ValidateFaxEntry(const char* nameWidget, const char* numberWidget, std::string& name,
                      std::string& number, bool required);
// True when the question about a duplicate is up (its response continues); false when the
// recipient is no duplicate or duplicates are added without asking.
bool TestForDuplicateRecipient(PopupResponse response, const std::string& name,
                               const std::string& number);

// The personal phonebook's folders, path and database (start-up of the fax component).
bool InitializePhonebooks();
// The open personal phonebook; null while none is open.
CorvaneLegacyDatabase* PersonalPhonebook();

// The LDAP server ("host:port") and search root the printer names; false while there is none.
bool LDAPServerFromPrinter(std::string& server, std::string& searchRoot);

}  // namespace older

extern "C" {
void M5LanFaxDialogOk();
void M5FaxDialogCancel();
void M5ShowFaxRecipientDialog();
void M5CancelFaxRecipientDialog();
void M5HideFaxRecipientErrorDialog();
bool M5AddFaxRecipient();
void M5AddFaxRecipientTest();
void DupAddRcptResponseCB(int response);
void M5SelectFaxRecipient();
void M5EditFaxRecipient();
void M5UpdateCoverSheetSummary();
bool SynchronizeLDAPConnection();
void DisableLDAP();
}
