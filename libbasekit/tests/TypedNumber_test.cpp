#include <basekit/TypedNumber.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using kest::ReadTypedNumber;

// What a user types into a spin box: digits, one '.', a leading '-'; anything else is no number
// (the forms other readers took: a decimal comma read as a cut, hexadecimal, blanks, signs,
// exponents, units, "nan").
TEST(TypedNumber, ReadsDigitsWithOnePointAndALeadingMinus)
{
    const struct {
        const char* text;
        double value;
        int decimals;
    } numbers[] = {
        {"12", 12, 0}, {"8.5", 8.5, 1}, {"8.50", 8.5, 1},     {".5", 0.5, 1},
        {"5.", 5, 0},  {"-3", -3, 0},   {"-0.25", -0.25, 2},  {"0", 0, 0},
        {"007", 7, 0}, {"12.0", 12, 0}, {"215.90", 215.9, 1},
    };
    for (const auto& number : numbers) {
        SCOPED_TRACE(number.text);
        const auto read = ReadTypedNumber(number.text);
        EXPECT_TRUE(read.read);
        EXPECT_DOUBLE_EQ(read.value, number.value);
        EXPECT_EQ(read.decimals, number.decimals);
    }
    for (const char* text : {"",      ",",   "8,5",   "1,5", "nan", "NaN", "inf",         "-inf",
                             "1e309", "1e3", "0x10",  "+5",  " 5",  "5 ",  "8.5in",       "-",
                             ".",     "-.",  "1.2.3", "--5", "5-",  "\t5", "\xef\xbc\x95"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ReadTypedNumber(text).read);
    }
}

// Thousands of digits are a number, too large for any limit, never read as another value; a
// value too small to tell from 0 is 0.
TEST(TypedNumber, ThousandsOfDigitsAreInfinite)
{
    const auto large = ReadTypedNumber(std::string(5000, '9'));
    ASSERT_TRUE(large.read);
    EXPECT_TRUE(std::isinf(large.value) && large.value > 0);
    const auto negative = ReadTypedNumber("-" + std::string(5000, '1'));
    ASSERT_TRUE(negative.read);
    EXPECT_TRUE(std::isinf(negative.value) && negative.value < 0);
    const auto small = ReadTypedNumber("0." + std::string(5000, '0') + "1");
    ASSERT_TRUE(small.read);
    EXPECT_EQ(small.value, 0.0);
    EXPECT_EQ(small.decimals, 5001);
}

}  // namespace

namespace {

// A number given with a job within what its feature holds: the typed reading, whole numbers for
// an integer, the limits (a decimal feature's judged in single precision, as it holds them, so a
// limit typed as written lies within itself), and what the feature can hold without limits.
TEST(TypedNumber, RuleOfANumberGivenForAFeature)
{
    const kest::NumberLimits whole{true, true, -5, 5};
    const kest::NumberLimits paper{false, true, static_cast<double>(88.9f),
                                   static_cast<double>(320.04f)};
    const kest::NumberLimits unlimited{true, false, 0, 0};
    const struct {
        const char* text;
        const kest::NumberLimits& limits;
        const char* rule;  // "" when taken
        double number;
    } rows[] = {
        {"-5", whole, "", -5},
        {"5.0", whole, "", 5},
        {"2.5", whole, "the feature takes whole numbers", 0},
        {"6", whole, "the feature takes -5 to 5", 0},
        {"2abc", whole, "the feature takes a number of digits, with a '.' before its decimals", 0},
        {"88.9", paper, "", static_cast<double>(88.9f)},
        {"320.04", paper, "", static_cast<double>(320.04f)},
        {"320.05", paper, "the feature takes 88.9 to 320.04", 0},
        {"88.89", paper, "the feature takes 88.9 to 320.04", 0},
        {"2147483647", unlimited, "", 2147483647},
        {"2147483648", unlimited, "the feature holds no number this large", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        double number = 0;
        EXPECT_EQ(kest::TypedNumberRule(row.text, row.limits, number), row.rule);
        EXPECT_EQ(number, row.number);
    }
    EXPECT_EQ(kest::ShownTypedValue(std::string(40, '9') + "\n"),
              std::string(32, '9') + "... (41 characters)");
}

}  // namespace
