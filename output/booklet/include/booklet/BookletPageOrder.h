// The booklet's page order and creep as pure functions of page numbers. Output positions are
// counted from 1: positions 1 and 2 are the front side of the outer sheet, 3 and 4 its back, 5 to 8
// the next sheet inwards, and so on. Source pages are counted from 1 as well.
#pragma once

#include <vector>

namespace kest {

// Output positions of a booklet of `pageCount` source pages: the count rounded up to a multiple
// of 4 (four pagelets make a sheet).
long BookletPositionCount(long pageCount);

// The source page printed at output position `position` (1 .. positionCount). A page number
// above the job's page count is a blank pagelet.
long BookletSourcePage(long position, long positionCount);

// The whole order: the source page at each position 1 .. BookletPositionCount(pageCount), with 0
// for a blank pagelet. 8 pages give 8 1 2 7 6 3 4 5.
std::vector<long> BookletPageOrder(long pageCount);

// Creep, with `creepTenths` the creep per sheet in tenths of a point. The largest creep, that of
// the innermost sheet, in points; the gutter grows by it so that shifted pagelets keep their gap.
long BookletLargestCreep(long pageCount, int creepTenths);

// How far the pagelets at `position` move towards the fold, in points: 0 on the outer sheet, half
// the largest creep on the innermost one.
long BookletCreepShift(long position, long pageCount, int creepTenths);

}  // namespace kest
