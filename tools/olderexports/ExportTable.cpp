// Reads an export table, following its chain of bases, and writes what the build makes of it.
#include "ExportTable.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>

namespace olderexports {
namespace {

namespace fs = std::filesystem;

// Parses a table file into ordered rows, applies its edits on top of the table it is based on, and
// renders the result as linker and source text. Read drives ReadChain, which recurses into the
// base first and then handles its own lines in file order, with Words splitting each line and
// MakeRow checking row syntax. Row order matters because it becomes the order of the exported
// list. Bad input throws Failure, so a caller of Read gets a complete table or none. The renderers
// further down take that table as const and share no other state.
const std::set<std::string> kKinds = {"C",        "DATA",  "CXX",   "TYPED",      "CLASS",
                                      "UNLISTED", "AGAIN", "ALIAS", "TYPEDALIAS", "DATAALIAS"};

// Kinds whose defining row puts its name in the list text. AGAIN is left out because it is a
// repeat entry, which ListedNames adds itself; the other kinds are exported without being listed.
bool Listed(const std::string& kind)
{
    return kind == "C" || kind == "CXX" || kind == "ALIAS";
}

// A plain symbol name: what a linker option can carry without quoting.
bool PlainName(const std::string& name)
{
    return !name.empty() && name.find_first_not_of(
                                "abcdefghijklmnopqrstuvwxyz"
                                "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") == std::string::npos;
}

// The identifiers of a qualified C++ name ("ns::f": "ns", "f"); none when it is no such name.
std::vector<std::string> Components(const std::string& name)
{
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (true) {
        const std::size_t end = name.find("::", at);
        const std::string part = name.substr(at, end == std::string::npos ? end : end - at);
        // An empty part is refused as well, so "ns::", "::f" and "a::::b" yield no components, and
        // neither does a single colon, since ':' is not a plain character.
        if (!PlainName(part) || (part[0] >= '0' && part[0] <= '9')) return {};
        parts.push_back(part);
        if (end == std::string::npos) return parts;
        at = end + 2;
    }
}

// The words of a line up to a comment; a double-quoted word keeps its blanks and takes the
// escapes \n, \t, \\ and \".
std::vector<std::string> Words(const std::string& line, const std::string& where)
{
    std::vector<std::string> words;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t", at);
        // A '#' starts a comment only where a word would begin; inside a word, or within quotes,
        // it is an ordinary character.
        if (at == std::string::npos || line[at] == '#') break;
        std::string word;
        if (line[at] == '"') {
            for (++at;; ++at) {
                if (at >= line.size()) throw Failure(where + "unclosed quote");
                if (line[at] == '"') break;
                // A backslash that ends the line is taken literally here, and the next round then
                // reports the unclosed quote. An escaped character other than n or t stands for
                // itself.
                if (line[at] == '\\' && at + 1 < line.size()) {
                    const char next = line[++at];
                    word += next == 'n' ? '\n' : next == 't' ? '\t' : next;
                } else {
                    word += line[at];
                }
            }
            ++at;
        } else {
            const std::size_t end = line.find_first_of(" \t", at);
            // At the last word end is npos; substr clips the oversized count to the rest of the
            // line, and the next search from npos finds nothing and ends the loop.
            word = line.substr(at, end - at);
            at = end;
        }
        // Reached for an empty quoted word too, so "" counts as a word and the callers' word
        // counts stay right.
        words.push_back(word);
    }
    return words;
}

// The row that stands for a name: its first row that is not a further list entry.
std::vector<Row>::iterator Defining(Table& table, const std::string& name)
{
    return std::find_if(table.rows.begin(), table.rows.end(),
                        [&](const Row& row) { return row.name == name && row.kind != "AGAIN"; });
}

// Builds a row from the words starting at index at, which is 0 for a plain row, 1 after append and
// 2 after an insert verb and its anchor. The exact size checks refuse surplus words as well as
// absent ones.
Row MakeRow(const std::vector<std::string>& words, std::size_t at, const std::string& where)
{
    if (words.size() > at && (words[at] == "ALIAS" || words[at] == "DATAALIAS")) {
        // ALIAS NAME ROUTINE, DATAALIAS NAME DATUM: the routine's or datum's address under a
        // second name, both C names.
        const std::string& kind = words[at];
        const char* form = kind == "ALIAS" ? " NAME ROUTINE expected" : " NAME DATUM expected";
        if (words.size() != at + 3) throw Failure(where + kind + form);
        // Both names are later written unquoted into a --defsym option by AliasOptions, so they
        // are held to plain characters here.
        if (!PlainName(words[at + 1]) || !PlainName(words[at + 2])) {
            throw Failure(where + kind + " takes C names");
        }
        if (words[at + 1] == words[at + 2]) throw Failure(where + kind + " of a name to itself");
        return {words[at], words[at + 1], words[at + 2]};
    }
    if (words.size() > at && words[at] == "TYPEDALIAS") {
        // TYPEDALIAS NAME ROUTINE: a typed routine under another typed name of its namespace.
        if (words.size() != at + 3) throw Failure(where + "TYPEDALIAS NAME ROUTINE expected");
        const std::vector<std::string> alias = Components(words[at + 1]);
        const std::vector<std::string> routine = Components(words[at + 2]);
        if (alias.empty() || routine.empty()) throw Failure(where + "TYPEDALIAS takes C++ names");
        // The sizes are compared first so that std::equal cannot run past routine. Everything but
        // the last identifier must agree: ns::g for ns::f passes, other::g for ns::f fails.
        // TypedAliasSymbol relies on this, as it takes the namespace part from the routine alone.
        if (alias.size() != routine.size() ||
            !std::equal(alias.begin(), alias.end() - 1, routine.begin())) {
            throw Failure(where + "TYPEDALIAS names a routine of its own namespace");
        }
        if (alias.back() == routine.back()) throw Failure(where + "TYPEDALIAS of a name to itself");
        return {words[at], words[at + 1], words[at + 2]};
    }
    if (words.size() != at + 2) throw Failure(where + "KIND NAME expected");
    // Plain rows had their kind checked by ReadChain before coming here; this catches a bad kind
    // after append or an insert verb.
    if (!kKinds.count(words[at])) throw Failure(where + "unknown row kind " + words[at]);
    return {words[at], words[at + 1], ""};
}

// Inserts before at, keeping one defining row per name. AGAIN rows skip the duplicate check, and
// whether they have a row to repeat is settled only at the end of ReadChain, so they may come
// before it.
void Add(Table& table, std::vector<Row>::iterator at, const Row& row, const std::string& where)
{
    if (row.kind != "AGAIN" && Defining(table, row.name) != table.rows.end()) {
        throw Failure(where + row.name + " is in the table already");
    }
    table.rows.insert(at, row);
}

// The names a list text holds, in order.
std::vector<std::string> LiteralNames(const std::string& text)
{
    std::vector<std::string> names;
    std::size_t at = 0;
    while (at < text.size()) {
        // Without a further comma the piece runs to the end of the text, and at then passes size()
        // and stops the loop.
        const std::size_t end = std::min(text.find(',', at), text.size());
        const std::string name = text.substr(at, end - at);
        at = end + 1;
        // Empty and all-space pieces are dropped, so the commas at either end add no names:
        // ",A,B," gives A and B.
        if (name.find_first_not_of(' ') != std::string::npos) names.push_back(name);
    }
    return names;
}

// LIST "text": the names of the text become C rows where the table has none of them yet.
void AddLiteral(Table& table, const std::string& text, const std::string& where)
{
    if (text.empty() || text.front() != ',') throw Failure(where + "a LIST text starts with ','");
    for (const std::string& name : LiteralNames(text)) {
        if (name.find_first_of(" \t") != std::string::npos) {
            throw Failure(where + "a LIST name holds a blank: \"" + name + "\"");
        }
        // A name that the text repeats finds the row made for its first mention, so no second row
        // is added. The table then needs an AGAIN row at the matching place, or the comparison in
        // Read fails.
        const auto defining = Defining(table, name);
        if (defining == table.rows.end()) {
            table.rows.push_back({"C", name, ""});
        } else if (!Listed(defining->kind)) {
            throw Failure(where + "LIST names " + name + ", whose row is " + defining->kind);
        }
    }
    table.literal = text;
}

// Names in row order, repeats included. Both the generated list text and the check of a literal
// one in Read depend on this order.
std::vector<std::string> ListedNames(const Table& table)
{
    std::vector<std::string> names;
    for (const Row& row : table.rows) {
        if (Listed(row.kind) || row.kind == "AGAIN") names.push_back(row.name);
    }
    return names;
}

// Finds the row an edit is placed against, preferring the defining row. The fallback to an AGAIN
// row matters in the middle of edits, when the defining row has been removed or lifted out by move
// while a repeat remains.
std::vector<Row>::iterator Anchor(Table& table, const std::string& name, const std::string& where)
{
    auto found = Defining(table, name);
    if (found == table.rows.end()) {
        found = std::find_if(table.rows.begin(), table.rows.end(),
                             [&](const Row& row) { return row.name == name; });
    }
    if (found == table.rows.end()) throw Failure(where + "selects nothing: " + name);
    return found;
}

// Reads one file and, through based-on, its bases. Lines take effect in order, so an edit sees the
// rows as the earlier lines left them.
Table ReadChain(const fs::path& path, int depth)
{
    // Bounds the recursion, so a file that is based on itself fails at depth 33 instead of
    // recursing without end.
    if (depth > 32) throw Failure(path.string() + ": the chain of bases does not end");
    std::ifstream in(path);
    if (!in) throw Failure(path.string() + ": cannot read");
    Table table;
    bool derived = false;
    bool first = true;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Words splits on blanks and tabs only, so a carriage return left in place would become
        // part of the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = path.string() + ":" + std::to_string(number) + ": ";
        const std::vector<std::string> words = Words(line, where);
        if (words.empty()) continue;
        const std::string& verb = words[0];
        const bool wasFirst = first;
        // Set only for lines that hold words, so comments and blank lines may stand above
        // based-on.
        first = false;
        if (verb == "based-on") {
            if (!wasFirst || words.size() != 2) {
                throw Failure(where + "based-on PATH stands alone on the first row");
            }
            // The path is relative to the directory of the file that names it. The assignment
            // replaces the whole table, ending and literal included, which is why based-on has to
            // come before any other row.
            table = ReadChain(path.parent_path() / words[1], depth + 1);
            derived = true;
            continue;
        }
        if (verb == "ENDING") {
            if (words.size() != 2) throw Failure(where + "ENDING \"TEXT\" expected");
            // The literal may come from a base, in which case a derived table can set neither
            // ENDING nor LIST. An ENDING placed before the LIST is accepted.
            if (!table.literal.empty()) throw Failure(where + "a LIST text carries its own ending");
            table.ending = words[1];
            continue;
        }
        if (verb == "LIST") {
            if (words.size() != 2) throw Failure(where + "LIST \"TEXT\" expected");
            if (!table.literal.empty()) throw Failure(where + "a second LIST");
            AddLiteral(table, words[1], where);
            continue;
        }
        // Plain rows and append do the same thing, and both are allowed in a base table; the verbs
        // below need a base to edit.
        if (kKinds.count(verb) || verb == "append") {
            Add(table, table.rows.end(), MakeRow(words, verb == "append" ? 1 : 0, where), where);
            continue;
        }
        if (verb != "remove" && verb != "insert-before" && verb != "insert-after" &&
            verb != "move") {
            throw Failure(where + "unknown row " + verb);
        }
        if (!derived) throw Failure(where + verb + " edits a base table (based-on PATH first)");
        if (verb == "remove") {
            // remove [KIND] NAME: every row of the name (of that kind).
            if (words.size() != 2 && words.size() != 3) throw Failure(where + "remove [KIND] NAME");
            const std::string& name = words.back();
            // An empty kind matches every row of the name, repeats included. With "remove AGAIN f"
            // only the repeats go, while "remove C f" leaves them behind and the check at the end
            // fails unless another listed row defines f.
            const std::string kind = words.size() == 3 ? words[1] : "";
            const auto removed =
                std::remove_if(table.rows.begin(), table.rows.end(), [&](const Row& row) {
                    return row.name == name && (kind.empty() || row.kind == kind);
                });
            if (removed == table.rows.end()) throw Failure(where + "selects nothing: " + name);
            table.rows.erase(removed, table.rows.end());
        } else if (verb == "move") {
            // move NAME before|after ANCHOR
            if (words.size() != 4 || (words[2] != "before" && words[2] != "after")) {
                throw Failure(where + "move NAME before|after ANCHOR");
            }
            const auto moving = Defining(table, words[1]);
            if (moving == table.rows.end()) throw Failure(where + "selects nothing: " + words[1]);
            // The row is copied before the erase, and the anchor is looked up after it, because
            // erasing invalidates iterators from that point on. Only the defining row moves; AGAIN
            // rows of the name stay where they are.
            const Row row = *moving;
            table.rows.erase(moving);
            auto anchor = Anchor(table, words[3], where);
            table.rows.insert(words[2] == "after" ? anchor + 1 : anchor, row);
        } else {
            // insert-before|insert-after ANCHOR KIND NAME
            const Row row = MakeRow(words, 2, where);
            auto anchor = Anchor(table, words[1], where);
            // Insertion happens before the given position, so insert-after passes the next one:
            // with rows A, B, "insert-after A C X" gives A, X, B.
            Add(table, verb == "insert-after" ? anchor + 1 : anchor, row, where);
        }
    }
    // A further list entry repeats a name the list holds.
    for (const Row& row : table.rows) {
        if (row.kind != "AGAIN") continue;
        const auto defining = Defining(table, row.name);
        if (defining == table.rows.end() || !Listed(defining->kind)) {
            throw Failure(path.string() + ": AGAIN " + row.name +
                          " needs a C or CXX row (or an ALIAS row)");
        }
    }
    return table;
}

