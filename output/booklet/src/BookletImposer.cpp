#include <booklet/BookletImposer.h>
#include <booklet/BookletPageOrder.h>
#include <booklet/BookletProcSet.h>
#include <render/LargeText.h>

#include <cstdarg>
#include <cstdio>

#include "BookletLines.h"

namespace kest {

namespace {

using booklet::EmbeddedDocuments;
using booklet::LineAt;
using booklet::Significant;
using booklet::StartsWith;
using booklet::StartsWithNoCase;

class Respool {
  public:
    Respool(std::string_view input, const BookletScan& scan, const BookletSheetSettings& settings,
            std::string& output)
        : input_(input), scan_(scan), settings_(settings), out_(output)
    {}

    void run()
    {
        const std::size_t pageCount = scan_.pages.size();
        const long positions = BookletPositionCount(static_cast<long>(pageCount));
        kest::ReserveLargeText(out_, out_.size() + input_.size() + BookletProcSet().size() +
                                         static_cast<std::size_t>(positions) * 160);

        const std::size_t prologEnd = scan_.prologEnd.value_or(0);
        copy(0, prologEnd);
        out_ += '\n';
        out_ += BookletProcSet();
        out_ += '\n';
        copy(prologEnd, scan_.pages.front().commentStart);

        const long largestCreep =
            BookletLargestCreep(static_cast<long>(pageCount), settings_.creep);
        std::size_t lastPageEnd = input_.size();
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

        if (scan_.trailer && *scan_.trailer > scan_.pages.back().bodyStart) {
            out_ += "%%Trailer\n";
            copy(*scan_.trailer, input_.size());
        } else {
            copy(lastPageEnd, input_.size());
        }
    }

  private:
    // Copies whole lines; a last line without a line feed gets one, as every line written does.
    void copy(std::size_t from, std::size_t to)
    {
        if (from >= to) return;
        out_.append(input_.substr(from, to - from));
        if (to == input_.size() && input_.back() != '\n') out_ += '\n';
    }

    void format(const char* pattern, ...) __attribute__((format(printf, 2, 3)))
    {
        char line[512];
        va_list arguments;
        va_start(arguments, pattern);
        const int length = std::vsnprintf(line, sizeof line, pattern, arguments);
        va_end(arguments);
        if (length > 0)
            out_.append(line, static_cast<std::size_t>(length) < sizeof line
                                  ? static_cast<std::size_t>(length)
                                  : sizeof line - 1);
    }

    void writePageletHeader(long position, long page, long largestCreep)
    {
        const unsigned pagelet = position % 2 == 1 ? 1 : 2;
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

    void writeBlankPagelet(long shift)
    {
        out_ += "%%BeginPageSetup\n";
        format("%%CVQPageletSetup\nfalse %ld C3DBMps\n\n", shift);
        out_ += "%%EndPageSetup\n\n";
        out_ += "showpage\n\n";
    }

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
        const std::size_t end = pageEnd(page.bodyStart);
        const std::size_t placement = page.placement <= end ? page.placement : page.bodyStart;
        copy(page.bodyStart, placement);
        writePlacement(page, shift);
        copy(placement, end);
        return end;
    }

    // The start of the first line after `from` that begins another page, the trailer or the end
    // of the document, outside embedded documents; the end of the input when none does.
    std::size_t pageEnd(std::size_t from) const
    {
        EmbeddedDocuments documents;
        for (std::size_t position = from; position < input_.size();) {
            const booklet::Line line = LineAt(input_, position);
            position = line.next;
            const std::string_view text = Significant(line.text);
            if (text.empty() || text.front() != '%' || documents.skip(text)) continue;
            if (StartsWithNoCase(text, "%%Page:") || StartsWith(text, "%%Trailer") ||
                StartsWith(text, "%%EOF"))
                return line.start;
        }
        return input_.size();
    }

    std::string_view input_;
    const BookletScan& scan_;
    const BookletSheetSettings& settings_;
    std::string& out_;
};

}  // namespace

void ImposeBooklet(std::string_view input, const BookletScan& scan,
                   const BookletSheetSettings& settings, std::string& output)
{
    if (scan.status != BookletScan::Status::Found || scan.pages.empty()) return;
    Respool(input, scan, settings, output).run();
}

}  // namespace kest
