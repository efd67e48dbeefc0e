// Text for XML documents written by hand (tickets, window definitions, recipient lists).
#pragma once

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

}  // namespace kest