// Escapes text for a double-quoted string. The four escapes are the ones Words undoes, so the
// result serves in a C++ literal and in a table line alike.
std::string CString(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

Table Read(const std::string& path)
{
    Table table = ReadChain(path, 0);
    // A literal list and the table's listed rows name the same functions in the same order.
    if (!table.literal.empty() && LiteralNames(table.literal) != ListedNames(table)) {
        throw Failure(path + ": the LIST text and the table's listed rows differ");
    }
    return table;
}

std::string ListText(const Table& table)
{
    if (!table.literal.empty()) return table.literal;
    const std::vector<std::string> names = ListedNames(table);
    // With no names the text is a single comma and the ending is not used; otherwise the default
    // ending would give ",,".
    if (names.empty()) return ",";
    std::string text = ",";
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Rows A and B with the default ending give ",A,B,".
        if (i > 0) text += ",";
        text += names[i];
    }
    return text + table.ending;
}

std::string ListSource(const Table& table, const std::string& origin)
{
    return "// Generated from " + origin +
           ": the plugin's export list.\nextern \"C\" {\n__attribute__((visibility(\"default\"))) "
           "const char* _CorvaneSOExportList = \"" +
           CString(ListText(table)) + "\";\n}\n";
}

// Sorts the names into plain symbols and C++ patterns, which the linker matches against demangled
// names. AGAIN rows add nothing, since the defining row already covers the name.
std::string VersionScript(const Table& table)
{
    std::string plain, cxx;
    for (const Row& row : table.rows) {
        const std::string& name = row.name;
        if (row.kind == "C" || row.kind == "DATA" || row.kind == "UNLISTED" ||
            row.kind == "ALIAS" || row.kind == "DATAALIAS") {
            plain += "    " + name + ";\n";
        } else if (row.kind == "CXX" || row.kind == "TYPED" || row.kind == "TYPEDALIAS") {
            // The quoted form matches the bare name exactly, while the glob is needed for
            // functions, whose demangled names carry parameters: ns::f* matches ns::f(int).
            cxx += "    \"" + name + "\";\n    " + name + "*;\n";
        } else if (row.kind == "CLASS") {
            // The glob covers the members. The type information and vtable demangle with a prefix
            // before the class name, so they need patterns of their own, quoted because they
            // contain blanks.
            cxx += "    " + name + "::*;\n    \"typeinfo for " + name + "\";\n" +
                   "    \"typeinfo name for " + name + "\";\n    \"vtable for " + name + "\";\n";
        }
    }
    // The extern block is written only when it has patterns to hold.
    if (!cxx.empty()) cxx = "  extern \"C++\" {\n" + cxx + "  };\n";
    // The closing wildcard hides every symbol no row names, and that includes _CorvaneSOExportList
    // unless the table has a row for it.
    return "{\n  global:\n" + plain + cxx + "  local: *;\n};\n";
}

