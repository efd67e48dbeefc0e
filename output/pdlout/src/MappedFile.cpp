/*
 * Opens a regular file as read-only bytes, mapped where the system allows it and otherwise copied
 * into memory. Touching mapped pages past the end of a file cut short raises SIGBUS, so readAt
 * goes through the descriptor, kept open as long as the object lives, and reports failure instead.
 * intact and unchanged compare the file's present state with what open recorded; a copy in memory
 * passes both.
 */
#include <fcntl.h>
#include <pdlout/MappedFile.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace kest {

namespace {

bool ReadAll(int fd, std::string& out, std::string& error)
{
    char block[65536];
    for (;;) {
        ssize_t got = read(fd, block, sizeof block);
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            return false;
        }
        out.append(block, static_cast<std::size_t>(got));
    }
}

}  // namespace

std::shared_ptr<const MappedFile> MappedFile::open(const std::string& path, std::string& error)
{
    // Without waiting: a FIFO nobody writes to would hold the job at the open for ever.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    // The object owns the descriptor from here, so its destructor closes it on every early return
    // below.
    std::shared_ptr<MappedFile> file(new MappedFile);
    file->fd_ = fd;
    struct stat st;
    if (fstat(fd, &st) != 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    if (S_ISDIR(st.st_mode)) {
        error = std::strerror(EISDIR);
        return nullptr;
    }
    // A device such as /dev/zero never ends, and a pipe or FIFO may never be written to or
    // closed: a job is a file whose size is known when it is opened.
    if (!S_ISREG(st.st_mode)) {
        error = "not a regular file";
        return nullptr;
    }
    file->size_ = static_cast<std::size_t>(st.st_size);
    file->modified_ = st.st_mtim;
    // mmap refuses a length of zero, so an empty file stays unmapped.
    if (file->size_ == 0) return file;
    void* map = mmap(nullptr, file->size_, PROT_READ, MAP_PRIVATE, fd, 0);
    if (map != MAP_FAILED) {
        file->data_ = static_cast<const char*>(map);
        file->mapped_ = true;
        return file;
    }
    // The size is taken from the bytes actually read, which may differ from what fstat gave.
    file->size_ = 0;
    if (!ReadAll(fd, file->copy_, error)) return nullptr;
    file->data_ = file->copy_.data();
    file->size_ = file->copy_.size();
    return file;
}

MappedFile::~MappedFile()
{
    if (mapped_) munmap(const_cast<char*>(data_), size_);
    if (fd_ >= 0) close(fd_);
}

bool MappedFile::readAt(std::size_t offset, char* into, std::size_t length) const
{
    if (!mapped_) {
        // Avoids offset + length, which could wrap: with size 10, offset 8 and length 3, 3 > 2
        // fails.
        if (offset > size_ || length > size_ - offset) return false;
        std::memcpy(into, data_ + offset, length);
        return true;
    }
    while (length > 0) {
        ssize_t got = pread(fd_, into, length, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        // Zero means the file ended early; `into` may already hold part of the bytes.
        if (got <= 0) return false;
        into += got;
        offset += static_cast<std::size_t>(got);
        length -= static_cast<std::size_t>(got);
    }
    return true;
}

bool MappedFile::intact() const
{
    if (!mapped_) return true;
    struct stat st;
    return fstat(fd_, &st) == 0 && static_cast<std::size_t>(st.st_size) >= size_;
}

// Stricter than intact: growth or a different modification time fails too, so a rewrite that keeps
// the size can be noticed.
bool MappedFile::unchanged() const
{
    if (!mapped_) return true;
    struct stat st;
    return fstat(fd_, &st) == 0 && static_cast<std::size_t>(st.st_size) == size_ &&
           st.st_mtim.tv_sec == modified_.tv_sec && st.st_mtim.tv_nsec == modified_.tv_nsec;
}

}  // namespace kest
