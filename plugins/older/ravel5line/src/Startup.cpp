// Line A's entry: its documents to the host, the queue's settings, constraints, help, printer
// status, the window's state and labels, the command line; then the job without a window, or the
// window's first summaries, the status displays and the printer's custom media types.
#include <olderplugin/Ravel5Line.h>

#include <basekit/Logging.h>
#include <olderplugin/AdvPaperDialog.h>
#include <olderplugin/DialogLists.h>
#include <olderplugin/EntrySteps.h>
#include <olderplugin/LineProfile.h>
#include <olderplugin/NupSelection.h>
#include <olderplugin/PrinterStatus.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>

#include <cstdio>
#include <string>

extern "C" {
QelGtkObject* pQel = nullptr;
PostscriptPDLWriter* pPDLWriter = nullptr;
int hrOEMPropertyPage = 0;
// The lists of line A's own dialogs and tabs: the model's from the moment the plugin is loaded.
const char* TextTabFeatureList = ",";
const char* ColorOptionsFeatureList = ",";
}

namespace older::ravel5line {

namespace {

LineProfileSlot<Ravel5LineProfile> gProfile;
// The printer address of the process: the director's "PrinterIPAddress" points here, so it is
// one buffer, refilled in place and never freed.
char gPrinterAddress[kPrinterAddressSize] = {};

void SetText(const char* widget, const std::string& text)
{
    SetWidgetPropertyByName(widget, "WidgetText", text.c_str(), 0, 0, 0.0f);
}

// The printer address entry of the set-up dialog; false when it cannot be read.
bool ReadAddressEntry(std::string& address)
{
    char entry[kPrinterAddressSize] = {};
    if (!GetWidgetPropertyByName("BiDiIPAddress", "Value", entry, sizeof entry, nullptr, nullptr,
                                 nullptr)) {
        return false;
    }
    address = entry;
    return true;
}

// Printer status at start-up: on with BiDiActivation "BiDiEnabled", from the address entry.
void StartPrinterStatus(GlobalDriverInfo& G, const Ravel5LineProfile& profile)
{
    if (profile.statusWindowFirst) M50InitializeWithBiDiAndFax();
    int index = 0;
    if (GetFeatureOptValue("BiDiActivation", &index) == -1.0f || index != 1) {
        DisableBiDi();
        return;
    }
    std::string address;
    const bool read = profile.addressFromFeature ? GetFeatureOptStr("BiDiIPAddress", address)
                                                 : ReadAddressEntry(address);
    if (profile.statusWindowFirst) {
        if (!read) {
            LogMessage(3, "OlderPlugin", "InitializeBiDi() - the printer address cannot be read");
            DisableBiDi();
            return;
        }
        G.setTargetAddress(address);
        InitializeBiDi(false);
        return;
    }
    // An entry that cannot be read leaves the host's address as it was; the set-up switches
    // status off itself when there is none.
    if (read) {
        G.setTargetAddress(address);
        if (profile.registersPrinterAddress) {
            pDriverDirector->registerResource(
                "PrinterIPAddress", const_cast<char*>(KeepPrinterAddress(address.c_str())));
        }
    }
    M50InitializeWithBiDiAndFax();
    InitializeBiDi(false);
}

// The user name label: the host's translation of "User Name" and ":  ", or the text itself.
std::string UserNameLabel(GlobalDriverInfo& G, const char* separator)
{
    char translated[512] = {};
    const std::string label = G.translateMessage("User Name", translated, sizeof translated)
                                  ? std::string(translated) + separator
                                  : std::string("User Name") + separator;
    return label + G.getCurrentUserName();
}

// The paper menu and summary from the paper features, as the window's start shows them (the
// text options summary is the dialog's, written at its OK and Cancel alone).
void ShowFeaturesInTheWindow()
{
    SetWidgetPropertyByName("Select Paper Menu", "Value", nullptr, 0, 0, 0.0f);
    UpdateAdvPaperSummary(false);
    PresetMediaSelectionOpts();
}

// The window's first state: the paper menu, the user's names, the passcode entry, the paper
// selection from the queue's paper, and with printer status on the status displays; then the
// printer's custom media types. Default All and a loaded file show the paper as the start does.
void PrepareWindow(GlobalDriverInfo& G, const Ravel5LineProfile& profile)
{
    showWhatTheFeaturesHold = ShowFeaturesInTheWindow;
    SetWidgetPropertyByName("Select Paper Menu", "Value", nullptr, 0, 0, 0.0f);
    SetEnableFlag("AdvPaperSize");
    UpdateAdvPaperSummary(false);
    SetText("JobTypeUserName Label", UserNameLabel(G, profile.userNameSeparator));
    const std::string user = G.getCurrentUserName();
    SetText("SecureUserName", user);
    SetText("SavedUserName", user);
    if (profile.resetsPrintWithPasscode) {
        SetWidgetPropertyByName("PWPassCode", "Value", "", 0, 0, 0.0f);
    }
    if (profile.presetsFinisher) InstOptFinisherCB();
    PresetMediaSelectionOpts();
    if (pBiDi != nullptr) {
        SetupBiDiConsumableInfoList();
        // No line A window holds the printer media list: setting it changes nothing.
        if (profile.selectsBestFitTray) {
            SetWidgetPropertyByName("BiDiMediaRadioMenuItemList", "Value", nullptr,
                                    SetBestFitBiDiMediaSelection(), 0, 0.0f);
        }
        FillStatusDisplays(profile.common.statusBlockMimic);
    }
    RefreshCustomMediaTypeInfo();
}

}  // namespace

const Ravel5LineProfile& Profile()
{
    return gProfile.get();
}

void UseProfile(const Ravel5LineProfile& profile)
{
    gProfile.use(profile);
}

const char* PrinterAddress()
{
    return gPrinterAddress;
}

const char* KeepPrinterAddress(const char* address)
{
    std::snprintf(gPrinterAddress, sizeof gPrinterAddress, "%s", address != nullptr ? address : "");
    return gPrinterAddress;
}

void UseRavel5LineLists(const Ravel5LineProfile& profile)
{
    UseDialogLists(profile.common.dialogLists);
    TextTabFeatureList = profile.textTabList;
    ColorOptionsFeatureList = profile.colorOptionsList;
    UsePaperSelectionCopy(profile.copiesPaperByName ? &CopyPaperSelectionByName : nullptr);
}

void ForgetLineState()
{
    ForgetBiDiSetUp();
    ForgetStatusWindowState();
    gPrinterAddress[0] = '\0';
}

bool InitializeRavel5Line(GlobalDriverInfo* info, const Ravel5LineProfile& profile)
{
    if (info == nullptr || pDriverDirector == nullptr) return false;
    UseProfile(profile);
    UseRavel5LineLists(profile);
    GlobalDriverInfo& G = *info;
    pQel = LoadDocuments(G, profile.common, hrOEMPropertyPage);
    G.removeFeatureFromCLOptionList(profile.common.removedOptions);
    InitializeConstraints();
    const bool gui = G.getGUIAvailability();
    if (gui && !profile.common.helpWithStatusSetUp) PSRegisterHelpData();

    StartPrinterStatus(G, profile);
    SetDriverState(G.getModelName().c_str());
    FillModelLabels(G.getModelName(), profile.common);
    pPDLWriter =
        static_cast<PostscriptPDLWriter*>(pDriverDirector->fetchResource("PostscriptPDLWriter"));

    FollowTheNupList();
    if (!ApplyCommandLine(G)) return false;
    if (!gui) {
        MainPrint(FeatureIndex("JobType"));
        return false;
    }
    PrepareWindow(G, profile);
    return true;
}

}  // namespace older::ravel5line
