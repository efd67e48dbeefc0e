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
    return pFaxSession == nullptr ? nullptr : BaseLibraryRoutine<Member>(name);
}

}  // namespace

bool SaveAttributes(const char* file, bool queueFile)
{
    auto save = BaseLibraryRoutine<bool (*)(const char*, bool)>("SaveAttributes");
    return save != nullptr && save(file, queueFile);
}

bool LoadAttributes(const char* file, bool apply)
{
    auto load = BaseLibraryRoutine<void (*)(const char*, bool)>("LoadAttributes");
    if (load == nullptr) return false;
    load(file, apply);
    return true;
}

bool KSTInvokeFaxDialog()
{
    auto invoke = BaseLibraryRoutine<void (*)()>("KSTInvokeFaxDialog");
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
    auto booklet = BaseLibraryRoutine<bool (*)(std::string&)>(kBooklet);
    return booklet != nullptr && booklet(spoolFile);
}

}  // namespace older::kstarnline::base
