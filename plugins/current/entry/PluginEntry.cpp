#include <productplugin/PluginEntry.h>

#include <cstdlib>
#include <deque>
#include <type_traits>

#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>
#include <basekit/SharedLibrary.h>
#include <basekit/Utilities.h>
#include <dbkit/DBTranslator.h>
#include <features/FeatureAPI.h>
#include <kestrun/PluginInterface.h>
#include <pdlout/PDLWriter.h>
#include <productplugin/ColorTextDialogs.h>
#include <productplugin/JobTypeDialogs.h>
#include <productplugin/MediaDialogs.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/OptionalParts.h>
#include <productplugin/PluginContext.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/PrintButton.h>
#include <productplugin/PrintRoad.h>
#include <productplugin/PrintStream.h>
#include <productplugin/StatusDialogs.h>
#include <render/RenderingPluginManager.h>

class AbstractMediaLookup;

// The main program calls the entry through this signature.
static_assert(std::is_same_v<decltype(&InitializeProductPlugin), kest::PluginInitFunction>);

namespace {

using kest::FixedTokenMessage;
using kest::kModuleDriverFeature;
using kest::kModuleProductPlugin;
using kest::ModelMessage;

constexpr const char* kEntry = "InitializeProductPlugin";

// Phase-1 objects live until the process ends, also those a repeated phase 1 replaces.
template <class T>
T* createForProcess()
{
    static auto* objects = new std::deque<T>;
    return &objects->emplace_back();
}

// The loading process provides the media lookup; it is found by name.
AbstractMediaLookup* createMediaLookup()
{
    using Creator = AbstractMediaLookup* (*)();
    auto creator = reinterpret_cast<Creator>(FetchSymbol("createAbstractMediaLookup"));
    return creator ? creator() : nullptr;
}

void bindRenderers()
{
    if (bRenderersBound) return;
    // Relative to the installation directory, which is the working directory.
    RenderingPluginMgr.registerPluginLocation("kestlib/libtextnup.so", true);
    RenderingPluginMgr.registerPluginLocation("kestlib/libbooklet.so", false);
    RenderingPluginMgr.openPluginSet(true);
    PDLWriterInstance.bindPDLRenderers();
    bRenderersBound = true;
}

// Binds the plugin's context from what start-up loads, step by step as it is loaded, so that
// whatever runs in between (the update callback of a feature set here) already finds it.
bool setUp(AttributeMap* driverOptions)
{
    kest::PluginContext context = kest::CurrentPluginContext();
    context.driverOptions = driverOptions;
    context.features = GetMasterFeatureList();
    kest::BindPluginContext(context);
    const kest::ModelProfile& model = context.model();
    if (!context.features) {
        LogMessage(1, kModuleProductPlugin,
                   ModelMessage(model, kEntry, "Cannot get master feature list pointer").c_str());
        return false;
    }
    LogMessage(2, kModuleDriverFeature, ModelMessage(model, kEntry, "Initialized").c_str());
    context.translator = FetchTranslator();
    kest::BindPluginContext(context);
    if (!context.translator) {
        LogMessage(1, kModuleProductPlugin,
                   FixedTokenMessage(model, kEntry, "Cannot get translation pointer").c_str());
        return false;
    }
    pBiDiMediaList = createForProcess<std::vector<BiDiMediaEntry*>>();
    bindRenderers();
    SetFeatureTextValue("SavedFilename", "CurrentTextValue",
                        kest::DefaultSavedFilename(context.options()));
    context.mediaLookup = createMediaLookup();
    kest::BindPluginContext(context);
    if (model.has(kest::ModelCapability::SpecialPages)) {
        if (auto createList = kest::SpecialPagesEntries().createList) createList();
    }
    return true;
}

// The dialog buttons of a mode; the first setter that fails ends the phase.
bool setVisibility(std::initializer_list<std::pair<const char*, bool>> features)
{
    for (const auto& [name, visible] : features) {
        if (!SetFeatureBoolValue(name, "Visibility", visible)) return false;
    }
    return true;
}

// No dialog can ask for what the job still owes: such a job is refused, never printed without it.
void printWithoutDialog(const kest::PluginContext& context)
{
    if (kest::PassCodeOwedWithoutDialog(context) || kest::AccountingIdOwedWithoutDialog(context))
        std::exit(1);
    kest::PrintJob(context);
}

bool setUpDriverMode()
{
    const kest::PluginContext context = kest::CurrentPluginContext();
    std::string mode;
    context.options().loadMapVariable("DriverMode", mode, nullptr);
    if (mode.empty()) {
        LogMessage(2, kModuleDriverFeature,
                   "InitializeProductPlugin() - Couldn't determine driver mode");
        return false;
    }
    const int code = ParseAttributeList_LowLevel(
        kest::kDriverModeNames, static_cast<int>(kest::kDriverModeCount) - 1, mode.c_str());
    // A custom size or margins given on the command line are what the job prints, as the
    // window's conversions would make them; a custom size the model cannot print, or a dialog's
    // entry its OK would not take, ends the job before it starts.
    if (code == kest::kModeGUIPrint || code == kest::kModeNoUIPrint) {
        if (!kest::ConvertCustomSizeGivenWithJob() || !kest::GivenJobTypeEntriesAccepted(context))
            std::exit(1);
        kest::ConvertMarginsGivenWithJob(context);
    }
    switch (code) {
        case kest::kModeGUIPrint:
            if (!setVisibility({{"Configuration Tab", false},
                                {"Save Queue Settings PushButton", false},
                                {"Print PushButton", true}})) {
                return false;
            }
            break;
        case kest::kModeGenerateSettings:
        case kest::kModeModifySettings:
            if (!setVisibility(
                    {{"Save Queue Settings PushButton", true}, {"Print PushButton", false}}))
                return false;
            break;
        case kest::kModeNoUIPrint:  // prints and ends the process once the job is written
            printWithoutDialog(context);
            break;
        default:  // DumpUsage and unknown modes
            break;
    }
    if (context.model().has(kest::ModelCapability::LanFax)) {
        if (auto start = kest::LanFaxEntries().start) start();
    }
    return true;
}

void refreshStatusAndSummaries()
{
    const kest::PluginContext context = kest::CurrentPluginContext();
    int activation = 0;
    if (kest::ReadNumber(context, "BiDiActivation", activation) && activation == 1) {
        RefreshBiDiData();
    } else {
        DisableBiDi();
    }
    SetAboutDialogText();
    kest::UpdateWindowSummaries();
    if (context.model().has(kest::ModelCapability::SpecialPages)) {
        if (auto showList = kest::SpecialPagesEntries().showList) showList();
    }
}

}  // namespace

std::string kest::DefaultSavedFilename(const AttributeMap& driverOptions)
{
    std::string printFile;
    if (!driverOptions.loadMapVariable("TargetPrintFile", printFile, nullptr)) return "hosts";
    const std::size_t slash = printFile.rfind('/');
    return slash == std::string::npos ? printFile : printFile.substr(slash + 1);
}

int InitializeProductPlugin(AttributeMap* driverOptions, int phase)
{
    switch (phase) {
        case 0:
            if (!setUp(driverOptions) || !setUpDriverMode()) return 0;
            refreshStatusAndSummaries();
            return 1;
        case 1:
            return setUp(driverOptions) ? 1 : 0;
        case 2:
            return setUpDriverMode() ? 1 : 0;
        case 3:
            refreshStatusAndSummaries();
            return 1;
        case 4:
            printWithoutDialog(kest::CurrentPluginContext());
            return 1;
        default:
            return 1;
    }
}
