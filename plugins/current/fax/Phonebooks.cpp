/*
 * Opens, lists and parses the personal and the shared phonebook, fills the list boxes that show
 * their entries and the session's recipients, and starts the external phonebook tool. A populate
 * function opens its database on first need and passes it to listPhonebook, which rereads the
 * file, makes a new iterator and sets the current pair of globals. The dialogs then look up the
 * selected row through that pair, so list and iterator have to belong to the same book. The
 * databases stay open between listings, until a changed name or ReleasePhonebooks drops them.
 */
#include <productplugin/Phonebooks.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>
#include <basekit/Utilities.h>
#include <features/CoreFeature.h>
#include <features/FeatureAPI.h>
#include <kestrun/CorvaneLegacyDatabase.h>
#include <kestrun/CorvaneLegacyDatabaseIterator.h>
#include <kestrun/LegacyDBRecord.h>
#include <productplugin/DynamicGroups.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/PhonebookNames.h>
#include <productplugin/PluginContext.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/RecipientListControls.h>
#include <productplugin/Solent5Fax.h>

// The position in this table is the case number in ParseLegacyPBEntry, so "fxn" is case 5. Moving
// or inserting a tag means renumbering the cases.
const char* const pPBEntryTags[10] = {"blc", "cmp", "dtm", "eml", "fxm",
                                      "fxn", "gen", "nam", "usg", "von"};

int CurrentPBType = 0;
// The book last listed. The start value -1 equals neither book type, so the first switch to either
// one lists it.
int LastPBType = -1;
// The book now shown. This pair only borrows one of the pairs below or the personal database, and
// is never deleted through these names.
CorvaneLegacyDatabase* pCurrentPBDatabase = nullptr;
CorvaneLegacyDatabaseIterator* pCurrentPBIterator = nullptr;
CorvaneLegacyDatabaseIterator* pPersonalPBIterator = nullptr;
CorvaneLegacyDatabase* pSharedPBDatabase = nullptr;
CorvaneLegacyDatabaseIterator* pSharedPBIterator = nullptr;
// Set when the preferences rename the personal book on a model that names it only once renamed;
// OpenPersonalPB then passes the path to the tool.
bool PersonalPBNameChanged = false;

namespace {

void logFeature(std::string text)
{
    LogStringMessage(2, kest::kModuleDriverFeature, text);
}

// One list box row: the six columns of that prefix.
std::map<std::string, std::string> row(const std::string& prefix, const std::string& faxNumber,
                                       const std::string& name,
                                       const std::string& organization = {},
                                       const std::string& phone = {}, const std::string& email = {},
                                       const std::string& mailbox = {})
{
    // The prefix selects the list box: "TempListBox" gives the columns "TempListBoxFaxNumber",
    // "TempListBoxName" and so on.
    return {{prefix + "FaxNumber", faxNumber},
            {prefix + "Name", name},
            {prefix + "Organization", organization},
            {prefix + "Phone", phone},
            {prefix + "Email", email},
            {prefix + "Mailbox", mailbox}};
}

std::string text(const char* value)
{
    // Building a std::string from a null pointer is undefined, so a missing field becomes an empty
    // one here.
    return value ? value : "";
}

void runPhonebookTool(const char* caller, const std::vector<std::string>& arguments)
{
    kest::RunPhonebookTool(kest::DriverExecutablePath(), arguments, caller);
}

// The iterator parameter is a reference to the book's own global, so the replacement is stored
// there too. Callers pass a database that is not null.
void listPhonebook(CorvaneLegacyDatabase* database, CorvaneLegacyDatabaseIterator*& iterator)
{
    // Every listing shows the file as it is now: lumbrett or another driver may have changed it.
    database->reopenDatabase();
    // Damage is only logged; the listing goes on.
    if (!database->readsToEnd()) {
        std::string text = "Damaged phonebook, listed up to the damage and never rewritten:  " +
                           database->getFileName();
        LogStringMessage(2, kest::kModuleProductPlugin, text);
    }
    // The old iterator may also be the current one. Nothing reads through it before
    // pCurrentPBIterator is set below.
    delete iterator;
    iterator = CreateCorvaneLegacyDatabaseIterator(database);
    pCurrentPBDatabase = database;
    pCurrentPBIterator = iterator;
    PopulatePhonebookEntryList(iterator);
}

}  // namespace

