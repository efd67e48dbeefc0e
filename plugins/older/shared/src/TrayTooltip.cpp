/*
 * Asks the status session for the name, size and media of each tray and joins them into a tooltip,
 * which ShowTrayTooltip sets on the calling widget.
 */
#include <olderplugin/TrayTooltip.h>

#include <uikit/BaseBiDiSession.h>
#include <uikit/GTKObject.h>
#include <uikit/Host.h>
#include <uikit/HostServices.h>

namespace older {

bool TrayTooltip(BaseBiDiSession* session, std::string& tooltip)
{
    tooltip.clear();
    if (session == nullptr) return false;
    const int count = session->getBiDiValueCount("prtInputName");
    if (count <= 0) return false;
    for (int i = 0; i < count; ++i) {
        std::string name, size, media;
        // A tray with any of its three values missing is left out, so no half-filled line such as
        // "Tray 1: , " appears.
        if (!session->getRecipientData("prtInputName", i, name) ||
            !session->getRecipientData("prtInputMediaSize", i, size) ||
            !session->getRecipientData("prtInputMediaName", i, media))
            continue;
        tooltip += name + ": " + size + ", " + media;
        if (i != count - 1) tooltip += "\n";
    }
    return true;
}

int ShowTrayTooltip(BaseBiDiSession* session)
{
    // The widget keeps a pointer to the text: it lives as long as the process.
    static std::string* tooltip = new std::string;
    // Without a session or trays the widget is not touched and the result is 0.
    if (!TrayTooltip(session, *tooltip)) return 0;
    GTKObject* box = GetCallingWidget();
    if (box != nullptr) box->setWidgetProperty("Tooltip", tooltip->c_str());
    return 1;
}

}  // namespace older
