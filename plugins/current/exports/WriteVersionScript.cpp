// Writes the linker version script of one model plugin: the names of the export table that the
// model's profile has the capabilities for, every other symbol local. Built once per model with
// that model's profile file, so the profile alone says what the model exports.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include <productplugin/ModelProfile.h>
#include <productplugin/PluginExports.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <version script>\n", argv[0]);
        return 2;
    }
    // The optional parts the plugin is linked with must be the ones its profile has.
    constexpr std::uint32_t optionalParts = KEST_OPTIONAL_PARTS;
    constexpr std::uint32_t linkedParts = KEST_LINKED_PARTS;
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
