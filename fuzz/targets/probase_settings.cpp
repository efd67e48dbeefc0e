// libOpalisProBase's stored settings: the input as the installation's settings file and, when it
// reads as a document, as the queue's saved settings record, each taken by the library's
// LoadQueueSettings (the special pages refreshed from the reader when they do not parse); then
// the summaries built from what was read, the default accounting codes checked and the settings
// saved with their special pages, which must read back, and loaded again through the library's
// LoadAttributes.
#include <olderplugin/JobAccounting.h>
#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/SpecialPages.h>

#include <uikit/Host.h>
#include <uikit/ZoltRead.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "OlderHost.h"
#include "ProBaseSettings.h"

namespace {

namespace pb = older::probase;

// A multifunction plugin's window and features as far as the library's settings reach.
const char* const kGui = R"(<XmlGuiDefinition Version="0.1">
  <WindowFrame Name="Main Driver Window" Title="Main">
    <FixedContainer Name="MainFixed">
      <Label Name="Main Media Summary" Text=""/>
      <Label Name="AdvPaperSize Label" Text="Size:"/>
      <ComboBoxMain Name="AdvPaperSize"><ComboBoxItem Name="AdvLetter" Text="Letter"/>
        <ComboBoxItem Name="AdvA4" Text="A4"/><ComboBoxItem Name="AdvCustom" Text="Custom"/>
      </ComboBoxMain>
      <Label Name="AdvPaperTray Label" Text="Tray:"/>
      <ComboBoxMain Name="AdvPaperTray"><ComboBoxItem Name="AdvAuto" Text="Auto"/>
        <ComboBoxItem Name="AdvTray1" Text="Tray 1"/></ComboBoxMain>
      <ComboBoxMain Name="PKeyMediaColor"><ComboBoxItem Name="MCWhite" Text="White"/>
        <ComboBoxItem Name="MCBlue" Text="Blue"/></ComboBoxMain>
      <Label Name="AdvPaperType Label" Text="Type:"/>
      <ComboBoxMain Name="AdvPaperType"><ComboBoxItem Name="AdvPlain" Text="Plain"/>
        <ComboBoxItem Name="AdvTransparency" Text="Transparency"/></ComboBoxMain>
      <Label Name="SeparatorColor Label" Text="Colour:"/>
      <ComboBoxMain Name="SeparatorColor"><ComboBoxItem Name="MCWhite" Text="White"/>
        <ComboBoxItem Name="MCBlue" Text="Blue"/></ComboBoxMain>
      <TextEntry Name="DefUserID" Text=""/>
      <TextEntry Name="DefAcctID" Text=""/>
    </FixedContainer>
  </WindowFrame>
  <DialogWindow Name="Advanced Paper Selection Dialog">
    <Label Name="Advanced Paper Media Summary" Text=""/>
    <Label Name="Transparency Separators Summary" Text=""/>
  </DialogWindow>
  <DialogWindow Name="SecureDialog Error Window" Visibility="false">
    <Label Name="SecureDialog Error Label" Text=""/>
  </DialogWindow>
</XmlGuiDefinition>)";

