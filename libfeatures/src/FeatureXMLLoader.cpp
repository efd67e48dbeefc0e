/*
 * Builds the master feature list from an XML element tree. FeatureXMLTagHandler installs a new,
 * empty list, then walks the root's children in document order and passes each to the builder for
 * its tag, or binds the callback handlers. The builders find the list through
 * GetMasterFeatureList, so it must be installed before they run. They hand each new object to the
 * list, copy attributes into properties, build child elements recursively, and register features
 * and groups last. A builder reports failure by logging and returning null, and the tag handler
 * then ends the process.
 */
#include <features/FeatureXMLLoader.h>

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>

#include <basekit/AttributeMap.h>
#include <basekit/SharedLibrary.h>
#include <xmlkit/ElementAttributes.h>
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
// This text must match the name of the extern "C" function defined below, whose C linkage keeps
// the symbol name free of C++ mangling.
KEST_DESCRIPTOR const char* _CorvaneNDTagHandlerFunction = "FeatureXMLTagHandler";
}
#undef KEST_DESCRIPTOR

namespace {

XMLParserInstance& parser()
{
    return *FetchXMLParserInstance();
}

// Every attribute name the loader reads.
#define KEST_LOADER_KEYS(X)    \
    X(AddPJLCallbackRoutine)   \
    X(AddPSCallbackRoutine)    \
    X(AddVRMKCallbackRoutine)  \
    X(DefaultCallbackHandler)  \
    X(DefaultValue)            \
    X(Encrypted)               \
    X(FeatureType)             \
    X(FloatMaxValue)           \
    X(FloatMinValue)           \
    X(InstOptAttributeName)    \
    X(IntMaxValue)             \
    X(IntMinValue)             \
    X(LoadVRMKCallbackHandler) \
    X(MaxTextLength)           \
    X(Name)                    \
    X(NonVRMKAttributeName)    \
    X(PJLCommand)              \
    X(PSCommand)               \
    X(Sensitivity)             \
    X(TextValidationCharSet)   \
    X(Visibility)              \
    X(ZOLTAttributeSyntax)     \
    X(ZOLTCommand)             \
    X(ZOLTJTAttributeName)     \
    X(ZOLTOAAttributeName)     \
    X(ZOLTTicketCommand)

// The enumerators and the name table come from the same list in the same order, so a key's value
// is also its index in the table: AddPJLCallbackRoutine is 0 and AddPSCallbackRoutine is 1. A new
// attribute is added to the list only, and both follow. Count is no attribute; its value is the
// number of names.
enum class Key : int {
#define KEST_KEY(name) name,
    KEST_LOADER_KEYS(KEST_KEY)
#undef KEST_KEY
        Count
};

constexpr const char* kKeyNames[] = {
#define KEST_KEY(name) #name,
    KEST_LOADER_KEYS(KEST_KEY)
#undef KEST_KEY
};
// Built over the same table, so the index and the enumerators stay in step without a second list
// of names.
constexpr kest::NameIndex kKeys(kKeyNames);
#undef KEST_LOADER_KEYS

// Gives the spelling that serves both as XML attribute name and as property name, which is why the
// copy loops need no translation table. Count must not be passed, since it lies one past the end
// of the table.
const char* nameOf(Key key)
{
    return kKeyNames[static_cast<int>(key)];
}

// The attributes the loader reads, with the typed readings it makes of them.
class Attributes : public kest::xml::ElementAttributes<Key, std::size(kKeyNames)> {
  public:
    // Serves the exported builders, whose callers already hold an attribute map; the constructor
    // below reads straight from an element.
    explicit Attributes(const AttributeMap& attributes) : ElementAttributes(kKeys, attributes) {}
    explicit Attributes(const XMLElement* element) : ElementAttributes(kKeys, element) {}

