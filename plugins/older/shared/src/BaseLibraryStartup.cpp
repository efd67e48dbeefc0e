// The base library's start-up steps as every thin line reaches them: by name, in the objects the
// host loaded, at each call.
#include <olderplugin/BaseLibraryStartup.h>

#include <olderplugin/LookUpAtCall.h>

namespace older::baselibrary {

bool LoadQueueSettings()
{
    auto load = BaseLibraryRoutine<void (*)()>("LoadQueueSettings");
    if (load == nullptr) return false;
    load();
    return true;
}

bool SetDriverState(const char* modelName)
{
    auto set = BaseLibraryRoutine<void (*)(const char*)>("SetDriverState");
    if (set == nullptr) return false;
    set(modelName);
    return true;
}

bool UpdateAdvPaperSummary(bool sizeChanged)
{
    auto update = BaseLibraryRoutine<int (*)(bool)>("UpdateAdvPaperSummary");
    if (update == nullptr) return false;
    update(sizeChanged);
    return true;
}

}  // namespace older::baselibrary
