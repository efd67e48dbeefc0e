// The LAN fax phonebooks: the personal one under the installation, the shared one the user
// chooses; their records are the current generation's (kestrun/PhonebookFile.h).
#include <olderplugin/LanFaxDialogs.h>

#include <olderplugin/FaxDialogProfile.h>
#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/FileDialog.h>
#include <olderplugin/LanFax.h>

#include <basekit/Logging.h>
#include <kestrun/CorvaneLegacyDatabase.h>
#include <kestrun/CorvaneLegacyDatabaseIterator.h>
#include <kestrun/LegacyDBRecord.h>
#include <kestrun/PhonebookFile.h>
#include <uikit/GlobalDriverInfo.h>
#include <uikit/Host.h>

#include <algorithm>
#include <string>
#include <vector>

extern "C" {
// Opens the personal and shared phonebook files, lists one of them in "Fax PB List" and turns its
// selected row into recipients of the fax session. A source change or the opening of the window
// leads through a Populate function to ListPhonebook, which rereads the file, makes a new iterator
// and records which record each row shows. A pick then goes from the row through that record
// number and ParseLegacyPBEntry to a PhonebookEntry; a group is expanded member by member and may
// pause for a duplicate question. InitializePhonebooks sets the personal path, and
// ReleasePhonebooks deletes what the shared variables below own and resets the window's state.
const char* PBEntryTags = ",usg,nam,cmp,fxn,von,fxm,eml,blc,dtm,gen,";
}

