// Text for XML documents written by hand (tickets, window definitions, recipient lists).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kest {

// `text` as XML character data or a quoted attribute value: "&", "<", ">" and the double quote
// as their entities, every other byte as it is.
std::string XmlEscaped(std::string_view text);

// `text` with every byte XML cannot carry (control characters but tab, line feed and carriage
// return; broken, overlong or out-of-range UTF-8; surrogates, U+FFFE and U+FFFF) replaced by a
// blank, each byte by one blank; `replaced`, when given, says whether there was any. A text
// without such bytes comes back unchanged.
std::string XmlCharactersOnly(std::string_view text, bool* replaced = nullptr);

// XmlCharactersOnly compiled into the caller: for objects whose list of imported names is fixed
// (the older plugins), which take it into their own code rather than import it.
namespace inlined {

// The length of the UTF-8 sequence at text[i] when it is the shortest encoding of a character
// XML allows; 0 otherwise.
inline std::size_t XmlCharacterLength(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return (lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r') ? 1 : 0;
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > text.size()) return 0;
    char32_t code = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kShortest[length] || code > 0x10FFFF) return 0;
    if ((code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF) return 0;
    return length;
}

inline std::string XmlCharactersOnly(std::string_view text, bool* replaced = nullptr)
{
    std::string safe;
    safe.reserve(text.size());
    bool changed = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = XmlCharacterLength(text, i);
        if (length == 0) {
            safe += ' ';
            changed = true;
            ++i;
        } else {
            safe.append(text, i, length);
            i += length;
        }
    }
    if (replaced != nullptr) *replaced = changed;
    return safe;
}

}  // namespace inlined

}  // namespace kest
