// What tells one model of the current plugin family from another. The plugin code is one code
// base; each model plugin is that code built with its profile (profiles/<Model>.cpp), so a new
// model is a new profile, never a copy of the code. Code asks the profile about capabilities,
// never about the model's name.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace kest {

// Optional parts of a model. Models without a part skip its work (and its features need not
// exist in the model's feature definitions).
enum class ModelCapability : std::uint32_t {
    LanFax = 1u << 0,       // LAN fax jobs, fax session and cover sheet
    Accounting = 1u << 1,   // device accounting ids
    Separators = 1u << 2,   // transparency separator sheets
    Inserts = 1u << 3,      // inserted sheets
    Exceptions = 1u << 4,   // exception page ranges
    Colour = 1u << 5,       // colour output options
    Finisher = 1u << 6,     // stapling, punching and folding
    SavedJobs = 1u << 7,    // jobs stored on the device
};

struct ModelProfile {
    // The token the plugin's log texts carry after the function name ("... - TintaraT1 - ...").
    std::string_view modelToken;
    // The model's name as the About dialog shows it (a translator key).
    std::string_view displayName;
    // The key of the model's table in the media lookup.
    std::string_view mediaTableKey;
    std::uint32_t capabilities = 0;

    constexpr bool has(ModelCapability capability) const
    {
        return (capabilities & static_cast<std::uint32_t>(capability)) != 0;
    }
};

constexpr std::uint32_t Capabilities(std::initializer_list<ModelCapability> list)
{
    std::uint32_t bits = 0;
    for (ModelCapability capability : list) bits |= static_cast<std::uint32_t>(capability);
    return bits;
}

// The profiles of the family, one per model plugin.
inline constexpr ModelProfile kTintaraT1Profile{
    "TintaraT1",
    "Corvane Tintara T1",
    "Quenby-Media",
    Capabilities({ModelCapability::LanFax, ModelCapability::Accounting, ModelCapability::Separators,
                  ModelCapability::Inserts, ModelCapability::Exceptions, ModelCapability::Colour,
                  ModelCapability::Finisher, ModelCapability::SavedJobs}),
};

inline constexpr const ModelProfile* kAllModelProfiles[] = {&kTintaraT1Profile};

// The profile this plugin was built with (defined by the model's file under profiles/).
const ModelProfile& ActiveModel();

}  // namespace kest