namespace {

// Both paths stay null until InitializePhonebooks or SetPhonebookPath allocates them, so readers
// test for null as well as for an empty string.
std::string* sPersonalPBPath = nullptr;
std::string* sSharedPBPath = nullptr;
CorvaneLegacyDatabase* pPersonalPBDatabase = nullptr;
CorvaneLegacyDatabaseIterator* pPersonalPBIterator = nullptr;
CorvaneLegacyDatabase* pSharedPBDatabase = nullptr;
CorvaneLegacyDatabaseIterator* pSharedPBIterator = nullptr;
// Aliases of the personal or shared pair above, never owners: they are set to null when their book
// is deleted, and are not deleted themselves.
CorvaneLegacyDatabase* pCurrentPBDatabase = nullptr;
CorvaneLegacyDatabaseIterator* pCurrentPBIterator = nullptr;
// The source shown: 0 personal, 1 shared, 2 the LDAP search. SelectedRow can also put -1 here,
// which lists nothing.
int iCurrentPBType = 0;
// The source SetCurrentPBType last filled the list for; -1 matches no source, so the first real
// choice gets listed.
int iPreviousPBType = -1;
GTKObject* pPersonalPBSelectFileDialog = nullptr;
GTKObject* pSharedPBSelectFileDialog = nullptr;
// The record each row of "Fax PB List" shows (from 1), so that a record that does not parse and
// gets no row does not shift the rows after it.
std::vector<int> gRowRecords;
// Group expansion, suspended by a duplicate question.
older::PhonebookEntry oGroupMemberEntry;
// The members still to be added. While a question is open it begins with the member asked about;
// between members it begins with a comma.
std::string sPendingGroupMembers;
// True makes the next ProcessGroupMemberList call load a new list from its entry; false makes it
// go on with sPendingGroupMembers.
bool bRestartGroupMembers = true;

std::string Installation();

// A phonebook's new path closes and forgets its open database; the same path keeps it. A relative
// name is taken from the installation folder, by the listing and lumbrett alike.
void SetPhonebookPath(std::string*& path, CorvaneLegacyDatabase*& database,
                      CorvaneLegacyDatabaseIterator*& iterator, const std::string& name)
{
    // Allocating here lets a path be set before InitializePhonebooks has run.
    if (path == nullptr) path = new std::string;
    // The comparison below is made on the resolved name, so a relative and a full spelling that
    // resolve to the same file do not close an open book.
    const std::string file = kest::ResolvedPhonebookPath(Installation(), name);
    if (*path == file) return;
    *path = file;
    // The aliases must be dropped before the deletes, or a later selection would read through a
    // dead iterator. With them null, SelectedEntry returns false even if old rows are still on the
    // screen.
    if (pCurrentPBDatabase == database) {
        pCurrentPBDatabase = nullptr;
        pCurrentPBIterator = nullptr;
    }
    // The iterator was made over the database, so it goes first. Both parameters are references,
    // so the nulls below reach the owning variables, and the next Populate call sees that it has
    // to open the new file.
    delete iterator;
    delete database;
    iterator = nullptr;
    database = nullptr;
}

void Show(const char* widget, bool shown)
{
    SetWidgetPropertyByName(widget, "Visibility", nullptr, shown ? 1 : 0, 0, 0.0f);
}

void Sensitive(const char* widget, bool sensitive)
{
    SetWidgetPropertyByName(widget, "Sensitivity", nullptr, sensitive ? 1 : 0, 0, 0.0f);
}

std::string Installation()
{
    // Without driver globals the phonebook folders are looked for under the current working
    // directory.
    return pDriverGlobals != nullptr ? pDriverGlobals->getExecutableLocation() : ".";
}

int SelectedRow(const char* widget)
{
    int row = -1;
    // A widget that cannot be read counts as having no row selected, so callers need just the one
    // test for a negative row.
    if (!GetWidgetPropertyByName(widget, "Value", nullptr, 0, nullptr, &row, nullptr)) return -1;
    return row;
}

// The personal folders: the phonebook folder 0755, the users' folder a shared drop folder
// (anyone adds a file, nobody removes another's).
bool EnsurePersonalFolders()
{
    const std::string folder = Installation() + "/db/phonebook";
    // The parent folder has to exist before its "user" folder can be made; the && also skips the
    // second step when the first fails.
    return kest::EnsureFolder(folder, 0755) &&
           kest::EnsureFolder(folder + "/user", kest::kSharedDropFolderMode);
}

// Opens the personal phonebook, creating its folders and file when it has none.
bool OpenOrCreatePersonal()
{
    // Needs sPersonalPBPath allocated and filled; its callers see to that. An open book is kept,
    // so repeated calls are cheap.
    if (pPersonalPBDatabase != nullptr) return true;
    auto* database = CreateCorvaneLegacyDatabase();
    // Creation is tried when opening fails, and then only once the folders are there. The pointer
    // is published after success alone, so a failure leaves it null and the next call tries again.
    if (!kest::OpenPersonalPhonebook(*database, *sPersonalPBPath) &&
        !(EnsurePersonalFolders() && kest::CreatePersonalPhonebook(*database, *sPersonalPBPath))) {
        delete database;
        return false;
    }
    pPersonalPBDatabase = database;
    return true;
}

void ListPhonebook(CorvaneLegacyDatabase* database, CorvaneLegacyDatabaseIterator*& iterator)
{
    // Every listing shows the file as it is now: lumbrett or another user may have changed it.
    database->reopenDatabase();
    if (!database->readsToEnd()) {
        LogMessage(2, "OlderPlugin",
                   ("Damaged phonebook, listed up to the damage and never rewritten:  " +
                    database->getFileName())
                       .c_str());
    }
    // The reference replaces the owner's iterator, not a copy of the pointer. The new one is made
    // after the reopen, so that the listing and later record lookups work on the reread file.
    delete iterator;
    iterator = CreateCorvaneLegacyDatabaseIterator(database);
    pCurrentPBDatabase = database;
    pCurrentPBIterator = iterator;
    PopulatePhonebookEntryList(iterator);
}

Solent5FaxRecipient* RecipientOf(const older::PhonebookEntry& entry)
{
    // Type 1 is a person, the type serializeRecipientToDatabase stores as a user. A group never
    // comes through here as one recipient; its members do, one at a time.
    auto* recipient = older::NewFaxRecipient();
    recipient->setRecipientType(1);
    recipient->setRecipientData("RecipientName", entry.name);
    recipient->setRecipientData("RecipientFaxNumber", entry.faxNumber);
    recipient->setRecipientData("RecipientOrganization", entry.organization);
    recipient->setRecipientData("RecipientPhone", entry.phone);
    recipient->setRecipientData("RecipientEmail", entry.email);
    recipient->setRecipientData("RecipientMailbox", entry.mailbox);
    return recipient;
}

// The entry of the selected row of "Fax PB List"; false without one or when it does not parse.
bool SelectedEntry(older::PhonebookEntry& entry)
{
    const int row = SelectedRow("Fax PB List");
    // The negative test has to come before the cast: -1 as a size_t would be a huge number. The
    // size test covers rows that have no record number, as after the list was emptied.
    if (pCurrentPBIterator == nullptr || row < 0 ||
        static_cast<std::size_t>(row) >= gRowRecords.size()) {
        return false;
    }
    // The entry is cleared first because parsing fills in just the fields whose tags the record
    // has.
    older::ClearLegacyDBRecipientInfo(entry);
    // The row counts from 0 and the record from 1. With gRowRecords holding 1, 3 and 4, row 1
    // reads record 3.
    LegacyDBRecord* record = pCurrentPBIterator->getRecordN(gRowRecords[row]);
    return record != nullptr && ParseLegacyPBEntry(record, entry);
}

// The phonebook window's OK and Cancel: the summary, the search and the list emptied, hidden.
void ClosePhonebookWindow()
{
    // The summary is brought up to date on closing, so OK has to append the picks before it calls
    // this.
    if (older::FaxDialog().refreshesCoverSummary) older::fax::UpdateCoverSheetSummary();
    SetWidgetPropertyByName("Search String", "WidgetText", "", 0, 0, 0.0f);
    SetWidgetPropertyByName("Search Status", "WidgetText", "", 0, 0, 0.0f);
    if (GTKObject* view = older::FaxViewObjects().phonebook) view->clearListItems();
    // Emptied together with the list, so that no row number left over can lead to a record.
    gRowRecords.clear();
    Show("Add Rcpt From PB Window", false);
}

}  // namespace

