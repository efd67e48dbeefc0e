// Runs an outside program as a filter: started by argument vector, never through a shell, with
// environment entries of its own that the driver's process never takes on, and fed a text on its
// standard input.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kest {

struct ChildRun {
    bool started = false;
    int exitStatus = -1;  // -1 when the program did not end by exiting (a signal)
};

// Starts arguments[0] (a path; PATH is not searched) with the argument vector and the process's
// environment in which `environment` ("NAME=value" entries) replaces or adds variables, with
// `input` as its standard input (a file in memory, read to its end or not), and waits for the
// program. Standard output and error are the process's own.
ChildRun RunWithInput(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment, std::string_view input);
// The same with the input that `writeInput` writes to the descriptor it is given; the program is
// not started when that fails.
ChildRun RunWithInput(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment,
                      const std::function<bool(int fd)>& writeInput);

}  // namespace kest
