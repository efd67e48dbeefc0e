// A run of pages given up to another, under one rule for both generations' special pages: an
// exception range that an edited one overlaps keeps the pages outside it.
#pragma once

#include <vector>

namespace kest {

// The pages first to last.
struct PageRange {
    int first = 0;
    int last = 0;
    bool operator==(const PageRange&) const = default;
};

// What `range` keeps once `taken` has its pages: itself when they do not meet, else the part
// before `taken`, the part after it, both (where `taken` lies inside) or nothing (where `taken`
// covers it), in page order.
std::vector<PageRange> PagesLeft(PageRange range, PageRange taken);

}  // namespace kest
