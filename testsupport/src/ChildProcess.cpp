#include <testsupport/ChildProcess.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>
#include <testsupport/Files.h>
#include <testsupport/TempFolder.h>

namespace kest::test {

ChildOutcome RunInChild(const std::function<void()>& body)
{
    const TempFolder capture;
    const std::string outPath = capture.file("stdout");
    const std::string errPath = capture.file("stderr");
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        close(out);
        close(err);
        body();
        std::fflush(nullptr);
        _exit(0);
    }
    ChildOutcome outcome;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child) {
        outcome.exited = WIFEXITED(status);
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    outcome.out = ReadFile(outPath);
    outcome.err = ReadFile(errPath);
    return outcome;
}

std::string CaptureLog(const std::function<void()>& body)
{
    const TempFolder folder;
    const std::string path = folder.file("captured.log");
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        AttributeMap levels;
        levels["Global"] = "4";
        if (!InitializeLogger(path, &levels, nullptr, false)) _exit(2);
        body();
        TerminateLogger();
        _exit(0);
    }
    int status = -1;
    EXPECT_GT(child, 0);
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the logging child failed";
    return ReadFile(path);
}

std::string RunShell(const std::string& command, int* status)
{
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) {
        if (status) *status = -1;
        return output;
    }
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
    const int result = pclose(pipe);
    if (status) *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return output;
}

bool HaveProgram(const std::string& name)
{
    return std::system(("command -v '" + name + "' > /dev/null 2>&1").c_str()) == 0;
}

}  // namespace kest::test
