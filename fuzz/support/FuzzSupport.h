// What every fuzz target shares: a quiet logger that still formats every line, a private
// directory for the files a target must write, and the feature model loaded from text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kest::fuzz {

// Starts the logger once for the process with every module at level 4, so every log line is
// built; the lines go to /dev/null, or to the file KEST_FUZZ_LOG names. Standard output goes to
// /dev/null too: the code under test prints, libFuzzer reports on standard error.
void StartQuietLogger();

// A directory of the process's own (mode 0700 under $TMPDIR, else /dev/shm or /tmp), removed at
// exit.
const std::string& WorkDirectory();

// Replaces the file `name` of the work directory with the bytes; its path.
std::string WriteWorkFile(const std::string& name, std::string_view bytes);

// The bytes of the file `name` of the work directory; empty when it cannot be read.
std::string ReadWorkFile(const std::string& name);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// The text of a file below the source tree (model data used as a fixed fixture); aborts when it
// cannot be read, since the target would test nothing.
std::string ReadSourceFile(const std::string& relative);

}  // namespace kest::fuzz
