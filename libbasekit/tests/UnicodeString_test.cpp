/*
 * Pins down how UnicodeString keeps one text in a narrow UTF-8 form and a wide form, and when one
 * is made from the other. Calls to c_str() and wc_str() are often steps of a test rather than mere
 * checks: they bring a form into being, and later lengths, searches and comparisons depend on it,
 * so their order matters. The iconv_close defined here takes the place of the C library's within
 * the test program. It passes each call on, and records handles only while a test has pointed
 * gClosedTranscoders at a vector.
 */
#include <basekit/UnicodeString.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace {
// Transcoders closed since the test that watches them started; null: not watching.
std::vector<iconv_t>* gClosedTranscoders = nullptr;
}  // namespace

// Stands in front of the C library's iconv_close for libbasekit, so a test can see
// which transcoders it closes.
extern "C" int iconv_close(iconv_t transcoder)
{
    using Close = int (*)(iconv_t);
    // RTLD_NEXT finds the definition that comes after this one in the search order; calling
    // iconv_close by name here would recurse without end.
    static const auto next = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "iconv_close"));
    if (gClosedTranscoders != nullptr) {
        gClosedTranscoders->push_back(transcoder);
    }
    return next(transcoder);
}

namespace {

TEST(UnicodeString, EmptyString)
{
    const UnicodeString text;
    // A string without text has length -1, not 0, so a caller must not use the length as a size
    // unchecked. Both forms still give an empty text instead of null.
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(!text);
    EXPECT_EQ(text.length(), -1);
    EXPECT_STREQ(text.c_str(), "");
    EXPECT_STREQ(text.wc_str(), L"");
}

TEST(UnicodeString, FormsAreMadeOnDemand)
{
    UnicodeString text("abc");
    EXPECT_EQ(text.length(), 3);
    EXPECT_EQ(text.find(L'a'), std::wstring::npos);  // no wide form yet, and a search makes none
    EXPECT_STREQ(text.wc_str(), L"abc");
    EXPECT_EQ(text.length(), 3);
    EXPECT_STREQ(text.c_str(), "abc");

    text = "xyz";  // the wide form follows the new narrow text
    EXPECT_STREQ(text.wc_str(), L"xyz");

    const UnicodeString wideOnly(L"abc");
    // The same rule the other way round: the text holds an 'a', but without a narrow form the
    // narrow search finds nothing.
    EXPECT_EQ(wideOnly.find('a'), std::string::npos);
    EXPECT_EQ(wideOnly.find(L'b'), 1u);
}

TEST(UnicodeString, RoundTripsNonAsciiText)
{
    struct Case {
        const char* narrow;
        const wchar_t* wide;
    };
    // The first literal is split before its last "e" because a hex escape takes in every hex digit
    // that follows it.
    const Case cases[] = {
        {"Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
         "e",
         L"Cr\u00E8me br\u00FBl\u00E9e"},
        {"\xE6\xBC\xA2\xE5\xAD\x97\xE3\x81\x8B\xE3\x81\xAA", L"\u6F22\u5B57\u304B\u306A"},
        {"print \xF0\x9F\x98\x80\xF0\x9F\x96\xA8", L"print \U0001F600\U0001F5A8"},
    };
    for (const Case& c : cases) {
        const UnicodeString fromNarrow(c.narrow);
        EXPECT_STREQ(fromNarrow.wc_str(), c.wide) << c.narrow;
        // Once the wide form exists, length() counts wide characters: the first case has 15 bytes
        // but 12 characters, and 12 is expected.
        EXPECT_EQ(fromNarrow.length(), static_cast<long>(std::wcslen(c.wide)));

        const UnicodeString fromWide(c.wide);
        EXPECT_STREQ(fromWide.c_str(), c.narrow);
        EXPECT_TRUE(fromNarrow == fromWide);
    }
}

TEST(UnicodeString, TextsBeyondSixtyFourKibConvertWhole)
{
    std::string narrow;
    std::wstring wide;
    while (narrow.size() < 200 * 1024) {
        narrow += "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // 1, 2, 3 and 4 bytes
        wide += L"a\u00E9\u20AC\U0001F600";
    }
    const UnicodeString fromNarrow(narrow);
    // No wide form exists yet, so the length is the number of bytes; this has to stand before the
    // call to wc_str().
    ASSERT_EQ(fromNarrow.length(), static_cast<long>(narrow.size()));
    EXPECT_TRUE(fromNarrow.wc_str() == wide);

    const UnicodeString fromWide(wide.c_str());
    EXPECT_TRUE(fromWide.c_str() == narrow);

    // All-ASCII input gives the most wide output per input byte.
    const std::string ascii(100 * 1024, 'x');
    EXPECT_EQ(std::wcslen(UnicodeString(ascii).wc_str()), ascii.size());
}

TEST(UnicodeString, InvalidSequencesGiveAnEmptyForm)
{
    // One bad byte empties the whole form: not even the valid "ab" before it comes through.
    EXPECT_STREQ(UnicodeString("ab\xFF"
                               "cd")
                     .wc_str(),
                 L"");
    EXPECT_STREQ(UnicodeString("ab\xC3").wc_str(), L"");  // cut off in the middle of a character
    // A universal character name may not denote a surrogate, hence the cast. Alone it is no
    // character, so it has no UTF-8 form.
    const wchar_t loneSurrogate[] = {L'a', static_cast<wchar_t>(0xD800), 0};
    EXPECT_STREQ(UnicodeString(loneSurrogate).c_str(), "");
}

TEST(UnicodeString, AssignAndAppend)
{
    UnicodeString text("abc");
    // The casts pick the overload; appending null of either width leaves the text as it is.
    text += static_cast<const char*>(nullptr);
    text += static_cast<const wchar_t*>(nullptr);
    EXPECT_STREQ(text.c_str(), "abc");

    text += L"d\u00E9f";  // the narrow form is rebuilt from the whole text
    EXPECT_STREQ(text.c_str(),
                 "abcd\xC3\xA9"
                 "f");

    UnicodeString wideOnly(L"abc");
    wideOnly += "def";  // the wide text is kept, not replaced by the appended part
    EXPECT_STREQ(wideOnly.wc_str(), L"abcdef");
    EXPECT_STREQ(wideOnly.c_str(), "abcdef");

    UnicodeString both("x");
    // Called only so that both forms exist, which makes the append below keep the wide one in step
    // too.
    both.wc_str();
    both += std::string("y");
    EXPECT_STREQ(both.wc_str(), L"xy");
    both += UnicodeString(L"z");
    both += UnicodeString("!");
    EXPECT_STREQ(both.c_str(), "xyz!");
    // Source and target are the same object, so the append must not read text it has already
    // changed.
    both += both;
    EXPECT_STREQ(both.c_str(), "xyz!xyz!");

    UnicodeString number;
    number = -42L;
    EXPECT_STREQ(number.c_str(), "-42");
    // Numbers are appended as text, not added: "-42" followed by "1.500000".
    number += 1.5f;
    EXPECT_STREQ(number.c_str(), "-421.500000");

    UnicodeString wide(L"old");
    // Makes a narrow "old" first, so the assignment has an outdated form to get rid of.
    wide.c_str();
    wide = L"n\u00E9w";
    EXPECT_STREQ(wide.c_str(), "n\xC3\xA9w");
}

TEST(UnicodeString, InsertEraseSubstr)
{
    UnicodeString text("h\xC3\xA9llo");
    text.erase(1, 1);  // one wide character, two narrow bytes
    EXPECT_STREQ(text.c_str(), "hllo");
    text.erase(10, 1);  // beyond the end: nothing
    EXPECT_STREQ(text.c_str(), "hllo");

    // The last argument limits how much is inserted: 1 takes only the "e" of "e!!", while -1 below
    // takes the whole text.
    text.insert("e!!", 1, 1);
    EXPECT_STREQ(text.c_str(), "hello");
    text.wc_str();
    text.insert(" world", 5, -1);
    EXPECT_STREQ(text.wc_str(), L"hello world");
    // A position beyond the end appends.
    text.insert("?", 500, -1);
    EXPECT_STREQ(text.c_str(), "hello world?");

    EXPECT_EQ(text.substr(6, 5), "world");
    EXPECT_EQ(text.substr(6), "world?");
    // Reading past the end is allowed: substr gives an empty text and the index operator a NUL.
    EXPECT_EQ(text.substr(99, 1), "");
    EXPECT_EQ(text[1], 'e');
    EXPECT_EQ(text[99], '\0');

    UnicodeString invalid("ab\xFF");
    invalid.erase(0, 1);  // does not transcode: left as it was rather than emptied
    EXPECT_STREQ(invalid.c_str(), "ab\xFF");
}

TEST(UnicodeString, Compare)
{
    const UnicodeString text("abc");
    EXPECT_EQ(text.compare("ABC", false), 0);
    EXPECT_NE(text.compare("ABC", true), 0);
    // Position and length select part of this string, not of the argument: 2 characters from
    // position 1 are "bc", which matches the start of "bcX". A length of 0 sets no limit, so the
    // next line compares all of "bcX" and differs.
    EXPECT_EQ(text.compare("bcX", 1, 2, true), 0);
    EXPECT_NE(text.compare("bcX", 1, 0, true), 0);
    EXPECT_EQ(text.compare("BC", 1, 0, false), 0);
    EXPECT_TRUE(text == "abc");
    EXPECT_FALSE(text == "ab");

    UnicodeString wide("abc");
    // While the wide form is missing, the string compares equal to null and below any wide text
    // given here, even its own. After wc_str() the same null compares below it.
    EXPECT_EQ(wide.compare(static_cast<const wchar_t*>(nullptr), true), 0);  // no wide form yet
    EXPECT_EQ(wide.compare(L"abc", true), -1);
    wide.wc_str();
    EXPECT_EQ(wide.compare(static_cast<const wchar_t*>(nullptr), true), 1);
    EXPECT_EQ(wide.compare(L"ABC", false), 0);
    EXPECT_NE(wide.compare(L"ABC", true), 0);

    EXPECT_EQ(kest::wcscasecmp(L"abc", L"ABC"), 0);
    EXPECT_NE(kest::wcscasecmp(L"abc", L"ABCDEF"), 0);
    EXPECT_LT(kest::wcscasecmp(L"abc", L"ABD"), 0);
}

TEST(UnicodeString, Find)
{
    UnicodeString text("one two two");
    EXPECT_EQ(text.find('t', 0), 4u);
    EXPECT_EQ(text.find("two", 5), 8u);
    EXPECT_EQ(text.find("three", 0), std::string::npos);
    // The wide searches below need the wide form; without this call find(L"two") would find
    // nothing.
    text.wc_str();
    EXPECT_EQ(text.find(L"two"), 4u);
    EXPECT_EQ(text.find(UnicodeString("two")), 4u);
}

TEST(UnicodeString, TargetTranscoder)
{
    const UnicodeString latin("ISO-8859-1", "caf\xE9");
    EXPECT_NE(latin.targetTranscoder(), nullptr);
    EXPECT_STREQ(latin.substr(0).c_str(), "caf\xE9");  // stored as given

    const UnicodeString copy(latin);
    // A copy-constructed string has the same transcoder handle, whereas assignment does not hand
    // it over.
    EXPECT_EQ(copy.targetTranscoder(), latin.targetTranscoder());
    UnicodeString assigned;
    assigned = latin;
    EXPECT_EQ(assigned.targetTranscoder(), nullptr);

    const UnicodeString unknown("NO-SUCH-CHARSET", "text");
    EXPECT_EQ(unknown.targetTranscoder(), nullptr);
}

TEST(UnicodeString, SettingUpTheBaseTranscodersAgainKeepsTargetsOpen)
{
    const UnicodeString latin("ISO-8859-1", "caf\xE9");
    std::vector<iconv_t> closed;
    // Watching covers just the one call, so closes from elsewhere stay out of the list. The
    // pointer must be null again before the vector goes out of scope.
    gClosedTranscoders = &closed;
    EXPECT_TRUE(UnicodeString::instantiateBaseTranscoders());
    gClosedTranscoders = nullptr;
    EXPECT_EQ(std::find(closed.begin(), closed.end(), latin.targetTranscoder()), closed.end());

    // The string's transcoder still converts, and so do the new base transcoders.
    char in[] = "caf\xE9";
    char* inPtr = in;
    std::size_t inLeft = 4;
    wchar_t out[8] = {};
    char* outPtr = reinterpret_cast<char*>(out);
    // Holds back one wchar_t, so the zeroed array stays terminated whatever iconv writes.
    std::size_t outLeft = sizeof out - sizeof(wchar_t);
    ASSERT_NE(iconv(latin.targetTranscoder(), &inPtr, &inLeft, &outPtr, &outLeft),
              static_cast<std::size_t>(-1));
    EXPECT_STREQ(out, L"caf\u00E9");
    EXPECT_STREQ(UnicodeString("\xC3\xA9t\xC3\xA9").wc_str(), L"\u00E9t\u00E9");
}

TEST(UnicodeString, StreamsTheNarrowText)
{
    std::ostringstream out;
    // The string starts with a wide form only, so streaming has to make the UTF-8 text first.
    out << UnicodeString(L"\u00E9t\u00E9");
    EXPECT_EQ(out.str(), "\xC3\xA9t\xC3\xA9");
}

}  // namespace
