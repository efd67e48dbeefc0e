/*
 * Builds a PostScript string's text byte by byte, passing each as unsigned so high bytes stay
 * 128-255.
 */
#include <basekit/PostScriptString.h>

namespace kest {

std::string PostScriptStringText(std::string_view text, HighBytes high)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) AppendPostScriptStringByte(out, static_cast<unsigned char>(c), high);
    return out;
}

}  // namespace kest
