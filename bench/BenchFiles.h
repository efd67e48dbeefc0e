// File reads and writes the benchmark programs share: plain whole-file transfers outside the
// timed part, so that they cost the same for our renderers as for the tools they are compared to.
#pragma once

#include <basekit/LargeText.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <string>

namespace kest::bench {

// The whole file in `data`, as the writer holds a job in memory.
inline bool ReadAll(const char* path, std::string& data)
{
    const int fd = open(path, O_RDONLY);
    if (fd < 0) return false;
    const off_t size = lseek(fd, 0, SEEK_END);
    kest::ReserveLargeText(data, size > 0 ? static_cast<std::size_t>(size) : 0);
    data.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t got =
            pread(fd, data.data() + done, data.size() - done, static_cast<off_t>(done));
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    close(fd);
    return done == data.size();
}

inline bool WriteAll(const char* path, const std::string& data)
{
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t put = write(fd, data.data() + done, data.size() - done);
        if (put <= 0) break;
        done += static_cast<std::size_t>(put);
    }
    return close(fd) == 0 && done == data.size();
}

}  // namespace kest::bench
