#include "BiDiStatus.h"

#include "KSTarnDocuments.h"

#include <basekit/Settings.h>
#include <basekit/XmlText.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/Host.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

extern "C" {
KSTSNMPJobList* JobIDList = nullptr;
KSTSNMPJobList* ActiveJobList = nullptr;
KSTSNMPJobList* JobHistoryList = nullptr;
std::vector<std::string>* AlertList = nullptr;
}

namespace {

// The maker's private job objects (below the enterprise arc) and the Printer MIB's alert texts.
constexpr const char* kJobColumn5 = "1.3.6.1.4.1.253.8.59.6.1.1.5";
constexpr const char* kJobColumn6 = "1.3.6.1.4.1.253.8.59.6.1.1.6";
constexpr const char* kJobColumn4 = "1.3.6.1.4.1.253.8.59.6.1.1.4";
constexpr const char* kJobAttribute = "1.3.6.1.4.1.253.8.51.5.1.1.4.";
constexpr const char* kJobState = "1.3.6.1.4.1.253.8.59.6.1.1.9";
constexpr const char* kActiveJobTime = "1.3.6.1.4.1.253.8.59.10.1.1.10";
constexpr const char* kCompletedJobTime = "1.3.6.1.4.1.253.8.59.16.1.1.7";
constexpr const char* kJobDelete = "1.3.6.1.4.1.253.8.76.3.2.1.1";
constexpr int kDeleteJob = 1414;
constexpr const char* kAlertColumn = "1.3.6.1.2.1.43.18.1.1.8";
constexpr int kActiveList = 101;
// The rows of the job table the window lists, and the alerts it reads at most.
constexpr int kJobPasses = 53;
constexpr int kMostAlerts = 1000;
// The longest job text kept (the table's texts are of this size).
constexpr std::size_t kJobTextSize = 511;

constexpr const char* kWindow = "BiDi Status Window";
constexpr const char* kStatusLabel = "Device Status Label";
constexpr const char* kDeleteButton = "BiDi Delete Active Job Button";
constexpr const char* kNoStatus = "Couldn't get current status";
constexpr const char* kStatusSections =
    ",prtInputMediaSize,prtInputMediaName,prtInputMediaColor,prtInputName,prtInputCurrentLevel,"
    "prtMarkerSuppliesDescription,prtMarkerSuppliesLevel,";

BaseBiDiSession* BiDiStatusSession = nullptr;
BaseBiDiSession* JobSnmpSession = nullptr;
bool BiDiStatusInitialized = false;
int JobIDCount = 0;
int JobIDPosition = 0;
bool JobIDRestart = true;
KSTSNMPJobInfo* SelectedJob = nullptr;

// The communities are the device's passwords: settings, never logged.
std::string ReadCommunity()
{
    return kest::Setting("SnmpCommunity", "public");
}
std::string WriteCommunity()
{
    return kest::Setting("SnmpWriteCommunity", "private");
}

void SetLabel(const std::string& text)
{
    SetWidgetPropertyByName(kStatusLabel, "WidgetText", text.c_str(), 0, 0, 0.0f);
}

// A device text as the lists show it: up to its first zero byte and at most `size` bytes.
std::string DeviceText(const std::string& octets, std::size_t size)
{
    return octets.substr(0, std::min(std::strlen(octets.c_str()), size));
}

// Appends a row to the list and fills its columns; empty texts leave their column empty.
void AddRow(GTKObject* list, std::initializer_list<std::pair<int, const std::string*>> cells)
{
    list->setWidgetProperty("AddMVCListRow");
    for (const auto& [column, text] : cells) {
        if (text != nullptr && !text->empty())
            list->setWidgetProperty("SetMVCListRowData", "String", text->c_str(), column);
    }
}

const char* FillJobState(int state)
{
    switch (state) {
        case 3:
            return "Created";
        case 6:
            return "Pending";
        case 7:
            return "Processing";
        case 8:
            return "Interrupted";
        case 11:
            return "Retained";
        case 12:
            return "Held";
        case 13:
            return "Paused";
        case 14:
            return "Terminating";
        case 17:
            return "Completed";
        default:
            return "Unknown";
    }
}

// An SNMP DateAndTime: year in two octets, then month, day, hour, minutes, seconds. Fewer than
// seven octets make no time.
bool ConvertTimeStamp(const std::string& octets, std::string& out)
{
    if (octets.size() < 7) return false;
    const auto octet = [&](std::size_t i) { return static_cast<unsigned char>(octets[i]); };
    char text[64];
    std::snprintf(text, sizeof text, "%4d-%02d-%02d %02d:%02d:%02d", octet(0) * 256 + octet(1),
                  octet(2), octet(3), octet(4), octet(5), octet(6));
    out = text;
    return true;
}

bool ClearJobIDLists()
{
    JobIDRestart = true;
    // The selected job is one of the records about to go: a Delete now would address freed
    // memory, or another job in its row. The user chooses a row again.
    SelectedJob = nullptr;
    SetWidgetPropertyByName(kDeleteButton, "Sensitivity", nullptr, 0, 0, 0.0f);
    if (JobIDList != nullptr) {
        for (KSTSNMPJobInfo* job : *JobIDList) delete job;
        JobIDList->clear();
    }
    if (ActiveJobList != nullptr) ActiveJobList->clear();
    if (JobHistoryList != nullptr) JobHistoryList->clear();
    JobIDCount = 0;
    return true;
}

// The n-th record of a list counted from its end (the rows show the newest first); null outside.
KSTSNMPJobInfo* FromEnd(const KSTSNMPJobList* list, int n)
{
    if (list == nullptr || n < 0 || static_cast<std::size_t>(n) >= list->size()) return nullptr;
    return (*list)[list->size() - 1 - static_cast<std::size_t>(n)];
}
KSTSNMPJobInfo* GetJobInfoN(int n)
{
    return FromEnd(ActiveJobList, n);
}
KSTSNMPJobInfo* GetJobHistoryInfoN(int n)
{
    return FromEnd(JobHistoryList, n);
}

// The job table walked row by row with get-next over columns 5, 6 and 4.
bool UpdateJobIDList(int, int)
{
    if (JobSnmpSession == nullptr || JobIDList == nullptr) return false;
    JobSnmpSession->setPDUType(BaseBiDiSession::kGetNext);
    ClearJobIDLists();
    const std::string column5 = kJobColumn5;
    std::string suffix;
    for (int pass = 0; pass < kJobPasses; ++pass) {
        for (const char* column : {kJobColumn5, kJobColumn6, kJobColumn4})
            JobSnmpSession->addOIDToRequest((column + suffix).c_str());
        if (!JobSnmpSession->processRequest()) {
            JobSnmpSession->setPDUType(BaseBiDiSession::kGet);
            return false;
        }
        // The table ends where the answer leaves column 5.
        std::string oid;
        if (!JobSnmpSession->getLastResponseOID(oid, 0) || oid.size() <= column5.size() + 1 ||
            oid.compare(0, column5.size() + 1, column5 + ".") != 0)
            break;
        auto* job = new KSTSNMPJobInfo;
        job->indexSuffix = oid.substr(column5.size());
        job->listId = static_cast<std::int32_t>(
            std::strtol(job->indexSuffix.substr(1, 3).c_str(), nullptr, 10));
        int value = 0;
        if (JobSnmpSession->getNextResponseValue(value)) job->attributeIndex1 = value;
        if (JobSnmpSession->getNextResponseValue(value)) job->attributeIndex2 = value;
        std::string text;
        if (JobSnmpSession->getNextResponseValue(text))
            job->column4Text = DeviceText(text, kJobTextSize);
        JobIDList->push_back(job);
        suffix = job->indexSuffix;
    }
    JobIDCount = static_cast<int>(JobIDList->size());
    JobSnmpSession->setPDUType(BaseBiDiSession::kGet);
    return true;
}

KSTSNMPJobInfo* GetJobInfoID()
{
    if (JobIDList == nullptr || JobIDList->empty()) return nullptr;
    if (JobIDRestart) {
        JobIDRestart = false;
        JobIDPosition = 0;
    }
    if (JobIDPosition < 0 || static_cast<std::size_t>(JobIDPosition) >= JobIDList->size())
        return nullptr;
    return (*JobIDList)[static_cast<std::size_t>(JobIDPosition++)];
}

std::string AttributeOID(std::int32_t listId, std::int32_t index)
{
    char text[64];
    std::snprintf(text, sizeof text, "%d.%ld.3", listId, static_cast<long>(index));
    return kJobAttribute + std::string(text);
}

// The job's name, owner, state and time in one get.
bool GetJobInfoValues(KSTSNMPJobInfo* job)
{
    if (job == nullptr || JobSnmpSession == nullptr) return false;
    JobSnmpSession->addOIDToRequest(AttributeOID(job->listId, job->attributeIndex1).c_str());
    JobSnmpSession->addOIDToRequest(AttributeOID(job->listId, job->attributeIndex2).c_str());
    JobSnmpSession->addOIDToRequest((kJobState + job->indexSuffix).c_str());
    JobSnmpSession->addOIDToRequest(
        ((job->listId == kActiveList ? kActiveJobTime : kCompletedJobTime) + job->indexSuffix)
            .c_str());
    if (!JobSnmpSession->processRequest()) return false;
    std::string text;
    job->jobName =
        JobSnmpSession->getNextResponseValue(text) ? DeviceText(text, kJobTextSize) : "-";
    job->owner = JobSnmpSession->getNextResponseValue(text) ? DeviceText(text, kJobTextSize) : "-";
    int state = 0;
    if (JobSnmpSession->getNextResponseValue(state)) {
        job->state = state;
        job->stateText = FillJobState(state);
    } else {
        job->stateText = "-";
    }
    if (JobSnmpSession->getNextResponseValue(text)) ConvertTimeStamp(text, job->timeStamp);
    return true;
}

bool UpdateActiveJobList()
{
    if (ActiveJobList == nullptr || JobHistoryList == nullptr) return false;
    for (int i = 0; i < JobIDCount; ++i) {
        KSTSNMPJobInfo* job = GetJobInfoID();
        if (job == nullptr || !GetJobInfoValues(job)) return false;
        (job->listId == kActiveList ? ActiveJobList : JobHistoryList)->push_back(job);
    }
    return true;
}

bool RefreshPaperBiDiInfo()
{
    GTKObject* list = GetWidgetByName("BiDi Paper Status List");
    if (list == nullptr) return false;
    list->clearListItems();
    const int trays = BiDiStatusSession->getBiDiValueCount("prtInputName");
    for (int i = 0; i < trays; ++i) {
        std::string name, stock, part;
        BiDiStatusSession->getRecipientData("prtInputName", i, name);
        BiDiStatusSession->getRecipientData("prtInputMediaSize", i, stock);
        if (BiDiStatusSession->getRecipientData("prtInputMediaName", i, part)) stock += ", " + part;
        if (BiDiStatusSession->getRecipientData("prtInputMediaColor", i, part))
            stock += ", " + part;
        std::string level;
        long number = 0;
        if (BiDiStatusSession->getRecipientData("prtInputCurrentLevel", i, number))
            level = number == -3 ? "Unknown" : std::to_string(number / 20) + "%";
        AddRow(list, {{0, &name}, {1, &stock}, {2, &level}});
    }
    return true;
}

bool RefreshConsumableBiDiInfo()
{
    GTKObject* list = GetWidgetByName("BiDi Toner Status List");
    if (list == nullptr) return false;
    list->clearListItems();
    const int toners = BiDiStatusSession->getBiDiValueCount("prtMarkerSuppliesDescription");
    for (int i = 0; i < toners; ++i) {
        std::string description, level;
        BiDiStatusSession->getRecipientData("prtMarkerSuppliesDescription", i, description);
        long number = 0;
        if (BiDiStatusSession->getRecipientData("prtMarkerSuppliesLevel", i, number))
            level = number == -3 ? "Unknown" : std::to_string(number);
        AddRow(list, {{0, &description}, {1, &level}});
    }
    return true;
}

// One row per job, the newest first: name, owner, state, and the time in its column.
void AddJobRows(GTKObject* list, KSTSNMPJobInfo* (*nth)(int), int timeColumn)
{
    for (int n = 0; KSTSNMPJobInfo* job = nth(n); ++n) {
        AddRow(list, {{0, &job->jobName},
                      {1, &job->owner},
                      {2, &job->stateText},
                      {timeColumn, &job->timeStamp}});
    }
}

bool RefreshActiveJobInfo()
{
    GTKObject* list = GetWidgetByName("BiDi Active Job List");
    if (list == nullptr) return false;
    list->clearListItems();
    UpdateActiveJobList();
    AddJobRows(list, GetJobInfoN, 3);
    return true;
}

bool RefreshJobHistoryInfo()
{
    GTKObject* list = GetWidgetByName("BiDi Completed Job List");
    if (list == nullptr) return false;
    list->clearListItems();
    // The "Type" column stays empty.
    AddJobRows(list, GetJobHistoryInfoN, 4);
    return true;
}

// The Printer MIB's alert descriptions, walked with get-next.
bool UpdateConsoleAlertList()
{
    if (JobSnmpSession == nullptr || AlertList == nullptr) return false;
    JobSnmpSession->setPDUType(BaseBiDiSession::kGetNext);
    AlertList->clear();
    const std::string column = std::string(kAlertColumn) + ".";
    std::string current = kAlertColumn;
    for (int i = 0; i < kMostAlerts; ++i) {
        std::string text;
        std::string answered;
        if (!JobSnmpSession->fetchSingleOIDResponse(current.c_str(), text)) return false;
        // A device that answers with the identifier asked (or none) would walk in place.
        if (!JobSnmpSession->getLastResponseOID(answered, 0) || answered == current ||
            answered.compare(0, column.size(), column) != 0)
            return true;
        AlertList->push_back(DeviceText(text, text.size()));
        current = answered;
    }
    return true;
}

bool DeleteJob(KSTSNMPJobInfo* job)
{
    if (job == nullptr || JobSnmpSession == nullptr) return false;
    const std::string oid = kJobDelete + job->indexSuffix;
    JobSnmpSession->setSessionParameter("Community", WriteCommunity().c_str());
    const bool deleted = JobSnmpSession->setSingleOIDValue(oid.c_str(), kDeleteJob);
    RefreshBiDiInfo();
    JobSnmpSession->setSessionParameter("Community", ReadCommunity().c_str());
    return deleted;
}

}  // namespace

