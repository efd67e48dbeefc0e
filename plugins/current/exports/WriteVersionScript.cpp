// Writes the linker version script of one model plugin: the names of the export table that the
// model's profile has the capabilities for, every other symbol local. Compiled once and linked
// once per model with that model's profile, so the profile alone says what the model exports.
//
//     <model>_version_script_writer SCRIPT [--optional PART...] [--linked PART...]
//
// The optional parts (kest_product_plugin's) and those the plugin is linked with, by name.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include <productplugin/ModelProfile.h>
#include <productplugin/PluginExports.h>

namespace {

// The capabilities the optional parts stand for, by their names in the build.
struct PartName {
    std::string_view name;
    std::uint32_t need;
};
constexpr PartName kPartNames[] = {
    {"LanFax", kest::ExportNeed::LanFax},
    {"Accounting", kest::ExportNeed::Accounting},
    {"Separators", kest::ExportNeed::Separators},
    {"SpecialPages", kest::ExportNeed::SpecialPages},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <version script> [--optional PART...] [--linked PART...]\n",
                     argv[0]);
        return 2;
    }
    std::uint32_t optionalParts = 0;
    std::uint32_t linkedParts = 0;
    std::uint32_t* parts = nullptr;
    for (int i = 2; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--optional" || word == "--linked") {
            parts = word == "--optional" ? &optionalParts : &linkedParts;
            continue;
        }
        const PartName* found = nullptr;
        for (const PartName& part : kPartNames) {
            if (part.name == word) found = &part;
        }
        if (parts == nullptr || found == nullptr) {
            std::fprintf(stderr, "%s: no optional part named %s\n", argv[0], argv[i]);
            return 2;
        }
        *parts |= found->need;
    }
    // The optional parts the plugin is linked with must be the ones its profile has.
    if ((kest::BuiltModel().capabilities & optionalParts) != linkedParts) {
        std::fprintf(stderr,
                     "%s: the optional parts linked into %.*s (PARTS of kest_product_plugin) do "
                     "not match its profile's capabilities\n",
                     argv[0], static_cast<int>(kest::BuiltModel().modelToken.size()),
                     kest::BuiltModel().modelToken.data());
        return 1;
    }
    std::string script = "{\n  global:\n";
    for (const kest::PluginExport& entry : kest::kPluginExports) {
        if (kest::ExportedBy(kest::BuiltModel(), entry))
            script.append("    ").append(entry.name).append(";\n");
    }
    script += "  local:\n    *;\n};\n";
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << script;
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