const char* const kFeatures = R"(<PrintDriver Version="0.1"><DocumentProperties><QelFeatures>
 <Feature Keyword="AdvPaperSize" Default="AdvLetter"><Select Type="Static">
   <Option Keyword="AdvLetter" Value="0"/><Option Keyword="AdvA4" Value="1"/>
   <Option Keyword="AdvCustom" Value="2"/></Select></Feature>
 <Feature Keyword="AdvPaperTray" Default="AdvAuto"><Select Type="Static">
   <Option Keyword="AdvAuto" Value="0"/><Option Keyword="AdvTray1" Value="1"/></Select></Feature>
 <Feature Keyword="PKeyMediaColor" Default="MCWhite"><Select Type="Static">
   <Option Keyword="MCWhite" Value="0"/><Option Keyword="MCBlue" Value="1"/></Select></Feature>
 <Feature Keyword="AdvPaperType" Default="AdvPlain"><Select Type="Static">
   <Option Keyword="AdvPlain" Value="0"/><Option Keyword="AdvTransparency" Value="1"/></Select>
 </Feature>
 <Feature Keyword="SeparatorType" Default="SepNone"><Select Type="Static">
   <Option Keyword="SepNone" Value="0"/><Option Keyword="SepBlank" Value="1"/>
   <Option Keyword="SepImaged" Value="2"/></Select></Feature>
 <Feature Keyword="SeparatorColor" Default="MCWhite"><Select Type="Static">
   <Option Keyword="MCWhite" Value="0"/><Option Keyword="MCBlue" Value="1"/></Select></Feature>
 <Feature Keyword="Copies" Default="1"><Spin Min="0" Max="999"/></Feature>
 <Feature Keyword="JobType" Default="Normal"><Select Type="Static">
   <Option Keyword="Normal" Value="0"/><Option Keyword="FaxV1" Value="4"/></Select></Feature>
 <Feature Keyword="QelPaperSize" Default="Letter"><Select Type="Static">
   <Option Keyword="Letter" Value="0"/><Option Keyword="A4" Value="1"/>
   <Option Keyword="Custom" Value="2"/></Select></Feature>
 <Feature Keyword="PaperUnits" Default="SizeInches"><Select Type="Static">
   <Option Keyword="SizeInches" Value="0"/><Option Keyword="SizeMillimeters" Value="1"/>
   </Select></Feature>
 <Feature Keyword="CustomPaperWidth" Default="8" LowerLimit="1" UpperLimit="20"><Spin Max="20"/>
   </Feature>
 <Feature Keyword="CustomPaperHeight" Default="11" LowerLimit="1" UpperLimit="20"><Spin Max="20"/>
   </Feature>
 <Feature Keyword="JBAEnabled" Default="NoJBA"><Select Type="Static">
   <Option Keyword="NoJBA" Value="0"/><Option Keyword="StandardAccounting" Value="1"/>
   <Option Keyword="NetworkAccounting" Value="2"/></Select></Feature>
 <Feature Keyword="AcctPrompt" Default="PromptforEveryJob"><Select Type="Static">
   <Option Keyword="PromptforEveryJob" Value="0"/><Option Keyword="DefAcctCodes" Value="1"/>
   </Select></Feature>
 <Feature Keyword="DefUserID"><Edit Max="32"/></Feature>
 <Feature Keyword="DefAcctID"><Edit Max="32"/></Feature>
</QelFeatures></DocumentProperties><Constraints/></PrintDriver>)";

std::string gDefaults;

void Summaries()
{
    pb::UpdateAdvPaperSummary(true);
    pb::UpdateSeparatorSummary();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kest::fuzz::StartQuietLogger();
    GlobalDriverInfo& info = kest::fuzz::InstallOlderHost(kGui, kFeatures);
    info.setDriverMode(2);
    older::SetActiveProfile(&pb::kProfile.common);
    gDefaults = ",";
    for (const auto& entry : pFeatures->all()) gDefaults += entry.first + ",";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(kest::fuzz::AsText(data, size));
    SpecialPagesObjectList list;
    pSPObjList = &list;
    pFeatures->setDefaults(gDefaults);
    // The installation's settings file.
    kest::fuzz::WriteWorkFile(".settings", text);
    pZOLT = nullptr;
    pb::LoadQueueSettings();
    Summaries();
    // The queue's record is handed over as a text; one that does not start like a document
    // would be taken as a file name, which the queue database never holds.
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start != std::string::npos && text[start] == '<') {
        std::string record = text;
        pZOLT = record.data();
        pFeatures->setDefaults(gDefaults);
        pb::LoadQueueSettings();
        pZOLT = nullptr;
        Summaries();
    }
    // The accounting system as the Print button's step reads it: the default codes the settings
    // carry are checked before they are saved.
    int system = 0;
    if (GetFeatureOptValue("JBAEnabled", &system) != -1.0f) older::iAccountingSystem = system;
    const std::string saved = kest::fuzz::WorkDirectory() + "/saved.settings";
    ::unlink(saved.c_str());
    if (pb::SaveAttributes(saved.c_str(), true) && ::access(saved.c_str(), F_OK) == 0) {
        // What was written reads back.
        pFeatures->setDefaults(gDefaults);
        if (!zoltRead->parseZoltFile(saved.c_str(), true)) std::abort();
        list.ObjectListDeleteAll();
        pb::LoadAttributes(saved.c_str(), true);
    }
    pSPObjList = nullptr;
    return 0;
}
