/*
 * Filters byte by byte: the double quote and control bytes vanish without replacement, while bytes
 * from 0x80 up pass unchanged.
 */
#include "PrinterEscapes.h"

namespace kest {

namespace {

bool isControl(unsigned char c)
{
    return c < 0x20 || c == 0x7f;
}

}  // namespace

std::string CleanPJLValue(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != '"' && !isControl(static_cast<unsigned char>(c))) out += c;
    }
    return out;
}

}  // namespace kest
