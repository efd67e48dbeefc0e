#include <olderplugin/Base64.h>

namespace older {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

void base64_encode_triple(const unsigned char triple[3], char result[4])
{
    const unsigned long group = (static_cast<unsigned long>(triple[0]) << 16) |
                                (static_cast<unsigned long>(triple[1]) << 8) | triple[2];
    for (int i = 0; i < 4; ++i) result[i] = kAlphabet[(group >> (18 - 6 * i)) & 0x3f];
}

std::string Base64Text(const unsigned char* input, std::size_t length)
{
    std::string text;
    text.reserve((length + 2) / 3 * 4);
    for (std::size_t at = 0; at < length; at += 3) {
        const std::size_t taken = length - at < 3 ? length - at : 3;
        unsigned char triple[3] = {0, 0, 0};
        for (std::size_t i = 0; i < taken; ++i) triple[i] = input[at + i];
        char group[4];
        base64_encode_triple(triple, group);
        // One byte short of a group fills one character, two bytes short two.
        for (std::size_t i = taken + 1; i < 4; ++i) group[i] = '=';
        text.append(group, 4);
    }
    return text;
}

bool base64_encode(const unsigned char* input, std::size_t length, char* output,
                   std::size_t outputSize)
{
    const std::size_t groups = (length + 2) / 3;
    if (output == nullptr || outputSize == 0 || groups > (outputSize - 1) / 4) return false;
    if (input == nullptr && length > 0) return false;
    const std::string text = Base64Text(input, length);
    text.copy(output, text.size());
    output[text.size()] = '\0';
    return true;
}

}  // namespace older
