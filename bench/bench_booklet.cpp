// The booklet renderer as the post-imaging run drives it: read the job, impose it, write it out.
//   bench_booklet <in.ps> <out.ps>
// Prints the source pages, the bytes written and the seconds of the imposition alone.
#include <booklet/BookletLayout.h>
#include <fcntl.h>
#include <render/JobDataType.h>
#include <render/LargeText.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

// The job in memory, as the writer hands it to the post-imaging run.
bool ReadAll(const char* path, std::string& data) {
    const int fd = open(path, O_RDONLY);
    if (fd < 0) return false;
    struct stat status {};
    fstat(fd, &status);
    const std::size_t size = static_cast<std::size_t>(status.st_size);
    void* mapped = size ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : nullptr;
    close(fd);
    if (size && mapped == MAP_FAILED) return false;
    kest::ReserveLargeText(data, size);
    data.append(static_cast<const char*>(mapped), size);
    if (size) munmap(mapped, size);
    return true;
}

bool WriteAll(const char* path, const std::string& data) {
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t put = write(fd, data.data() + done, data.size() - done);
        if (put <= 0) break;
        done += static_cast<std::size_t>(put);
    }
    return close(fd) == 0 && done == data.size();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <in.ps> <out.ps>\n", argv[0]);
        return 2;
    }
    std::string data;
    if (!ReadAll(argv[1], data)) return 1;
    BookletLayout booklet;
    int type = kest::kJobDataDscPostScript;
    const auto start = std::chrono::steady_clock::now();
    if (!booklet.executeRendering(data, type)) return 1;
    const std::chrono::duration<double> imposing = std::chrono::steady_clock::now() - start;
    if (!WriteAll(argv[2], data)) return 1;
    std::printf("pages %d bytes %zu imposing %.3f s\n", booklet.getPageCount(), data.size(),
                imposing.count());
    return 0;
}
