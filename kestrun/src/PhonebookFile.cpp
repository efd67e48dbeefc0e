/*
 * Opens, creates and appends to phonebook record files, and converts between entry fields and the
 * tagged text blocks kept as record values. OpenPhonebook and CreatePersonalPhonebook put the size
 * and entry limits on the database object before a file is loaded, and OpenPersonalPhonebook puts
 * an ownership check for shared folders in front of OpenPhonebook. UserEntryValue and
 * GroupEntryValue build the text that SavePhonebookEntry can append, and ReadPhonebookBlocks takes
 * such text apart again through a callback. Failures come back as false, some of them with a log
 * line.
 */
#include <kestrun/PhonebookFile.h>

#include <basekit/Logging.h>
#include <basekit/ProgramRun.h>
#include <kestrun/CorvaneLegacyDatabase.h>
#include <kestrun/LegacyDBRecord.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ios>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kest {

namespace {

constexpr int kReadWrite = std::ios::in | std::ios::out | std::ios::binary;
constexpr const char* kWhiteSpace = " \t\n\v\f\r";
// The log modules the phonebook's messages have always carried.
constexpr const char* kFeatureModule = "ProductPluginDriverFeature";
constexpr const char* kPluginModule = "ProductPlugin";

}  // namespace

bool OpenPhonebook(CorvaneLegacyDatabase& database, const std::string& path, bool writable)
{
    // The limits must be set before the open, because openDatabase checks the file against them.
    database.setLimits(kMaxPhonebookBytes, kMaxPhonebookEntries);
    return database.openDatabase(path.c_str(),
                                 writable ? kReadWrite : std::ios::in | std::ios::binary);
}

bool EnsureFolder(const std::string& path, mode_t mode)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return true;
    // mkdir masks the mode with the umask, so 0777 under umask 022 would give 0755; the chmod sets
    // the full mode. Parent folders are not made, and a path that already exists keeps the mode it
    // has.
    return ::mkdir(path.c_str(), mode) == 0 && ::chmod(path.c_str(), mode) == 0;
}

bool OpenPersonalPhonebook(CorvaneLegacyDatabase& database, const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // "book.zdb" gives ".", "/book.zdb" gives "/" and "/a/book.zdb" gives "/a".
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    struct stat folderInfo {};
    // Shared means sticky and writable by others, as with mode 01777. For other folders, or when
    // stat fails, the ownership check is skipped.
    const bool sharedFolder = ::stat(folder.c_str(), &folderInfo) == 0 &&
                              (folderInfo.st_mode & S_ISVTX) && (folderInfo.st_mode & S_IWOTH);
    if (sharedFolder) {
        // Anyone may drop a file here: a link or someone else's file is not this user's phonebook.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        // errno is read straight after the open, before another call can change it. A missing file
        // returns false without a log line.
        if (fd < 0 && errno == ENOENT) return false;
        struct stat info {};
        // fstat looks at the file that was opened, not at the name again. A link already failed in
        // the open through O_NOFOLLOW, and O_NONBLOCK keeps a FIFO from blocking there.
        const bool own = fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                         info.st_uid == ::geteuid();
        if (fd >= 0) ::close(fd);
        if (!own) {
            const std::string text =
                "OpenPersonalPhonebook() - Refusing personal phonebook that is a link or another "
                "user's:  " +
                path;
            LogMessage(2, kFeatureModule, text.c_str());
            return false;
        }
    }
    return OpenPhonebook(database, path, true);
}

bool CreatePersonalPhonebook(CorvaneLegacyDatabase& database, const std::string& path)
{
    database.setLimits(kMaxPhonebookBytes, kMaxPhonebookEntries);
    // createDatabase fails when the name is taken, and the && then skips the open, so an existing
    // file is not loaded as if it were new.
    return database.createDatabase(path.c_str(), CorvaneLegacyDatabase::TransportableType) &&
           database.openDatabase(path.c_str(), kReadWrite);
}

