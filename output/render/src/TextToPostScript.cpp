#include <render/LargeText.h>
#include <render/TextToPostScript.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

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

bool NeedsOctalEscape(unsigned char byte)
{
    return byte < 0x20 || byte >= 0x7F;
}

// Bytes that go into a PostScript string as they are and take one column: the printable ASCII
// characters but the blank and the three that need a backslash. Runs of them are handled at once.
constexpr auto kPlainByte = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x21; c < 0x7F; ++c)
        plain[static_cast<std::size_t>(c)] = c != '(' && c != ')' && c != '\\';
    return plain;
}();

// The end of the run of plain bytes that starts at `from`, going no further than `limit`.
std::size_t PlainRunEnd(std::string_view text, std::size_t from, std::size_t limit)
{
    while (from < limit && kPlainByte[static_cast<unsigned char>(text[from])]) ++from;
    return from;
}

// A byte in a PostScript string: "(", ")" and "\" behind a backslash, control and non-ASCII
// bytes as a backslash and three octal digits. Returns the columns the byte takes.
int AppendStringByte(std::string& out, unsigned char byte)
{
    if (byte == '(' || byte == ')' || byte == '\\') {
        out += '\\';
        out += static_cast<char>(byte);
        return 1;
    }
    if (NeedsOctalEscape(byte)) {
        const char escape[4] = {'\\', static_cast<char>('0' + (byte >> 6)),
                                static_cast<char>('0' + ((byte >> 3) & 7)),
                                static_cast<char>('0' + (byte & 7))};
        out.append(escape, 4);
        return 4;
    }
    out += static_cast<char>(byte);
    return 1;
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

TextToPostScript::Measure TextToPostScript::measure(std::string_view text) const
{
    std::size_t unused;
    return measure(text, unused);
}

TextToPostScript::Measure TextToPostScript::measure(std::string_view text,
                                                    std::size_t& outputSize) const
{
    // Alongside, what the pages will take: each line adds its brackets and the show call, each
    // escape a byte or three, each tab its blanks.
    std::size_t extra = 0;
    std::size_t breaks = 0;
    std::size_t formFeeds = 0;
    const TextPageSettings& s = settings_;
    const Area area = usableArea();
    const float glyph = s.glyphWidthOverride != 0.0f ? s.glyphWidthOverride : s.fontSize * 60.0f;
    const int maxChars = CountOf(static_cast<double>(area.width * 100.0f / glyph));
    const float lineHeight = s.fontSize + static_cast<float>(s.lineGap);

    long long column = 0;
    long long lines = 0;
    long long maxLines = 0;
    auto nextLine = [&] {
        if (static_cast<float>(lines) * lineHeight >= area.height) {
            maxLines = lines;
            lines = 1;
        } else {
            ++lines;
        }
    };
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (kPlainByte[byte] && column < maxChars) {
            const std::size_t end = PlainRunEnd(
                text, i + 1, std::min(n, i + static_cast<std::size_t>(maxChars - column)));
            column += static_cast<long long>(end - i);
            i = end;
            continue;
        }
        ++i;
        switch (byte) {
            case ' ':
                ++column;
                break;
            case '\t':
                column += s.tabWidth;
                extra += static_cast<std::size_t>(std::max(s.tabWidth, 1));
                break;
            case '\n':
                column = 0;
                nextLine();
                ++breaks;
                break;
            case '\f':
                maxLines = std::max(maxLines, lines);
                lines = 0;
                column = 0;
                ++formFeeds;
                break;
            case '(':
            case ')':
            case '\\':
                extra += 1;
                [[fallthrough]];
            default:
                if (column >= maxChars) {
                    column = 0;
                    nextLine();
                    ++breaks;
                } else {
                    column += NeedsOctalEscape(byte) ? 4 : 1;
                }
                if (NeedsOctalEscape(byte)) extra += 3;
                break;
        }
    }
    if (column != 0) ++lines;
    maxLines = std::max(maxLines, lines);
    const Measure result{maxChars, CountOf(static_cast<double>(maxLines))};
    const std::size_t pages =
        breaks / static_cast<std::size_t>(result.maxLinesPerPage) + formFeeds + 1;
    outputSize = text.size() + extra + (breaks + formFeeds + 1) * 5 + pages * 80 + 4096;
    return result;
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
        for (unsigned char c : s.fontName) AppendStringByte(out, c);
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
class PageWriter {
  public:
    PageWriter(std::string& out, int maxChars, int maxLines, int tabWidth)
        : out_(out), maxChars_(maxChars), maxLines_(maxLines), tabWidth_(std::max(tabWidth, 0))
    {}

    int pagesBegun() const { return nextPage_ - 1; }

    void convert(std::string_view text)
    {
        const std::size_t n = text.size();
        std::size_t i = 0;
        while (i < n) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if (kPlainByte[byte] && width_ < maxChars_) {
                openLine();
                const std::size_t end = PlainRunEnd(
                    text, i + 1, std::min(n, i + static_cast<std::size_t>(maxChars_ - width_)));
                out_.append(text.data() + i, end - i);
                width_ += static_cast<long long>(end - i);
                i = end;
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
                    writeLine(i + 1 < n);
                    ++i;
                    break;
                case '\f':
                    // The form feed ends the page, unless the page just filled up and ended anyway.
                    if (!(pageJustFilled_ && !lineOpen_)) {
                        writeLine(i + 1 < n);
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
                        openLine();
                        width_ += AppendStringByte(out_, byte);
                        ++i;
                    }
                    break;
            }
        }
        if (lineOpen_) writeLine(false);
        if (pageOpen_ && linesOnPage_ != 0) endPage();
    }

  private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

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
    PageWriter writer(out, measure.maxCharsPerLine, measure.maxLinesPerPage, settings_.tabWidth);
    writer.convert(text);
    pageCount_ = writer.pagesBegun();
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
    out += "%%Trailer\n";
    out += "%%Pages:  ";
    out += std::to_string(pageCount_);
    out += "\n";
    out += "%%EOF\n";
    return out;
}

}  // namespace kest