// Sorts the tagged blocks of a record into the entry's fields. The entry is not cleared here:
// callers do that first, because fields without a block keep their value and group members are
// added to what is there.
bool ParseLegacyPBEntry(LegacyDBRecord* record, LegacyDBRecipient& entry)
{
    return kest::ReadPhonebookBlocks(record, [&](const std::string& tag, const std::string& block) {
        switch (ParseAttributeList_LowLevel(pPBEntryTags, 9, tag.c_str())) {
            case 0:
                entry.entryBlcText = block;
                break;
            case 1:
                entry.entryOrganization = block;
                break;
            case 3:
                entry.entryEmail = block;
                break;
            case 4:
                entry.entryMailbox = block;
                break;
            case 5:
                entry.entryFaxNumber = block;
                break;
            case 6:
                entry.entryType = 1;
                // A group takes its name from the record key without the first character, so
                // "xStaff" gives "Staff". An empty or null key gives an empty name.
                entry.entryName = record->key && *record->key ? record->key + 1 : "";
                ParseGroupEntry(block, entry);
                break;
            case 7:
                entry.entryName = block;
                break;
            case 8:
                entry.entryType = 0;
                break;
            case 9:
                entry.entryPhone = block;
                break;
            default:
                break;  // "dtm" and unknown tags
        }
    });
}

void ParseGroupEntry(const std::string& text, LegacyDBRecipient& entry)
{
    const std::string members = kest::PhonebookGroupMembers(text);
    if (members.empty()) return;
    // Joins several group blocks into one list. Dropping the first character of a later block
    // avoids a doubled comma: ",12," followed by ",15," becomes ",12,15,".
    entry.entryGroupMembers += entry.entryGroupMembers.empty() ? members : members.substr(1);
}

// Refills the picker's list from the iterator. A null iterator leaves the list empty.
void PopulatePhonebookEntryList(CorvaneLegacyDatabaseIterator* iterator)
{
    if (!pPBListGroup) return;
    kest::RemoveAllRecords(*pPBListGroup);
    if (!iterator) return;
    LegacyDBRecipient entry;
    // True asks for the first record, false for the one after it.
    for (LegacyDBRecord* record = iterator->getNextRecord(true); record;
         record = iterator->getNextRecord(false)) {
        ClearLegacyDBRecipientInfo(entry);
        // Ends the list at the first record that does not parse. Skipping it would shift later
        // rows against the record numbers, and selectedPhonebookEntry takes row n as record n + 1.
        if (!ParseLegacyPBEntry(record, entry)) return;
        if (entry.entryType == 1) {
            // Brackets set groups apart from persons, and the fax number column stays empty.
            kest::AddRecord(*pPBListGroup, row("PBListBox", "", "[" + entry.entryName + "]"));
        } else {
            kest::AddRecord(*pPBListGroup, row("PBListBox", entry.entryFaxNumber, entry.entryName));
        }
    }
}

void PopulatePersonalPBEntries()
{
    if (!PersonalPBPath || PersonalPBPath->empty()) {
        LogMessage(2, kest::kModuleProductPlugin,
                   "PopulatePersonalPBEntries() - No personal phonebook file name");
        return;
    }
    // Opened only when there is no database yet. After a rename, M5PreferencesDialogOK has
    // released the old one, so the new path is used here.
    if (!pPersonalPBDatabase) {
        pPersonalPBDatabase = CreateCorvaneLegacyDatabase();
        if (!kest::OpenPersonalPhonebook(*pPersonalPBDatabase,
                                         kest::PhonebookPath(*PersonalPBPath))) {
            const std::string folder = kest::PhonebookFolder();
            if (!kest::EnsureFolder(folder, 0755)) return;
            struct stat info {};
            // A book is created only when the "user" folder is not found. It is then the user's
            // default book, and its path replaces the one held in PersonalPBPath.
            if (::stat((folder + "/user").c_str(), &info) != 0) {
                if (!kest::EnsureFolder(folder + "/user", kest::kSharedDropFolderMode)) return;
                *PersonalPBPath = kest::DefaultPersonalPhonebookPath();
                if (!kest::CreatePersonalPhonebook(*pPersonalPBDatabase,
                                                   kest::PhonebookPath(*PersonalPBPath))) {
                    // Back to null, so that the next listing tries again to open or create the
                    // book.
                    delete pPersonalPBDatabase;
                    pPersonalPBDatabase = nullptr;
                    return;
                }
            }
        }
    }
    listPhonebook(pPersonalPBDatabase, pPersonalPBIterator);
}

