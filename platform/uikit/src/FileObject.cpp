/*
 * Owns one POSIX descriptor used to read a file, create a new one or join files together. A
 * successful OpenFile puts the descriptor in fd_, and the size, write and append calls work on it
 * until CloseFile or the destructor gives it back. A negative fd_ means nothing is open, and a
 * failed OpenFile leaves it that way.
 */
#include <uikit/FileObject.h>

#include "HostInternal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

using kest::uikit::Log;

FileObject::~FileObject()
{
    if (fd_ >= 0) ::close(fd_);
}

bool FileObject::doesPathExist(const char* path) const
{
    struct stat status {};
    // Because lstat does not follow links, a symbolic link counts as existing even when its target
    // is gone.
    return path != nullptr && path[0] != '\0' && ::lstat(path, &status) == 0;
}

bool FileObject::OpenFile(const std::string& path, const char* mode)
{
    if (fd_ >= 0) CloseFile();
    const std::string how = mode != nullptr ? mode : "";
    int flags = O_CLOEXEC | O_NOFOLLOW;
    if (how == "r") {
        // Without O_NONBLOCK, opening a FIFO that has no writer would hang here before the
        // regular-file check could refuse it.
        flags |= O_RDONLY | O_NONBLOCK;
    } else if (how == "w" || how == "w+") {
        // O_EXCL makes the open fail when the path already exists, so neither write mode truncates
        // or overwrites a file.
        flags |= (how == "w" ? O_WRONLY : O_RDWR) | O_CREAT | O_EXCL;
    } else {
        Log(2, "FileObject::OpenFile() - unknown mode " + how);
        return false;
    }
    fd_ = ::open(path.c_str(), flags, 0600);
    if (fd_ < 0) {
        Log(2, "FileObject::OpenFile() - cannot open " + path + ": " + std::strerror(errno));
        return false;
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        Log(2, "FileObject::OpenFile() - not a regular file: " + path);
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    if (how == "r") ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    path_ = path;
    return true;
}

long FileObject::GetFileSize() const
{
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) return -1;
    return static_cast<long>(info.st_size);
}

bool FileObject::WriteData(const std::string& bytes)
{
    return WriteData(bytes.data(), bytes.size());
}

bool FileObject::WriteData(const void* bytes, std::size_t length)
{
    if (fd_ < 0) return false;
    const auto* data = static_cast<const char*>(bytes);
    std::size_t done = 0;
    while (done < length) {
        // A write may take fewer bytes than asked, so the loop goes on from done.
        const ssize_t count = ::write(fd_, data + done, length - done);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            Log(1, "FileObject::WriteData() - cannot write " + path_ + ": " + std::strerror(errno));
            return false;
        }
        done += static_cast<std::size_t>(count);
    }
    return true;
}

bool FileObject::AppendFile(const std::string& path)
{
    FileObject source;
    if (!source.OpenFile(path, "r")) return false;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(source.fd_, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            Log(1, "FileObject::AppendFile() - cannot read " + path + ": " + std::strerror(errno));
            return false;
        }
        if (count == 0) return true;
        // On failure, the blocks already appended stay in the target.
        if (!WriteData(buffer, static_cast<std::size_t>(count))) return false;
    }
}

bool FileObject::CloseFile()
{
    if (fd_ < 0) return false;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    return closed;
}

FileObject* CreateFileObject()
{
    return new FileObject;
}
