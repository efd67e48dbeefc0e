// How the text N-up renderer runs GNU a2ps: the program and configuration it uses (relative to
// the driver's installation directory, its working directory) and the argument vector of a run.
#pragma once

#include <textnup/NUpLayouts.h>

#include <string>
#include <string_view>
#include <vector>

namespace kest {

inline constexpr const char* kA2psProgram = "./bin/bin/a2ps";
inline constexpr const char* kA2psConfiguration = "./bin/etc/a2ps.cfg";

// The program and its words: --rows= and --columns= of the layout, -M and the medium, the
// orientation, --borders=no without outlines, -o and the output file, and "-" for the text on
// standard input.
std::vector<std::string> A2psArguments(const NUpLayout& layout, std::string_view medium,
                                       bool outlines, std::string_view outputFile);

}  // namespace kest
