// A job file held read-only: regular files are mapped, so that the job data can refer to their
// bytes without copying them; anything else (a pipe) is read whole.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace kest {

class MappedFile {
public:
    // Null with `error` set when the file cannot be opened or read.
    static std::shared_ptr<const MappedFile> open(const std::string& path, std::string& error);

    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::string_view bytes() const { return {data_, size_}; }
    std::size_t size() const { return size_; }

    // Hands the pages of the range back to the kernel; they are read in again when next used.
    // Keeps a pass over a large file from holding all of it in memory at once.
    void release(std::size_t offset, std::size_t length) const;

    // False when the file has shrunk below what was mapped since it was opened: reading the
    // missing tail would fault, so callers check before a pass over the bytes.
    bool intact() const;

private:
    MappedFile() = default;

    int fd_ = -1;
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    bool mapped_ = false;
    std::string copy_;  // the bytes of a file that could not be mapped
};

}  // namespace kest
