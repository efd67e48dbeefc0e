// Escaping of feature values written into PJL (PostScript strings: basekit/PostScriptString.h).
#pragma once

#include <string>
#include <string_view>

namespace kest {

// For a quoted PJL value: CR, LF, double quotes and other control bytes are dropped.
std::string CleanPJLValue(std::string_view text);

}  // namespace kest
