/*
 * Sets up process-wide state for fuzz targets on first use and reads and writes files for them.
 * The logger and the work directory are each made by the initializer of a function-local static,
 * so later calls find the work done. Work files are named relative to that directory, and the
 * first read or write creates it if need be. Failed setup or a failed write aborts the process,
 * while an unreadable work file reads as empty.
 */
#include "FuzzSupport.h"

#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kest::fuzz {

void StartQuietLogger()
{
    static const bool started = [] {
        const char* keep = std::getenv("KEST_FUZZ_LOG");
        AttributeMap levels;
        levels["Global"] = "4";
        const bool ok = InitializeLogger(keep ? keep : "/dev/null", &levels, "fuzz", false);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            // Text buffered so far must leave before the descriptor changes, or it would go to
            // /dev/null as well.
            std::fflush(stdout);
            ::dup2(null, STDOUT_FILENO);
            ::close(null);
        }
        return ok;
    }();
    if (!started) std::abort();
}

const std::string& WorkDirectory()
{
    static const std::string* directory = [] {
        // Memory-backed when possible: the record files are fsync'ed on every rewrite.
        const char* base = std::getenv("TMPDIR");
        if (!base || !*base) base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/kest-fuzz-XXXXXX";
        // mkdtemp replaces the X's in place, so `pattern` holds the real path afterwards.
        if (!::mkdtemp(pattern.data())) std::abort();
        // Allocated and not deleted, so that the exit handler can still read the path whatever the
        // order of static destruction.
        auto* made = new std::string(pattern);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(*directory, ignored);
        });
        return made;
    }();
    return *directory;
}

std::string WriteWorkFile(const std::string& name, std::string_view bytes)
{
    const std::string path = WorkDirectory() + "/" + name;
    ::unlink(path.c_str());
    // O_EXCL refuses an existing name, which is why the old file is unlinked first; the bytes land
    // in a new file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) std::abort();
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written <= 0) std::abort();
        done += static_cast<std::size_t>(written);
    }
    ::close(fd);
    return path;
}

std::string ReadWorkFile(const std::string& name)
{
    std::ifstream in(WorkDirectory() + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadSourceFile(const std::string& relative)
{
    std::ifstream in(std::string(KEST_SOURCE_DIR) + "/" + relative, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "fuzz: cannot read %s/%s\n", KEST_SOURCE_DIR, relative.c_str());
        std::abort();
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace kest::fuzz
