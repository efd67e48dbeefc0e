// libOpalisProBase, the base library of the thin multifunction plugins: its descriptor, its
// profile and the names it exports. The host loads it from a plugin's GUI definition
// ("lib/libOpalisProBase") and calls M40Initialize once; the routines it shares with libKSTarn
// live in plugins/older/mfbase, its own in this folder.
#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/MultifunctionBase.h>
#include <olderplugin/SharedRoutines.h>

#include <uikit/BaseBiDiSession.h>
#include <uikit/Features.h>
#include <uikit/GTKObject.h>
#include <uikit/Host.h>
#include <uikit/HostServices.h>
#include <uikit/JobTypeFeature.h>

#include <string>

#include "ProBaseAccounting.h"
#include "ProBaseSettings.h"

extern "C" {
const char* _CorvaneSOVersion = "0.1";
const char* _CorvaneSODisplayName = "Opalis Pro Family Library";
int _lib_version = 1;
// The LAN fax session liblanfax's entry stores when the plugin loads it; a loading plugin's own
// definition, found first, is the one every object uses.
void* pFaxSession = nullptr;
}

// The printer status session, which the plugin's status library keeps; loaded before it, this
// library defines it too (null), and the first loaded definition is the one all objects use.
BaseBiDiSession* pBiDi = nullptr;

namespace {

// A tray item shows what the tray holds; choosing it does nothing (no handler). "Paper Status"
// opens the plugin's advanced paper dialog when the plugin has one.
void PaperStatusChosen(GTKObject*, void*)
{
    older::mfbase::CallByName("InvokeAdvPaperDialog");
}

GTKObject* MenuItem(GTKObject* menu, const char* kind, const char* label, const std::string& name)
{
    GTKObject* item = CreateGTKObject();
    if (!item->createObject(menu, kind, label) || !item->placeWidgetIntoContainer(menu)) {
        return nullptr;
    }
    item->setObjectName(name.c_str());
    return item;
}

}  // namespace

extern "C" {

void M40Initialize()
{
    older::mfbase::SetActiveProfile(&older::probase::kProfile);
    older::mfbase::Initialize();
    // A settings file loaded in the window shows the accounting block it sets.
    older::showWhatTheFeaturesHold = older::probase::ShowTheAccounting;
}

void JobTypeSetCallback()
{
    std::string keyword;
    int index = -1;
    if (GetFeatureOptValue("JobType", &index) == -1.0f || index < 0 ||
        !GetFeatureOptStr("JobType", keyword)) {
        return;
    }
    if (jobTypeFeature != nullptr) jobTypeFeature->SetpJobtype(index);
    // What the set-up dialogs show as they open is what their Cancel puts back.
    if (keyword == "Secure") {
        older::RememberDialog("SecureDialog", nullptr);
        if (jobTypeFeature != nullptr) jobTypeFeature->setSecureDialog(true);
    } else if (keyword == "Delay") {
        older::RememberDialog("Delay Dialog", nullptr);
        if (jobTypeFeature != nullptr) jobTypeFeature->setDelayDialog(true);
    } else if (keyword == "Saved") {
        const char* target =
            pDriverGlobals != nullptr ? pDriverGlobals->getNextTargetFileName(true) : nullptr;
        if (target != nullptr) {
            const std::string path = target;
            const std::size_t slash = path.rfind('/');
            const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
            SetWidgetPropertyByName("SavedFilename", "WidgetText", name.c_str(), 0, 0, 0.0f);
        }
        older::ShowWidget("SavedJobType Dialog", true);
    } else if (keyword == "FaxV1") {
        older::mfbase::CallByName("M40InvokeFaxDialog");
    }
}

// The trays the printer reports as items of the device picture's "PID Submenu".
void* PopulatePaperInDeviceSubMenu(void* argument)
{
    if (pBiDi == nullptr) return argument;
    older::ShowWidget("Paper In Device Menu Item", true);
    older::ShowWidget("Second Separator", true);
    GTKObject* menu = GetWidgetByName("PID Submenu");
    if (menu == nullptr) return argument;
    const int count = pBiDi->getBiDiValueCount("prtInputMediaSize");
    for (int i = 0; i < count; ++i) {
        std::string size, name;
        const bool sized = pBiDi->getRecipientData("prtInputMediaSize", i, size);
        pBiDi->getRecipientData("prtInputName", i, name);
        if (sized)
            MenuItem(menu, "CheckMenuItem", (name + ":  " + size).c_str(),
                     "PIDTray" + std::to_string(i));
    }
    MenuItem(menu, "MenuSeparator", nullptr, "PID Separator");
    if (GTKObject* status = MenuItem(menu, "PopupMenuItem", "Paper Status...", "Paper Status")) {
        status->setSignalHandler(PaperStatusChosen, status, nullptr);
    }
    return argument;
}

}  // extern "C"
