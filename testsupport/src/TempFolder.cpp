/*
 * Creates a uniquely named folder that is removed with its object, and one such folder shared by
 * the whole program for files without a folder of their own.
 */
#include <testsupport/TempFolder.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>

#include <testsupport/Files.h>

namespace kest::test {

TempFolder::TempFolder() : owner_(getpid())
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/kest-test-XXXXXX";
    // mkdtemp replaces the X characters in place, so pattern holds the real name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    // A forked child has a copy of this object and must not delete the folder its parent still
    // uses.
    if (getpid() != owner_) return;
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
    static const std::string path = folder.path().string();
    return path;
}

std::string WriteTempFile(const std::string& name, std::string_view bytes)
{
    const std::string path = ProgramTempDir() + "/" + name;
    WriteFile(path, bytes);
    return path;
}

}  // namespace kest::test
