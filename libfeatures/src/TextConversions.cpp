/*
 * Reads numbers from the front of a text, ignoring whatever follows them, and formats numbers
 * through stack buffers.
 */
#include "TextConversions.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cstdlib>

namespace kest {

int ParseLeadingInt(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Clamping in each round keeps the next multiplication within long long. INT_MAX + 1
        // leaves room for INT_MIN: "-2147483648" reaches 2147483648, then is negated exactly.
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;
        }
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

double ParseLeadingDouble(const std::string& text)
{
    // strtod also takes exponents, and its decimal point follows the current C locale.
    return std::strtod(text.c_str(), nullptr);
}

std::string FormatInt(long long value)
{
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatFixed(double value, int precision)
{
    // Large values need up to 309 integral digits plus the decimals.
    char buffer[512];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    // A precision too large for the buffer gives an empty string, not a cut number.
    if (result.ec != std::errc()) return std::string();
    return std::string(buffer, result.ptr);
}

}  // namespace kest
