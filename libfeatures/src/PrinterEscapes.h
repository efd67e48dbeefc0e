// Escaping of feature values written into the printer languages.
#pragma once

#include <string>
#include <string_view>

namespace kest {

// For the inside of a PostScript string: backslash and both parentheses get a backslash, control
// bytes become octal escapes. A text without such bytes comes back unchanged.
std::string EscapePostScriptString(std::string_view text);
// For a quoted PJL value: CR, LF, double quotes and other control bytes are dropped.
std::string CleanPJLValue(std::string_view text);

}  // namespace kest