extern "C" bool InitializeBiDiStatus()
{
    if (BiDiStatusInitialized || pDriverDirector == nullptr) return false;
    if (BiDiStatusSession == nullptr) {
        BiDiStatusSession =
            static_cast<BaseBiDiSession*>(pDriverDirector->fetchResource("BiDiSession"));
        if (BiDiStatusSession == nullptr) return false;
    }
    const auto* address =
        static_cast<const char*>(pDriverDirector->fetchResource("PrinterIPAddress"));
    if (address == nullptr || *address == '\0' ||
        !BiDiStatusSession->initializeBiDiSession(address, "161"))
        return false;
    if (JobSnmpSession == nullptr) JobSnmpSession = new SnmpSession;
    if (!JobSnmpSession->setSessionParameter("RemoteHost", address) ||
        !JobSnmpSession->setSessionParameter("Community", ReadCommunity().c_str()) ||
        !JobSnmpSession->openSession())
        return false;
    if (!BiDiStatusSession->updateBiDiInformation(nullptr)) BiDiStatusSession = nullptr;
    if (!pDriverDirector->parseXMLBuffer(pBiDiStatusXMLData)) return false;
    if (JobIDList == nullptr) JobIDList = new KSTSNMPJobList;
    if (ActiveJobList == nullptr) ActiveJobList = new KSTSNMPJobList;
    if (JobHistoryList == nullptr) JobHistoryList = new KSTSNMPJobList;
    if (AlertList == nullptr) AlertList = new std::vector<std::string>;
    const std::string model = pDriverGlobals != nullptr ? pDriverGlobals->getModelName() : "";
    SetWidgetPropertyByName(kWindow, "Title", model.c_str(), 0, 0, 0.0f);
    older::ShowWidget("BiDi Help Button", false);
    BiDiStatusInitialized = true;
    return true;
}

