/*
 * Reads a whole regular file into memory, up to a byte limit. Type and size are checked on the
 * open descriptor rather than the path, so the file checked is the file read. The failure text
 * doubles as the result: if it is empty at the end the read succeeded, otherwise text is cleared
 * so that no partial content gets out.
 */
#include <basekit/RegularFile.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace kest {

bool ReadRegularFile(const std::string& path, std::size_t limit, std::string& text,
                     std::string& failure)
{
    text.clear();
    // O_NONBLOCK: the open of a FIFO without a writer would otherwise wait for one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        failure = std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        failure = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        failure = "not a regular file";
    } else if (static_cast<std::uintmax_t>(info.st_size) > limit) {
        failure = "larger than " + std::to_string(limit) + " bytes";
    } else {
        failure.clear();
        // The file may still grow while it is read: never past the limit.
        char block[65536];
        for (;;) {
            const ssize_t got = ::read(fd, block, sizeof block);
            if (got == 0) break;
            if (got < 0) {
                if (errno == EINTR) continue;
                failure = std::strerror(errno);
                break;
            }
            // Exactly limit bytes are accepted; with a limit of 100 and 90 held, a block of 11 is
            // refused before it is appended.
            if (text.size() + static_cast<std::size_t>(got) > limit) {
                failure = "larger than " + std::to_string(limit) + " bytes";
                break;
            }
            text.append(block, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    if (!failure.empty()) text.clear();
    return failure.empty();
}

}  // namespace kest
