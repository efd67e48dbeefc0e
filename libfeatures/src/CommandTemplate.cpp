/*
 * Turns one command template and one argument into finished text without calling printf. The text
 * is copied character by character; at a percent sign the conversion is parsed into a record of
 * flags, width and precision, checked against the kind of the argument, and rendered by the
 * formatter for that kind. The three formatters build the digits or text separately from the sign
 * and meet in one padding step. The result grows in a local string and reaches the caller's string
 * only on success or after the cut to the maximum length, so a refused template leaves it empty.
 */
#include "CommandTemplate.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace kest {

namespace {

struct Conversion {
    bool leftAlign = false;
    bool plusSign = false;
    bool spaceSign = false;
    bool zeroPad = false;
    std::size_t width = 0;
    int precision = -1;  // -1: none given
    char type = 0;
};

// The limit applies to widths and precisions alike, and bounds how much padding a single
// conversion can ask for.
constexpr std::size_t kMaxWidth = 4095;
// Keeps formatReal within its 512 byte buffer: the largest double in fixed notation has 309 digits
// before the point, so with the point and 100 decimals it needs 410 characters.
constexpr int kMaxRealPrecision = 100;

// Reads a decimal count of at most kMaxWidth; false when it is larger.
bool readCount(std::string_view text, std::size_t& pos, std::size_t& value)
{
    // No digits at all is a valid count of 0, which is how "%d" gets width 0 and "%.f" gets
    // precision 0.
    value = 0;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
        value = value * 10 + static_cast<std::size_t>(text[pos] - '0');
        // Testing after each digit keeps value far from overflow however long the digit run is:
        // "4096" passes 409 and is refused at the 6.
        if (value > kMaxWidth) return false;
        ++pos;
    }
    return true;
}

// Parses the conversion after a '%' at text[pos]; pos ends after the conversion character.
bool parseConversion(std::string_view text, std::size_t& pos, Conversion& conversion)
{
    // Flags may come in any order and repeat. A leading 0 is taken here as a flag, so "%05d" means
    // zero padding with width 5, not width 05.
    for (; pos < text.size(); ++pos) {
        char c = text[pos];
        if (c == '-')
            conversion.leftAlign = true;
        else if (c == '+')
            conversion.plusSign = true;
        else if (c == ' ')
            conversion.spaceSign = true;
        else if (c == '0')
            conversion.zeroPad = true;
        else
            break;
    }
    if (!readCount(text, pos, conversion.width)) return false;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        std::size_t precision = 0;
        if (!readCount(text, pos, precision)) return false;
        conversion.precision = static_cast<int>(precision);
    }
    bool lengthGiven = false;
    // The modifier is accepted once or doubled (h, hh, l, ll) and changes nothing, because the
    // argument has a fixed C++ type whatever the template says. It is remembered only to refuse it
    // on %s.
    if (pos < text.size() && (text[pos] == 'h' || text[pos] == 'l')) {
        char modifier = text[pos++];
        if (pos < text.size() && text[pos] == modifier) ++pos;
        lengthGiven = true;
    }
    if (pos >= text.size()) return false;
    conversion.type = text[pos++];
    switch (conversion.type) {
        case 's':
            return !lengthGiven;
        case 'd':
        case 'i':
            return true;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
            // The general limit of 4095 was already applied in readCount; decimals have the
            // tighter one on top.
            return conversion.precision <= kMaxRealPrecision;
        default:
            return false;
    }
}

// Relies on parseConversion having refused unknown characters, so whatever is neither text nor
// integer here is one of the decimal conversions.
TemplateArgument::Kind kindOf(char type)
{
    switch (type) {
        case 's':
            return TemplateArgument::Kind::Text;
        case 'd':
        case 'i':
            return TemplateArgument::Kind::Integer;
        default:
            return TemplateArgument::Kind::Real;
    }
}

// A minus wins over both flags, and plus wins over space, as in printf.
std::string signPrefix(bool negative, const Conversion& conversion)
{
    if (negative) return "-";
    if (conversion.plusSign) return "+";
    if (conversion.spaceSign) return " ";
    return "";
}

// Pads sign + digits to the width: spaces on the left or right, or zeros after the sign.
std::string pad(const std::string& sign, const std::string& digits, const Conversion& conversion,
                bool zeroAllowed)
{
    // The sign comes in separately so that zeros can go between it and the digits: "%06d" with -42
    // gives "-00042", while "%6d" gives "   -42". Left alignment is tested first and so overrides
    // the zero flag. A body wider than the width is never cut.
    std::string body = sign + digits;
    if (body.size() >= conversion.width) return body;
    const std::size_t fill = conversion.width - body.size();
    if (conversion.leftAlign) return body + std::string(fill, ' ');
    if (conversion.zeroPad && zeroAllowed) return sign + std::string(fill, '0') + digits;
    return std::string(fill, ' ') + body;
}

