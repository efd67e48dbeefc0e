// The device's active and completed jobs, each list refilled from its own query.
#include <productplugin/PrinterStatus.h>

#include <map>

#include <basekit/UnicodeString.h>
#include <netkit/BiDiSession.h>
#include <productplugin/DynamicGroups.h>
#include <productplugin/StatusTransport.h>

#include "DialogSupport.h"

// Both buffers stay null until populate first needs them; it then stores the new buffer here, and
// later refills of the same list reuse it.
BiDiDataBuffer* pBiDiActiveJobBuffer = nullptr;
BiDiDataBuffer* pBiDiCompletedJobBuffer = nullptr;

namespace {

// What sets one list apart from the other. The buffer is held as the address of the global
// pointer, so the table can be a constant while populate still stores a newly created buffer
// through it.
struct JobList {
    const char* function;
    BiDiDataBuffer** buffer;
    kest::StatusQuery query;
    const char* group;
    kest::JobListColumns (*columns)();
};

constexpr JobList kActive = {"PopulateActiveJobs", &pBiDiActiveJobBuffer,
                             kest::StatusQuery::ActiveJobs, "BiDiActiveJobDataGroup",
                             kest::ActiveJobColumns};
constexpr JobList kCompleted = {"PopulateCompletedJobs", &pBiDiCompletedJobBuffer,
                                kest::StatusQuery::CompletedJobs, "BiDiCompletedJobDataGroup",
                                kest::CompletedJobColumns};

void populate(const JobList& list, const std::string& address)
{
    if (pBiDiSession == nullptr || !kest::IsUsableDeviceAddress(address)) return;
    BiDiDataBuffer*& buffer = *list.buffer;
    if (buffer == nullptr) buffer = CreateBiDiDataBuffer();
    if (buffer == nullptr) return;
    if (!kest::QueryDevice(*pBiDiSession, address, kest::StatusQueryText(list.query), buffer))
        return;
    // The group is emptied only once the query has succeeded, so a device that does not answer
    // leaves the jobs shown before in place.
    CoreFeatureGroup* group = kest::EmptiedStatusGroup(list.function, list.group);
    if (group == nullptr) return;
    const kest::JobListColumns columns = list.columns();
    // An attribute the entry lacks reads as empty text, so its column is blank and the job is
    // still listed.
    const auto read = [&](int entry, const char* attribute) {
        UnicodeString value;
        return buffer->getEntryValue(value, "JobData", entry, attribute)
                   ? std::string(value.c_str())
                   : std::string();
    };
    // One record serves all entries. Each pass assigns the same keys again, so nothing of the
    // previous job is carried over.
    std::map<std::string, std::string> record;
    // No count is asked for: the first entry without a job-id ends the list.
    for (int entry = 0;; ++entry) {
        UnicodeString id;
        if (!buffer->getEntryValue(id, "JobData", entry, "job-id")) break;
        std::string name = read(entry, "job-name");
        // Only what follows the last slash is shown: "/home/jobs/report.pdf" becomes "report.pdf",
        // and a name without a slash stays whole.
        const std::size_t slash = name.rfind('/');
        if (slash != std::string::npos) name.erase(0, slash + 1);
        record[columns.name] = name;
        record[columns.owner] = read(entry, "job-originating-user-name");
        UnicodeString state;
        TranslateJobState(read(entry, "job-state").c_str(), state);
        record[columns.status] = state.c_str();
        if (columns.type != nullptr) record[columns.type] = name;
        if (columns.copies != nullptr) record[columns.copies] = read(entry, "job-copies");
        record[columns.time] = read(entry, columns.timeAttribute);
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
    // The numbers are compared as text: "5" gives "Processing". A null state or one outside the
    // table leaves the name empty.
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
