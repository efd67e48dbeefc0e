#include <productplugin/Phonebooks.h>

#include <cerrno>
#include <cstring>
#include <ios>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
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
#include <productplugin/PluginGlobals.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/RecipientListControls.h>
#include <productplugin/Solent5Fax.h>

extern char** environ;

const char* const pPBEntryTags[10] = {"blc", "cmp", "dtm", "eml", "fxm",
                                      "fxn", "gen", "nam", "usg", "von"};

int CurrentPBType = 0;
int LastPBType = -1;
CorvaneLegacyDatabase* pCurrentPBDatabase = nullptr;
CorvaneLegacyDatabaseIterator* pCurrentPBIterator = nullptr;
CorvaneLegacyDatabaseIterator* pPersonalPBIterator = nullptr;
CorvaneLegacyDatabase* pSharedPBDatabase = nullptr;
CorvaneLegacyDatabaseIterator* pSharedPBIterator = nullptr;
bool PersonalPBNameChanged = false;

namespace {

constexpr int kReadWrite = std::ios::in | std::ios::out | std::ios::binary;
constexpr int kReadOnly = std::ios::in | std::ios::binary;
constexpr const char* kWhiteSpace = " \t\n\v\f\r";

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
    return {{prefix + "FaxNumber", faxNumber},
            {prefix + "Name", name},
            {prefix + "Organization", organization},
            {prefix + "Phone", phone},
            {prefix + "Email", email},
            {prefix + "Mailbox", mailbox}};
}

std::string text(const char* value)
{
    return value ? value : "";
}

// Starts lumbrett with its arguments as they are (no shell sees them) and waits for it.
void runPhonebookTool(const char* caller, const std::vector<std::string>& arguments)
{
    std::string program = kest::DriverExecutablePath() + "/lumbrett";
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_t child = -1;
    const int error =
        ::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        logFeature(std::string(caller) + "() - Couldn't start " + program + ": " +
                   std::strerror(error));
        return;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

void listPhonebook(CorvaneLegacyDatabase* database, CorvaneLegacyDatabaseIterator*& iterator)
{
    // Every listing shows the file as it is now: lumbrett or another driver may have changed it.
    database->reopenDatabase();
    delete iterator;
    iterator = CreateCorvaneLegacyDatabaseIterator(database);
    pCurrentPBDatabase = database;
    pCurrentPBIterator = iterator;
    PopulatePhonebookEntryList(iterator);
}

}  // namespace

bool ParseLegacyPBEntry(LegacyDBRecord* record, LegacyDBRecipient& entry)
{
    if (!record || !record->value) return false;
    std::string rest(record->value, strnlen(record->value, record->valueLength));
    for (std::size_t start = rest.find(".s"); start != std::string::npos; start = rest.find(".s")) {
        rest.erase(0, start + 2);
        const std::string tag = rest.substr(0, 3);
        const std::string endMarker = ".e" + tag;
        const std::size_t end = rest.find(endMarker, tag.size());
        if (end == std::string::npos) return false;
        std::string block = rest.substr(tag.size(), end - tag.size());
        rest.erase(0, end + endMarker.size());
        if (block.empty()) continue;

        const std::size_t first = block.find_first_not_of(kWhiteSpace);
        block = first == std::string::npos
                    ? std::string()
                    : block.substr(first, block.find_last_not_of(kWhiteSpace) - first + 1);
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
    }
    return true;
}

void ParseGroupEntry(const std::string& text, LegacyDBRecipient& entry)
{
    // Items are led by ">" or "u"; while a ">" is left it is taken as the next marker.
    auto nextMarker = [](const std::string& w) {
        const std::size_t arrow = w.find('>');
        return arrow != std::string::npos ? arrow : w.find('u');
    };
    std::string w = text;
    for (std::size_t marker = nextMarker(w); marker != std::string::npos; marker = nextMarker(w)) {
        w.erase(0, marker);
        std::size_t comma = w.find(',');
        if (comma == std::string::npos) comma = w.size();
        if (entry.entryGroupMembers.empty()) entry.entryGroupMembers = ",";
        entry.entryGroupMembers += w.substr(1, comma - 1) + ",";
        w.erase(0, comma);
    }
}

