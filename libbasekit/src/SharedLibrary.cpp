#include <basekit/SharedLibrary.h>

#include <basekit/Logging.h>

#include <dlfcn.h>
#include <link.h>
#include <string>

namespace {

constexpr const char* kLoadFailureModule = "SharedObjectResource::loadResource()";
constexpr const char* kLoaderModule = "Plugin Loader";

// The text a library's descriptor symbol points to. Only the library's own
// descriptor counts: a lookup through the handle also searches its dependencies,
// and a plugin must not be announced under the name of a library it links.
std::string Descriptor(void* handle, const char* symbol)
{
    void* address = FetchSharedLibraryResource(handle, symbol);
    if (address == nullptr) {
        return std::string();
    }
    Dl_info info{};
    link_map* owner = nullptr;
    link_map* opened = nullptr;
    if (dladdr1(address, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) != 0 &&
        dlinfo(handle, RTLD_DI_LINKMAP, &opened) == 0 && owner != opened) {
        return std::string();
    }
    const char* text = *static_cast<const char* const*>(address);
    return text != nullptr ? text : std::string();
}

}  // namespace

void* OpenSharedLibrary(const char* path, int flags)
{
    void* handle = dlopen(path, flags);
    if (handle == nullptr) {
        const char* reason = dlerror();
        LogMessageBuffer = "Failed to load library (";
        LogMessageBuffer += path != nullptr ? path : "";
        LogMessageBuffer += "):  ";
        LogMessageBuffer += reason != nullptr ? reason : "";
        LogStringMessage(1, kLoadFailureModule, LogMessageBuffer);
        return nullptr;
    }

    // The loader line is usually filtered out; its descriptor lookups search the library and all
    // it links, so they are only made for a line that is written.
    if (!kest::LogWouldWrite(4, kLoaderModule)) {
        LogMessageBuffer.clear();
        return handle;
    }
    std::string displayName;
    std::string version;
    if (path != nullptr) {
        displayName = Descriptor(handle, "_CorvaneSODisplayName");
        version = Descriptor(handle, "_CorvaneSOVersion");
    }
    LogMessageBuffer = "Loaded ";
    LogMessageBuffer += path != nullptr ? path : "current application";
    if (!displayName.empty()) {
        LogMessageBuffer += " - " + displayName;
    }
    if (!version.empty()) {
        LogMessageBuffer += " " + version;
    }
    LogStringMessage(4, kLoaderModule, LogMessageBuffer);
    return handle;
}

void CloseSharedLibrary(void* handle)
{
    if (handle != nullptr) {
        dlclose(handle);
    }
}

void* FetchSymbol(const char* name)
{
    return name != nullptr ? dlsym(RTLD_DEFAULT, name) : nullptr;
}

void* FetchSharedLibraryResource(void* handle, const char* name)
{
    return name != nullptr ? dlsym(handle, name) : nullptr;
}

namespace kest {

void* LoadSystemLibrary(const char* soname, const char* module)
{
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = dlerror();
        std::string message = std::string("Cannot load ") + soname + ": " +
                              (reason != nullptr ? reason : "no reason given");
        LogStringMessage(2, module, message);
    }
    return library;
}

void* LibrarySymbol(void* library, const char* name)
{
    return library != nullptr && name != nullptr ? dlsym(library, name) : nullptr;
}

}  // namespace kest
