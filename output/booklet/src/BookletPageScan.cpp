#include <booklet/BookletPageScan.h>

#include <climits>

#include "BookletLines.h"

namespace kest {

namespace {

using booklet::EmbeddedDocuments;
using booklet::LineAt;
using booklet::Significant;
using booklet::StartsWith;
using booklet::StartsWithNoCase;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// A decimal number as the size operands are written; 0 when there is none. Large values stop
// growing at INT_MAX instead of overflowing.
int ReadNumber(std::string_view text, std::size_t& at)
{
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (at < text.size() && text[at] == '+') ++at;
    long long value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        if (value < INT_MAX) value = value * 10 + (text[at] - '0');
        ++at;
    }
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// The size a line names with "/PageSize [w h]" (or "/PageSize" and the bracket further on).
BookletPageSize SizeInLine(std::string_view line)
{
    std::size_t at = line.find("/PageSize [");
    if (at == std::string_view::npos) at = line.find("/PageSize ");
    if (at == std::string_view::npos) return {};
    at = line.find('[', at);
    if (at == std::string_view::npos) return {};
    ++at;
    const int width = ReadNumber(line, at);
    const int height = ReadNumber(line, at);
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (width == 0 || height == 0 || at >= line.size() || line[at] != ']') return {};
    return {width, height};
}

}  // namespace

std::optional<BookletPageSize> ScanBookletPageSize(std::string_view input, std::size_t from,
                                                   std::string_view closingTag, std::size_t& end)
{
    BookletPageSize found;
    for (std::size_t position = from; position < input.size();) {
        const booklet::Line line = LineAt(input, position);
        position = line.next;
        if (StartsWith(Significant(line.text), closingTag)) {
            end = position;
            return found;
        }
        if (BookletPageSize size = SizeInLine(line.text); size.known()) found = size;
    }
    return std::nullopt;
}

BookletScan ScanBookletPages(std::string_view input)
{
    enum class State { Start, Header, Prolog, Pages, PageOpened };

    BookletScan scan;
    State state = State::Start;
    EmbeddedDocuments documents;
    BookletPageSize setupSize;
    bool trailerSeen = false;

    for (std::size_t position = 0; position < input.size();) {
        const booklet::Line line = LineAt(input, position);
        position = line.next;
        const std::string_view text = Significant(line.text);
        if (text.empty() || text.front() != '%') continue;

        if (state == State::Start) {
            if (StartsWith(text, "%!")) state = State::Header;
            continue;
        }
        if (state == State::Header) {
            if (StartsWith(text, "%%BeginProlog")) {
                scan.prologEnd = position;
                state = State::Prolog;
            }
            continue;
        }
        if (documents.skip(text)) continue;

        if (state == State::Prolog) {
            if (StartsWith(text, "%%CVQ C3DBMIncluded")) {
                scan.status = BookletScan::Status::AlreadyImposed;
                return scan;
            }
            if (StartsWith(text, "%%BeginSetup")) {
                std::size_t end = 0;
                const std::optional<BookletPageSize> size =
                    ScanBookletPageSize(input, position, "%%EndSetup", end);
                if (!size) {
                    scan.status = BookletScan::Status::UnterminatedSetup;
                    return scan;
                }
                setupSize = *size;
                position = end;
                state = State::Pages;
                continue;
            }
            // Any other comment of the prolog counts as one between pages.
        }

        if (state == State::PageOpened && StartsWith(text, "%%BeginPageSetup")) {
            std::size_t end = 0;
            const std::optional<BookletPageSize> size =
                ScanBookletPageSize(input, position, "%%EndPageSetup", end);
            if (!size) {
                scan.status = BookletScan::Status::UnterminatedSetup;
                return scan;
            }
            BookletSourcePageSpan& page = scan.pages.back();
            page.hasPageSetup = true;
            page.placement = position;
            if (size->known()) page.size = *size;
            position = end;
            state = State::Pages;
            continue;
        }
        // A page whose page setup never came still counts, so that no page of the job is lost.
        if (StartsWithNoCase(text, "%%Page:")) {
            BookletSourcePageSpan page{};
            page.commentStart = line.start;
            page.bodyStart = position;
            page.placement = position;
            page.hasPageSetup = false;
            if (scan.pages.empty()) page.size = setupSize;
            scan.pages.push_back(page);
            state = State::PageOpened;
            continue;
        }
        if (StartsWith(text, "%%Trailer")) {
            if (!trailerSeen)
                scan.trailer = position;
            else
                scan.trailer.reset();
            trailerSeen = true;
            continue;
        }
    }

    // A page that names no size of its own takes that of the page before it.
    for (std::size_t i = 1; i < scan.pages.size(); ++i) {
        if (!scan.pages[i].size.known()) scan.pages[i].size = scan.pages[i - 1].size;
    }
    return scan;
}

}  // namespace kest