std::string AliasOptions(const Table& table)
{
    std::string text;
    for (const Row& row : table.rows) {
        if (row.kind == "ALIAS" || row.kind == "DATAALIAS")
            text += "--defsym=" + row.name + "=" + row.routine + "\n";
    }
    return text;
}

// Works on the mangled text alone. For routine ns::f, alias ns::g and symbol _ZN2ns1fEi, head is
// "_ZN2ns" and last is "1f", and the result is _ZN2ns1gEi.
std::string TypedAliasSymbol(const std::string& routineSymbol, const std::string& routine,
                             const std::string& alias)
{
    const std::vector<std::string> from = Components(routine);
    const std::vector<std::string> to = Components(alias);
    if (from.empty() || from.size() != to.size()) return "";
    // The routine's name as the symbol begins: _Z and its length-prefixed identifiers, nested
    // (N) when qualified. The identifier of the function itself is no substitution candidate, so
    // renaming it leaves the rest of the symbol (its parameters) valid.
    std::string head = from.size() > 1 ? "_ZN" : "_Z";
    for (std::size_t i = 0; i + 1 < from.size(); ++i)
        head += std::to_string(from[i].size()) + from[i];
    const std::string last = std::to_string(from.back().size()) + from.back();
    // The length prefix makes the match exact, as "1f" cannot match the start of "2fo". A symbol
    // mangled in another form, such as a const member's _ZNK, gives the empty result.
    if (routineSymbol.compare(0, head.size() + last.size(), head + last) != 0) return "";
    return head + std::to_string(to.back().size()) + to.back() +
           routineSymbol.substr(head.size() + last.size());
}

