/*
 * Starts the printer status of the thin lines: fetches the session and address from the component
 * director, makes the first query, and shows the status button and logo if it succeeds.
 */
#include <olderplugin/ThinLineStatus.h>

#include <olderplugin/SharedRoutines.h>

#include <uikit/BaseBiDiSession.h>
#include <uikit/ComponentDirector.h>
#include <uikit/GTKObject.h>
#include <uikit/Host.h>

namespace older {

namespace {

constexpr const char* kStatusPort = "161";

}  // namespace

bool StartThinLineStatus(BaseBiDiSession*& session, void (*answered)())
{
    // The caller's pointer is set here and goes back to null on failure, so a non-null session
    // afterwards means one that has answered.
    session = pDriverDirector != nullptr
                  ? static_cast<BaseBiDiSession*>(pDriverDirector->fetchResource("BiDiSession"))
                  : nullptr;
    const auto* address =
        pDriverDirector != nullptr
            ? static_cast<const char*>(pDriverDirector->fetchResource("PrinterIPAddress"))
            : nullptr;
    // The tests run in this order: the session is initialised only with a non-empty address, and
    // queried only once initialised.
    if (session != nullptr && address != nullptr && *address != '\0' &&
        session->initializeBiDiSession(address, kStatusPort) &&
        session->updateBiDiInformation(nullptr)) {
        if (answered != nullptr) answered();
        ShowWidget("BiDi Status Button", true);
        ShowWidget("BiDi Logo", true);
        return true;
    }
    session = nullptr;
    // The thin lines' windows name their device picture otherwise: nothing to switch off then.
    if (GetWidgetByName("Device Mimic") != nullptr)
        SetWidgetPropertyByName("Device Mimic", "EnableTooltips", nullptr, 0, 0, 0.0f);
    return false;
}

}  // namespace older
