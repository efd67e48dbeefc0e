// Small helpers every part of the plugin shares: its log modules and message form, and reading
// the current option of a feature.
#pragma once

#include <string>
#include <string_view>

#include <basekit/Spooling.h>

class CoreFeatureSet;
class CoreOption;

namespace kest {

inline constexpr const char* kModuleProductPlugin = "ProductPlugin";
inline constexpr const char* kModuleDriverFeature = "ProductPluginDriverFeature";

// "<function>() - <model token> - <text>", the form of the plugin's messages.
std::string ModelMessage(std::string_view function, std::string_view text);
// The same with the profile's fixed log token, for the texts that keep it in every model.
std::string FixedTokenMessage(std::string_view function, std::string_view text);
// Logs ModelMessage(function, text) under "ProductPlugin".
void LogModelMessage(int level, std::string_view function, std::string_view text);

// The current option of the named feature of the set; null when the set, the feature or its
// current option is missing.
CoreOption* CurrentOption(CoreFeatureSet* features, const std::string& featureName);

// The text to show for a message key, through the plugin's translator (the key itself when
// there is none).
std::string Translated(std::string_view key);

}  // namespace kest
