// The second line's entry: its documents to the host, the queue's settings, constraints, help,
// printer status, the window's state and labels, the command line and the LAN fax; then the job
// without a window, or the window's first summaries and status displays.
#include <olderplugin/SecondLine.h>

#include <olderplugin/DialogLists.h>
#include <olderplugin/EntrySteps.h>
#include <olderplugin/LanFax.h>
#include <olderplugin/LineProfile.h>
#include <olderplugin/ListDialogs.h>
#include <olderplugin/NupSelection.h>
#include <olderplugin/PrinterStatus.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/StoreInFolder.h>
#include <uikit/Host.h>

#include <cstdlib>
#include <string>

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

LineProfileSlot<SecondLineProfile> gProfile;

}  // namespace

void UseSecondLineLists(const SecondLineProfile& profile)
{
    UseDialogLists(profile.common.dialogLists);
    ColorOptionsDialogFeatureList = profile.colorOptionsList;
    STMDialogFeatureList = profile.storeInFolderList;
    AcctColorDialogFeatureList = profile.variant->acctColorDialogList;
}

namespace {

// The finishing menus and summary, the paper menus and summary, the finisher's blocks and the
// text and colour options summaries, from the features, as the window's start shows them.
void ShowFeaturesInTheWindow()
{
    const SecondLineVariant& facts = Variant();
    ShowTheFinishing();
    SetWidgetPropertyByName("Select Paper Menu", "Value", nullptr, 0, 0, 0.0f);
    UpdateAdvPaperSummary(false);
    InstOptFinisherCB();
    PresetMediaSelectionOpts();
    if (facts.textOptionsSummaryAtStart) UpdateTextOptionsSummary();
    if (facts.colorOptionsSummary) UpdateColorOptionsSummary();
}

// The first summaries and, with a printer that answered, the status displays; the model says
// whether the finishing menus come first, the user is named for the saved job and the colour
// options are summed up.
void PrepareWindow(GlobalDriverInfo& G, const SecondLineProfile& profile)
{
    const SecondLineVariant& facts = *profile.variant;
    // The finishing and the text options summary follow their features, whoever changes them;
    // the booklet dialog's OK, Default All and a loaded file show what the features hold.
    FollowChoices({facts.stapleFeature, facts.punchFeature, "FoldOptions"}, ShowTheFinishing);
    if (facts.textOptionsSummaryAtStart)
        FollowChoices({"TextOptionsOrientation", "FontName"}, UpdateTextOptionsSummary);
    bookletFinishingChosen = ShowTheFinishing;
    showWhatTheFeaturesHold = ShowFeaturesInTheWindow;
    SetEnableFlag("AdvPaperSize");
    if (facts.namesJobTypeUser) {
        char word[512] = {};
        const std::string label =
            (G.translateMessage("User Name", word, sizeof word) ? std::string(word)
                                                                : std::string("User Name")) +
            ":  " + G.getCurrentUserName();
        SetWidgetPropertyByName("JobTypeUserName Label", "WidgetText", label.c_str(), 0, 0, 0.0f);
        SetWidgetPropertyByName("SecureUserName", "WidgetText", G.getCurrentUserName().c_str(), 0,
                                0, 0.0f);
    }
    if (profile.common.namesSavedJobUser) {
        SetWidgetPropertyByName("SavedUserName", "WidgetText", G.getCurrentUserName().c_str(), 0, 0,
                                0.0f);
    }
    ShowFeaturesInTheWindow();
    if (pBiDi == nullptr) return;
    const int media = SetBestFitBiDiMediaSelection();
    SetWidgetPropertyByName("BiDiMediaRadioMenuItemList", "Value", nullptr, media, 0, 0.0f);
    FillStatusDisplays(profile.common.deviceMimic);
}

}  // namespace

const SecondLineProfile& Profile()
{
    return gProfile.get();
}

void UseProfile(const SecondLineProfile& profile)
{
    gProfile.use(profile);
}

const SecondLineVariant& Variant()
{
    return *Profile().variant;
}

void StartPrinterStatus(GlobalDriverInfo& G, const SecondLineProfile& profile)
{
    const bool fromTargetAddress = profile.variant->statusFromTargetAddress;
    const bool windowFirst = profile.variant->statusWindowAlways ||
                             (fromTargetAddress && !profile.variant->statusWindowAfterAddress);
    if (windowFirst) M50InitializeWithBiDiAndFax();
    int bidiIndex = 0;
    if (GetFeatureOptValue("BiDiActivation", &bidiIndex) == -1.0f || bidiIndex != 1) {
        DisableBiDi();
        return;
    }
    if (!fromTargetAddress) {
        RegisterPrinterAddress();
        if (!windowFirst) M50InitializeWithBiDiAndFax();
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
    if (!windowFirst) M50InitializeWithBiDiAndFax();
    InitializeBiDi(false);
}

bool InitializeSecondLine(GlobalDriverInfo* info, const SecondLineProfile& profile)
{
    if (info == nullptr || pDriverDirector == nullptr) return false;
    UseProfile(profile);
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

    FollowTheNupList();
    // The command line, and the folder job it sets up as the store in folder dialog would take it.
    const bool accepted = ApplyCommandLine(G, LaterFaxWindow()) && CheckGivenFolderJob();
    InitializeFaxComponent();
    if (!accepted) return false;
    if (!gui) {
        // Accounting codes the ticket cannot carry: nothing is printed (the colour accounting the
        // variants link has no lines without a window).
        if (!NoUIJBAStringAssembly()) std::exit(1);
        const int jobType = FeatureIndex("JobType");
        if (profile.variant->finishingMenusAtStart) PresetBMStaplingOpts();
        MainPrint(jobType);
        return false;
    }
    PrepareWindow(G, profile);
    return true;
}

}  // namespace older::secondline
