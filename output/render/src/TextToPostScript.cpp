#include <basekit/LargeText.h>
#include <basekit/PostScriptString.h>
#include <render/TextToPostScript.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kest {

namespace {

// Numbers in the PostScript are written as printf "%5.2f".
void AppendNumber(std::string& out, float value)
{
    char text[64];
    int length = std::snprintf(text, sizeof text, "%5.2f", static_cast<double>(value));
    if (length > 0) out.append(text, std::min(static_cast<std::size_t>(length), sizeof text - 1));
}

// A count from a float layout quantity: its integer part, held within 1 .. INT_MAX so that odd
// settings (a zero font size, margins wider than the page) still give a usable layout.
int CountOf(double value)
{
    if (!(value >= 1.0)) return 1;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(value);
}

// The renderer keeps its PostScript 7-bit: a non-ASCII byte is escaped as a control byte is.
constexpr HighBytes kHighBytes = HighBytes::Escaped;

bool NeedsOctalEscape(unsigned char byte)
{
    return NeedsPostScriptOctal(byte, kHighBytes);
}

// The runs of bytes the layout moves over at once. kOneColumn: the printable ASCII characters, the
// blank included, which take one column each in the measure. kAsIs: those that also go into a
// PostScript string as they are, so all but the three that need a backslash.
enum class Run { kOneColumn, kAsIs };

template <Run kind>
constexpr auto kInRun = [] {
    std::array<bool, 256> in{};
    for (int c = 0x20; c < 0x7F; ++c)
        in[static_cast<std::size_t>(c)] =
            kind == Run::kOneColumn || (c != '(' && c != ')' && c != '\\');
    return in;
}();

// The end of the run of `kind` bytes that starts at `from`, going no further than `limit`. Most of
// a text is such runs, so they are looked at sixteen bytes at a time where the processor allows.
template <Run kind>
std::size_t RunEnd(std::string_view text, std::size_t from, std::size_t limit)
{
#if defined(__SSE2__)
    const __m128i shift = _mm_set1_epi8(0x60);  // 0x20 .. 0x7E become the lowest signed bytes
    const __m128i highest = _mm_set1_epi8(static_cast<char>(0x7E + 0x60));
    while (from + 16 <= limit) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
        __m128i outside = _mm_cmpgt_epi8(_mm_add_epi8(bytes, shift), highest);
        if constexpr (kind == Run::kAsIs) {
            // "(" and ")" differ in the lowest bit only.
            const __m128i bracket = _mm_cmpeq_epi8(
                _mm_and_si128(bytes, _mm_set1_epi8(static_cast<char>(0xFE))), _mm_set1_epi8('('));
            const __m128i backslash = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'));
            outside = _mm_or_si128(outside, _mm_or_si128(bracket, backslash));
        }
        const int mask = _mm_movemask_epi8(outside);
        if (mask != 0) return from + static_cast<std::size_t>(__builtin_ctz(mask));
        from += 16;
    }
#endif
    while (from < limit && kInRun<kind>[static_cast<unsigned char>(text[from])]) ++from;
    return from;
}

// A font name that can stand as a PostScript name literal as it is.
bool IsPlainName(std::string_view name)
{
    for (unsigned char c : name)
        if (c <= ' ' || c >= 0x7F || std::strchr("()<>[]{}/%", c)) return false;
    return true;
}

// DSC comment values are single lines of printable text.
void AppendCommentValue(std::string& out, std::string_view value)
{
    for (unsigned char c : value)
        if (c >= 0x20 && c != 0x7F) out += static_cast<char>(c);
}

const char* OrientationName(int orientation)
{
    switch (orientation) {
        case 0:
            return "Portrait";
        case 1:
            return "Landscape";
        case 2:
            return "Rotated Landscape";
        default:
            return "";
    }
}

}  // namespace

TextToPostScript::Area TextToPostScript::usableArea() const
{
    const TextPageSettings& s = settings_;
    if (s.orientation == 1 || s.orientation == 2)
        return {s.pageHeight - s.leftMargin - s.rightMargin,
                s.pageWidth - s.topMargin - s.bottomMargin - s.fontSize};
    return {s.pageWidth - s.leftMargin - s.rightMargin,
            s.pageHeight - s.topMargin - s.bottomMargin - s.fontSize};
}

