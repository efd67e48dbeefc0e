// A value given with a job for a feature by its name (a command line option "NAME=VALUE", a
// settings file's choice), held to what the feature's window entry takes: a number feature a
// typed number within its limits (GivenNumber.h), a text feature the characters and length of its
// entry (GivenText.h), a choice one of its options' names. One rule for every door that names
// features, so that none takes what the window would not.
//
// Inline over the feature interface only, as the rules it joins.
#pragma once

#include <string>
#include <string_view>

#include <features/ConcealedValues.h>
#include <features/CoreFeature.h>
#include <features/GivenNumber.h>
#include <features/GivenText.h>

namespace kest {

// For a choice (MultiSelect): "" when `value` names one of its options, else
// "<name>=<value> (the feature has no option of that name)". Any other feature: "".
inline std::string GivenOptionRefusal(CoreFeature& feature, std::string_view value)
{
    if (feature.getFeatureType() != FEATURE_TYPE_MULTISELECT) return "";
    const std::string option(value);
    if (feature.fetchOptionIndexByName(option) >= 0) return "";
    std::string name;
    feature.getFeatureProperty("Name", name);
    return name + "=" + MaskedValue(&feature, option) + " (the feature has no option of that name)";
}

// "" when the feature takes `value` as its window's entry would; else the rule it breaks, naming
// the feature and the value (a text, and a secret, as "****").
inline std::string GivenValueRefusal(CoreFeature& feature, std::string_view value)
{
    double number = 0;
    if (std::string rule = GivenNumberRefusal(feature, value, number); !rule.empty()) return rule;
    if (std::string rule = GivenTextRefusal(feature, value); !rule.empty()) return rule;
    return GivenOptionRefusal(feature, value);
}

}  // namespace kest
