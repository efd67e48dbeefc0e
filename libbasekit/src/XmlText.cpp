/*
 * Prepares text for XML by passing character filtering on to the inlined version and escaping
 * markup.
 */
#include <basekit/XmlText.h>

namespace kest {

std::string XmlCharactersOnly(std::string_view text, bool* replaced)
{
    return inlined::XmlCharactersOnly(text, replaced);
}

// Apostrophes stay as they are, so attribute values need double quotes. Text already escaped is
// escaped again: "&lt;" becomes "&amp;lt;".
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
