/*
 * Tests how comments are found in a text and taken apart. Scan feeds a text piecewise to a fresh
 * scanner and gathers what its two callbacks report, so one expected result is held against many
 * splits. The tag tests need no scanner: they check index lookup and the split into tag and value.
 */
#include <gtest/gtest.h>
#include <pdlout/DscCommentScanner.h>
#include <pdlout/DscTag.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Offsets count from the start of the whole text, not of a piece, so results for different steps
// compare directly.
struct Found {
    std::vector<std::pair<std::size_t, std::string> > comments;
    std::vector<std::size_t> unterminated;
};

// Scans text handed over in pieces of `step` bytes.
Found Scan(const std::string& text, std::size_t step,
           kest::DscCommentScanner::CommentFilter filter = nullptr)
{
    Found found;
    kest::DscCommentScanner scanner(
        [&](std::size_t offset, std::string_view line) {
            found.comments.emplace_back(offset, std::string(line));
        },
        [&](std::size_t offset) { found.unterminated.push_back(offset); }, filter);
    // `step` must be above 0 or the loop never advances; substr shortens the last piece.
    for (std::size_t at = 0; at < text.size(); at += step)
        scanner.feed(std::string_view(text).substr(at, step));
    scanner.finish();
    return found;
}

TEST(DscCommentScanner, FindsTheFirstPercentOfEachLineWhereverTheSpansSplit)
{
    const std::string text =
        "%!PS-Adobe-3.0\n"
        "(50%) show % not seen\n"
        "   %%Pages: 2\r\n"
        "no comment here\n"
        "%%EOF %a %b";
    const Found whole = Scan(text, text.size());
    // The second line starts at 15 and its first "%" is the fourth character, hence 18; the third
    // starts at 37, and three blanks give 40.
    const std::vector<std::pair<std::size_t, std::string> > expected = {
        {0, "%!PS-Adobe-3.0"}, {18, "%) show % not seen"}, {40, "%%Pages: 2\r"}};
    EXPECT_EQ(whole.comments, expected);
    // The last line has no line feed: each of its "%" is reported on its own.
    EXPECT_EQ(whole.unterminated, (std::vector<std::size_t>{68, 69, 74, 77}));

    // A filter passes over the comments it turns down, whole lines or unterminated, but every
    // "%" behind an unterminated one is still reported.
    auto dscForm = [](std::string_view line) {
        return line.starts_with("%%") || line.starts_with("%!");
    };
    // A step of 1 parts every "%%" and the CR LF pair, so state must carry over between feeds.
    for (std::size_t step = 1; step < 12; ++step) {
        const Found split = Scan(text, step);
        EXPECT_EQ(split.comments, whole.comments) << "step " << step;
        EXPECT_EQ(split.unterminated, whole.unterminated) << "step " << step;
        const Found filtered = Scan(text, step, dscForm);
        EXPECT_EQ(filtered.comments,
                  (std::vector<std::pair<std::size_t, std::string> >{expected[0], expected[2]}))
            << "step " << step;
        EXPECT_EQ(filtered.unterminated, whole.unterminated) << "step " << step;
    }
}

TEST(DscTag, EveryTagOfTheTableIsFound)
{
    for (int index = 0; index < kest::kDscTagCount; ++index)
        EXPECT_EQ(kest::LookupDscTag(kest::DscTagText(index)), index) << kest::DscTagText(index);
    EXPECT_EQ(kest::LookupDscTag("%%CreationDate"), kest::kDscCreationDate);
    EXPECT_EQ(kest::LookupDscTag("%%Creator"), kest::kDscCreator);
    // Lookup takes the exact tag only: a trailing carriage return or a lower-case letter already
    // gives -1.
    EXPECT_EQ(kest::LookupDscTag("%%EndComments\r"), -1);
    EXPECT_EQ(kest::LookupDscTag("%%page"), -1);
    for (const char* unknown : {"", "%", "%%", "%%P", "%%Pa", "%%Pagex", "%%EOFx"})
        EXPECT_EQ(kest::LookupDscTag(unknown), -1) << unknown;
}

TEST(DscTag, SplitsTagAndValue)
{
    struct Case {
        const char* line;
        const char* tag;
        const char* value;
    };
    // The first colon ends the tag, so "Report: Q3" keeps its own; blanks before a value are
    // skipped, but a value of blanks alone stays whole.
    const Case cases[] = {
        {"%%BoundingBox: 0 0 612 792", "%%BoundingBox", "0 0 612 792"},
        {"%%Title:\t \tReport: Q3", "%%Title", "Report: Q3"},
        {"%%Pages: \t ", "%%Pages", " \t "},
        {"%%EndComments\r", "%%EndComments\r", ""},
        {"%%Page: 1 1\r", "%%Page", "1 1\r"},
        {"% a plain comment", "% a plain comment", ""},
    };
    for (const Case& c : cases) {
        const kest::DscComment comment = kest::SplitDscComment(c.line);
        EXPECT_EQ(comment.tag, c.tag) << c.line;
        EXPECT_EQ(comment.value, c.value) << c.line;
    }
}

}  // namespace
