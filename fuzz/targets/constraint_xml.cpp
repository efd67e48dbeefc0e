// Constraint XML over the sample model's features: the loader, then the engine as the dialog
// drives it. Every feature a Test names is set to the value the Test compares with, one after the
// other, and each change runs the engine through the update callback, as a click in the dialog
// does. The features are loaded afresh for every input, since constraints leave their marks on
// them.
#include <basekit/AttributeMap.h>
#include <constraints/ConstraintEngine.h>
#include <constraints/ConstraintXMLLoader.h>
#include <features/FeatureAPI.h>
#include <features/FeatureXMLLoader.h>
#include <xmlkit/ComponentDirector.h>
#include <xmlkit/XMLParserInstance.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "Routines.h"

namespace {

constexpr std::size_t kMostSettings = 32;

std::string gFeatureXML;
std::vector<std::pair<std::string, std::string>> gSettings;

void CollectTests(XMLParserInstance& parser, const XMLElement* node, int depth)
{
    for (const XMLElement* child = parser.getFirstChildElement(node); child && depth < 4;
         child = parser.getNextSiblingElement(child)) {
        std::string name;
        parser.getElementName(child, name);
        if (name == "Test" && gSettings.size() < kMostSettings) {
            AttributeMap attributes;
            parser.getElementAttributes(child, attributes);
            std::string keyword;
            std::string value;
            attributes.loadMapVariable("Keyword", keyword, "");
            attributes.loadMapVariable("Value", value, "");
            gSettings.emplace_back(keyword, value);
        }
        CollectTests(parser, child, depth + 1);
    }
}

bool CollectSettings(const XMLElement* root)
{
    CollectTests(*FetchXMLParserInstance(), root, 0);
    return true;
}

void RunEngine()
{
    ExecuteConstraints();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kest::fuzz::StartQuietLogger();
    gFeatureXML = kest::fuzz::ReadSourceFile("models/TintaraT1/features.xml");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(kest::fuzz::AsText(data, size));
    XMLComponentDirector* director = FetchComponentDirector();

    kest::fuzz::gUpdateHook = nullptr;
    kest::DiscardConstraintEngine();
    kest::DiscardMasterFeatureLists();
    director->processXMLText(gFeatureXML, FeatureXMLTagHandler);
    DriverFeatureSet* features = GetMasterFeatureList();
    if (!features) return 0;

    if (director->processXMLText(text, ConEngXMLTagHandler)) {
        gSettings.clear();
        director->processXMLText(text, CollectSettings);
        kest::fuzz::gUpdateHook = RunEngine;
        RunEngine();
        for (const auto& [name, value] : gSettings) {
            if (CoreFeature* feature = features->FindFeatureInFeatureList(name))
                feature->setFeatureProperty("ValueString", value);
        }
        std::string state;
        if (ConstraintEngine* engine = FetchConstraintEngine())
            engine->generateMaskedFeatureStateID(state);
    }
    kest::fuzz::gUpdateHook = nullptr;
    kest::DiscardConstraintEngine();
    kest::DiscardMasterFeatureLists();
    return 0;
}