extern "C" bool InvokeBiDiStatus()
{
    if (!BiDiStatusInitialized && !InitializeBiDiStatus()) return false;
    RefreshBiDiInfo();
    SetWidgetPropertyByName("BiDi Status Tab Set", "Value", nullptr, 0, 0, 0.0f);
    older::ShowWidget(kWindow, true);
    return true;
}

extern "C" bool RefreshBiDiInfo()
{
    if (BiDiStatusSession == nullptr ||
        !BiDiStatusSession->updateBiDiInformation(kStatusSections)) {
        SetLabel(kNoStatus);
        return false;
    }
    RefreshPaperBiDiInfo();
    RefreshConsumableBiDiInfo();
    UpdateJobIDList(151, 101);
    RefreshActiveJobInfo();
    RefreshJobHistoryInfo();
    if (!UpdateConsoleAlertList()) {
        SetLabel(kNoStatus);
        return false;
    }
    if (!AlertList->empty()) {
        // The label reads markup: a device's text is shown as text, each followed by a break.
        // Markup holding a control byte or broken UTF-8 is refused whole, so each such byte shows
        // as a blank and the alerts still show.
        std::string text;
        for (const std::string& alert : *AlertList)
            text += kest::XmlEscaped(kest::inlined::XmlCharactersOnly(alert)) + "&#13;";
        SetLabel(text);
        AlertList->clear();
    }
    return true;
}

