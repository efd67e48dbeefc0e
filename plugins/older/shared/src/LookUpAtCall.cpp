/*
 * Resolves a symbol by name in the process's global scope at each call, keeping nothing between
 * calls; a null result is logged and still returned.
 */
#include "olderplugin/LookUpAtCall.h"

#include <basekit/Logging.h>

#include <dlfcn.h>

#include <string>

namespace older {

void LogAbsentName(const char* name, const AbsentNameLog& absent)
{
    LogMessage(absent.level, absent.module,
               (std::string(absent.before) + name + absent.after).c_str());
}

void* LookUpAtCall(const char* name, const AbsentNameLog& absent)
{
    void* address = dlsym(RTLD_DEFAULT, name);
    if (address == nullptr) LogAbsentName(name, absent);
    return address;
}

}  // namespace older
