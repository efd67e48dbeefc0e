// The property key tables of features, groups and options, and their index enumerations.
#pragma once

#include <string>

// Keys of features and groups, sorted; 40 entries.
extern const char* pDriverFeatureAttributeList[];
// Keys of options, sorted; 8 entries.
extern const char* pFeatureOptionAttributeList[];

namespace kest {

enum class FeatureKey : int {
#define FEATURE_PROPERTY(name) name,
#include <features/FeatureProperties.def>
#undef FEATURE_PROPERTY
    Count
};

enum class OptionKey : int {
#define OPTION_PROPERTY(name) name,
#include <features/OptionProperties.def>
#undef OPTION_PROPERTY
    Count
};

inline constexpr int kFeatureKeyCount = static_cast<int>(FeatureKey::Count);
inline constexpr int kOptionKeyCount = static_cast<int>(OptionKey::Count);

// The table index of a key (the sorted-name lookup), or -1 when the key is not in the table.
int LookupFeatureKey(const std::string& key);
int LookupOptionKey(const std::string& key);

}  // namespace kest
