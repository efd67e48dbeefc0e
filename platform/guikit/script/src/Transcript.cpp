#include <fcntl.h>
#include <guikit/Transcript.h>
#include <unistd.h>

#include <cerrno>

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

int OpenTranscriptFile(const std::string& path)
{
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
}

}  // namespace kest::gui