// Counts columns and lines over the text a piece at a time; alongside, what the pages will take:
// each line adds its brackets and the show call, each escape a byte or three, each tab its blanks.
class TextToPostScript::Measurer {
  public:
    // `estimateSize`: also count what the escapes add, for finish's estimate of the document size.
    Measurer(const TextToPostScript& layout, bool estimateSize)
        : s_(layout.settings_),
          area_(layout.usableArea()),
          maxChars_(CountOf(static_cast<double>(
              area_.width * 100.0f /
              (s_.glyphWidthOverride != 0.0f ? s_.glyphWidthOverride : s_.fontSize * 60.0f)))),
          lineHeight_(s_.fontSize + static_cast<float>(s_.lineGap)),
          estimateSize_(estimateSize)
    {}

    void feed(std::string_view text)
    {
        size_ += text.size();
        const std::size_t n = text.size();
        for (std::size_t i = 0; i < n;) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if (kInRun<Run::kOneColumn>[byte] && column_ < maxChars_) {
                // No line breaks before the right margin: a run up to it moves the column only.
                const std::size_t end = RunEnd<Run::kOneColumn>(
                    text, i + 1, std::min(n, i + static_cast<std::size_t>(maxChars_ - column_)));
                if (estimateSize_)
                    for (std::size_t k = i; k < end; ++k)
                        extra_ += !kInRun<Run::kAsIs>[static_cast<unsigned char>(text[k])];
                column_ += static_cast<long long>(end - i);
                i = end;
                continue;
            }
            ++i;
            switch (byte) {
                case ' ':
                    ++column_;
                    break;
                case '\t':
                    column_ += s_.tabWidth;
                    extra_ += static_cast<std::size_t>(std::max(s_.tabWidth, 1));
                    break;
                case '\n':
                    column_ = 0;
                    nextLine();
                    ++breaks_;
                    break;
                case '\f':
                    maxLines_ = std::max(maxLines_, lines_);
                    lines_ = 0;
                    column_ = 0;
                    ++formFeeds_;
                    break;
                case '(':
                case ')':
                case '\\':
                    extra_ += 1;
                    [[fallthrough]];
                default:
                    if (column_ >= maxChars_) {
                        column_ = 0;
                        nextLine();
                        ++breaks_;
                    } else {
                        column_ += NeedsOctalEscape(byte) ? 4 : 1;
                    }
                    if (NeedsOctalEscape(byte)) extra_ += 3;
                    break;
            }
        }
    }

    Measure finish(std::size_t& outputSize) const
    {
        long long lines = lines_;
        if (column_ != 0) ++lines;
        const long long maxLines = std::max(maxLines_, lines);
        const Measure result{maxChars_, CountOf(static_cast<double>(maxLines))};
        const std::size_t pages =
            breaks_ / static_cast<std::size_t>(result.maxLinesPerPage) + formFeeds_ + 1;
        outputSize = size_ + extra_ + (breaks_ + formFeeds_ + 1) * 5 + pages * 80 + 4096;
        return result;
    }

  private:
    void nextLine()
    {
        if (static_cast<float>(lines_) * lineHeight_ >= area_.height) {
            maxLines_ = lines_;
            lines_ = 1;
        } else {
            ++lines_;
        }
    }

    const TextPageSettings& s_;
    const Area area_;
    const int maxChars_;
    const float lineHeight_;
    const bool estimateSize_;
    std::size_t size_ = 0;
    std::size_t extra_ = 0;
    std::size_t breaks_ = 0;
    std::size_t formFeeds_ = 0;
    long long column_ = 0;
    long long lines_ = 0;
    long long maxLines_ = 0;
};

TextToPostScript::Measure TextToPostScript::measure(std::string_view text) const
{
    Measurer measurer(*this, false);
    measurer.feed(text);
    std::size_t unused = 0;
    return measurer.finish(unused);
}

TextToPostScript::Measure TextToPostScript::measure(std::string_view text,
                                                    std::size_t& outputSize) const
{
    Measurer measurer(*this, true);
    measurer.feed(text);
    return measurer.finish(outputSize);
}

