// The hooks libOpalisProBase exports for the outside special-pages library: each copies a ZOLT
// text that library makes into the host's writer. The special-pages library is looked up by name
// at each call (only some plugins load it); a missing function is logged and its text skipped.
#include <olderplugin/LookUpAtCall.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>

namespace {

// Inserts a text the special-pages library made, then releases it.
void Insert(char* text)
{
    if (text == nullptr) return;
    if (pDriverPDLWriter != nullptr) pDriverPDLWriter->insertRawData(text);
    delete[] text;
}

template <typename Function>
Function PageKit(const char* name)
{
    return older::LookUpAtCall<Function>(
        name, {2, "OpalisProBase", "The special-pages library has no ", "; skipped"});
}

template <typename... Args>
void InsertFrom(const char* name, Args... args)
{
    if (auto function = PageKit<char* (*)(Args...)>(name)) Insert(function(args...));
}

}  // namespace

extern "C" {

void SerializeZOLTSpecialPagesStart(int kind)
{
    InsertFrom("GetZOltSpecialPagesStart", kind);
}

void SerializeZOLTSpecialPagesEnd(int kind)
{
    InsertFrom("GetZOltSpecialPagesEnd", kind);
}

void SerializeSpecialPagePDLCode(int a, int b, int c, int d)
{
    InsertFrom("GetZOltInserts", a, d, b);
    InsertFrom("GetZOltMedia", c);
    InsertFrom("GetZoltValueStr");
}

void SerializeExceptionPagePDLCode(int /*a*/, int b, int c, int d, int e)
{
    InsertFrom("GetZOltPageExceptions", b, c);
    if (d > 0) InsertFrom("GetZOltCommands", 25, d - 1);
    InsertFrom("GetZOltMedia", e);
    InsertFrom("GetZoltValueStr");
}

}  // extern "C"
