/*
 * Encrypts and decrypts a byte buffer in place with the Blowfish cipher, one 8-byte block at a
 * time. Setting a password restores the initial tables and mixes the key into them; the data
 * methods then only read those tables while running the rounds. A password must therefore be
 * accepted before data is processed, and a new one fully replaces the old key.
 */
#include <basekit/Blowfish.h>

#include <cstring>

#include <basekit/ByteArray.h>
#include <basekit/Logging.h>

namespace {

#include "BlowfishTables.inc"

constexpr int kRounds = 16;
constexpr const char* kSizeError =
    "Blowfish requires the input to be a multiple of 8 bytes (64 bits) to work.";

}  // namespace

Blowfish::Blowfish()
{
    reset();
}

Blowfish::~Blowfish()
{
    reset();
    // Keeps the compiler from dropping the stores above as dead.
    asm volatile("" : : "r"(this) : "memory");
}

void Blowfish::reset()
{
    std::memcpy(P, kInitialP, sizeof P);
    std::memcpy(S, kInitialS, sizeof S);
}

bool Blowfish::setPassword(const char* password)
{
    // A refused password leaves the tables untouched, so an earlier key stays in force.
    if (password == nullptr || *password == '\0') return false;
    // The key is XORed into P, so without this step a second password would mix with the first.
    reset();
    generateSubKeys(password);
    return true;
}

void Blowfish::generateSubKeys(const char* key)
{
    if (key == nullptr) return;
    const std::size_t keyLength = std::strlen(key);
    if (keyLength == 0) return;

    std::size_t next = 0;
    for (Word& word : P) {
        Word data = 0;
        for (int k = 0; k < 4; ++k) {
            // The key repeats until P is covered: "abc" gives the words abca, bcab, cabc. The
            // unsigned cast stops a byte above 0x7F from sign-extending over the bytes gathered
            // before it.
            data = (data << 8) | static_cast<unsigned char>(key[next]);
            next = (next + 1) % keyLength;
        }
        word ^= data;
    }

    Word left = 0;
    Word right = 0;
    for (int i = 0; i < 18; i += 2) {
        // Each call already uses the entries replaced so far, and left and right carry on into the
        // S loop, so the fill order is part of the cipher.
        BF_En(&left, &right);
        P[i] = left;
        P[i + 1] = right;
    }
    for (auto& box : S) {
        for (int i = 0; i < 256; i += 2) {
            BF_En(&left, &right);
            box[i] = left;
            box[i + 1] = right;
        }
    }
}

void Blowfish::BF_En(Word* left, Word* right) const
{
    Word l = *left;
    Word r = *right;
    for (int i = 0; i < kRounds; i += 2) {
        l ^= P[i];
        r ^= F(l);
        r ^= P[i + 1];
        l ^= F(r);
    }
    *left = r ^ P[kRounds + 1];
    *right = l ^ P[kRounds];
}

void Blowfish::BF_De(Word* left, Word* right) const
{
    Word l = *left;
    Word r = *right;
    // P runs backwards here, from 17 down to 2, leaving entries 1 and 0 for the final step.
    for (int i = kRounds + 1; i > 1; i -= 2) {
        l ^= P[i];
        r ^= F(l);
        r ^= P[i - 1];
        l ^= F(r);
    }
    *left = r ^ P[0];
    *right = l ^ P[1];
}

bool Blowfish::encryptData(ByteArray& data) const
{
    if (data.size() % 8 != 0) {
        LogMessage(1, "Encrptyion", kSizeError);
        return false;
    }
    for (int position = 0; position < data.size(); position += 8) {
        Word left = data.at(position);
        Word right = data.at(position + 4);
        BF_En(&left, &right);
        data.assign(position, left);
        data.assign(position + 4, right);
    }
    return true;
}

bool Blowfish::decryptData(ByteArray& data) const
{
    if (data.size() % 8 != 0) {
        LogMessage(2, "Blowfish::decryptData()", kSizeError);
        return false;
    }
    for (int position = 0; position < data.size(); position += 8) {
        Word left = data.at(position);
        Word right = data.at(position + 4);
        BF_De(&left, &right);
        data.assign(position, left);
        data.assign(position + 4, right);
    }
    return true;
}
