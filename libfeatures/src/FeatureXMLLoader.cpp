#include <features/FeatureXMLLoader.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <basekit/AttributeMap.h>
#include <basekit/SharedLibrary.h>
#include <xmlkit/XMLParserInstance.h>

#include <features/FeatureAPI.h>

#include "FeatureLog.h"
#include "TextConversions.h"

using kest::LogFeature;
using kest::Quoted;

// The descriptor the component director and the library loader read. Every component library
// exports these names; protected visibility keeps each library bound to its own copy.
#define KEST_DESCRIPTOR __attribute__((visibility("protected")))
extern "C" {
KEST_DESCRIPTOR const char* _CorvaneSOVersion = "v1.0";
KEST_DESCRIPTOR const char* _CorvaneSODisplayName = "Driver Feature Library";
KEST_DESCRIPTOR const char* _CorvaneNDTagHandlerFunction = "FeatureXMLTagHandler";
}
#undef KEST_DESCRIPTOR

namespace {

XMLParserInstance& parser()
{
    return *FetchXMLParserInstance();
}

bool readText(const AttributeMap& attributes, const char* key, std::string& value)
{
    return attributes.loadMapVariable(key, value, nullptr);
}

// Reads as atoi does, with out-of-range numbers held at the int limits.
bool readInt(const AttributeMap& attributes, const char* key, int& value)
{
    std::string text;
    if (!readText(attributes, key, text)) return false;
    value = kest::ParseLeadingInt(text);
    return true;
}

// Copies each present text attribute into the same-named property.
template <class Object, std::size_t N>
void copyTextAttributes(const AttributeMap& attributes, Object* object,
                        const char* const (&keys)[N])
{
    for (const char* key : keys) {
        std::string value;
        if (readText(attributes, key, value))
            object->setFeaturePropertyWithConstraintControl(key, value, true);
    }
}

std::string elementName(xmlNode* node)
{
    std::string name;
    parser().getElementName(node, name);
    return name;
}

DriverFeatureSet* masterList(const char* builder)
{
    DriverFeatureSet* list = GetMasterFeatureList();
    if (!list) LogFeature(1, std::string(builder) + " - No master feature list");
    return list;
}

[[noreturn]] void fatal(const std::string& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    std::exit(1);
}

[[noreturn]] void fatalLogged(const std::string& message)
{
    LogFeature(1, message);
    fatal(message);
}

void bindCallbacks(const AttributeMap& attributes)
{
    std::string name;
    if (!readText(attributes, "DefaultCallbackHandler", name)) {
        fatalLogged("FeatureXMLTagHandler() - No Default Callback Handler element");
    }
    auto update = reinterpret_cast<DriverFeatureUpdateCallback>(LoadCallbackFunction(name));
    if (!update) fatalLogged("FeatureXMLTagHandler() - Null Default Callback Handler pointer");
    setDriverFeatureUpdateCallback(update);

    if (!readText(attributes, "LoadVRMKCallbackHandler", name)) {
        LogFeature(2, "FeatureXMLTagHandler() - No Custom Load VRMK Callback Handler element");
        return;
    }
    auto loader = reinterpret_cast<CustomLoadVRMKCallback>(LoadCallbackFunction(name));
    kest::SetCustomLoadVRMKHandler(loader);
    if (!loader)
        LogFeature(1, "FeatureXMLTagHandler() - Null Custom Load VRMK Callback Handler pointer");
}

}  // namespace

void* LoadCallbackFunction(const std::string& name)
{
    // Every feature without a routine asks with the empty name at each serialisation; no
    // symbol has that name, and a search of every loaded object would only say so slowly.
    if (name.empty()) return nullptr;
    return FetchSymbol(name.c_str());
}

extern "C" bool FeatureXMLTagHandler(xmlNode* root)
{
    kest::InstallMasterFeatureList(std::make_unique<DriverFeatureSet>());
    for (xmlNode* child = parser().getFirstChildElement(root); child;
         child = parser().getNextSiblingElement(child)) {
        const std::string name = elementName(child);
        AttributeMap attributes;
        parser().getElementAttributes(child, attributes);
        if (name == "Feature") {
            if (!CreateFeature(child, attributes)) fatal("Feature Tag fatal error");
        } else if (name == "FeatureStaticGroup") {
            if (!CreateStaticFeatureGroup(child, attributes)) fatal("Feature Tag fatal error");
        } else if (name == "FeatureDynamicGroup") {
            if (!CreateDynamicFeatureGroup(child, attributes)) fatal("Feature Tag fatal error");
        } else if (name == "BaseFeatureInfo") {
            bindCallbacks(attributes);
        } else {
            fatalLogged("FeatureXMLTagHandler() - Invalid element tag " + Quoted(name) + ".");
        }
    }
    return true;
}

