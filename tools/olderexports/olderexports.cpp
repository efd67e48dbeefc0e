// olderexports: writes what the build makes of an older plugin's or library's export table.
//
//     olderexports [-s SCRIPT.map] [-l LIST.cpp] [-t TABLE.def] [-a ALIASES.rsp] Exports.def
//
// -s the linker version script, -l the C++ source defining `_CorvaneSOExportList`, -t the table
// with its bases' rows and its differences applied, -a the linker options that define the ALIAS
// rows' names (README.md). Exit status 0 when written, 1 on
// an error (on standard error, with file and line), 2 for a bad command line.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include <toolsupport/ToolSupport.h>

#include "ExportTable.h"

int main(int argc, char** argv)
{
    std::string script, list, resolved, aliases, table;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if ((argument == "-s" || argument == "-l" || argument == "-t" || argument == "-a") &&
            i + 1 < argc) {
            (argument == "-s"   ? script
             : argument == "-l" ? list
             : argument == "-t" ? resolved
                                : aliases) = argv[++i];
        } else if (table.empty() && argument.rfind('-', 0) != 0) {
            table = argument;
        } else {
            table.clear();
            break;
        }
    }
    if (table.empty()) {
        std::cerr << "usage: olderexports [-s SCRIPT.map] [-l LIST.cpp] [-t TABLE.def] "
                     "[-a ALIASES.rsp] Exports.def\n";
        return 2;
    }
    olderexports::Table rows;
    try {
        rows = olderexports::Read(table);
    } catch (const olderexports::Failure& failure) {
        std::cerr << "olderexports: " << failure.what() << "\n";
        return 1;
    }
    std::vector<std::pair<std::string, std::string>> outputs;
    if (!script.empty()) outputs.emplace_back(script, olderexports::VersionScript(rows));
    if (!list.empty()) outputs.emplace_back(list, olderexports::ListSource(rows, table));
    if (!resolved.empty()) outputs.emplace_back(resolved, olderexports::Resolved(rows));
    if (!aliases.empty()) outputs.emplace_back(aliases, olderexports::AliasOptions(rows));
    for (const auto& [path, text] : outputs) {
        if (!kest::tools::WriteReplacing("olderexports", path, text)) return 1;
    }
    return 0;
}
