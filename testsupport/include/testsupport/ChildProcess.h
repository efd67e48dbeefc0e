// Running code and programs in child processes.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace kest::test {

struct ChildOutcome {
    bool exited = false;
    int exitCode = -1;
    int signal = 0;
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs the body in a forked child, so that process-wide state it changes (the logger, the signal
// table, the environment) stays the child's; its standard output and error are collected, and the
// child ends with _exit(0) when the body returns.
ChildOutcome RunInChild(const std::function<void()>& body);

// Runs the body in a forked child whose log (every module, levels 1 to 4) goes to a fresh file,
// and returns that log. This process's logger is left as it was.
std::string CaptureLog(const std::function<void()>& body);

// Runs a command line of the test's own making through the shell; its standard output and error
// together. status gets the exit status, -1 when it did not exit normally.
std::string RunShell(const std::string& command, int* status = nullptr);

// Runs a program by argument vector (found on PATH) with its output thrown away, the extra
// environment entries before this process's. With `started` it is left running (its id there, 0
// returned); otherwise its exit status, -1 when it did not start or did not exit.
int RunQuietly(const std::vector<std::string>& words, const std::vector<std::string>& extraEnv = {},
               pid_t* started = nullptr);

// The standard output of a program (found on PATH) started with an argument vector; empty when it
// did not start. Its standard error is this process's.
std::string ProgramOutput(const std::vector<std::string>& words);

// True when the program is found on PATH.
bool HaveProgram(const std::string& name);

}  // namespace kest::test
