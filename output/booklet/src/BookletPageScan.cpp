/*
 * Finds the pages, page sizes and section limits of a PostScript job in one pass over its DSC
 * comments. feed accepts the bytes in chunks of any size, cuts them into lines and holds back an
 * unfinished one; line moves a state machine from the header through prolog and setup to the
 * pages, while endPages tracks separately where each open page stops. finish must come last: it
 * handles the held line, closes open pages and fills in missing sizes. Offsets count from the
 * start of the job, not of a chunk.
 */
#include <booklet/BookletPageScan.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "BookletLines.h"

namespace kest {

namespace {

using booklet::LineAt;
using booklet::Significant;
using booklet::SkipEmbedded;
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
        // Once the value has reached INT_MAX no digit is added, but the cursor still passes the
        // digits, so that the caller finds the closing bracket.
        if (value < INT_MAX) value = value * 10 + (text[at] - '0');
        ++at;
    }
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// The size a line names with "/PageSize [w h]" (or "/PageSize" and the bracket further on).
BookletPageSize SizeInLine(std::string_view line)
{
    // The direct form is looked for first, so that an earlier "/PageSize " without a bracket right
    // behind it does not hide it.
    std::size_t at = line.find("/PageSize [");
    if (at == std::string_view::npos) at = line.find("/PageSize ");
    if (at == std::string_view::npos) return {};
    at = line.find('[', at);
    if (at == std::string_view::npos) return {};
    ++at;
    const int width = ReadNumber(line, at);
    const int height = ReadNumber(line, at);
    while (at < line.size() && IsBlank(line[at])) ++at;
    // "[595 842]" gives 595 by 842. With "[595.2 842]" the first number stops at the point, the
    // second reads as 0, and the line names no size.
    if (width == 0 || height == 0 || at >= line.size() || line[at] != ']') return {};
    return {width, height};
}

}  // namespace

// The last size named before the closing line wins; the result is an unknown size if there was
// none. Without a closing line the result is empty and end keeps its old value.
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
    BookletPageScanner scanner;
    scanner.feed(input);
    return scanner.finish();
}

void BookletPageScanner::feed(std::string_view bytes)
{
    if (stopped_ || bytes.empty()) return;
    const std::size_t base = fed_;
    fed_ += bytes.size();
    last_ = bytes.back();
    std::size_t at = 0;
    if (!partial_.empty()) {
        const void* feed = std::memchr(bytes.data(), '\n', bytes.size());
        if (!feed) {
            partial_.append(bytes);
            return;
        }
        const auto length = static_cast<std::size_t>(static_cast<const char*>(feed) - bytes.data());
        partial_.append(bytes.substr(0, length));
        // The line began in an earlier chunk. With 10 bytes held from offset 90, a chunk at base
        // 100 and its line feed at index 5, partial_ grows to 15 bytes and the start is 100 - (15
        // - 5) = 90.
        const std::size_t start = base - (partial_.size() - length);
        line(start, base + length + 1, partial_);
        partial_.clear();
        at = length + 1;
    }
    while (at < bytes.size() && !stopped_) {
        const booklet::Line next = LineAt(bytes, at);
        // The chunk ends inside this line, so it waits in partial_ for the next feed or for
        // finish.
        if (next.next == bytes.size() && bytes.back() != '\n') {
            partial_.assign(next.text);
            return;
        }
        line(base + at, base + next.next, next.text);
        at = next.next;
    }
}

// Moves the result out, so it can be called only once for a job.
BookletScan BookletPageScanner::finish()
{
    if (!partial_.empty() && !stopped_) {
        line(fed_ - partial_.size(), fed_, partial_);
        partial_.clear();
    }
    scan_.size = fed_;
    scan_.endsWithLineFeed = last_ == '\n';
    if (stopped_) return std::move(scan_);
    if (state_ == State::Setup || state_ == State::PageSetup) {
        scan_.status = BookletScan::Status::UnterminatedSetup;
        return std::move(scan_);
    }
    // Pages that met no closing comment run to the end of the job.
    for (const PageEnds& ends : seeking_)
        for (const std::size_t page : ends.pages) scan_.pages[page].end = fed_;
    seeking_.clear();

    // A page that names no size of its own takes that of the page before it.
    for (std::size_t i = 1; i < scan_.pages.size(); ++i) {
        if (!scan_.pages[i].size.known()) scan_.pages[i].size = scan_.pages[i - 1].size;
    }
    return std::move(scan_);
}

