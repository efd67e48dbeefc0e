// Logging helpers shared by the feature model's sources.
#pragma once

#include <string>

namespace kest {

// Every line of the feature model goes out under this module name.
inline constexpr const char* kFeatureModule = "DriverFeature";

void LogFeature(int level, const std::string& text);
// text between two double-quote characters
std::string Quoted(const std::string& text);
// text with its control characters written as C escapes, so that it stays on one log line
std::string Printable(const std::string& text);

// The level-3 warnings that features and groups share, each naming the accessor (`where`, e.g.
// "DriverFeatureStaticGroup::getFeatureProperty(bool*)") and the object by name:
// <where> - Unrecognized <kind> property:  "<key>" for <kind> "<owner>.
void LogUnrecognizedProperty(const std::string& where, const char* kind, const std::string& key,
                             const std::string& owner);
// <where> - No float group properties for group:  "<owner>.
void LogNoFloatGroupProperties(const std::string& where, const std::string& owner);

}  // namespace kest
