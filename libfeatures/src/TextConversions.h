// Number <-> text conversions of the feature model, with the C library's reading rules but
// defined results for every input.
#pragma once

#include <string>

namespace kest {

// As atoi: optional white space, sign and digits; 0 when there are none. Out-of-range values
// saturate at the int limits instead of being undefined.
int ParseLeadingInt(const std::string& text);
// As atof: the longest leading decimal number, 0.0 when there is none.
double ParseLeadingDouble(const std::string& text);
// Decimal text of an int ("%d").
std::string FormatInt(long long value);
// Fixed notation with `precision` decimals ("%.6f" for the default).
std::string FormatFixed(double value, int precision = 6);

}  // namespace kest
