// The inside of a PostScript string "(...)", for every text the driver puts into one: a
// backslash before "\", "(" and ")", a backslash and three octal digits for each control byte
// (below 0x20, and 0x7F), and, where the writer keeps its PostScript 7-bit, for each byte of 0x80
// or more. An interpreter reads either form of a byte as the same byte; a text without such
// bytes comes out unchanged.
#pragma once

#include <string>
#include <string_view>

namespace kest {

// What becomes of the bytes 0x80 to 0xFF.
enum class HighBytes { Kept, Escaped };

inline bool NeedsPostScriptOctal(unsigned char byte, HighBytes high)
{
    return byte < 0x20 || byte == 0x7F || (byte >= 0x80 && high == HighBytes::Escaped);
}

// A backslash and the byte's three octal digits.
inline void AppendPostScriptOctal(std::string& out, unsigned char byte)
{
    const char escape[4] = {'\\', static_cast<char>('0' + (byte >> 6)),
                            static_cast<char>('0' + ((byte >> 3) & 7)),
                            static_cast<char>('0' + (byte & 7))};
    out.append(escape, 4);
}

// One byte of the string; returns the number of bytes written.
inline int AppendPostScriptStringByte(std::string& out, unsigned char byte, HighBytes high)
{
    if (byte == '\\' || byte == '(' || byte == ')') {
        out += '\\';
        out += static_cast<char>(byte);
        return 2;
    }
    if (NeedsPostScriptOctal(byte, high)) {
        AppendPostScriptOctal(out, byte);
        return 4;
    }
    out += static_cast<char>(byte);
    return 1;
}

std::string PostScriptStringText(std::string_view text, HighBytes high = HighBytes::Kept);

}  // namespace kest
