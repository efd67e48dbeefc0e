/*
 * Turns passcodes into a scrambled form and back by XOR with a repeating key, and supplies the hex
 * key parsing and Base64 coding this needs. Both directions need the same key and form, since a
 * second XOR with the same key undoes the first. Of the three forms, signed hex can be written but
 * not read back.
 */
#include <basekit/PassCodeScrambler.h>

#include <basekit/Settings.h>

#include <cstdio>
#include <cstring>
#include <utility>

namespace kest {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Xored(std::string_view text, const PassCodeKey& key)
{
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) ^ key[i % key.size()]);
    return out;
}

}  // namespace

// Needs exactly two hex digits per key byte, in either case: "4f" gives 4 * 16 + 15 = 79. The
// caller's key is written only once the whole text has parsed.
bool ParsePassCodeKey(std::string_view text, PassCodeKey& key)
{
    if (text.size() != 2 * key.size()) return false;
    PassCodeKey parsed{};
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        const int high = HexDigit(text[2 * i]);
        const int low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        parsed[i] = static_cast<unsigned char>(high * 16 + low);
    }
    key = parsed;
    return true;
}

// False means the configured text did not parse and the built-in key was tried instead. An absent
// setting makes Setting return the built-in text, so that case gives true if the text parses.
bool ReadPassCodeKey(const PassCodeKeySetting& setting, PassCodeKey& key)
{
    if (ParsePassCodeKey(Setting(setting.name, setting.builtIn), key)) return true;
    ParsePassCodeKey(setting.builtIn, key);
    return false;
}

std::string ScramblePassCode(std::string_view passcode, const PassCodeKey& key, ScrambledForm form)
{
    const std::string scrambled = Xored(passcode, key);
    switch (form) {
        case ScrambledForm::Bytes:
            return scrambled;
        case ScrambledForm::Base64:
            return Base64Text(scrambled);
        case ScrambledForm::SignedHex:
            break;
    }
    std::string text;
    text.reserve(scrambled.size() * 2);
    for (const char byte : scrambled) {
        // The byte is widened with its sign, so 0x9c prints as the eight digits ffffff9c, while
        // 0x05 prints as a lone 5.
        char digits[12];
        std::snprintf(digits, sizeof digits, "%x",
                      static_cast<int>(static_cast<signed char>(byte)));
        text += digits;
    }
    return text;
}

bool UnscramblePassCode(std::string_view text, const PassCodeKey& key, ScrambledForm form,
                        std::string& clear)
{
    std::string bytes;
    switch (form) {
        case ScrambledForm::Bytes:
            bytes = text;
            break;
        case ScrambledForm::Base64:
            if (!Base64Bytes(text, bytes)) return false;
            break;
        // The number of digits per byte varies and nothing separates them, so the text does not
        // show where a byte ends.
        case ScrambledForm::SignedHex:
            return false;
    }
    clear = Xored(bytes, key);
    return true;
}

std::string Base64Text(std::string_view bytes)
{
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t taken = bytes.size() - at < 3 ? bytes.size() - at : 3;
        // A short group is filled up with zero bits: the single byte 0x4d becomes 0x4d0000, whose
        // first two sextets, 19 and 16, give "TQ==".
        unsigned long group = 0;
        for (std::size_t i = 0; i < 3; ++i)
            group = group << 8 | (i < taken ? static_cast<unsigned char>(bytes[at + i]) : 0U);
        // One byte short of a group fills one character with "=", two bytes short two.
        for (std::size_t i = 0; i < 4; ++i)
            text += i <= taken ? kAlphabet[(group >> (18 - 6 * i)) & 0x3f] : '=';
    }
    return text;
}

bool Base64Bytes(std::string_view text, std::string& bytes)
{
    if (text.size() % 4 != 0) return false;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t at = 0; at < text.size(); at += 4) {
        const bool last = at + 4 == text.size();
        std::size_t padding = 0;
        unsigned long group = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const char c = text[at + i];
            unsigned long sextet = 0;
            // Padding is accepted only in the third and fourth places of the final group, and one
            // in the third place needs another after it.
            if (c == '=' && last && i >= 2 && text[at + 3] == '=') {
                ++padding;
            } else {
                // strchr would match a null character against the alphabet's terminator and give
                // the index 64, so it is ruled out first.
                const char* found = c != '\0' ? std::strchr(kAlphabet, c) : nullptr;
                if (found == nullptr || padding > 0) return false;
                sextet = static_cast<unsigned long>(found - kAlphabet);
            }
            group = group << 6 | sextet;
        }
        // Each padding character stands for one byte less: two of them leave a single byte.
        for (std::size_t i = 0; i < 3 - padding; ++i)
            out += static_cast<char>((group >> (16 - 8 * i)) & 0xff);
    }
    bytes = std::move(out);
    return true;
}

}  // namespace kest
