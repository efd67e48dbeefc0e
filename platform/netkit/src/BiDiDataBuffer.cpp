/*
 * Turns a printer-status XML answer into named groups of text values and serves them by group,
 * index and attribute. A parse fills a local map through file-wide pointers and moves it into the
 * buffer only on success, so a refused answer leaves the buffer empty. Device options stay text
 * until applyToFeatures checks them against the loaded feature model and writes them to its
 * features.
 */
#include <netkit/BiDiSession.h>

#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>
#include <basekit/UnicodeString.h>
#include <dlfcn.h>

#include <features/CoreFeature.h>
#include <features/CoreFeatureSet.h>
#include <features/DriverFeatureSet.h>
#include <features/FeatureTypes.h>
#include <xmlkit/ComponentDirector.h>
#include <xmlkit/XMLParserInstance.h>

namespace {

using kest::net::kNetModule;

// The director's handlers take no context: the buffer being filled and the refusal reason of
// the running parse. Queries run one at a time on the GUI thread.
std::map<std::string, BiDiDataBuffer::Group>* parsing = nullptr;
std::string* parseProblem = nullptr;

std::map<std::string, std::string> attributesOf(const XMLElement* node)
{
    AttributeMap attributes;
    std::map<std::string, std::string> values;
    if (!pParserInstance->getElementAttributes(node, attributes)) return values;
    for (const auto& [name, value] : attributes) values[name] = value.c_str();
    return values;
}

bool readStatusDocument(const XMLElement* root)
{
    std::string name;
    if (!pParserInstance->getElementName(root, name) || name != "printer-status") {
        *parseProblem = "root element is not printer-status";
        return false;
    }
    for (const XMLElement* groupNode = pParserInstance->getFirstChildElement(root);
         groupNode != nullptr; groupNode = pParserInstance->getNextSiblingElement(groupNode)) {
        std::string groupName;
        pParserInstance->getElementName(groupNode, groupName);
        // operator[] reuses a group of the same name, so repeated elements merge: two of them with
        // one entry each give entries 0 and 1, and a repeated attribute takes the later value.
        BiDiDataBuffer::Group& group = (*parsing)[groupName];
        for (auto& [key, value] : attributesOf(groupNode)) group.values[key] = std::move(value);
        for (const XMLElement* item = pParserInstance->getFirstChildElement(groupNode);
             item != nullptr; item = pParserInstance->getNextSiblingElement(item)) {
            std::string itemName;
            pParserInstance->getElementName(item, itemName);
            auto values = attributesOf(item);
            // Entries keep document order, which is the index getEntryValue uses. An option
            // lacking feature or value is skipped, as is a child with another name.
            if (itemName == "entry") {
                group.entries.push_back(std::move(values));
            } else if (itemName == "option" && values.count("feature") && values.count("value")) {
                group.options.emplace_back(values["feature"], values["value"]);
            }
        }
    }
    return true;
}

// An option index as the device writes it: decimal digits only, small enough for any menu.
bool parseIndex(const std::string& text, int& index)
{
    // The four-digit limit keeps stoi from overflowing: "0012" gives 12 and "9999" passes, while
    // "10000", "-1" and "" are refused with index unchanged.
    if (text.empty() || text.size() > 4 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    index = std::stoi(text);
    return true;
}

// The feature model is not linked: the process that uses the kit has loaded it (the plugin
// brings it), and its master list is found by name. Everything else goes through the list's and
// the features' virtual operations.
CoreFeature* findFeature(const std::string& name)
{
    // Called through its own type: the list it returns is a CoreFeatureSet only once converted.
    using GetList = DriverFeatureSet* (*)();
    // Null when no loaded library exports the name; the feature then counts as not found.
    auto getList = reinterpret_cast<GetList>(dlsym(RTLD_DEFAULT, "GetMasterFeatureList"));
    CoreFeatureSet* list = getList != nullptr ? getList() : nullptr;
    return list != nullptr ? list->FindFeatureInFeatureList(name) : nullptr;
}

}  // namespace

bool BiDiDataBuffer::parseAnswer(const std::string& text, std::string& problem)
{
    clear();
    std::map<std::string, Group> groups;
    // Stays as the reason unless readStatusDocument runs and finds a wrong root.
    std::string reason = "not a status document";
    parsing = &groups;
    parseProblem = &reason;
    const bool parsed = FetchComponentDirector()->processXMLText(text, readStatusDocument);
    // The pointers refer to locals of this call, so they must not outlast it.
    parsing = nullptr;
    parseProblem = nullptr;
    if (!parsed) {
        problem = reason;
        return false;
    }
    groups_ = std::move(groups);
    return true;
}

void BiDiDataBuffer::clear()
{
    groups_.clear();
}

const BiDiDataBuffer::Group* BiDiDataBuffer::findGroup(const char* group) const
{
    // Building the map's string key from a null pointer is undefined, so null counts as an absent
    // group. The result points into groups_ and is valid until the next clear or parse.
    if (group == nullptr) return nullptr;
    const auto found = groups_.find(group);
    return found == groups_.end() ? nullptr : &found->second;
}

bool BiDiDataBuffer::getGroupValue(UnicodeString& out, const char* group, const char* attribute)
{
    out.clear();
    const Group* found = findGroup(group);
    if (found == nullptr || attribute == nullptr) return false;
    const auto value = found->values.find(attribute);
    if (value == found->values.end()) return false;
    out = value->second;
    return true;
}

bool BiDiDataBuffer::getEntryValue(UnicodeString& out, const char* group, int index,
                                   const char* attribute)
{
    out.clear();
    const Group* found = findGroup(group);
    // The sign is tested before the cast, which would turn -1 into a huge index. With two entries,
    // 0 and 1 pass and 2 is refused.
    if (found == nullptr || attribute == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= found->entries.size()) {
        return false;
    }
    const auto& entry = found->entries[static_cast<std::size_t>(index)];
    const auto value = entry.find(attribute);
    if (value == entry.end()) return false;
    out = value->second;
    return true;
}

bool BiDiDataBuffer::applyToFeatures(const char* group, AttributeMap& features, bool lockFeatures)
{
    const Group* found = findGroup(group);
    if (found == nullptr) return false;
    for (const auto& [featureName, valueText] : found->options) {
        bool listed = false;
        for (const auto& [name, unused] : features) listed = listed || name == featureName;
        if (!listed) continue;
        CoreFeature* found = findFeature(featureName);
        // Only MultiSelect and IntEntry features are cast, since static_cast does no check of its
        // own. A missing feature gets type -1 and ends in the refusal below.
        const int type = found != nullptr ? found->getFeatureType() : -1;
        auto* feature = type == FEATURE_TYPE_MULTISELECT || type == FEATURE_TYPE_INTENTRY
                            ? static_cast<IntermediateCoreFeature*>(found)
                            : nullptr;
        int index = 0;
        // A MultiSelect index must lie below the option count: with three options, 2 is accepted
        // and 3 is refused. A refusal is logged and the loop goes on, without setting that
        // feature's value or sensitivity.
        if (feature == nullptr || !parseIndex(valueText, index) ||
            (type == FEATURE_TYPE_MULTISELECT && index >= feature->getFeatureOptionCount())) {
            std::string message =
                "BiDiDataBuffer::applyToFeatures() - Device option refused for feature " +
                featureName;
            LogStringMessage(2, kNetModule, message);
            continue;
        }
        feature->setFeatureProperty("CurrentIntValue", index);
        if (lockFeatures) feature->setFeatureProperty("Sensitivity", false);
    }
    // True means the group existed, even if its options were all unlisted or refused.
    return true;
}

BiDiDataBuffer* CreateBiDiDataBuffer()
{
    return new BiDiDataBuffer();
}
