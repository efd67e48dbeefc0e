#include <olderplugin/FirstLine.h>

#include <basekit/Logging.h>
#include <olderplugin/Accounting.h>
#include <olderplugin/EntrySteps.h>
#include <olderplugin/LanFax.h>
#include <olderplugin/ListDialogs.h>
#include <olderplugin/NupSelection.h>
#include <olderplugin/SharedRoutines.h>

#include <cstdlib>
#include <string>

extern "C" {
QelGtkObject* pQel = nullptr;
PostscriptPDLWriter* pPDLWriter = nullptr;
int hrOEMPropertyPage = 0;
}

namespace older {

namespace {

void Log(int level, const std::string& text)
{
    LogMessage(level, "OlderPlugin", text.c_str());
}

// The finishing, the paper menus and summary, the finisher's blocks and the text options
// summary, from the features, as the window's start shows them.
void ShowFeaturesInTheWindow()
{
    ShowTheFinishing();
    SetWidgetPropertyByName("Select Paper Menu", "Value", nullptr, 0, 0, 0.0f);
    UpdateAdvPaperSummary(false);
    InstOptFinisherCB();
    PresetMediaSelectionOpts();
    UpdateTextOptionsSummary();
}

}  // namespace

bool InitializeFirstLine(GlobalDriverInfo* info, const OlderModelProfile& profile)
{
    if (info == nullptr || pDriverDirector == nullptr) return false;
    SetActiveProfile(&profile);
    PublishModelProfile(&profile);
    UseDialogLists(profile.dialogLists);
    GlobalDriverInfo& G = *info;
    pQel = LoadDocuments(G, profile, hrOEMPropertyPage);

    // A model name outside the list gives no index: the model feature keeps its default. A
    // profile without a model list stands for one model: nothing to select.
    int model = -1;
    if (profile.modelList != nullptr) {
        model = GetTokenNum(profile.modelList, G.getModelName().c_str(), ',', true) - 1;
        if (model < 0) {
            Log(2, "InitializeProductPlugin() - model not in the model list: " + G.getModelName());
        } else {
            SetFeatureWithIndex(profile.modelFeature, model, 1, 0);
        }
    }
    G.removeFeatureFromCLOptionList(profile.removedOptions);
    if (profile.envelopeOptions != nullptr && model >= profile.firstModelWithoutEnvelopes) {
        G.removeFeatureFromCLOptionList(profile.envelopeOptions);
    }
    InitializeConstraints();
    const bool gui = G.isGUIAvailable();
    if (gui) {
        if (profile.registerHelp != nullptr) {
            profile.registerHelp();
        } else {
            PSRegisterHelpData();
        }
    }

    StartPrinterStatus(profile);
    if (profile.setDriverState != nullptr) {
        profile.setDriverState(G.getModelName().c_str());
    } else {
        SetDriverState(G.getModelName().c_str());
    }
    FillModelLabels(G.getModelName(), profile);
    pPDLWriter =
        static_cast<PostscriptPDLWriter*>(pDriverDirector->fetchResource("PostscriptPDLWriter"));

    FollowTheNupList();
    const bool accepted = ApplyCommandLine(G, LaterFaxWindow());
    InitializeFaxComponent();
    if (!accepted) return false;

    if (!gui) {
        // Accounting codes the ticket cannot carry: nothing is printed.
        if (profile.accountingWithoutWindow && !NoUIJBAStringAssembly()) std::exit(1);
        int jobType = 0;
        GetFeatureOptValue("JobType", &jobType);
        if (profile.finishingMenusAtStart) PresetBMStaplingOpts();
        MainPrint(jobType);
        return false;
    }
    if (profile.finishingMenusAtStart) PresetBMStaplingOpts();
    // The finishing and the text options summary follow their features, whoever changes them;
    // the booklet dialog's OK, Default All and a loaded file show what the features hold.
    FollowChoices({profile.stapleFeature, profile.punchFeature, "FoldOptions"}, ShowTheFinishing);
    FollowChoices({"TextOptionsOrientation", "FontName"}, UpdateTextOptionsSummary);
    bookletFinishingChosen = ShowTheFinishing;
    showWhatTheFeaturesHold = ShowFeaturesInTheWindow;
    SetEnableFlag("AdvPaperSize");
    if (profile.namesSavedJobUser) {
        SetWidgetPropertyByName("SavedUserName", "WidgetText", G.getCurrentUserName().c_str(), 0, 0,
                                0.0f);
    }
    ShowFeaturesInTheWindow();
    // The status block shows what the printer answered; without a session status is off already.
    if (pBiDi != nullptr) ShowStatusBlock(profile);
    return true;
}

void StartPrinterStatus(const OlderModelProfile& profile)
{
    int bidiIndex = 0;
    const bool statusOn =
        GetFeatureOptValue("BiDiActivation", &bidiIndex) != -1.0f && bidiIndex == 1;
    if (profile.statusFromTargetAddress) {
        // The status window first; the entry made the target address, status off without it.
        M50InitializeWithBiDiAndFax();
        if (statusOn && TakeTargetAddressEntry()) {
            InitializeBiDi(false);
        } else {
            DisableBiDi();
        }
    } else if (statusOn) {
        RegisterPrinterAddress();
        M50InitializeWithBiDiAndFax();
        InitializeBiDi(false);
    } else {
        DisableBiDi();
    }
}

void ShowStatusBlock(const OlderModelProfile& profile)
{
    const int media = SetBestFitBiDiMediaSelection();
    SetWidgetPropertyByName("BiDiMediaRadioMenuItemList", "Value", nullptr, media, 0, 0.0f);
    FillStatusDisplays(profile.deviceMimic);
}

}  // namespace older
