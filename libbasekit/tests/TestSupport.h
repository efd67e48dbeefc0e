#pragma once

// Helpers shared by the libbasekit tests: a private temporary folder, file
// reading, and running a piece of code in a child process with its own copy of
// the process-wide state (the logger, the signal table).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kest::test {

class TempDir {
public:
    TempDir()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/basekit-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~TempDir()
    {
        std::error_code ignored;
        if (!path_.empty()) {
            std::filesystem::remove_all(path_, ignored);
        }
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// True when `text` at `at` starts with a log line's clock, "HH:MM:SS - ".
inline bool ClockAt(const std::string& text, std::size_t at)
{
    static const char shape[] = "00:00:00 - ";
    if (text.size() < at + sizeof shape - 1) {
        return false;
    }
    for (std::size_t i = 0; i + 1 < sizeof shape; ++i) {
        const char c = text[at + i];
        if (shape[i] == '0' ? (c < '0' || c > '9') : c != shape[i]) {
            return false;
        }
    }
    return true;
}

// True when `text` holds a whole log line "HH:MM:SS - <rest>" followed by a line end.
inline bool HasLogLine(const std::string& text, const std::string& rest)
{
    const std::string tail = " - " + rest + "\n";
    for (std::size_t found = text.find(tail, 8); found != std::string::npos; found = text.find(tail, found + 1)) {
        const std::size_t start = found - 8;
        if ((start == 0 || text[start - 1] == '\n') && ClockAt(text, start)) {
            return true;
        }
    }
    return false;
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ChildOutcome {
    bool exited = false;
    int exitCode = -1;
    int signal = 0;
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs `body` in a forked child whose standard output and error go to files, and
// ends the child with _exit(0) when the body returns.
inline ChildOutcome RunInChild(const std::function<void()>& body)
{
    TempDir capture;
    const std::string outPath = capture.file("stdout");
    const std::string errPath = capture.file("stderr");
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        close(out);
        close(err);
        body();
        std::fflush(stdout);
        std::fflush(stderr);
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

}  // namespace kest::test
