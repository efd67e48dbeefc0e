// Line B's entry: its documents to the host, the queue's settings, constraints, the status window
// and help, printer status on the host's printer address, the window's state and labels, the
// command line; then the job without a window, or the window's first summaries and the status
// block.
#include <olderplugin/Ravel7Line.h>

#include <olderplugin/AdvPaperDialog.h>
#include <olderplugin/DialogLists.h>
#include <olderplugin/EntrySteps.h>
#include <olderplugin/LineProfile.h>
#include <olderplugin/NupSelection.h>
#include <olderplugin/PrinterStatus.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/Host.h>

#include <string>

extern "C" {
QelGtkObject* pQel = nullptr;
PostscriptPDLWriter* pPDLWriter = nullptr;
int hrOEMPropertyPage = 0;
// The lists of line B's own tabs: the model's from the moment the plugin is loaded.
const char* TextTabFeatureList = ",";
const char* OptionsTabFeatureList = ",";
const char* InstallableTabFeatureList = ",";
// The status session the host shares with the libraries the window loads.
const char* _CorvaneSOSharedVariableList = ",pBiDi,";
// The dialog pointer is exported for whoever reads it by name; the line's own code does not use
// it.
void* pDialog = nullptr;
}

namespace older {

// Printer status on the address the host registers as "PrinterIPAddress" (only while the
// queue's status is on): version 3 first, then 2 once, every section read once.
bool InitializeBiDi(bool force)
{
    if (force) biDiSetUp = false;
    if (biDiSetUp) return true;
    pBiDi = static_cast<BaseBiDiSession*>(pDriverDirector->fetchResource("BiDiSession"));
    if (pBiDi == nullptr) {
        DisableBiDi();
        return false;
    }
    const char* address =
        static_cast<const char*>(pDriverDirector->fetchResource("PrinterIPAddress"));
    if (address == nullptr || *address == '\0' || !OpenStatusSession(address)) {
        DisableBiDi();
        return false;
    }
    ShowWidget("BiDiBlockFixed", true);
    // The set-up entry and BiDiActivation follow the queue's printer, not the registered address.
    ShowStatusAddress();
    if (pDriverGlobals->getTargetAddress().empty())
        SetWidgetPropertyByName("BiDiDisabled", "Value", nullptr, 1, 0, 0.0f);
    biDiSetUp = true;
    return true;
}

}  // namespace older

