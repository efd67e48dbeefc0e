// libKSTarn's routines as line C reaches them: by name, in the objects the host loaded, at each
// call. The plugin never links the library, so it loads whether or not the library has a routine
// (LD_BIND_NOW included); an absent routine is logged and its step skipped.
#include <olderplugin/KSTarnLineBase.h>

#include <olderplugin/LookUpAtCall.h>

class PostscriptPDLWriter;
// The fax session libKSTarn makes (a KSTarnFax); the plugin only hands it back to the library.
extern void* pFaxSession;

namespace older::kstarnline::base {

namespace {

template <typename Function>
Function Named(const char* name)
{
    return LookUpAtCall<Function>(name, {2, "OlderPlugin", "The base library has no "});
}

// The session's members under libKSTarn's class name.
constexpr const char* kGetFaxParameter = "_ZN9KSTarnFax15getFaxParameterEPcPv";
constexpr const char* kRecipientCount = "_ZN9KSTarnFax21getRecipientListCountEi";
constexpr const char* kSerializeFaxJob = "_ZN9KSTarnFax15serializeFaxJobEP19PostscriptPDLWriter";
constexpr const char* kSerializeCoverSheet =
    "_ZN9KSTarnFax22serializeFaxCoverSheetEP19PostscriptPDLWriter";
constexpr const char* kBooklet =
    "_Z21M5BookletManipulationRNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE";

template <typename Member>
Member SessionMember(const char* name)
{
    return pFaxSession == nullptr ? nullptr : Named<Member>(name);
}

}  // namespace

bool SaveAttributes(const char* file, bool queueFile)
{
    auto save = Named<bool (*)(const char*, bool)>("SaveAttributes");
    return save != nullptr && save(file, queueFile);
}

bool LoadAttributes(const char* file, bool apply)
{
    auto load = Named<void (*)(const char*, bool)>("LoadAttributes");
    if (load == nullptr) return false;
    load(file, apply);
    return true;
}

bool KSTInvokeFaxDialog()
{
    auto invoke = Named<void (*)()>("KSTInvokeFaxDialog");
    if (invoke == nullptr) return false;
    invoke();
    return true;
}

bool FaxRecipientCount(int& count)
{
    auto get = SessionMember<int (*)(void*, int)>(kRecipientCount);
    if (get == nullptr) return false;
    count = get(pFaxSession, 1);
    return true;
}

bool FaxCoverPageWanted(bool& wanted)
{
    auto get = SessionMember<bool (*)(void*, char*, void*)>(kGetFaxParameter);
    if (get == nullptr) return false;
    static char kCoverPage[] = "flFaxCoverPage";
    bool flag = false;
    if (!get(pFaxSession, kCoverPage, &flag)) return false;
    wanted = flag;
    return true;
}

bool SerializeFaxJob(PostscriptPDLWriter* writer)
{
    auto serialize = SessionMember<bool (*)(void*, PostscriptPDLWriter*)>(kSerializeFaxJob);
    return serialize != nullptr && serialize(pFaxSession, writer);
}

bool SerializeFaxCoverSheet(PostscriptPDLWriter* writer)
{
    auto serialize = SessionMember<bool (*)(void*, PostscriptPDLWriter*)>(kSerializeCoverSheet);
    return serialize != nullptr && serialize(pFaxSession, writer);
}

bool M5BookletManipulation(std::string& spoolFile)
{
    auto booklet = Named<bool (*)(std::string&)>(kBooklet);
    return booklet != nullptr && booklet(spoolFile);
}

bool HasPrintHelpers()
{
    // Looked up one by one, so that the log names every one that is missing.
    bool all = true;
    for (const char* name :
         {"SetFontInformation", "AssembleSpoolFilename", "SendJobToTransmitQueue"}) {
        all = Named<void*>(name) != nullptr && all;
    }
    return all;
}

bool SetFontInformation(PostscriptPDLWriter* writer)
{
    auto set = Named<void (*)(PostscriptPDLWriter*)>("SetFontInformation");
    if (set == nullptr) return false;
    set(writer);
    return true;
}

bool AssembleSpoolFilename(std::string& spoolFile)
{
    auto assemble = Named<void (*)(std::string&)>("AssembleSpoolFilename");
    spoolFile.clear();
    if (assemble != nullptr) assemble(spoolFile);
    return !spoolFile.empty();
}

bool ConvertManPageToPostscript(std::string& file, int width, int height)
{
    auto convert = Named<bool (*)(std::string&, int, int)>("ConvertManPageToPostscript");
    return convert != nullptr && convert(file, width, height);
}

bool TransformImageFileToPostscript(std::string& file, int type)
{
    auto convert = Named<bool (*)(std::string&, int)>("TransformImageFileToPostscript");
    return convert != nullptr && convert(file, type);
}

bool SendJobToTransmitQueue(std::string& spoolFile)
{
    auto send = Named<bool (*)(std::string&)>("SendJobToTransmitQueue");
    return send != nullptr && send(spoolFile);
}

}  // namespace older::kstarnline::base
