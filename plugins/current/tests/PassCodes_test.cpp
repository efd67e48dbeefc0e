/*
 * Checks the scrambling of pass codes and the time until which a job is held. Encoding combines
 * each byte with a four-byte key that is parsed from hexadecimal text and taken from an
 * environment setting, or from a built-in value when the setting is unusable. The hold time
 * functions take the current time as an argument, so the tests fix the clock and the zone offset
 * themselves.
 */
#include <productplugin/PassCodes.h>

#include <gtest/gtest.h>

#include "PluginTestSupport.h"

namespace {

const kest::PassCodeKey kKey{0x31, 0x32, 0x80, 0x00};

// Each byte is combined with its key byte by exclusive or and printed without padding: a is 0x61,
// and 0x61 ^ 0x31 is 0x50; Z is 0x5a, and 0x5a ^ 0x32 is 0x68, hence 5068. A result of 0x80 or
// more is sign-extended to eight digits.
TEST(PassCode, EachByteScrambledAndPrintedAsSignedHex)
{
    struct Case {
        std::string passcode;
        std::string encoded;
    };
    const Case cases[] = {
        {"", ""},
        {"1", "0"},  // a byte equal to its key byte
        {"12", "00"},
        {"1234", "00ffffffb334"},            // 0x33^0x80 = 0xb3 is negative as a signed char
        {"12341", "00ffffffb3340"},          // the key repeats every four bytes
        {"aZ", "5068"},                      // lower-case digits, no padding
        {std::string("\x3f\x32", 2), "e0"},  // 0x0e prints as one digit
    };
    for (const Case& c : cases)
        EXPECT_EQ(kest::EncodePassCode(c.passcode, kKey), c.encoded) << c.passcode;
}

TEST(PassCode, KeyComesFromTheSetting)
{
    kest::PassCodeKey key{};
    EXPECT_TRUE(kest::ParsePassCodeKey("31328000", key));
    EXPECT_EQ(key, kKey);
    // Exactly eight hexadecimal digits are accepted: these are empty, one short, one too long and
    // one with a letter past f.
    for (const char* bad : {"", "3132800", "313280000", "3132800g"})
        EXPECT_FALSE(kest::ParsePassCodeKey(bad, key)) << bad;

    {
        // The setting lasts until the end of this block, so the fallback part below starts without
        // it.
        kest::test::ScopedEnvironment setting("KEST_PassCodeKey", "31328000");
        EXPECT_EQ(kest::CurrentPassCodeKey(), kKey);
        std::string passcode = "1234";
        EncryptPassCode(passcode);
        EXPECT_EQ(passcode, "00ffffffb334");
    }
    kest::test::LogCapture log;
    kest::test::ScopedEnvironment setting("KEST_PassCodeKey", "not hex!");
    kest::PassCodeKey builtIn{};
    ASSERT_TRUE(kest::ParsePassCodeKey("5ac31e97", builtIn));
    // An unreadable setting falls back to the built-in key and logs one line, which must not
    // repeat the setting's text.
    EXPECT_EQ(kest::CurrentPassCodeKey(), builtIn);
    const std::vector<std::string> lines = log.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].find("not hex"), std::string::npos) << "the key is a secret";
}

// Builds a local time from ordinary numbers: tm counts years from 1900 and months from 0. The
// offset is in seconds east of UTC, so 3600 prints as +01:00 and -12600 as -03:30. Fields not set
// here stay zero.
std::tm At(int year, int month, int day, int hour, int minute, long offsetSeconds)
{
    std::tm now{};
    now.tm_year = year - 1900;
    now.tm_mon = month - 1;
    now.tm_mday = day;
    now.tm_hour = hour;
    now.tm_min = minute;
    now.tm_gmtoff = offsetSeconds;
    return now;
}

// An hour already past moves to the next day, across the end of a month or year where needed: 10
// PM asked at 23:00 on 31 December is 22:00 on 1 January, and in the leap year 2024 the day after
// 28 February is the 29th.
TEST(HoldTime, NextTimeTheClockShowsTheHour)
{
    struct Case {
        std::tm now;
        int hour;
        int minute;
        bool pm;
        const char* expected;
    };
    const std::tm afternoon = At(2024, 3, 14, 14, 30, 3600);
    const Case cases[] = {
        {afternoon, 12, 0, false, "2024-03-15T00:00:00+01:00"},  // 12 AM is hour 0, already past
        {afternoon, 12, 0, true, "2024-03-15T12:00:00+01:00"},
        {afternoon, 1, 0, true, "2024-03-15T13:00:00+01:00"},
        {afternoon, 2, 30, true, "2024-03-14T14:30:00+01:00"},  // the current minute is today
        {afternoon, 2, 29, true, "2024-03-15T14:29:00+01:00"},
        {afternoon, 3, 0, true, "2024-03-14T15:00:00+01:00"},
        {At(2023, 12, 31, 23, 0, 0), 10, 0, true, "2024-01-01T22:00:00+00:00"},
        {At(2024, 2, 28, 23, 0, -12600), 9, 5, false, "2024-02-29T09:05:00-03:30"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kest::HoldUntilTime(c.now, c.hour, c.minute, c.pm), c.expected) << c.expected;
    }
}

TEST(HoldTime, HoursAndMinutesOutOfRangeGiveNoTime)
{
    const std::tm afternoon = At(2024, 3, 14, 14, 30, 3600);
    // The largest int as an hour would overflow if 12 were added for PM before the range check.
    // The smallest is written as a subtraction because its digits alone do not fit an int. The
    // last case pairs a valid hour with a bad minute.
    const std::pair<int, int> cases[] = {
        {0, 0},  {13, 0}, {99, -5},        {2147483647, 0}, {-2147483647 - 1, 0},
        {1, 60}, {1, -1}, {12, 2147483647}};
    for (const auto& [hour, minute] : cases) {
        EXPECT_EQ(kest::HoldUntilTime(afternoon, hour, minute, true), "") << hour << ":" << minute;
    }
}

}  // namespace
