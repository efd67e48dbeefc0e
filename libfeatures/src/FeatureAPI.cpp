/*
 * Offers free functions over one current feature set, so that callers can name a feature instead
 * of holding a pointer. Getters and setters attach to the feature by name in gMasterList and pass
 * the key and value on. The tag handlers run a replaceable loader with gLoadingJobTicket raised,
 * which keeps NotifyFeatureUpdate quiet until the load is over. A list must be installed before a
 * name can be found; without one, look-ups give null and value calls give false.
 */
#include <features/FeatureAPI.h>

#include <cstdio>
#include <memory>
#include <vector>

#include <basekit/AttributeMap.h>
#include <xmlkit/VRMKWriter.h>
#include <xmlkit/XMLParserInstance.h>

#include "FeatureLog.h"

using kest::LogFeature;
using kest::Quoted;

DriverFeatureUpdateCallback pUpdateCallback = nullptr;

namespace {

DriverFeatureSet* gMasterList = nullptr;
bool gLoadingJobTicket = false;
CustomLoadVRMKCallback gCustomLoadVRMK = nullptr;

// Every master list ever made lives until the process ends; a new load replaces only the pointer.
std::vector<std::unique_ptr<DriverFeatureSet>>& allMasterLists()
{
    // The vector is created on first use and never deleted, so its destructor does not run at
    // process exit, in whatever order other statics are torn down.
    static auto* lists = new std::vector<std::unique_ptr<DriverFeatureSet>>();
    return *lists;
}

CoreFeature* attach(const std::string& featureName)
{
    return kest::AttachFeature(gMasterList, featureName);
}

std::string keyText(const char* key)
{
    // Building a std::string from a null pointer is undefined, so a null key becomes an empty one
    // and the property look-up decides.
    return key ? key : "";
}

// Copies one value kind between the current and the saved value of every named feature.
bool copyValues(AttributeMap& features, const char* operation, bool save)
{
    // Stops at the first name that is not found and returns false. With A, B and C where B is
    // missing, A has been copied and C has not; nothing is undone.
    for (long i = 0; i < static_cast<long>(features.size()); ++i) {
        std::string name;
        std::string unused;
        if (!features.fetchAttributeValueByIndex(i, name, unused)) break;
        CoreFeature* feature = gMasterList ? gMasterList->FindFeatureInFeatureList(name) : nullptr;
        if (!feature) {
            LogFeature(2, std::string(operation) + " - Cannot find feature " + Quoted(name));
            return false;
        }
        switch (feature->getFeatureType()) {
            case FEATURE_TYPE_MULTISELECT:
            case FEATURE_TYPE_INTENTRY: {
                int value = 0;
                // save picks the direction: true reads the current value and writes the original
                // one, false does the reverse. The plain setFeatureProperty is used, and the
                // update callback is not called from here.
                feature->getFeatureProperty(save ? "CurrentIntValue" : "OriginalIntValue", value);
                feature->setFeatureProperty(save ? "OriginalIntValue" : "CurrentIntValue", value);
                break;
            }
            case FEATURE_TYPE_TEXTENTRY: {
                std::string value;
                feature->getFeatureProperty(save ? "CurrentTextValue" : "OriginalTextValue", value);
                feature->setFeatureProperty(save ? "OriginalTextValue" : "CurrentTextValue", value);
                break;
            }
            case FEATURE_TYPE_FLOATENTRY: {
                float value = 0.0f;
                feature->getFeatureProperty(save ? "CurrentFloatValue" : "OriginalFloatValue",
                                            value);
                feature->setFeatureProperty(save ? "OriginalFloatValue" : "CurrentFloatValue",
                                            value);
                break;
            }
            default:
                break;
        }
    }
    return true;
}

}  // namespace

CoreFeature* FindFeature(const std::string& name)
{
    return gMasterList ? gMasterList->FindFeatureInFeatureList(name) : nullptr;
}

void setDriverFeatureUpdateCallback(DriverFeatureUpdateCallback callback)
{
    pUpdateCallback = callback;
}

void setLoadingJobTicketFlag(bool loading)
{
    gLoadingJobTicket = loading;
}

