// Line E's entry: the documents to the host (which loads libRavelBase, and liblanfax where the
// model has a LAN fax, from the GUI definition and runs their entries), the queue's settings and
// driver state through the base library, constraints, the command line; then the job without a
// window, or the window's first state.
#include <olderplugin/RavelBaseLine.h>

#include <basekit/Logging.h>
#include <olderplugin/BaseLibraryStartup.h>
#include <olderplugin/EntrySteps.h>
#include <olderplugin/JobPaperSheet.h>
#include <olderplugin/LineProfile.h>
#include <olderplugin/LookUpAtCall.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>
#include <uikit/GTKObject.h>
#include <uikit/Host.h>
#include <uikit/HostServices.h>

#include <cstdlib>
#include <string>

extern "C" {
QelGtkObject* pQel = nullptr;
// Exported for the host's dialogs; the plugin's own code does not use them.
void* pDialog = nullptr;
int jobType = 0;
// The LAN fax session liblanfax makes where the model loads it; the plugin only holds it.
void* pFaxSession = nullptr;
// The feature lists of the dialogs and tabs: the model's from the moment the plugin is loaded.
const char* MainTabFeatureList = ",";
const char* OptionsTabFeatureList = ",";
const char* ImageOptionsTabFeatureList = ",";
const char* LayoutTabFeatureList = ",";
const char* AdvancedTabFeatureList = ",";
const char* InstallableTabFeatureList = ",";
const char* AdvPaperFeatureList = ",";
const char* QelPaperFeatureList = ",";
const char* CustomDialogFeatureList = ",";
}

// The status session is libRavelBase's; the shared secure dialog code the plugin takes names one
// of its own, which stays null (and local to the plugin).
class BaseBiDiSession;
BaseBiDiSession* pBiDi = nullptr;

namespace older::ravelbaseline {

namespace {

LineProfileSlot<RavelBaseLineProfile> gProfile;

void Log(int level, const std::string& text)
{
    LogMessage(level, "OlderPlugin", text.c_str());
}

// The job without a window, by the model's road; the run ends here.
[[noreturn]] void PrintWithoutWindow(const RavelBaseLineProfile& profile)
{
    // The job type by its place in the choice: the road numbers job types by place, and one
    // model's choice carries values in another order.
    const int type = FeatureIndex("JobType", 0);
    if (profile.faxJobType >= 0 && type == profile.faxJobType) {
        Log(1, "A LAN fax job needs the window's fax recipients: nothing is sent");
        std::exit(1);
    }
    if (profile.print == RavelBaseLinePrint::BaseLibrary) {
        // The library's road imposes no booklet: one asked for is told so.
        if (FeatureIndex("BookletSetting", 0) != 0)
            Log(2, std::string("BookletManipulation() - ") + kNoBookletWithoutWindow);
        // libRavelBase exports its print callback under its typed name.
        auto print = LookUpAtCall<void (*)(int)>("_Z15R3PrintCallbacki",
                                                 {1, "OlderPlugin", "The base library has no "});
        if (print != nullptr) print(type);
        // The road ends the run itself; reaching here means nothing was printed.
        std::exit(1);
    }
    if (profile.print == RavelBaseLinePrint::OwnPostScriptRoad) PSPrintCallback(type);
    // The model's own road ends the run itself.
    if (const RavelBaseLineOwnRoad* road = OwnRoad(profile.ownRoad); road && road->print)
        road->print();
    Log(1, "The model's own print road is not part of this plugin yet: nothing is printed");
    std::exit(1);
}

}  // namespace

const RavelBaseLineProfile& Profile()
{
    return gProfile.get();
}

void UseProfile(const RavelBaseLineProfile& profile)
{
    gProfile.use(profile);
}

void UseRavelBaseLineLists(const RavelBaseLineProfile& profile)
{
    using L = RavelBaseLineLists;
    static const ExportedList<L> kLists[] = {{&MainTabFeatureList, &L::mainTab},
                                             {&OptionsTabFeatureList, &L::optionsTab},
                                             {&ImageOptionsTabFeatureList, &L::imageOptionsTab},
                                             {&LayoutTabFeatureList, &L::layoutTab},
                                             {&AdvancedTabFeatureList, &L::advancedTab},
                                             {&InstallableTabFeatureList, &L::installableTab},
                                             {&AdvPaperFeatureList, &L::advPaper},
                                             {&QelPaperFeatureList, &L::qelPaper},
                                             {&CustomDialogFeatureList, &L::customDialog}};
    UseExportedLists(profile.lists, kLists);
}

bool InitializeRavelBaseLine(GlobalDriverInfo* info, const RavelBaseLineProfile& profile)
{
    if (info == nullptr || pDriverDirector == nullptr) return false;
    UseProfile(profile);
    UseRavelBaseLineLists(profile);
    GlobalDriverInfo& G = *info;
    if (profile.translations && profile.translationsFirst) G.setTranslationMode(true);
    G.setModelName(profile.modelName);
    if (profile.translations && !profile.translationsFirst) G.setTranslationMode(true);
    // The host loads libRavelBase (and liblanfax) here and runs their entries.
    pQel = ParseDocuments(profile.common);
    if (profile.customWidthBracket) ClearEnableFlag("CustomPaperWidth");
    baselibrary::LoadQueueSettings();
    InitializeConstraints();
    if (profile.registersHelp && G.getGUIAvailability()) PSRegisterHelpData();
    const std::string hostModel = G.getModelName();
    baselibrary::SetDriverState(profile.driverStateFromHost ? hostModel.c_str()
                                                            : profile.modelName);
    if (profile.clearsCustomBanner) G.setCustomBannerSetting(false);
    const bool applied = ApplyCommandLine(G);
    if (profile.customWidthBracket) SetEnableFlag("CustomPaperWidth");
    if (!applied) return false;
    if (!G.getGUIAvailability()) PrintWithoutWindow(profile);
    if (profile.paperMenu) {
        SetWidgetPropertyByName("Select Paper Menu", "Value", nullptr, 0, 0, 0.0f);
        SetEnableFlag("AdvPaperSize");
        baselibrary::UpdateAdvPaperSummary(false);
    }
    return true;
}

}  // namespace older::ravelbaseline
