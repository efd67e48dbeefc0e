// libRavelBase, the printer base library: its descriptor, its profile and the names it exports
// (plugins/older/printerbase holds the routines). The host loads it from a plugin's GUI
// definition and calls R3Initialize or R3InitializeSNMPv3 once.
#include <olderplugin/FeatureListDialog.h>
#include <olderplugin/LookUpAtCall.h>
#include <olderplugin/OlderModelProfile.h>
#include <olderplugin/PrintHelpers.h>
#include <olderplugin/PrinterBase.h>
#include <olderplugin/SharedRoutines.h>

#include <basekit/Logging.h>
#include <uikit/Features.h>
#include <uikit/Host.h>
#include <uikit/HostServices.h>
#include <uikit/JobTypeFeature.h>
#include <uikit/ZoltRead.h>

#include <string>

extern "C" {
const char* _CorvaneSOVersion = "0.1";
const char* _CorvaneSODisplayName = "Ravel 3 Family Library";
const char* _CorvaneSOSharedVariableList = ",pBiDi,";
int _lib_version = 1;
}

// The host's writer as this library fetches it at start-up; the host's own definition, loaded
// first, is the one every object uses.
PostscriptPDLWriter* pDriverPDLWriter = nullptr;

namespace {

void Start(bool retryVersion2)
{
    older::SetActiveProfile(&older::printerbase::kProfile);
    older::printerbase::Initialize(retryVersion2);
}

// A feature list the loading plugin exports by name; null (logged) when it has none.
const char* PluginList(const char* name)
{
    const older::AbsentNameLog absent{3, "RavelBase", "The plugin exports no "};
    auto* list = older::LookUpAtCall<const char* const*>(name, absent);
    if (list == nullptr) return nullptr;
    // Exported but empty is as good as absent to the caller.
    if (*list == nullptr) older::LogAbsentName(name, absent);
    return *list;
}

}  // namespace

// The post-initialise entries and the callbacks of the export list.
extern "C" {

void R3Initialize()
{
    Start(false);
}

void R3InitializeSNMPv3()
{
    Start(true);
}

int JustInTimeBidi()
{
    return older::printerbase::JustInTimeBidi(GetCallingWidget());
}

void PrintButtonInvocation()
{
    older::printerbase::PrintButtonInvocation();
}

int JobTypeSetCallback()
{
    if (jobTypeFeature == nullptr) return 0;
    int jobType = 0;
    std::string name;
    // The job type's check opens the secure dialog where it must: what it shows then is what its
    // Cancel puts back.
    older::RememberDialog("SecureDialog", nullptr);
    return jobTypeFeature->CheckJobType(true, jobType, name, older::printerbase::kSecurePasscodes)
               ? 1
               : 0;
}

int DefaultDialogCallback()
{
    return older::printerbase::DefaultDialogCallback(GetCallingWidget());
}

int TransparencySeparatorMenuItemCallback();

// Exported by plain name for the plugins over this library.
int UpdateAdvPaperSummary(bool sizeChanged)
{
    return older::printerbase::UpdateAdvPaperSummary(sizeChanged) ? 1 : 0;
}

void LoadQueueSettings()
{
    older::LoadQueueSettings();
}

void LoadAttributes(const char* file, bool flag)
{
    if (file != nullptr && zoltRead != nullptr) zoltRead->parseZoltFile(file, flag);
}

bool SaveAttributes(const char* file, bool flag)
{
    older::SaveAttributes(file, flag);
    return true;
}

void getCurrentFeatureOptions()
{
    older::GetCurrentFeatureOptions();
}

void SetDriverState(const char* modelName)
{
    older::printerbase::SetDriverState(modelName);
}

bool SerializeJobTypePDLCode(PostscriptPDLWriter* writer, int jobType)
{
    return older::printerbase::SerializeJobTypePDLCode(writer, jobType);
}

void InjectRavelAccountingInfo()
{
    older::printerbase::InjectRavelAccountingInfo();
}

void SetPageDimensions(PostscriptPDLWriter* writer)
{
    older::printerbase::SetPageDimensions(writer);
}

bool RefreshCustomMediaTypeInfo(int first, int count, const char* nameOIDBase,
                                const char* stateOIDBase, const char* feature, const char* pattern)
{
    return older::printerbase::RefreshCustomMediaTypeInfo(first, count, nameOIDBase, stateOIDBase,
                                                          feature, pattern);
}

// Opens the advanced paper dialog with the store's paper, remembered for its Cancel.
int DisplayAdvPaperDialog()
{
    SetEnableFlag("CustomPaperWidth");
    const char* advanced = PluginList("AdvPaperFeatureList");
    const char* store = PluginList("QelPaperFeatureList");
    if (advanced != nullptr && store != nullptr) ReadFromQelPaperSelection(advanced, store);
    if (advanced != nullptr) SaveFeaturesWithCurrentValue(advanced);
    older::printerbase::UpdateAdvPaperSummary(false);
    older::ShowWidget("Advanced Paper Selection Dialog", true);
    return 1;
}

int TransparencySeparatorMenuItemCallback()
{
    older::printerbase::TransparencySeparatorMenuItem([] { DisplayAdvPaperDialog(); });
    return 1;
}

}  // extern "C"

// Exported under their typed names.
void R3CLOHandler(std::string& text)
{
    older::PSCLOHandler(text);
}

void R3PrintCallback(int jobType)
{
    older::printerbase::R3PrintCallback(jobType);
}

const char* FetchBasePrintFilename()
{
    static std::string* base = new std::string;
    *base = older::printerbase::BasePrintFilename();
    return base->empty() && (pDriverGlobals == nullptr ||
                             pDriverGlobals->getNextTargetFileName(true) == nullptr)
               ? nullptr
               : base->c_str();
}