extern "C" {

DriverFeatureSet* GetMasterFeatureList()
{
    return gMasterList;
}

// C linkage rules out overloading, so each value type has its own function name. False covers both
// an unknown feature and a property the feature refuses; attach logs the first case.
bool GetFeatureIntValue(const std::string& featureName, const char* key, int& value)
{
    CoreFeature* feature = attach(featureName);
    return feature && feature->getFeatureProperty(keyText(key), value);
}

bool GetFeatureFloatValue(const std::string& featureName, const char* key, float& value)
{
    CoreFeature* feature = attach(featureName);
    return feature && feature->getFeatureProperty(keyText(key), value);
}

bool GetFeatureBoolValue(const std::string& featureName, const char* key, bool& value)
{
    CoreFeature* feature = attach(featureName);
    return feature && feature->getFeatureProperty(keyText(key), value);
}

bool GetFeatureTextValue(const std::string& featureName, const char* key, std::string& value)
{
    CoreFeature* feature = attach(featureName);
    return feature && feature->getFeatureProperty(keyText(key), value);
}

bool SetFeatureIntValue(const std::string& featureName, const char* key, int value)
{
    CoreFeature* feature = attach(featureName);
    return feature && feature->setFeatureProperty(keyText(key), value);
}

bool SetFeatureFloatValue(const std::string& featureName, const char* key, float value)
{
    CoreFeature* feature = attach(featureName);
    return feature && feature->setFeatureProperty(keyText(key), value);
}

bool SetFeatureBoolValue(const std::string& featureName, const char* key, bool value)
{
    CoreFeature* feature = attach(featureName);
    return feature && feature->setFeatureProperty(keyText(key), value);
}

bool SetFeatureTextValue(const std::string& featureName, const char* key, const std::string& value)
{
    CoreFeature* feature = attach(featureName);
    return feature && feature->setFeatureProperty(keyText(key), value);
}

bool SaveCurrentFeatureValues(AttributeMap& features)
{
    return copyValues(features, "SaveCurrentFeatureValues()", true);
}

bool RestoreOriginalFeatureValues(AttributeMap& features)
{
    return copyValues(features, "RestoreOriginalFeatureValues()", false);
}

bool InstOptVRMKTagHandler(const XMLElement* root)
{
    if (!gCustomLoadVRMK) return true;
    gLoadingJobTicket = true;
    // The second argument tells the loader which handler called: 1 here, 0 for a job ticket. A
    // nonzero status is only printed, and the handler still returns true.
    if (gCustomLoadVRMK(root, 1) != 0) {
        std::fputs("Queue Defaults Load Error\n", stdout);
        std::fflush(stdout);
    }
    gLoadingJobTicket = false;
    return true;
}

bool JobTicketVRMKTagHandler(const XMLElement* root)
{
    // Any other document would leave the features as they were and pass for an applied ticket.
    std::string name;
    if (!pParserInstance->getElementName(root, name) || name != kVRMKTicketRootName) {
        LogFeature(2,
                   "JobTicketVRMKTagHandler() - The document is not a job ticket (root element " +
                       Quoted(name) + ")");
        return false;
    }
    // The root check comes first, so a wrong document is refused even when no loader is set.
    if (!gCustomLoadVRMK) return true;
    gLoadingJobTicket = true;
    const int status = gCustomLoadVRMK(root, 0);
    // Lowered before the callback runs, so that NotifyFeatureUpdate works again for changes made
    // from inside the callback.
    gLoadingJobTicket = false;
    // A loader that refuses the ticket has set nothing and said why: the ticket is not applied.
    if (status != 0) return false;
    if (pUpdateCallback) pUpdateCallback();
    return true;
}

}  // extern "C"

namespace kest {

CoreFeature* AttachFeature(CoreFeatureSet* set, const std::string& name)
{
    CoreFeature* feature = set ? set->FindFeatureInFeatureList(name) : nullptr;
    if (!feature) LogFeature(2, "Couldn't attach to feature: " + name);
    return feature;
}

bool IsLoadingJobTicket()
{
    return gLoadingJobTicket;
}

CustomLoadVRMKCallback CustomLoadVRMKHandler()
{
    return gCustomLoadVRMK;
}

void SetCustomLoadVRMKHandler(CustomLoadVRMKCallback handler)
{
    gCustomLoadVRMK = handler;
}

// One load can change many features; holding the callback back while the flag is up lets
// JobTicketVRMKTagHandler call it once at the end.
void NotifyFeatureUpdate(bool suppress)
{
    if (!suppress && !gLoadingJobTicket && pUpdateCallback) pUpdateCallback();
}

DriverFeatureSet* InstallMasterFeatureList(std::unique_ptr<DriverFeatureSet> list)
{
    allMasterLists().push_back(std::move(list));
    // The raw pointer refers to the heap object, which stays put when the vector grows, so
    // pointers to earlier lists remain valid until DiscardMasterFeatureLists.
    gMasterList = allMasterLists().back().get();
    return gMasterList;
}

void DiscardMasterFeatureLists()
{
    // Cleared before the lists are destroyed, so FindFeature gives null rather than reaching into
    // a dying set. Pointers obtained earlier from GetMasterFeatureList dangle after the clear, and
    // both callbacks have to be set again.
    gMasterList = nullptr;
    allMasterLists().clear();
    pUpdateCallback = nullptr;
    gCustomLoadVRMK = nullptr;
    gLoadingJobTicket = false;
}

}  // namespace kest
