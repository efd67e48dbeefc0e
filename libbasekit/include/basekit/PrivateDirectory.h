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

// Gives `from` (as PlaceFileWithoutReplacing takes it) a name of its own in `folder`: `stem` +
// `suffix` when that name is free, else `stem` + "." + process id + "-" + a number + `suffix`,
// the stem cut so that the name fits a directory entry. A file already there (a leftover of
// another run, another job's result) is never followed or replaced. `placed` is the path given.
bool PlaceFileUnderAFreeName(const std::string& from, const std::string& folder,
                             const std::string& stem, const std::string& suffix,
                             std::string& placed, std::string& failure);

}  // namespace kest
