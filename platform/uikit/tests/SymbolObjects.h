// The older plugins and libraries whose symbols the host's tests read: their files and tables.
#pragma once

#include <string_view>

struct OlderSymbolObject {
    const char* name;
    const char* file;
    const char* exports;  // the resolved export table
    const char* imports;  // Imports.def; null for an object that has the table of another row
};

// The row of that name; null when there is none.
const OlderSymbolObject* OlderSymbolObjectNamed(std::string_view name);
