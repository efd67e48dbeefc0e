// libstatuskit: the status window a thin plugin's GUI definition loads (lib/libstatuskit, whose
// post-initialise function builds it). It holds the active and completed job tabs and their help
// labels, which the plugin hides by name, and shows what the host's printer status session
// ("BiDiSession") last read. A stand-in of ours: only its names and its loading are given.
#include <basekit/Logging.h>
#include <basekit/XmlText.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/Host.h>

#include <string>

namespace {

constexpr const char* kModule = "StatusKit";
constexpr const char* kWindow = "BiDi Status Window";
constexpr const char* kDeviceLabel = "Status Kit Device Label";
constexpr const char* kNoStatus = "Couldn't get current status";
// The device's own message is the one object of this section (the Printer MIB's console text).
constexpr const char* kConsoleSection = "prtConsoleDisplayBufferText";

const char* const kWindowDefinition = R"(<?xml version="1.0"?>
<XmlGuiDefinition Version="0.1">
  <DialogWindow Name="BiDi Status Window" Title="Printer Status" Width="520" Height="360"
                Parent="Main Driver Window" Visibility="false" AddCallback="CloseBiDiStatus">
    <FixedContainer Name="Status Kit Fixed" XPos="0" YPos="0" Width="520" Height="360">
      <Label Name="Status Kit Summary Label" Text="Status:" XPos="10" YPos="10" Width="60"
             Height="20"/>
      <Label Name="Status Kit Device Label" Text="" XPos="80" YPos="10" Width="430" Height="40"/>
      <NotebookSet Name="Status Kit Tab Set" XPos="10" YPos="60" Width="500" Height="250">
        <NotebookPage Name="BiDi Active Jobs Tab" Text="Active Jobs">
          <FixedContainer Name="Status Kit Active Fixed" XPos="0" YPos="0" Width="490"
                          Height="230">
            <Label Name="BiDiActiveJobHelp" XPos="10" YPos="10" Width="470" Height="60"
                   Text="Jobs the printer is working on are shown on its control panel."/>
          </FixedContainer>
        </NotebookPage>
        <NotebookPage Name="BiDi Completed Jobs Tab" Text="Completed Jobs">
          <FixedContainer Name="Status Kit Completed Fixed" XPos="0" YPos="0" Width="490"
                          Height="230">
            <Label Name="BiDiCompletedJobHelp" XPos="10" YPos="10" Width="470" Height="60"
                   Text="Jobs the printer has finished are shown on its control panel."/>
          </FixedContainer>
        </NotebookPage>
      </NotebookSet>
      <Button Name="Status Kit Refresh Button" Text="_Refresh" AddCallback="RefreshBiDiStatus"
              XPos="350" YPos="320" Width="75" Height="25"/>
      <Button Name="Status Kit Close Button" Text="_Close" AddCallback="CloseBiDiStatus"
              XPos="435" YPos="320" Width="75" Height="25"/>
    </FixedContainer>
  </DialogWindow>
</XmlGuiDefinition>
)";

bool gBuilt = false;

void SetDeviceText(const std::string& markup)
{
    SetWidgetPropertyByName(kDeviceLabel, "WidgetText", markup.c_str(), 0, 0, 0.0f);
}

}  // namespace

extern "C" {

const char* _CorvaneSOVersion = "0.1";
const char* _CorvaneSODisplayName = "Status Kit Library";
int _lib_version = 1;

// Builds the window once; later calls only report that it stands.
bool InitializeBiDiStatus()
{
    if (gBuilt) return true;
    if (pDriverDirector == nullptr || !pDriverDirector->parseXMLBuffer(kWindowDefinition)) {
        LogMessage(2, kModule, "InitializeBiDiStatus() - the status window could not be built");
        return false;
    }
    gBuilt = true;
    return true;
}

// Reads every section the plugin's definition lists and shows the device's message; without a
// session, or when the printer does not answer, says so.
bool RefreshBiDiStatus()
{
    auto* session =
        pDriverDirector != nullptr
            ? static_cast<BaseBiDiSession*>(pDriverDirector->fetchResource("BiDiSession"))
            : nullptr;
    if (session == nullptr || !session->updateBiDiInformation(nullptr)) {
        SetDeviceText(kNoStatus);
        return false;
    }
    std::string message;
    if (session->getBiDiValueCount(kConsoleSection) > 0)
        session->getRecipientData(kConsoleSection, 0, message);
    // The label reads markup: the device's text is shown as text. Markup holding a control byte
    // or broken UTF-8 is refused whole, so each such byte shows as a blank.
    SetDeviceText(message.empty() ? "Ready"
                                  : kest::XmlEscaped(kest::inlined::XmlCharactersOnly(message)));
    return true;
}

// The "BiDi Status Button": the window on its first tab with what the printer says now.
bool InvokeBiDiStatus()
{
    if (!InitializeBiDiStatus()) return false;
    RefreshBiDiStatus();
    SetWidgetPropertyByName("Status Kit Tab Set", "Value", nullptr, 0, 0, 0.0f);
    SetWidgetPropertyByName(kWindow, "Visibility", nullptr, 1, 0, 0.0f);
    return true;
}

void CloseBiDiStatus()
{
    SetWidgetPropertyByName(kWindow, "Visibility", nullptr, 0, 0, 0.0f);
}

}  // extern "C"
