// Writes the linker version script of one model plugin: the names of the export table that the
// model's profile has the capabilities for, every other symbol local. Built once per model with
// that model's profile file, so the profile alone says what the model exports.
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
