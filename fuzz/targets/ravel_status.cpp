// libRavelBase's printer status over the printer's SNMP objects: the input is the printer's object
// table (PrinterTable.h). A printer of that table is the host's status session; the library's
// start-up opens it and reads its sections, the device picture's tooltip lists the trays, and the
// custom media types take the names and states the printer reports into the paper type menu and
// the codes of the paper type feature.
#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/PrinterBase.h>
#include <olderplugin/SharedRoutines.h>

#include <uikit/BaseBiDiSession.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "OlderHost.h"
#include "PrinterTable.h"

extern "C" BaseBiDiSession* pBiDi;

namespace {

namespace pb = older::printerbase;

kest::fuzz::TablePrinter* gPrinter = nullptr;

// A printer plugin's window and features as far as status and the custom media types reach.
const char* const kGui = R"(<XmlGuiDefinition Version="0.1">
  <WindowFrame Name="Main Driver Window" Title="Main">
    <FixedContainer Name="MainFixed">
      <EventPicture Name="Device Mimic" MouseInCallback="JustInTimeBidi"/>
      <Picture Name="BiDi Logo" Visibility="false"/>
      <OptionMenu Name="AdvPaperType Menu">
        <RadioMenuItem Name="AdvPlain" Text="Plain"/>
        <RadioMenuItem Name="AdvCustom10" Text="Custom 1"/>
        <RadioMenuItem Name="AdvCustom11" Text="Custom 2"/>
        <RadioMenuItem Name="AdvCustom12" Text="Custom 3"/>
        <RadioMenuItem Name="AdvCustom13" Text="Custom 4"/>
        <RadioMenuItem Name="AdvCustom14" Text="Custom 5"/>
      </OptionMenu>
    </FixedContainer>
  </WindowFrame>
  <DriverFeature Key="QelPaperType">
    <DriverOption Key="Plain" Code=""/>
    <DriverOption Key="Custom10" Code=""/><DriverOption Key="Custom11" Code=""/>
    <DriverOption Key="Custom12" Code=""/><DriverOption Key="Custom13" Code=""/>
    <DriverOption Key="Custom14" Code=""/>
  </DriverFeature>
  <AddBiDiOID BiDiSection="prtInputName" OIDValue="1.3.6.1.2.1.43.8.2.1.13.1.1"/>
  <AddBiDiOID BiDiSection="prtInputName" OIDValue="1.3.6.1.2.1.43.8.2.1.13.1.2"/>
  <AddBiDiOID BiDiSection="prtInputName" OIDValue="1.3.6.1.2.1.43.8.2.1.13.1.3"/>
  <AddBiDiOID BiDiSection="prtInputMediaSize" OIDValue="1.3.6.1.2.1.43.8.2.1.23.1.1"/>
  <AddBiDiOID BiDiSection="prtInputMediaSize" OIDValue="1.3.6.1.2.1.43.8.2.1.23.1.2"/>
  <AddBiDiOID BiDiSection="prtInputMediaSize" OIDValue="1.3.6.1.2.1.43.8.2.1.23.1.3"/>
  <AddBiDiOID BiDiSection="prtInputMediaName" OIDValue="1.3.6.1.2.1.43.8.2.1.12.1.1"/>
  <AddBiDiOID BiDiSection="prtInputMediaName" OIDValue="1.3.6.1.2.1.43.8.2.1.12.1.2"/>
  <AddBiDiOID BiDiSection="prtInputMediaName" OIDValue="1.3.6.1.2.1.43.8.2.1.12.1.3"/>
  <AddBiDiOID BiDiSection="prtInputDimUnit" OIDValue="1.3.6.1.2.1.43.8.2.1.3.1.1"/>
  <AddBiDiOID BiDiSection="prtInputMediaXDimFeedDirChosen" OIDValue="1.3.6.1.2.1.43.8.2.1.7.1.1"/>
  <AddBiDiOID BiDiSection="prtInputMediaDimFeedDirChosen" OIDValue="1.3.6.1.2.1.43.8.2.1.6.1.1"/>
  <RegisterAutoPopulateBiDiSection BiDiSection="prtInputMediaSize"/>
</XmlGuiDefinition>)";

const char* const kFeatures = R"(<PrintDriver Version="0.1"><DocumentProperties><QelFeatures>
 <Feature Keyword="AdvPaperType" Default="AdvPlain"><Select Type="Static">
   <Option Keyword="AdvPlain" Value="0"/><Option Keyword="AdvCustom10" Value="1"/>
   <Option Keyword="AdvCustom11" Value="2"/><Option Keyword="AdvCustom12" Value="3"/>
   <Option Keyword="AdvCustom13" Value="4"/><Option Keyword="AdvCustom14" Value="5"/></Select></Feature>
</QelFeatures></DocumentProperties><Constraints/></PrintDriver>)";

// The printer's custom media type names and states by the placeholder's index.
constexpr const char* kNames = "1.3.6.1.4.1.64999.8.55.75.2.1.7.1";
constexpr const char* kStates = "1.3.6.1.4.1.64999.8.55.75.2.1.8.1";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kest::fuzz::StartQuietLogger();
    GlobalDriverInfo& info = kest::fuzz::InstallOlderHost(kGui, kFeatures);
    info.setDriverMode(1);
    gPrinter = new kest::fuzz::TablePrinter;
    pDriverDirector->registerResource("PostscriptPDLWriter", pDriverPDLWriter);
    pDriverDirector->registerResource("BiDiSession", gPrinter);
    static char address[] = "127.0.0.1";
    pDriverDirector->registerResource("PrinterIPAddress", address);
    older::SetActiveProfile(&pb::kProfile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    gPrinter->load(std::string(kest::fuzz::AsText(data, size)));
    pb::Initialize(true);
    pb::JustInTimeBidi(GetWidgetByName("Device Mimic"));
    pb::RefreshCustomMediaTypeInfo(1, 5, kNames, kStates, "QelPaperType",
                                   "<< /MediaClass (%s) >> setpagedevice");
    pBiDi = nullptr;
    return 0;
}
