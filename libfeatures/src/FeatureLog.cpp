/*
 * Builds the text of the feature model's log lines and passes it to LogMessage under one module
 * name, with helpers for quoting, for warnings that several classes share and for making control
 * characters visible.
 */
#include "FeatureLog.h"

#include <basekit/Logging.h>

namespace kest {

void LogFeature(int level, const std::string& text)
{
    LogMessage(level, kFeatureModule, text.c_str());
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

void LogUnrecognizedProperty(const std::string& where, const char* kind, const std::string& key,
                             const std::string& owner)
{
    LogFeature(3, where + " - Unrecognized " + kind + " property:  " + Quoted(key) + " for " +
                      kind + " \"" + owner + ".");
}

void LogNoFloatGroupProperties(const std::string& where, const std::string& owner)
{
    LogFeature(3, where + " - No float group properties for group:  \"" + owner + ".");
}

std::string Printable(const std::string& text)
{
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (char c : text) {
        // As a signed char, a byte of 0x80 or more would be negative and pass the test for below
        // 0x20; unsigned, it is copied unchanged, which keeps UTF-8 text whole.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            // The high four bits come first: byte 0x1b gives the digits 1 and b, written as \x1b.
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace kest
