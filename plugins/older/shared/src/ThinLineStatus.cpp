#include <olderplugin/ThinLineStatus.h>

#include <uikit/BaseBiDiSession.h>
#include <uikit/ComponentDirector.h>
#include <uikit/GTKObject.h>
#include <uikit/Host.h>

namespace older {

namespace {

constexpr const char* kStatusPort = "161";

void Show(const char* widget, bool shown)
{
    SetWidgetPropertyByName(widget, "Visibility", nullptr, shown ? 1 : 0, 0, 0.0f);
}

}  // namespace

bool StartThinLineStatus(BaseBiDiSession*& session, void (*answered)())
{
    session = pDriverDirector != nullptr
                  ? static_cast<BaseBiDiSession*>(pDriverDirector->fetchResource("BiDiSession"))
                  : nullptr;
    const auto* address =
        pDriverDirector != nullptr
            ? static_cast<const char*>(pDriverDirector->fetchResource("PrinterIPAddress"))
            : nullptr;
    if (session != nullptr && address != nullptr && *address != '\0' &&
        session->initializeBiDiSession(address, kStatusPort) &&
        session->updateBiDiInformation(nullptr)) {
        if (answered != nullptr) answered();
        Show("BiDi Status Button", true);
        Show("BiDi Logo", true);
        return true;
    }
    session = nullptr;
    SetWidgetPropertyByName("Device Mimic", "EnableTooltips", nullptr, 0, 0, 0.0f);
    return false;
}

}  // namespace older
