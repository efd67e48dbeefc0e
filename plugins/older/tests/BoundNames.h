// The names a GUI definition binds to its widgets' actions and pointer entries, apart from the
// host fixture: the regular expression costs every source that includes it a second of compile
// time, and two tests use it.
#pragma once

#include <regex>
#include <string>
#include <vector>

// The names `gui` binds to its widgets' actions and pointer entries, in its order.
inline std::vector<std::string> BoundNames(const std::string& gui)
{
    static const std::regex bound(R"((?:AddCallback|MouseInCallback)=\"([A-Za-z0-9_]+)\")");
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(gui.begin(), gui.end(), bound);
         it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    return names;
}