std::string UserEntryValue(const std::string& name, const std::string& faxNumber,
                           const std::string& organization, const std::string& phone,
                           const std::string& email, const std::string& lineEnd,
                           const std::string& mailbox)
{
    // With "\n" as the line end, field("nam", "Ann") gives ".snam\nAnn\n.enam\n", the form
    // ReadPhonebookBlocks takes apart.
    auto field = [&lineEnd](const char* tag, const std::string& text) {
        return std::string(".s") + tag + lineEnd + text + lineEnd + ".e" + tag + lineEnd;
    };
    // These three blocks are written even when their text is empty; the ones below are left out.
    std::string value = field("usg", "0") + field("nam", name) + field("fxn", faxNumber);
    if (!organization.empty()) value += field("cmp", organization);
    if (!phone.empty()) value += field("von", phone);
    if (!email.empty()) value += field("eml", email);
    if (!mailbox.empty()) value += field("fxm", mailbox);
    return value;
}

std::string GroupEntryValue(const std::string& memberList, const std::string& lineEnd)
{
    return ".sgen" + lineEnd + memberList + lineEnd + ".egen" + lineEnd;
}

bool SavePhonebookEntry(CorvaneLegacyDatabase* database, const std::string& key,
                        const std::string& value)
{
    if (!database) return false;
    // The record's three lengths are 16-bit fields: an entry past them would be stored with
    // wrapped lengths and damage the file.
    if (key.size() + value.size() + 3 > CorvaneLegacyDatabase::MaxRecordTotal) {
        LogMessage(2, kPluginModule,
                   "SavePhonebookEntry() - Entry too large for the phonebook, not saved");
        return false;
    }
    LegacyDBRecord record;
    record.totalLength = static_cast<std::uint16_t>(key.size() + value.size());
    record.keyLength = static_cast<std::uint16_t>(key.size());
    record.valueLength = static_cast<std::uint16_t>(value.size());
    // The record borrows both buffers, so key and value must stay unchanged until
    // appendRecordLocked returns.
    record.key = key.c_str();
    record.value = value.data();
    return database->appendRecordLocked(&record);
}

// ".snam\nAnn\n.enam\n" calls block("nam", "Ann"). A start tag without its end tag gives false,
// after the blocks before it have been reported; a value without blocks gives true.
bool ReadPhonebookBlocks(
    const LegacyDBRecord* record,
    const std::function<void(const std::string& tag, const std::string& text)>& block)
{
    if (!record || !record->value) return false;
    // The text ends at the first NUL, or at valueLength if there is none.
    std::string rest(record->value, strnlen(record->value, record->valueLength));
    for (std::size_t start = rest.find(".s"); start != std::string::npos; start = rest.find(".s")) {
        rest.erase(0, start + 2);
        const std::string tag = rest.substr(0, 3);
        const std::string endMarker = ".e" + tag;
        const std::size_t end = rest.find(endMarker, tag.size());
        if (end == std::string::npos) return false;
        std::string text = rest.substr(tag.size(), end - tag.size());
        rest.erase(0, end + endMarker.size());
        // ".snam.enam" is passed over here, while a block of white space alone is reported with an
        // empty string.
        if (text.empty()) continue;
        const std::size_t first = text.find_first_not_of(kWhiteSpace);
        block(tag, first == std::string::npos
                       ? std::string()
                       : text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1));
    }
    return true;
}

// ">Ann,>Bob" becomes ",Ann,Bob,", and text without a marker gives an empty string. Each round
// erases at least the marker itself, so the loop ends.
std::string PhonebookGroupMembers(const std::string& text)
{
    // Items are led by ">" or "u"; while a ">" is left it is taken as the next marker.
    auto nextMarker = [](const std::string& w) {
        const std::size_t arrow = w.find('>');
        return arrow != std::string::npos ? arrow : w.find('u');
    };
    std::string members;
    std::string w = text;
    for (std::size_t marker = nextMarker(w); marker != std::string::npos; marker = nextMarker(w)) {
        w.erase(0, marker);
        std::size_t comma = w.find(',');
        if (comma == std::string::npos) comma = w.size();
        if (members.empty()) members.push_back(',');
        members += w.substr(1, comma - 1) + ",";
        w.erase(0, comma);
    }
    return members;
}

bool RunPhonebookTool(const std::string& installation, const std::vector<std::string>& arguments,
                      const char* caller)
{
    std::vector<std::string> words{installation + "/lumbrett"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    const ProgramRun run = RunProgramAndWait(words);
    if (run.succeeded()) return true;
    // The caller's name leads the message, so the log shows which operation ran the tool.
    const std::string text = std::string(caller) + "() - " + run.failure;
    LogMessage(2, kFeatureModule, text.c_str());
    return false;
}

}  // namespace kest
