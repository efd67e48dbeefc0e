// The printer status set-up of the first line and the LAN fax libraries: the session opened with
// the director's printer address, the printer's tray media and job storage room read, status off
// on its "BiDiDisabled" button.
#include <olderplugin/PrinterStatus.h>

#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/Host.h>

namespace older {

bool InitializeBiDi(bool force)
{
    if (force) biDiSetUp = false;
    if (biDiSetUp) return true;
    pBiDi = static_cast<BaseBiDiSession*>(pDriverDirector->fetchResource("BiDiSession"));
    const char* address =
        Profile().statusFromTargetAddress
            ? pDriverGlobals->getTargetAddress().c_str()
            : static_cast<const char*>(pDriverDirector->fetchResource("PrinterIPAddress"));
    // Without the host's status session or an address printer status stays off.
    if (pBiDi == nullptr || address == nullptr || *address == '\0' || !OpenStatusSession(address)) {
        DisableBiDi();
        return false;
    }
    ShowWidget("BiDiBlockFixed", true);
    ParseBiDiPaperStrings();
    SetBiDiPaperTypes();
    ReadSavedJobDiskRoom();
    if (!ShowStatusAddress()) SetWidgetPropertyByName("BiDiDisabled", "Value", nullptr, 1, 0, 0.0f);
    biDiSetUp = true;
    return true;
}

}  // namespace older