extern "C" bool CloseBiDiStatusWindow()
{
    return M5CloseBiDiStatusWindow();
}

extern "C" bool JobListRowSelection()
{
    int row = -1;
    SelectedJob =
        GetWidgetPropertyByName("BiDi Active Job List", "Value", nullptr, 0, nullptr, &row, nullptr)
            ? GetJobInfoN(row)
            : nullptr;
    // Only a row that is a job can be deleted.
    SetWidgetPropertyByName(kDeleteButton, "Sensitivity", nullptr, SelectedJob != nullptr ? 1 : 0,
                            0, 0.0f);
    return true;
}

namespace {

// How long the device is given to move a deleted job out of its table, in milliseconds
// (JobDeleteWait, 2000; tests that have no device to wait for set 0).
long JobDeleteWait()
{
    constexpr long kDefault = 2000;
    const std::string& text = kest::Setting("JobDeleteWait", std::to_string(kDefault));
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && value >= 0 && value <= 60000 ? value : kDefault;
}

}  // namespace

extern "C" bool JobListDelete()
{
    if (SelectedJob == nullptr) return false;
    if (!DeleteJob(SelectedJob)) {
        // The refresh inside the deletion has made the records anew.
        SelectedJob = nullptr;
        return true;
    }
    // The device takes a moment to move the job out of its table.
    std::this_thread::sleep_for(std::chrono::milliseconds(JobDeleteWait()));
    ClearJobIDLists();
    UpdateJobIDList(151, 101);
    RefreshActiveJobInfo();
    RefreshJobHistoryInfo();
    SetWidgetPropertyByName(kDeleteButton, "Sensitivity", nullptr, 0, 0, 0.0f);
    SelectedJob = nullptr;
    return true;
}
