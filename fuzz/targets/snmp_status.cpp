// The printer's SNMP values as the older model turns them into its status: the input is the
// printer's object table, one "OID TYPE VALUE" line per object (PrinterTable.h). A printer of that
// table is set up as the model's status session, then the set-up, a refresh and the status window
// read it: the trays and their media, the consumables and their pictures, the alerts, the job
// storage room, the directory the printer names for the LAN fax window and its settings.
#include <olderplugin/FirstLine.h>
#include <olderplugin/LanFaxDialogs.h>
#include <olderplugin/SharedRoutines.h>

#include <uikit/BaseBiDiSession.h>
#include <uikit/Host.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "OlderHost.h"
#include "PrinterTable.h"

extern "C" bool InitializeProductPlugin(GlobalDriverInfo* info);

namespace {

using kest::fuzz::TablePrinter;

TablePrinter* gPrinter = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kest::fuzz::StartQuietLogger();
    GlobalDriverInfo& info = kest::fuzz::InstallOlderHost(nullptr, nullptr);
    gPrinter = new TablePrinter;
    info.setDriverMode(1);
    info.setModelName("Corvane Opalis Pro K2A");
    info.setTargetAddress("127.0.0.1");
    pDriverDirector->registerResource("BiDiSession", gPrinter);
    pDriverDirector->presetWidgetText("BiDiIPAddress", "127.0.0.1");
    // Start-up with a printer that has no objects: status stays off until an input's set-up.
    if (!InitializeProductPlugin(&info)) std::abort();
    // The printer's address the start-up keeps for the process.
    std::atexit(
        [] { delete[] static_cast<char*>(pDriverDirector->fetchResource("PrinterIPAddress")); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    gPrinter->load(std::string(kest::fuzz::AsText(data, size)));
    // What an earlier printer left: its media and consumables (the lists grow over set-ups).
    if (pBiDiMediaList != nullptr) {
        for (BiDiMediaEntry* entry : *pBiDiMediaList) delete entry;
        pBiDiMediaList->clear();
    }
    if (pBiDiConsumableList != nullptr) {
        for (BiDiConsumableInfo* entry : *pBiDiConsumableList) delete entry;
        pBiDiConsumableList->clear();
    }
    older::InitializeBiDi(true);
    if (pBiDi == nullptr || !M5InitializeBiDiStatus()) return 0;
    M5RefreshBiDiInfo();
    older::UpdateOffTabConsumableStatus();
    M5InvokeBiDiStatus();
    M5CloseBiDiStatusWindow();
    std::string server, searchRoot;
    older::LDAPServerFromPrinter(server, searchRoot);
    LDAPMoreInfoCB();
    return 0;
}
