// Text for XML documents written by hand (tickets, window definitions, recipient lists).
#pragma once

#include <string>
#include <string_view>

namespace kest {

// `text` as XML character data or a quoted attribute value: "&", "<", ">" and the double quote
// as their entities, every other byte as it is.
std::string XmlEscaped(std::string_view text);

}  // namespace kest
