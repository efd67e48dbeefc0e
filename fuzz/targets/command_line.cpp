// The command line as kestrun takes it: the argument vector (NUL-separated in the input), the
// reserved -o names, then every -o feature setting applied to the sample model with its
// constraints running after each change, and the settings serialised as the print stream carries
// them (PJL, PostScript, job ticket) through the sample model plugin's routines, found by name in
// this program as kestrun finds them in the plugin. The model goes back to its defaults after
// each input.
#include <basekit/AttributeMap.h>
#include <constraints/ConstraintEngine.h>
#include <constraints/ConstraintXMLLoader.h>
#include <features/FeatureAPI.h>
#include <features/FeatureXMLLoader.h>
#include <kestrun/AbstractMediaLookup.h>
#include <kestrun/CommandLine.h>
#include <kestrun/DriverDatabase.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/SpecialPagesObjectList.h>
#include <xmlkit/ComponentDirector.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"

namespace {

constexpr std::size_t kMostArguments = 64;

DriverFeatureSet* gFeatures = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kest::fuzz::StartQuietLogger();
    XMLComponentDirector* director = FetchComponentDirector();
    // The update callback the model names is kestrun's own DefaultFeatureCallback, found by
    // name in this program; it runs the constraints through the entry point bound here.
    if (!director->processXMLText(kest::fuzz::ReadSourceFile("models/TintaraT1/features.xml"),
                                  FeatureXMLTagHandler) ||
        !director->processXMLText(kest::fuzz::ReadSourceFile("models/TintaraT1/constraints.xml"),
                                  ConEngXMLTagHandler))
        std::abort();
    kest::coreEntryPoints.executeConstraints = ExecuteConstraints;
    gFeatures = GetMasterFeatureList();
    if (!gFeatures) std::abort();
    // What the plugin's ticket routines read besides the features.
    ::setenv("KEST_MediaTablePath",
             (std::string(KEST_SOURCE_DIR) + "/models/TintaraT1/media.tbl").c_str(), 1);
    pMediaLookup = createAbstractMediaLookup();
    pMasterFeatureList = gFeatures;
    static SpecialPagesObjectList specialPages;
    pSPObjList = &specialPages;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> words = {"kestrun"};
    std::string_view rest = kest::fuzz::AsText(data, size);
    while (!rest.empty() && words.size() < kMostArguments) {
        const std::size_t end = rest.find('\0');
        words.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    AttributeMap driverOptions;
    std::vector<std::string> options;
    ParseCommandLineOptions(driverOptions, options, static_cast<int>(words.size()), argv.data());
    // The job's values are judged as kestrun judges them, then applied as it applies them.
    std::string given;
    GivenValuesAccepted(gFeatures, options, &given);
    ProcessCommandLineOptions(gFeatures, options);

    for (const FeatureCommandType kind :
         {FEATURE_COMMAND_PJL, FEATURE_COMMAND_PS, FEATURE_COMMAND_VRMK}) {
        std::string out;
        gFeatures->serialize(out, kind, false, "", "");
    }
    gFeatures->setFeaturesToDefaultValues();
    ExecuteConstraints();
    return 0;
}
