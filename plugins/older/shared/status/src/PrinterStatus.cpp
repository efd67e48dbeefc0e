#include <olderplugin/PrinterStatus.h>

#include <basekit/Logging.h>
#include <olderplugin/DialogLists.h>
#include <olderplugin/EntrySteps.h>
#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/HelpBrowser.h>

#include <cstdio>
#include <string>
#include <string_view>

extern "C" {
BaseBiDiSession* pBiDi = nullptr;
}

namespace older {

namespace {

bool gStatusWindowSetUp = false;

// A host name, an IPv4 address or a bracketed IPv6 one, with an optional port: what the entry
// may hand the status session (an empty entry names no printer).
bool IsPrinterAddress(std::string_view address)
{
    if (address.empty()) return true;
    std::string_view host = address;
    std::string_view port;
    if (host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos || close < 2) return false;
        port = host.substr(close + 1);
        host = host.substr(1, close - 1);
        if (host.find_first_not_of("0123456789abcdefABCDEF:.") != std::string_view::npos)
            return false;
        if (!port.empty() && port.front() != ':') return false;
    } else {
        if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
            port = host.substr(colon);
            host = host.substr(0, colon);
        }
        if (host.empty() || host.front() == '-' || host.front() == '.' ||
            host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                   "0123456789.-_") != std::string_view::npos)
            return false;
    }
    if (port.empty()) return true;
    port.remove_prefix(1);
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != port.npos)
        return false;
    return std::stoi(std::string(port)) <= 65535;
}

// The set-up dialog's address entry made the target address and the director's
// "PrinterIPAddress"; false, with nothing changed, for an entry that is no printer address.
bool TakePrinterAddressEntry()
{
    char address[kAddressEntrySize + 1] = {};
    GetWidgetPropertyByName("BiDiIPAddress", "Value", address, sizeof address, nullptr, nullptr,
                            nullptr);
    if (!IsPrinterAddress(address)) {
        LogMessage(1, "OlderPlugin", "BiDiSetupOk() - not a printer address: the entry is kept");
        return false;
    }
    pDriverGlobals->setTargetAddress(address);
    if (auto* kept = static_cast<char*>(pDriverDirector->fetchResource("PrinterIPAddress"))) {
        // The director's buffer is the start-up's: bounded by its size.
        std::snprintf(kept, kPrinterAddressSize, "%s", address);
    } else {
        char* buffer = new char[kPrinterAddressSize]();
        std::snprintf(buffer, kPrinterAddressSize, "%s", address);
        pDriverDirector->registerResource("PrinterIPAddress", buffer);
    }
    return true;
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
    const OlderModelProfile* profile = ActiveProfile();
    if (profile != nullptr && profile->helpWithStatusSetUp && pDriverGlobals->getGUIAvailability())
        PSRegisterHelpData();
    if (!M5InitializeBiDiStatus()) pBiDi = nullptr;
}

std::string PrivateOID(const char* arcs)
{
    // The started model's arc, also where a shared library reads the printer for it.
    const OlderModelProfile* profile = ModelProfile();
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
    older::OpenListDialog("BiDiSetupDialog", BiDiSetupDialogFeatureList);
}

void BiDiSetupCancel()
{
    older::CancelListDialog("BiDiSetupDialog", BiDiSetupDialogFeatureList);
}

void BiDiSetupOk()
{
    using namespace older;
    if (auto* own = Profile().biDiSetupOk; own != nullptr) return own();
    LineBiDiSetupOk();
}

}  // extern "C"

void older::LineBiDiSetupOk()
{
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
    // An entry that names no printer leaves the dialog open to be corrected.
    if (!TakePrinterAddressEntry()) return;
    M50InitializeWithBiDiAndFax();
    // The status block stands for a printer that answers: the line's set-up hides it otherwise.
    if (InitializeBiDi(true) && pBiDi != nullptr) {
        ShowWidget("BiDiBlockFixed", true);
        FillStatusDisplays(Profile().statusBlockMimic);
    }
    ShowWidget("BiDiSetupDialog", false);
}
