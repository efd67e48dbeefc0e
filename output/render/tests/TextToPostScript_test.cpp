#include <gtest/gtest.h>
#include <render/TextToPostScript.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <testsupport/ChildProcess.h>
#include <testsupport/Ghostscript.h>
#include <testsupport/TempFolder.h>

namespace {

using kest::TextPageSettings;
using kest::TextToPostScript;

// The strings shown on each page, as written (escapes kept).
std::vector<std::vector<std::string> > Pages(const std::string& document)
{
    std::vector<std::vector<std::string> > pages;
    std::size_t start = 0;
    while (start < document.size()) {
        std::size_t end = document.find('\n', start);
        if (end == std::string::npos) end = document.size();
        const std::string line = document.substr(start, end - start);
        if (line.rfind("%%Page: ", 0) == 0)
            pages.emplace_back();
        else if (!pages.empty() && line.size() >= 4 && line.front() == '(' &&
                 line.compare(line.size() - 3, 3, ") l") == 0)
            pages.back().push_back(line.substr(1, line.size() - 4));
        start = end + 1;
    }
    return pages;
}

std::string Render(const std::string& text, TextPageSettings settings = {})
{
    TextToPostScript layout(settings);
    return layout.render(text, "tester", "01/02/24 10:00:00");
}

std::string Repeat(const std::string& line, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) text += line;
    return text;
}

TEST(TextToPostScript, WritesTheExactDocument)
{
    const std::string expected =
        "%!PS-Adobe-3.0\n"
        "%%BeginComments\n"
        "%%Creator:  Corvane Unix Print Driver\n"
        "%%For:  tester\n"
        "%%LanguageLevel:  3\n"
        "%%Title:  ASCII 2 PS job\n"
        "%%CreationDate:  (01/02/24 10:00:00)\n"
        "%%Orientation:  Portrait\n"
        "%%Pages:  (atend)\n"
        "%%EndComments\n"
        "%%BeginProlog\n"
        "/ip { 36.00 746.00 moveto } bind def\n"
        "/l { show 36.00 currentpoint exch pop 10.00 sub moveto } bind def\n"
        "/Courier findfont 10.00 scalefont setfont\n"
        "%%EndProlog\n"
        "%%BeginSetup\n"
        "%%EndSetup\n"
        "%%Page: 1 1\n"
        "%%BeginPageSetup\n"
        "ip\n"
        "%%EndPageSetup\n"
        "(Hello, \\(world\\)) l\n"
        "(caf\\351) l\n"
        "showpage\n"
        "%%Trailer\n"
        "%%Pages:  1\n"
        "%%EOF\n";
    EXPECT_EQ(Render("Hello, (world)\ncaf\xE9\n"), expected);
}

TEST(TextToPostScript, FillsPagesOf71LinesOnLetter)
{
    std::string text;
    for (int i = 1; i <= 100; ++i) text += "line " + std::to_string(i) + "\n";
    TextToPostScript layout({});
    const std::string document = layout.render(text, "u", "d");
    EXPECT_EQ(layout.lastMeasure().maxCharsPerLine, 90);
    EXPECT_EQ(layout.lastMeasure().maxLinesPerPage, 71);
    const auto pages = Pages(document);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].size(), 71u);
    EXPECT_EQ(pages[1].size(), 29u);
    EXPECT_EQ(pages[1].front(), "line 72");
    EXPECT_NE(document.find("%%Page: 2 2\n"), std::string::npos);
    EXPECT_NE(document.find("%%Trailer\n%%Pages:  2\n%%EOF\n"), std::string::npos);

    // A page that fills up exactly is not followed by an empty one.
    EXPECT_EQ(Pages(Render(Repeat("x\n", 71))).size(), 1u);
    EXPECT_EQ(Pages(Render(Repeat("x\n", 72))).size(), 2u);

    // A line that fills the page and wraps at the very last byte of the text: that byte starts
    // the next page instead of a 72nd line below the bottom margin.
    const auto wrapped = Pages(Render(Repeat("x\n", 70) + std::string(91, 'a')));
    ASSERT_EQ(wrapped.size(), 2u);
    EXPECT_EQ(wrapped[0].size(), 71u);
    EXPECT_EQ(wrapped[1], std::vector<std::string>{"a"});
}

