// The booklet renderer as the post-imaging run drives it: read the job, impose it, write it out.
//   bench_booklet <in.ps> <out.ps>
// Prints the source pages, the bytes written and the seconds of the imposition alone.
#include "BenchFiles.h"

#include <booklet/BookletLayout.h>
#include <render/JobDataType.h>

#include <chrono>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <in.ps> <out.ps>\n", argv[0]);
        return 2;
    }
    std::string data;
    if (!kest::bench::ReadAll(argv[1], data)) return 1;
    BookletLayout booklet;
    int type = kest::kJobDataDscPostScript;
    const auto start = std::chrono::steady_clock::now();
    if (!booklet.executeRendering(data, type)) return 1;
    const std::chrono::duration<double> imposing = std::chrono::steady_clock::now() - start;
    if (!kest::bench::WriteAll(argv[2], data)) return 1;
    std::printf("pages %d bytes %zu imposing %.3f s\n", booklet.getPageCount(), data.size(),
                imposing.count());
    return 0;
}
