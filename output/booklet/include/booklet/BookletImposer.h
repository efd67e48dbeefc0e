// Writes the imposed booklet job from a scanned input in one pass: the input up to and including
// "%%BeginProlog", the procedure set, the rest of the header, one pagelet per output position
// (source pages in booklet order, blank pagelets where the page count falls short of a multiple
// of 4), and the trailer.
#pragma once

#include <basekit/RenderedLayout.h>
#include <booklet/BookletPageScan.h>

#include <string>
#include <string_view>

namespace kest {

// The operands of the sheet set-up. Lengths are in points; creep is in tenths of a point per
// sheet.
struct BookletSheetSettings {
    int copies = 0;  // 0 leaves the job's own
    bool collate = true;
    int sheetWidth = 612;
    int sheetHeight = 792;
    bool customPageSize = false;
    int marginX = 12;
    int marginY = 12;
    int gutter = 24;
    int creep = 0;
    int outlineStyle = 8;  // 6 none, 7 a line across the middle of the sheet, 8 a frame per pagelet
    bool rotateSheet = false;
    bool rotatePagelets = false;
    int pageletsPerSide = 2;
};

// The imposed job as pieces of the input and the text between them. Empty unless `scan` has
// status Found and at least one page.
RenderedLayout PlanBooklet(const BookletScan& scan, const BookletSheetSettings& settings);

// Appends the imposed job to `output`. `scan` must come from ScanBookletPages(input) with status
// Found and at least one page. Nothing of the input is dropped: when the job has no single
// "%%Trailer" line, what follows the last page is copied as it stands.
void ImposeBooklet(std::string_view input, const BookletScan& scan,
                   const BookletSheetSettings& settings, std::string& output);

}  // namespace kest
