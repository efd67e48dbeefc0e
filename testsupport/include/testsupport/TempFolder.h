// Temporary folders of the tests.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kest::test {

// A fresh folder under $TMPDIR (or /tmp), removed with everything in it when the object goes in
// the process that made it (a forked child that exits leaves it to its parent).
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // <path>/<relative>
    std::string file(const std::string& relative) const { return (path_ / relative).string(); }
    // Writes the file (and the folders it needs) below the folder; its path.
    std::string write(const std::string& relative, const std::string& text) const;
    std::string read(const std::string& relative) const;

  private:
    std::filesystem::path path_;
    int owner_;  // the process id that made the folder
};

// A folder for the whole test program, removed when the program ends.
const std::string& ProgramTempDir();
// Writes the file under ProgramTempDir(); its path.
std::string WriteTempFile(const std::string& name, std::string_view bytes);

}  // namespace kest::test
