/*
 * Scrambles passcodes with a four-byte key and writes the result as raw bytes, hexadecimal or
 * Base64, then reads the first and last of these back. Malformed input is tried next, followed by
 * the key itself: parsed from text, taken from the environment, or built in.
 */
#include <basekit/PassCodeScrambler.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using kest::ScrambledForm;

// The first two bytes are the characters 1 and 2, so those digits scramble to zero; the third sets
// the high bit, and the fourth leaves its byte as it is, so 4 stays 0x34.
const kest::PassCodeKey kKey{0x31, 0x32, 0x80, 0x00};

// One passcode in every form: the forms differ only in how the same scrambled bytes are written.
TEST(PassCodeScrambler, EachFormOfTheSameBytes)
{
    struct Case {
        std::string passcode;
        std::string bytes;
        const char* signedHex;
        const char* base64;
    };
    const Case cases[] = {
        {"", "", "", ""},
        {"1", std::string(1, '\0'), "0", "AA=="},  // a byte equal to its key byte
        {"12", std::string(2, '\0'), "00", "AAA="},
        // 0x33^0x80 = 0xb3 is negative as a signed byte; the key repeats every four bytes
        {"12341", std::string("\0\0\xb3\x34\0", 5), "00ffffffb3340", "AACzNAA="},
        {"aZ", "Ph", "5068", "UGg="},  // lower-case digits
        // below 0x10 one digit, with no separator between bytes
        {std::string("\x3f\x32", 2), std::string("\x0e\0", 2), "e0", "DgA="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kest::ScramblePassCode(c.passcode, kKey, ScrambledForm::Bytes), c.bytes);
        EXPECT_EQ(kest::ScramblePassCode(c.passcode, kKey, ScrambledForm::SignedHex), c.signedHex);
        EXPECT_EQ(kest::EncodePassCode(c.passcode, kKey), c.signedHex);
        EXPECT_EQ(kest::ScramblePassCode(c.passcode, kKey, ScrambledForm::Base64), c.base64);

        // The old content shows that a success replaces the output, even where the passcode is
        // empty.
        std::string clear = "stale";
        EXPECT_TRUE(kest::UnscramblePassCode(c.base64, kKey, ScrambledForm::Base64, clear));
        EXPECT_EQ(clear, c.passcode);
        EXPECT_TRUE(kest::UnscramblePassCode(c.bytes, kKey, ScrambledForm::Bytes, clear));
        EXPECT_EQ(clear, c.passcode);
    }
}

TEST(PassCodeScrambler, TextsThatAreNoScrambledValue)
{
    std::string clear = "kept";
    // These break the Base64 shape in turn: a length that is no multiple of four, too much or
    // misplaced padding, and a character outside the alphabet.
    for (const char* bad : {"A", "AAA", "A===", "AB=C", "AA==AAAA", "AA*A", "=AAA"})
        EXPECT_FALSE(kest::UnscramblePassCode(bad, kKey, ScrambledForm::Base64, clear)) << bad;
    // The explicit length keeps the NUL inside the text; as a plain literal it would end after two
    // characters and test the length instead.
    EXPECT_FALSE(
        kest::UnscramblePassCode(std::string("AA\0A", 4), kKey, ScrambledForm::Base64, clear));
    // The hexadecimal form has no separators: it cannot be read back.
    EXPECT_FALSE(kest::UnscramblePassCode("00", kKey, ScrambledForm::SignedHex, clear));
    EXPECT_EQ(clear, "kept");
}

TEST(PassCodeScrambler, EachKeyIsOneSettingWithItsBuiltInValue)
{
    kest::PassCodeKey key{};
    EXPECT_TRUE(kest::ParsePassCodeKey("31328000", key));
    EXPECT_EQ(key, kKey);
    // Exactly eight hexadecimal digits are accepted: seven, nine, a stray letter and a leading
    // space are all refused.
    for (const char* bad : {"", "3132800", "313280000", "3132800g", " 1328000"})
        EXPECT_FALSE(kest::ParsePassCodeKey(bad, key)) << bad;
    EXPECT_EQ(key, kKey) << "a bad text leaves the key";

    const kest::PassCodeKey keywordBuiltIn{0x5a, 0xc3, 0x1e, 0x97};
    const kest::PassCodeKey olderBuiltIn{0x5a, 0x53, 0x5c, 0x57};
    // A value inherited from the environment would hide the built-in keys checked next.
    unsetenv("KEST_PassCodeKey");
    unsetenv("KEST_OlderPassCodeKey");
    EXPECT_TRUE(kest::ReadPassCodeKey(kest::kKeywordPassCodeKey, key));
    EXPECT_EQ(key, keywordBuiltIn);
    EXPECT_TRUE(kest::ReadPassCodeKey(kest::kOlderPassCodeKey, key));
    EXPECT_EQ(key, olderBuiltIn);

    setenv("KEST_PassCodeKey", "31328000", 1);
    setenv("KEST_OlderPassCodeKey", "not hex!", 1);
    EXPECT_TRUE(kest::ReadPassCodeKey(kest::kKeywordPassCodeKey, key));
    EXPECT_EQ(key, kKey);
    EXPECT_FALSE(kest::ReadPassCodeKey(kest::kOlderPassCodeKey, key));
    // Unlike a failed parse, a failed read does change the key: it held the value from the other
    // setting, and now holds the built-in one.
    EXPECT_EQ(key, olderBuiltIn);
    unsetenv("KEST_PassCodeKey");
    unsetenv("KEST_OlderPassCodeKey");
}

}  // namespace
