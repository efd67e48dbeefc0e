// A number as a user types it into a spin box or an entry: the one reading the windows' typing and
// every number given with a job (the command line's options, a job ticket, a settings file) share,
// in both generations, so that every way into a job takes the same numbers.
#pragma once

#include <string>
#include <string_view>

namespace kest {

struct TypedNumber {
    bool read = false;  // the text is a number of the form below
    double value = 0;   // its value; infinite (with its sign) beyond what a double holds
    int decimals = 0;   // its decimals, trailing zeros not counted ("8.50" has 1)
};

// Digits with at most one '.' among or after them (at least one digit), after an optional '-':
// "12", "8.5", ".5", "5.", "-3". Nothing else is a number here: no blanks, no '+', no ',' (a
// decimal comma would be read as a cut), no exponent, no hexadecimal, no "nan" or "inf", no unit.
// Read in the C locale's form whatever the process's locale is.
TypedNumber ReadTypedNumber(std::string_view text);

// The text shown for a typed value in a refusal: printable, its start and length when it is long.
std::string ShownTypedValue(std::string_view text);

// What a number feature holds its value to.
struct NumberLimits {
    bool whole = false;    // an integer: no decimals, within the int range
    bool bounded = false;  // low and high apply (single precision for a decimal number)
    double low = 0;
    double high = 0;
};

// "" when `text` is a typed number within the limits, with `number` set to it; else the rule it
// breaks: "the feature takes a number of digits, with a '.' before its decimals", "... takes whole
// numbers", "... takes <low> to <high>", "... holds no number this large".
std::string TypedNumberRule(std::string_view text, const NumberLimits& limits, double& number);

}  // namespace kest
