// The text renderer on a whole text file, as the print road runs it: the PDL writer opens the file,
// the pre-imaging filter run hands the text to the renderer, and the result is written out once.
//   bench_text2ps <in.txt> <out.ps>
// Prints the elapsed seconds, the pages written and the peak resident memory in bytes.
#include "OneRenderer.h"

#include <fcntl.h>
#include <pdlout/PDLWriter.h>
#include <render/ASCII2Postscript.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <in.txt> <out.ps>\n", argv[0]);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    ASCII2Postscript renderer;
    kest::bench::OneRenderer manager(renderer, true);
    PDLWriter writer(&manager);
    writer.bindPDLRenderers();
    manager.prepareRenderers();
    if (!writer.openDataFile(argv[1])) return 1;
    writer.injectDataFile(0);
    writer.runPreImagingFilters();
    int fd = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool written = fd >= 0 && writer.writeTo(fd);
    written = fd >= 0 && close(fd) == 0 && written;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    std::printf("pages %d seconds %.3f peak_bytes %ld\n", renderer.lastPageCount(), seconds,
                usage.ru_maxrss * 1024L);
    return written ? 0 : 1;
}
