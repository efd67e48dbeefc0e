// Stand-in product plugin for the end-to-end tests. It records every phase it is called with
// into plugin-phases.txt in the working directory, together with the feature values at that
// moment, and ends the process where the real plugin prints: in phase 2 of "NoUIPrint" and in
// phase 4. KEST_STUB_SIGNAL=<number> makes phase 1 raise that signal.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <basekit/AttributeMap.h>
#include <features/ConcealedValues.h>
#include <features/FeatureAPI.h>
#include <xmlkit/XMLParserInstance.h>

namespace {

std::string Describe(AttributeMap* driverOptions, int phase)
{
    std::string mode;
    if (driverOptions) driverOptions->loadMapVariable("DriverMode", mode, "");
    std::string line = "phase " + std::to_string(phase) + " " + mode;
    if (DriverFeatureSet* list = GetMasterFeatureList()) {
        for (int index = 0; index < list->GetNumberOfFeatures(); ++index) {
            CoreFeature* feature = list->GetFeatureInFeatureListByIndex(index);
            if (!feature || feature->getFeatureType() == FEATURE_TYPE_UIONLY) continue;
            std::string name;
            std::string value;
            feature->getFeatureProperty("Name", name);
            feature->getFeatureProperty("ValueString", value);
            line += " " + name + "=" + kest::MaskedValue(feature, value);
        }
    }
    return line + "\n";
}

}  // namespace

extern "C" int StubLoadTicket(const XMLElement* root, int)
{
    XMLParserInstance* parser = FetchXMLParserInstance();
    DriverFeatureSet* list = GetMasterFeatureList();
    if (!parser || !list) return 1;
    for (const XMLElement* node = parser->getFirstChildElement(root); node;
         node = parser->getNextSiblingElement(node)) {
        std::string name;
        std::string value;
        parser->getElementName(node, name);
        parser->getElementText(node, value);
        if (CoreFeature* feature = list->FindFeatureInFeatureList(name))
            feature->setFeatureProperty("ValueString", value);
    }
    return 0;
}

extern "C" int InitializeProductPlugin(AttributeMap* driverOptions, int phase)
{
    const std::string line = Describe(driverOptions, phase);
    if (std::FILE* record = std::fopen("plugin-phases.txt", "a")) {
        std::fputs(line.c_str(), record);
        std::fclose(record);
    }
    if (phase == 1) {
        if (const char* signal = std::getenv("KEST_STUB_SIGNAL")) std::raise(std::atoi(signal));
    }
    std::string mode;
    if (driverOptions) driverOptions->loadMapVariable("DriverMode", mode, "");
    if (phase == 4 || (phase == 2 && mode == "NoUIPrint")) std::exit(0);
    return 1;
}
