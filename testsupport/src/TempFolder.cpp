#include <testsupport/TempFolder.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>

#include <testsupport/Files.h>

namespace kest::test {

TempFolder::TempFolder()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/kest-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::write(const std::string& relative, const std::string& text) const
{
    const std::string path = file(relative);
    WriteFile(path, text);
    return path;
}

std::string TempFolder::read(const std::string& relative) const
{
    return ReadFile(file(relative));
}

const std::string& ProgramTempDir()
{
    // Reachable until exit, removed by the static's destructor.
    static const TempFolder folder;
    return folder.path();
}

}  // namespace kest::test
