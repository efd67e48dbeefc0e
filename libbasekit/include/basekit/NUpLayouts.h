// The N-up page layouts of text by the value of "NUpSetting", as both generations lay text out
// through a2ps.
#pragma once

#include <span>

namespace kest {

struct NUpLayout {
    int setting;  // the value of "NUpSetting"
    int pagesPerSheet;
    int rows;
    int columns;
    bool landscape;
};

// The layout of a setting; null for a value without one (0 is no N-up).
const NUpLayout* FindNUpLayout(int setting);
std::span<const NUpLayout> NUpLayouts();

}  // namespace kest
