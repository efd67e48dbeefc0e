/*
 * Builds zero-based page orders: all pages last to first, or those left after removals, nullopt
 * when an index is out of range.
 */
#include <pdlout/PageOrder.h>

#include <numeric>

namespace kest {

std::vector<long> ReversedPageOrder(long pageCount)
{
    std::vector<long> order;
    for (long page = pageCount - 1; page >= 0; --page) order.push_back(page);
    return order;
}

std::optional<std::vector<long> > PagesAfterRemoval(long pageCount,
                                                    const std::vector<long>& removals)
{
    std::vector<long> pages(static_cast<std::size_t>(pageCount > 0 ? pageCount : 0));
    std::iota(pages.begin(), pages.end(), 0L);
    // Back to front, ascending removals keep their meaning: {1, 2} of four pages leaves {0, 3}.
    for (auto it = removals.rbegin(); it != removals.rend(); ++it) {
        if (*it < 0 || *it >= static_cast<long>(pages.size())) return std::nullopt;
        pages.erase(pages.begin() + *it);
    }
    return pages;
}

}  // namespace kest