namespace older {

bool InitializePhonebooks()
{
    // Safe to call again: allocated paths are kept, a path already set is not derived anew, and
    // OpenOrCreatePersonal returns at once for an open book.
    if (sPersonalPBPath == nullptr) sPersonalPBPath = new std::string;
    if (sSharedPBPath == nullptr) sSharedPBPath = new std::string;
    if (sPersonalPBPath->empty()) {
        if (!EnsurePersonalFolders()) return false;
        const std::string user =
            pDriverGlobals != nullptr ? pDriverGlobals->getCurrentUserName() : "";
        // The name becomes the file's: one that would name another place, a hidden file or
        // none at all (or that another user's name would also become) gives no phonebook.
        const bool fit =
            !user.empty() && user[0] != '.' && std::none_of(user.begin(), user.end(), [](char c) {
                // The cast matters where char is signed: the byte 0xC3 of a UTF-8 name would be
                // -61, below 0x20, and a name with accents would be refused.
                return c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
            });
        if (!fit) {
            LogMessage(2, "OlderPlugin",
                       "InitializeFaxComponent() - the user name cannot name a personal "
                       "phonebook; none is opened");
            // The path stays empty, so PopulatePersonalPBEntries does nothing until a file is
            // chosen in the dialog.
            return false;
        }
        *sPersonalPBPath = Installation() + "/db/phonebook/user/" + user + ".zdb";
        SetWidgetPropertyByName("LanFax Personal PB Name", "Value", sPersonalPBPath->c_str(), 0, 0,
                                0.0f);
    }
    return OpenOrCreatePersonal();
}

PhonebookEntry& ClearLegacyDBRecipientInfo(PhonebookEntry& entry)
{
    // Assigning a fresh entry resets every field at once, including ones added to PhonebookEntry
    // later.
    entry = PhonebookEntry{};
    return entry;
}

CorvaneLegacyDatabase* PersonalPhonebook()
{
    // Null until the book is open. The database stays owned here, and a new personal path or
    // ReleasePhonebooks deletes it, so the pointer should not be kept across either.
    return pPersonalPBDatabase;
}

void ReleasePhonebooks()
{
    // Iterators go before the databases they were made over. Deleting a null pointer does nothing,
    // so books that were never opened need no test.
    delete pPersonalPBIterator;
    delete pSharedPBIterator;
    delete pPersonalPBDatabase;
    delete pSharedPBDatabase;
    delete sPersonalPBPath;
    delete sSharedPBPath;
    // The current pair is just set to null here: it pointed at objects already deleted above.
    pPersonalPBIterator = pSharedPBIterator = pCurrentPBIterator = nullptr;
    pPersonalPBDatabase = pSharedPBDatabase = pCurrentPBDatabase = nullptr;
    sPersonalPBPath = sSharedPBPath = nullptr;
    // The file dialogs belong to the windows of the host they were made in.
    delete pPersonalPBSelectFileDialog;
    delete pSharedPBSelectFileDialog;
    pPersonalPBSelectFileDialog = pSharedPBSelectFileDialog = nullptr;
    iCurrentPBType = 0;
    // Back to -1, so that the first SetCurrentPBType after a new start fills the list even for the
    // source shown last.
    iPreviousPBType = -1;
    gRowRecords.clear();
    sPendingGroupMembers.clear();
    bRestartGroupMembers = true;
}

void SetSharedPhonebookPath(const std::string& path)
{
    // Records the path and closes the old book; the new file is opened by PopulateSharedPBEntries
    // when it is to be listed.
    SetPhonebookPath(sSharedPBPath, pSharedPBDatabase, pSharedPBIterator, path);
}

int CurrentPhonebookSource()
{
    return iCurrentPBType;
}

void SetCurrentPhonebookSource(int source)
{
    // Changes the number alone. The current database and iterator follow when the window opens or
    // SetCurrentPBType runs.
    iCurrentPBType = source;
}

}  // namespace older