namespace older::ravel7line {

namespace {

LineProfileSlot<Ravel7LineProfile> gProfile;

void SetText(const char* widget, const std::string& text)
{
    SetWidgetPropertyByName(widget, "WidgetText", text.c_str(), 0, 0, 0.0f);
}

// A legal notice: the host's translation of its text, else the text in the window's mark-up.
void SetNotice(GlobalDriverInfo& G, const char* label, const Ravel7Notice& notice)
{
    if (notice.key == nullptr) return;
    char translated[512] = {};
    SetText(label, G.translateMessage(notice.key, translated, sizeof translated) ? translated
                                                                                 : notice.markup);
}

// The user name label: the host's translation of "User Name" and ":  ", or the text itself.
std::string UserNameLabel(GlobalDriverInfo& G)
{
    char translated[512] = {};
    const std::string label = G.translateMessage("User Name", translated, sizeof translated)
                                  ? std::string(translated) + ":  "
                                  : std::string("User Name:  ");
    return label + G.getCurrentUserName();
}

// The status block once the session is up: consumables, pictures and tooltips, device picture.
void FillStatusBlock(const Ravel7LineProfile& profile)
{
    SetupBiDiConsumableInfoList();
    M5RefreshBiDiInfo();
    UpdateOffTabDeviceStatus("DeviceStatus");
    profile.common.updateOffTabConsumableStatus();
    SetDeviceStatusTooltip();
    ravel7line::SetTonerStatusTooltip("TonerStatus", profile.tonerTooltip.first,
                                      profile.tonerTooltip.last, profile.tonerTooltip.divisor);
    ravel7line::SetTrayStatusTooltip("TrayStatus", profile.trayDivisor);
    SetBiDiStatusDeviceMimic(profile.common.deviceMimic);
}

// The paper menu and summary from the paper features, as the window's start shows them.
void ShowFeaturesInTheWindow()
{
    SetWidgetPropertyByName("Select Paper Menu", "Value", nullptr, 0, 0, 0.0f);
    older::UpdateAdvPaperSummary(false);
    ravel7line::PresetMediaSelectionOpts();
}

// The window's first state: the paper menu and summary, the user's names, the paper selection
// from the queue's paper, and with printer status on the status block. Default All and a loaded
// file show the paper as the start does.
void PrepareWindow(GlobalDriverInfo& G, const Ravel7LineProfile& profile)
{
    showWhatTheFeaturesHold = ShowFeaturesInTheWindow;
    SetWidgetPropertyByName("Select Paper Menu", "Value", nullptr, 0, 0, 0.0f);
    SetEnableFlag("AdvPaperSize");
    older::UpdateAdvPaperSummary(false);
    SetText("JobTypeUserName Label", UserNameLabel(G));
    const std::string user = G.getCurrentUserName();
    SetText("SecureUserName", user);
    if (profile.common.namesSavedJobUser) SetText("SavedUserName", user);
    ravel7line::PresetMediaSelectionOpts();
    if (pBiDi != nullptr) FillStatusBlock(profile);
}

}  // namespace

const Ravel7LineProfile& Profile()
{
    return gProfile.get();
}

void UseProfile(const Ravel7LineProfile& profile)
{
    gProfile.use(profile);
}

void UseRavel7LineLists(const Ravel7LineProfile& profile)
{
    UseDialogLists(profile.common.dialogLists);
    TextTabFeatureList = profile.textTabList;
    OptionsTabFeatureList = profile.optionsTabList;
    InstallableTabFeatureList = profile.common.dialogLists.instOpt;
}

void SetDriverState(const char* modelName)
{
    if (pDriverGlobals == nullptr) return;
    SetNotice(*pDriverGlobals, "Copyright Text Label", Profile().copyrightNotice);
    SetNotice(*pDriverGlobals, "Trademark Text Label", Profile().trademarkNotice);
    older::SetDriverState(modelName);
}

void ForgetLineState()
{
    ForgetBiDiSetUp();
    ForgetStatusWindowState();
}

bool InitializeRavel7Line(GlobalDriverInfo* info, const Ravel7LineProfile& profile)
{
    if (info == nullptr || pDriverDirector == nullptr) return false;
    UseProfile(profile);
    UseRavel7LineLists(profile);
    GlobalDriverInfo& G = *info;
    pQel = LoadDocuments(G, profile.common, hrOEMPropertyPage);
    if (profile.common.removedOptions != nullptr)
        G.removeFeatureFromCLOptionList(profile.common.removedOptions);
    InitializeConstraints();
    const bool gui = G.getGUIAvailability();
    if (gui) PSRegisterHelpData();
    M50InitializeWithBiDiAndFax();
    InitializeBiDi(false);
    ravel7line::SetDriverState(G.getModelName().c_str());
    G.setCustomBannerSetting(false);
    FillModelLabels(G.getModelName(), profile.common);
    pPDLWriter =
        static_cast<PostscriptPDLWriter*>(pDriverDirector->fetchResource("PostscriptPDLWriter"));

    FollowTheNupList();
    if (!ApplyCommandLine(G)) return false;
    if (!gui) {
        PrintWithoutWindow(FeatureIndex("JobType"));
        return false;
    }
    PrepareWindow(G, profile);
    return true;
}

}  // namespace older::ravel7line

// The status window's set-up and the help pages, exported under their C names (the line's own
// entry calls them directly).
extern "C" {

void M50InitializeWithBiDiAndFax()
{
    older::M50InitializeWithBiDiAndFax();
}

void PSRegisterHelpData()
{
    older::PSRegisterHelpData();
}

}  // extern "C"
