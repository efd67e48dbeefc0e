// Ghostscript renders the PostScript part of every golden print stream, with the pages the job has.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "SampleInstallation.h"
#include "SampleJobs.h"

extern char** environ;

namespace kest::e2e {
namespace {

namespace fs = std::filesystem;

// The PostScript between the PJL part and the PJL trailer; empty when the stream has no such part.
std::string PostScriptPart(const std::string& stream)
{
    const std::size_t language = stream.find("@PJL ENTER LANGUAGE = POSTSCRIPT\n");
    if (language == std::string::npos) return "";
    std::size_t start = language;
    do {
        start = stream.find('\n', start) + 1;
    } while (stream.compare(start, 5, "@PJL ") == 0);
    const std::size_t end = stream.rfind("\x1b%-12345X@PJL EOJ\n");
    return end == std::string::npos || end < start ? "" : stream.substr(start, end - start);
}

// Runs a program found on PATH with its output into a file; the exit status, -1 when it did not
// run or did not exit.
int RunProgram(std::vector<std::string> arguments, const fs::path& output)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = -1;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class GhostscriptRendering : public ::testing::TestWithParam<SampleJob> {};

TEST_P(GhostscriptRendering, GoldenStreamRendersItsPages)
{
    const SampleJob& job = GetParam();
    const std::string postScript = PostScriptPart(ReadGolden(job.name + ".kdw"));
    ASSERT_EQ(postScript.rfind("%!PS", 0), 0u) << "no PostScript part in " << job.name << ".kdw";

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
    EXPECT_EQ(pages, job.pages);
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(SampleJobs, GhostscriptRendering, ::testing::ValuesIn(SampleJobs()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kest::e2e
