// The older host's file object: a file opened for reading ("r") or created for writing ("w+",
// "w"; never through a link, never over an existing file, mode 0600), its size, and writes.
#pragma once

#include <cstddef>
#include <string>

class FileObject {
  public:
    FileObject() = default;
    ~FileObject();
    FileObject(const FileObject&) = delete;
    FileObject& operator=(const FileObject&) = delete;

    // False, logged, when the file cannot be opened in that mode (an unknown mode too).
    bool OpenFile(const std::string& path, const char* mode);
    // The open file's size in bytes; -1 when none is open or it cannot be read.
    long GetFileSize() const;
    bool WriteData(const std::string& bytes);
    bool WriteData(const void* bytes, std::size_t length);
    // Appends every byte of the file at `path` to this one (what "cat path >> this" did).
    bool AppendFile(const std::string& path);
    // False when the close failed (the data may not be on disk).
    bool CloseFile();
    const std::string& path() const { return path_; }
    // Whether anything is at the path (a dangling link too); false for null or an empty path.
    bool doesPathExist(const char* path) const;

  private:
    int fd_ = -1;
    std::string path_;
};

FileObject* CreateFileObject();