// Each page's end is sought from its body on, with embedded documents counted from there: pages
// whose search sees the same depth share it.
void BookletPageScanner::endPages(std::size_t start, std::string_view significant)
{
    if (seeking_.empty() || significant.empty() || significant.front() != '%') return;
    const bool ends = StartsWithNoCase(significant, "%%Page:") ||
                      StartsWith(significant, "%%Trailer") || StartsWith(significant, "%%EOF");
    std::size_t kept = 0;
    for (std::size_t g = 0; g < seeking_.size(); ++g) {
        PageEnds& group = seeking_[g];
        // SkipEmbedded has to run for each group on each comment, ending or not, because it keeps
        // the group's depth up to date.
        if (!SkipEmbedded(group.depth, significant) && ends) {
            for (const std::size_t page : group.pages) scan_.pages[page].end = start;
            continue;
        }
        // Depths can differ because the groups also count documents inside setup sections, which
        // documentDepth_ does not. If a page setup opens a document and leaves it open, its page
        // waits at depth 1 while the next page starts at 0; the following %%EndDocument brings
        // both to 0 and they become one group.
        PageEnds* same = nullptr;
        for (std::size_t i = 0; i < kept && !same; ++i)
            if (seeking_[i].depth == group.depth) same = &seeking_[i];
        // Groups that go on are packed to the front. One already in its place is counted but not
        // moved, since moving a vector onto itself may lose its pages.
        if (same)
            same->pages.insert(same->pages.end(), group.pages.begin(), group.pages.end());
        else if (kept++ != g)
            seeking_[kept - 1] = std::move(group);
    }
    seeking_.resize(kept);
}

void BookletPageScanner::line(std::size_t start, std::size_t next, std::string_view raw)
{
    const std::string_view text = Significant(raw);
    // Must come before a %%Page: line opens its page below, or the new page would be ended by its
    // own comment.
    endPages(start, text);

    // A setup section is read to its closing line for the page size it names, whatever else its
    // lines say.
    if (state_ == State::Setup || state_ == State::PageSetup) {
        const bool page = state_ == State::PageSetup;
        if (StartsWith(text, page ? "%%EndPageSetup" : "%%EndSetup")) {
            if (!page) {
                setupSize_ = sectionSize_;
            } else {
                BookletSourcePageSpan& opened = scan_.pages.back();
                opened.hasPageSetup = true;
                // Only a known size replaces the one the first page may have from the job's setup.
                if (sectionSize_.known()) opened.size = sectionSize_;
            }
            state_ = State::Pages;
            return;
        }
        if (BookletPageSize size = SizeInLine(raw); size.known()) sectionSize_ = size;
        return;
    }

    if (text.empty() || text.front() != '%') return;
    if (state_ == State::Start) {
        if (StartsWith(text, "%!")) state_ = State::Header;
        return;
    }
    // Nothing before %%BeginProlog opens a page, so a scan with pages has prologEnd set.
    if (state_ == State::Header) {
        if (StartsWith(text, "%%BeginProlog")) {
            scan_.prologEnd = next;
            state_ = State::Prolog;
        }
        return;
    }
    if (SkipEmbedded(documentDepth_, text)) return;

    if (state_ == State::Prolog) {
        if (StartsWith(text, "%%CVQ C3DBMIncluded")) {
            scan_.status = BookletScan::Status::AlreadyImposed;
            stopped_ = true;
            return;
        }
        // Cleared so that a size from an earlier section does not leak into this one.
        if (StartsWith(text, "%%BeginSetup")) {
            sectionSize_ = {};
            state_ = State::Setup;
            return;
        }
        // Any other comment of the prolog counts as one between pages.
    }

    if (state_ == State::PageOpened && StartsWith(text, "%%BeginPageSetup")) {
        // Only the first page setup after a %%Page: line gets here, as the state then leaves
        // PageOpened.
        scan_.pages.back().placement = next;
        sectionSize_ = {};
        state_ = State::PageSetup;
        return;
    }
    // A page whose page setup never came still counts, so that no page of the job is lost.
    if (StartsWithNoCase(text, "%%Page:")) {
        BookletSourcePageSpan page{};
        page.commentStart = start;
        page.bodyStart = next;
        page.placement = next;
        page.hasPageSetup = false;
        // Later pages get the setup's size through finish, which hands sizes on from page to page.
        if (scan_.pages.empty()) page.size = setupSize_;
        scan_.pages.push_back(page);
        state_ = State::PageOpened;
        // Its search starts with the next line, outside any document.
        auto open = std::find_if(seeking_.begin(), seeking_.end(),
                                 [](const PageEnds& group) { return group.depth == 0; });
        if (open != seeking_.end())
            open->pages.push_back(scan_.pages.size() - 1);
        else
            seeking_.push_back(PageEnds{0, {scan_.pages.size() - 1}});
        return;
    }
    // The trailer offset is kept only while a single %%Trailer has been seen outside embedded
    // documents. A second one clears it for good, and the imposer then copies from the end of the
    // last page.
    if (StartsWith(text, "%%Trailer")) {
        if (!trailerSeen_)
            scan_.trailer = next;
        else
            scan_.trailer.reset();
        trailerSeen_ = true;
    }
}

}  // namespace kest
