// The base library's print helpers as every thin line's road reaches them: by plain name, in the
// objects the host loaded, at each call.
#include <olderplugin/BasePrintHelpers.h>

#include <olderplugin/LookUpAtCall.h>

namespace older::baselibrary {

bool HasPrintHelpers(std::initializer_list<const char*> alsoNeeded)
{
    // The lookup stands before "&& all", so every name is looked up even after one was missing.
    // With the operands swapped, the first gap would end the lookups.
    bool all = true;
    for (const char* name :
         {"SetFontInformation", "AssembleSpoolFilename", "SendJobToTransmitQueue"}) {
        all = BaseLibraryRoutine<void*>(name) != nullptr && all;
    }
    // The other helpers here are not among the fixed three, so a caller whose road uses
    // SetPageDimensions, say, has to name it in alsoNeeded.
    for (const char* name : alsoNeeded) all = BaseLibraryRoutine<void*>(name) != nullptr && all;
    return all;
}

void SetFontInformation(PostscriptPDLWriter* writer)
{
    // The pointer type must match the routine's own signature, because the plain name carries no
    // types to check. A missing routine leaves the writer untouched and the caller is not told.
    if (auto set = BaseLibraryRoutine<void (*)(PostscriptPDLWriter*)>("SetFontInformation"))
        set(writer);
}

void SetPageDimensions(PostscriptPDLWriter* writer)
{
    if (auto set = BaseLibraryRoutine<void (*)(PostscriptPDLWriter*)>("SetPageDimensions"))
        set(writer);
}

bool AssembleSpoolFilename(std::string& spoolFile)
{
    // Clearing first makes an empty name the sign of failure, whether the routine is missing or
    // sets nothing. The caller's earlier name is lost either way.
    spoolFile.clear();
    if (auto assemble = BaseLibraryRoutine<void (*)(std::string&)>("AssembleSpoolFilename"))
        assemble(spoolFile);
    return !spoolFile.empty();
}

bool PerformPDLFileManipulation(std::string& file, int width, int height)
{
    auto convert =
        BaseLibraryRoutine<bool (*)(std::string&, int, int)>("PerformPDLFileManipulation");
    // False covers both a missing routine and one that ran and failed; HasPrintHelpers can tell
    // them apart beforehand.
    return convert != nullptr && convert(file, width, height);
}

bool TransformImageFileToPostscript(std::string& file, int type)
{
    auto convert =
        BaseLibraryRoutine<bool (*)(std::string&, int)>("TransformImageFileToPostscript");
    return convert != nullptr && convert(file, type);
}

bool ConvertManPageToPostscript(std::string& file, int width, int height)
{
    auto convert =
        BaseLibraryRoutine<bool (*)(std::string&, int, int)>("ConvertManPageToPostscript");
    return convert != nullptr && convert(file, width, height);
}

bool PerformBookletManipulation(std::string& spoolFile)
{
    auto booklet = BaseLibraryRoutine<bool (*)(std::string&)>("PerformBookletManipulation");
    return booklet != nullptr && booklet(spoolFile);
}

bool SendJobToTransmitQueue(std::string& spoolFile)
{
    auto send = BaseLibraryRoutine<bool (*)(std::string&)>("SendJobToTransmitQueue");
    return send != nullptr && send(spoolFile);
}

}  // namespace older::baselibrary
