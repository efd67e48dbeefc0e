// The second line's printer status set-up: the session opened with the host's target address, no
// tray media read; the line's own model reads no private objects and switches off without a radio
// button of its own, the variants read the device's disk state and switch off on "BiDiDisabled".
#include <olderplugin/SecondLine.h>

#include <olderplugin/PrinterStatus.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/Host.h>

namespace older {

void DisableBiDi()
{
    pBiDi = nullptr;
    // The variants switch off as the first line does, on their "off" button.
    if (secondline::Profile().variant != nullptr) {
        SetWidgetPropertyByName("BiDiDisabled", "Value", nullptr, 1, 0, 0.0f);
        savedJobDiskRoom = 99;
    }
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
    if (secondline::Profile().variant != nullptr) {
        // The variants read the device's disk state; the printer's tray media build no paper
        // menu entries in them.
        ReadSavedJobDiskRoom();
        if (!ShowStatusAddress()) {
            SetWidgetPropertyByName("BiDiDisabled", "Value", nullptr, 1, 0, 0.0f);
        }
    } else {
        ShowStatusAddress();
    }
    biDiSetUp = true;
    return true;
}

}  // namespace older
