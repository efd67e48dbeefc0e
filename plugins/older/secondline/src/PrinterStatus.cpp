// The second line's printer status set-up: the session opened with the host's target address, no
// tray media read; the model says whether it reads the device's disk state and switches off on
// its "BiDiDisabled" button (the line's own model does neither).
#include <olderplugin/SecondLine.h>

#include <olderplugin/PrinterStatus.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/Host.h>

namespace older {

void DisableBiDi()
{
    pBiDi = nullptr;
    const secondline::SecondLineVariant& facts = secondline::Variant();
    // An "off" button switches off as the first line's does.
    if (facts.statusOffButton) {
        SetWidgetPropertyByName("BiDiDisabled", "Value", nullptr, 1, 0, 0.0f);
    }
    if (facts.readsDiskState) savedJobDiskRoom = 99;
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
    // The printer's tray media build no paper menu entries in this line.
    const secondline::SecondLineVariant& facts = secondline::Variant();
    if (facts.readsDiskState) ReadSavedJobDiskRoom();
    if (!ShowStatusAddress() && facts.statusOffButton) {
        SetWidgetPropertyByName("BiDiDisabled", "Value", nullptr, 1, 0, 0.0f);
    }
    biDiSetUp = true;
    return true;
}

}  // namespace older
