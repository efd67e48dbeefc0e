// Line D's entry: the documents to the host (which loads libOpalisProBase, the fax library and
// the kits from the GUI definition and runs their entries), printer status, the queue's settings
// and driver state through the base library, constraints, the booklet's extra option, the option
// help, the command line; then the job without a window, or the window's first state.
#include <olderplugin/ProBaseLine.h>

#include <basekit/Logging.h>
#include <olderplugin/BaseLibraryStartup.h>
#include <olderplugin/EntrySteps.h>
#include <olderplugin/LineProfile.h>
#include <olderplugin/LookUpAtCall.h>
#include <olderplugin/SharedRoutines.h>
#include <olderplugin/ThinLineStatus.h>
#include <uikit/BaseBiDiSession.h>
#include <uikit/Features.h>
#include <uikit/GTKObject.h>
#include <uikit/Host.h>
#include <uikit/HostServices.h>

#include <cstdlib>

extern "C" {
const char* _CorvaneSOSharedVariableList = ",pBiDi,";
QelGtkObject* pQel = nullptr;
PostscriptPDLWriter* pPDLWriter = nullptr;
void* pDialog = nullptr;
// The languages the text options know a font size for.
const char* pAvailLangs =
    ",en_US,es_ES,fr_FR,ge_GE,it_IT,pr_BR,pl_PL,ru_RU,tr_TR,fi_FI,sv_SE,nl_NL,no_NO,cs_CZ,hu_HU,"
    "da_DK,";
// True once the job's accounting codes were gathered for its ticket.
bool flGotJBAInfo = false;
// The feature lists of the dialogs and tabs: the model's from the moment the plugin is loaded.
const char* MainTabFeatureList = ",";
const char* OptionsTabFeatureList = ",";
const char* LayoutTabFeatureList = ",";
const char* TextTabFeatureList = ",";
const char* AdvancedTabFeatureList = ",";
const char* InstallableTabFeatureList = ",";
const char* AdvPaperFeatureList = ",";
const char* QelPaperFeatureList = ",";
const char* SeparatorFeatureList = ",";
const char* CustomPaperSizeFeatureList = ",";
const char* SPAddCoverList = ",";
const char* SPAdvPaperFeatureList = ",";
}

// The printer status session (null while status is off): the plugin's definition, loaded first,
// is the one the base library and the status kit read too.
BaseBiDiSession* pBiDi = nullptr;
// The LAN fax session liblanfax makes where the model loads it; the plugin only holds it.
void* pFaxSession = nullptr;

namespace older::probaseline {

namespace {

LineProfileSlot<ProBaseLineProfile> gProfile;

void HideJobTabs()
{
    ShowWidget("BiDi Active Jobs Tab", false);
    ShowWidget("BiDi Completed Jobs Tab", false);
}

// The queue's stored settings through libOpalisProBase, which exports the routine under its typed
// name.
void LoadQueueSettings()
{
    auto load = LookUpAtCall<bool (*)()>("_Z17LoadQueueSettingsv",
                                         {2, "OlderPlugin", "The base library has no "});
    if (load != nullptr) load();
}

// The language font sizes: the model's table is read where the text options are set (not yet);
// the step keeps its place in the entry.
void SetLanguageFontSize() {}

}  // namespace

const ProBaseLineProfile& Profile()
{
    return gProfile.get();
}

void UseProfile(const ProBaseLineProfile& profile)
{
    gProfile.use(profile);
}

void UseProBaseLineLists(const ProBaseLineProfile& profile)
{
    using L = ProBaseLineLists;
    static const ExportedList<L> kLists[] = {{&MainTabFeatureList, &L::mainTab},
                                             {&OptionsTabFeatureList, &L::optionsTab},
                                             {&LayoutTabFeatureList, &L::layoutTab},
                                             {&TextTabFeatureList, &L::textTab},
                                             {&AdvancedTabFeatureList, &L::advancedTab},
                                             {&InstallableTabFeatureList, &L::installableTab},
                                             {&AdvPaperFeatureList, &L::advPaper},
                                             {&QelPaperFeatureList, &L::qelPaper},
                                             {&SeparatorFeatureList, &L::separator},
                                             {&CustomPaperSizeFeatureList, &L::customPaperSize},
                                             {&SPAddCoverList, &L::spAddCover},
                                             {&SPAdvPaperFeatureList, &L::spAdvPaper}};
    UseExportedLists(profile.lists, kLists);
}

void InitializeBiDi()
{
    StartThinLineStatus(pBiDi, [] {
        const ProBaseLineProfile& profile = Profile();
        if (!profile.hideJobTabsAlways) HideJobTabs();
        if (profile.hideJobHelpLabels) {
            ShowWidget("BiDiActiveJobHelp", false);
            ShowWidget("BiDiCompletedJobHelp", false);
        }
    });
}

bool InitializeProBaseLine(GlobalDriverInfo* info, const ProBaseLineProfile& profile)
{
    if (info == nullptr || pDriverDirector == nullptr) return false;
    UseProfile(profile);
    UseProBaseLineLists(profile);
    GlobalDriverInfo& G = *info;
    G.setTranslationMode(true);
    G.setModelName(G.getModelName());
    if (profile.setLanguageFontSize) SetLanguageFontSize();
    // The host loads libOpalisProBase, the fax library and the kits here and runs their entries.
    pQel = ParseDocuments(profile.common);
    InitializeBiDi();
    if (profile.hideJobTabsAlways) HideJobTabs();
    LoadQueueSettings();
    InitializeConstraints();
    baselibrary::SetDriverState(G.getModelName().c_str());
    Booklet_AppendCustomOptions(profile.bookletCustomOption);
    // The model's option help in place of the one the base library's entry installed.
    if (profile.optionHelp != nullptr) G.setCustomCLODisplayHandler(profile.optionHelp);
    pPDLWriter =
        static_cast<PostscriptPDLWriter*>(pDriverDirector->fetchResource("PostscriptPDLWriter"));
    if (!ApplyCommandLine(G)) return false;
    if (!G.getGUIAvailability()) {
        // Without a window the accounting codes are gathered before the job type is read, as the
        // model's start-up has always done, even where the print then refuses the job.
        if (profile.noWindowAccounting != nullptr) profile.noWindowAccounting();
        if (profile.mainPrint == nullptr) {
            LogMessage(2, "OlderPlugin", "The model has no print road: nothing is printed");
            std::exit(1);
        }
        profile.mainPrint(FeatureIndex("JobType"));
        return false;
    }
    KeepStartingDelayTime();
    SetWidgetPropertyByName("Select Paper Menu", "Value", nullptr, 0, 0, 0.0f);
    SetEnableFlag("AdvPaperSize");
    baselibrary::UpdateAdvPaperSummary(false);
    return true;
}

}  // namespace older::probaseline