DriverFeature* CreateFeature(xmlNode* element, AttributeMap& attributes)
{
    DriverFeatureSet* list = masterList("CreateFeature()");
    if (!list) return nullptr;

    std::string keyword;
    std::string name;
    if (!readText(attributes, "FeatureType", keyword)) {
        LogFeature(1, "CreateFeature() - No keyword defined for feature type");
        return nullptr;
    }
    if (!readText(attributes, "Name", name)) {
        LogFeature(1, "CreateFeature() - No name defined for feature");
        return nullptr;
    }
    DriverFeature* feature = list->adopt(std::make_unique<DriverFeature>(name));

    const int type = kest::LookupFeatureTypeKeyword(keyword);
    if (type == -1) {
        LogFeature(1, "CreateFeature() - Invalid feature type " + Quoted(keyword) +
                          " for feature " + Quoted(name) + ".");
        return nullptr;
    }
    feature->setFeaturePropertyWithConstraintControl("FeatureType", type, true);

    // Loading never runs the update callback: the constraints are not loaded yet.
    for (const char* key : {"Sensitivity", "Visibility", "Encrypted"}) {
        bool flag = false;
        if (attributes.loadMapVariable(key, flag, false))
            feature->setFeaturePropertyWithConstraintControl(key, flag, true);
    }
    static const char* const kTextAttributes[] = {"PJLCommand",           "PSCommand",
                                                  "ZOLTOAAttributeName",  "ZOLTJTAttributeName",
                                                  "ZOLTAttributeSyntax",  "InstOptAttributeName",
                                                  "NonVRMKAttributeName", "AddPJLCallbackRoutine",
                                                  "AddPSCallbackRoutine", "AddVRMKCallbackRoutine"};
    copyTextAttributes(attributes, feature, kTextAttributes);

    switch (type) {
        case FEATURE_TYPE_MULTISELECT: {
            const int count = parser().getChildElementCount(element);
            if (count <= 0) {
                LogFeature(1, "CreateFeature() - No options for MultiSelect feature");
                return nullptr;
            }
            xmlNode* child = parser().getFirstChildElement(element);
            for (int i = 0; i < count && child;
                 ++i, child = parser().getNextSiblingElement(child)) {
                AttributeMap optionAttributes;
                parser().getElementAttributes(child, optionAttributes);
                DriverFeatureOption* option = CreateFeatureOption(optionAttributes);
                if (!option) {
                    LogFeature(1, "CreateFeature() - Could not create MultiSelect feature option");
                    return nullptr;
                }
                if (!feature->addOptionToFeature(option)) {
                    std::string optionName;
                    option->getOptionProperty("Name", optionName);
                    LogFeature(1, "CreateFeature() - Cannot add option " + Quoted(optionName) +
                                      " to feature " + Quoted(name) + ".");
                    return nullptr;
                }
            }
            int index = 0;
            std::string defaultOption;
            if (readText(attributes, "DefaultValue", defaultOption)) {
                index = feature->fetchOptionIndexByName(defaultOption);
                if (index == -1) {
                    LogFeature(3, "CreateFeature() - Cannot find default option " +
                                      Quoted(defaultOption) + " for feature " + Quoted(name) +
                                      ", using 0.");
                    index = 0;
                }
            } else {
                LogFeature(3, "CreateFeature() - No default value for feature " + Quoted(name) +
                                  ", using 0.");
            }
            if (!feature->setFeaturePropertyWithConstraintControl("DefaultIntValue", index, true)) {
                LogFeature(1, "CreateFeature() - Cannot set default value of feature " +
                                  Quoted(name) + ".");
                return nullptr;
            }
            if (!feature->setFeaturePropertyWithConstraintControl("CurrentIntValue", index, true)) {
                LogFeature(1, "CreateFeature() - Cannot set current value of feature " +
                                  Quoted(name) + ".");
                return nullptr;
            }
            break;
        }
        case FEATURE_TYPE_INTENTRY: {
            int value = 0;
            if (readInt(attributes, "IntMaxValue", value))
                feature->setFeaturePropertyWithConstraintControl("IntMaxValue", value, true);
            if (readInt(attributes, "IntMinValue", value))
                feature->setFeaturePropertyWithConstraintControl("IntMinValue", value, true);
            if (readInt(attributes, "DefaultValue", value)) {
                feature->setFeaturePropertyWithConstraintControl("DefaultIntValue", value, true);
                feature->setFeaturePropertyWithConstraintControl("CurrentIntValue", value, true);
            }
            break;
        }
        case FEATURE_TYPE_TEXTENTRY: {
            std::string text;
            if (readText(attributes, "TextValidationCharSet", text))
                feature->setFeaturePropertyWithConstraintControl("TextValidationCharSet", text,
                                                                 true);
            int length = 0;
            if (readInt(attributes, "MaxTextLength", length))
                feature->setFeaturePropertyWithConstraintControl("MaxTextLength", length, true);
            if (readText(attributes, "DefaultValue", text)) {
                feature->setFeaturePropertyWithConstraintControl("DefaultTextValue", text, true);
                feature->setFeaturePropertyWithConstraintControl("CurrentTextValue", text, true);
            }
            break;
        }
        case FEATURE_TYPE_FLOATENTRY: {
            double value = 0.0;
            if (attributes.loadMapVariable("FloatMaxValue", value, 0.0))
                feature->setFeaturePropertyWithConstraintControl("FloatMaxValue",
                                                                 static_cast<float>(value), true);
            if (attributes.loadMapVariable("FloatMinValue", value, 0.0))
                feature->setFeaturePropertyWithConstraintControl("FloatMinValue",
                                                                 static_cast<float>(value), true);
            if (attributes.loadMapVariable("DefaultValue", value, 0.0)) {
                feature->setFeaturePropertyWithConstraintControl("DefaultFloatValue",
                                                                 static_cast<float>(value), true);
                feature->setFeaturePropertyWithConstraintControl("CurrentFloatValue",
                                                                 static_cast<float>(value), true);
            }
            break;
        }
        default:
            break;
    }
    list->addFeatureToFeatureSet(feature);
    return feature;
}

