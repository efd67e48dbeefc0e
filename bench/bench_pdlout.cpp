// The print road's work on the PDL writer for one job: open, filter, scan, inject the ticket, the
// PJL and setup parts and a text at every page, scan again, and write the stream out once.
//   bench_pdlout <in.ps> <out> [--stream]
// Prints the elapsed seconds and the peak resident memory in bytes.
#include <fcntl.h>
#include <pdlout/PDLWriter.h>
#include <render/RenderingPluginManager.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <in.ps> <out> [--stream]\n", argv[0]);
        return 2;
    }
    const bool viaStream = argc > 3 && std::strcmp(argv[3], "--stream") == 0;
    const auto start = std::chrono::steady_clock::now();

    RenderingPluginMgr.openPluginSet(true);
    PDLWriter& writer = PDLWriterInstance;
    writer.bindPDLRenderers();
    RenderingPluginMgr.prepareRenderers();
    if (!writer.openDataFile(argv[1])) return 1;
    writer.injectDataFile(0);
    writer.runPreImagingFilters();
    writer.scanForDSCComments(0);
    writer.injectAtPosition(
        "\x1B%-12345X@PJL JOB\n@PJL VRMK <ticket/>\n@PJL ENTER LANGUAGE = POSTSCRIPT\n", 0);
    writer.injectDataAtDSCTag("%%BeginFeature: *Duplex\n%%EndFeature\n", "%!PS-Adobe-3.0");
    writer.injectDataAtDSCTag("<< /Duplex true >> setpagedevice\n", "%%EndSetup");
    for (long page = 0; page < writer.pageCount(); ++page)
        writer.injectDataAtPageN("%%CVQ page part\n", page);
    writer.injectAtPosition("\x1B%-12345X@PJL EOJ\n\x1B%-12345X\n", -1);
    writer.scanForDSCComments(0);
    writer.runPostImagingFilters();
    writer.injectAtPosition(".kdw 10.0.0.1 1 user queue job CFFirst job\n.file " +
                                std::to_string(writer.getDataLength()) + "\n",
                            0);

    bool written = false;
    if (viaStream) {
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        writer >> out;
        out.close();
        written = static_cast<bool>(out);
    } else {
        int fd = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        written = fd >= 0 && writer.writeTo(fd);
        written = fd >= 0 && close(fd) == 0 && written;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    std::printf("pages %ld seconds %.3f peak_bytes %ld\n", writer.pageCount(), seconds,
                usage.ru_maxrss * 1024L);
    return written ? 0 : 1;
}
