#pragma once

#include <string>
#include <string_view>

class AttributeMap;

namespace kest {
// A run-time setting: the environment variable KEST_<name>, else the "Settings"
// map given to LoadSettings, else `defaultValue`. The reference stays valid for the
// process; its text is refreshed by the next call for the same name.
const std::string& Setting(std::string_view name, std::string_view defaultValue);
// Takes a copy of the configuration file's "Settings" map.
void LoadSettings(const AttributeMap& settings);
}  // namespace kest
