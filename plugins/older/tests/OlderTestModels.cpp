/*
 * Looks up the program's test models by name or profile, swaps a model's documents into the
 * exported document variables for a scope, and reads text data out of a plugin opened on its own.
 * The swap works on variables shared by the whole process, so overlapping scopes must end in
 * reverse order of their start.
 */
#include "OlderTestModels.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// The exported names of the program's first model (its generated document names).
namespace olderdocs {
extern const OlderExportedDocument kExportedDocuments[];
extern const std::size_t kExportedDocumentCount;
}  // namespace olderdocs

namespace {

std::span<const OlderExportedDocument> ExportedNames()
{
    return {olderdocs::kExportedDocuments, olderdocs::kExportedDocumentCount};
}

}  // namespace

const OlderTestModel* FindOlderTestModel(std::string_view name)
{
    for (const OlderTestModel& model : OlderTestModels()) {
        if (name == model.name) return &model;
    }
    return nullptr;
}

const OlderTestModel& OlderTestModelNamed(std::string_view name)
{
    const OlderTestModel* model = FindOlderTestModel(name);
    if (model == nullptr) {
        std::fprintf(stderr, "the test program has no model %.*s\n", static_cast<int>(name.size()),
                     name.data());
        std::abort();
    }
    return *model;
}

// Compares addresses, so a copy of a profile finds nothing.
const OlderTestModel* FindOlderTestModel(const OlderModelProfile& profile)
{
    for (const OlderTestModel& model : OlderTestModels()) {
        if (model.profile == &profile) return &model;
    }
    return nullptr;
}

ScopedModelDocuments::ScopedModelDocuments(const OlderModelProfile& profile)
{
    const OlderTestModel* model = FindOlderTestModel(profile);
    if (model == nullptr) return;
    // All the old pointers are saved before the first is overwritten, in table order, which the
    // destructor relies on to put each one back.
    for (const OlderExportedDocument& name : ExportedNames()) saved_.push_back(*name.variable);
    for (const OlderExportedDocument& name : ExportedNames()) {
        *name.variable = nullptr;
        for (const OlderDocument& document : model->documents) {
            if (std::strcmp(document.name, name.name) == 0) *name.variable = *document.text;
        }
    }
}

// Goes through the profile, so of two models sharing one, the first in the table supplies the
// documents.
ScopedModelDocuments::ScopedModelDocuments(const OlderTestModel& model)
    : ScopedModelDocuments(*model.profile)
{}

ScopedModelDocuments::~ScopedModelDocuments()
{
    // Nothing was saved when the profile had no model; without this return the loop would index an
    // empty vector.
    if (saved_.empty()) return;
    std::size_t k = 0;
    for (const OlderExportedDocument& name : ExportedNames()) *name.variable = saved_[k++];
}

LoadedPlugin::LoadedPlugin(const char* path)
    // Lazily bound: the plugin's calls into the main program are never made here.
    : handle_(dlopen(path, RTLD_LAZY | RTLD_LOCAL))
{}

LoadedPlugin::~LoadedPlugin()
{
    if (handle_ != nullptr) dlclose(handle_);
}

std::string LoadedPlugin::text(const char* name) const
{
    // dlsym gives the address of the exported pointer variable, hence the extra dereference; a
    // failed load, an unknown name and a null pointer all read as "(missing)".
    const auto* datum =
        handle_ == nullptr ? nullptr : static_cast<const char* const*>(dlsym(handle_, name));
    return datum == nullptr || *datum == nullptr ? "(missing)" : *datum;
}
