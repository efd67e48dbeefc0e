// A shared object's dynamic symbols as nm -D lists them.
#pragma once

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <testsupport/ChildProcess.h>

namespace kest::test {

// The defined dynamic symbols (demangled with `demangle`), without the loader's own (_init,
// _fini).
inline std::set<std::string> DefinedDynamicSymbols(const std::string& file, bool demangle)
{
    std::vector<std::string> words{"nm", "-D", "--defined-only", "--format=posix"};
    if (demangle) words.push_back("-C");
    words.push_back(file);
    std::set<std::string> names;
    std::istringstream lines(ProgramOutput(words));
    for (std::string line; std::getline(lines, line);) {
        // "name type value size": the name may hold blanks when demangled; the type is the
        // third word from the end.
        std::istringstream fields(line);
        std::vector<std::string> parts;
        for (std::string part; fields >> part;) parts.push_back(part);
        if (parts.size() < 3) continue;
        std::size_t cut = line.size();
        for (int i = 0; i < 3 && cut != std::string::npos; ++i) cut = line.rfind(' ', cut - 1);
        std::string name = line.substr(0, cut);
        if (name.rfind("_init", 0) == 0 || name.rfind("_fini", 0) == 0) continue;
        names.insert(name);
    }
    return names;
}

// The undefined dynamic symbols, demangled: what the object expects from elsewhere.
inline std::set<std::string> UndefinedDynamicSymbols(const std::string& file)
{
    std::set<std::string> names;
    std::istringstream lines(
        ProgramOutput({"nm", "-D", "--undefined-only", "--format=posix", "-C", file}));
    for (std::string line; std::getline(lines, line);) {
        // "name U" with blank value and size: the name may hold blanks.
        line.erase(line.find_last_not_of(' ') + 1);
        if (line.size() < 3 || line[line.size() - 2] != ' ') continue;
        names.insert(line.substr(0, line.size() - 2));
    }
    return names;
}

}  // namespace kest::test
