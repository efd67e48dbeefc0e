// A plugin's dynamic symbols as `nm -D` lists them, for the tests that hold them against its export
// and import tables.
#pragma once

#include <ExportTable.h>
#include <basekit/Logging.h>
#include <gtest/gtest.h>
#include <testsupport/DynamicSymbols.h>
#include <uikit/Host.h>

#include <dlfcn.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

// The plugin's dynamic symbols, demangled and cut to the name ("f(int)" -> "f"), without the
// system libraries' versioned names and the sanitizers'; `undefined` for what it expects from
// elsewhere, the C++ runtime's left out.
inline std::set<std::string> Symbols(const char* file, bool undefined)
{
    std::set<std::string> names;
    for (std::string name : undefined ? kest::test::UndefinedDynamicSymbols(file)
                                      : kest::test::DefinedDynamicSymbols(file, true)) {
        if (name.find('@') != std::string::npos) continue;
        name = name.substr(0, std::min(name.find('('), name.find("[abi:")));
        if (name.rfind("_init", 0) == 0 || name.rfind("_fini", 0) == 0) continue;
        if (name.rfind("__asan", 0) == 0 || name.rfind("__ubsan", 0) == 0 ||
            name.rfind("__sanitizer", 0) == 0 || name.rfind("__lsan", 0) == 0) {
            continue;
        }
        if (name.rfind("std::", 0) == 0 || name.rfind("operator ", 0) == 0 ||
            name.rfind("__cxa", 0) == 0 || name.rfind("__gxx", 0) == 0 ||
            name.rfind("typeinfo", 0) == 0 || name.rfind("vtable for __cxxabiv1", 0) == 0 ||
            name.rfind("_Unwind", 0) == 0 || name.rfind("__gnu_cxx", 0) == 0) {
            if (undefined) continue;
        }
        names.insert(name);
    }
    return names;
}

// A table's names, a class row standing for its members.
inline bool Covers(const std::set<std::string>& rows, const std::string& symbol)
{
    if (rows.count(symbol) != 0) return true;
    for (const std::string& row : rows) {
        if (symbol.rfind(row + "::", 0) == 0 || symbol == "typeinfo for " + row ||
            symbol == "typeinfo name for " + row || symbol == "vtable for " + row) {
            return true;
        }
    }
    return false;
}

// What the plugin leaves undefined and the host (libuikit) or the foundation library (libbasekit)
// defines, against the import table, both ways.
inline void ExpectImportsAreTheTable(const char* plugin, const char* imports)
{
    std::set<std::string> imported;
    for (const olderexports::Row& row : olderexports::Read(imports).rows) {
        imported.insert(row.name);
    }
    std::set<std::string> provided;
    const std::set<std::string> undefined = Symbols(plugin, true);
    for (const void* inProvider : {reinterpret_cast<const void*>(&SetWidgetPropertyByName),
                                   reinterpret_cast<const void*>(&LogMessage)}) {
        Dl_info where{};
        ASSERT_NE(dladdr(inProvider, &where), 0);
        for (const std::string& name : Symbols(where.dli_fname, false)) {
            if (undefined.count(name) != 0) provided.insert(name);
        }
    }
    ASSERT_FALSE(provided.empty());
    for (const std::string& row : imported) {
        bool found = false;
        for (const std::string& name : provided) found = found || Covers({row}, name);
        EXPECT_TRUE(found) << row << " is in the import table but not imported";
    }
    for (const std::string& name : provided) {
        EXPECT_TRUE(Covers(imported, name)) << name << " is imported but not in the table";
    }
}

}  // namespace
