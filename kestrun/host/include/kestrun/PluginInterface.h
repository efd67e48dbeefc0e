// What the main program and its product plugins share: the driver modes and the signature of the
// plugin's entry function. Headers only; a plugin links nothing of the main program.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

class AttributeMap;

namespace kest {

// The index is the mode code.
enum DriverModeCode : int {
#define DRIVER_MODE(name) kMode##name,
#include <kestrun/DriverModes.def>
#undef DRIVER_MODE
};

inline constexpr const char* kDriverModeNames[] = {
#define DRIVER_MODE(name) #name,
#include <kestrun/DriverModes.def>
#undef DRIVER_MODE
};
inline constexpr std::size_t kDriverModeCount = std::size(kDriverModeNames);

// The modes are looked up by a search that needs them in strcmp order.
constexpr bool DriverModesSorted()
{
    for (std::size_t i = 1; i < kDriverModeCount; ++i) {
        if (!(std::string_view(kDriverModeNames[i - 1]) < std::string_view(kDriverModeNames[i])))
            return false;
    }
    return true;
}
static_assert(DriverModesSorted(), "DriverModes.def must list the modes in strcmp order");

// Signature of the product plugin's entry function: driver attribute map, phase 1 to 4.
using PluginInitFunction = int (*)(AttributeMap* driverOptions, int phase);

}  // namespace kest
