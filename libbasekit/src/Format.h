/*
 * Builds a formatted string in two passes, the first only measuring its length.
 */
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

namespace kest {

// printf into a string sized for the result.
[[gnu::format(printf, 1, 2)]] inline std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass uses up args, so the writing pass needs its own copy.
    va_copy(again, args);
    const int needed = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out;
    if (needed > 0) {
        out.resize(static_cast<std::size_t>(needed));
        std::vsnprintf(out.data(), out.size() + 1, format, again);
    }
    va_end(again);
    return out;
}

}  // namespace kest
