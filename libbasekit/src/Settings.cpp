/*
 * Resolves a named setting anew on each call: the environment first, then the loaded settings,
 * then the caller's default. Results are kept by name in one static state, so a returned reference
 * stays valid, but a later call for the same name can change its text.
 */
#include <basekit/Settings.h>

#include <basekit/AttributeMap.h>

#include <cstdlib>
#include <map>

namespace {

struct SettingsState {
    AttributeMap fromFile;
    // Node-based, so the references handed out stay put.
    std::map<std::string, std::string, std::less<>> resolved;
};

SettingsState& State()
{
    static SettingsState state;
    return state;
}

}  // namespace

namespace kest {

const std::string& Setting(std::string_view name, std::string_view defaultValue)
{
    SettingsState& state = State();
    auto slot = state.resolved.find(name);
    if (slot == state.resolved.end()) {
        slot = state.resolved.emplace(std::string(name), std::string()).first;
    }
    const std::string environmentName = "KEST_" + slot->first;
    // A variable that is set but empty still wins over the loaded settings.
    if (const char* fromEnvironment = std::getenv(environmentName.c_str())) {
        slot->second = fromEnvironment;
    } else if (!state.fromFile.loadMapVariable(slot->first, slot->second, nullptr)) {
        slot->second = defaultValue;
    }
    return slot->second;
}

void LoadSettings(const AttributeMap& settings)
{
    State().fromFile = settings;
}

}  // namespace kest
