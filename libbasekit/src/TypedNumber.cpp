/*
 * Reads a number as a user typed it and judges it against the limits of a feature. TypedNumberRule
 * returns the sentence to show when the text is refused, or an empty string when it is accepted.
 * It relies on ReadTypedNumber for the syntax and the count of decimals, while ShownTypedValue
 * prepares the typed text for display.
 */
#include <basekit/TypedNumber.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <string>
#include <system_error>

namespace kest {

// Accepts an optional '-', digits and at most one '.', so ".5" and "5." are read, but "+5", "1e3"
// and " 5" are not.
TypedNumber ReadTypedNumber(std::string_view text)
{
    TypedNumber number;
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view body = text.substr(negative ? 1 : 0);
    std::size_t digits = 0, points = 0, point = body.size();
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] >= '0' && body[i] <= '9') {
            ++digits;
        } else if (body[i] == '.' && points++ == 0) {
            point = i;
        } else {
            return number;
        }
    }
    if (digits == 0) return number;
    number.read = true;
    // Trailing zeros are no decimals: in "2.50" last moves from 4 to 3 and one decimal remains,
    // while "3.00" ends with none and so passes as a whole number.
    std::size_t last = body.size();
    while (last > point + 1 && body[last - 1] == '0') --last;
    number.decimals = point < body.size() ? static_cast<int>(last - point - 1) : 0;
    double value = 0;
    const auto [end, error] =
        std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::fixed);
    // Only a value past what a double holds is left unread (hundreds of digits): too large when
    // a whole digit is not 0, else too small to tell from 0.
    if (error != std::errc() || end != body.data() + body.size()) {
        const std::string_view whole = body.substr(0, point);
        value = whole.find_first_not_of('0') != std::string_view::npos
                    ? std::numeric_limits<double>::infinity()
                    : 0.0;
    }
    number.value = negative ? -value : value;
    return number;
}

// The limit counts bytes: a text of 40 shows its first 32, then "... (40 characters)".
std::string ShownTypedValue(std::string_view text)
{
    constexpr std::size_t kLongest = 32;
    std::string shown;
    for (const char c : text.substr(0, kLongest))
        shown += std::isprint(static_cast<unsigned char>(c)) != 0 ? c : '?';
    if (text.size() > kLongest) shown += "... (" + std::to_string(text.size()) + " characters)";
    return shown;
}

namespace {

std::string Short(double value)
{
    char text[32];
    // %g keeps six significant digits and drops trailing zeros, so 2.50 is shown as 2.5.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

// Sets number only when the result is empty; after a refusal it keeps its old value.
std::string TypedNumberRule(std::string_view text, const NumberLimits& limits, double& number)
{
    const TypedNumber typed = ReadTypedNumber(text);
    if (!typed.read) return "the feature takes a number of digits, with a '.' before its decimals";
    if (limits.whole && typed.decimals > 0) return "the feature takes whole numbers";
    // A decimal feature holds single precision: its limits are judged on the value it would hold,
    // so that a limit typed as it is written ("88.9") is within itself.
    const double held =
        limits.whole || !(std::fabs(typed.value) <= std::numeric_limits<float>::max())
            ? typed.value
            : static_cast<double>(static_cast<float>(typed.value));
    if (limits.bounded && !(held >= limits.low && held <= limits.high))
        return "the feature takes " + Short(limits.low) + " to " + Short(limits.high);
    // This check also stops the infinity that ReadTypedNumber gives for hundreds of digits when
    // the feature has no limits.
    const double largest = limits.whole ? static_cast<double>(std::numeric_limits<int>::max())
                                        : static_cast<double>(std::numeric_limits<float>::max());
    const double smallest =
        limits.whole ? static_cast<double>(std::numeric_limits<int>::min()) : -largest;
    if (!(held >= smallest && held <= largest)) return "the feature holds no number this large";
    number = held;
    return "";
}

}  // namespace kest
