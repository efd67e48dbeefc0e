#pragma once

#include <memory>
#include <string>
#include <vector>

#include <basekit/Blowfish.h>
#include <basekit/ByteArray.h>

// Chooses by mode whether data passes unchanged (mode 2 and unknown modes) or goes through
// Blowfish (3: the key is the password; 4: the key is first decrypted with the library's
// password, the setting "BlowfishModePassword"). Data is padded with zero bytes to whole
// blocks before encrypting; encrypted texts travel as upper-case hexadecimal.
class EncryptionAPI {
  public:
    EncryptionAPI();
    ~EncryptionAPI();
    EncryptionAPI(const EncryptionAPI&) = delete;
    EncryptionAPI& operator=(const EncryptionAPI&) = delete;

    // False when mode 3 or 4 yields an empty password; the facade then refuses to encrypt.
    bool initializeAPI(ByteArray& key, int mode);

    bool encryptData(const ByteArray& input, ByteArray& output) const;
    bool decryptData(const ByteArray& input, ByteArray& output) const;
    bool encryptString(const std::string& text, std::string& output) const;
    bool decryptString(const std::string& hex, std::string& output) const;

    // In input order, stopping with false at the first element that fails.
    bool encryptDataList(const std::vector<ByteArray>& input, std::vector<ByteArray>& output) const;
    bool decryptDataList(const std::vector<ByteArray>& input, std::vector<ByteArray>& output) const;
    bool encryptStringList(const std::vector<std::string>& input,
                           std::vector<std::string>& output) const;
    bool decryptStringList(const std::vector<std::string>& input,
                           std::vector<std::string>& output) const;

  private:
    bool usesCipher() const { return mode == 3 || mode == 4; }

    int mode;
    std::unique_ptr<Blowfish> cipher;
};
