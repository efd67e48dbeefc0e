// The printer base library's status session and its window callbacks: the post-initialise set-up,
// the tray tooltip, the secure dialog's buttons and the separators menu item. A service of its own,
// so that a plugin with its own status session and window (line B) compiles these in beside them.
#include <olderplugin/PrinterBase.h>

#include <basekit/Logging.h>
#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/Host.h>
#include <uikit/JobTypeFeature.h>

#include <string>

extern "C" {
// The session shared by name with the host (defined by the object's own start-up).
extern BaseBiDiSession* pBiDi;
}

namespace older::printerbase {

namespace {

void Log(int level, const std::string& text)
{
    LogMessage(level, LibraryProfile().logModule, text.c_str());
}

bool SettingsMode()
{
    const int mode = DriverMode();
    return mode == 2 || mode == 3;
}

}  // namespace

void Initialize(bool retryVersion2)
{
    if (pDriverDirector == nullptr || pDriverGlobals == nullptr) return;
    pDriverPDLWriter =
        static_cast<PostscriptPDLWriter*>(pDriverDirector->fetchResource("PostscriptPDLWriter"));
    pDriverGlobals->setCustomCLODisplayHandler(PSCLOHandler);
    StartStatusSession(retryVersion2, "R3Initialize()");
}

void StartStatusSession(bool retryVersion2, const char* caller)
{
    if (pDriverDirector == nullptr) return;
    pBiDi = static_cast<BaseBiDiSession*>(pDriverDirector->fetchResource("BiDiSession"));
    if (pBiDi == nullptr) return;
    const auto* address =
        static_cast<const char*>(pDriverDirector->fetchResource("PrinterIPAddress"));
    if (address == nullptr || *address == '\0' || SettingsMode()) {
        pBiDi = nullptr;
        return;
    }
    if (!pBiDi->initializeBiDiSession(address, "161")) {
        if (!retryVersion2 || !pBiDi->setSessionParameter("Version", 2) ||
            !pBiDi->initializeBiDiSession(address, "161")) {
            Log(3, std::string(caller) + " - the printer does not answer; printer status is off");
            pBiDi = nullptr;
            return;
        }
    }
    if (!pBiDi->updateBiDiInformation(nullptr)) {
        Log(3, std::string(caller) + " - the printer's status could not be read");
        return;
    }
    ShowWidget("BiDi Logo", true);
}

std::string TrayTooltip()
{
    std::string text;
    const int count = pBiDi->getBiDiValueCount("prtInputMediaName");
    for (int i = 0; i < count; ++i) {
        std::string name, size, medium;
        if (!pBiDi->getRecipientData("prtInputName", i, name) ||
            !pBiDi->getRecipientData("prtInputMediaSize", i, size) ||
            !pBiDi->getRecipientData("prtInputMediaName", i, medium))
            continue;
        text += name + ": " + size + ", " + medium;
        if (i < count - 1) text += "\n";
    }
    return text;
}

int JustInTimeBidi(GTKObject* widget)
{
    if (SettingsMode() || widget == nullptr) return 0;
    if (pBiDi == nullptr || pBiDi->getBiDiValueCount("prtInputMediaName") == 0) {
        widget->setWidgetProperty("Tooltip", "");
        widget->setWidgetProperty("EnableTooltips", false);
        return 0;
    }
    // The text is built anew each time from the session's cached sections.
    static std::string* tooltip = new std::string;
    *tooltip = TrayTooltip();
    widget->setWidgetProperty("Tooltip", tooltip->c_str());
    widget->setWidgetProperty("EnableTooltips", true);
    return 1;
}

int DefaultDialogCallback(const GTKObject* button)
{
    if (button == nullptr || jobTypeFeature == nullptr) return 0;
    switch (GetTokenNum(",Secure Ok Button,Secure Cancel,", button->getObjectName(), ',', true)) {
        case 1:
            if (RefusesTypedTexts("SecureDialog")) return 1;
            if (jobTypeFeature->validatePassCodes(true, kSecurePasscodes)) {
                ShowWidget("SecureDialog", false);
            }
            return 1;
        case 2:
            if (jobTypeFeature->NeedSecurePasswd()) jobTypeFeature->clearPassEntries();
            PutBackDialog("SecureDialog", nullptr);
            ShowWidget("SecureDialog", false);
            return 1;
        default:
            return 0;
    }
}

void TransparencySeparatorMenuItem(void (*displayAdvPaperDialog)())
{
    // The separators are the advanced paper dialog's third page.
    SetWidgetPropertyByName("Adv Paper Tab Set", "Value", nullptr, 2, 0, 0.0f);
    if (displayAdvPaperDialog != nullptr) displayAdvPaperDialog();
}

}  // namespace older::printerbase
