// Ghostscript renders the PostScript part of every golden print stream, with the pages the job has.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <testsupport/Files.h>

#include <testsupport/Ghostscript.h>
#include <testsupport/TempFolder.h>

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
    const std::string output = test::ReadStream(messages);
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

// The tables render hundreds of jobs through one interpreter: each render must start where a fresh
// one would, whatever the jobs before it set, left behind or failed on.
TEST(GhostscriptInterpreter, EachRenderStartsWhereAFreshInterpreterWould)
{
    const kest::test::TempFolder folder;
    const auto write = [&](const char* name, const char* text) { return folder.write(name, text); };
    const std::string a4 = write("a4.ps",
                                 "%!PS\n/KestLeftOver 1 def userdict begin 1 2 3 gsave\n"
                                 "<< /PageSize [595 842] /Duplex true >> setpagedevice showpage\n");
    const std::string broken = write("broken.ps", "%!PS\nshowpage KestLeftOver\n");
    const std::string plain = write("plain.ps", "%!PS\nshowpage showpage\n");
    const std::string both = write("both.ps", "%!PS\n/Defined true def\n");
    const std::string uses = write("uses.ps", "%!PS\nDefined { showpage } if\n");

    const kest::test::PageDeviceRun first = kest::test::RenderPageDevices({a4});
    EXPECT_EQ(first.status, 0) << first.messages;
    ASSERT_EQ(first.pages.size(), 1u);
    EXPECT_TRUE(first.pages[0].duplex);
    // What the first job defined is gone: the name is undefined again.
    const kest::test::PageDeviceRun failed = kest::test::RenderPageDevices({broken});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.messages.find("Error: /undefined in KestLeftOver"), std::string::npos)
        << failed.messages;
    ASSERT_EQ(failed.pages.size(), 1u);
    for (const kest::test::RenderedPage& page : kest::test::RenderPageDevices({plain}).pages) {
        EXPECT_NEAR(page.width, 612, 0.5);
        EXPECT_NEAR(page.height, 792, 0.5);
        EXPECT_FALSE(page.duplex);
    }
    // The files of one render share one state, in order.
    const kest::test::PageDeviceRun shared = kest::test::RenderPageDevices({both, uses});
    EXPECT_EQ(shared.status, 0) << shared.messages;
    EXPECT_EQ(shared.pages.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(SampleJobs, GhostscriptRendering, ::testing::ValuesIn(SampleJobs()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kest::e2e
