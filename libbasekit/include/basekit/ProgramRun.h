// The one way the driver starts an outside program (the spooler, a2ps, the converters, the
// phonebook tool, the transmit program): by argument vector, never through a shell, and waited
// for. Every program starts alike, whatever the driver has set up for itself: each signal has
// its default action and none is blocked, and it holds no descriptor of the driver's but its
// standard input, output and error.
#pragma once

#include <string>
#include <vector>

namespace kest {

// The program's standard input and output: a descriptor of the caller's, or -1 for the driver's
// own. Standard error is always the driver's (its log, once the logger has started).
struct ProgramStreams {
    int input = -1;
    int output = -1;
};

struct ProgramRun {
    bool started = false;
    // The status it exited with; -1 when it did not start or ended by a signal.
    int exitStatus = -1;
    // Why it did not succeed ("lp ended with status 1"); empty when it did.
    std::string failure;

    bool succeeded() const { return started && exitStatus == 0; }
};

// Starts arguments[0] (a path, or a name found on PATH) with the argument vector and waits for
// it. `environment` ("NAME=value" entries) replaces or adds variables of the driver's
// environment for the program only.
ProgramRun RunProgramAndWait(const std::vector<std::string>& arguments,
                             const ProgramStreams& streams = {},
                             const std::vector<std::string>& environment = {});

}  // namespace kest
