// The base library's start-up steps as every thin line reaches them: by name, in the objects the
// host loaded, at each call.
#include <olderplugin/BaseLibraryStartup.h>

#include <olderplugin/LookUpAtCall.h>

namespace older::baselibrary {

namespace {

template <typename Function>
Function Named(const char* name)
{
    return LookUpAtCall<Function>(name, {2, "OlderPlugin", "The base library has no "});
}

}  // namespace

bool LoadQueueSettings()
{
    auto load = Named<void (*)()>("LoadQueueSettings");
    if (load == nullptr) return false;
    load();
    return true;
}

bool SetDriverState(const char* modelName)
{
    auto set = Named<void (*)(const char*)>("SetDriverState");
    if (set == nullptr) return false;
    set(modelName);
    return true;
}

bool UpdateAdvPaperSummary(bool sizeChanged)
{
    auto update = Named<int (*)(bool)>("UpdateAdvPaperSummary");
    if (update == nullptr) return false;
    update(sizeChanged);
    return true;
}

}  // namespace older::baselibrary