bool Solent5FaxRecipient::serializeRecipientToDatabase(CorvaneLegacyDatabase* database)
{
    // A recipient of any other type is not written, and the caller gets false.
    switch (type_) {
        case 1:
            return serializeUserToDatabase(database);
        case 2:
            return serializeGroupToDatabase(database);
        default:
            return false;
    }
}

bool Solent5FaxRecipient::serializeUserToDatabase(CorvaneLegacyDatabase* database)
{
    // The key is the name behind a type letter: a person "ann" is stored as "uann", a group "ann"
    // as "gann", so the two do not collide. ProcessGroupMemberList builds the same "u" key to find
    // a member.
    return kest::SavePhonebookEntry(
        database, "u" + text("RecipientName"),
        kest::UserEntryValue(text("RecipientName"), text("RecipientFaxNumber"),
                             text("RecipientOrganization"), text("RecipientPhone"),
                             text("RecipientEmail"), dialect_->recordLineEnd,
                             dialect_->recordKeepsMailbox ? text("RecipientMailbox") : ""));
}

bool Solent5FaxRecipient::serializeGroupToDatabase(CorvaneLegacyDatabase* database)
{
    // A group record holds its member list and no copies of the members' numbers; those are looked
    // up when the group is added to a fax.
    return kest::SavePhonebookEntry(
        database, "g" + text("RecipientName"),
        kest::GroupEntryValue(text("GroupMemberList"), dialect_->recordLineEnd));
}