void PopulateSharedPBEntries()
{
    if (!SharedPBName || SharedPBName->empty()) return;
    if (!pSharedPBDatabase) {
        pSharedPBDatabase = CreateCorvaneLegacyDatabase();
        if (!kest::OpenPhonebook(*pSharedPBDatabase, kest::PhonebookPath(*SharedPBName), false)) {
            // A shared book is only opened, never created here. After a failure the pointer is
            // null again and the next listing makes a new attempt.
            delete pSharedPBDatabase;
            pSharedPBDatabase = nullptr;
            return;
        }
    }
    listPhonebook(pSharedPBDatabase, pSharedPBIterator);
}

// Switches the current pair without opening or listing anything, so both may be null for a book
// not opened yet. Types other than 0 and 1 leave the pair unchanged.
void SetCurrentPBInfo(int type)
{
    if (type == 0) {
        pCurrentPBDatabase = pPersonalPBDatabase;
        pCurrentPBIterator = pPersonalPBIterator;
    } else if (type == 1) {
        pCurrentPBDatabase = pSharedPBDatabase;
        pCurrentPBIterator = pSharedPBIterator;
    }
}

// Follows a change of the book type in the open window. Choosing the type already listed does
// nothing, so the file is not read again.
void SetCurrentPBType()
{
    if (!GetFeatureIntValue("Current PB Type", "CurrentIntValue", CurrentPBType)) {
        logFeature("SetCurrentPBType() - Couldn't attach to Current PB Type feature");
        return;
    }
    if (CurrentPBType == LastPBType || !pPBListGroup) return;
    // Emptied before the new book is opened, so that a failure leaves an empty list and not the
    // entries of the other book.
    kest::RemoveAllRecords(*pPBListGroup);
    LastPBType = CurrentPBType;
    SetCurrentPBInfo(CurrentPBType);
    if (CurrentPBType == 0) {
        PopulatePersonalPBEntries();
    } else if (CurrentPBType == 1) {
        PopulateSharedPBEntries();
    } else {
        // For another type the list stays empty and the Add buttons keep their visibility.
        return;
    }
    if (!SetFeatureBoolValue("AddFaxRcptDialogLDAPAddButton", "Visibility", false) ||
        !SetFeatureBoolValue("AddFaxRcptDialogAddButton", "Visibility", true)) {
        logFeature("SetCurrentPBType() - Couldn't set Add Button visibilities");
    }
}

// Refills one list box from the session: 4 is the group list, 3 the picked list, and any other
// number the current recipients. Group box, column prefix and source list have to change together,
// since the columns are named by the prefix.
void Solent5Fax::updatePBEntryList(int listNumber)
{
    CoreFeatureGroup* group = pRecipientListGroup;
    const char* prefix = "RecipientListBox";
    Solent5FaxRecipientList* list = &currentRecipients;
    if (listNumber == 4) {
        group = pGroupListGroup;
        prefix = "GroupListBox";
        list = &groupRecipients;
    } else if (listNumber == 3) {
        group = pTempListGroup;
        prefix = "TempListBox";
        list = &tempRecipients;
    }
    if (!group) return;
    kest::RemoveAllRecords(*group);
    const int count = list->recipientListSize();
    for (int i = 0; i < count; ++i) {
        Solent5FaxRecipient* recipient = list->getFaxRecipientN(i);
        if (!recipient) {
            logFeature("updatePBEntryList() - Couldn't attach to RecipientListBoxName feature");
            return;
        }
        const std::string name = text(recipient->getRecipientData("RecipientName"));
        // A group shows only its name; a single recipient fills all six columns.
        const bool added =
            recipient->getRecipientType() == 1
                ? kest::AddRecord(*group, row(prefix, "", name))
                : kest::AddRecord(
                      *group, row(prefix, text(recipient->getRecipientData("RecipientFaxNumber")),
                                  name, text(recipient->getRecipientData("RecipientOrganization")),
                                  text(recipient->getRecipientData("RecipientPhone")),
                                  text(recipient->getRecipientData("RecipientEmail")),
                                  text(recipient->getRecipientData("RecipientMailbox"))));
        if (!added) logFeature("updatePBEntryList() - Couldn't attach record to dynamic feature");
    }
    // The new rows need not match the old ones, so the selection is dropped before
    // M5SelectFaxRecipient runs.
    group->setFeatureProperty("RecordInFocus", -1);
    M5SelectFaxRecipient();
}

