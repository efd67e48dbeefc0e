// The LAN fax phonebook files both plugin generations keep: one record per entry ("u" + name for
// a person, "g" + name for a group; the value a sequence of ".s<tag>\n<text>\n.e<tag>\n"
// blocks), written through the record file's lock, the personal file guarded in the shared
// folder, and the outside phonebook tool lumbrett.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class CorvaneLegacyDatabase;
struct LegacyDBRecord;

namespace kest {

// The folder under "db/phonebook" where each user's personal phonebook lives: anyone may add a
// file, nobody may remove or rename another's.
inline constexpr mode_t kSharedDropFolderMode = 01777;

// The most a phonebook file may hold: a larger one is refused (logged) when it is opened, and an
// entry that would pass either limit is not saved. Far above a real phonebook, and low enough that
// listing one in a dialog stays quick.
inline constexpr std::size_t kMaxPhonebookBytes = std::size_t{4} << 20;
inline constexpr int kMaxPhonebookEntries = 10000;
// What a dialog tells the user when an entry could not be saved (the log says why).
inline constexpr const char* kPhonebookEntryNotSaved =
    "The entry could not be saved in the personal phonebook.";

// Opens a phonebook within those limits, for reading or for reading and writing.
bool OpenPhonebook(CorvaneLegacyDatabase& database, const std::string& path, bool writable);

// Makes a missing folder with exactly that mode (the umask does not narrow it).
bool EnsureFolder(const std::string& path, mode_t mode);
// Opens the personal phonebook for reading and writing. In a shared drop folder a file that is a
// link or belongs to another user is refused (logged) as unreadable.
bool OpenPersonalPhonebook(CorvaneLegacyDatabase& database, const std::string& path);
// Creates the personal phonebook (mode 0600, never over an existing file or link) and opens it.
bool CreatePersonalPhonebook(CorvaneLegacyDatabase& database, const std::string& path);

// Stores one key/value entry in the phonebook: the file is read again under its lock, the entry
// appended and the file rewritten, so entries others wrote since it was read are kept. False,
// logged, with the file unchanged, for an entry the record format cannot hold, a file that does
// not read cleanly to its end (it is never rewritten) or one at its limits.
bool SavePhonebookEntry(CorvaneLegacyDatabase* database, const std::string& key,
                        const std::string& value);
// The texts of a person's and a group's entry as the phonebook stores them, each line ended by
// `lineEnd` (the older LAN fax libraries write "\r\n"; the reader takes either); a person's fax
// mailbox is stored last, when there is one.
std::string UserEntryValue(const std::string& name, const std::string& faxNumber,
                           const std::string& organization, const std::string& phone,
                           const std::string& email, const std::string& lineEnd = "\n",
                           const std::string& mailbox = "");
std::string GroupEntryValue(const std::string& memberList, const std::string& lineEnd = "\n");

// Each ".s<tag> ... .e<tag>" block of the record's value in order, its text trimmed of white
// space at both ends (a block with no text at all is skipped; one of white space comes as "").
// False when a block lacks its end marker (the blocks before it were handed on).
bool ReadPhonebookBlocks(
    const LegacyDBRecord* record,
    const std::function<void(const std::string& tag, const std::string& text)>& block);
// The member names of a group's text (",uAnn,>Bob") as ",Ann,Bob,"; empty for no member.
std::string PhonebookGroupMembers(const std::string& text);

// The file a phonebook's name stands for, as both the fax windows' listing and the phonebook tool
// get it: an absolute name as it is, a relative one below the installation folder (where kestrun
// runs, so the books the listing has always found stay where they are); empty for no name. The
// tool is given the absolute path, which it takes as it is, so that an edit lands in the book the
// window lists.
inline std::string ResolvedPhonebookPath(const std::string& installation, const std::string& name)
{
    if (name.empty() || name.front() == '/') return name;
    std::error_code ignored;
    std::filesystem::path folder = std::filesystem::absolute(installation, ignored);
    if (folder.empty()) folder = installation;
    return (folder / name).lexically_normal().string();
}

// Starts installation + "/lumbrett" with the arguments as they are (no shell sees them) and
// waits for it. True when it exited with status 0; otherwise why is logged under the caller's
// name ("OpenPersonalPB() - .../lumbrett ended with status 1").
bool RunPhonebookTool(const std::string& installation, const std::vector<std::string>& arguments,
                      const char* caller);

}  // namespace kest
