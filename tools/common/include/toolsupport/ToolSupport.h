// Small helpers the model data tools share: the selector at the front of a patch edit, and an
// output file that appears whole or not at all.
#pragma once

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

namespace kest::tools {

// Takes the XPath selector off the front of `rest`: up to the first blank outside quotes,
// brackets and parentheses; `rest` keeps what follows, leading blanks removed. False, with `rest`
// unchanged, when a quote or bracket stays open.
inline bool TakeSelector(std::string& rest, std::string& selector)
{
    std::size_t depth = 0;
    char quote = 0;
    std::size_t i = 0;
    for (; i < rest.size(); ++i) {
        const char c = rest[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '[' || c == '(') {
            ++depth;
        } else if ((c == ']' || c == ')') && depth > 0) {
            --depth;
        } else if ((c == ' ' || c == '\t') && depth == 0) {
            break;
        }
    }
    if (quote != 0 || depth != 0) return false;
    selector = rest.substr(0, i);
    const std::size_t next = rest.find_first_not_of(" \t", i);
    rest = next == std::string::npos ? std::string() : rest.substr(next);
    return true;
}

// Writes the text beside `path` and renames it into place, so a failed run leaves no half file;
// a failure is reported on standard error after the program's name.
inline bool WriteReplacing(const char* program, const std::string& path, const std::string& text)
{
    const std::string partial = path + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            std::cerr << program << ": cannot write " << partial << "\n";
            return false;
        }
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        std::cerr << program << ": cannot write " << path << "\n";
        return false;
    }
    return true;
}

}  // namespace kest::tools
