/*
 * Subtracts one inclusive page range from another: 1-10 without 4-6 leaves 1-3 and 7-10, and full
 * cover leaves nothing.
 */
#include <basekit/PageRanges.h>

namespace kest {

std::vector<PageRange> PagesLeft(PageRange range, PageRange taken)
{
    if (range.last < taken.first || range.first > taken.last) return {range};
    std::vector<PageRange> left;
    if (range.first < taken.first) left.push_back({range.first, taken.first - 1});
    if (range.last > taken.last) left.push_back({taken.last + 1, range.last});
    return left;
}

}  // namespace kest
