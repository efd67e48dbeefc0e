// Compile-time check of the name tables that ParseAttributeList_LowLevel searches.
#pragma once

#include <cstddef>
#include <string_view>

namespace kest {

// Whether a table is in the strictly ascending byte order (strcmp's) that the binary search needs;
// tables whose order is also their index assert it, so a key added out of place fails to build.
template <std::size_t N>
constexpr bool IsStrictlyAscending(const char* const (&table)[N])
{
    for (std::size_t i = 1; i < N; ++i)
        if (!(std::string_view(table[i - 1]) < std::string_view(table[i]))) return false;
    return true;
}

}  // namespace kest