DriverFeatureOption* CreateFeatureOption(AttributeMap& attributes)
{
    DriverFeatureSet* list = masterList("CreateFeatureOption()");
    if (!list) return nullptr;
    std::string name;
    if (!readText(attributes, "Name", name)) {
        LogFeature(1, "CreateFeatureOption() - No name defined for option");
        return nullptr;
    }
    DriverFeatureOption* option = list->adopt(std::make_unique<DriverFeatureOption>(name));
    bool sensitive = true;
    if (attributes.loadMapVariable("Sensitivity", sensitive, true))
        option->setOptionProperty("Sensitivity", sensitive);
    for (const char* key : {"PJLCommand", "PSCommand", "ZOLTCommand", "ZOLTTicketCommand"}) {
        std::string value;
        if (readText(attributes, key, value)) option->setOptionProperty(key, value);
    }
    return option;
}

namespace {

// Group properties go through the plain setter: groups never notify.
template <std::size_t N>
void copyGroupTextAttributes(const AttributeMap& attributes, CoreFeature* group,
                             const char* const (&keys)[N])
{
    for (const char* key : keys) {
        std::string value;
        if (readText(attributes, key, value)) group->setFeatureProperty(key, value);
    }
}

}  // namespace

DriverFeatureStaticGroup* CreateStaticFeatureGroup(xmlNode* element, AttributeMap& attributes)
{
    DriverFeatureSet* list = masterList("CreateStaticFeatureGroup()");
    if (!list) return nullptr;
    std::string name;
    if (!readText(attributes, "Name", name)) {
        LogFeature(1, "CreateStaticFeatureGroup() - No name defined for feature group");
        return nullptr;
    }
    DriverFeatureStaticGroup* group = list->adopt(std::make_unique<DriverFeatureStaticGroup>(name));
    static const char* const kTextAttributes[] = {"PJLCommand",           "PSCommand",
                                                  "ZOLTOAAttributeName",  "ZOLTJTAttributeName",
                                                  "ZOLTAttributeSyntax",  "AddPJLCallbackRoutine",
                                                  "AddPSCallbackRoutine", "AddVRMKCallbackRoutine"};
    copyGroupTextAttributes(attributes, group, kTextAttributes);

    const int count = parser().getChildElementCount(element);
    if (count <= 0) {
        LogFeature(1, "CreateStaticFeatureGroup() - No features for feature group");
        return nullptr;
    }
    xmlNode* child = parser().getFirstChildElement(element);
    for (int i = 0; i < count && child; ++i, child = parser().getNextSiblingElement(child)) {
        const std::string childName = elementName(child);
        AttributeMap childAttributes;
        parser().getElementAttributes(child, childAttributes);
        if (childName == "FeatureStaticGroup") {
            DriverFeatureStaticGroup* nested = CreateStaticFeatureGroup(child, childAttributes);
            if (!nested) {
                LogFeature(1,
                           "CreateStaticFeatureGroup() - Cannot create nested static feature group "
                           "to feature group " +
                               Quoted(name) + ".");
                return nullptr;
            }
            if (!group->addFeatureToGroup(nested)) {
                std::string nestedName;
                readText(childAttributes, "Name", nestedName);
                LogFeature(1, "CreateStaticFeatureGroup() - Cannot add feature group " +
                                  Quoted(nestedName) + " to feature group " + Quoted(name) + ".");
                return nullptr;
            }
        } else if (childName == "Feature") {
            DriverFeature* feature = CreateFeature(child, childAttributes);
            if (!feature) {
                LogFeature(
                    1, "CreateStaticFeatureGroup() - Could not create feature for feature group");
                return nullptr;
            }
            if (!group->addFeatureToGroup(feature)) {
                std::string featureName;
                feature->getFeatureProperty("Name", featureName);
                LogFeature(1, "CreateStaticFeatureGroup() - Cannot add feature " +
                                  Quoted(featureName) + " to feature group " + Quoted(name) + ".");
                return nullptr;
            }
        } else {
            LogFeature(1,
                       "CreateStaticFeatureGroup() - Invalid node tag " + Quoted(childName) + ".");
            return nullptr;
        }
    }
    if (!list->addStaticGroupToStaticGroupSet(group)) {
        LogFeature(
            1,
            "CreateStaticFeatureGroup() - Could not add feature group to static feature group set");
        return nullptr;
    }
    return group;
}