bool ParseLegacyPBEntry(const LegacyDBRecord* record, older::PhonebookEntry& entry)
{
    // Fields whose tags the record lacks keep their old values, so the entry has to be new or
    // cleared before the call.
    return kest::ReadPhonebookBlocks(record, [&](const std::string& tag, const std::string& text) {
        // The cases are positions in PBEntryTags: the empty piece before the leading comma is 0,
        // so "usg" is 1, "fxn" is 4 and "gen" is 10. A tag inserted in the middle of the list
        // would shift every case after it.
        switch (GetTokenNum(PBEntryTags, tag.c_str(), ',', true)) {
            case 1:  // usg
                entry.type = 1;
                break;
            case 2:
                entry.name = text;
                break;
            case 3:
                entry.organization = text;
                break;
            case 4:
                entry.faxNumber = text;
                break;
            case 5:
                entry.phone = text;
                break;
            case 6:
                entry.mailbox = text;
                break;
            case 7:
                entry.email = text;
                break;
            case 8:
                entry.blc = text;
                break;
            case 10:  // gen
                entry.type = 2;
                // A group's name comes from its key without the type letter: "gteam" gives "team".
                // The test for an empty key keeps the pointer from going past the terminating
                // zero.
                entry.name = record->key != nullptr && *record->key ? record->key + 1 : "";
                entry.members = kest::PhonebookGroupMembers(text);
                break;
            default:  // dtm and tags outside the list
                break;
        }
    });
}

void PopulatePhonebookEntryList(CorvaneLegacyDatabaseIterator* iterator)
{
    GTKObject* view = older::FaxViewObjects().phonebook;
    // Cleared even when there is no list widget, so the row numbers never describe an earlier
    // listing.
    gRowRecords.clear();
    if (view == nullptr) return;
    view->clearListItems();
    view->value = -1;
    if (iterator == nullptr) return;
    int number = 0;
    for (LegacyDBRecord* record = iterator->getNextRecord(true); record != nullptr;
         record = iterator->getNextRecord(false)) {
        // Counts every record, with or without a row. If the second of three does not parse,
        // gRowRecords becomes 1, 3.
        ++number;
        if (AddPBEntryToList(view, record)) gRowRecords.push_back(number);
    }
}

// True means exactly one row was added; PopulatePhonebookEntryList relies on this to keep
// gRowRecords in step with the list.
bool AddPBEntryToList(GTKObject* view, const LegacyDBRecord* record)
{
    older::PhonebookEntry entry;
    if (view == nullptr || !ParseLegacyPBEntry(record, entry)) return false;
    // A record that is neither a person nor a group gets no row.
    if (entry.type != 1 && entry.type != 2) return false;
    const FaxDialogProfile& profile = older::FaxDialog();
    // Six cells, 0 to 5. The profile's two column numbers have to stay within them, since the
    // index is not checked, and outside 2 to 5 where the details are shown, or they would be
    // overwritten.
    std::vector<std::string> cells(6);
    if (entry.type == 1) {
        cells[profile.nameColumn] = entry.name;
        cells[profile.numberColumn] = entry.faxNumber;
        if (profile.phonebookRowDetails) {
            cells[2] = entry.organization;
            cells[3] = entry.phone;
            cells[4] = entry.email;
            cells[5] = entry.mailbox;
        }
    } else {
        // The brackets mark a group, as in "[team]". Its number cell stays empty, because a group
        // has no number of its own.
        cells[profile.nameColumn] = "[" + entry.name + "]";
    }
    older::AddListRow(*view, cells, profile.fullListRows);
    return true;
}

void PopulatePersonalPBEntries()
{
    if (sPersonalPBPath == nullptr || sPersonalPBPath->empty()) return;
    // After a new path was chosen the database is null, so this is where the new file gets opened.
    if (!OpenOrCreatePersonal()) return;
    ListPhonebook(pPersonalPBDatabase, pPersonalPBIterator);
}

void PopulateSharedPBEntries()
{
    if (sSharedPBPath == nullptr || sSharedPBPath->empty()) return;
    if (pSharedPBDatabase == nullptr) {
        auto* database = CreateCorvaneLegacyDatabase();
        // When the file does not open, the pointer stays null, so the next listing tries again.
        if (!kest::OpenPhonebook(*database, *sSharedPBPath, false)) {
            delete database;
            return;
        }
        pSharedPBDatabase = database;
    }
    ListPhonebook(pSharedPBDatabase, pSharedPBIterator);
}

