/*
 * Puts the Blowfish cipher behind a numeric mode that decides whether data is copied through or
 * encrypted. Initialization fixes the mode and builds the keyed cipher, so it must succeed before
 * a cipher mode can process non-empty data. Binary data is zero-padded to whole blocks; strings
 * take the same path and travel as hexadecimal text. The list methods apply the single-item
 * methods in order and stop at the first failure.
 */
#include <basekit/EncryptionAPI.h>

#include <basekit/Logging.h>
#include <basekit/Settings.h>

namespace {

constexpr int kPassThroughMode = 2;
constexpr int kPasswordMode = 3;

// The built-in mode-4 password is kept out of the binary's plain strings: each word carries
// one character in its low 8 bits.
constexpr unsigned int kPasswordWords[40] = {
    0x5f5ed066, 0x07d2d641, 0xc9cf6140, 0x97d4a223, 0x94a1744a, 0x426d924f, 0x382afb5e, 0x9637c473,
    0x0a6e9849, 0x4a822846, 0x551fbf26, 0xcc3f5148, 0xf93c3c36, 0xe9ce3f66, 0x3c4b9226, 0xa14f8a4a,
    0x2ea1d038, 0xed3d164b, 0x6f3f8d77, 0xab935373, 0x47f7f245, 0xc38d7664, 0x47587771, 0xeea16c41,
    0x399db861, 0x11b1bd39, 0x7b864d45, 0xf355a426, 0x05d04e44, 0xf6e85865, 0x1ba23550, 0x92574730,
    0x49da786f, 0x03a07d40, 0xaa7eae44, 0x8c4db462, 0x2e869e6c, 0xa9b3b543, 0x39709638, 0x35ed6647,
};

std::string builtInPassword()
{
    std::string password;
    password.reserve(std::size(kPasswordWords));
    for (unsigned int word : kPasswordWords) password += static_cast<char>(word & 0xFF);
    return password;
}

void padToBlock(ByteArray& data)
{
    // Adds just enough zeros to fill the last block: 13 bytes grow to 16, while 16 stay 16. The
    // original length is not recorded anywhere.
    if (data.size() % 8 != 0) data.resize(data.size() + (8 - data.size() % 8), 0);
}

}  // namespace

EncryptionAPI::EncryptionAPI() : mode(kPassThroughMode) {}

EncryptionAPI::~EncryptionAPI() = default;

bool EncryptionAPI::initializeAPI(ByteArray& key, int newMode)
{
    mode = newMode;
    // The old cipher goes first, so after a failed initialization non-empty data is refused in a
    // cipher mode instead of being processed under the previous key.
    cipher.reset();
    if (!usesCipher()) return true;

    std::string password;
    if (mode == kPasswordMode) {
        // The password ends at the first zero byte of the key, because it is taken as a C string.
        password = key.c_str();
    } else {
        // Mode 4: the key is itself wrapped under the mode password.
        Blowfish unwrapper;
        if (!unwrapper.setPassword(
                kest::Setting("BlowfishModePassword", builtInPassword()).c_str())) {
            LogMessage(2, "EncryptionAPI",
                       "initializeAPI: the setting BlowfishModePassword is empty");
            return false;
        }
        // Works on a copy, so the caller's key keeps its wrapped form.
        ByteArray material(key);
        // Padding guarantees whole blocks, so the size check in the following decryptData() cannot
        // fail.
        padToBlock(material);
        unwrapper.decryptData(material);
        // Zero bytes after the unwrapped password fall away here; if the first byte is zero, the
        // password is empty and is refused below.
        password = material.c_str();
    }

    // An empty key would leave the cipher on its public initial tables: refuse it instead of
    // "encrypting" with them.
    auto keyed = std::make_unique<Blowfish>();
    if (!keyed->setPassword(password.c_str())) {
        LogMessage(2, "EncryptionAPI", "initializeAPI: the encryption key is empty");
        return false;
    }
    // Stored only once keyed, so a cipher held by this object has accepted a password.
    cipher = std::move(keyed);
    return true;
}

bool EncryptionAPI::encryptData(const ByteArray& input, ByteArray& output) const
{
    output = input;
    // Empty data succeeds even when no cipher was set up, since there is nothing to encrypt.
    if (!usesCipher() || output.empty()) return true;
    if (!cipher) return false;
    padToBlock(output);
    return cipher->encryptData(output);
}

bool EncryptionAPI::decryptData(const ByteArray& input, ByteArray& output) const
{
    output = input;
    if (!usesCipher() || output.empty()) return true;
    // Encrypted data is whole blocks, so any other size cannot be decrypted. Output is emptied
    // rather than left holding the copied input.
    if (output.size() % 8 != 0) {
        output.clear();
        return false;
    }
    if (!cipher) return false;
    // Zero padding added at encryption is still in the result; a caller that needs the exact
    // length must keep it separately.
    return cipher->decryptData(output);
}

bool EncryptionAPI::encryptString(const std::string& text, std::string& output) const
{
    if (mode == kPassThroughMode) {
        output = text;
        return true;
    }
    if (!usesCipher()) return true;
    ByteArray plain;
    plain = text;
    ByteArray encrypted;
    if (!encryptData(plain, encrypted)) return false;
    // Hex keeps the encrypted bytes printable. A 5-character text is padded to 8 bytes and comes
    // out as 16 digits.
    encrypted.getASCIIHex(output);
    return true;
}

bool EncryptionAPI::decryptString(const std::string& hex, std::string& output) const
{
    if (mode == kPassThroughMode) {
        output = hex;
        return true;
    }
    if (!usesCipher()) return true;
    if (hex.empty()) {
        output.clear();
        return true;
    }
    if (hex.size() % 8 != 0) {
        output.clear();
        return false;
    }
    if (!cipher) return false;
    ByteArray data;
    data.loadASCIIHex(hex);
    // The cipher checks the decoded byte count itself, which also catches text whose decoding
    // stopped early at a bad digit and left a partial block.
    if (!cipher->decryptData(data)) return false;
    // Ends at the first NUL, so the zero padding falls away.
    output = data.c_str();
    return true;
}

bool EncryptionAPI::encryptDataList(const std::vector<ByteArray>& input,
                                    std::vector<ByteArray>& output) const
{
    for (const ByteArray& item : input) {
        ByteArray result;
        if (!encryptData(item, result)) return false;
        // Results are added after whatever output already holds, and those made before a failure
        // stay there.
        output.push_back(result);
    }
    return true;
}

bool EncryptionAPI::decryptDataList(const std::vector<ByteArray>& input,
                                    std::vector<ByteArray>& output) const
{
    // Unlike encryptDataList(), this sizes output to match input and overwrites by index, so
    // earlier entries do not survive.
    output.resize(input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        if (!decryptData(input[i], output[i])) return false;
    }
    return true;
}

bool EncryptionAPI::encryptStringList(const std::vector<std::string>& input,
                                      std::vector<std::string>& output) const
{
    for (const std::string& item : input) {
        std::string result;
        if (!encryptString(item, result)) return false;
        output.push_back(result);
    }
    return true;
}

bool EncryptionAPI::decryptStringList(const std::vector<std::string>& input,
                                      std::vector<std::string>& output) const
{
    for (const std::string& item : input) {
        std::string result;
        if (!decryptString(item, result)) return false;
        // Appends as encryptStringList() does, so a caller reusing a list must clear it first.
        output.push_back(result);
    }
    return true;
}
