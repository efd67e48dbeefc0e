/*
 * Loads named key/value maps from an XML file in two phases and serves them by name. Parsing and
 * reading fill a temporary set first; the process-wide maps are touched only once the whole
 * document has been accepted. Unusable elements inside a valid configuration are skipped with a
 * warning and do not fail the load.
 */
#include <xmlkit/Configuration.h>

#include <map>

#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>

#include "XMLDocument.h"

namespace {

constexpr const char* kModule = "Configuration";

// The maps handed out live as long as the process, so their addresses never change.
std::map<std::string, AttributeMap*>& configMaps()
{
    static auto* maps = new std::map<std::string, AttributeMap*>;
    return *maps;
}

// `present` tells a missing attribute from an empty one, since both return empty text.
std::string attributeOf(const xmlNode* node, const char* name, bool& present)
{
    xmlChar* value = xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>(name));
    present = value != nullptr;
    std::string text = present ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

std::string nameOf(const xmlNode* node)
{
    return reinterpret_cast<const char*>(node->name);
}

void warn(const std::string& text)
{
    std::string message = text;
    LogStringMessage(3, kModule, message);
}

// Reads the <Map> elements of the document into `maps`. False for a document that is not a
// configuration at all.
bool readMaps(const xmlNode* root, const std::string& path,
              std::map<std::string, AttributeMap>& maps)
{
    if (nameOf(root) != "Configuration") {
        std::string message =
            "Not a configuration file (" + path + "):  root element " + nameOf(root);
        LogStringMessage(2, kModule, message);
        return false;
    }
    for (const xmlNode* mapNode = kest::xml::firstElement(root); mapNode != nullptr;
         mapNode = kest::xml::nextElement(mapNode)) {
        if (nameOf(mapNode) != "Map") {
            warn("Unknown element " + nameOf(mapNode) + " ignored (" + path + ")");
            continue;
        }
        bool present = false;
        const std::string mapName = attributeOf(mapNode, "Name", present);
        if (!present || mapName.empty()) {
            warn("Map without name ignored (" + path + ")");
            continue;
        }
        // A repeated map name continues the same map, and a repeated key keeps its last value: A
        // with k=1, then A with k=2 and j=3, gives k=2 and j=3. A map without entries still
        // exists, empty.
        AttributeMap& map = maps[mapName];
        for (const xmlNode* entry = kest::xml::firstElement(mapNode); entry != nullptr;
             entry = kest::xml::nextElement(entry)) {
            const std::string key = attributeOf(entry, "Key", present);
            if (nameOf(entry) != "Entry" || !present || key.empty()) {
                warn("Entry without key in map " + mapName + " ignored (" + path + ")");
                continue;
            }
            // An entry without a Value is stored with empty text; `present` is set afresh for the
            // next entry.
            map[key] = attributeOf(entry, "Value", present);
        }
    }
    return true;
}

}  // namespace

bool InitializeConfiguration(const std::string& path)
{
    kest::xml::DocPtr doc = kest::xml::parseFile(path);
    if (!doc) return false;
    std::map<std::string, AttributeMap> maps;
    if (!readMaps(doc->root(), path, maps)) return false;
    for (auto& [name, map] : maps) {
        // The object is allocated once per name and later only assigned to, which keeps handed-out
        // pointers valid. Maps the new file does not name keep their contents.
        AttributeMap*& stored = configMaps()[name];
        if (stored == nullptr) stored = new AttributeMap;
        *stored = map;
    }
    return true;
}

AttributeMap* GetConfigMap(const std::string& name)
{
    // Uses find because operator[] would insert a null entry for each unknown name.
    auto found = configMaps().find(name);
    return found == configMaps().end() ? nullptr : found->second;
}
