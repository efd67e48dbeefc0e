#include <basekit/LargeText.h>
#include <sys/mman.h>

#include <cstdint>

namespace kest {

void ReserveLargeText(std::string& text, std::size_t capacity)
{
    text.reserve(capacity);
    constexpr std::uintptr_t kHugePage = 2 * 1024 * 1024;
    if (text.capacity() < 4 * kHugePage) return;
    // Only whole huge pages inside the buffer; the advice is a hint and may be refused.
    const auto begin = reinterpret_cast<std::uintptr_t>(text.data());
    const std::uintptr_t first = (begin + kHugePage - 1) / kHugePage * kHugePage;
    const std::uintptr_t last = (begin + text.capacity()) / kHugePage * kHugePage;
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace kest