    using ElementAttributes::text;
    // "True" in any case is true, anything else false.
    bool flag(Key key, bool& out) const
    {
        const char* value = find(key);
        // An absent attribute returns false and leaves the output alone, which lets callers tell
        // "not given" from "given as false". The readers below keep the same rule.
        if (value == nullptr) return false;
        out = strcasecmp(value, "True") == 0;
        return true;
    }
    // Read as atoi does, with out-of-range numbers held at the int limits.
    bool integer(Key key, int& out) const
    {
        const char* value = find(key);
        if (value == nullptr) return false;
        // The result says only that the attribute exists, not that it holds a number: "12abc"
        // reads as 12, and "abc" reads as 0 and still returns true.
        out = kest::ParseLeadingInt(value);
        return true;
    }
    bool decimal(Key key, double& out) const
    {
        const char* value = find(key);
        if (value == nullptr) return false;
        // Reads the leading number and ignores what follows, so "2.5x" gives 2.5. Text without a
        // number gives 0.0 and still counts as present.
        out = std::strtod(value, nullptr);
        return true;
    }
};

// Copies each present text attribute into the same-named property.
template <class Object, std::size_t N>
void copyTextAttributes(const Attributes& attributes, Object* object, const Key (&keys)[N])
{
    // One string is reused for all keys; it is stored only after a successful read, so the value
    // of one key cannot end up in the next.
    std::string value;
    for (Key key : keys) {
        if (attributes.text(key, value))
            object->setFeaturePropertyWithConstraintControl(nameOf(key), value, true);
    }
}

std::string elementName(const XMLElement* node)
{
    std::string name;
    parser().getElementName(node, name);
    return name;
}

// The builder's name is used only for the log message. A null result has been logged already, so
// the builders just return null in turn.
DriverFeatureSet* masterList(const char* builder)
{
    DriverFeatureSet* list = GetMasterFeatureList();
    if (!list) LogFeature(1, std::string(builder) + " - No master feature list");
    return list;
}

// Ends the whole host process with status 1, not just the load. The attribute tells the compiler
// that control does not come back, so callers need no return after it.
[[noreturn]] void fatal(const std::string& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    std::exit(1);
}

// For failures found in the tag handler itself, where nothing has been logged yet. Builders log
// their own reason, so a failed builder leads to the plain fatal call.
[[noreturn]] void fatalLogged(const std::string& message)
{
    LogFeature(1, message);
    fatal(message);
}

// The two handlers are treated differently: without the default update handler the process ends,
// while the custom VRMK loader is optional and its absence is only logged.
void bindCallbacks(const Attributes& attributes)
{
    std::string name;
    if (!attributes.text(Key::DefaultCallbackHandler, name)) {
        fatalLogged("FeatureXMLTagHandler() - No Default Callback Handler element");
    }
    auto update = reinterpret_cast<DriverFeatureUpdateCallback>(LoadCallbackFunction(name));
    if (!update) fatalLogged("FeatureXMLTagHandler() - Null Default Callback Handler pointer");
    setDriverFeatureUpdateCallback(update);

    // A missing attribute returns before the setter, so the handler set earlier, if there is one,
    // stays in place. A name that cannot be loaded does reach the setter, with null.
    if (!attributes.text(Key::LoadVRMKCallbackHandler, name)) {
        LogFeature(2, "FeatureXMLTagHandler() - No Custom Load VRMK Callback Handler element");
        return;
    }
    auto loader = reinterpret_cast<CustomLoadVRMKCallback>(LoadCallbackFunction(name));
    kest::SetCustomLoadVRMKHandler(loader);
    if (!loader)
        LogFeature(1, "FeatureXMLTagHandler() - Null Custom Load VRMK Callback Handler pointer");
}

// The builders behind the exported ones, reading an element's attributes through the view.
DriverFeature* createFeature(const XMLElement* element, const Attributes& attributes);
// Declared ahead because the tag handler comes before the definitions, which stand in later blocks
// of the same unnamed namespace. These return null on failure after logging the reason.
DriverFeatureOption* createOption(const Attributes& attributes);
DriverFeatureStaticGroup* createStaticGroup(const XMLElement* element,
                                            const Attributes& attributes);
DriverFeatureDynamicGroup* createDynamicGroup(const XMLElement* element,
                                              const Attributes& attributes);

}  // namespace

void* LoadCallbackFunction(const std::string& name)
{
    // Every feature without a routine asks with the empty name at each serialisation; no
    // symbol has that name, and a search of every loaded object would only say so slowly.
    if (name.empty()) return nullptr;
    return FetchSymbol(name.c_str());
}

