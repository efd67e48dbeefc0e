// Runs an outside program as a filter (basekit/ProgramRun.h): with environment entries of its own
// that the driver's process never takes on, and fed a text on its standard input.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <basekit/ProgramRun.h>

namespace kest {

using ChildRun = ProgramRun;

// Starts arguments[0] as RunProgramAndWait does, with `environment` ("NAME=value" entries)
// replacing or adding variables, with `input` as its standard input (a file in memory, read to
// its end or not), and waits for the program. Its standard output and error both go to the
// process's standard error (the log).
ChildRun RunWithInput(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment, std::string_view input);
// The same with the input that `writeInput` writes to the descriptor it is given; the program is
// not started when that fails.
ChildRun RunWithInput(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment,
                      const std::function<bool(int fd)>& writeInput);

}  // namespace kest
