// Job tickets as the sample model's plugin reads them back (VRMKJobTicketLoader, bound by the
// feature XML): as the queue's default ticket and as a job ticket file, each followed by the
// constraints as in a run; then the ticket the plugin writes from what was read. The model is
// loaded afresh for every input, with a special pages list and the media table of the model.
#include <constraints/ConstraintEngine.h>
#include <constraints/ConstraintXMLLoader.h>
#include <features/FeatureAPI.h>
#include <features/FeatureXMLLoader.h>
#include <kestrun/AbstractMediaLookup.h>
#include <kestrun/DriverDatabase.h>
#include <productplugin/PluginGlobals.h>
#include <productplugin/SpecialPagesObjectList.h>
#include <xmlkit/ComponentDirector.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"

namespace {

std::string gFeatureXML;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kest::fuzz::StartQuietLogger();
    ::setenv("KEST_MediaTablePath",
             (std::string(KEST_SOURCE_DIR) + "/models/TintaraT1/media.tbl").c_str(), 1);
    gFeatureXML = kest::fuzz::ReadSourceFile("models/TintaraT1/features.xml");
    // The constraints find their features by name, so one engine serves every fresh model.
    if (!FetchComponentDirector()->processXMLText(
            kest::fuzz::ReadSourceFile("models/TintaraT1/constraints.xml"), ConEngXMLTagHandler))
        std::abort();
    kest::coreEntryPoints.executeConstraints = ExecuteConstraints;
    pMediaLookup = createAbstractMediaLookup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(kest::fuzz::AsText(data, size));
    XMLComponentDirector* director = FetchComponentDirector();

    kest::DiscardMasterFeatureLists();
    // The loader, DefaultFeatureCallback and the ticket routines are found by name in this
    // program, as kestrun finds them in itself and the plugin.
    if (!director->processXMLText(gFeatureXML, FeatureXMLTagHandler)) std::abort();
    pMasterFeatureList = GetMasterFeatureList();
    SpecialPagesObjectList specialPages;
    pSPObjList = &specialPages;

    if (director->processXMLText(text, InstOptVRMKTagHandler)) {
        ExecuteConstraints();
        director->processXMLText(text, JobTicketVRMKTagHandler);
        std::string ticket;
        pMasterFeatureList->serialize(ticket, FEATURE_COMMAND_VRMK, false, "", "");
        std::string pjl;
        pMasterFeatureList->serialize(pjl, FEATURE_COMMAND_PJL, false, "", "");
    }
    pSPObjList = nullptr;
    pMasterFeatureList = nullptr;
    kest::DiscardMasterFeatureLists();
    return 0;
}