// The entry point named in the descriptor above. It either returns true or does not return,
// because each failure it detects ends the process; a caller does not get a half-built list back.
extern "C" bool FeatureXMLTagHandler(const XMLElement* root)
{
    // A fresh list comes first because the builders add to whatever GetMasterFeatureList returns.
    // Elements of this load therefore do not mix with those of an earlier one.
    kest::InstallMasterFeatureList(std::make_unique<DriverFeatureSet>());
    for (const XMLElement* child = parser().getFirstChildElement(root); child;
         child = parser().getNextSiblingElement(child)) {
        const std::string name = elementName(child);
        const Attributes attributes(child);
        if (name == "Feature") {
            if (!createFeature(child, attributes)) fatal("Feature Tag fatal error");
        } else if (name == "FeatureStaticGroup") {
            if (!createStaticGroup(child, attributes)) fatal("Feature Tag fatal error");
        } else if (name == "FeatureDynamicGroup") {
            if (!createDynamicGroup(child, attributes)) fatal("Feature Tag fatal error");
        } else if (name == "BaseFeatureInfo") {
            bindCallbacks(attributes);
        } else {
            fatalLogged("FeatureXMLTagHandler() - Invalid element tag " + Quoted(name) + ".");
        }
    }
    return true;
}

namespace {

// Serves top-level features and group members alike. On failure it returns null with the reason
// logged, and the object may by then belong to the list without being in its feature set.
DriverFeature* createFeature(const XMLElement* element, const Attributes& attributes)
{
    DriverFeatureSet* list = masterList("CreateFeature()");
    if (!list) return nullptr;

    std::string keyword;
    std::string name;
    if (!attributes.text(Key::FeatureType, keyword)) {
        LogFeature(1, "CreateFeature() - No keyword defined for feature type");
        return nullptr;
    }
    if (!attributes.text(Key::Name, name)) {
        LogFeature(1, "CreateFeature() - No name defined for feature");
        return nullptr;
    }
    // Ownership moves to the list at once, so the early returns below need no cleanup and the raw
    // pointer is only a borrowed one.
    DriverFeature* feature = list->adopt(std::make_unique<DriverFeature>(name));

    const int type = kest::LookupFeatureTypeKeyword(keyword);
    if (type == -1) {
        LogFeature(1, "CreateFeature() - Invalid feature type " + Quoted(keyword) +
                          " for feature " + Quoted(name) + ".");
        return nullptr;
    }
    // The type is stored before the remaining attributes, so any setter that depends on it already
    // finds it.
    feature->setFeaturePropertyWithConstraintControl("FeatureType", type, true);

    // Loading never runs the update callback: the constraints are not loaded yet.
    for (Key key : {Key::Sensitivity, Key::Visibility, Key::Encrypted}) {
        bool flag = false;
        // Flags that the element does not mention are not set, so the feature keeps the value it
        // was constructed with.
        if (attributes.flag(key, flag))
            feature->setFeaturePropertyWithConstraintControl(nameOf(key), flag, true);
    }
    static constexpr Key kTextAttributes[] = {
        Key::PJLCommand,           Key::PSCommand,
        Key::ZOLTOAAttributeName,  Key::ZOLTJTAttributeName,
        Key::ZOLTAttributeSyntax,  Key::InstOptAttributeName,
        Key::NonVRMKAttributeName, Key::AddPJLCallbackRoutine,
        Key::AddPSCallbackRoutine, Key::AddVRMKCallbackRoutine};
    copyTextAttributes(attributes, feature, kTextAttributes);

    switch (type) {
        case FEATURE_TYPE_MULTISELECT: {
            // A selection feature without options could have no current option, so an empty
            // element is an error and not an empty feature.
            const int count = parser().getChildElementCount(element);
            if (count <= 0) {
                LogFeature(1, "CreateFeature() - No options for MultiSelect feature");
                return nullptr;
            }
            const XMLElement* child = parser().getFirstChildElement(element);
            // The count and the pointer both limit the walk, so it ends at whichever runs out
            // first.
            for (int i = 0; i < count && child;
                 ++i, child = parser().getNextSiblingElement(child)) {
                DriverFeatureOption* option = createOption(Attributes(child));
                if (!option) {
                    LogFeature(1, "CreateFeature() - Could not create MultiSelect feature option");
                    return nullptr;
                }
                // The list already owns the option; this call links it to the feature that offers
                // it.
                if (!feature->addOptionToFeature(option)) {
                    std::string optionName;
                    option->getOptionProperty("Name", optionName);
                    LogFeature(1, "CreateFeature() - Cannot add option " + Quoted(optionName) +
                                      " to feature " + Quoted(name) + ".");
                    return nullptr;
                }
            }
            // Selection features store their value as an option index, while the XML gives the
            // option's name. If the lookup returns 2, both the default and the current value
            // become 2; if it returns -1, or no default is given, both become 0 and a message is
            // logged.
            int index = 0;
            std::string defaultOption;
            if (attributes.text(Key::DefaultValue, defaultOption)) {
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
            // Must come after the options have been added, since the index refers to them. Here a
            // refused value makes the whole feature fail, whereas the entry types below do not
            // look at the setter's result.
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
            // The same variable serves all three attributes and may still hold an earlier limit,
            // so it is used only after a successful read. The limits go in ahead of the default,
            // so that any check made when the value is set already sees them.
            int value = 0;
            if (attributes.integer(Key::IntMaxValue, value))
                feature->setFeaturePropertyWithConstraintControl("IntMaxValue", value, true);
            if (attributes.integer(Key::IntMinValue, value))
                feature->setFeaturePropertyWithConstraintControl("IntMinValue", value, true);
            // One attribute fills both values, so a loaded feature starts out at its default.
            // Without the attribute, neither is set here.
            if (attributes.integer(Key::DefaultValue, value)) {
                feature->setFeaturePropertyWithConstraintControl("DefaultIntValue", value, true);
                feature->setFeaturePropertyWithConstraintControl("CurrentIntValue", value, true);
            }
            break;
        }
        case FEATURE_TYPE_TEXTENTRY: {
            std::string text;
            if (attributes.text(Key::TextValidationCharSet, text))
                feature->setFeaturePropertyWithConstraintControl("TextValidationCharSet", text,
                                                                 true);
            // The character set and the length limit are stored before the text they apply to, in
            // the same order as the limits of the integer type.
            int length = 0;
            if (attributes.integer(Key::MaxTextLength, length))
                feature->setFeaturePropertyWithConstraintControl("MaxTextLength", length, true);
            if (attributes.text(Key::DefaultValue, text)) {
                feature->setFeaturePropertyWithConstraintControl("DefaultTextValue", text, true);
                feature->setFeaturePropertyWithConstraintControl("CurrentTextValue", text, true);
            }
            break;
        }
        case FEATURE_TYPE_FLOATENTRY: {
            // Parsed as double and narrowed on storing. The cast gives the setter a float
            // argument, the type that the serialiser reads these values with, so 0.1 is kept as
            // the nearest float.
            double value = 0.0;
            if (attributes.decimal(Key::FloatMaxValue, value))
                feature->setFeaturePropertyWithConstraintControl("FloatMaxValue",
                                                                 static_cast<float>(value), true);
            if (attributes.decimal(Key::FloatMinValue, value))
                feature->setFeaturePropertyWithConstraintControl("FloatMinValue",
                                                                 static_cast<float>(value), true);
            if (attributes.decimal(Key::DefaultValue, value)) {
                feature->setFeaturePropertyWithConstraintControl("DefaultFloatValue",
                                                                 static_cast<float>(value), true);
                feature->setFeaturePropertyWithConstraintControl("CurrentFloatValue",
                                                                 static_cast<float>(value), true);
            }
            break;
        }
        // Other known types need no further attributes here and are still added to the feature
        // set.
        default:
            break;
    }
    // Comes last so that a feature which failed halfway does not enter the set. Group members are
    // added here as well, which is why the serialiser skips features flagged as being in a group.
    list->addFeatureToFeatureSet(feature);
    return feature;
}

// The option is owned by the list but not yet tied to a feature; the caller does that. Only the
// name is required, and the other attributes are set when present.
DriverFeatureOption* createOption(const Attributes& attributes)
{
    DriverFeatureSet* list = masterList("CreateFeatureOption()");
    if (!list) return nullptr;
    std::string name;
    if (!attributes.text(Key::Name, name)) {
        LogFeature(1, "CreateFeatureOption() - No name defined for option");
        return nullptr;
    }
    DriverFeatureOption* option = list->adopt(std::make_unique<DriverFeatureOption>(name));
    // An option the window does not offer keeps its index: "Visibility" false hides it.
    for (Key key : {Key::Sensitivity, Key::Visibility}) {
        bool flag = true;
        // The property is touched only when the attribute exists, so the initial true does not
        // reach an option that does not mention the flag.
        if (attributes.flag(key, flag)) option->setOptionProperty(nameOf(key), flag);
    }
    std::string value;
    for (Key key : {Key::PJLCommand, Key::PSCommand, Key::ZOLTCommand, Key::ZOLTTicketCommand}) {
        if (attributes.text(key, value)) option->setOptionProperty(nameOf(key), value);
    }
    return option;
}

// Group properties go through the plain setter: groups never notify.
template <std::size_t N>
void copyGroupTextAttributes(const Attributes& attributes, CoreFeature* group, const Key (&keys)[N])
{
    // The same copy loop as for features, but through the setter without the extra constraint
    // argument.
    std::string value;
    for (Key key : keys) {
        if (attributes.text(key, value)) group->setFeatureProperty(nameOf(key), value);
    }
}

}  // namespace

// Wraps the caller's map in the typed view and runs the same builder as the tag handler. The
// master list must already be installed, otherwise the result is null.
DriverFeature* CreateFeature(const XMLElement* element, AttributeMap& attributes)
{
    return createFeature(element, Attributes(attributes));
}

// Gives back an option that is not linked to a feature; the caller has to add it to one.
DriverFeatureOption* CreateFeatureOption(AttributeMap& attributes)
{
    return createOption(Attributes(attributes));
}

namespace {

// Calls itself for nested groups, and a group enters the static group set only after its children
// are complete. For a group A that contains B, B is therefore added before A. Each level returns
// null as soon as a child fails, so one bad element deep inside makes the outermost group fail.
DriverFeatureStaticGroup* createStaticGroup(const XMLElement* element, const Attributes& attributes)
{
    DriverFeatureSet* list = masterList("CreateStaticFeatureGroup()");
    if (!list) return nullptr;
    std::string name;
    if (!attributes.text(Key::Name, name)) {
        LogFeature(1, "CreateStaticFeatureGroup() - No name defined for feature group");
        return nullptr;
    }
    // Owned by the list from here on, so a later failure leaves nothing to free.
    DriverFeatureStaticGroup* group = list->adopt(std::make_unique<DriverFeatureStaticGroup>(name));
    static constexpr Key kTextAttributes[] = {
        Key::PJLCommand,           Key::PSCommand,
        Key::ZOLTOAAttributeName,  Key::ZOLTJTAttributeName,
        Key::ZOLTAttributeSyntax,  Key::AddPJLCallbackRoutine,
        Key::AddPSCallbackRoutine, Key::AddVRMKCallbackRoutine};
    copyGroupTextAttributes(attributes, group, kTextAttributes);

    const int count = parser().getChildElementCount(element);
    // A group must have at least one child; an empty one is treated as a failed load.
    if (count <= 0) {
        LogFeature(1, "CreateStaticFeatureGroup() - No features for feature group");
        return nullptr;
    }
    const XMLElement* child = parser().getFirstChildElement(element);
    for (int i = 0; i < count && child; ++i, child = parser().getNextSiblingElement(child)) {
        const std::string childName = elementName(child);
        const Attributes childAttributes(child);
        if (childName == "FeatureStaticGroup") {
            // The nested group has already been added to the static group set when this returns.
            // Linking it to its parent is a separate step below.
            DriverFeatureStaticGroup* nested = createStaticGroup(child, childAttributes);
            if (!nested) {
                LogFeature(1,
                           "CreateStaticFeatureGroup() - Cannot create nested static feature group "
                           "to feature group " +
                               Quoted(name) + ".");
                return nullptr;
            }
            if (!group->addFeatureToGroup(nested)) {
                std::string nestedName;
                // Read from the child's attributes, which are still at hand, just for the message.
                childAttributes.text(Key::Name, nestedName);
                LogFeature(1, "CreateStaticFeatureGroup() - Cannot add feature group " +
                                  Quoted(nestedName) + " to feature group " + Quoted(name) + ".");
                return nullptr;
            }
        } else if (childName == "Feature") {
            // The feature is registered in the master feature set as well as in this group, so
            // passes over that set have to leave group members out.
            DriverFeature* feature = createFeature(child, childAttributes);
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
    // The last step, so that a group with a missing or failed member does not enter the set.
    if (!list->addStaticGroupToStaticGroupSet(group)) {
        LogFeature(
            1,
            "CreateStaticFeatureGroup() - Could not add feature group to static feature group set");
        return nullptr;
    }
    return group;
}

// A dynamic group holds one static group that acts as the template for its records. The template
// is built like any static group, then given its own type, attached to the dynamic group, and only
// then is the dynamic group registered.
DriverFeatureDynamicGroup* createDynamicGroup(const XMLElement* element,
                                              const Attributes& attributes)
{
    DriverFeatureSet* list = masterList("CreateDynamicFeatureGroup()");
    if (!list) return nullptr;
    std::string name;
    if (!attributes.text(Key::Name, name)) {
        LogFeature(1, "CreateDynamicFeatureGroup() - No name defined for feature group");
        return nullptr;
    }
    DriverFeatureDynamicGroup* group =
        list->adopt(std::make_unique<DriverFeatureDynamicGroup>(name));
    static constexpr Key kTextAttributes[] = {Key::PJLCommand, Key::PSCommand,
                                              Key::ZOLTOAAttributeName, Key::ZOLTJTAttributeName,
                                              Key::ZOLTAttributeSyntax};
    copyGroupTextAttributes(attributes, group, kTextAttributes);

    // Exactly one child is required: none would leave the group without a template, and a second
    // one would have no role. The check also means that the first child fetched below exists.
    if (parser().getChildElementCount(element) != 1) {
        LogFeature(1, "CreateDynamicFeatureGroup() - Wrong number of subnodes for dynamic group");
        return nullptr;
    }
    const XMLElement* child = parser().getFirstChildElement(element);
    const std::string childName = elementName(child);
    if (childName != "FeatureStaticGroup") {
        LogFeature(1, "CreateDynamicFeatureGroup() - Invalid node tag " + Quoted(childName) + ".");
        return nullptr;
    }
    // The ordinary builder is reused, so the template follows the same rules for members and
    // nesting, and also enters the static group set.
    DriverFeatureStaticGroup* recordTemplate = createStaticGroup(child, Attributes(child));
    if (!recordTemplate) {
        LogFeature(1,
                   "CreateDynamicFeatureGroup() - Cannot create template static feature group to "
                   "feature group " +
                       Quoted(name) + ".");
        return nullptr;
    }
    // The type can change only after the build. It sets the template apart from ordinary static
    // groups in that set, and the serialiser writes only groups whose type is
    // FEATURE_TYPE_STATIC_GROUP.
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
    // Registered last, when the template is in place, so that users of the set do not meet a
    // dynamic group without one.
    if (!list->addDynamicGroupToDynamicGroupSet(group)) {
        LogFeature(1,
                   "CreateDynamicFeatureGroup() - Could not add dynamic group to dynamic feature "
                   "group set");
        return nullptr;
    }
    return group;
}

}  // namespace

// Reads the group's own attributes from the caller's map, but those of the children from the
// element. The map and the element should therefore describe the same node.
DriverFeatureStaticGroup* CreateStaticFeatureGroup(const XMLElement* element,
                                                   AttributeMap& attributes)
{
    return createStaticGroup(element, Attributes(attributes));
}

// Follows the same pattern as the static entry above: the map supplies the group's attributes and
// the element supplies the single template child.
DriverFeatureDynamicGroup* CreateDynamicFeatureGroup(const XMLElement* element,
                                                     AttributeMap& attributes)
{
    return createDynamicGroup(element, Attributes(attributes));
}
