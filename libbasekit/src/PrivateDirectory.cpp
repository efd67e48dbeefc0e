/*
 * Makes a uniquely named directory that is removed with its contents on destruction, and gives
 * finished files their final name by hard link. The free-name variant calls the plain one in a
 * loop and reads errno after each failure to decide whether to try another name. The source name
 * remains after a successful link, and both names must lie on the same filesystem.
 */
#include <basekit/PrivateDirectory.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace kest {

PrivateDirectory::PrivateDirectory(const char* prefix, const std::string& parent)
{
    std::string pattern = parent;
    if (pattern.empty() || pattern.back() != '/') pattern += '/';
    pattern += std::string(prefix) + ".XXXXXX";
    // mkdtemp fills in the X characters in place. If it fails, path_ stays empty and the
    // destructor removes nothing.
    if (mkdtemp(pattern.data())) path_ = std::move(pattern);
}

PrivateDirectory::~PrivateDirectory()
{
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

bool PlaceFileWithoutReplacing(const std::string& from, const std::string& to, std::string& failure)
{
    struct stat status {};
    if (::lstat(from.c_str(), &status) != 0) {
        failure = from + " was not written";
        return false;
    }
    if (!S_ISREG(status.st_mode) || status.st_size <= 0) {
        failure = from + " is empty";
        return false;
    }
    // link(2) neither follows nor replaces an existing name, a symbolic link included.
    if (::link(from.c_str(), to.c_str()) != 0) {
        failure = "cannot create " + to + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool PlaceFileUnderAFreeName(const std::string& from, const std::string& folder,
                             const std::string& stem, const std::string& suffix,
                             std::string& placed, std::string& failure)
{
    // Room for the process id and a number after the stem, within a directory entry's length.
    constexpr std::size_t kEntryLength = 255;
    // With the suffix ".pdf", 255 - 4 - 24 leaves 227 bytes of the stem; a tag such as
    // ".12345-100" takes 10.
    constexpr std::size_t kTagLength = 24;
    const std::size_t room =
        kEntryLength > suffix.size() + kTagLength ? kEntryLength - suffix.size() - kTagLength : 0;
    const std::string kept = stem.substr(0, room);
    std::string directory = folder;
    if (!directory.empty() && directory.back() != '/') directory += '/';
    const std::string tag = "." + std::to_string(::getpid()) + "-";
    constexpr int kTries = 100;
    for (int attempt = 0; attempt <= kTries; ++attempt) {
        const std::string name =
            directory + kept + (attempt == 0 ? "" : tag + std::to_string(attempt)) + suffix;
        // The failure for an empty source sets no errno, so a leftover EEXIST would look like a
        // taken name.
        errno = 0;
        if (PlaceFileWithoutReplacing(from, name, failure)) {
            placed = name;
            return true;
        }
        // Only a name that is taken is worth another try.
        if (errno != EEXIST) return false;
    }
    return false;
}

}  // namespace kest
