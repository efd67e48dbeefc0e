/*
 * Builds the imposed job from a finished scan as a run of pieces: ranges of the input with short
 * generated texts between them. PlanBooklet runs one Respool, which writes the head of the job
 * with the procedure set inside it, then a pagelet for each booklet position in folding order,
 * padded with blanks, and last the trailer. The ranges are offsets into the scanned job, so
 * planning needs no job bytes. ImposeBooklet turns the same plan into a string and must be given
 * the bytes that were scanned.
 */
#include <booklet/BookletImposer.h>
#include <booklet/BookletPageOrder.h>
#include <booklet/BookletProcSet.h>

#include <cstdarg>
#include <cstdio>

namespace kest {

namespace {

class Respool {
  public:
    Respool(const BookletScan& scan, const BookletSheetSettings& settings, RenderedLayout& output)
        : scan_(scan), settings_(settings), out_(output)
    {}

    void run()
    {
        const std::size_t pageCount = scan_.pages.size();
        const long positions = BookletPositionCount(static_cast<long>(pageCount));
        out_.pieces.reserve(static_cast<std::size_t>(positions) * 4 + 8);
        out_.generated.reserve(BookletProcSet().size() + static_cast<std::size_t>(positions) * 80);

        const std::size_t prologEnd = scan_.prologEnd.value_or(0);
        copy(0, prologEnd);
        out_.appendText("\n");
        out_.appendText(BookletProcSet());
        out_.appendText("\n");
        copy(prologEnd, scan_.pages.front().commentStart);

        // Widens the gutter for the whole job, while each sheet's shift takes part of it back.
        // With 16 pages and a creep of 20 tenths there are 4 sheets: the largest creep is 3 * 20 /
        // 10 = 6, the outer sheet shifts by 0 and the innermost by 3 on both sides, which returns
        // it to the plain gutter.
        const long largestCreep =
            BookletLargestCreep(static_cast<long>(pageCount), settings_.creep);
        // Pages are not written in job order: with 8 pages, page 8 comes first. Where the last
        // page ends is therefore kept for the tail below.
        std::size_t lastPageEnd = scan_.size;
        for (long position = 1; position <= positions; ++position) {
            const long page = BookletSourcePage(position, positions);
            const long shift =
                BookletCreepShift(position, static_cast<long>(pageCount), settings_.creep);
            const bool source = page <= static_cast<long>(pageCount);
            writePageletHeader(position, source ? page : 0, largestCreep);
            if (!source) {
                writeBlankPagelet(shift);
                continue;
            }
            const std::size_t end =
                writeSourcePagelet(scan_.pages[static_cast<std::size_t>(page - 1)], shift);
            if (page == static_cast<long>(pageCount)) lastPageEnd = end;
        }

        // The stored trailer offset lies behind the %%Trailer line, so that line is written anew.
        // A trailer in front of the last page is passed over; the tail then starts where the last
        // page ended.
        if (scan_.trailer && *scan_.trailer > scan_.pages.back().bodyStart) {
            out_.appendText("%%Trailer\n");
            copy(*scan_.trailer, scan_.size);
        } else {
            copy(lastPageEnd, scan_.size);
        }
    }

  private:
    // Copies whole lines; a last line without a line feed gets one, as every line written does.
    void copy(std::size_t from, std::size_t to)
    {
        if (from >= to) return;
        out_.appendInput(from, to - from);
        if (to == scan_.size && !scan_.endsWithLineFeed) out_.appendText("\n");
    }

    void format(const char* pattern, ...) __attribute__((format(printf, 2, 3)))
    {
        char line[512];
        va_list arguments;
        va_start(arguments, pattern);
        const int length = std::vsnprintf(line, sizeof line, pattern, arguments);
        va_end(arguments);
        if (length > 0)
            out_.appendText({line, static_cast<std::size_t>(length) < sizeof line
                                       ? static_cast<std::size_t>(length)
                                       : sizeof line - 1});
    }

    void writePageletHeader(long position, long page, long largestCreep)
    {
        const unsigned pagelet = position % 2 == 1 ? 1 : 2;
        // One %%Page: comment serves two pagelets: positions 1, 3 and 5 give the ordinals 1, 2 and
        // 3. The label is the source page, or 0 for a blank.
        if (pagelet == 1) format("%%%%Page: %ld %ld\n", page, position / 2 + 1);
        format("%%%%CVQPagelet: %u of 2\n", pagelet);
        if (position == 1) {
            const BookletSheetSettings& s = settings_;
            // The gutter operand is summed in long: a large gutter and creep must not overflow.
            format("%d %d %d %d %d %d %d %d %ld %d %s %s %d C3DBMi\n\n", s.copies,
                   s.collate ? 1 : 0, 2, s.sheetWidth != 0 ? s.sheetWidth : 612,
                   s.sheetHeight != 0 ? s.sheetHeight : 792, s.customPageSize ? 1 : 0, s.marginX,
                   s.marginY, static_cast<long>(s.gutter) + largestCreep, s.outlineStyle - 6,
                   s.rotateSheet ? "true" : "false", s.rotatePagelets ? "true" : "false",
                   s.pageletsPerSide);
        }
    }

    // The showpage is needed although nothing is drawn: the procedure set counts pagelets by it,
    // and without it the next page would land on the wrong half.
    void writeBlankPagelet(long shift)
    {
        out_.appendText("%%BeginPageSetup\n");
        format("%%CVQPageletSetup\nfalse %ld C3DBMps\n\n", shift);
        out_.appendText("%%EndPageSetup\n\nshowpage\n\n");
    }

    // The size must come before C3DBMps, which scales by it. The page's own setpagedevice runs
    // after the placement, too late for this pagelet.
    void writePlacement(const BookletSourcePageSpan& page, long shift)
    {
        if (scan_.jobPageSize().known())
            format("%%CVQPageletSetup\n<< /PageSize [%d %d] >> setpagedevice\n", page.size.width,
                   page.size.height);
        format("true %ld C3DBMps\n\n", shift);
    }

    // Copies the page's body with the placement behind its page setup line; returns where the
    // page ends (the start of the line that stopped the copy).
    std::size_t writeSourcePagelet(const BookletSourcePageSpan& page, long shift)
    {
        const std::size_t end = page.end;
        // A page setup that follows a %%Trailer line lies behind the page's end, which that line
        // has set already; the placement then goes to the start of the body.
        const std::size_t placement = page.placement <= end ? page.placement : page.bodyStart;
        copy(page.bodyStart, placement);
        writePlacement(page, shift);
        copy(placement, end);
        return end;
    }

    const BookletScan& scan_;
    const BookletSheetSettings& settings_;
    RenderedLayout& out_;
};

}  // namespace

RenderedLayout PlanBooklet(const BookletScan& scan, const BookletSheetSettings& settings)
{
    RenderedLayout layout;
    if (scan.status != BookletScan::Status::Found || scan.pages.empty()) return layout;
    Respool(scan, settings, layout).run();
    return layout;
}

void ImposeBooklet(std::string_view input, const BookletScan& scan,
                   const BookletSheetSettings& settings, std::string& output)
{
    const RenderedLayout layout = PlanBooklet(scan, settings);
    if (output.empty())
        output = layout.materialise(input);
    else
        output += layout.materialise(input);
}

}  // namespace kest
