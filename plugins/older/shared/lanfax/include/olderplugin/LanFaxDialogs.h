// The first line's LAN fax callbacks (bound by name from the LAN fax window definition), its
// phonebooks and its LDAP directory.
#pragma once

#include <uikit/Host.h>

#include <string>

class CorvaneLegacyDatabase;
class CorvaneLegacyDatabaseIterator;
class GTKObject;
struct LegacyDBRecord;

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

// One phonebook entry as read from its record (type 0 none, 1 a person, 2 a group).
struct PhonebookEntry {
    int type = 0;
    std::string name, organization, faxNumber, phone, email, blc, mailbox;
    std::string members;  // a group's member names: ",Sales,Office,"
};
// Empties an entry before another record is read into it: type 0, every text empty.
PhonebookEntry& ClearLegacyDBRecipientInfo(PhonebookEntry& entry);

// Forgets the phonebooks, their paths and the listing (the next start-up begins afresh).
void ReleasePhonebooks();
// The shared phonebook the user chose; a new one closes the one open.
void SetSharedPhonebookPath(const std::string& path);
// The source of "Current PB Type": 0 personal, 1 shared, 2 LDAP.
int CurrentPhonebookSource();
void SetCurrentPhonebookSource(int source);

// The LDAP server ("host:port") and search root the printer names; false while there is none.
// The printer names them in its status section "qzuSvcMonServiceDetailTableLDAP" (value 0 the
// server, value 1 the root); until the status session reads it only a test gives one.
bool LDAPServerFromPrinter(std::string& server, std::string& searchRoot);
// Gives the directory directly (tests); null forgets it.
void SetLDAPServerForTesting(const char* server, const char* searchRoot);
// "(sn=" + the text with RFC 4515 escapes + "*)".
std::string LDAPSurnameFilter(const std::string& text);
// The "Search Status" text for a search that found `count` entries with that result code;
// "" for more than 999 without the size limit code (4).
std::string LDAPSearchStatus(int count, int resultCode);
// Runs one surname search in the directory and fills "Fax PB List"; false without an answer.
bool PerformLDAPSearch(const std::string& text);
// Forgets the directory session (the next set-up makes a new one).
void ReleaseLDAPSession();
// The fax window was opened with a printer status session.
bool FaxDialogShownWithStatus();

}  // namespace older

// The phonebook entry under its record-format name.
using LegacyDBRecipient = older::PhonebookEntry;

// The phonebook records: each field of the record read into the entry (true also for none);
// false when a field lacks its end marker.
bool ParseLegacyPBEntry(const LegacyDBRecord* record, older::PhonebookEntry& entry);
// One row of "Fax PB List" for the record; false (no row) when it does not parse.
bool AddPBEntryToList(GTKObject* view, const LegacyDBRecord* record);
void PopulatePhonebookEntryList(CorvaneLegacyDatabaseIterator* iterator);
void PopulatePersonalPBEntries();
void PopulateSharedPBEntries();
// 0 makes the personal phonebook current, 1 the shared one; other values change nothing.
void SetCurrentPBInfo(int source);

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
void M5RemoveFaxRecipientTest();
void M5RemoveSingleFaxRecipientTest();
void RemoveSingleRcptResponseCB(int response);
void M5RemoveSingleFaxRecipient();
// Several recipients: the selected rows of the recipient view (no widget of the window asks).
void M5RemoveMultipleFaxRecipientsTest(int count);
void RemoveMultipleRcptsResponseCB(int response);
void M5RemoveMultipleFaxRecipients();
void M5RemoveAllFaxRecipients();
void M5RemoveTmpFaxRecipientTest();
void RemoveTmpRcptResponseCB(int response);
void M5RemoveTmpFaxRecipient();
void M5SelectTmpFaxRecipient();
void M5SaveEntry();
void M5SaveGroup();
void M5SaveGroupOk();
void M5SaveGroupCancel();
void SetCurrentPBType();
void M5ShowAddRcptFromPBDialog();
void M5SelectPBFaxRecipient();
void M5AddFaxRecipientFromPBTest();
void DupAddPBRcptResponseCB(int response);
void M5AddFaxRecipientFromPB();
void DupAddPBGroupResponseCB(int response);
void M5AddFaxRecipientFromGroup();
void M5AddRcptFromPBDialogOk();
void M5AddRcptFromPBDialogCancel();
void OpenPersonalPB();
void OpenSharedPB();
// Adds a group's members one by one; a duplicate question suspends the walk (null continues it).
void ProcessGroupMemberList(const older::PhonebookEntry* entry);
// Remembers the cover sheet setup's features for its Cancel.
void SaveFaxCoverSheetSetupDialogOption();
void M5ShowFaxCoverSheetSetupDialog();
void M5FaxCoverSheetSetupDialogOk();
void M5FaxCoverSheetSetupDialogCancel();
void M5ShowPreferencesDialog();
void M5ClosePreferencesDialog();
void LanFaxPrefsTabDefaults();
void M5LanFaxPreferencesCB();
void M5FaxRcptPropsCancel();
void M5ViewPBRcptProperties();
void M5FaxRcptPropsOk();
void LDAPInfoClose();
void M5AddFaxRecLDAP();
void PBSearch();
void LDAPMoreInfoCB();
void InvokePersonalSelectFileDialog();
void PersonalSelectFileDialogCancel();
void PersonalSelectFileDialogOk();
void InvokeSharedSelectFileDialog();
void SharedSelectFileDialogCancel();
void SharedSelectFileDialogOk();
}
