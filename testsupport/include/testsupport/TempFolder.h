// Temporary folders of the tests.
#pragma once

#include <string>

namespace kest::test {

// A fresh folder under $TMPDIR (or /tmp), removed with everything in it when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    // <path>/<relative>
    std::string file(const std::string& relative) const { return path_ + "/" + relative; }
    // Writes the file (and the folders it needs) below the folder; its path.
    std::string write(const std::string& relative, const std::string& text) const;
    std::string read(const std::string& relative) const;

private:
    std::string path_;
};

// A folder for the whole test program, removed when the program ends.
const std::string& ProgramTempDir();

}  // namespace kest::test
