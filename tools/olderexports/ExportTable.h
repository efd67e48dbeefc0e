// The export table of an older plugin or library (Exports.def), whole or as a base table plus
// differences, and the texts the build makes of it: the linker version script and the
// `_CorvaneSOExportList` text. Format: README.md.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace olderexports {

// A table error; the text names the file and line.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Row {
    std::string kind;  // C, DATA, CXX, TYPED, CLASS, UNLISTED, AGAIN, ALIAS or TYPEDALIAS
    std::string name;
    // ALIAS: the C function exported as `name`; TYPEDALIAS: the typed C++ routine.
    std::string routine;
};

struct Table {
    std::vector<Row> rows;
    // What follows the last name of the list text.
    std::string ending = ",";
    // The list text as the table gives it word for word (LIST "text"); empty when the rows make
    // it.
    std::string literal;
};

// The table of `path`, its base's with its differences applied when it names one (based-on).
Table Read(const std::string& path);

// The list text: the table's literal text when it has one; else a comma, then each listed name
// (C, CXX and AGAIN rows in order) and the comma between names, then the ending.
std::string ListText(const Table& table);
// The C++ source that defines `_CorvaneSOExportList` as that text.
std::string ListSource(const Table& table, const std::string& origin);
// The linker version script: every row's names global, everything else local.
std::string VersionScript(const Table& table);
// The linker options that define each ALIAS row's name as its routine, one a line (a response
// file: `--defsym=NAME=ROUTINE`); empty without ALIAS rows.
std::string AliasOptions(const Table& table);
// The linker options that define each TYPEDALIAS row's typed name as its routine's
// (`--defsym=ALIAS=ROUTINE`, both mangled), the routine found by its name among the symbols the
// linked objects define. Failure when a routine is absent or overloaded.
std::vector<std::string> TypedAliasOptions(const Table& table,
                                           const std::vector<std::string>& definedSymbols);
// The symbol of the routine's typed alias: `routineSymbol` with its last identifier renamed
// (`alias` is `routine` with another last name); empty when the symbol is not of that routine.
std::string TypedAliasSymbol(const std::string& routineSymbol, const std::string& routine,
                             const std::string& alias);
// The table written out whole, one row a line (the form the symbol tests read).
std::string Resolved(const Table& table);

}  // namespace olderexports
