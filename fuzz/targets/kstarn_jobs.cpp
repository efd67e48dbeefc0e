// libKSTarn's job status window over the printer's SNMP objects: the input is the printer's object
// table (PrinterTable.h). The host's status session reads the trays and toners from it, and a
// printer of this program's own on UDP loopback serves it to the library's own v2c session: the
// job table walked row by row with get-next, each job's name, owner, state and time, then the
// alerts. The window is refreshed and each listed row selected (never deleted: a deletion waits
// for the device).
#include <uikit/GTKObject.h>

#include <uikit/BaseBiDiSession.h>
#include <uikit/Host.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "BiDiStatus.h"
#include "FuzzSupport.h"
#include "OlderHost.h"
#include "PrinterTable.h"

namespace {

kest::fuzz::TablePrinter* gStatus = nullptr;
kest::fuzz::UdpTablePrinter* gPrinter = nullptr;

// The plugin's status objects, as a thin plugin over the library defines them.
const char* const kPluginDefinition = R"(<XmlGuiDefinition Version="0.1">
  <WindowFrame Name="Main Driver Window" Title="Main" Width="100" Height="100"/>
  <AddBiDiOID BiDiSection="prtInputName" OIDValue="1.3.6.1.2.1.43.8.2.1.13.1.1"/>
  <AddBiDiOID BiDiSection="prtInputName" OIDValue="1.3.6.1.2.1.43.8.2.1.13.1.2"/>
  <AddBiDiOID BiDiSection="prtInputName" OIDValue="1.3.6.1.2.1.43.8.2.1.13.1.3"/>
  <AddBiDiOID BiDiSection="prtInputMediaSize" OIDValue="1.3.6.1.2.1.43.8.2.1.23.1.1"/>
  <AddBiDiOID BiDiSection="prtInputMediaName" OIDValue="1.3.6.1.2.1.43.8.2.1.12.1.1"/>
  <AddBiDiOID BiDiSection="prtInputMediaName" OIDValue="1.3.6.1.2.1.43.8.2.1.12.1.2"/>
  <AddBiDiOID BiDiSection="prtInputMediaColor" OIDValue="1.3.6.1.2.1.43.8.2.1.21.1.1"/>
  <AddBiDiOID BiDiSection="prtInputCurrentLevel" OIDValue="1.3.6.1.2.1.43.8.2.1.10.1.1"/>
  <AddBiDiOID BiDiSection="prtInputCurrentLevel" OIDValue="1.3.6.1.2.1.43.8.2.1.10.1.2"/>
  <AddBiDiOID BiDiSection="prtMarkerSuppliesDescription" OIDValue="1.3.6.1.2.1.43.11.1.1.6.1.1"/>
  <AddBiDiOID BiDiSection="prtMarkerSuppliesDescription" OIDValue="1.3.6.1.2.1.43.11.1.1.6.1.2"/>
  <AddBiDiOID BiDiSection="prtMarkerSuppliesLevel" OIDValue="1.3.6.1.2.1.43.11.1.1.9.1.1"/>
  <AddBiDiOID BiDiSection="prtMarkerSuppliesLevel" OIDValue="1.3.6.1.2.1.43.11.1.1.9.1.2"/>
</XmlGuiDefinition>)";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kest::fuzz::StartQuietLogger();
    // The printer is on loopback: a request it leaves unanswered need not be waited for long.
    ::setenv("KEST_SnmpTimeout", "200", 1);
    ::setenv("KEST_SnmpRetries", "0", 1);
    GlobalDriverInfo& info = kest::fuzz::InstallOlderHost(kPluginDefinition, nullptr);
    info.setModelName("Tarn 4500");
    gStatus = new kest::fuzz::TablePrinter;
    gStatus->setSessionParameter("Version", 2);
    gPrinter = new kest::fuzz::UdpTablePrinter;
    static std::string address = gPrinter->address();
    pDriverDirector->registerResource("PrinterIPAddress", address.data());
    pDriverDirector->registerResource("BiDiSession", gStatus);
    if (!InitializeBiDiStatus()) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string table(kest::fuzz::AsText(data, size));
    gStatus->load(table);
    gPrinter->load(table);
    if (!InvokeBiDiStatus()) return 0;
    GTKObject* jobs = GetWidgetByName("BiDi Active Job List");
    if (jobs != nullptr) {
        const int rows = static_cast<int>(ActiveJobList->size());
        for (int row = -1; row <= rows; ++row) {
            jobs->value = row;
            JobListRowSelection();
        }
    }
    RefreshBiDiInfo();
    CloseBiDiStatusWindow();
    return 0;
}
