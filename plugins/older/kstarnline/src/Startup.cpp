// Line C's entry: the documents to the host (which loads libKSTarn from the GUI definition and
// runs its KSTInitialize), printer status, the queue's settings through the library, constraints,
// the driver state, the booklet's extra option, the option help, the command line; then the job
// without a window, or the window's first state.
#include <olderplugin/KSTarnLine.h>

#include <olderplugin/DeviceAccounting.h>
#include <olderplugin/EntrySteps.h>
#include <olderplugin/KSTarnLineBase.h>
#include <olderplugin/LineProfile.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/StoreInFolder.h>
#include <olderplugin/ThinLineStatus.h>
#include <olderplugin/TrayTooltip.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/Features.h>
#include <uikit/GTKObject.h>
#include <uikit/Host.h>
#include <uikit/HostServices.h>
#include <uikit/JobTypeFeature.h>

#include <cstdlib>

extern "C" {
const char* _CorvaneSOSharedVariableList = ",pBiDi,";
QelGtkObject* pQel = nullptr;
PostscriptPDLWriter* pPDLWriter = nullptr;
void* pDialog = nullptr;
const char* pAvailLangs =
    ",en_US,es_ES,fr_FR,ge_GE,it_IT,pr_BR,pl_PL,ru_RU,tr_TR,fi_FI,sv_SE,nl_NL,no_NO,cs_CZ,hu_HU,"
    "da_DK,";
// The feature lists of the dialogs and tabs: the model's from the moment the plugin is loaded.
const char* AdvPaperFeatureList = ",";
const char* QelPaperFeatureList = ",";
const char* SeparatorFeatureList = ",";
const char* MainTabFeatureList = ",";
const char* OptionsTabFeatureList = ",";
const char* LayoutTabFeatureList = ",";
const char* TextTabFeatureList = ",";
const char* InstallableTabFeatureList = ",";
const char* AdvancedTabFeatureList = ",";
const char* CustomPaperSizeFeatureList = ",";
const char* BookletDialogFeatureList = ",";
const char* STMDialogFeatureList = ",";
const char* CoversDialogFeatureList = ",";
const char* InstOptDialogFeatureList = ",";
const char* AccountingDialogFeatureList = ",";
}

// The printer status session (null while status is off) and the LAN fax session libKSTarn makes:
// the plugin's definitions, loaded first, are the ones the library writes and reads too.
BaseBiDiSession* pBiDi = nullptr;
void* pFaxSession = nullptr;

namespace older::kstarnline {

namespace {

LineProfileSlot<KSTarnLineProfile> gProfile;

// The line looks the translation language up among its own and, having one set of font sizes
// for all of them, changes nothing by the answer.
void SetLanguageFontSize()
{
    if (pDriverGlobals == nullptr) return;
    const std::string language = pDriverGlobals->getTargetTranslationsLanguage();
    (void)GetTokenNum(pAvailLangs, language.c_str(), ',', true);
}

}  // namespace

const KSTarnLineProfile& Profile()
{
    return gProfile.get();
}

void UseProfile(const KSTarnLineProfile& profile)
{
    gProfile.use(profile);
}

void UseKSTarnLineLists(const KSTarnLineProfile& profile)
{
    using L = KSTarnLineLists;
    static const ExportedList<L> kLists[] = {{&AdvPaperFeatureList, &L::advPaper},
                                             {&QelPaperFeatureList, &L::qelPaper},
                                             {&SeparatorFeatureList, &L::separator},
                                             {&MainTabFeatureList, &L::mainTab},
                                             {&OptionsTabFeatureList, &L::optionsTab},
                                             {&LayoutTabFeatureList, &L::layoutTab},
                                             {&TextTabFeatureList, &L::textTab},
                                             {&InstallableTabFeatureList, &L::installableTab},
                                             {&AdvancedTabFeatureList, &L::advancedTab},
                                             {&CustomPaperSizeFeatureList, &L::customPaperSize},
                                             {&BookletDialogFeatureList, &L::bookletDialog},
                                             {&STMDialogFeatureList, &L::stmDialog},
                                             {&CoversDialogFeatureList, &L::coversDialog},
                                             {&InstOptDialogFeatureList, &L::instOptDialog},
                                             {&AccountingDialogFeatureList, &L::accountingDialog}};
    UseExportedLists(profile.lists, kLists);
}

void InitializeBiDi()
{
    if (!StartThinLineStatus(pBiDi)) ShowWidget("BiDi Status Button", false);
}

bool TrayTooltip(std::string& tooltip)
{
    return older::TrayTooltip(pBiDi, tooltip);
}

bool InitializeKSTarnLine(GlobalDriverInfo* info, const KSTarnLineProfile& profile)
{
    if (info == nullptr || pDriverDirector == nullptr) return false;
    UseProfile(profile);
    UseKSTarnLineLists(profile);
    GlobalDriverInfo& G = *info;
    G.setTranslationMode(true);
    G.setModelName(G.getModelName());
    SetLanguageFontSize();
    // The host loads libKSTarn here and runs its KSTInitialize.
    pQel = ParseDocuments(profile.common);
    InitializeBiDi();
    base::LoadQueueSettings();
    InitializeConstraints();
    base::SetDriverState(G.getModelName().c_str());
    Booklet_AppendCustomOptions(profile.bookletCustomOption);
    // The plugin's option help in place of the one KSTInitialize installed.
    G.setCustomCLODisplayHandler(OpalisK19CustomCLODisplayHandler);
    pPDLWriter =
        static_cast<PostscriptPDLWriter*>(pDriverDirector->fetchResource("PostscriptPDLWriter"));
    if (!ApplyCommandLine(G) || !older::secondline::CheckGivenFolderJob()) return false;
    if (!G.getGUIAvailability()) {
        // Accounting codes the job head cannot carry: nothing is printed.
        if (!older::secondline::NoUIJBAStringAssembly()) std::exit(1);
        MainPrint(FeatureIndex("JobType"));
        return false;
    }
    // The finishing follows its features, whoever changes them; Default All and a loaded file
    // show what the features hold, as the start does.
    FollowChoices({"PKeyStapleVisible", "PKeyPunchVisible"}, ShowTheFinishing);
    showWhatTheFeaturesHold = ShowFeaturesInTheWindow;
    SetEnableFlag("AdvPaperSize");
    ShowFeaturesInTheWindow();
    return true;
}

}  // namespace older::kstarnline

extern "C" int JustInTimeBidi()
{
    return older::ShowTrayTooltip(pBiDi);
}
