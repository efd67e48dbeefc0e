// Page orders as pure functions of page numbers: which source pages make up the result, in order.
#pragma once

#include <optional>
#include <vector>

namespace kest {

// n-1 down to 0.
std::vector<long> ReversedPageOrder(long pageCount);

// The pages left after removing those of `removals`, walked from its last element to its first,
// each number naming a page of what is left at that moment (so a list in ascending order removes
// exactly the pages it names). Nullopt when a number is out of range at its turn.
std::optional<std::vector<long> > PagesAfterRemoval(long pageCount,
                                                    const std::vector<long>& removals);

}  // namespace kest
