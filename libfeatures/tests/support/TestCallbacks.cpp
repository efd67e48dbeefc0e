// Routines that test feature XML names: update callback, job-ticket loader and the PJL,
// PostScript and ticket routines of features and groups. They are found by symbol name, as a
// product plugin's would be, and record how they were called.
#include "TestCallbacks.h"

#include <string>

#include <basekit/AttributeMap.h>
#include <xmlkit/VRMKWriter.h>
#include <xmlkit/XMLParserInstance.h>

#include <features/FeatureAPI.h>

TestCallbackRecord gTestCallbacks;

extern "C" {

bool TestUpdateCallback()
{
    ++gTestCallbacks.updates;
    return true;
}

bool TestPJLCallback(CoreFeatureSet* features, std::string& text)
{
    gTestCallbacks.lastFeatureSet = features;
    text += "@PJL COMMENT from callback\n";
    return true;
}

bool TestPSCallback(CoreFeatureSet* features, std::string& text)
{
    gTestCallbacks.lastFeatureSet = features;
    text += "% from callback\n";
    return true;
}

void TestVRMKCallback(CoreFeatureSet* features, VRMKWriter* writer, xmlNode* parent)
{
    gTestCallbacks.lastFeatureSet = features;
    gTestCallbacks.lastParent = parent;
    ++gTestCallbacks.ticketCalls;
    if (parent) {
        writer->createChildCommandNode(parent, "from-callback", "keyword", "child");
    } else {
        writer->createCommandNode("from-callback", "keyword", "top", true);
    }
}

// Reads every feature named in the ticket back: the element named by the feature's ticket
// attribute name, matched to an option by its "ZOLTCommand" or read as a number or text.
int TestLoadVRMK(const XMLElement*, int mode)
{
    ++gTestCallbacks.loads;
    gTestCallbacks.lastMode = mode;
    gTestCallbacks.updatesDuringLoad = gTestCallbacks.updates;
    DriverFeatureSet* list = GetMasterFeatureList();
    XMLParserInstance* parser = FetchXMLParserInstance();
    for (int i = 0; list && i < list->GetNumberOfFeatures(); ++i) {
        CoreFeature* feature = list->GetFeatureInFeatureListByIndex(i);
        std::string name;
        std::string ticketName;
        feature->getFeatureProperty("Name", name);
        if (!feature->getFeatureProperty("ZOLTJTAttributeName", ticketName) || ticketName.empty()) {
            feature->getFeatureProperty("ZOLTOAAttributeName", ticketName);
        }
        if (ticketName.empty()) continue;
        const XMLElement* element = parser->findElementByName(ticketName);
        std::string value;
        if (!element || !parser->getElementText(element, value)) continue;
        switch (feature->getFeatureType()) {
            case FEATURE_TYPE_MULTISELECT: {
                auto* withOptions = dynamic_cast<IntermediateCoreFeature*>(feature);
                int index = withOptions
                                ? withOptions->fetchOptionIndexByAttribute("ZOLTCommand", value)
                                : -1;
                if (index >= 0) SetFeatureIntValue(name, "CurrentIntValue", index);
                break;
            }
            case FEATURE_TYPE_INTENTRY:
            case FEATURE_TYPE_TEXTENTRY:
            case FEATURE_TYPE_FLOATENTRY:
                SetFeatureTextValue(name, "ValueString", value);
                break;
            default:
                break;
        }
    }
    gTestCallbacks.updatesDuringLoad = gTestCallbacks.updates - gTestCallbacks.updatesDuringLoad;
    return gTestCallbacks.loadStatus;
}

}  // extern "C"
