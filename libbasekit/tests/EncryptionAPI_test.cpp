/*
 * Exercises the byte, string and list calls of EncryptionAPI and how the mode given to
 * initializeAPI changes them. Mode 3 uses the key as the password, and mode 4 first decrypts the
 * key with a password taken from the environment. Mode 2, which a fresh object starts in, passes
 * strings through. Byte results keep their zero padding, while strings travel as hex and come back
 * without it.
 */
#include <basekit/EncryptionAPI.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <basekit/Blowfish.h>
#include <basekit/ByteArray.h>

#include <testsupport/ChildProcess.h>

using kest::test::CaptureLog;

namespace {

// Builds the text from the size, so the zero bytes of the padding stay visible to the comparisons.
std::string bytesText(const ByteArray& bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::size_t>(bytes.size()));
}

ByteArray bytesOf(const std::string& text)
{
    ByteArray bytes;
    bytes = text;
    return bytes;
}

// Puts the object into mode 3. A refusal is recorded as a failure but does not stop the calling
// test.
EncryptionAPI* passwordMode(EncryptionAPI& api, const char* password)
{
    ByteArray key(password);
    EXPECT_TRUE(api.initializeAPI(key, 3));
    return &api;
}

TEST(EncryptionAPI, DataRoundTripsAndIsPaddedToWholeBlocks)
{
    EncryptionAPI api;
    passwordMode(api, "secret");
    // Lengths on and next to the block limits 0, 8 and 16.
    for (std::size_t length : {0u, 1u, 5u, 7u, 8u, 9u, 15u, 16u, 17u}) {
        const std::string plain = std::string("abcdefghijklmnopq").substr(0, length);
        ByteArray encrypted;
        ASSERT_TRUE(api.encryptData(bytesOf(plain), encrypted));
        // Rounds up to whole blocks: 9 gives 16 / 8 * 8 = 16, 8 stays 8, and 0 stays 0.
        const std::size_t padded = (length + 7) / 8 * 8;
        ASSERT_EQ(static_cast<std::size_t>(encrypted.size()), padded) << length;
        // For length 0 both sides would be empty and equal, so the check would fail.
        if (length > 0) {
            EXPECT_NE(bytesText(encrypted).substr(0, length), plain);
        }

        ByteArray decrypted;
        ASSERT_TRUE(api.decryptData(encrypted, decrypted));
        // The padding is not removed: 5 characters come back as 8 bytes, the last three zero. A
        // caller that needs the exact length has to keep it.
        EXPECT_EQ(bytesText(decrypted), plain + std::string(padded - length, '\0')) << length;
    }
    ByteArray output("stale");
    EXPECT_FALSE(api.decryptData(bytesOf("12345"), output));
    EXPECT_TRUE(output.empty());
}

TEST(EncryptionAPI, StringsTravelAsUpperCaseHex)
{
    EncryptionAPI api;
    passwordMode(api, "secret");
    std::string hex;
    // Ten characters are padded to 16 bytes, and two digits per byte make 32.
    ASSERT_TRUE(api.encryptString("ten chars!", hex));
    ASSERT_EQ(hex.size(), 32u);
    EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    std::string text;
    ASSERT_TRUE(api.decryptString(hex, text));
    EXPECT_EQ(text, "ten chars!");

    text = "stale";
    // This refusal clears the output, while the one for eight digits below leaves it alone. The
    // return value, not the text, tells a caller whether it worked.
    EXPECT_FALSE(api.decryptString("0123456789AB", text));  // 12 digits: not whole blocks
    EXPECT_EQ(text, "");
    text = "stale";
    EXPECT_TRUE(api.decryptString("", text));
    EXPECT_EQ(text, "");
    // Eight digits are four bytes, which the cipher refuses; the output stays.
    text = "stale";
    EXPECT_FALSE(api.decryptString("01234567", text));
    EXPECT_EQ(text, "stale");
}

TEST(EncryptionAPI, PassThroughAndUnknownModes)
{
    EncryptionAPI fresh;  // mode 2 until initialised
    std::string out;
    ASSERT_TRUE(fresh.encryptString("plain", out));
    EXPECT_EQ(out, "plain");

    EncryptionAPI unknown;
    ByteArray key("ignored");
    // A mode the class does not know is still accepted. String calls then report success without
    // writing, and encryptData copies its input.
    ASSERT_TRUE(unknown.initializeAPI(key, 7));
    out = "untouched";
    EXPECT_TRUE(unknown.encryptString("plain", out));
    EXPECT_EQ(out, "untouched");
    EXPECT_TRUE(unknown.decryptString("plain", out));
    EXPECT_EQ(out, "untouched");
    ByteArray copied;
    EXPECT_TRUE(unknown.encryptData(bytesOf("abc"), copied));
    EXPECT_EQ(bytesText(copied), "abc");

    // A second initialisation replaces the mode.
    ASSERT_TRUE(unknown.initializeAPI(key, 2));
    EXPECT_TRUE(unknown.encryptString("plain", out));
    EXPECT_EQ(out, "plain");
}

