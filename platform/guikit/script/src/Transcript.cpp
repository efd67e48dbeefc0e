#include <guikit/Transcript.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kest::gui {

void Transcript::line(std::string_view text) const
{
    if (!sink_) return;
    std::string line(text);
    line += '\n';
    sink_(line);
}

Transcript::Sink DescriptorSink(int fd)
{
    return [fd](std::string_view text) {
        while (!text.empty()) {
            const ssize_t written = ::write(fd, text.data(), text.size());
            if (written < 0 && errno == EINTR) continue;
            // A transcript that cannot be written does not stop the dialog.
            if (written <= 0) return;
            text.remove_prefix(static_cast<std::size_t>(written));
        }
    };
}

int OpenTranscriptFile(const std::string& path, std::string& failure)
{
    // O_NONBLOCK: the open of a FIFO nobody reads would wait for a reader (and one with a reader
    // would hide the transcript); only a regular file is taken.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        failure = std::strerror(errno);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        failure = "not a regular file";
    } else if (::ftruncate(fd, 0) != 0 ||
               ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        failure = std::strerror(errno);
    } else {
        return fd;
    }
    ::close(fd);
    return -1;
}

}  // namespace kest::gui
