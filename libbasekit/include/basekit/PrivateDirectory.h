// A directory of the process's own (mode 0700) for the files an outside program writes, so that
// no other user can put anything in a file's place; removed with everything in it.
#pragma once

#include <string>

namespace kest {

class PrivateDirectory {
  public:
    // `prefix` names the directory: <parent>/<prefix>.XXXXXX.
    explicit PrivateDirectory(const char* prefix, const std::string& parent = "/tmp");
    ~PrivateDirectory();
    PrivateDirectory(const PrivateDirectory&) = delete;
    PrivateDirectory& operator=(const PrivateDirectory&) = delete;

    bool made() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// Gives the non-empty regular file `from` the name `to` (a link on the same file system),
// never following or replacing what is at `to`. False, with failure saying why, otherwise.
bool PlaceFileWithoutReplacing(const std::string& from, const std::string& to,
                               std::string& failure);

}  // namespace kest
