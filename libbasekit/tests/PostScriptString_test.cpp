#include <basekit/PostScriptString.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using kest::HighBytes;

// What every writer of a PostScript string gets: the three delimiters behind a backslash, control
// bytes as octal, and bytes of 0x80 or more as the writer keeps its PostScript.
TEST(PostScriptString, EscapesWhatWouldEndOrBreakTheString)
{
    struct Case {
        std::string text;
        std::string kept;
        std::string escaped;
    };
    const Case cases[] = {
        {"Plain text 123", "Plain text 123", "Plain text 123"},
        {"a(b)c\\d", "a\\(b\\)c\\\\d", "a\\(b\\)c\\\\d"},
        {"line\r\nnext\t\x7f", "line\\015\\012next\\011\\177", "line\\015\\012next\\011\\177"},
        {std::string("nul\0end", 7), "nul\\000end", "nul\\000end"},
        {"Jos\xC3\xA9 \xE9", "Jos\xC3\xA9 \xE9", "Jos\\303\\251 \\351"},
        {"\xFF\x80", "\xFF\x80", "\\377\\200"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kest::PostScriptStringText(c.text), c.kept) << c.kept;
        EXPECT_EQ(kest::PostScriptStringText(c.text, HighBytes::Escaped), c.escaped) << c.escaped;
    }
}

}  // namespace
