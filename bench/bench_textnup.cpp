// The text N-up renderer on a text file, run from an installation directory that holds
// bin/bin/a2ps and bin/etc/a2ps.cfg: read the text, lay it out through a2ps, write the PostScript.
//   bench_textnup <installation dir> <in.txt> <out.ps> <NUpSetting>
// The text goes the print road's way: the PDL writer holds the text file, runs the renderer as a
// pre-imaging filter (which streams: a2ps reads the job from the job data and its output file
// becomes the job data) and writes the result. Prints the wall-clock and CPU seconds (the
// renderer's and a2ps's together) of the filter run, then the peak memory of this process alone,
// a2ps not counted.

#include "OneRenderer.h"

#include <basekit/AttributeMap.h>
#include <fcntl.h>
#include <features/DriverFeature.h>
#include <features/DriverFeatureSet.h>
#include <features/FeatureAPI.h>
#include <pdlout/PDLWriter.h>
#include <render/JobDataType.h>
#include <sys/resource.h>
#include <textnup/ASCII2NUp.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

double CpuSeconds()
{
    double total = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        for (const timeval& t : {usage.ru_utime, usage.ru_stime})
            total += static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    }
    return total;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <installation dir> <in.txt> <out.ps> <NUpSetting>\n",
                     argv[0]);
        return 2;
    }
    auto features = std::make_unique<DriverFeatureSet>();
    for (const auto& [name, value] :
         {std::pair<const char*, int>{"PageLayout", 0}, {"NUpSetting", std::atoi(argv[4])}}) {
        DriverFeature* feature = features->adopt(std::make_unique<DriverFeature>(name));
        feature->setFeatureProperty("FeatureType", FEATURE_TYPE_INTENTRY);
        feature->setFeatureProperty("CurrentIntValue", value);
        features->addFeatureToFeatureSet(feature);
    }
    kest::InstallMasterFeatureList(std::move(features));

    const std::string in = std::filesystem::absolute(argv[2]).string();
    const std::string out = std::filesystem::absolute(argv[3]).string();
    if (chdir(argv[1]) != 0) return 1;
    ASCII2NUp renderer;
    renderer.readyForRendering(AttributeMap(), AttributeMap());
    kest::bench::OneRenderer manager(renderer, true);
    PDLWriter writer(&manager);
    if (!writer.openDataFile(in)) return 1;
    writer.injectDataFile(0);
    writer.bindPDLRenderers();
    const double cpuBefore = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    writer.runPreImagingFilters();
    if (writer.getDataFileType() != kest::kJobDataDscPostScript) return 1;
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    std::fprintf(stderr, "render_wall %.3f render_cpu %.3f\n", wall.count(),
                 CpuSeconds() - cpuBefore);
    const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool written = fd >= 0 && writer.writeTo(fd);
    if (fd >= 0 && close(fd) != 0) return 1;
    rusage own{};
    getrusage(RUSAGE_SELF, &own);
    std::fprintf(stderr, "own_peak_kib %ld\n", own.ru_maxrss);
    return written ? 0 : 1;
}
