#pragma once
// The models a line's test program holds. Each program links one table of them (the files of
// tests/models/) and the exported document names of its first model; a test of another model
// points those names at its own documents, as that model's plugin would carry them.
#include <olderplugin/OlderDocuments.h>
#include <olderplugin/OlderModelProfile.h>

#include <cstddef>
#include <span>
#include <string>
#include <vector>

struct OlderTestModel {
    const char* name;
    const OlderModelProfile* profile;
    std::span<const OlderDocument> documents;
    // Clears what the model's services keep for the process (null: nothing to clear).
    void (*resetState)() = nullptr;
    // What the build made of the model: its export table with its bases' rows resolved, its
    // import table and its plugin (<MODEL>_EXPORTS, <MODEL>_IMPORTS, <MODEL>_PLUGIN, which only
    // the models file is given).
    const char* exports = nullptr;
    const char* imports = nullptr;
    const char* plugin = nullptr;
};

// The program's models, its first model first (tests/models/<Program>Models.cpp).
std::span<const OlderTestModel> OlderTestModels();

// The program's model of that name, or of that profile; null when the program has none.
const OlderTestModel* FindOlderTestModel(std::string_view name);
// The program's model of that name, which it must have (the process ends when it does not).
const OlderTestModel& OlderTestModelNamed(std::string_view name);
const OlderTestModel* FindOlderTestModel(const OlderModelProfile& profile);

// The model's documents under the exported names while it lives (names the model lacks read as
// null); the documents before it come back when it ends. A profile the program holds no model of
// leaves the names as they are.
class ScopedModelDocuments {
  public:
    explicit ScopedModelDocuments(const OlderTestModel& model);
    explicit ScopedModelDocuments(const OlderModelProfile& profile);
    ~ScopedModelDocuments();
    ScopedModelDocuments(const ScopedModelDocuments&) = delete;
    ScopedModelDocuments& operator=(const ScopedModelDocuments&) = delete;

  private:
    std::vector<const char*> saved_;
};

// The text an exported datum of the staged plugin holds right after the plugin is loaded (before
// its entry runs): the plugin is opened on its own, apart from the program's objects. Empty
// optional when the plugin or the datum cannot be found.
class LoadedPlugin {
  public:
    explicit LoadedPlugin(const char* path);
    ~LoadedPlugin();
    LoadedPlugin(const LoadedPlugin&) = delete;
    LoadedPlugin& operator=(const LoadedPlugin&) = delete;
    bool loaded() const { return handle_ != nullptr; }
    // The exported text datum of that name ("(missing)" when the plugin has none).
    std::string text(const char* name) const;

  private:
    void* handle_ = nullptr;
};

// The rows of a parameterised test: the program's models that pass the filter.
template <typename Filter>
std::vector<const OlderTestModel*> OlderTestModelsWhere(Filter filter)
{
    std::vector<const OlderTestModel*> rows;
    for (const OlderTestModel& model : OlderTestModels()) {
        if (filter(model)) rows.push_back(&model);
    }
    return rows;
}
