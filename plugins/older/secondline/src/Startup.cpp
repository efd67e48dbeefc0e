// The second line's entry: its documents to the host, the queue's settings, constraints, help,
// printer status, the window's state and labels, the command line and the LAN fax; then the job
// without a window, or the window's first summaries and status displays.
#include <olderplugin/SecondLine.h>

#include <olderplugin/DialogLists.h>
#include <olderplugin/EntrySteps.h>
#include <olderplugin/LanFax.h>
#include <olderplugin/PrinterStatus.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Host.h>

#include <cstdlib>

extern "C" {
QelGtkObject* pQel = nullptr;
PostscriptPDLWriter* pPDLWriter = nullptr;
int hrOEMPropertyPage = 0;
// The feature lists of the dialogs the first line does not have: the model's from start-up.
const char* ColorOptionsDialogFeatureList = ",";
const char* STMDialogFeatureList = ",";
// The variants' colour accounting dialog's features.
const char* AcctColorDialogFeatureList = ",";
}

namespace older::secondline {

namespace {

const SecondLineProfile* gProfile = nullptr;

}  // namespace

void UseSecondLineLists(const SecondLineProfile& profile)
{
    UseDialogLists(profile.common.dialogLists);
    ColorOptionsDialogFeatureList = profile.colorOptionsList;
    STMDialogFeatureList = profile.storeInFolderList;
    if (profile.variant != nullptr)
        AcctColorDialogFeatureList = profile.variant->acctColorDialogList;
}

namespace {

// The first summaries and, with a printer that answered, the status displays. The variants set
// the finishing menus first, name the user for the saved job and have no colour options.
void PrepareWindow(GlobalDriverInfo& G, const SecondLineProfile& profile)
{
    const bool variant = profile.variant != nullptr;
    if (variant) PresetBMStaplingOpts();
    SetWidgetPropertyByName("Select Paper Menu", "Value", nullptr, 0, 0, 0.0f);
    SetEnableFlag("AdvPaperSize");
    UpdateAdvPaperSummary(false);
    if (variant) {
        SetWidgetPropertyByName("SavedUserName", "WidgetText", G.getCurrentUserName().c_str(), 0, 0,
                                0.0f);
    }
    InstOptFinisherCB();
    PresetMediaSelectionOpts();
    UpdateTextOptionsSummary();
    if (!variant) UpdateColorOptionsSummary();
    if (pBiDi == nullptr) return;
    const int media = SetBestFitBiDiMediaSelection();
    SetWidgetPropertyByName("BiDiMediaRadioMenuItemList", "Value", nullptr, media, 0, 0.0f);
    FillStatusDisplays(profile.common.deviceMimic);
}

}  // namespace

const SecondLineProfile& Profile()
{
    static const SecondLineProfile kLineDefaults{};
    return gProfile != nullptr ? *gProfile : kLineDefaults;
}

void UseProfile(const SecondLineProfile& profile)
{
    gProfile = &profile;
    SetActiveProfile(&profile.common);
}

void StartPrinterStatus(GlobalDriverInfo& G, const SecondLineProfile& profile)
{
    if (profile.variant != nullptr) M50InitializeWithBiDiAndFax();
    int bidiIndex = 0;
    if (GetFeatureOptValue("BiDiActivation", &bidiIndex) == -1.0f || bidiIndex != 1) {
        DisableBiDi();
        return;
    }
    if (profile.variant == nullptr) {
        RegisterPrinterAddress();
        M50InitializeWithBiDiAndFax();
        InitializeBiDi(false);
        return;
    }
    char address[kPrinterAddressSize] = {};
    if (!GetWidgetPropertyByName("BiDiIPAddress", "Value", address, sizeof address, nullptr,
                                 nullptr, nullptr)) {
        DisableBiDi();
        return;
    }
    G.setTargetAddress(address);
    InitializeBiDi(false);
}

bool InitializeSecondLine(GlobalDriverInfo* info, const SecondLineProfile& profile)
{
    if (info == nullptr || pDriverDirector == nullptr) return false;
    gProfile = &profile;
    SetActiveProfile(&profile.common);
    UseSecondLineLists(profile);
    GlobalDriverInfo& G = *info;
    pQel = LoadDocuments(G, profile.common, hrOEMPropertyPage);
    G.removeFeatureFromCLOptionList(profile.common.removedOptions);
    InitializeConstraints();
    const bool gui = G.getGUIAvailability();
    if (gui) PSRegisterHelpData();

    StartPrinterStatus(G, profile);
    SetDriverState(G.getModelName().c_str());
    FillModelLabels(G.getModelName(), profile.common);
    pPDLWriter =
        static_cast<PostscriptPDLWriter*>(pDriverDirector->fetchResource("PostscriptPDLWriter"));

    const bool accepted = ApplyCommandLine(G);
    InitializeFaxComponent();
    if (!accepted) return false;
    if (!gui) {
        if (profile.variant != nullptr) {
            // The variants' accounting lines are the print road's own; the finishing menus are
            // set from the features before it.
            const int jobType = FeatureIndex("JobType");
            PresetBMStaplingOpts();
            MainPrint(jobType);
            return false;
        }
        // Accounting codes the ticket cannot carry: nothing is printed.
        if (!NoUIJBAStringAssembly()) std::exit(1);
        MainPrint(FeatureIndex("JobType"));
        return false;
    }
    PrepareWindow(G, profile);
    return true;
}

}  // namespace older::secondline