TEST(TextToPostScript, BreaksLines)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    };
    const std::string letters90(90, 'a');
    const std::string words = Repeat("word ", 17) + "longer end\n";  // "longer" passes column 90
    const Case cases[] = {
        {"95 letters", std::string(95, 'a') + "\n", {letters90, std::string(5, 'a')}},
        {"cut at the last blank", words, {Repeat("word ", 17).substr(0, 84), "longer end"}},
        {"escaped brackets count one column each",
         std::string(91, '(') + "\n",
         {Repeat("\\(", 90), "\\("}},
        {"backslash", "a\\b\n", {"a\\\\b"}},
        {"octal escapes", "\xE9\x01\x7F\n", {"\\351\\001\\177"}},
        {"tab", "a\tb\n", {"a        b"}},
        {"blanks run past the margin", letters90 + "   b\n", {letters90 + "  ", "b"}},
        {"no line feed at the end", "last", {"last"}},
        {"a carriage return is shown", "dos\r\n", {"dos\\015"}},
        // The word after the last blank is dropped whole, escapes included, and starts the
        // next line; no half escape is left at the end of the line.
        {"wrapped word with escapes",
         std::string(85, 'a') + " (((((\n",
         {std::string(85, 'a'), Repeat("\\(", 5)}},
        {"wrapped word with octal bytes",
         std::string(80, 'a') + " bb\xE9\xE9\xE9\n",
         {std::string(80, 'a'), "bb\\351\\351\\351"}},
    };
    for (const Case& c : cases) {
        const auto pages = Pages(Render(c.text));
        ASSERT_EQ(pages.size(), 1u) << c.name;
        EXPECT_EQ(pages[0], c.lines) << c.name;
    }
}

TEST(TextToPostScript, FormFeedsEndPages)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::vector<std::string> > pages;
    };
    const Case cases[] = {
        {"letter and form feed", "a\f", {{"a"}}},
        {"two pages", "a\fb", {{"a"}, {"b"}}},
        // Here the longest stretch between form feeds is one line, so a page holds one line:
        // "a" fills its page and the form feed adds no page of its own.
        {"line feed before the form feed", "a\n\fb\n", {{"a"}, {"b"}}},
        {"two form feeds leave a blank page", "a\f\fb", {{"a"}, {""}, {"b"}}},
    };
    for (const Case& c : cases) {
        const std::string document = Render(c.text);
        EXPECT_EQ(Pages(document), c.pages) << c.name;
        const std::string count = "%%Pages:  " + std::to_string(c.pages.size()) + "\n";
        EXPECT_NE(document.find(count), std::string::npos) << c.name;
    }
    // A form feed right after a full page does not make an empty page.
    const auto full = Pages(Render(Repeat("x\n", 71) + "\fnext\n"));
    ASSERT_EQ(full.size(), 2u);
    EXPECT_EQ(full[1], std::vector<std::string>{"next"});
    // The same when the line that fills the page ends in the form feed itself.
    const auto fullNoLineFeed = Pages(Render(Repeat("x\n", 141) + "x\fnext\n"));
    ASSERT_EQ(fullNoLineFeed.size(), 3u);
    EXPECT_EQ(fullNoLineFeed[1].size(), 71u);
    EXPECT_EQ(fullNoLineFeed[2], std::vector<std::string>{"next"});
}

// Read a piece at a time and written as it grows, the document is the one the whole text gives,
// however the pieces cut lines, words, escapes and form feeds.
TEST(TextToPostScript, StreamsTheSameDocumentFromPiecesOfAnySize)
{
    const std::string words = Repeat("word ", 17) + "longer end\n";
    // Lines of thousands of columns, whose words run on over several pieces before a line is cut
    // at a blank a piece or more back.
    TextPageSettings wide;
    wide.glyphWidthOverride = 5.0f;
    const std::pair<TextPageSettings, std::string> cases[] = {
        {TextPageSettings{}, Repeat(words, 40) + std::string(85, 'a') + " (((((\n" +
                                 "tab\there\r\n\f\f" + std::string(300, 'b') + "\n"},
        {TextPageSettings{}, Repeat("x\n", 141) + "x\fnext\n"},
        {TextPageSettings{}, "no line feed at the end"},
        {TextPageSettings{}, Repeat("a b\xE9 ", 3000)},
        {wide, Repeat(std::string(3000, 'w') + " (" + std::string(2500, 'v') + ") ", 9)},
    };
    for (const auto& one : cases) {
        // Named references, not a structured binding: the lambdas below capture the text.
        const TextPageSettings& settings = one.first;
        const std::string& text = one.second;
        TextToPostScript whole(settings);
        const std::string expected = whole.render(text, "tester", "d");
        for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
            TextToPostScript layout(settings);
            std::string document;
            int reads = 0;
            ASSERT_TRUE(layout.render(
                [&](const std::function<bool(std::string_view)>& visit) {
                    ++reads;
                    for (std::size_t at = 0; at < text.size(); at += piece)
                        if (!visit(std::string_view(text).substr(at, piece))) return false;
                    return true;
                },
                text.size(), "tester", "d",
                [&](std::string_view bytes) {
                    document.append(bytes);
                    return true;
                }));
            EXPECT_EQ(reads, 2);
            EXPECT_EQ(document, expected) << piece;
            EXPECT_EQ(layout.pageCount(), whole.pageCount());
        }
    }

    // A text that cannot be read, or a document that cannot be written, is a failure.
    TextToPostScript layout(TextPageSettings{});
    const auto reader = [](const std::function<bool(std::string_view)>& visit) {
        return visit("text\n");
    };
    EXPECT_FALSE(layout.render([](const auto&) { return false; }, 5, "u", "d",
                               [](std::string_view) { return true; }));
    EXPECT_FALSE(layout.render(reader, 5, "u", "d", [](std::string_view) { return false; }));
}