TEST(EncryptionAPI, ModeFourUnwrapsItsKeyWithTheConfiguredPassword)
{
    ::setenv("KEST_BlowfishModePassword", "unwrapping password", 1);
    Blowfish wrapper;
    ASSERT_TRUE(wrapper.setPassword("unwrapping password"));
    ByteArray material("inner key");  // 9 bytes; the facade pads them as it unwraps
    // Fills the 9 bytes up to 16 with zeros, since the cipher takes whole blocks.
    material.resize(16L, 0);
    ASSERT_TRUE(wrapper.encryptData(material));

    EncryptionAPI wrapped;
    // The variable is removed straight after this call and the later encryption still matches, so
    // the password is needed at initialisation and not afterwards.
    ASSERT_TRUE(wrapped.initializeAPI(material, 4));
    ::unsetenv("KEST_BlowfishModePassword");
    EncryptionAPI direct;
    passwordMode(direct, "inner key");

    std::string viaWrapped;
    std::string viaDirect;
    ASSERT_TRUE(wrapped.encryptString("same text", viaWrapped));
    ASSERT_TRUE(direct.encryptString("same text", viaDirect));
    // Equal output means that the unwrapped key acts exactly like "inner key", so the zeros added
    // before wrapping are no part of it.
    EXPECT_EQ(viaWrapped, viaDirect);
    std::string back;
    ASSERT_TRUE(wrapped.decryptString(viaWrapped, back));
    EXPECT_EQ(back, "same text");

    // The built-in default works too.
    EncryptionAPI builtIn;
    ByteArray someMaterial("any material");
    // The variable is unset by now. The 12 bytes are no whole number of blocks and are accepted
    // all the same.
    EXPECT_TRUE(builtIn.initializeAPI(someMaterial, 4));
}

TEST(EncryptionAPI, AnEmptyKeyIsRefusedRatherThanUsedUnkeyed)
{
    EncryptionAPI api;
    ByteArray empty;
    EXPECT_FALSE(api.initializeAPI(empty, 3));
    ByteArray output;
    // After the refusal the calls fail; they do not fall back to the pass-through of a fresh
    // object.
    EXPECT_FALSE(api.encryptData(bytesOf("data"), output));
    std::string text;
    EXPECT_FALSE(api.encryptString("data", text));

    const std::string log = CaptureLog([] {
        EncryptionAPI other;
        ByteArray none;
        other.initializeAPI(none, 3);
    });
    EXPECT_NE(log.find(" - ERROR/EncryptionAPI:  initializeAPI: the encryption key is empty\n"),
              std::string::npos);
}

TEST(EncryptionAPI, ListsStopAtTheFirstFailure)
{
    EncryptionAPI api;
    passwordMode(api, "secret");

    std::vector<std::string> hexes{"kept"};
    ASSERT_TRUE(api.encryptStringList({"one", "two"}, hexes));
    ASSERT_EQ(hexes.size(), 3u);  // appended after what was there
    std::vector<std::string> texts;
    ASSERT_TRUE(api.decryptStringList({hexes[1], hexes[2]}, texts));
    EXPECT_EQ(texts, (std::vector<std::string>{"one", "two"}));

    std::vector<ByteArray> blocks;
    ASSERT_TRUE(api.encryptDataList({bytesOf("first"), bytesOf("second")}, blocks));
    ASSERT_EQ(blocks.size(), 2u);
    std::vector<ByteArray> plain;
    // The second entry has three bytes and is refused. The third is valid but is not reached, so
    // its place in the output stays empty.
    EXPECT_FALSE(api.decryptDataList({blocks[0], bytesOf("odd"), blocks[1]}, plain));
    ASSERT_EQ(plain.size(), 3u);  // resized to the input first
    EXPECT_EQ(bytesText(plain[0]), std::string("first\0\0\0", 8));
    EXPECT_TRUE(plain[1].empty());
    EXPECT_TRUE(plain[2].empty());
}

}  // namespace
