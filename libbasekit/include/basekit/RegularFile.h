// Reading a file the user names (a job ticket, a script of user actions, a configuration):
// only a regular file is read. A FIFO would hold the reader until someone writes to it, a device
// may never end and a directory is no document; each is refused with the reason.
#pragma once

#include <cstddef>
#include <string>

namespace kest {

// The whole file at `path` (symbolic links followed) in `text`. Opening never waits. False, with
// `failure` saying why ("not a regular file", "larger than 1048576 bytes" or the system's
// message), for a file that cannot be opened or read, is not a regular file or holds more than
// `limit` bytes.
bool ReadRegularFile(const std::string& path, std::size_t limit, std::string& text,
                     std::string& failure);

}  // namespace kest