TEST(TextToPostScript, OrientationAndNumbers)
{
    TextPageSettings landscape;
    landscape.orientation = 1;
    std::string document = Render("x\n", landscape);
    EXPECT_NE(document.find("/ip { 612.00 0 translate 90 rotate 36.00 566.00 moveto } bind def\n"),
              std::string::npos);
    EXPECT_NE(document.find("%%Orientation:  Landscape\n"), std::string::npos);

    TextPageSettings rotated;
    rotated.orientation = 2;
    document = Render("x\n", rotated);
    EXPECT_NE(document.find("/ip { 0 792.00 translate -90 rotate 36.00 566.00 moveto } bind def\n"),
              std::string::npos);
    EXPECT_NE(document.find("%%Orientation:  Rotated Landscape\n"), std::string::npos);

    TextPageSettings odd;
    odd.orientation = 7;
    odd.leftMargin = 9.5f;
    document = Render("x\n", odd);
    EXPECT_EQ(document.find("/ip"), std::string::npos);
    EXPECT_NE(document.find("%%Orientation:  \n"), std::string::npos);
    EXPECT_NE(document.find("/l { show  9.50 currentpoint"), std::string::npos)
        << "padded to five characters";

    // Landscape turns the page: the lines are as long as the paper is high.
    TextToPostScript turned(landscape);
    EXPECT_EQ(turned.measure("x").maxCharsPerLine, 120);  // (792 - 72) * 100 / 600
}

TEST(TextToPostScript, OddSettingsStillGiveADocument)
{
    TextPageSettings odd;
    odd.fontSize = 0.0f;
    odd.leftMargin = 700.0f;
    odd.fontName = "My Font(1)";
    TextToPostScript layout(odd);
    const std::string document = layout.render("abc\ndef\n", "user\nname", "d");
    EXPECT_GE(layout.lastMeasure().maxCharsPerLine, 1);
    EXPECT_GE(layout.lastMeasure().maxLinesPerPage, 1);
    EXPECT_NE(document.find("(My Font\\(1\\)) cvn findfont"), std::string::npos);
    EXPECT_NE(document.find("%%For:  username\n"), std::string::npos);
}

std::string Capture(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t got;
        while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
        pclose(pipe);
    }
    return out;
}

// Ghostscript renders the document page by page, and its text extraction gives the text back.
TEST(TextToPostScript, GhostscriptRendersTheTextBack)
{
    if (!kest::test::HaveProgram("gs")) GTEST_SKIP() << "Ghostscript is not installed";
    std::string text;
    for (int i = 1; i <= 80; ++i)
        text += "Line " + std::to_string(i) + ": (brackets) and \\backslash\\ stay.\n";
    text += "\fLast page.\n";
    const std::string path = kest::test::WriteTempFile("text.ps", Render(text));

    EXPECT_EQ(Pages(Render(text)).size(), 3u);
    const kest::test::GhostscriptRun rendering = kest::test::RenderWithGhostscript(path);
    EXPECT_EQ(rendering.pages, 3) << rendering.messages;

    const std::string extracted =
        Capture("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -sOutputFile=- '" + path +
                "' 2>/dev/null");
    // txtwrite ends every page's text with a line end of its own and may indent lines; compare
    // the lines without their leading blanks, skipping empty ones.
    auto lines = [](const std::string& all) {
        std::vector<std::string> out;
        std::size_t start = 0;
        while (start < all.size()) {
            std::size_t end = all.find_first_of("\n\f", start);
            if (end == std::string::npos) end = all.size();
            std::string line = all.substr(start, end - start);
            line.erase(0, line.find_first_not_of(" "));
            while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
            if (!line.empty()) out.push_back(line);
            start = end + 1;
        }
        return out;
    };
    EXPECT_EQ(lines(extracted), lines(text));
}

}  // namespace
