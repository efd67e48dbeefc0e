// A number given with a job (a command line option, -F, a job ticket) held to what its feature
// takes: the typed reading every window and job entry shares (basekit/TypedNumber.h) within the
// feature's limits, and for the copy count the copy count's rule of both generations
// (basekit/CopyCount.h). The loose reading of the "ValueString" setter stays for what the system
// stored itself (queue defaults, saved settings).
//
// Inline over the feature interface only, so that the main program, which loads libfeatures at
// run time, asks the same rule as the plugins.
#pragma once

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>

#include <basekit/CopyCount.h>
#include <basekit/TypedNumber.h>
#include <features/ConcealedValues.h>
#include <features/CoreFeature.h>

namespace kest {

// True for a feature whose value is a number (IntEntry, FloatEntry), with its limits: an int
// feature's "IntMinValue" to "IntMaxValue", a decimal one's "FloatMinValue" to "FloatMaxValue",
// where the lower lies below the upper (else it has none).
inline bool NumberLimitsOf(const CoreFeature& feature, NumberLimits& limits)
{
    const int type = feature.getFeatureType();
    limits = NumberLimits{};
    if (type == FEATURE_TYPE_INTENTRY) {
        int low = 0, high = 0;
        feature.getFeatureProperty("IntMinValue", low);
        feature.getFeatureProperty("IntMaxValue", high);
        limits = {true, low < high, static_cast<double>(low), static_cast<double>(high)};
        return true;
    }
    if (type == FEATURE_TYPE_FLOATENTRY) {
        float low = 0.0f, high = 0.0f;
        feature.getFeatureProperty("FloatMinValue", low);
        feature.getFeatureProperty("FloatMaxValue", high);
        limits = {false, low < high, static_cast<double>(low), static_cast<double>(high)};
        return true;
    }
    return false;
}

// For a number feature: "" when `value` is a number it takes, with `number` set to it; else the
// rule it breaks, "<name>=<value> (<rule>)", or the copy count's ("Copies=<value> is not a whole
// number from 1 to <most>"). A concealed feature's value shows as "****". Any other feature: "".
inline std::string GivenNumberRefusal(const CoreFeature& feature, std::string_view value,
                                      double& number)
{
    NumberLimits limits;
    if (!NumberLimitsOf(feature, limits)) return "";
    std::string name;
    feature.getFeatureProperty("Name", name);
    if (name == "Copies" && limits.whole) {
        // No count below one copy, whatever the definition declares.
        const long fewest = std::max(1L, limits.bounded ? static_cast<long>(limits.low) : 1L);
        const long most = limits.bounded ? static_cast<long>(limits.high) : INT_MAX;
        if (!IsWholeCopyCount(value, fewest, most)) return CopyCountRule(value, fewest, most);
    }
    const std::string rule = TypedNumberRule(value, limits, number);
    if (rule.empty()) return "";
    const std::string shown =
        IsConcealedFeature(&feature) ? std::string(kConcealedText) : ShownTypedValue(value);
    return name + "=" + shown + " (" + rule + ")";
}

}  // namespace kest
