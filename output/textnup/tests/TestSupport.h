// Helpers shared by the libtextnup tests: a private directory, a view of the log, a master feature
// list made in the test, a working directory for the renderer's relative paths, a stand-in for
// a2ps that records how it was run, and Ghostscript page counts.
#pragma once

#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>
#include <features/DriverFeature.h>
#include <features/DriverFeatureSet.h>
#include <features/FeatureAPI.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// A directory of its own for the test process, removed at exit.
inline const std::string& TempDir() {
    static char made[] = "/tmp/textnup_tests_XXXXXX";
    static const std::string* dir = [] {
        if (!mkdtemp(made)) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(made, ignored);
        });
        return new std::string(made);
    }();
    return *dir;
}

inline void WriteFile(const std::string& path, std::string_view bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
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

// Installs a master feature list for as long as it lives (keep it in a named variable).
class FeatureModel {
  public:
    FeatureModel() : set_(std::make_unique<DriverFeatureSet>()) {}
    ~FeatureModel() { kest::InstallMasterFeatureList(nullptr); }

    FeatureModel& intFeature(const std::string& name, int value) {
        add(name, FEATURE_TYPE_INTENTRY)->setFeatureProperty("CurrentIntValue", value);
        return *this;
    }
    FeatureModel& floatFeature(const std::string& name, float value) {
        add(name, FEATURE_TYPE_FLOATENTRY)->setFeatureProperty("CurrentFloatValue", value);
        return *this;
    }
    void install() { kest::InstallMasterFeatureList(std::move(set_)); }

  private:
    DriverFeature* add(const std::string& name, int type) {
        DriverFeature* feature = set_->adopt(std::make_unique<DriverFeature>(name));
        feature->setFeatureProperty("FeatureType", type);
        set_->addFeatureToFeatureSet(feature);
        return feature;
    }

    std::unique_ptr<DriverFeatureSet> set_;
};

// The renderer finds a2ps and its configuration relative to the working directory, as the driver
// runs from its installation directory. Changes into `directory` for as long as it lives.
class WorkingDirectory {
  public:
    explicit WorkingDirectory(const std::string& directory)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::create_directories(directory);
        std::filesystem::current_path(directory);
    }
    ~WorkingDirectory() { std::filesystem::current_path(previous_); }

  private:
    std::filesystem::path previous_;
};

// A stand-in for a2ps at <directory>/bin/bin/a2ps. It appends to <directory>/calls a line with the
// A2PS_CONFIG it was given and a line with its argument vector, each word in brackets; keeps its
// standard input in <directory>/stdin; writes a small PostScript file where -o points; and exits
// with $STANDIN_STATUS. With STANDIN_OUTPUT=none it writes nothing.
inline void InstallA2psStandIn(const std::string& directory) {
    const std::string program = directory + "/bin/bin/a2ps";
    WriteFile(
        program,
        "#!/bin/sh\n"
        "here=\"$(cd \"$(dirname \"$0\")/../..\" && pwd)\"\n"
        "printf 'A2PS_CONFIG=%s\\n' \"${A2PS_CONFIG-unset}\" >> \"$here/calls\"\n"
        "for word in \"$0\" \"$@\"; do printf '[%s]' \"$word\" >> \"$here/calls\"; done\n"
        "printf '\\n' >> \"$here/calls\"\n"
        "out=''\n"
        "previous=''\n"
        "for word in \"$@\"; do [ \"$previous\" = -o ] && out=\"$word\"; previous=\"$word\"; done\n"
        "cat > \"$here/stdin\"\n"
        "printf '%s\\n' \"$out\" > \"$here/output-path\"\n"
        "if [ \"$STANDIN_OUTPUT\" != none ]; then\n"
        "  printf '%%!PS-Adobe-3.0\\n%%%%Pages: 1\\n%%%%EndComments\\n%%%%Page: 1 "
        "1\\nshowpage\\n%%%%EOF\\n' > \"$out\"\n"
        "fi\n"
        "exit \"${STANDIN_STATUS:-0}\"\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    std::filesystem::remove(directory + "/calls");
}

// Runs a command line of the test's own making; its standard output and error together.
inline std::string Run(const std::string& command, int* status = nullptr) {
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
    const int result = pclose(pipe);
    if (status) *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return output;
}

inline bool HaveProgram(const char* name) {
    return std::system((std::string("command -v ") + name + " > /dev/null 2>&1").c_str()) == 0;
}

// The pages Ghostscript renders of a PostScript text; -1 when it reports an error.
inline int GhostscriptPages(const std::string& postscript) {
    const std::string path = TempDir() + "/render.ps";
    WriteFile(path, postscript);
    int status = -1;
    const std::string output =
        Run("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox '" + path + "'", &status);
    if (status != 0 || output.find("Error") != std::string::npos) return -1;
    int pages = 0;
    for (std::size_t at = output.find("%%BoundingBox:"); at != std::string::npos;
         at = output.find("%%BoundingBox:", at + 1))
        ++pages;
    return pages;
}

}  // namespace testsupport
