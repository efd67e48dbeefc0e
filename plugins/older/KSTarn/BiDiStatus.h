// libKSTarn's job status window: the device's alerts, the active and completed jobs, the trays and
// the toners, with the deletion of an active job. Trays and toners come through the host's status
// session ("BiDiSession"); jobs, alerts and the deletion through a plain SNMP session of the
// library's own (v2c: the read community is the setting SnmpCommunity, the write community,
// used only to delete a job, the setting SnmpWriteCommunity).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One row of the printer's job table.
struct KSTSNMPJobInfo {
    std::int32_t listId = 0;           // 101: an active job; any other value: a completed one
    std::int32_t attributeIndex1 = 0;  // the table's column 5
    std::int32_t attributeIndex2 = 0;  // the table's column 6
    std::int32_t state = 0;
    std::string jobName;
    std::string owner;
    std::string stateText;
    std::string column4Text;  // kept, not shown
    std::string timeStamp;    // submission (active) or completion (completed) time
    std::string indexSuffix;  // the row's index (".101.7"), appended to every per-job object
};

using KSTSNMPJobList = std::vector<KSTSNMPJobInfo*>;

extern "C" {
// Created at start-up. JobIDList owns the records; the other two hold the same pointers.
extern KSTSNMPJobList* JobIDList;
extern KSTSNMPJobList* ActiveJobList;
extern KSTSNMPJobList* JobHistoryList;
extern std::vector<std::string>* AlertList;

// Sets the window up once (KSTInitialize calls it, with or without a window): the host's status
// session opened with "PrinterIPAddress", the library's job session, the window built hidden.
// False when already done, or without a director, status session, address or window.
bool InitializeBiDiStatus();
// The window's buttons and list, bound by the host by these names.
bool InvokeBiDiStatus();
bool RefreshBiDiInfo();
bool CloseBiDiStatusWindow();
bool JobListRowSelection();
bool JobListDelete();
}
