// Lays plain text out as a DSC-conforming PostScript document: one comment header, a prolog with
// the line procedures and the font, one page per page of text, and a trailer with the page count.
// Pure: the caller supplies the settings, the user name and the date.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace kest {

// Page, margins, orientation and font of a text job. Lengths are in points (1/72 inch).
struct TextPageSettings {
    int orientation = 0;   // 0 portrait, 1 landscape, 2 rotated landscape
    float originX = 0.0f;  // added to the left margin
    float originY = 0.0f;  // kept for callers that set it; the layout does not use it
    float pageWidth = 612.0f;
    float pageHeight = 792.0f;
    float topMargin = 36.0f;
    float bottomMargin = 36.0f;
    float leftMargin = 36.0f;
    float rightMargin = 36.0f;
    std::string fontName = "Courier";
    float fontSize = 10.0f;
    int tabWidth = 8;  // spaces written for a tab
    // Character width in hundredths of a point; 0 means 60 % of the font size, as in Courier.
    float glyphWidthOverride = 0.0f;
    int lineGap = 0;  // extra points between lines
};

class TextToPostScript {
  public:
    struct Measure {
        int maxCharsPerLine = 0;
        int maxLinesPerPage = 0;
    };

    explicit TextToPostScript(TextPageSettings settings) : settings_(std::move(settings)) {}

    // Columns per line and lines per page for this text: a full page holds the fewest lines
    // whose height reaches the usable height; a text that never fills a page gets the largest
    // line count between form feeds. Both are at least 1.
    Measure measure(std::string_view text) const;

    // The whole document. Lines break at the right margin, at the last blank when the word after
    // it fits on a line; pages break when full and at form feeds.
    std::string render(std::string_view text, std::string_view user, std::string_view creationDate);

    // Hands each piece of the text in order to the visitor; false when the text cannot be read.
    using TextReader = std::function<bool(const std::function<bool(std::string_view)>& visit)>;
    // Takes the next bytes of the document; false when they cannot be written.
    using OutputWriter = std::function<bool(std::string_view bytes)>;
    // The same document, without holding the text or the document: the text of `textSize`
    // bytes is read twice (once to measure it, once to lay it out) and the document handed on
    // as it grows. False when a read or a write failed.
    bool render(const TextReader& read, std::size_t textSize, std::string_view user,
                std::string_view creationDate, const OutputWriter& write);

    // Pages and measure of the last rendering.
    int pageCount() const { return pageCount_; }
    const Measure& lastMeasure() const { return lastMeasure_; }

    const TextPageSettings& settings() const { return settings_; }

  private:
    class Measurer;
    struct Area {
        float width;
        float height;
    };
    Area usableArea() const;
    // Also estimates the size of the document, so that it is built without reallocation.
    Measure measure(std::string_view text, std::size_t& outputSize) const;
    void writeHeader(std::string& out, std::string_view user, std::string_view creationDate) const;
    void writeProlog(std::string& out) const;
    void writePages(std::string& out, std::string_view text, const Measure& measure);
    void writeTrailer(std::string& out) const;

    TextPageSettings settings_;
    int pageCount_ = 0;
    Measure lastMeasure_;
};

}  // namespace kest
