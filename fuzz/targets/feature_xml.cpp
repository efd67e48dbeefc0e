// Feature XML as the feature library loads it, and what the print road then does with the model:
// the dump, the PJL, PostScript and ticket serialisations, and the reset to defaults.
//
// A document with a broken feature or group, an unknown element or no usable update callback
// ends the process with status 1 by design. The harness first walks the document the way the
// tag handler does, with the library's own builders, and stops where the handler would exit;
// only a document that passes is then handed to the real handler. So every path but the
// documented exit runs, and the exit itself never ends the fuzzer.
#include <basekit/AttributeMap.h>
#include <features/FeatureAPI.h>
#include <features/FeatureXMLLoader.h>
#include <xmlkit/ComponentDirector.h>
#include <xmlkit/XMLParserInstance.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "FuzzSupport.h"

namespace {

bool gReachesEnd = false;

// FeatureXMLTagHandler up to the point where it would end the process.
bool WalkAsTheLoaderDoes(const XMLElement* root)
{
    XMLParserInstance& parser = *FetchXMLParserInstance();
    kest::InstallMasterFeatureList(std::make_unique<DriverFeatureSet>());
    for (const XMLElement* child = parser.getFirstChildElement(root); child;
         child = parser.getNextSiblingElement(child)) {
        std::string name;
        parser.getElementName(child, name);
        AttributeMap attributes;
        parser.getElementAttributes(child, attributes);
        if (name == "Feature") {
            if (!CreateFeature(child, attributes)) return true;
        } else if (name == "FeatureStaticGroup") {
            if (!CreateStaticFeatureGroup(child, attributes)) return true;
        } else if (name == "FeatureDynamicGroup") {
            if (!CreateDynamicFeatureGroup(child, attributes)) return true;
        } else if (name == "BaseFeatureInfo") {
            std::string callback;
            if (!attributes.loadMapVariable("DefaultCallbackHandler", callback, nullptr) ||
                !LoadCallbackFunction(callback))
                return true;
        } else {
            return true;
        }
    }
    gReachesEnd = true;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kest::fuzz::StartQuietLogger();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(kest::fuzz::AsText(data, size));
    XMLComponentDirector* director = FetchComponentDirector();
    kest::DiscardMasterFeatureLists();
    gReachesEnd = false;
    if (!director->processXMLText(text, WalkAsTheLoaderDoes) || !gReachesEnd) return 0;

    kest::DiscardMasterFeatureLists();
    director->processXMLText(text, FeatureXMLTagHandler);
    DriverFeatureSet* list = GetMasterFeatureList();
    if (!list) return 0;

    std::ostringstream dump;
    list->dumpFeatureListValues(dump);
    for (const FeatureCommandType kind : {FEATURE_COMMAND_PJL, FEATURE_COMMAND_PS}) {
        std::string out;
        list->serialize(out, kind, false, "", "");
    }
    for (const bool installableOptions : {false, true}) {
        std::string ticket;
        list->serialize(ticket, FEATURE_COMMAND_VRMK, installableOptions, "", "");
    }
    list->setFeaturesToDefaultValues();
    kest::DiscardMasterFeatureLists();
    return 0;
}