std::string formatText(std::string_view value, const Conversion& conversion)
{
    // For text the precision is a maximum length in bytes: "%.3s" with "Letter" gives "Let".
    if (conversion.precision >= 0 &&
        value.size() > static_cast<std::size_t>(conversion.precision)) {
        value = value.substr(0, conversion.precision);
    }
    return pad("", std::string(value), conversion, false);
}

std::string formatInteger(long long value, const Conversion& conversion)
{
    const bool negative = value < 0;
    // The magnitude as unsigned, so that the smallest value has one too.
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(value);
    char buffer[32];
    std::string digits(buffer, std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr);
    if (conversion.precision >= 0) {
        // As in printf, zero with an explicit precision of 0 has no digits, so "%.0d" with 0
        // leaves just the sign, if any, and the padding.
        if (conversion.precision == 0 && magnitude == 0) digits.clear();
        if (digits.size() < static_cast<std::size_t>(conversion.precision)) {
            digits.insert(0, conversion.precision - digits.size(), '0');
        }
    }
    // A given precision turns the zero flag off: "%06.3d" with 5 gives "   005", not "000005".
    return pad(signPrefix(negative, conversion), digits, conversion, conversion.precision < 0);
}

std::string formatReal(double value, const Conversion& conversion)
{
    // signbit rather than a comparison with zero, so that -0.0 keeps its minus: "%.1f" gives
    // "-0.0".
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    const int precision = conversion.precision < 0 ? 6 : conversion.precision;
    const bool upper = std::isupper(static_cast<unsigned char>(conversion.type)) != 0;
    std::string digits;
    if (std::isnan(magnitude) || std::isinf(magnitude)) {
        digits = std::isnan(magnitude) ? "nan" : "inf";
    } else {
        // to_chars ignores the locale, so the decimal point stays a point whatever language the
        // process runs in.
        std::chars_format format = std::chars_format::fixed;
        int digitsWanted = precision;
        switch (std::tolower(static_cast<unsigned char>(conversion.type))) {
            case 'e':
                format = std::chars_format::scientific;
                break;
            case 'g':
                format = std::chars_format::general;
                if (digitsWanted == 0) digitsWanted = 1;
                break;
            default:
                break;
        }
        char buffer[512];
        auto result =
            std::to_chars(buffer, buffer + sizeof buffer, magnitude, format, digitsWanted);
        digits.assign(buffer, result.ptr);
    }
    if (upper) {
        for (char& c : digits) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const bool finite = std::isfinite(magnitude);
    // Zero padding is allowed for finite values only; "inf" and "nan" are padded with spaces.
    return pad(signPrefix(negative, conversion), digits, conversion, finite);
}

}  // namespace

// Neither the template nor a text argument may view into out, because out is cleared before either
// is read. A template without a conversion is valid and ignores the argument.
TemplateStatus FormatCommandTemplate(std::string_view commandTemplate,
                                     const TemplateArgument& argument, std::string& out)
{
    out.clear();
    std::string result;
    bool converted = false;
    for (std::size_t pos = 0; pos < commandTemplate.size();) {
        const char c = commandTemplate[pos++];
        if (c != '%') {
            result += c;
            continue;
        }
        if (pos < commandTemplate.size() && commandTemplate[pos] == '%') {
            result += '%';
            ++pos;
            continue;
        }
        Conversion conversion;
        // A literal percent sign has to be doubled. "100%" is refused as malformed, but "50% done"
        // parses as the conversion "% d" followed by "one".
        if (!parseConversion(commandTemplate, pos, conversion)) return TemplateStatus::Malformed;
        if (converted) return TemplateStatus::TooManyConversions;
        if (kindOf(conversion.type) != argument.kind) return TemplateStatus::WrongArgument;
        converted = true;
        switch (argument.kind) {
            case TemplateArgument::Kind::Text:
                result += formatText(argument.textValue, conversion);
                break;
            case TemplateArgument::Kind::Integer:
                result += formatInteger(argument.integerValue, conversion);
                break;
            case TemplateArgument::Kind::Real:
                result += formatReal(argument.realValue, conversion);
                break;
        }
    }
    // The limit covers the whole text, literals included, since a conversion within its own width
    // limit can still exceed it together with the text around it.
    if (result.size() > kMaxCommandText) {
        result.resize(kMaxCommandText);
        out = std::move(result);
        return TemplateStatus::Truncated;
    }
    out = std::move(result);
    return TemplateStatus::Ok;
}

}  // namespace kest
