// Routine look-up for targets that load feature XML from the fuzzer. The model data names the
// routines it binds (update callback, ticket loader, PJL/PS/ticket routines) and the feature
// library finds them by symbol name over the whole process. A fuzzer that guesses "abort" or the
// name of its own entry point would make the harness, not the library, fail, so this definition
// takes the place of the foundation library's FetchSymbol in the fuzz programs (Routines.h says
// what resolves).
//
// One routine stands in for every other role: the roles' signatures differ and the fuzzer may
// name it in any of them. Like the update callback it reads no argument and returns 0 (false,
// success, nothing written), which is sound at the machine level whatever the call site's
// signature; the function-type check of the sanitizer is off for this file for that reason.
#include "Routines.h"

#include <basekit/SharedLibrary.h>

#include <cstring>

namespace {

int RoutineThatDoesNothing()
{
    return 0;
}

}  // namespace

namespace kest::fuzz {

UpdateHook gUpdateHook = nullptr;

}  // namespace kest::fuzz

namespace {

int UpdateCallback()
{
    if (kest::fuzz::gUpdateHook) kest::fuzz::gUpdateHook();
    return 0;
}

}  // namespace

void* FetchSymbol(const char* name)
{
    if (!name) return nullptr;
    if (std::strcmp(name, "DefaultFeatureCallback") == 0 || std::strcmp(name, "FuzzUpdate") == 0)
        return reinterpret_cast<void*>(&UpdateCallback);
    if (std::strncmp(name, "Fuzz", 4) == 0) return reinterpret_cast<void*>(&RoutineThatDoesNothing);
    return nullptr;
}
