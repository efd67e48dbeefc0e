/*
 * Helpers for looking up symbols in a loaded object and reading XML through libxml2. A document
 * from ParseDocument belongs to the caller, who releases it through DocumentFree. The node
 * pointers that ChildElements returns point into that tree, so they must not be used once it is
 * freed, while names and attribute values come back as independent strings.
 */
#include "HostInternal.h"

#include <dlfcn.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <link.h>

#include <cstring>

namespace kest::uikit {

void* OwnSymbol(void* handle, const char* symbol)
{
    void* found = handle != nullptr ? dlsym(handle, symbol) : nullptr;
    if (found == nullptr) return nullptr;
    link_map* own = nullptr;
    link_map* owner = nullptr;
    Dl_info info;
    // dlsym on a handle also searches the object's dependencies, so a hit may come from another
    // library. Comparing the link map of the handle with that of the object containing the address
    // rejects such hits.
    if (dlinfo(handle, RTLD_DI_LINKMAP, &own) != 0 ||
        dladdr1(found, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) == 0) {
        return nullptr;
    }
    return owner == own ? found : nullptr;
}

void DocumentFree::operator()(_xmlDoc* doc) const
{
    xmlFreeDoc(doc);
}

_xmlDoc* ParseDocument(const char* text, const char* name)
{
    if (text == nullptr) return nullptr;
    return xmlReadMemory(text, static_cast<int>(std::strlen(text)), name, nullptr,
                         XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
                             XML_PARSE_NOBLANKS | XML_PARSE_COMPACT);
}

std::string ElementName(_xmlNode* node)
{
    // The node must not be null, unlike in AttributeOf and ChildElements, which accept null.
    return reinterpret_cast<const char*>(node->name);
}

std::string AttributeOf(_xmlNode* node, const char* key)
{
    // An attribute of one text node (the host's documents expand no entities) is read in place.
    for (const xmlAttr* a = node != nullptr ? node->properties : nullptr; a != nullptr;
         a = a->next) {
        if (std::strcmp(reinterpret_cast<const char*>(a->name), key) != 0) continue;
        const xmlNode* text = a->children;
        if (text == nullptr) return {};
        if (text->type == XML_TEXT_NODE && text->next == nullptr && text->content != nullptr) {
            return reinterpret_cast<const char*>(text->content);
        }
        // A value split over several nodes, or held in another kind of node, leaves the loop for
        // xmlGetProp, which joins the pieces into a newly allocated string.
        break;
    }
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(key));
    if (value == nullptr) return {};
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

std::vector<_xmlNode*> ChildElements(_xmlNode* node, const char* kind)
{
    std::vector<_xmlNode*> found;
    for (xmlNode* child = node != nullptr ? node->children : nullptr; child != nullptr;
         child = child->next) {
        if (child->type == XML_ELEMENT_NODE && (kind == nullptr || ElementName(child) == kind)) {
            found.push_back(child);
        }
    }
    return found;
}

}  // namespace kest::uikit
