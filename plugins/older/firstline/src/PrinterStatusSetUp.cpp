// The first line's printer status set-up: the session opened with the director's printer address,
// the printer's tray media and job storage room read, status off on its "BiDiDisabled" button.
#include <olderplugin/FirstLine.h>

#include <olderplugin/SharedRoutines.h>
#include <uikit/BaseBiDiSession.h>

namespace older {

namespace {

// The printer's room for stored jobs, below the private arc.
constexpr const char* kJobStorageRoom = "8.74.6.2.1.7.22.600.348.1";

}  // namespace

void DisableBiDi()
{
    pBiDi = nullptr;
    SetWidgetPropertyByName("BiDiDisabled", "Value", nullptr, 1, 0, 0.0f);
    SetFeatureWithIndex("BiDiActivation", 0, 4, 0);
    ShowWidget("BiDiBlockFixed", false);
}

bool InitializeBiDi(bool force)
{
    if (force) biDiSetUp = false;
    if (biDiSetUp) return true;
    pBiDi = static_cast<BaseBiDiSession*>(pDriverDirector->fetchResource("BiDiSession"));
    const auto* address =
        static_cast<const char*>(pDriverDirector->fetchResource("PrinterIPAddress"));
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

void ReadSavedJobDiskRoom()
{
    int room = 0;
    savedJobDiskRoom =
        pBiDi != nullptr && pBiDi->fetchSingleOIDResponse(PrivateOID(kJobStorageRoom).c_str(), room)
            ? room
            : 99;
}

}  // namespace older
