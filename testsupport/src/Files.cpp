/*
 * Reads and writes whole files as raw bytes; a file that cannot be opened reads as an empty
 * string.
 */
#include <testsupport/Files.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kest::test {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return ReadStream(in);
}

std::string ReadStream(std::istream& in)
{
    std::ostringstream text;
    if (in) text << in.rdbuf();
    return std::move(text).str();
}

void WriteFile(const std::string& path, std::string_view bytes)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent path, so there is no folder to make.
    if (!parent.empty()) std::filesystem::create_directories(parent);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace kest::test
