/*
 * Checks the helpers of Utilities.h mostly at their edges: missing input, values out of range,
 * search bounds and buffers that are too small. Some results depend on state that outlives a call,
 * namely the one buffer of itoa and the clock reading that GetCurrentTimeWithFormat stores, so the
 * order of calls in those tests is part of what they check. Tests that change TZ, USER or DISPLAY
 * do so in a child process and compare what it prints, which keeps the change away from the other
 * tests.
 */
#include <basekit/Utilities.h>

#include <basekit/UnicodeString.h>

#include <gtest/gtest.h>

#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <limits>
#include <thread>

#include "TestSupport.h"

namespace {

TEST(Utilities, SharedConstantTexts)
{
    EXPECT_STREQ(pEmptyString, "");
    EXPECT_STREQ(pTrueString, "True");
    EXPECT_STREQ(pFalseString, "False");
}

TEST(Utilities, ItoaSharesOneBuffer)
{
    // The pointer is kept on purpose and never assigned again. Whoever needs a result beyond the
    // next call has to copy it.
    const char* first = itoa(-42);
    EXPECT_STREQ(first, "-42");
    itoa(9223372036854775807L);
    EXPECT_STREQ(first, "9223372036854775807");  // the earlier result is overwritten
    // A short number after a 19-digit one shows that no old digits remain behind it.
    itoa(7);
    EXPECT_STREQ(first, "7");
}

TEST(Utilities, Strtof)
{
    struct Case {
        const char* text;
        float value;
        long consumed;  // -1: nothing converted
    };
    // The consumed count includes leading blanks: "  2.5cm" is 2 blanks plus 3 characters, and
    // reading stops at the "c".
    const Case cases[] = {
        {"  2.5cm", 2.5f, 5}, {"-1e3", -1000.0f, 4}, {"\t7", 7.0f, 2},
        {"abc", 0.0f, -1},    {"", 0.0f, -1},        {"   ", 0.0f, -1},
    };
    for (const Case& c : cases) {
        char* end = nullptr;
        // Cleared for each case, or an EINVAL left by an earlier one could pass for this one's.
        errno = 0;
        const float value = kest::strtof(c.text, &end);
        EXPECT_EQ(value, c.value) << c.text;
        if (c.consumed < 0) {
            EXPECT_EQ(errno, EINVAL) << c.text;
            // When nothing converts, the end pointer is the very start of the text, even for "   "
            // where there were blanks to skip.
            EXPECT_EQ(end, c.text) << c.text;
        } else {
            EXPECT_EQ(end - c.text, c.consumed) << c.text;
        }
    }
    // Only 127 characters after the blanks are read.
    const std::string longNumber = "  " + std::string(200, '1');
    char* end = nullptr;
    kest::strtof(longNumber.c_str(), &end);
    // Of the 200 digits 73 stay unread, so the end pointer stands in the middle of the number.
    EXPECT_EQ(end - longNumber.c_str(), 2 + 127);
    EXPECT_EQ(kest::strtof("3.25", nullptr), 3.25f);
}

TEST(Utilities, ParseAttributeListBinarySearch)
{
    // The search relies on strcmp's order, in which "GUIPrint" comes before "GenerateSettings"
    // because 'U' is below 'e'.
    const char* modes[] = {"DumpUsage", "GUIPrint", "GenerateSettings", "ModifySettings",
                           "NoUIPrint"};
    struct Case {
        const char* value;
        int index;
    };
    const Case cases[] = {
        {"NoUIPrint", 4}, {"GUIPrint", 1},   {"DumpUsage", 0}, {"GenerateSettings", 2},
        {"Absent", -1},   {"noUIPrint", -1}, {"ZZZ", -1},      {nullptr, -1}};
    for (const Case& c : cases) {
        // The second argument is the highest index, not the count: 4 for five entries. Case
        // matters, and a null value is simply not found.
        EXPECT_EQ(ParseAttributeList_LowLevel(modes, 4, c.value), c.index)
            << (c.value ? c.value : "null");
    }
    EXPECT_EQ(ParseAttributeList_LowLevel(modes, 4, UnicodeString(L"ModifySettings")), 3);
    // The highest index bounds the search: nothing past it is read.
    EXPECT_EQ(ParseAttributeList_LowLevel(modes, 2, "ModifySettings"), -1);

    const char* one[] = {"Only"};
    // With 0 as the highest index there is one entry to look at; the two lines below miss it on
    // either side.
    EXPECT_EQ(ParseAttributeList_LowLevel(one, 0, "Only"), 0);
    EXPECT_EQ(ParseAttributeList_LowLevel(one, 0, "Aaa"), -1);
    EXPECT_EQ(ParseAttributeList_LowLevel(one, 0, "Zzz"), -1);

    // strcmp's order: a prefix before its extensions, bytes above 0x7F after ASCII.
    const char* keys[] = {"", "Key", "KeyName", "key", "\xC3\xA9", "\xFF"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ParseAttributeList_LowLevel(keys, 5, keys[i]), i) << i;
    // Near misses: beginnings and extensions of keys in the list, and a value that sorts after the
    // last key.
    for (const char* absent : {"Ke", "Keys", "KeyNam", "\xC3", "\xFF\xFF"})
        EXPECT_EQ(ParseAttributeList_LowLevel(keys, 5, absent), -1) << absent;
}

TEST(Utilities, TimeFormatting)
{
    std::string out = "old";
    GetCurrentTime(out, "%Y");
    EXPECT_EQ(out.size(), 4u);
    EXPECT_GE(std::atoi(out.c_str()), 2024);
    GetCurrentTime(out, "");
    EXPECT_EQ(out, "");

    EXPECT_TRUE(GetCurrentTimeWithFormat(out, nullptr, true));  // "%x %X"
    EXPECT_FALSE(out.empty());
    // An empty format is reported as false, but the old text is still cleared.
    EXPECT_FALSE(GetCurrentTimeWithFormat(out, "", false));
    EXPECT_EQ(out, "");

    // A format far longer than any fixed buffer still comes out whole.
    const std::string many(3000, 'x');
    // strftime returns 0 both when the buffer is too small and when the result is empty, so a long
    // format must not be taken for an empty one. Expected are 3000 characters plus the 4 of the
    // year.
    EXPECT_TRUE(GetCurrentTimeWithFormat(out, (many + "%Y").c_str(), false));
    EXPECT_EQ(out.size(), many.size() + 4);
}

TEST(Utilities, StoredClockReadingIsReusedUntilRefresh)
{
    std::string first;
    std::string again;
    ASSERT_TRUE(GetCurrentTimeWithFormat(first, "%s", true));
    // "%s" counts whole seconds, so a wait of more than one second is sure to change it.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    std::string other;
    // The C library's localtime shares one static result between callers; the stored reading must
    // survive such a call.
    GetCurrentTime(other, "%X");  // unrelated time formatting in between
    // The last argument decides: false formats the stored reading, true takes a new one first.
    ASSERT_TRUE(GetCurrentTimeWithFormat(again, "%s", false));
    EXPECT_EQ(again, first);
    ASSERT_TRUE(GetCurrentTimeWithFormat(again, "%s", true));
    EXPECT_NE(again, first);
}

TEST(Utilities, UtcOffset)
{
    struct Case {
        const char* zone;
        const char* offset;
    };
    // POSIX zones count west of UTC as positive.
    const Case cases[] = {{"UTC0", "+00:00"},
                          {"CET-1", "+01:00"},
                          {"EST5", "-05:00"},
                          {"IST-5:30", "+05:30"},
                          {"NST3:30", "-03:30"}};
    const auto outcome = kest::test::RunInChild([&] {
        for (const Case& c : cases) {
            setenv("TZ", c.zone, 1);
            // Makes the C library take up the new TZ value before the next formatting.
            tzset();
            std::string out;
            // The offset follows the current zone even without a refresh. It is expected with a
            // colon, "+01:00", where strftime's own "%z" gives "+0100".
            GetCurrentTimeWithFormat(out, "%z", false);
            std::printf("%s ", out.c_str());
        }
    });
    EXPECT_EQ(outcome.out, "+00:00 +01:00 -05:00 +05:30 -03:30 ");
}

TEST(Utilities, UserNameFallbacks)
{
    // A login name takes precedence over USER and the user id, so with one present the cases below
    // cannot occur.
    if (getlogin() != nullptr) {
        GTEST_SKIP() << "the process has a login name; the fallbacks are not reached";
    }
    const auto outcome = kest::test::RunInChild([] {
        std::string out = "unchanged";
        unsetenv("USER");
        std::printf("%d:%s|", GetCurrentUserName(out, true, false), out.c_str());
        std::printf("%d:%s|", GetCurrentUserName(out, true, true), out.c_str());
        setenv("USER", "printer user", 1);
        std::printf("%d:%s", GetCurrentUserName(out, true, false), out.c_str());
    });
    // Without USER the last argument decides: false fails and leaves the text alone, true gives
    // the user id in digits. A USER with a blank in it is taken whole.
    EXPECT_EQ(outcome.out, "0:unchanged|1:" + std::to_string(getuid()) + "|1:printer user");
}

TEST(Utilities, HostNameAndEnvironment)
{
    std::string host = "old";
    GetLocalHostname(host);
    char expected[256] = {};
    // One byte less than the array, so the zeroed last byte ends the name even if gethostname
    // fills the rest.
    gethostname(expected, sizeof expected - 1);
    EXPECT_EQ(host, expected);

    const auto outcome = kest::test::RunInChild([] {
        std::printf("%d", SetEnvironmentVariable("DISPLAY", "host:0.0"));
        std::printf("%s", std::getenv("DISPLAY"));
        std::printf("%d", SetEnvironmentVariable(nullptr, "x"));
    });
    // Three outputs in a row: "1" for success, the value "host:0.0", then "0" for the null name.
    EXPECT_EQ(outcome.out, "1host:0.00");
}

TEST(Utilities, StrerrorCopiesOnlyWhatFits)
{
    // Copied at once, since a later strerror call may overwrite the text it returned.
    const std::string message = std::strerror(ENOENT);
    std::string buffer(message.size() + 1, 'x');
    EXPECT_EQ(kest::strerror_r(ENOENT, buffer.data(), buffer.size()), 0);
    EXPECT_STREQ(buffer.c_str(), message.c_str());

    std::string small(message.size(), 'x');  // no room for the terminating NUL
    // One byte short is an error, and the buffer keeps its old content instead of a shortened
    // message.
    EXPECT_EQ(kest::strerror_r(ENOENT, small.data(), small.size()), ERANGE);
    EXPECT_EQ(small, std::string(message.size(), 'x'));
}

}  // namespace

