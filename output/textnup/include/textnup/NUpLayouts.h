// The tables of the text N-up renderer: the page layouts by "NUpSetting" (shared with the older
// generation), and the a2ps media by paper size in points.
#pragma once

#include <basekit/NUpLayouts.h>

#include <span>
#include <string>

namespace kest {

struct A2psMedium {
    int width;  // points
    int height;
    int otherHeight;  // a second height the row also matches; 0 for none
    const char* name;
};

// The medium whose size is exactly width by height (portrait, as the rows stand); false, with
// medium set to "Letter", when no row matches.
bool FindA2psMedium(int width, int height, std::string& medium);
std::span<const A2psMedium> A2psMedia();

}  // namespace kest
