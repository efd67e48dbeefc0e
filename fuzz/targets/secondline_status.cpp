// The printer's SNMP values as the second line's variant (the Opalis K7) turns them into its
// status: the input is the printer's object table (PrinterTable.h). A printer of that table is set
// up as the model's status session; then the set-up reads the disk state, and a refresh, the
// supplies list, the main window's level pictures and the tooltips read the levels in bands of
// each consumable's maximum (the black pair averaged), the toner tooltip also in percent of a
// fixed capacity as the Tintara T2 shows it.
#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/PrinterStatus.h>
#include <olderplugin/SecondLine.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/VariantStatusWindow.h>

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

kest::fuzz::TablePrinter* gPrinter = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kest::fuzz::StartQuietLogger();
    GlobalDriverInfo& info = kest::fuzz::InstallOlderHost(nullptr, nullptr);
    gPrinter = new kest::fuzz::TablePrinter;
    info.setDriverMode(1);
    info.setModelName("Corvane Opalis K7");
    pDriverDirector->registerResource("PostscriptPDLWriter", pDriverPDLWriter);
    pDriverDirector->registerResource("BiDiSession", gPrinter);
    pDriverDirector->presetWidgetText("BiDiIPAddress", "127.0.0.1");
    // Start-up with a printer that has no objects: each input's set-up reads its own.
    if (!InitializeProductPlugin(&info)) std::abort();
    info.setTargetAddress("127.0.0.1");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    gPrinter->load(std::string(kest::fuzz::AsText(data, size)));
    // What an earlier printer left: its media (the list grows over set-ups).
    if (pBiDiMediaList != nullptr) {
        for (BiDiMediaEntry* entry : *pBiDiMediaList) delete entry;
        pBiDiMediaList->clear();
    }
    older::InitializeBiDi(true);
    if (pBiDi == nullptr || !M5InitializeBiDiStatus()) return 0;
    // As the window's start-up does once the printer answers: the media menu, then the status
    // displays (the supplies list, the level pictures and the tooltips).
    older::SetBestFitBiDiMediaSelection();
    older::FillStatusDisplays(older::ActiveProfile()->deviceMimic);
    older::UpdateConsumableInfo();
    older::secondline::SetTonerStatusTooltip("TonerStatus", 0, 8, 100);
    SetTrayStatusTooltipPercentage("TrayStatus");
    M5InvokeBiDiStatus();
    M5CloseBiDiStatusWindow();
    return 0;
}
