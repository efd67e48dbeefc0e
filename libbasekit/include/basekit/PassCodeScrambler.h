// Passcode scrambling as the devices undo it: each byte exclusive-or'ed with one of four key
// bytes by its position modulo 4, then written in the text form the ticket, PJL line or settings
// file carries. Both generations and the older host scramble here; they differ only in the key
// (one setting per distinct key) and in the form.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kest {

using PassCodeKey = std::array<unsigned char, 4>;

// A key's setting and its built-in value, 8 hexadecimal digits.
struct PassCodeKeySetting {
    const char* name;
    const char* builtIn;
};

// The key the printer undoes the encryption keyword "wrafemx-oawwaq-9" with, whichever
// generation writes that keyword.
inline constexpr PassCodeKeySetting kKeywordPassCodeKey{"PassCodeKey", "5ac31e97"};
// The older generation's key: ticket comments, PJL job attributes, fax lines and the passcodes
// of its settings files. Digits make printable scrambled bytes under the built-in value, so a
// four-digit passcode never needs a byte that cannot stand between quotes.
inline constexpr PassCodeKeySetting kOlderPassCodeKey{"OlderPassCodeKey", "5A535C57"};

enum class ScrambledForm {
    Bytes,      // the scrambled bytes as they are, the passcode's length
    SignedHex,  // each byte "%x" of its value read as a signed 8-bit number: no leading zero,
                // so below 0x10 one digit, and 0x80 or more eight digits from "ffffff"
    Base64,     // Base64 of the bytes (RFC 4648 alphabet, "=" filling the last group)
};

// 8 hexadecimal digits, either case; false (key unchanged) for anything else.
bool ParsePassCodeKey(std::string_view text, PassCodeKey& key);
// The key the setting holds. False when it is not 8 hexadecimal digits: the key is then the
// built-in value, and the caller logs that in its own words, never with the setting's value.
bool ReadPassCodeKey(const PassCodeKeySetting& setting, PassCodeKey& key);

std::string ScramblePassCode(std::string_view passcode, const PassCodeKey& key, ScrambledForm form);
// The passcode back from the Bytes or Base64 form. False for a text that is no Base64, and for
// the SignedHex form, which has no separators between its bytes and cannot be read back.
bool UnscramblePassCode(std::string_view text, const PassCodeKey& key, ScrambledForm form,
                        std::string& clear);

// A scrambled passcode in the Bytes form is no text: it goes out as its bytes between the quotes
// of a ticket or PJL line. Only a byte that ends that line (LF, CR, NUL) or its quoted string ('"')
// cannot stand there; the position of the first such byte, npos when it holds none.
inline std::size_t FirstUncarriedScrambledByte(std::string_view scrambled)
{
    return scrambled.find_first_of(std::string_view("\n\r\0\"", 4));
}

// The current generation's name for the form behind "wrafemx-oawwaq-9".
inline std::string EncodePassCode(std::string_view passcode, const PassCodeKey& key)
{
    return ScramblePassCode(passcode, key, ScrambledForm::SignedHex);
}

// Base64 as the scrambled forms use it, at any length, no line breaks.
std::string Base64Text(std::string_view bytes);
// False for a text that is not whole groups of the alphabet, "=" only at the end.
bool Base64Bytes(std::string_view text, std::string& bytes);

}  // namespace kest