void SetCurrentPBInfo(int source)
{
    // Any other source, such as the LDAP search, leaves the current pair as it was.
    if (source == 0) {
        pCurrentPBDatabase = pPersonalPBDatabase;
        pCurrentPBIterator = pPersonalPBIterator;
    } else if (source == 1) {
        pCurrentPBDatabase = pSharedPBDatabase;
        pCurrentPBIterator = pSharedPBIterator;
    }
}

void SetCurrentPBType()
{
    // The combo box shows the source (its feature, where the plugin defines one, follows it).
    iCurrentPBType = SelectedRow("Current PB Type");
    GTKObject* view = older::FaxViewObjects().phonebook;
    // Choosing the same source again does not reread the file. Without a list widget the previous
    // source is not updated, so a later call still does the listing.
    if (iCurrentPBType == iPreviousPBType || view == nullptr) return;
    view->clearListItems();
    gRowRecords.clear();
    iPreviousPBType = iCurrentPBType;
    SetWidgetPropertyByName("Search String", "WidgetText", "", 0, 0, 0.0f);
    // Done before the listing, so that a book that fails to open leaves the current pair null
    // instead of pointing at the other source's book.
    SetCurrentPBInfo(iCurrentPBType);
    if (iCurrentPBType == 0 || iCurrentPBType == 1) {
        if (iCurrentPBType == 0) {
            PopulatePersonalPBEntries();
        } else {
            PopulateSharedPBEntries();
        }
        for (const char* widget :
             {"Search String", "Search Button", "Search Label", "Search Status", "Add Button2"})
            Show(widget, false);
        Show("Add Button", true);
    } else if (iCurrentPBType == 2) {
        // The LDAP source has no file to list: the search controls appear, and "Add Button2" takes
        // the place of "Add Button".
        Show("Search String", true);
        Show("Search Button", true);
        Show("Search Label", true);
        SetWidgetPropertyByName("Search Status", "WidgetText", "", 0, 0, 0.0f);
        Show("Search Status", true);
        Show("Add Button2", true);
        Show("Add Button", false);
        SynchronizeLDAPConnection();
    }
}

void InvokePersonalSelectFileDialog()
{
    older::OpenFileDialog({pPersonalPBSelectFileDialog, "PersonalPBSelectFileDialog", "Load...",
                           PersonalSelectFileDialogOk, PersonalSelectFileDialogCancel,
                           "Lan Fax Window", Installation() + "/db/phonebook/user/*.zdb"});
}

void InvokeSharedSelectFileDialog()
{
    older::OpenFileDialog({pSharedPBSelectFileDialog, "SharedPBSelectFileDialog", "Load...",
                           SharedSelectFileDialogOk, SharedSelectFileDialogCancel, "Lan Fax Window",
                           Installation() + "/db/phonebook/*.zdb"});
}

void PersonalSelectFileDialogOk()
{
    std::string file;
    // Without a chosen file the path and the open book stay as they are; the dialog is hidden
    // either way.
    if (older::ChosenFile("PersonalPBSelectFileDialog", file)) {
        SetWidgetPropertyByName("LanFax Personal PB Name", "Value", file.c_str(), 0, 0, 0.0f);
        // The next listing opens the new file (through the owner and link checks).
        SetPhonebookPath(sPersonalPBPath, pPersonalPBDatabase, pPersonalPBIterator, file);
    }
    Show("PersonalPBSelectFileDialog", false);
}

void PersonalSelectFileDialogCancel()
{
    Show("PersonalPBSelectFileDialog", false);
}

