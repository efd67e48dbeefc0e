/*
 * Checks that a copy count is plain digits within a given range, and words the message for one
 * that is not.
 */
#include <basekit/CopyCount.h>

#include <algorithm>
#include <cctype>

namespace kest {

bool IsWholeCopyCount(std::string_view value, long low, long high)
{
    // More digits than any range holds would overflow before the range check.
    if (value.empty() || value.size() > 9 ||
        !std::all_of(value.begin(), value.end(),
                     [](unsigned char c) { return std::isdigit(c) != 0; }))
        return false;
    long number = 0;
    // At most nine digits get here, so the sum cannot exceed 999999999, which fits even a 32-bit
    // long.
    for (const char c : value) number = number * 10 + (c - '0');
    return number >= low && number <= high;
}

std::string CopyCountRule(std::string_view value, long low, long high)
{
    std::string shown;
    // Only the first 32 characters are shown, with unprintable ones as '?'.
    for (const char c : value.substr(0, 32)) {
        shown += std::isprint(static_cast<unsigned char>(c)) != 0 ? c : '?';
    }
    return "Copies=" + shown + " is not a whole number from " + std::to_string(low) + " to " +
           std::to_string(high);
}

std::string CopyCountRefusal(std::string_view value, long low, long high)
{
    return CopyCountRule(value, low, high) + " - nothing printed";
}

}  // namespace kest
