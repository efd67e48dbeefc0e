// The copy count a command line asks for, under one rule for both generations: a whole number
// within the model's range, or the run prints nothing (a job of the wrong number of copies is
// worse than none).
#pragma once

#include <string>
#include <string_view>

namespace kest {

// True when `value` is digits only and names a number from `low` to `high`.
bool IsWholeCopyCount(std::string_view value, long low, long high);

// The rule a refused count breaks: "Copies=<value> is not a whole number from <low> to <high>"
// (the value cut and kept to printable characters).
std::string CopyCountRule(std::string_view value, long low, long high);

// The log line of a refused count: its rule and " - nothing printed".
std::string CopyCountRefusal(std::string_view value, long low, long high);

}  // namespace kest
