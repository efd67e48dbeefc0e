// Ghostscript renders the PostScript part of every golden print stream, with the pages the job has.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "ProgramRuns.h"
#include "SampleInstallation.h"
#include "SampleJobs.h"

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;

class GhostscriptRendering : public ::testing::TestWithParam<SampleJob> {};

void ExpectRendersPages(const std::string& stream, const std::string& name, int expectedPages)
{
    const std::string postScript = PostScriptPart(stream);
    ASSERT_EQ(postScript.rfind("%!PS", 0), 0u) << "no PostScript part in " << name;

    char pattern[] = "/tmp/kestrun-gs-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path folder = pattern;
    std::ofstream(folder / "job.ps", std::ios::binary) << postScript;
    const int status = RunProgram(
        {"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw", "-r20",
         "-sOutputFile=" + (folder / "page-%03d.pgm").string(), (folder / "job.ps").string()},
        folder / "gs.out");
    std::ifstream messages(folder / "gs.out");
    const std::string output((std::istreambuf_iterator<char>(messages)),
                             std::istreambuf_iterator<char>());
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("Error"), std::string::npos) << output;
    int pages = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        pages += entry.path().extension() == ".pgm";
    EXPECT_EQ(pages, expectedPages) << name;
    fs::remove_all(folder);
}

TEST_P(GhostscriptRendering, GoldenStreamRendersItsPages)
{
    const SampleJob& job = GetParam();
    ExpectRendersPages(ReadGolden(job.name + ".kdw"), job.name + ".kdw", job.pages);
}

TEST(GhostscriptRenderingOfAnotherModel, OpalisJobsRenderTheirPages)
{
    for (const char* golden : {"plain.kdw", "fax-superfine.kdw", "special-pages.kdw"})
        ExpectRendersPages(ReadModelGolden("OpalisK1", golden), std::string("OpalisK1/") + golden,
                           2);
}

// The monochrome printer's page-device block asks for no colour model; Ghostscript takes it.
TEST(GhostscriptRenderingOfAnotherModel, MonochromeJobsRenderTheirPages)
{
    for (const char* golden : {"plain.kdw", "delay.kdw", "personal-release.kdw", "saved.kdw"})
        ExpectRendersPages(ReadModelGolden("RavelR3", golden), std::string("RavelR3/") + golden, 2);
}

INSTANTIATE_TEST_SUITE_P(SampleJobs, GhostscriptRendering, ::testing::ValuesIn(SampleJobs()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kest::e2e