void TextToPostScript::writeHeader(std::string& out, std::string_view user,
                                   std::string_view creationDate) const
{
    out += "%!PS-Adobe-3.0\n";
    out += "%%BeginComments\n";
    out += "%%Creator:  Corvane Unix Print Driver\n";
    out += "%%For:  ";
    AppendCommentValue(out, user);
    out += "\n";
    out += "%%LanguageLevel:  3\n";
    out += "%%Title:  ASCII 2 PS job\n";
    out += "%%CreationDate:  (";
    AppendCommentValue(out, creationDate);
    out += ")\n";
    out += "%%Orientation:  ";
    out += OrientationName(settings_.orientation);
    out += "\n";
    out += "%%Pages:  (atend)\n";
    out += "%%EndComments\n";
}

void TextToPostScript::writeProlog(std::string& out) const
{
    const TextPageSettings& s = settings_;
    const float left = s.originX + s.leftMargin;
    const float firstLine = static_cast<float>(s.lineGap) + s.topMargin + s.fontSize;
    out += "%%BeginProlog\n";
    switch (s.orientation) {
        case 0:
            out += "/ip { ";
            AppendNumber(out, left);
            out += " ";
            AppendNumber(out, s.pageHeight - firstLine);
            out += " moveto } bind def\n";
            break;
        case 1:
            out += "/ip { ";
            AppendNumber(out, s.pageWidth);
            out += " 0 translate 90 rotate ";
            AppendNumber(out, left);
            out += " ";
            AppendNumber(out, s.pageWidth - firstLine);
            out += " moveto } bind def\n";
            break;
        case 2:
            out += "/ip { 0 ";
            AppendNumber(out, s.pageHeight);
            out += " translate -90 rotate ";
            AppendNumber(out, left);
            out += " ";
            AppendNumber(out, s.pageWidth - firstLine);
            out += " moveto } bind def\n";
            break;
        default:
            break;
    }
    out += "/l { show ";
    AppendNumber(out, left);
    out += " currentpoint exch pop ";
    AppendNumber(out, s.fontSize + static_cast<float>(s.lineGap));
    out += " sub moveto } bind def\n";
    if (IsPlainName(s.fontName)) {
        out += "/";
        out += s.fontName;
    } else {
        // A name with delimiters or blanks cannot stand as a literal; give it as a string.
        out += "(";
        for (unsigned char c : s.fontName) AppendPostScriptStringByte(out, c, kHighBytes);
        out += ") cvn";
    }
    out += " findfont ";
    AppendNumber(out, s.fontSize);
    out += " scalefont setfont\n";
    out += "%%EndProlog\n";
}

namespace {

// Breaks text into lines and pages, building each line in place in the output. A page is begun
// when its first line starts, so a form feed right after a page that filled up does not leave an
// empty page behind.
//
// The text may come a piece at a time: `total` is the size of the whole. A line that is cut at its
// last blank goes back to the byte after it, so the bytes from that blank on are kept until the
// next piece; the output before the open line is final and may be taken away (settled, dropped).
class PageWriter {
  public:
    PageWriter(std::string& out, int maxChars, int maxLines, int tabWidth, std::size_t total)
        : out_(out),
          maxChars_(maxChars),
          maxLines_(maxLines),
          tabWidth_(std::max(tabWidth, 0)),
          total_(total)
    {}

    int pagesBegun() const { return nextPage_ - 1; }

    // The next piece of the text.
    void feed(std::string_view piece)
    {
        // The kept bytes are joined to the start of the piece only, as far as it takes to end the
        // line they belong to or to find a later blank, so that the text is not copied once more.
        std::size_t done = 0;
        while (!kept_.empty() && done < piece.size()) {
            const std::size_t head = std::min(piece.size() - done, std::max(kept_.size(), kJoin));
            std::string window = std::move(kept_);
            kept_.clear();
            const std::size_t from = window.size();
            window.append(piece.substr(done, head));
            convert(window, from);
            done += head;
            if (blank_ != kNone && blank_ >= from) {
                blank_ = blank_ - from + (done - head);  // the piece holds the bytes from it on
                break;
            }
            keepFromBlank(window);
        }
        if (!kept_.empty()) return;
        if (done < piece.size()) convert(piece, done);
        keepFromBlank(piece);
    }

