/*
 * Checks typed text and fills message templates. ValidateName and SaveString return new[] memory
 * made by Copy, which the caller must release with delete[]; a null from ValidateName means no
 * objection.
 */
#include <uikit/Validation.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

char* Copy(const std::string& text)
{
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

}  // namespace

char* ValidateName(const char* value, const char* allowed)
{
    if (value == nullptr) return nullptr;
    const std::string extra = allowed != nullptr ? allowed : "";
    for (const char* at = value; *at != '\0'; ++at) {
        // isalnum is undefined for a negative char, so the byte is made unsigned first.
        const auto c = static_cast<unsigned char>(*at);
        if (std::isalnum(c) != 0 && c < 0x80) continue;
        if (extra.find(static_cast<char>(c)) != std::string::npos) continue;
        // A byte that cannot be shown is named by its code, never written into the message.
        if (c < 0x20 || c >= 0x7f) {
            char text[64];
            std::snprintf(text, sizeof text, "Invalid character (code %u).", c);
            return Copy(text);
        }
        return Copy(std::string("Invalid character '") + static_cast<char>(c) + "'.");
    }
    return nullptr;
}

char* SaveString(const char* format, const char* value)
{
    std::string text = format != nullptr ? format : "";
    const std::size_t at = text.find("%s");
    // Only the first %s is filled, by plain replacement, so a percent sign inside value is copied
    // as it stands.
    if (at != std::string::npos) text.replace(at, 2, value != nullptr ? value : "");
    return Copy(text);
}

// True means a problem: null, empty or a non-digit, so "12a" gives true and "120" false.
bool ValidateEntryDigit(const char* text)
{
    if (text == nullptr || *text == '\0') return true;
    for (const char* at = text; *at != '\0'; ++at) {
        if (*at < '0' || *at > '9') return true;
    }
    return false;
}