DriverFeatureDynamicGroup* CreateDynamicFeatureGroup(xmlNode* element, AttributeMap& attributes)
{
    DriverFeatureSet* list = masterList("CreateDynamicFeatureGroup()");
    if (!list) return nullptr;
    std::string name;
    if (!readText(attributes, "Name", name)) {
        LogFeature(1, "CreateDynamicFeatureGroup() - No name defined for feature group");
        return nullptr;
    }
    DriverFeatureDynamicGroup* group =
        list->adopt(std::make_unique<DriverFeatureDynamicGroup>(name));
    static const char* const kTextAttributes[] = {"PJLCommand", "PSCommand", "ZOLTOAAttributeName",
                                                  "ZOLTJTAttributeName", "ZOLTAttributeSyntax"};
    copyGroupTextAttributes(attributes, group, kTextAttributes);

    if (parser().getChildElementCount(element) != 1) {
        LogFeature(1, "CreateDynamicFeatureGroup() - Wrong number of subnodes for dynamic group");
        return nullptr;
    }
    xmlNode* child = parser().getFirstChildElement(element);
    const std::string childName = elementName(child);
    if (childName != "FeatureStaticGroup") {
        LogFeature(1, "CreateDynamicFeatureGroup() - Invalid node tag " + Quoted(childName) + ".");
        return nullptr;
    }
    AttributeMap childAttributes;
    parser().getElementAttributes(child, childAttributes);
    DriverFeatureStaticGroup* recordTemplate = CreateStaticFeatureGroup(child, childAttributes);
    if (!recordTemplate) {
        LogFeature(1,
                   "CreateDynamicFeatureGroup() - Cannot create template static feature group to "
                   "feature group " +
                       Quoted(name) + ".");
        return nullptr;
    }
    if (!recordTemplate->setFeatureProperty("FeatureType",
                                            static_cast<int>(FEATURE_TYPE_RECORD_TEMPLATE))) {
        LogFeature(1,
                   "CreateDynamicFeatureGroup() - Cannot set template static feature group feature "
                   "type: " +
                       Quoted(name) + ".");
        return nullptr;
    }
    if (!group->addDefaultStaticGroupTemplate(recordTemplate)) {
        LogFeature(
            1, "CreateDynamicFeatureGroup() - Cannot set template static feature group pointer: " +
                   Quoted(name) + ".");
        return nullptr;
    }
    if (!list->addDynamicGroupToDynamicGroupSet(group)) {
        LogFeature(1,
                   "CreateDynamicFeatureGroup() - Could not add dynamic group to dynamic feature "
                   "group set");
        return nullptr;
    }
    return group;
}
