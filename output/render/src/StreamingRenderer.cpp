/*
 * Feeds renderers a text held in memory and takes their finished file back into memory; WriteWhole
 * is the shared way to get bytes into a descriptor.
 */
#include <basekit/LargeText.h>
#include <fcntl.h>
#include <render/StreamingRenderer.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace kest {

StreamingRenderer::~StreamingRenderer() = default;

bool WriteWhole(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            // A signal arrived before anything was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool TextRendererInput::read(const PieceVisitor& visit) const
{
    visit(text_, 0);
    return true;
}

bool TextRendererInput::writeTo(int fd) const
{
    return WriteWhole(fd, text_);
}

bool TextRendererInput::text(std::string& out) const
{
    out = text_;
    return true;
}

bool TextRendererOutput::takeFile(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat status {};
    // Empty files are refused too, since mmap fails on a zero length.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) {
        close(fd);
        return false;
    }
    // Straight from the file's pages into a buffer on huge pages: one copy, few page faults.
    const auto size = static_cast<std::size_t>(status.st_size);
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    // The mapping outlives the descriptor.
    close(fd);
    if (mapped == MAP_FAILED) return false;
    madvise(mapped, size, MADV_SEQUENTIAL);
    std::string content;
    ReserveLargeText(content, size);
    content.append(static_cast<const char*>(mapped), size);
    munmap(mapped, size);
    // Replaced only here, so a failure above leaves the earlier text in place.
    text_ = std::move(content);
    return true;
}

}  // namespace kest
