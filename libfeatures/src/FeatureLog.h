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

}  // namespace kest
