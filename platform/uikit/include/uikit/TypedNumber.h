// A number as a user types it into a spin box or slider: the one reading the window's typing, the
// command line's options and the settings files given with a job share, so that the three ways
// into a job take the same numbers.
#pragma once

#include <charconv>
#include <cstddef>
#include <limits>
#include <string_view>
#include <system_error>

namespace kest::uikit {

struct TypedNumber {
    bool read = false;  // the text is a number of the form below
    double value = 0;   // its value; infinite (with its sign) beyond what a double holds
    int decimals = 0;   // its decimals, trailing zeros not counted ("8.50" has 1)
};

// Digits with at most one '.' among or after them (at least one digit), after an optional '-':
// "12", "8.5", ".5", "5.", "-3". Nothing else is a number here: no blanks, no '+', no ',' (a
// decimal comma would be read as a cut), no exponent, no hexadecimal, no "nan" or "inf", no unit.
// Read in the C locale's form whatever the process's locale is.
inline TypedNumber ReadTypedNumber(std::string_view text)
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

}  // namespace kest::uikit
