#include <olderplugin/PrinterStatus.h>

#include <basekit/Logging.h>
#include <olderplugin/DialogLists.h>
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

bool gStatusWindowSetUp = false;

// The set-up dialog's address entry made the target address and the director's
// "PrinterIPAddress".
void TakePrinterAddressEntry()
{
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
}

// The set-up dialog's OK: its features saved; with status switched off the status block and the
// dialog hidden and false.
bool StatusSwitchedOn()
{
    SaveFeaturesWithCurrentValue(BiDiSetupDialogFeatureList);
    int index = 0;
    if (GetFeatureOptValue("BiDiActivation", &index) != -1.0f && index != 0) return true;
    ShowWidget("BiDiBlockFixed", false);
    ShowWidget("BiDiSetupDialog", false);
    return false;
}

}  // namespace

void M50InitializeWithBiDiAndFax()
{
    pDriverPDLWriter =
        static_cast<PostscriptPDLWriter*>(pDriverDirector->fetchResource("PostscriptPDLWriter"));
    pDriverGlobals->setCustomCLODisplayHandler(PSCLOHandler);
    if (!M5InitializeBiDiStatus()) pBiDi = nullptr;
}

std::string PrivateOID(const char* arcs)
{
    const OlderModelProfile* profile = ActiveProfile();
    const char* arc =
        profile != nullptr && profile->privateArc != nullptr ? profile->privateArc : "";
    return std::string(arc) + "." + arcs;
}

bool biDiSetUp = false;

void ForgetBiDiSetUp()
{
    biDiSetUp = false;
    gStatusWindowSetUp = false;
}

bool OpenStatusSession(const char* address)
{
    if (!pBiDi->initializeBiDiSession(address, "161")) {
        const bool refused = pBiDi->credentialsRefused();
        pBiDi->setSessionParameter("Version", 2);
        if (!pBiDi->initializeBiDiSession(address, "161")) {
            LogMessage(3, "OlderPlugin",
                       refused ? "InitializeBiDi() - the printer refused the credentials"
                               : "InitializeBiDi() - the printer does not answer");
            return false;
        }
    }
    return pBiDi->updateBiDiInformation(nullptr);
}

bool ShowStatusAddress()
{
    const std::string& address = pDriverGlobals->getTargetAddress();
    if (address.empty()) {
        SetFeatureWithIndex("BiDiActivation", 0, 4, 0);
        return false;
    }
    SetWidgetPropertyByName("BiDiIPAddress", "Value", address.c_str(), 0, 0, 0.0f);
    SetWidgetPropertyByName("BiDiEnabled", "Value", nullptr, 1, 0, 0.0f);
    SetFeatureWithIndex("BiDiActivation", 1, 4, 0);
    return true;
}

void RegisterPrinterAddress()
{
    // Read bounded into the buffer the director keeps for the process.
    char* address = new char[kPrinterAddressSize]();
    if (!GetWidgetPropertyByName("BiDiIPAddress", "Value", address, kPrinterAddressSize, nullptr,
                                 nullptr, nullptr)) {
        delete[] address;
        return;
    }
    pDriverGlobals->setTargetAddress(address);
    pDriverDirector->registerResource("PrinterIPAddress", address);
}

bool TakeTargetAddressEntry(std::size_t size)
{
    std::string address(size, '\0');
    if (!GetWidgetPropertyByName("BiDiIPAddress", "Value", address.data(), address.size(), nullptr,
                                 nullptr, nullptr)) {
        LogMessage(3, "OlderPlugin", "InitializeBiDi() - the printer address cannot be read");
        return false;
    }
    pDriverGlobals->setTargetAddress(address.c_str());
    return true;
}

}  // namespace older

extern "C" bool M5InitializeBiDiStatus()
{
    using namespace older;
    if (gStatusWindowSetUp) return true;
    const OlderModelProfile* profile = ActiveProfile();
    if (profile == nullptr || !pDriverDirector->parseXMLBuffer(*profile->statusGui)) return false;
    if (pDriverGlobals->isGUIAvailable() && pHelpBrowser != nullptr &&
        profile->statusHelp != nullptr) {
        pHelpBrowser->registerNewPageData(*profile->statusHelp, "BiDiStatus");
    }
    if (pBiDiConsumableList == nullptr) pBiDiConsumableList = new std::vector<BiDiConsumableInfo*>;
    const std::string title = Translated("Status") + " - " + pDriverGlobals->getModelName();
    SetWidgetPropertyByName("BiDi Status Window", "Title", title.c_str(), 0, 0, 0.0f);
    gStatusWindowSetUp = true;
    return true;
}

extern "C" {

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
    if (auto* own = Profile().biDiSetupOk; own != nullptr) return own();
    if (!StatusSwitchedOn()) return;
    const OlderModelProfile& profile = Profile();
    if (profile.setupKeepsDialogOnFailure || profile.statusFromTargetAddress) {
        // The dialog stays open on an address it cannot read (and, where the model asks, on a
        // printer it cannot reach), so that the address can be corrected.
        if (!TakeTargetAddressEntry(profile.statusFromTargetAddress ? kPrinterAddressSize
                                                                    : kAddressEntrySize))
            return;
        M50InitializeWithBiDiAndFax();
        const bool reached = InitializeBiDi(true);
        if (!reached && profile.setupKeepsDialogOnFailure) return;
        if (reached) {
            ShowWidget("BiDiBlockFixed", true);
            if (pBiDi != nullptr) FillStatusDisplays(profile.statusBlockMimic);
        }
        ShowWidget("BiDiSetupDialog", false);
        return;
    }
    TakePrinterAddressEntry();
    M50InitializeWithBiDiAndFax();
    // The status block stands for a printer that answers: the line's set-up hides it otherwise.
    if (InitializeBiDi(true) && pBiDi != nullptr) {
        ShowWidget("BiDiBlockFixed", true);
        FillStatusDisplays(Profile().statusBlockMimic);
    }
    ShowWidget("BiDiSetupDialog", false);
}

}  // extern "C"
