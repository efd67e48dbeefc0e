// The PostScript procedure set that places the pagelets of a booklet. It goes into the job's
// prolog once, as a resource; its first line marks a job as imposed.
//
// Operators it defines (all names carry the prefixes C3DBM, C3DMB or CVQ):
//   copies collate duplex width height custom marginX marginY gutter outline rotateSheet
//   rotatePagelets pageletsPerSide  C3DBMi    sets the sheet up, before the first pagelet
//   frame shift  C3DBMps                      places the next pagelet on the sheet
// and it replaces setpagedevice (requests are collected until C3DBMi, then only their page size
// is kept as the source page size) and showpage (the sheet is shown after its last pagelet).
#pragma once

#include <string_view>

namespace kest {

// The line that marks a job that carries the procedure set.
inline constexpr std::string_view kBookletProcSetMarker = "%%CVQ C3DBMIncluded";

// The whole resource, from the marker line to "%%EndResource", without a final line feed.
std::string_view BookletProcSet();

}  // namespace kest
