/*
 * Turns bytes into Base64 text by way of kest::Base64Text, as a new string, into a caller's buffer
 * or one triple at a time.
 */
#include <olderplugin/Base64.h>

#include <basekit/PassCodeScrambler.h>

#include <string_view>

namespace older {

void base64_encode_triple(const unsigned char triple[3], char result[4])
{
    const std::string group =
        kest::Base64Text(std::string_view(reinterpret_cast<const char*>(triple), 3));
    // Four characters go out with no closing zero.
    group.copy(result, 4);
}

std::string Base64Text(const unsigned char* input, std::size_t length)
{
    return kest::Base64Text(std::string_view(reinterpret_cast<const char*>(input), length));
}

bool base64_encode(const unsigned char* input, std::size_t length, char* output,
                   std::size_t outputSize)
{
    // Three bytes or fewer make four characters: 4 bytes give 2 groups, so outputSize must be at
    // least 9. Dividing the size keeps groups * 4 from overflowing.
    const std::size_t groups = (length + 2) / 3;
    if (output == nullptr || outputSize == 0 || groups > (outputSize - 1) / 4) return false;
    if (input == nullptr && length > 0) return false;
    const std::string text = length > 0 ? Base64Text(input, length) : std::string();
    text.copy(output, text.size());
    output[text.size()] = '\0';
    return true;
}

}  // namespace older
