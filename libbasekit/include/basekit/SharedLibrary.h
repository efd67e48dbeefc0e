#pragma once

// Opens a library (null: the running program) with dlopen flags and logs the loader
// line "Loaded <path> - <display name> <version>"; a failure is logged at level 1.
void* OpenSharedLibrary(const char* path, int flags);
void CloseSharedLibrary(void* handle);
// A symbol of any object loaded with global scope, or null.
void* FetchSymbol(const char* name);
// A symbol of that library and its dependencies, or null.
void* FetchSharedLibraryResource(void* handle, const char* name);

namespace kest {

// A system library that only some runs need (a network client behind printer status or a
// directory) is opened by its SONAME when first used instead of linked, so that a run that never
// uses it never maps it and the libraries it pulls in. Opens it with its symbols bound at once
// and kept to itself (RTLD_NOW | RTLD_LOCAL); when it cannot be opened, logs the loader's reason
// at level 2 under `module` and gives null.
void* LoadSystemLibrary(const char* soname, const char* module);
// A symbol of such a library (or of one it loaded); null for a null library or an unknown name.
void* LibrarySymbol(void* library, const char* name);
template <typename T>
bool Bind(void* library, const char* name, T& out)
{
    out = reinterpret_cast<T>(LibrarySymbol(library, name));
    return out != nullptr;
}

}  // namespace kest

// A table of such a library's functions, each named once in a list macro X(name): a member of
// the function's own type (KEST_LIBRARY_MEMBER), and its binding into `api` from `library`
// (KEST_LIBRARY_BIND, with `bool bound = true` before: false unless every one is bound).
#define KEST_LIBRARY_MEMBER(name) decltype(&::name) name = nullptr;
#define KEST_LIBRARY_BIND(name) bound = ::kest::Bind(library, #name, api.name) && bound;