void SharedSelectFileDialogOk()
{
    std::string file;
    if (older::ChosenFile("SharedPBSelectFileDialog", file)) {
        SetWidgetPropertyByName("LanFax Shared PB Name", "Value", file.c_str(), 0, 0, 0.0f);
        older::SetSharedPhonebookPath(file);
    }
    Show("SharedPBSelectFileDialog", false);
}

void SharedSelectFileDialogCancel()
{
    Show("SharedPBSelectFileDialog", false);
}

void older::fax::ShowAddRcptFromPBDialog()
{
    Show("Add Rcpt From PB Window", true);
    Sensitive("Cur Rcpt Remove Button", false);
    Sensitive("Cur Rcpt Prop Button", false);
    // A book may have been closed by a new path since the window was last shown, so the current
    // pair is taken afresh before the listing.
    SetCurrentPBInfo(iCurrentPBType);
    if (iCurrentPBType == 0) PopulatePersonalPBEntries();
    if (iCurrentPBType == 1) PopulateSharedPBEntries();
    // Notes the window's settings, which Cancel puts back through PutBackDialog.
    older::RememberDialog("Add Rcpt From PB Window", nullptr);
}

void older::fax::SelectPBFaxRecipient()
{
    const bool selected = SelectedRow("Fax PB List") >= 0;
    // Both buttons are set, although the source decides which one is visible, so a change of
    // source need not work this out again.
    Sensitive("Add Button", selected);
    Sensitive("Add Button2", selected);
}

void older::fax::AddFaxRecipientFromGroup()
{
    // Takes its member from oGroupMemberEntry rather than a parameter, because the answer to a
    // duplicate question arrives in a callback that carries just the response.
    if (pFaxSession == nullptr ||
        older::LeftOutForDialFields(oGroupMemberEntry.name, oGroupMemberEntry.faxNumber,
                                    oGroupMemberEntry.mailbox))
        return;
    pFaxSession->addFaxRecipient(RecipientOf(oGroupMemberEntry), true);
}

void ProcessGroupMemberList(const older::PhonebookEntry* entry)
{
    // The list is copied, since the caller's entry is gone by the time a question is answered. A
    // resumed call passes null and skips this.
    if (bRestartGroupMembers) {
        sPendingGroupMembers = entry != nullptr ? entry->members : "";
        bRestartGroupMembers = false;
    }
    while (!sPendingGroupMembers.empty()) {
        // Drops everything through the first comma. From ",ann,bob," this leaves "ann,bob,", the
        // key becomes "uann", and the erase at the end of the round leaves ",bob,". After "bob" a
        // single comma remains, which this turns into an empty string, and the loop ends. A name
        // without a comma after it is not read.
        sPendingGroupMembers.erase(0, sPendingGroupMembers.find(',') + 1);
        const std::size_t comma = sPendingGroupMembers.find(',');
        if (sPendingGroupMembers.empty() || comma == std::string::npos) break;
        const std::string key = "u" + sPendingGroupMembers.substr(0, comma);
        LegacyDBRecord* record = pCurrentPBIterator != nullptr
                                     ? pCurrentPBIterator->getRecordByKey(key.c_str())
                                     : nullptr;
        // Cleared for each member, so that one without, say, a mailbox does not take over the
        // previous member's.
        older::ClearLegacyDBRecipientInfo(oGroupMemberEntry);
        // A member whose number or mailbox the device would misread is left out (with a
        // message) before any question about it.
        if (record != nullptr && ParseLegacyPBEntry(record, oGroupMemberEntry) &&
            !older::LeftOutForDialFields(oGroupMemberEntry.name, oGroupMemberEntry.faxNumber,
                                         oGroupMemberEntry.mailbox)) {
            if (older::TestForDuplicateRecipient(DupAddPBGroupResponseCB, oGroupMemberEntry.name,
                                                 oGroupMemberEntry.faxNumber)) {
                // Stops with the member still at the front of the list and bRestartGroupMembers
                // false; DupAddPBGroupResponseCB removes that member and resumes the loop.
                return;
            }
            older::fax::AddFaxRecipientFromGroup();
        }
        // Keeps the comma, which the next round's first erase expects. Members that were not found
        // or were left out are removed here too, so the loop moves on.
        sPendingGroupMembers.erase(0, comma);
        if (pFaxSession != nullptr) pFaxSession->updatePBEntryList(3);
    }
    bRestartGroupMembers = true;
}

