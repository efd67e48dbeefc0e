/*
 * Gives a test its own directory under /tmp with a log inside, removes both when the object goes
 * out of scope, and turns hex text into key bytes.
 */
#pragma once

// A scratch directory with a log file, and the key the tests build their databases with.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <basekit/AttributeMap.h>
#include <basekit/ByteArray.h>
#include <basekit/Logging.h>

class ScratchDir {
  public:
    ScratchDir()
    {
        // mkdtemp writes the unique name into its argument, so this must be a writable array.
        char pattern[] = "/tmp/dbkit_test_XXXXXX";
        path = mkdtemp(pattern);
        AttributeMap levels;
        levels["Global"] = "4";
        InitializeLogger(path / "test.log", &levels, nullptr, false);
    }
    ~ScratchDir()
    {
        // The logger stops first because its file lies in the directory being deleted.
        TerminateLogger();
        std::filesystem::remove_all(path);
    }
    std::string log() const { return read(path / "test.log"); }
    static std::string read(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    std::filesystem::path path;
};

// The default's 48 hex digits make 24 bytes.
inline ByteArray testKey(const char* hex = "000102030405060708090A0B0C0D0E0F1011121314151617")
{
    ByteArray key;
    key.loadASCIIHex(std::string(hex));
    return key;
}