void OpenPersonalPB()
{
    std::vector<std::string> arguments{"-FP"};
    std::string name;
    if (!GetFeatureTextValue("LanFax Personal PB Name", "CurrentTextValue", name)) {
        logFeature("OpenPersonalPB() - Couldn't attach to LanFax Personal PB Name feature");
        return;
    }
    // The book the window lists, by its path: a model that names the personal phonebook only once
    // renamed leaves lumbrett to find the user's own book, which is the same file, and names any
    // other the job or the preferences gave.
    const std::string path = kest::PhonebookPath(name);
    const bool always =
        kest::ActiveModel().faxDialogs == kest::FaxDialogStyle::PhonebookAlwaysNamed;
    // With an empty path the tool gets only "-FP". The same holds for an unrenamed default book on
    // a model that does not always name it. Both sides of the comparison go through PhonebookPath,
    // so they are compared in resolved form.
    if (!path.empty() && (always || PersonalPBNameChanged ||
                          path != kest::PhonebookPath(kest::DefaultPersonalPhonebookPath())))
        arguments.push_back(path);
    runPhonebookTool("OpenPersonalPB", arguments);
}

void OpenSharedPB()
{
    std::vector<std::string> arguments{"-FP"};
    std::string name;
    if (!GetFeatureTextValue("LanFax Shared PB Name", "CurrentTextValue", name)) {
        logFeature("OpenSharedPB() - Couldn't attach to LanFax Shared PB Name feature");
        return;
    }
    if (!name.empty()) arguments.push_back(kest::PhonebookPath(name));
    runPhonebookTool("OpenSharedPB", arguments);
}

namespace kest {

std::string DriverExecutablePath()
{
    std::string path;
    // Without a configured path the current directory stands in, and the phonebook folder becomes
    // "./db/phonebook".
    if (!CurrentPluginContext().options().loadMapVariable("ExecutablePath", path, nullptr) ||
        path.empty())
        path = ".";
    return path;
}

std::string PhonebookFolder()
{
    return DriverExecutablePath() + "/db/phonebook";
}

std::string DefaultPersonalPhonebookPath()
{
    // The user name is made fit for a file name first, because a slash in it would lead to another
    // folder. For the user "ann" the path ends in "/user/ann.zdb".
    return PhonebookFolder() + "/user/" + PhonebookFileUserName(PhonebookUserName()) + ".zdb";
}

std::string PhonebookPath(const std::string& name)
{
    return ResolvedPhonebookPath(DriverExecutablePath(), name);
}

// Deletes the iterators before the shared database and puts the book type and rename state back to
// their start values. The current pair is cleared as well, because it may point at what was just
// deleted. pPersonalPBDatabase is left as it is.
void ReleasePhonebooks()
{
    delete pPersonalPBIterator;
    pPersonalPBIterator = nullptr;
    delete pSharedPBIterator;
    pSharedPBIterator = nullptr;
    delete pSharedPBDatabase;
    pSharedPBDatabase = nullptr;
    pCurrentPBDatabase = nullptr;
    pCurrentPBIterator = nullptr;
    CurrentPBType = 0;
    LastPBType = -1;
    PersonalPBNameChanged = false;
}

}  // namespace kest
