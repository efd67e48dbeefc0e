// Small helpers every part of the plugin shares: its log modules and message form, and reading
// the current option of a feature.
#pragma once

#include <string>
#include <string_view>

#include <basekit/PostScriptString.h>
#include <basekit/Spooling.h>

class CoreFeature;
class CoreFeatureSet;
class CoreOption;

namespace kest {

struct ModelProfile;
struct PluginContext;

inline constexpr const char* kModuleProductPlugin = "ProductPlugin";
inline constexpr const char* kModuleDriverFeature = "ProductPluginDriverFeature";

// "<function>() - <model token> - <text>", the form of the plugin's messages; without a
// profile, the active model's.
std::string ModelMessage(const ModelProfile& model, std::string_view function,
                         std::string_view text);
std::string ModelMessage(std::string_view function, std::string_view text);
// The same with the profile's fixed log token, for the texts that keep it in every model.
std::string FixedTokenMessage(const ModelProfile& model, std::string_view function,
                              std::string_view text);
std::string FixedTokenMessage(std::string_view function, std::string_view text);
// Logs ModelMessage(function, text) under "ProductPlugin".
void LogModelMessage(const ModelProfile& model, int level, std::string_view function,
                     std::string_view text);
void LogModelMessage(int level, std::string_view function, std::string_view text);

// The current option of the named feature of the set; null when the set, the feature or its
// current option is missing.
CoreOption* CurrentOption(CoreFeatureSet* features, const std::string& featureName);

// The named object of the context's feature set; null (nothing logged) when it has none.
CoreFeature* FeatureOf(const PluginContext& context, const std::string& name);

// "CurrentIntValue" / "CurrentTextValue" of the named feature of the context's set; a missing
// feature is logged as the feature API logs it and gives false.
bool ReadNumber(const PluginContext& context, const std::string& feature, int& value);
bool ReadText(const PluginContext& context, const std::string& feature, std::string& value);
// Sets "CurrentIntValue" / "CurrentTextValue" of the named feature of the context's set; a
// missing feature is logged as the feature API logs it and gives false.
bool SetNumber(const PluginContext& context, const std::string& feature, int value);
bool SetText(const PluginContext& context, const std::string& feature, const std::string& value);

// Whether the job's command line gave the feature: kestrun names each feature its -o options set
// in the driver attribute "CommandLineFeatures", one name a line.
bool GivenOnCommandLine(const PluginContext& context, std::string_view feature);

// The text to show for a message key, through the context's translator, or the bound one (the
// key itself when there is none).
std::string Translated(const PluginContext& context, std::string_view key);
std::string Translated(std::string_view key);

}  // namespace kest
