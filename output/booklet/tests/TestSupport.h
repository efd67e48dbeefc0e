// Helpers shared by the libbooklet tests: a private directory, a view of the log, a master
// feature list made in the test, DSC jobs built to order, and Ghostscript and psbook runs.
#pragma once

#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>
#include <features/DriverFeature.h>
#include <features/DriverFeatureSet.h>
#include <features/FeatureAPI.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// A directory of its own for the test process, removed at exit.
inline const std::string& TempDir() {
    static char made[] = "/tmp/booklet_tests_XXXXXX";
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

// A DSC job of `pages` pages; page n shows "Pn" and carries the marker "(Pn) pop" so that tests
// can follow it through the imposition.
struct JobShape {
    int pages = 8;
    bool setupPageSize = true;  // "/PageSize [612 792]" in the setup section
    bool pageSetups = true;     // every page opens a "%%BeginPageSetup" section
    bool trailer = true;
    std::string before;  // in front of the "%!PS-Adobe-3.0" line (a PJL header)
    std::string after;   // behind the "%%EOF" line (a PJL trailer)
};

inline std::string MakeJob(const JobShape& shape) {
    std::string job = shape.before;
    job += "%!PS-Adobe-3.0\n%%Pages: " + std::to_string(shape.pages) + "\n%%EndComments\n";
    job += "%%BeginProlog\n/F { /Helvetica findfont 96 scalefont setfont } bind def\n%%EndProlog\n";
    job += "%%BeginSetup\n";
    if (shape.setupPageSize) job += "<< /PageSize [612 792] >> setpagedevice\n";
    job += "%%EndSetup\n";
    for (int page = 1; page <= shape.pages; ++page) {
        const std::string n = std::to_string(page);
        job += "%%Page: " + n + " " + n + "\n";
        if (shape.pageSetups)
            job += "%%BeginPageSetup\n/pgsave save def\n%%EndPageSetup\n";
        else
            job += "/pgsave save def\n";
        job += "(P" + n + ") pop F 100 400 moveto (P" + n + ") show\npgsave restore\nshowpage\n";
    }
    if (shape.trailer) job += "%%Trailer\n";
    job += "%%EOF\n" + shape.after;
    return job;
}

// The source page markers in the order the text carries them.
inline std::vector<int> PageMarkers(std::string_view text) {
    std::vector<int> pages;
    for (std::size_t at = text.find("(P"); at != std::string_view::npos;
         at = text.find("(P", at + 2)) {
        std::size_t end = at + 2;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        if (end > at + 2 && text.substr(end, 5) == ") pop")
            pages.push_back(std::atoi(std::string(text.substr(at + 2, end - at - 2)).c_str()));
    }
    return pages;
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

struct GhostscriptResult {
    int status = -1;
    int pages = 0;
    std::string messages;  // what the interpreter printed besides the page boxes
};

// Renders PostScript with Ghostscript's bounding-box device: one box per output page.
inline GhostscriptResult RenderWithGhostscript(const std::string& postscript,
                                               const std::string& name) {
    const std::string path = WriteFile(name, postscript);
    GhostscriptResult result;
    const std::string output =
        Run("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox '" + path + "'", &result.status);
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("%%BoundingBox:", 0) == 0)
            ++result.pages;
        else if (line.rfind("%%HiResBoundingBox:", 0) != 0)
            result.messages += line + "\n";
    }
    return result;
}

inline bool HaveProgram(const char* name) {
    return std::system((std::string("command -v ") + name + " > /dev/null 2>&1").c_str()) == 0;
}

}  // namespace testsupport