TEST(ToInt, ReadsAsAtoiButSaturatesOutOfRange)
{
    EXPECT_EQ(kest::ToInt("  42abc"), 42);
    EXPECT_EQ(kest::ToInt("-7"), -7);
    EXPECT_EQ(kest::ToInt("x1"), 0);
    EXPECT_EQ(kest::ToInt(nullptr), 0);
    // Twenty nines exceed a 64-bit long as well, so the limit has to hold beyond the range of long
    // too.
    EXPECT_EQ(kest::ToInt("99999999999999999999"), INT_MAX);
    EXPECT_EQ(kest::ToInt("-99999999999999999999"), INT_MIN);
}

// Converting a double that int cannot hold is undefined in C++, so the range has to be checked
// before the cast. Fractions are cut toward zero, -3.9 to -3, and 2147483648.0 is one above the
// largest int.
TEST(TruncateToInt, KeepsTheTargetForValuesNoIntHolds)
{
    struct Case {
        double value;
        bool converted;
        int result;
    } const cases[] = {
        {842.4, true, 842},
        {-3.9, true, -3},
        {2147483647.0, true, INT_MAX},
        {-2147483648.0, true, INT_MIN},
        {2147483648.0, false, 5},
        {1e30, false, 5},
        {-1e30, false, 5},
        {std::numeric_limits<double>::quiet_NaN(), false, 5},
        {std::numeric_limits<double>::infinity(), false, 5},
    };
    for (const Case& c : cases) {
        // Set anew for each case, so a 5 afterwards shows that a refused value left the target
        // alone.
        int out = 5;
        EXPECT_EQ(kest::TruncateToInt(c.value, out), c.converted) << c.value;
        EXPECT_EQ(out, c.result) << c.value;
    }
}
