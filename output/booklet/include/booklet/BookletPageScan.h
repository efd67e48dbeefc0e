// Finds the pages of a DSC PostScript job for the booklet: where each page's body starts, its
// page size, where the prolog opens and where the trailer follows. Lines are read whole, however
// long; a line counts when, after leading white space and bytes 0x04, it begins with "%".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kest {

// A page size in points; 0 by 0 when unknown.
struct BookletPageSize {
    int width = 0;
    int height = 0;
    bool known() const { return width != 0 || height != 0; }
    bool operator==(const BookletPageSize&) const = default;
};

struct BookletSourcePageSpan {
    std::size_t commentStart;  // the page's "%%Page:" line
    std::size_t bodyStart;     // just after that line
    // Where the pagelet placement goes: just after the page's "%%BeginPageSetup" line, or, for a
    // page without a page setup section, at bodyStart.
    std::size_t placement;
    bool hasPageSetup;
    BookletPageSize size;  // the job's size when the page names none
    // The start of the first line after bodyStart that begins another page, the trailer or the
    // end of the document, outside documents embedded after bodyStart; the input's end when none.
    std::size_t end;
};

struct BookletScan {
    enum class Status {
        Found,             // pages found (possibly none)
        AlreadyImposed,    // the prolog carries the booklet procedure set already
        UnterminatedSetup  // the input ends inside a setup section
    };
    Status status = Status::Found;
    // Just after the first "%%BeginProlog" line that follows the "%!" line; none without one.
    std::optional<std::size_t> prologEnd;
    std::vector<BookletSourcePageSpan> pages;
    // Just after the "%%Trailer" line; none without one or when the job has several.
    std::optional<std::size_t> trailer;
    std::size_t size = 0;  // of the input
    bool endsWithLineFeed = true;

    // The job's page size: that of its setup section, else of the first page (0 by 0 when none).
    BookletPageSize jobPageSize() const
    {
        return pages.empty() ? BookletPageSize{} : pages.front().size;
    }
};

// Scans `input` from its start. Pages are those whose "%%Page:" comment (in any case) follows the
// prolog; comments inside a "%%BeginDocument: Pscript_Win_PassThrough" section do not count.
BookletScan ScanBookletPages(std::string_view input);

// The same scan over an input handed in consecutive pieces of any size, so that the input need not
// be held: only a line that spans pieces is kept until its end arrives.
class BookletPageScanner {
  public:
    // The next bytes of the input.
    void feed(std::string_view bytes);
    // True once the rest of the input cannot change the result.
    bool done() const { return stopped_; }
    // The scan of everything fed.
    BookletScan finish();

  private:
    enum class State { Start, Header, Prolog, Pages, PageOpened, Setup, PageSetup };
    // Pages whose end is still sought, by the depth of embedded documents they see.
    struct PageEnds {
        long depth;
        std::vector<std::size_t> pages;
    };

    void line(std::size_t start, std::size_t next, std::string_view text);
    void endPages(std::size_t start, std::string_view significant);

    BookletScan scan_;
    State state_ = State::Start;
    long documentDepth_ = 0;
    BookletPageSize setupSize_;
    BookletPageSize sectionSize_;  // the last size named in the open (page) setup section
    bool trailerSeen_ = false;
    bool stopped_ = false;
    std::vector<PageEnds> seeking_;
    std::size_t fed_ = 0;
    std::string partial_;  // a line begun in an earlier piece
    char last_ = '\n';
};

// The last page size named by "/PageSize [w h]" on the lines from `from` up to the first line
// beginning with `closingTag`. `end` receives the position just after that line. Nullopt when
// the input ends first.
std::optional<BookletPageSize> ScanBookletPageSize(std::string_view input, std::size_t from,
                                                   std::string_view closingTag, std::size_t& end);

}  // namespace kest
