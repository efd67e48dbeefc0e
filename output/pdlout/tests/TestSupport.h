// Helpers shared by the libpdlout tests: a private directory for job files and a view of what
// the library logged.
#pragma once

#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace testsupport {

// A directory of its own for the test process, removed at exit.
inline const std::string& TempDir() {
    static char made[] = "/tmp/pdlout_tests_XXXXXX";
    static const std::string* dir = [] {
        if (!mkdtemp(made)) std::abort();
        std::atexit([] { std::system((std::string("rm -rf '") + made + "'").c_str()); });
        return new std::string(made);
    }();
    return *dir;
}

inline std::string WriteFile(const std::string& name, std::string_view bytes) {
    std::string path = TempDir() + "/" + name;
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Everything the library logs (every module, levels 1 to 4) from construction on.
class LogCapture {
  public:
    LogCapture() : start_(ReadFile(Path()).size()) {}

    std::string text() const { return ReadFile(Path()).substr(start_); }

    int count(std::string_view needle) const {
        const std::string all = text();
        int found = 0;
        for (std::size_t at = all.find(needle); at != std::string::npos;
             at = all.find(needle, at + 1))
            ++found;
        return found;
    }

  private:
    static const std::string& Path() {
        static const std::string path = [] {
            std::string file = TempDir() + "/test.log";
            AttributeMap levels;
            levels["Global"] = "4";
            InitializeLogger(file, &levels, nullptr, false);
            return file;
        }();
        return path;
    }

    std::size_t start_;
};

}  // namespace testsupport
