// The texts a user types into a model's window whose job line cannot carry every character: a
// name between the quotes of a PJL or comment line takes no double quote, no line of the job takes
// a control character, and where the model's entry removes characters as they are typed (or its
// dialog's OK refuses them) the job takes none of those either. A model names its typed texts at
// start-up (GlobalDriverInfo::holdTypedText); the command line, a settings file given with the job
// and the dialog's OK then hold each to the same characters: refused where the text is given,
// never dropped from the job without a word. Inline, so that the host and every plugin or library
// that checks a text share this one definition without importing it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace kest::uikit {

// The characters a text may not hold.
struct UncarriedCharacters {
    const char* ascii = "";   // these ASCII characters
    bool controls = true;     // the control characters below 0x20
    bool del = true;          // DEL (0x7F)
    bool c1Controls = false;  // the control characters U+0080 to U+009F
    bool nonAscii = false;    // every character past ASCII
};

// Between the quotes of a PJL or comment line: no double quote, no control character.
inline constexpr UncarriedCharacters kQuotedLineCharacters = {"\""};
// A line that escapes or encodes every printable character (XML, a PostScript string) but has no
// place for a control character in a name.
inline constexpr UncarriedCharacters kControlCharacters = {};
// The saved job's name and folder entries' removal of the character just typed
// (ValidateSavedFileFolderContent): a control character below 0x20, a byte from 128 up,
// " * / : ; < > ? \ |.
inline constexpr UncarriedCharacters kSavedNameCharacters = {"\"*/:;<>?\\|", true, false, false,
                                                             true};
// Line A's saved job name entry: a control character (DEL and C1 too), " * / : ; < > ? \ |.
inline constexpr UncarriedCharacters kLineANameCharacters = {"\"*/:;<>?\\|", true, true, true,
                                                             false};
// The proof print dialog's name, checked at its OK: no control character below 0x20, no quote of
// either kind.
inline constexpr UncarriedCharacters kProofNameCharacters = {"'\"", true, false};

// Who keeps the characters out, as a refusal names it.
enum class TypedTextCheck {
    Road,    // the job's line cannot carry them
    Entry,   // the window's entry removes them as they are typed
    Dialog,  // the dialog's OK refuses them
};

// A typed text of the model's window: its entry (and feature, where it has one), the characters
// it may not hold and who keeps them out, and whether a job printed without the window carries
// it (else it is set in the window only, which a text given without a window is told).
struct TypedText {
    const char* entry = "";
    UncarriedCharacters uncarried = kQuotedLineCharacters;
    TypedTextCheck check = TypedTextCheck::Road;
    bool readWithoutWindow = true;
};

// One character of a UTF-8 text: its code point and its bytes. A byte that begins no sequence
// counts as a character of its own, its code the byte's.
struct TextCharacter {
    char32_t code = 0;
    std::size_t size = 1;
};

inline TextCharacter CharacterAt(std::string_view text, std::size_t at)
{
    const auto byte = static_cast<unsigned char>(text[at]);
    TextCharacter character{byte, 1};
    const std::size_t size = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    if (size == 1 || at + size > text.size()) return character;
    char32_t code = byte & (0x3F >> (size - 1));
    for (std::size_t i = 1; i < size; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return character;
        code = (code << 6) | (next & 0x3F);
    }
    return {code, size};
}

// The text's length in characters, as an entry counts what is typed.
inline std::size_t CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += CharacterAt(text, at).size) ++count;
    return count;
}

// The text's first `limit` characters (0: the whole text): a letter of several bytes is one
// character, never cut in two.
inline std::string WithinCharacters(std::string_view text, std::size_t limit)
{
    std::size_t at = 0;
    for (std::size_t characters = 0; limit != 0 && at < text.size() && characters < limit;
         ++characters)
        at += CharacterAt(text, at).size;
    return std::string(limit == 0 ? text : text.substr(0, at));
}

inline bool Uncarried(const TextCharacter& character, const UncarriedCharacters& uncarried)
{
    const char32_t code = character.code;
    if (uncarried.controls && code < 0x20) return true;
    if (uncarried.del && code == 0x7F) return true;
    if (uncarried.c1Controls && code >= 0x80 && code <= 0x9F) return true;
    if (code >= 0x80 || character.size > 1) return uncarried.nonAscii;
    for (const char* c = uncarried.ascii; *c != '\0'; ++c)
        if (static_cast<char32_t>(static_cast<unsigned char>(*c)) == code) return true;
    return false;
}

// The byte offset of the text's first character it may not hold; npos when it holds none.
inline std::size_t FirstUncarried(std::string_view text, const UncarriedCharacters& uncarried)
{
    for (std::size_t at = 0; at < text.size();) {
        const TextCharacter character = CharacterAt(text, at);
        if (Uncarried(character, uncarried)) return at;
        at += character.size;
    }
    return std::string_view::npos;
}

// The character at `at` as a message names it: "a double quote", "a tab", "the control character
// 0x1B", "the character "é"".
inline std::string NamedCharacter(std::string_view text, std::size_t at)
{
    const TextCharacter character = CharacterAt(text, at);
    switch (character.code) {
        case '"':
            return "a double quote";
        case '\'':
            return "a single quote";
        case '\t':
            return "a tab";
        case '\n':
        case '\r':
            return "a line break";
        default:
            break;
    }
    char code[16];
    if (character.code < 0x20 || character.code == 0x7F) {
        std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(character.code));
        return std::string("the control character ") + code;
    }
    if (character.code >= 0x80 && character.code <= 0x9F) {
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character.code));
        return std::string("the control character ") + code;
    }
    return "the character \"" + std::string(text.substr(at, character.size)) + "\"";
}

// Why the text may not stand in the typed text: "" when it may, else the rule ("the job cannot
// carry a double quote", "the window's entry takes no tab").
inline std::string TypedTextRefusal(const TypedText& typed, std::string_view text)
{
    const std::size_t at = FirstUncarried(text, typed.uncarried);
    if (at == std::string_view::npos) return "";
    const std::string named = NamedCharacter(text, at);
    switch (typed.check) {
        case TypedTextCheck::Entry:
            return "the window's entry takes no " + named.substr(named.find(' ') + 1);
        case TypedTextCheck::Dialog:
            return "the window's dialog takes no " + named.substr(named.find(' ') + 1);
        case TypedTextCheck::Road:
            break;
    }
    return "the job cannot carry " + named;
}

}  // namespace kest::uikit
