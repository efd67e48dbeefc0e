/*
 * Checks the Blowfish class against published vectors, against OpenSSL's BF-ECB on pseudo-random
 * keys and data, and on input that it has to refuse. Data travels in a ByteArray that encryptData
 * and decryptData change in place, so a test that needs the ciphertext later copies it before
 * decrypting. A password is set before data is processed, and it is passed as a C string, which
 * ends at the first zero byte.
 */
#include <basekit/Blowfish.h>

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <basekit/ByteArray.h>

#include <testsupport/ChildProcess.h>

using kest::test::CaptureLog;

namespace {

// loadASCIIHex stops at the first pair that does not convert, so a mistyped digit in a vector
// gives shorter data here, not an error.
ByteArray fromHex(const char* hex)
{
    ByteArray bytes;
    bytes.loadASCIIHex(std::string(hex));
    return bytes;
}

std::string toHex(const ByteArray& bytes)
{
    std::string hex;
    bytes.getASCIIHex(hex);
    return hex;
}

// The published Blowfish ECB vectors whose keys hold no NUL byte.
TEST(Blowfish, MatchesThePublishedTestVectors)
{
    const struct {
        const char* key;
        const char* plain;
        const char* cipher;
    } vectors[] = {
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
        {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
        {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
        {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
        {"07A1133E4A0B2686", "0248D43806F67172", "1730E5778BEA1DA4"},
        {"3849674C2602319E", "51454B582DDF440A", "A25E7856CF2651EB"},
        {"04B915BA43FEB5B6", "42FD443059577FA2", "353882B109CE8F1A"},
    };
    for (const auto& v : vectors) {
        Blowfish cipher;
        ByteArray key = fromHex(v.key);
        // No length goes with the key: "1111111111111111" becomes eight bytes of 0x11, and the
        // terminator after them ends the key.
        ASSERT_TRUE(cipher.setPassword(key.c_str()));
        ByteArray data = fromHex(v.plain);
        ASSERT_TRUE(cipher.encryptData(data));
        EXPECT_EQ(toHex(data), v.cipher) << "key " << v.key;
        // Works on the ciphertext that encryptData left in data, under the same key schedule, so
        // the plain text has to come back.
        ASSERT_TRUE(cipher.decryptData(data));
        EXPECT_EQ(toHex(data), v.plain) << "key " << v.key;
    }
}

// An independent reference for BF-ECB. The constructor loads the legacy provider, where OpenSSL 3
// keeps Blowfish, and then the default one by name, because loading a provider explicitly stops
// the default from being loaded by itself. The object owns all three handles until it is
// destroyed.
class OpenSSLBlowfish {
  public:
    OpenSSLBlowfish()
    {
        legacy_ = OSSL_PROVIDER_load(nullptr, "legacy");
        default_ = OSSL_PROVIDER_load(nullptr, "default");
        cipher_ = EVP_CIPHER_fetch(nullptr, "BF-ECB", nullptr);
    }
    ~OpenSSLBlowfish()
    {
        // The cipher was fetched from a provider, so it is released before the providers are
        // unloaded. EVP_CIPHER_free accepts null, which covers a failed fetch.
        EVP_CIPHER_free(cipher_);
        if (default_ != nullptr) OSSL_PROVIDER_unload(default_);
        if (legacy_ != nullptr) OSSL_PROVIDER_unload(legacy_);
    }
    // Has to be true before run is called, since run hands cipher_ to OpenSSL unchecked.
    bool available() const { return cipher_ != nullptr; }

    std::vector<unsigned char> run(bool encrypt, const std::string& key,
                                   const std::vector<unsigned char>& input) const
    {
        EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
        // Leaves room for one extra block, the margin EVP_CipherUpdate may ask for. With 16 bytes
        // of input the buffer has 24, and the resize at the end cuts it back to the bytes written.
        std::vector<unsigned char> output(input.size() + 8);
        int written = 0;
        int last = 0;
        // The order matters: the first init selects the cipher without a key, then the key length
        // is set, and the second init supplies the key. Supplying the key first would read it at
        // the cipher's default length. Padding is turned off so that whole blocks give output of
        // the same length as the input. The chain stops at the first call that fails.
        bool ok =
            EVP_CipherInit_ex(context, cipher_, nullptr, nullptr, nullptr, encrypt ? 1 : 0) == 1 &&
            EVP_CIPHER_CTX_set_key_length(context, static_cast<int>(key.size())) == 1 &&
            EVP_CipherInit_ex(context, nullptr, nullptr,
                              reinterpret_cast<const unsigned char*>(key.data()), nullptr,
                              encrypt ? 1 : 0) == 1 &&
            EVP_CIPHER_CTX_set_padding(context, 0) == 1 &&
            EVP_CipherUpdate(context, output.data(), &written, input.data(),
                             static_cast<int>(input.size())) == 1 &&
            EVP_CipherFinal_ex(context, output.data() + written, &last) == 1;
        EVP_CIPHER_CTX_free(context);
        // ASSERT_TRUE returns without a value, so it cannot be used in a function that returns a
        // vector.
        EXPECT_TRUE(ok);
        output.resize(static_cast<std::size_t>(written + last));
        return output;
    }

  private:
    OSSL_PROVIDER* legacy_ = nullptr;
    OSSL_PROVIDER* default_ = nullptr;
    EVP_CIPHER* cipher_ = nullptr;
};

TEST(Blowfish, MatchesOpenSSLOnRandomKeysAndData)
{
    const OpenSSLBlowfish reference;
    ASSERT_TRUE(reference.available()) << "OpenSSL's legacy provider offers no BF-ECB";
    // The fixed seed repeats the same keys and data on each run of the same build, so a failing
    // round can be reproduced.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> keyByte(1, 255);  // the key is a C text: no NUL
    std::uniform_int_distribution<int> dataByte(0, 255);
    // 1 to 56 bytes is 8 to 448 bits, the whole range of Blowfish key sizes.
    std::uniform_int_distribution<int> keyLength(1, 56);
    std::uniform_int_distribution<int> blocks(1, 16);

    for (int round = 0; round < 200; ++round) {
        std::string key(static_cast<std::size_t>(keyLength(random)), '\0');
        for (char& c : key) c = static_cast<char>(keyByte(random));
        // A multiple of 8, from 8 to 128 bytes, because partial blocks are refused.
        std::vector<unsigned char> plain(static_cast<std::size_t>(8 * blocks(random)));
        for (unsigned char& b : plain) b = static_cast<unsigned char>(dataByte(random));

        Blowfish cipher;
        ASSERT_TRUE(cipher.setPassword(key.c_str()));
        ByteArray data;
        data.assign(plain.data(), static_cast<long>(plain.size()));
        ASSERT_TRUE(cipher.encryptData(data));
        // Copied now because decryptData overwrites data, while the reference still has to decrypt
        // the ciphertext below.
        const std::vector<unsigned char> encrypted(data.data(), data.data() + data.size());
        ASSERT_EQ(encrypted, reference.run(true, key, plain)) << "round " << round;

        ASSERT_TRUE(cipher.decryptData(data));
        EXPECT_EQ(std::vector<unsigned char>(data.data(), data.data() + data.size()), plain);
        EXPECT_EQ(reference.run(false, key, encrypted), plain);
    }
}

TEST(Blowfish, RefusesPartialBlocksAndEmptyPasswords)
{
    Blowfish cipher;
    ASSERT_TRUE(cipher.setPassword("first key"));
    EXPECT_FALSE(cipher.setPassword(""));
    EXPECT_FALSE(cipher.setPassword(nullptr));

    // The schedule of "first key" is still in force.
    Blowfish reference;
    // Set once and never given a refused password, so its ciphertext shows what an undisturbed
    // schedule produces.
    reference.setPassword("first key");
    ByteArray expected = fromHex("0011223344556677");
    reference.encryptData(expected);

    ByteArray data = fromHex("0011223344556677");
    ASSERT_TRUE(cipher.encryptData(data));
    EXPECT_EQ(toHex(data), toHex(expected));

    // Seven bytes, one short of a block. Both calls have to return false and leave the bytes as
    // they were.
    ByteArray partial = fromHex("00112233445566");
    EXPECT_FALSE(cipher.encryptData(partial));
    EXPECT_FALSE(cipher.decryptData(partial));
    EXPECT_EQ(toHex(partial), "00112233445566");

    // Repeats the two refused calls to collect their messages. The texts are compared literally,
    // level and module name included, so rewording either message means changing this test too.
    const std::string log = CaptureLog([&] {
        cipher.encryptData(partial);
        cipher.decryptData(partial);
    });
    EXPECT_NE(
        log.find(" - FATAL/Encrptyion:  Blowfish requires the input to be a multiple of 8 bytes "
                 "(64 bits) to work.\n"),
        std::string::npos);
    EXPECT_NE(
        log.find(" - ERROR/Blowfish::decryptData():  Blowfish requires the input to be a multiple "
                 "of 8 bytes (64 bits) to work.\n"),
        std::string::npos);
}

}  // namespace
