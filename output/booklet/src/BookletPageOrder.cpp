#include <booklet/BookletPageOrder.h>

namespace kest {

long BookletPositionCount(long pageCount)
{
    if (pageCount <= 0) return 0;
    return (pageCount + 3) / 4 * 4;
}

long BookletSourcePage(long position, long positionCount)
{
    // Each sheet takes the outermost pages left: two from the end of the booklet and two from its
    // start, alternating sides so that the stack reads in order once folded.
    switch (position % 4) {
        case 1:
            return positionCount - (position - 1) / 2;
        case 2:
            return position / 2;
        case 3:
            return (position + 1) / 2;
        default:
            return positionCount - (position - 2) / 2;
    }
}

std::vector<long> BookletPageOrder(long pageCount)
{
    const long positions = BookletPositionCount(pageCount);
    std::vector<long> order;
    order.reserve(static_cast<std::size_t>(positions));
    for (long position = 1; position <= positions; ++position) {
        const long page = BookletSourcePage(position, positions);
        order.push_back(page > pageCount ? 0 : page);
    }
    return order;
}

long BookletLargestCreep(long pageCount, int creepTenths)
{
    const long sheets = (pageCount + 3) / 4;
    if (sheets <= 0) return 0;
    return (sheets - 1) * creepTenths / 10;
}

long BookletCreepShift(long position, long pageCount, int creepTenths)
{
    const long sheets = (pageCount + 3) / 4;
    const long sheet = (position + 3) / 4;
    const long thisSheet = (sheets - sheet) * creepTenths / 10;
    return (BookletLargestCreep(pageCount, creepTenths) - thisSheet) / 2;
}

}  // namespace kest
