#pragma once

// Opens a library (null: the running program) with dlopen flags and logs the loader
// line "Loaded <path> - <display name> <version>"; a failure is logged at level 1.
void* OpenSharedLibrary(const char* path, int flags);
void CloseSharedLibrary(void* handle);
// A symbol of any object loaded with global scope, or null.
void* FetchSymbol(const char* name);
// A symbol of that library and its dependencies, or null.
void* FetchSharedLibraryResource(void* handle, const char* name);
