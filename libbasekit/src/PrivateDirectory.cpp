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

}  // namespace kest
