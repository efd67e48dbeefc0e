// Base64 as the older devices read it: the RFC 4648 alphabet, "=" filling the last group, no
// line breaks.
#pragma once

#include <cstddef>
#include <string>

namespace older {

// The four characters of one group of three bytes.
void base64_encode_triple(const unsigned char triple[3], char result[4]);

// `length` bytes of `input` as Base64 text, at any length.
std::string Base64Text(const unsigned char* input, std::size_t length);

// `length` bytes of `input` as a NUL-terminated text in `output`. False, with nothing written,
// when the text and its NUL would not fit into `outputSize` bytes.
bool base64_encode(const unsigned char* input, std::size_t length, char* output,
                   std::size_t outputSize);

}  // namespace older
