// The plugin's export table (PluginExports.def) as data: each name with the capability a model
// needs to export it.
#pragma once

#include <cstdint>
#include <string_view>

#include <productplugin/ModelProfile.h>

namespace kest {

// The capability column of the table: Always, or a ModelCapability's name.
struct ExportNeed {
    static constexpr std::uint32_t Always = 0;
    static constexpr std::uint32_t LanFax = static_cast<std::uint32_t>(ModelCapability::LanFax);
    static constexpr std::uint32_t Accounting =
        static_cast<std::uint32_t>(ModelCapability::Accounting);
    static constexpr std::uint32_t Separators =
        static_cast<std::uint32_t>(ModelCapability::Separators);
    static constexpr std::uint32_t Inserts = static_cast<std::uint32_t>(ModelCapability::Inserts);
    static constexpr std::uint32_t Exceptions =
        static_cast<std::uint32_t>(ModelCapability::Exceptions);
    static constexpr std::uint32_t Colour = static_cast<std::uint32_t>(ModelCapability::Colour);
    static constexpr std::uint32_t Finisher = static_cast<std::uint32_t>(ModelCapability::Finisher);
    static constexpr std::uint32_t SavedJobs =
        static_cast<std::uint32_t>(ModelCapability::SavedJobs);
    static constexpr std::uint32_t SpecialPages =
        static_cast<std::uint32_t>(ModelCapability::SpecialPages);
    // The accounting's colour warning: accounting on a colour model.
    static constexpr std::uint32_t AccountingColour = Accounting | Colour;
    static constexpr std::uint32_t PaperUnitConversion =
        static_cast<std::uint32_t>(ModelCapability::PaperUnitConversion);
};

struct PluginExport {
    std::string_view name;
    std::uint32_t needs;
};

inline constexpr PluginExport kPluginExports[] = {
#define PLUGIN_EXPORT(name, capability) {#name, ExportNeed::capability},
#include "PluginExports.def"
#undef PLUGIN_EXPORT
};

// Whether a plugin built with the profile exports the name.
constexpr bool ExportedBy(const ModelProfile& profile, const PluginExport& entry)
{
    return (profile.capabilities & entry.needs) == entry.needs;
}

}  // namespace kest
