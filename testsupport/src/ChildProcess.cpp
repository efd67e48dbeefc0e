/*
 * Runs test code and external programs in child processes and hands their output or exit status
 * back as plain values. Code given as a function runs in a forked copy of the test program, which
 * writes to files in a temporary folder that the parent reads once the child has ended. Programs
 * are started either through the shell or by posix_spawnp with an argument vector, with their
 * output read from a pipe or discarded. Apart from a program left running at the caller's request,
 * a started child is waited for before the call returns.
 */
#include <testsupport/ChildProcess.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>
#include <testsupport/Files.h>
#include <testsupport/TempFolder.h>

extern char** environ;

namespace kest::test {

ChildOutcome RunInChild(const std::function<void()>& body)
{
    const TempFolder capture;
    const std::string outPath = capture.file("stdout");
    const std::string errPath = capture.file("stderr");
    // Text still buffered in stdio would be copied by the fork and written a second time by the
    // child, into its capture file.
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
        // _exit does not flush stdio and runs no exit handlers or destructors, so buffered output
        // must be written out here.
        std::fflush(nullptr);
        _exit(0);
    }
    ChildOutcome outcome;
    int status = 0;
    // A body that calls _exit(3) gives exited true and exitCode 3; one killed by SIGKILL gives
    // exited false, exitCode -1 and signal 9.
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
        // The non-zero exit makes the parent's status check fail the test.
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

int RunQuietly(const std::vector<std::string>& words, const std::vector<std::string>& extraEnv,
               pid_t* started)
{
    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    // The extra entries come first because getenv returns the first match, so they override
    // inherited ones.
    std::vector<std::string> env(extraEnv);
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    // Pointers are taken only once env is complete, since a growing vector moves its strings.
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return -1;
    // The caller now owns the child and has to wait for it.
    if (started != nullptr) {
        *started = pid;
        return 0;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ProgramOutput(const std::vector<std::string>& words)
{
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the program; the copy made by dup2 as its standard
    // output stays open.
    if (pipe2(fds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held the write end, the read loop would never see end of file.
    close(fds[1]);
    std::string text;
    char buffer[4096];
    // Reading comes before waiting, because a program that fills the pipe blocks until it is
    // drained.
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, got);
    close(fds[0]);
    if (spawned == 0) waitpid(child, nullptr, 0);
    return text;
}

bool HaveProgram(const std::string& name)
{
    return std::system(("command -v '" + name + "' > /dev/null 2>&1").c_str()) == 0;
}

}  // namespace kest::test
