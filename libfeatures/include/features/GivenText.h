// A text held to what its feature takes: the characters of its "TextValidationCharSet" (any, when
// it has none) and at most "MaxTextLength" of them (any length, when it has none). A window's entry
// applies the rule as the user types, dropping another character and cutting at the length; a
// text given with a job (a command line option, a job ticket) that breaks it is refused, since no
// user could have typed it.
//
// Inline over the feature interface only, so that the main program, which loads libfeatures at
// run time, asks the same rule as the windows and the plugins.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <features/ConcealedValues.h>
#include <features/CoreFeature.h>

namespace kest {

// What a text feature holds its text to.
struct TextLimits {
    std::string characters;   // the characters it takes; empty: every character
    std::size_t longest = 0;  // the most it takes; 0: no limit
};

// True for a text feature (TextEntry), with its limits.
inline bool TextLimitsOf(const CoreFeature& feature, TextLimits& limits)
{
    limits = TextLimits{};
    if (feature.getFeatureType() != FEATURE_TYPE_TEXTENTRY) return false;
    feature.getFeatureProperty("TextValidationCharSet", limits.characters);
    int longest = 0;
    if (feature.getFeatureProperty("MaxTextLength", longest) && longest > 0)
        limits.longest = static_cast<std::size_t>(longest);
    return true;
}

// The text an entry of the feature holds once `typed` is typed into it: the characters it does
// not take dropped, then cut at its length. Any other feature's text comes back as typed.
inline std::string TextAsTyped(const CoreFeature& feature, std::string_view typed)
{
    TextLimits limits;
    if (!TextLimitsOf(feature, limits)) return std::string(typed);
    std::string text;
    for (const char c : typed) {
        if (limits.characters.empty() || limits.characters.find(c) != std::string::npos)
            text.push_back(c);
    }
    if (limits.longest > 0 && text.size() > limits.longest) text.resize(limits.longest);
    return text;
}

// For a text feature: "" when it takes `value` as it stands; else the rule it breaks,
// "<name>=**** (<rule>)": "the feature takes at most <n> characters, not <m>", or "the feature
// takes only the characters "<set>": the character at <place> is not one". A typed-in text is the
// user's own (a name, an account ID, a passcode): the value is never shown. Any other feature: "".
inline std::string GivenTextRefusal(const CoreFeature& feature, std::string_view value)
{
    TextLimits limits;
    if (!TextLimitsOf(feature, limits)) return "";
    std::string rule;
    if (!limits.characters.empty()) {
        const std::size_t outside = value.find_first_not_of(limits.characters);
        if (outside != std::string_view::npos)
            rule = "the feature takes only the characters \"" + limits.characters +
                   "\": the character at " + std::to_string(outside + 1) + " is not one";
    }
    if (rule.empty() && limits.longest > 0 && value.size() > limits.longest)
        rule = "the feature takes at most " + std::to_string(limits.longest) + " characters, not " +
               std::to_string(value.size());
    if (rule.empty()) return "";
    std::string name;
    feature.getFeatureProperty("Name", name);
    return name + "=" + kConcealedText + " (" + rule + ")";
}

}  // namespace kest
