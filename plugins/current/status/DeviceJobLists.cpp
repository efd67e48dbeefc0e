// The device's active and completed jobs, each list refilled from its own query.
#include <productplugin/PrinterStatus.h>

#include <map>

#include <basekit/UnicodeString.h>
#include <netkit/BiDiSession.h>
#include <productplugin/DynamicGroups.h>
#include <productplugin/StatusTransport.h>

#include "DialogSupport.h"

BiDiDataBuffer* pBiDiActiveJobBuffer = nullptr;
BiDiDataBuffer* pBiDiCompletedJobBuffer = nullptr;

namespace {

// The owner the job queries name. The device lists what it lets an anonymous client see; both
// names are fixed and need no escaping in a url.
constexpr const char* kJobQueryUser = "kestrun";
constexpr const char* kJobQueryDomain = "localhost";

struct JobList {
    const char* function;
    BiDiDataBuffer** buffer;
    const char* whichJobs;
    const char* timeAttribute;
    const char* group;
    const char* nameKey;
    const char* ownerKey;
    const char* statusKey;
    const char* typeKey;
    const char* copiesKey;  // null: the list has no copies column
    const char* timeKey;
};

constexpr JobList kActive = {
    "PopulateActiveJobs",    &pBiDiActiveJobBuffer,        "active",
    "date-time-at-creation", "BiDiActiveJobDataGroup",     "BiDiActiveJobName",
    "BiDiActiveJobOwner",    "BiDiActiveJobStatus",        "BiDiActiveJobType",
    "BiDiActiveJobCopies",   "BiDiActiveJobSubmissionTime"};
constexpr JobList kCompleted = {"PopulateCompletedJobs",
                                &pBiDiCompletedJobBuffer,
                                "completed",
                                "date-time-at-completed",
                                "BiDiCompletedJobDataGroup",
                                "BiDiCompletedJobName",
                                "BiDiCompletedJobOwner",
                                "BiDiCompletedJobStatus",
                                "BiDiCompletedJobType",
                                nullptr,
                                "BiDiCompletedJobSubmissionTime"};

void populate(const JobList& list, const std::string& address)
{
    if (pBiDiSession == nullptr || !kest::IsUsableDeviceAddress(address)) return;
    BiDiDataBuffer*& buffer = *list.buffer;
    if (buffer == nullptr) buffer = CreateBiDiDataBuffer();
    if (buffer == nullptr) return;
    const std::string query =
        std::string(
            "/get-jobs?attributes-charset=utf-8&attributes-natural-language=en-us&which-jobs=") +
        list.whichJobs + "&job-originating-user-name=" + kJobQueryUser +
        "&job-originating-user-domain=" + kJobQueryDomain +
        "&my-jobs=true&limit=50&requested-attributes=" + list.timeAttribute +
        ",job-copies,job-id,job-name,job-originating-user-name,job-state";
    if (!kest::QueryDevice(*pBiDiSession, address, query, buffer)) return;
    CoreFeatureGroup* group = kest::EmptiedStatusGroup(list.function, list.group);
    if (group == nullptr) return;
    const auto read = [&](int entry, const char* attribute) {
        UnicodeString value;
        return buffer->getEntryValue(value, "JobData", entry, attribute)
                   ? std::string(value.c_str())
                   : std::string();
    };
    std::map<std::string, std::string> record;
    for (int entry = 0;; ++entry) {
        UnicodeString id;
        if (!buffer->getEntryValue(id, "JobData", entry, "job-id")) break;
        std::string name = read(entry, "job-name");
        const std::size_t slash = name.rfind('/');
        if (slash != std::string::npos) name.erase(0, slash + 1);
        record[list.nameKey] = name;
        record[list.ownerKey] = read(entry, "job-originating-user-name");
        UnicodeString state;
        TranslateJobState(read(entry, "job-state").c_str(), state);
        record[list.statusKey] = state.c_str();
        record[list.typeKey] = name;
        if (list.copiesKey != nullptr) record[list.copiesKey] = read(entry, "job-copies");
        record[list.timeKey] = read(entry, list.timeAttribute);
        kest::AddRecord(*group, record);
    }
}

}  // namespace

void PopulateActiveJobs(const std::string& address)
{
    populate(kActive, address);
}

void PopulateCompletedJobs(const std::string& address)
{
    populate(kCompleted, address);
}

void TranslateJobState(const char* state, UnicodeString& text)
{
    static const std::pair<const char*, const char*> kStates[] = {
        {"3", "Pending"},   {"4", "Pending-Held"}, {"5", "Processing"}, {"6", "Processing-Stopped"},
        {"7", "Cancelled"}, {"8", "Aborted"},      {"9", "Completed"},
    };
    const char* name = "";
    for (const auto& [number, stateName] : kStates) {
        if (state != nullptr && std::string(state) == number) name = stateName;
    }
    text = kest::Translated(name);
}
