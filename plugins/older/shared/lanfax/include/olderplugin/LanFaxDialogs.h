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

// A choice of the fax window: the option index of the feature, or, where the plugin defines no
// such feature (the thin models that load liblanfax), what the window's widget of that name shows;
// `fallback` when neither exists. A spin box gives its number the same way.
int FaxWindowChoice(const char* feature, int fallback);
int FaxWindowNumber(const char* feature, int fallback);

// Reads the name and number entries (either may be null) into the texts; a refused text empties
// its entry. With `required`, an empty one shows the error window with its message. False when
// the error window was shown.
bool ValidateFaxEntry(const char* nameWidget, const char* numberWidget, std::string& name,
                      std::string& number, bool required);
// The check every fax number and mailbox gets, typed or taken from a phonebook row or a directory
// result: only the characters of a typed number (ValidatePhoneNumber with the window's
// separators), since the device reads others (braces above all) as fields of its dial string.
// Empty texts pass. An entry that fails is not added: `LeftOutForDialFields` logs it and tells the
// user in a message, and answers true.
bool DialFieldsAllowed(const std::string& number, const std::string& mailbox);
bool LeftOutForDialFields(const std::string& name, const std::string& number,
                          const std::string& mailbox);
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
// The server of a printer's directory text that names it before its fourth "." (host or address,
// a port at most); false, logged, for a text with fewer dots or anything else before it.
bool LDAPServerBeforeFourthDot(const std::string& text, std::string& server);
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
// Once the fax windows are built: the controls of the two pages' Defaults that no feature's
// default reaches keep the values they start with, which those Defaults put back.
void KeepFaxPagesAsBuilt();

namespace older::fax {

// The routines behind the callbacks of both lines (FaxEntryPoints.def gives their names).
#define FAX_ENTRY(Routine, FirstLine, Library) void Routine();
#define FAX_FIRSTLINE(Routine, Name) void Routine();
#define FAX_LIBRARY(Routine, Name) void Routine();
#define FAX_ADD_RECIPIENT(FirstLine, Library) bool AddFaxRecipient();
// Several recipients: the selected rows of the recipient view.
#define FAX_REMOVE_ROWS(FirstLine, Library) void RemoveMultipleFaxRecipientsTest(int count);
#include <olderplugin/FaxEntryPoints.def>
#undef FAX_ENTRY
#undef FAX_FIRSTLINE
#undef FAX_LIBRARY
#undef FAX_ADD_RECIPIENT
#undef FAX_REMOVE_ROWS

}  // namespace older::fax

// The callbacks under the names the host binds.
extern "C" {
#define FAX_ENTRY(Routine, FirstLine, Library) \
    void FirstLine();                          \
    void Library();
#define FAX_FIRSTLINE(Routine, Name) void Name();
#define FAX_LIBRARY(Routine, Name) void Name();
#define FAX_ADD_RECIPIENT(FirstLine, Library) \
    bool FirstLine();                         \
    bool Library();
#define FAX_REMOVE_ROWS(FirstLine, Library) \
    void FirstLine(int count);              \
    void Library(int count);
#include <olderplugin/FaxEntryPoints.def>
#undef FAX_ENTRY
#undef FAX_FIRSTLINE
#undef FAX_LIBRARY
#undef FAX_ADD_RECIPIENT
#undef FAX_REMOVE_ROWS
}

extern "C" {
void DupAddRcptResponseCB(int response);
bool SynchronizeLDAPConnection();
void DisableLDAP();
void RemoveSingleRcptResponseCB(int response);
void RemoveMultipleRcptsResponseCB(int response);
void RemoveTmpRcptResponseCB(int response);
void SetCurrentPBType();
void DupAddPBRcptResponseCB(int response);
void DupAddPBGroupResponseCB(int response);
void OpenPersonalPB();
void OpenSharedPB();
// Adds a group's members one by one; a duplicate question suspends the walk (null continues it).
void ProcessGroupMemberList(const older::PhonebookEntry* entry);
// Remembers the cover sheet setup's features for its Cancel.
void SaveFaxCoverSheetSetupDialogOption();
void LanFaxOptionsTabDefaults();
void LanFaxPrefsTabDefaults();
void LDAPInfoClose();
void PBSearch();
void LDAPMoreInfoCB();
void InvokePersonalSelectFileDialog();
void PersonalSelectFileDialogCancel();
void PersonalSelectFileDialogOk();
void InvokeSharedSelectFileDialog();
void SharedSelectFileDialogCancel();
void SharedSelectFileDialogOk();
}