    // After the last piece.
    void finish()
    {
        if (lineOpen_) writeLine(false);
        if (pageOpen_ && linesOnPage_ != 0) endPage();
        kept_.clear();
    }

    // The length of the output that no later byte changes.
    std::size_t settled() const { return lineOpen_ ? lineStart_ - 1 : out_.size(); }
    // The first `count` settled bytes were taken out of the output.
    void dropped(std::size_t count)
    {
        if (lineOpen_) lineStart_ -= count;
    }

  private:
    // Lays out text[from ..); text[0 .. from) are bytes laid out before (kept from the piece
    // before, or laid out from a window).
    void convert(std::string_view text, std::size_t from)
    {
        const std::size_t n = text.size();
        const std::size_t base = consumed_ - from;  // where text starts in the whole
        std::size_t i = from;
        while (i < n) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if (kInRun<Run::kOneColumn>[byte] && width_ < maxChars_) {
                // Words and blanks up to the right margin go out as they are, "(", ")" and "\\"
                // behind a backslash; the last blank among them is where the line may be cut.
                openLine();
                const std::size_t limit =
                    std::min(n, i + static_cast<std::size_t>(maxChars_ - width_));
                std::size_t at = i;
                for (;;) {
                    const std::size_t end = RunEnd<Run::kAsIs>(text, at, limit);
                    const std::size_t written = out_.size() - lineStart_;
                    out_.append(text.data() + at, end - at);
                    for (std::size_t k = end; k > at; --k) {
                        if (text[k - 1] == ' ') {
                            blank_ = k - 1;
                            lineAtBlank_ = written + (blank_ - at);
                            break;
                        }
                    }
                    at = end;
                    // Stopped at the margin, or at a byte that is not one of the three escapes.
                    if (at == limit ||
                        !kInRun<Run::kOneColumn>[static_cast<unsigned char>(text[at])])
                        break;
                    const char escaped[2] = {'\\', text[at]};
                    out_.append(escaped, 2);
                    ++at;
                }
                width_ += static_cast<long long>(at - i);
                i = at;
                continue;
            }
            switch (byte) {
                case ' ':
                    noteBlank(i);
                    out_ += ' ';
                    ++width_;
                    ++i;
                    break;
                case '\t':
                    noteBlank(i);
                    out_.append(static_cast<std::size_t>(tabWidth_), ' ');
                    width_ += tabWidth_;
                    ++i;
                    break;
                case '\n':
                    writeLine(base + i + 1 < total_);
                    ++i;
                    break;
                case '\f':
                    // The form feed ends the page, unless the page just filled up and ended anyway.
                    if (!(pageJustFilled_ && !lineOpen_)) {
                        writeLine(base + i + 1 < total_);
                        if (pageOpen_) endPage();
                    }
                    pageJustFilled_ = false;
                    ++i;
                    break;
                default:
                    if (width_ >= maxChars_) {
                        // The line is full: cut it at its last blank when the word behind it fits
                        // on a line of its own, and start the next line with that word.
                        const bool cut =
                            blank_ != kNone && static_cast<long long>(i - blank_) < maxChars_;
                        const std::size_t next = cut ? blank_ + 1 : i;
                        if (cut) out_.resize(lineStart_ + lineAtBlank_);
                        writeLine(true);
                        i = next;
                    } else {
                        // Before the margin the runs take all printable bytes: this is a control
                        // or non-ASCII one.
                        openLine();
                        AppendPostScriptOctal(out_, byte);
                        width_ += 4;
                        ++i;
                    }
                    break;
            }
        }
        consumed_ = base + n;
    }

    // After `text` was laid out: keeps the open line's bytes from its last blank on.
    void keepFromBlank(std::string_view text)
    {
        if (blank_ != kNone) {
            kept_.assign(text.substr(blank_));
            blank_ = 0;
        } else {
            kept_.clear();
        }
    }

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    static constexpr std::size_t kJoin = 1024;

    void openLine()
    {
        if (lineOpen_) return;
        if (!pageOpen_) beginPage();
        out_ += '(';
        lineStart_ = out_.size();
        lineOpen_ = true;
    }

    void noteBlank(std::size_t position)
    {
        openLine();
        blank_ = position;
        lineAtBlank_ = out_.size() - lineStart_;
    }

