/*
 * Looks up page layouts by setting number in a fixed table; an unlisted setting gives null, and
 * returned pointers refer to static storage.
 */
#include <basekit/NUpLayouts.h>

namespace kest {

namespace {

constexpr NUpLayout kLayouts[] = {
    {1, 2, 1, 2, true},  {2, 4, 2, 2, false},  {3, 6, 2, 3, true},
    {4, 9, 3, 3, false}, {5, 16, 4, 4, false},
};

}  // namespace

const NUpLayout* FindNUpLayout(int setting)
{
    for (const NUpLayout& layout : kLayouts) {
        if (layout.setting == setting) return &layout;
    }
    return nullptr;
}

std::span<const NUpLayout> NUpLayouts()
{
    return kLayouts;
}

}  // namespace kest