void PopulatePhonebookEntryList(CorvaneLegacyDatabaseIterator* iterator)
{
    if (!pPBListGroup) return;
    kest::RemoveAllRecords(*pPBListGroup);
    if (!iterator) return;
    LegacyDBRecipient entry;
    for (LegacyDBRecord* record = iterator->getNextRecord(true); record;
         record = iterator->getNextRecord(false)) {
        ClearLegacyDBRecipientInfo(entry);
        if (!ParseLegacyPBEntry(record, entry)) return;
        if (entry.entryType == 1) {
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
    if (!pPersonalPBDatabase) {
        pPersonalPBDatabase = CreateCorvaneLegacyDatabase();
        if (!kest::OpenPersonalPhonebook(*pPersonalPBDatabase, *PersonalPBPath)) {
            const std::string folder = kest::PhonebookFolder();
            if (!kest::EnsureFolder(folder, 0755)) return;
            struct stat info {};
            if (::stat((folder + "/user").c_str(), &info) != 0) {
                if (!kest::EnsureFolder(folder + "/user", kest::kSharedDropFolderMode)) return;
                *PersonalPBPath = kest::DefaultPersonalPhonebookPath();
                if (!kest::CreatePersonalPhonebook(*pPersonalPBDatabase, *PersonalPBPath)) {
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
        if (!pSharedPBDatabase->openDatabase(SharedPBName->c_str(), kReadOnly)) {
            delete pSharedPBDatabase;
            pSharedPBDatabase = nullptr;
            return;
        }
    }
    listPhonebook(pSharedPBDatabase, pSharedPBIterator);
}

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

void SetCurrentPBType()
{
    if (!GetFeatureIntValue("Current PB Type", "CurrentIntValue", CurrentPBType)) {
        logFeature("SetCurrentPBType() - Couldn't attach to Current PB Type feature");
        return;
    }
    if (CurrentPBType == LastPBType || !pPBListGroup) return;
    kest::RemoveAllRecords(*pPBListGroup);
    LastPBType = CurrentPBType;
    SetCurrentPBInfo(CurrentPBType);
    if (CurrentPBType == 0) {
        PopulatePersonalPBEntries();
    } else if (CurrentPBType == 1) {
        PopulateSharedPBEntries();
    } else {
        return;
    }
    if (!SetFeatureBoolValue("AddFaxRcptDialogLDAPAddButton", "Visibility", false) ||
        !SetFeatureBoolValue("AddFaxRcptDialogAddButton", "Visibility", true)) {
        logFeature("SetCurrentPBType() - Couldn't set Add Button visibilities");
    }
}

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
    group->setFeatureProperty("RecordInFocus", -1);
    M5SelectFaxRecipient();
}

void OpenPersonalPB()
{
    std::vector<std::string> arguments{"-FP"};
    // Models that name the personal phonebook only once it was renamed leave lumbrett to find
    // the user's own otherwise.
    const bool always =
        kest::ActiveModel().faxDialogs == kest::FaxDialogStyle::PhonebookAlwaysNamed;
    if (always || PersonalPBNameChanged) {
        std::string name;
        if (!GetFeatureTextValue("LanFax Personal PB Name", "CurrentTextValue", name)) {
            logFeature("OpenPersonalPB() - Couldn't attach to LanFax Personal PB Name feature");
            return;
        }
        if (!always && name.compare(0, 3, "db/") == 0) name.erase(0, 3);
        if (!name.empty()) arguments.push_back(name);
    }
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
    if (!name.empty()) arguments.push_back(name);
    runPhonebookTool("OpenSharedPB", arguments);
}

namespace kest {

std::string DriverExecutablePath()
{
    std::string path;
    if (!pDriverOptions || !pDriverOptions->loadMapVariable("ExecutablePath", path, nullptr) ||
        path.empty())
        path = ".";
    return path;
}

std::string PhonebookFolder()
{
    return DriverExecutablePath() + "/db/phonebook";
}

bool EnsureFolder(const std::string& path, mode_t mode)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return true;
    return ::mkdir(path.c_str(), mode) == 0 && ::chmod(path.c_str(), mode) == 0;
}

std::string DefaultPersonalPhonebookPath()
{
    return PhonebookFolder() + "/user/" + PhonebookFileUserName(PhonebookUserName()) + ".zdb";
}

bool OpenPersonalPhonebook(CorvaneLegacyDatabase& database, const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    struct stat folderInfo {};
    const bool sharedFolder = ::stat(folder.c_str(), &folderInfo) == 0 &&
                              (folderInfo.st_mode & S_ISVTX) && (folderInfo.st_mode & S_IWOTH);
    if (sharedFolder) {
        // Anyone may drop a file here: a link or someone else's file is not this user's phonebook.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) return false;
        struct stat info {};
        const bool own = fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                         info.st_uid == ::geteuid();
        if (fd >= 0) ::close(fd);
        if (!own) {
            logFeature(
                "OpenPersonalPhonebook() - Refusing personal phonebook that is a link or another "
                "user's:  " +
                path);
            return false;
        }
    }
    return database.openDatabase(path.c_str(), kReadWrite);
}

bool CreatePersonalPhonebook(CorvaneLegacyDatabase& database, const std::string& path)
{
    return database.createDatabase(path.c_str(), CorvaneLegacyDatabase::TransportableType) &&
           database.openDatabase(path.c_str(), kReadWrite);
}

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
