// A job file held read-only: a regular file (anything else is refused, without waiting on a FIFO),
// mapped so that the job data can refer to its bytes without copying them, or read whole where it
// cannot be mapped. Passes over the whole file
// read it through the descriptor instead (readAt): that is several times faster than faulting the
// mapping in, keeps it out of the process's memory, and a file cut short meanwhile gives a short
// read rather than a fault.
#pragma once

#include <cstddef>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

namespace kest {

// Held through shared pointers only (open), so that a cache of what a file holds can refer to it
// weakly.
class MappedFile : public std::enable_shared_from_this<MappedFile> {
  public:
    // Null with `error` set when the file cannot be opened or read.
    static std::shared_ptr<const MappedFile> open(const std::string& path, std::string& error);

    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::string_view bytes() const { return {data_, size_}; }
    std::size_t size() const { return size_; }
    // True when the bytes are a mapping of the file (else they are a copy the object holds).
    bool mapped() const { return mapped_; }
    int descriptor() const { return fd_; }

    // Reads length bytes at offset into `into`; false when the file no longer holds them.
    bool readAt(std::size_t offset, char* into, std::size_t length) const;

    // False when the file has shrunk below what was mapped since it was opened: touching the
    // missing tail of the mapping would fault, so callers check before they use it.
    bool intact() const;
    // True while the file has the size and modification time it had when it was opened (always
    // for a copy): what was learnt from its bytes since then still holds.
    bool unchanged() const;

  private:
    MappedFile() = default;

    int fd_ = -1;
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    bool mapped_ = false;
    struct timespec modified_ = {};
    std::string copy_;  // the bytes of a file that could not be mapped
};

}  // namespace kest
