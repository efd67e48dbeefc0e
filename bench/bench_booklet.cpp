// The booklet renderer as the post-imaging run drives it: the PDL writer holds the job file, the
// renderer reads it a piece at a time and lays the imposed job out as spans of it, and the writer
// writes the result.
//   bench_booklet <in.ps> <out.ps>
// Prints the source pages, the bytes written, the seconds of the imposition alone and the peak
// memory of the process.
#include "OneRenderer.h"

#include <booklet/BookletLayout.h>
#include <fcntl.h>
#include <pdlout/PDLWriter.h>
#include <render/JobDataType.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <in.ps> <out.ps>\n", argv[0]);
        return 2;
    }
    BookletLayout booklet;
    kest::bench::OneRenderer manager(booklet, false);
    PDLWriter writer(&manager);
    if (!writer.openDataFile(argv[1])) return 1;
    writer.injectDataFile(0);
    writer.bindPDLRenderers();
    const auto start = std::chrono::steady_clock::now();
    writer.runPostImagingFilters();
    const std::chrono::duration<double> imposing = std::chrono::steady_clock::now() - start;
    if (booklet.getPageCount() == 0) return 1;
    const int fd = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool written = fd >= 0 && writer.writeTo(fd);
    written = fd >= 0 && close(fd) == 0 && written;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("pages %d imposing %.3f s peak_kib %ld\n", booklet.getPageCount(), imposing.count(),
                usage.ru_maxrss);
    return written ? 0 : 1;
}
