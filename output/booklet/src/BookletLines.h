// Line reading shared by the booklet's page scan and its respool. Lines are read whole, however
// long, and end at a line feed (which belongs to the line) or at the end of the input.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace kest::booklet {

struct Line {
    std::size_t start;
    std::size_t next;       // just after the line feed, or the end of the input
    std::string_view text;  // without the line feed
};

inline Line LineAt(std::string_view input, std::size_t position)
{
    const char* begin = input.data() + position;
    const std::size_t rest = input.size() - position;
    const void* feed = std::memchr(begin, '\n', rest);
    const std::size_t length =
        feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - begin) : rest;
    return Line{position, position + length + (feed ? 1 : 0), input.substr(position, length)};
}

// What the comment tests look at: the line without leading white space and bytes 0x04 (the
// end-of-file byte some spoolers leave in front of a job).
inline std::string_view Significant(std::string_view line)
{
    std::size_t skip = 0;
    while (skip < line.size()) {
        const char c = line[skip];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f' &&
            c != '\x04')
            break;
        ++skip;
    }
    return line.substr(skip);
}

inline bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

inline bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char a = text[i];
        char b = prefix[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
        if (a != b) return false;
    }
    return true;
}

// Embedded documents ("%%BeginDocument" to "%%EndDocument", nested) are opaque: their comments
// describe the embedded document, not the job. `depth` counts the documents open. Returns true
// when the line was one of the pair or lay inside a document, so that the caller skips it.
inline bool SkipEmbedded(long& depth, std::string_view significant)
{
    if (StartsWith(significant, "%%BeginDocument")) {
        ++depth;
        return true;
    }
    if (depth > 0) {
        if (StartsWith(significant, "%%EndDocument")) --depth;
        return true;
    }
    return false;
}

}  // namespace kest::booklet
