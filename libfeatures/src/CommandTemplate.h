// Formats the printf-style command templates of the model data. A template is data, so it is
// never handed to printf: this formatter accepts literal text, "%%" and at most one conversion,
// which must suit the one argument it is given; anything else is refused.
#pragma once

#include <string>
#include <string_view>

namespace kest {

// The longest text one template may produce; longer results are cut to this length.
inline constexpr std::size_t kMaxCommandText = 4095;

struct TemplateArgument {
    enum class Kind { Text, Integer, Real };

    static TemplateArgument text(std::string_view value) { return {Kind::Text, value, 0, 0.0}; }
    static TemplateArgument integer(long long value) { return {Kind::Integer, {}, value, 0.0}; }
    static TemplateArgument real(double value) { return {Kind::Real, {}, 0, value}; }

    Kind kind;
    std::string_view textValue;
    long long integerValue;
    double realValue;
};

enum class TemplateStatus {
    Ok,
    Truncated,  // formatted, then cut to kMaxCommandText
    Malformed,  // a conversion the formatter does not know, or a lone '%'
    TooManyConversions,
    WrongArgument,  // the conversion does not take the kind of argument given
};

// Conversions: %s for text; %d %i for integers; %f %F %e %E %g %G for decimal numbers; with the
// flags "-+ 0", a width and a precision (each at most 4095; at most 100 for decimals) and, for
// numbers, the length modifiers h, hh, l, ll. out is the formatted text (empty when refused).
TemplateStatus FormatCommandTemplate(std::string_view commandTemplate,
                                     const TemplateArgument& argument, std::string& out);

}  // namespace kest