    void beginPage()
    {
        char number[16];
        const int length = std::snprintf(number, sizeof number, "%d", nextPage_++);
        out_ += "%%Page: ";
        out_.append(number, static_cast<std::size_t>(length));
        out_ += ' ';
        out_.append(number, static_cast<std::size_t>(length));
        out_ += "\n%%BeginPageSetup\nip\n%%EndPageSetup\n";
        pageOpen_ = true;
    }

    void endPage()
    {
        out_ += "showpage\n";
        linesOnPage_ = 0;
        pageOpen_ = false;
    }

    // Ends the line being built (an empty one too) and empties it.
    void writeLine(bool moreFollows)
    {
        openLine();
        out_ += ") l\n";
        lineOpen_ = false;
        width_ = 0;
        blank_ = kNone;
        pageJustFilled_ = false;
        if (++linesOnPage_ >= maxLines_ && moreFollows) {
            endPage();
            pageJustFilled_ = true;
        }
    }

    std::string& out_;
    const long long maxChars_;
    const int maxLines_;
    const int tabWidth_;
    const std::size_t total_;
    std::size_t consumed_ = 0;  // bytes of the text laid out
    std::string kept_;          // the open line's bytes from its last blank on
    bool lineOpen_ = false;
    std::size_t lineStart_ = 0;  // where the text of the open line begins in the output
    long long width_ = 0;
    std::size_t blank_ = kNone;
    std::size_t lineAtBlank_ = 0;
    int linesOnPage_ = 0;
    int nextPage_ = 1;
    bool pageOpen_ = false;
    bool pageJustFilled_ = false;
};

}  // namespace

void TextToPostScript::writePages(std::string& out, std::string_view text, const Measure& measure)
{
    PageWriter writer(out, measure.maxCharsPerLine, measure.maxLinesPerPage, settings_.tabWidth,
                      text.size());
    writer.feed(text);
    writer.finish();
    pageCount_ = writer.pagesBegun();
}

void TextToPostScript::writeTrailer(std::string& out) const
{
    out += "%%Trailer\n";
    out += "%%Pages:  ";
    out += std::to_string(pageCount_);
    out += "\n";
    out += "%%EOF\n";
}

std::string TextToPostScript::render(std::string_view text, std::string_view user,
                                     std::string_view creationDate)
{
    std::size_t outputSize = 0;
    lastMeasure_ = measure(text, outputSize);
    std::string out;
    ReserveLargeText(out, outputSize);
    writeHeader(out, user, creationDate);
    writeProlog(out);
    out += "%%BeginSetup\n";
    out += "%%EndSetup\n";
    writePages(out, text, lastMeasure_);
    writeTrailer(out);
    return out;
}

bool TextToPostScript::render(const TextReader& read, std::size_t textSize, std::string_view user,
                              std::string_view creationDate, const OutputWriter& write)
{
    Measurer measurer(*this, false);
    if (!read([&](std::string_view piece) {
            measurer.feed(piece);
            return true;
        }))
        return false;
    std::size_t unused = 0;
    lastMeasure_ = measurer.finish(unused);

    // The output gathers in a buffer of about this size and goes out when it fills.
    constexpr std::size_t kFlushAt = 1024 * 1024;
    std::string out;
    out.reserve(kFlushAt + 64 * 1024);
    writeHeader(out, user, creationDate);
    writeProlog(out);
    out += "%%BeginSetup\n";
    out += "%%EndSetup\n";
    PageWriter writer(out, lastMeasure_.maxCharsPerLine, lastMeasure_.maxLinesPerPage,
                      settings_.tabWidth, textSize);
    bool written = true;
    const bool whole = read([&](std::string_view piece) {
        for (std::size_t at = 0; at < piece.size() && written; at += kFlushAt) {
            writer.feed(piece.substr(at, kFlushAt));
            const std::size_t settled = writer.settled();
            if (settled < kFlushAt) continue;
            written = write(std::string_view(out).substr(0, settled));
            out.erase(0, settled);
            writer.dropped(settled);
        }
        return written;
    });
    if (!whole || !written) return false;
    writer.finish();
    pageCount_ = writer.pagesBegun();
    writeTrailer(out);
    return write(out);
}

}  // namespace kest
