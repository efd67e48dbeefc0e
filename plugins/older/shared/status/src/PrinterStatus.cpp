#include <olderplugin/PrinterStatus.h>

#include <basekit/Logging.h>
#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/HelpBrowser.h>

#include <cstdio>
#include <string>

extern "C" {
BaseBiDiSession* pBiDi = nullptr;
}

namespace older {

namespace {

bool gBiDiSetUp = false;
bool gStatusWindowSetUp = false;
// The printer's room for stored jobs, below the private arc.
constexpr const char* kJobStorageRoom = "8.74.6.2.1.7.22.600.348.1";

}  // namespace

void M50InitializeWithBiDiAndFax()
{
    pDriverPDLWriter =
        static_cast<PostscriptPDLWriter*>(pDriverDirector->fetchResource("PostscriptPDLWriter"));
    pDriverGlobals->setCustomCLODisplayHandler(PSCLOHandler);
    if (!M5InitializeBiDiStatus()) pBiDi = nullptr;
}

void DisableBiDi()
{
    pBiDi = nullptr;
    SetWidgetPropertyByName("BiDiDisabled", "Value", nullptr, 1, 0, 0.0f);
    SetFeatureWithIndex("BiDiActivation", 0, 4, 0);
    ShowWidget("BiDiBlockFixed", false);
}

std::string PrivateOID(const char* arcs)
{
    const OlderModelProfile* profile = ActiveProfile();
    const char* arc =
        profile != nullptr && profile->privateArc != nullptr ? profile->privateArc : "";
    return std::string(arc) + "." + arcs;
}

void ForgetBiDiSetUp()
{
    gBiDiSetUp = false;
    gStatusWindowSetUp = false;
}

void InitializeBiDi(bool force)
{
    if (force) gBiDiSetUp = false;
    if (gBiDiSetUp) return;
    pBiDi = static_cast<BaseBiDiSession*>(pDriverDirector->fetchResource("BiDiSession"));
    if (pBiDi == nullptr) {
        // The host offers no status session: printer status stays off.
        DisableBiDi();
        return;
    }
    const auto* address =
        static_cast<const char*>(pDriverDirector->fetchResource("PrinterIPAddress"));
    if (address == nullptr || *address == '\0') {
        DisableBiDi();
        return;
    }
    if (!pBiDi->initializeBiDiSession(address, "161")) {
        const bool refused = pBiDi->credentialsRefused();
        pBiDi->setSessionParameter("Version", 2);
        if (!pBiDi->initializeBiDiSession(address, "161")) {
            LogMessage(3, "OlderPlugin",
                       refused ? "InitializeBiDi() - the printer refused the credentials"
                               : "InitializeBiDi() - the printer does not answer");
            DisableBiDi();
            return;
        }
    }
    if (!pBiDi->updateBiDiInformation(nullptr)) {
        DisableBiDi();
        return;
    }
    ShowWidget("BiDiBlockFixed", true);
    ParseBiDiPaperStrings();
    SetBiDiPaperTypes();
    ReadSavedJobDiskRoom();
    if (!pDriverGlobals->getTargetAddress().empty()) {
        SetWidgetPropertyByName("BiDiIPAddress", "Value",
                                pDriverGlobals->getTargetAddress().c_str(), 0, 0, 0.0f);
        SetWidgetPropertyByName("BiDiEnabled", "Value", nullptr, 1, 0, 0.0f);
        SetFeatureWithIndex("BiDiActivation", 1, 4, 0);
    } else {
        SetWidgetPropertyByName("BiDiDisabled", "Value", nullptr, 1, 0, 0.0f);
        SetFeatureWithIndex("BiDiActivation", 0, 4, 0);
    }
    gBiDiSetUp = true;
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

extern "C" bool M5InitializeBiDiStatus()
{
    using namespace older;
    if (gStatusWindowSetUp) return true;
    const OlderModelProfile* profile = ActiveProfile();
    if (profile == nullptr || !pDriverDirector->parseXMLBuffer(*profile->statusGui)) return false;
    if (pDriverGlobals->isGUIAvailable() && pHelpBrowser != nullptr) {
        pHelpBrowser->registerNewPageData(*profile->statusHelp, "BiDiStatus");
    }
    if (pBiDiConsumableList == nullptr) pBiDiConsumableList = new std::vector<BiDiConsumableInfo*>;
    const std::string title = Translated("Status") + " - " + pDriverGlobals->getModelName();
    SetWidgetPropertyByName("BiDi Status Window", "Title", title.c_str(), 0, 0, 0.0f);
    gStatusWindowSetUp = true;
    return true;
}

extern "C" {

extern const char* BiDiSetupDialogFeatureList;

void InvokeBiDiSetupDialog()
{
    SaveFeaturesWithCurrentValue(BiDiSetupDialogFeatureList);
    older::ShowWidget("BiDiSetupDialog", true);
}

void BiDiSetupCancel()
{
    RestoreFeaturesWithCurrentValue(BiDiSetupDialogFeatureList);
    older::ShowWidget("BiDiSetupDialog", false);
}

void BiDiSetupOk()
{
    using namespace older;
    SaveFeaturesWithCurrentValue(BiDiSetupDialogFeatureList);
    int index = 0;
    if (GetFeatureOptValue("BiDiActivation", &index) == -1.0f || index == 0) {
        ShowWidget("BiDiBlockFixed", false);
        ShowWidget("BiDiSetupDialog", false);
        return;
    }
    char address[kAddressEntrySize + 1] = {};
    GetWidgetPropertyByName("BiDiIPAddress", "Value", address, sizeof address, nullptr, nullptr,
                            nullptr);
    pDriverGlobals->setTargetAddress(address);
    if (auto* kept = static_cast<char*>(pDriverDirector->fetchResource("PrinterIPAddress"))) {
        // The director's buffer is the start-up's: bounded by its size.
        std::snprintf(kept, kPrinterAddressSize, "%s", address);
    } else {
        char* buffer = new char[kPrinterAddressSize]();
        std::snprintf(buffer, kPrinterAddressSize, "%s", address);
        pDriverDirector->registerResource("PrinterIPAddress", buffer);
    }
    M50InitializeWithBiDiAndFax();
    InitializeBiDi(true);
    // The status block stands for a printer that answers: without a session it stays hidden.
    if (pBiDi != nullptr) {
        ShowWidget("BiDiBlockFixed", true);
        FillStatusDisplays(Profile().statusBlockMimic);
    }
    ShowWidget("BiDiSetupDialog", false);
}

}  // extern "C"
