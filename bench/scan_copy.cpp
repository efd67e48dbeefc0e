// The least a driver that looks at every byte of a job and then copies the job to a spool file
// can do: read the file once through a buffer (looking for "%" as a comment scan would), then
// copy it inside the kernel, as kestrun does; no start-up, no page device code, no spooler.
// bench/run.sh sets it beside cp to show the floor of the pass-through rows.
//   bench_scan_copy <in> <out>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <in> <out>\n", argv[0]);
        return 2;
    }
    const int in = open(argv[1], O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (in < 0 || fstat(in, &info) != 0) return 1;
    constexpr std::size_t kChunk = 256 * 1024;
    const auto buffer = std::make_unique_for_overwrite<char[]>(kChunk);
    std::size_t comments = 0;
    off_t at = 0;
    for (ssize_t got; (got = pread(in, buffer.get(), kChunk, at)) > 0; at += got) {
        for (const char* p = buffer.get();
             (p = static_cast<const char*>(std::memchr(p, '%', buffer.get() + got - p))) != nullptr;
             ++p)
            ++comments;
    }
    const int out = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) return 1;
    loff_t from = 0;
    while (from < info.st_size) {
        const ssize_t copied = copy_file_range(in, &from, out, nullptr, info.st_size - from, 0);
        if (copied <= 0) return 1;
    }
    std::printf("%zu\n", comments);
    return close(out) == 0 ? 0 : 1;
}