void DupAddPBGroupResponseCB(int response)
{
    // Any answer but -8 skips this member and still goes on with the rest of the group.
    if (response == -8) older::fax::AddFaxRecipientFromGroup();
    // The answered question is closed before the expansion resumes, because the next member may
    // bring up a question of its own.
    CloseCurrentPopupDialog();
    sPendingGroupMembers.erase(0, sPendingGroupMembers.find(','));
    if (pFaxSession != nullptr) pFaxSession->updatePBEntryList(3);
    ProcessGroupMemberList(nullptr);
}

void older::fax::AddFaxRecipientFromPB()
{
    older::PhonebookEntry entry;
    // Reads the selected row again instead of taking an entry, so it can also be called from the
    // duplicate answer, which has none to pass.
    if (pFaxSession == nullptr || !SelectedEntry(entry)) return;
    if (entry.type == 1) {
        if (older::LeftOutForDialFields(entry.name, entry.faxNumber, entry.mailbox)) return;
        pFaxSession->addFaxRecipient(RecipientOf(entry), true);
    } else if (entry.type == 2) {
        ProcessGroupMemberList(&entry);
    }
    pFaxSession->updatePBEntryList(3);
}

void DupAddPBRcptResponseCB(int response)
{
    if (response == -8) older::fax::AddFaxRecipientFromPB();
    CloseCurrentPopupDialog();
}

void older::fax::AddFaxRecipientFromPBTest()
{
    // Abandons an expansion left waiting at a question; otherwise a newly picked group would
    // continue the old group's members.
    bRestartGroupMembers = true;
    older::PhonebookEntry entry;
    if (!SelectedEntry(entry)) return;
    // A group is not checked here, since it has no number of its own; ProcessGroupMemberList
    // checks each member instead.
    if (entry.type == 1 && older::LeftOutForDialFields(entry.name, entry.faxNumber, entry.mailbox))
        return;
    if (older::TestForDuplicateRecipient(DupAddPBRcptResponseCB, entry.name, entry.faxNumber))
        return;
    older::fax::AddFaxRecipientFromPB();
}

void older::fax::AddRcptFromPBDialogOk()
{
    // The picks are appended before the window closes, so that the cover summary refreshed there
    // takes them in.
    if (pFaxSession != nullptr) pFaxSession->appendTmpFaxRecipientList();
    ClosePhonebookWindow();
}

// Cancel drops the picks and puts back the phonebook the window showed as it opened: the source
// the next opening lists.
void older::fax::AddRcptFromPBDialogCancel()
{
    if (pFaxSession != nullptr) {
        pFaxSession->removeAllFaxRecipients(3);
        pFaxSession->updatePBEntryList(3);
    }
    older::PutBackDialog("Add Rcpt From PB Window", nullptr);
    // Has to follow PutBackDialog, because it reads the source from the combo box that was just
    // put back.
    SetCurrentPBType();
    ClosePhonebookWindow();
}

namespace {

// lumbrett on the book the window lists; without a name it opens the user's own.
void EditPhonebook(const std::string* path, const char* caller)
{
    std::vector<std::string> arguments{"-FP"};
    // With the file "a.zdb" the arguments are "-FP" and "a.zdb". What the tool changes shows up at
    // the next listing, which rereads the file.
    if (path != nullptr && !path->empty()) arguments.push_back(*path);
    kest::RunPhonebookTool(Installation(), arguments, caller);
}

}  // namespace

void OpenPersonalPB()
{
    EditPhonebook(sPersonalPBPath, "OpenPersonalPB");
}

void OpenSharedPB()
{
    EditPhonebook(sSharedPBPath, "OpenSharedPB");
}
