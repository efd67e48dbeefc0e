// Shared by the plugin's unit tests: reading what the plugin logged, a small model loaded as the
// master feature list, and a scratch folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kest::test {

// Starts the logger once for the test program (every module at level 4) and reads the lines
// logged since the capture was made or last taken, each without its time prefix, e.g.
// "ERROR/ProductPlugin:  text".
class LogCapture {
public:
    LogCapture();
    std::vector<std::string> take();
    // True when a line taken now contains text (the lines are consumed).
    bool contains(const std::string& text);

private:
    std::size_t offset_;
};

// A model with every feature the plugin's entry and print path read; its update callback does
// nothing.
extern const char* const kPluginModel;

// Loads the feature XML as the master list (through the component director) and points
// pMasterFeatureList at it. False when the document is refused.
bool LoadModel(const std::string& featureXML = kPluginModel);

// A fresh folder under the system's temporary folder, removed with the object.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& relative, const std::string& text) const;
    std::string read(const std::string& relative) const;

private:
    std::filesystem::path path_;
};

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name_;
    bool had_ = false;
    std::string old_;
};

}  // namespace kest::test
