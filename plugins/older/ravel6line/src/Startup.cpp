// The line's entry: the model name, the documents to the host (which loads libRavelBase and runs
// its status entry), the queue's settings, constraints and driver state through the library, the
// command line; then the job without a window, or the window's first state; the plugin's own
// status start-up and the LAN fax component in either case.
#include <olderplugin/Ravel6Line.h>

#include <basekit/Logging.h>
#include <olderplugin/EntrySteps.h>
#include <olderplugin/LanFax.h>
#include <olderplugin/LineProfile.h>
#include <olderplugin/LookUpAtCall.h>
#include <olderplugin/PrinterBase.h>
#include <olderplugin/SharedRoutines.h>
#include <uikit/Features.h>
#include <uikit/GTKObject.h>
#include <uikit/Host.h>

extern "C" {
QelGtkObject* pQel = nullptr;
void* pDialog = nullptr;
// The feature lists of the dialogs and tabs: the model's from the moment the plugin is loaded.
const char* MainTabFeatureList = ",";
const char* OptionsTabFeatureList = ",";
const char* LayoutTabFeatureList = ",";
const char* AdvancedTabFeatureList = ",";
const char* InstallableTabFeatureList = ",";
const char* AdvPaperFeatureList = ",";
const char* QelPaperFeatureList = ",";
// The shared one-list Defaults name these too; the model's window has no such dialogs.
const char* TextTabFeatureList = ",";
const char* SeparatorFeatureList = ",";
// The shared status set-up's dialog list; the model's window has no status set-up dialog.
const char* BiDiSetupDialogFeatureList = ",";
}

namespace older::ravel6line {

namespace {

LineProfileSlot<Ravel6LineProfile> gProfile;

AbsentNameLog NoLibrary()
{
    return {2, Profile().common.logModule, "The printer base library has no "};
}

// libRavelBase's plain-name routines, found when they are called: the library is loaded by the
// host from the GUI definition, after the plugin.
void LoadQueueSettingsThroughLibrary()
{
    if (auto load = LookUpAtCall<void (*)()>("LoadQueueSettings", NoLibrary())) load();
}

void SetDriverStateThroughLibrary(const char* model)
{
    if (auto state = LookUpAtCall<void (*)(const char*)>("SetDriverState", NoLibrary()))
        state(model);
}

void UpdateAdvPaperSummaryThroughLibrary(bool sizeChanged)
{
    if (auto update = LookUpAtCall<int (*)(bool)>("UpdateAdvPaperSummary", NoLibrary()))
        update(sizeChanged);
}

}  // namespace

const Ravel6LineProfile& Profile()
{
    return gProfile.get();
}

void UseProfile(const Ravel6LineProfile& profile)
{
    gProfile.use(profile);
}

void UseRavel6LineLists(const Ravel6LineProfile& profile)
{
    using L = Ravel6LineLists;
    static const ExportedList<L> kLists[] = {{&MainTabFeatureList, &L::mainTab},
                                             {&OptionsTabFeatureList, &L::optionsTab},
                                             {&LayoutTabFeatureList, &L::layoutTab},
                                             {&AdvancedTabFeatureList, &L::advancedTab},
                                             {&InstallableTabFeatureList, &L::installableTab},
                                             {&AdvPaperFeatureList, &L::advPaper},
                                             {&QelPaperFeatureList, &L::qelPaper}};
    UseExportedLists(profile.lists, kLists);
}

bool InitializeRavel6Line(GlobalDriverInfo* info, const Ravel6LineProfile& profile)
{
    if (info == nullptr || pDriverDirector == nullptr) return false;
    UseProfile(profile);
    UseRavel6LineLists(profile);
    GlobalDriverInfo& G = *info;
    bool result = true;
    G.setModelName(profile.modelName);
    // The host loads libRavelBase here and runs its status entry.
    pQel = ParseDocuments(profile.common);
    LoadQueueSettingsThroughLibrary();
    InitializeConstraints();
    SetDriverStateThroughLibrary(profile.modelName);
    G.setCustomBannerSetting(false);
    result = ApplyCommandLine(G, LaterFaxWindow());
    if (result) {
        if (!G.getGUIAvailability()) {
            result = false;
            int index = 0;
            const int jobType = static_cast<int>(GetFeatureOptValue("JobType", &index));
            PrintWithoutWindow(jobType);
        } else {
            SetWidgetPropertyByName("Select Paper Menu", "Value", nullptr, 0, 0, 0.0f);
            SetEnableFlag("AdvPaperSize");
            UpdateAdvPaperSummaryThroughLibrary(false);
        }
    }
    ::InitializeBiDi();
    InitializeFaxComponent();
    return result;
}

}  // namespace older::ravel6line

// The plugin's own status start-up: the library's status steps once more on the same session,
// without its second try over v2c (the version the library's entry set stays in force).
void InitializeBiDi()
{
    older::printerbase::StartStatusSession(false, "InitializeBiDi()");
}
