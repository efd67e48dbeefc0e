// Whole files read and written in one call.
#pragma once

#include <istream>
#include <string>
#include <string_view>

namespace kest::test {

// The file's bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// The rest of the stream's bytes, read whole (not character by character).
std::string ReadStream(std::istream& in);
// Replaces the file with the bytes, making the folders it needs.
void WriteFile(const std::string& path, std::string_view bytes);

}  // namespace kest::test
