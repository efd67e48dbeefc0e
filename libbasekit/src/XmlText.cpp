#include <basekit/XmlText.h>

namespace kest {

namespace {

// The length of the UTF-8 sequence at text[i] when it is the shortest encoding of a character
// XML allows; 0 otherwise.
std::size_t XmlCharacterLength(std::string_view text, std::size_t i)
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

}  // namespace

std::string XmlCharactersOnly(std::string_view text, bool* replaced)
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

std::string XmlEscaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace kest
