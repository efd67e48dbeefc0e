// The second line's printer status set-up: the session opened with the host's target address, no
// tray media or private objects read, status off without a radio button of its own.
#include <olderplugin/SecondLine.h>

#include <olderplugin/PrinterStatus.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/Host.h>

namespace older {

void DisableBiDi()
{
    pBiDi = nullptr;
    SetFeatureWithIndex("BiDiActivation", 0, 4, 0);
    ShowWidget("BiDiBlockFixed", false);
}

bool InitializeBiDi(bool restart)
{
    if (restart) biDiSetUp = false;
    if (biDiSetUp) return true;
    if (pBiDiMediaList == nullptr) pBiDiMediaList = new std::vector<BiDiMediaEntry*>;
    pBiDi = static_cast<BaseBiDiSession*>(pDriverDirector->fetchResource("BiDiSession"));
    const std::string address = pDriverGlobals->getTargetAddress();
    // Without the host's status session or a target address printer status stays off.
    if (pBiDi == nullptr || address.empty() || !OpenStatusSession(address.c_str())) {
        DisableBiDi();
        return false;
    }
    ShowWidget("BiDiBlockFixed", true);
    ShowStatusAddress();
    biDiSetUp = true;
    return true;
}

}  // namespace older