std::vector<std::string> TypedAliasOptions(const Table& table,
                                           const std::vector<std::string>& definedSymbols)
{
    std::vector<std::string> options;
    for (const Row& row : table.rows) {
        if (row.kind != "TYPEDALIAS") continue;
        // A set, because several objects may define the same weak symbol; such repeats must not be
        // counted as overloads.
        std::set<std::string> found;
        for (const std::string& symbol : definedSymbols) {
            // Unmangled names are skipped because __cxa_demangle also decodes bare type codes: a C
            // function named f would come back as "float".
            if (symbol.rfind("_Z", 0) != 0) continue;
            int status = -1;
            char* demangled = abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status);
            // The null test has to come before the string_view is built. The opening parenthesis
            // ends the name, so ns::f does not pick up ns::foo(int), while ns::f(int) and
            // ns::f(long) are both found and count as overloads.
            if (status == 0 && demangled != nullptr &&
                std::string_view(demangled).rfind(row.routine + "(", 0) == 0) {
                found.insert(symbol);
            }
            // __cxa_demangle allocates the buffer with malloc when given none, so it is freed on
            // every pass; free accepts the null of a failed call.
            std::free(demangled);
        }
        if (found.empty()) {
            throw Failure("TYPEDALIAS " + row.name + ": no typed routine " + row.routine +
                          " in the linked objects");
        }
        if (found.size() > 1) {
            throw Failure("TYPEDALIAS " + row.name + ": " + row.routine +
                          " is overloaded; an alias takes one routine");
        }
        const std::string symbol = TypedAliasSymbol(*found.begin(), row.routine, row.name);
        if (symbol.empty()) {
            throw Failure("TYPEDALIAS " + row.name + ": cannot rename " + *found.begin());
        }
        // For the alias ns::g of ns::f(int) this is --defsym=_ZN2ns1gEi=_ZN2ns1fEi.
        options.push_back("--defsym=" + symbol + "=" + *found.begin());
    }
    return options;
}

std::string Resolved(const Table& table)
{
    std::string text = "# kind  name (resolved)\n";
    for (const Row& row : table.rows) {
        // Pads the kind to six columns, or adds one blank after a longer kind, so the name always
        // stays a separate word.
        text += row.kind + std::string(row.kind.size() < 6 ? 6 - row.kind.size() : 1, ' ') +
                row.name + (row.routine.empty() ? "" : " " + row.routine) + "\n";
    }
    // ENDING is written ahead of LIST because ReadChain refuses it once a literal is set. The
    // default ending is left out.
    if (table.ending != ",") text += "ENDING \"" + CString(table.ending) + "\"\n";
    if (!table.literal.empty()) text += "LIST \"" + CString(table.literal) + "\"\n";
    return text;
}

}  // namespace olderexports
