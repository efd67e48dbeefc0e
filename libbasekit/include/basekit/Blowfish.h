#pragma once

#include <cstdint>

class ByteArray;

// The Blowfish block cipher (64-bit blocks, 16 rounds) working in place on whole 8-byte
// blocks, each block on its own (no chaining). Each block is two big-endian 32-bit halves,
// left half first.
class Blowfish {
  public:
    using Word = std::uint32_t;

    Blowfish();
    // Returns to the initial tables so that no key-dependent state stays in memory.
    ~Blowfish();
    Blowfish(const Blowfish&) = delete;
    Blowfish& operator=(const Blowfish&) = delete;

    // P-array and S-boxes back to their initial values (the fractional hex digits of pi).
    void reset();
    // Keys the cipher with the bytes of the C text up to its NUL. A null or empty text
    // changes nothing and gives false.
    bool setPassword(const char* password);
    // The key schedule over the C text's bytes; an empty text changes nothing.
    void generateSubKeys(const char* key);

    void BF_En(Word* left, Word* right) const;
    void BF_De(Word* left, Word* right) const;

    // Encrypts every block in place; false (data unchanged) when the size is not a multiple of 8.
    bool encryptData(ByteArray& data) const;
    bool decryptData(ByteArray& data) const;

  private:
    // Defined here so that the rounds inline it: a call that may be interposed would not be.
    Word F(Word x) const
    {
        return ((S[0][x >> 24] + S[1][(x >> 16) & 0xFF]) ^ S[2][(x >> 8) & 0xFF]) + S[3][x & 0xFF];
    }

    Word P[18];
    Word S[4][256];
};
