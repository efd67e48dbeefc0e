/*
 * Answers queries on parsed documents: an element's name, text and attributes, and its neighbours
 * in the tree. An XMLElement handle is an xmlNode pointer under another type, so it owns nothing
 * and is good only while its document lives. Most queries work from the handle alone and test it
 * with isElement, which turns a null handle into false, null or a count of 0. Only the search by
 * name and getDocumentRoot depend on root, the shared state that DocumentScope sets and restores.
 */
#include <xmlkit/XMLParserInstance.h>

#include <deque>

#include <basekit/AttributeMap.h>

#include "XMLDocument.h"

namespace {

class ParserInstance final : public XMLParserInstance {};

// Never destroyed: handlers may run from other libraries' exit paths.
ParserInstance* const theInstance = new ParserInstance;

const char* text(const xmlChar* value)
{
    return reinterpret_cast<const char*>(value);
}

// An empty string counts as blank too.
bool isBlank(const std::string& value)
{
    return value.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The text children of a node (an element's content or an attribute's value); entity
// references stay unexpanded and add nothing.
std::string joinedText(const xmlNode* first)
{
    std::string joined;
    for (const xmlNode* child = first; child != nullptr; child = child->next) {
        if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) &&
            child->content != nullptr) {
            joined += text(child->content);
        }
    }
    return joined;
}

}  // namespace

// Must stay below theInstance: dynamic initialisation runs from top to bottom within a source
// file, so placed above it this would copy a null pointer.
XMLParserInstance* pParserInstance = theInstance;

XMLParserInstance* FetchXMLParserInstance()
{
    return pParserInstance;
}

using kest::xml::firstElement;
using kest::xml::handleOf;
using kest::xml::isElement;
using kest::xml::nextElement;
using kest::xml::nodeOf;

bool XMLParserInstance::getElementName(const XMLElement* element, std::string& name)
{
    const xmlNode* node = nodeOf(element);
    if (!isElement(node)) return false;
    name = text(node->name);
    return true;
}

// Joins the element's direct text only; text inside child elements is not included.
bool XMLParserInstance::getElementText(const XMLElement* element, std::string& value)
{
    const xmlNode* node = nodeOf(element);
    if (!isElement(node)) return false;
    value = joinedText(node->children);
    // Beside child elements, all-blank text is taken for indentation. Two blanks alone in an
    // element are returned as they are; the same two blanks next to a child give an empty string.
    if (firstElement(node) != nullptr && isBlank(value)) value.clear();
    return true;
}

// Searches breadth first from the root, which can itself match, so the match nearest the root
// wins. If a holds b and c, and b holds another c, the order is a, b, outer c, and the outer one
// is returned.
const XMLElement* XMLParserInstance::findElementByName(const std::string& name)
{
    // The loop reads node->name unchecked, so null must be stopped here; firstElement and
    // nextElement supply only elements after that.
    if (root == nullptr) return nullptr;
    std::deque<const xmlNode*> level{nodeOf(root)};
    while (!level.empty()) {
        const xmlNode* node = level.front();
        level.pop_front();
        if (name == text(node->name)) return handleOf(node);
        for (const xmlNode* child = firstElement(node); child != nullptr;
             child = nextElement(child)) {
            level.push_back(child);
        }
    }
    return nullptr;
}

const XMLElement* XMLParserInstance::getFirstChildElement(const XMLElement* element)
{
    return handleOf(firstElement(nodeOf(element)));
}

const XMLElement* XMLParserInstance::getNextSiblingElement(const XMLElement* element)
{
    return handleOf(nextElement(nodeOf(element)));
}

const XMLElement* XMLParserInstance::getParentElement(const XMLElement* element)
{
    const xmlNode* node = nodeOf(element);
    // The root element has no element above it: its parent is null or a document node, and both
    // give null here.
    if (!isElement(node) || !isElement(node->parent)) return nullptr;
    return handleOf(node->parent);
}

// Walks the whole child list on each call, so loops over children do better with the sibling
// method.
int XMLParserInstance::getChildElementCount(const XMLElement* element)
{
    int count = 0;
    for (const xmlNode* child = firstElement(nodeOf(element)); child != nullptr;
         child = nextElement(child)) {
        ++count;
    }
    return count;
}

bool XMLParserInstance::getElementAttributes(const XMLElement* element, AttributeMap& attributes)
{
    // Cleared before the handle is checked, so a false result also leaves an empty map.
    attributes.clear();
    return visitElementAttributes(
        element,
        [](void* context, const char* name, const char* value, bool) {
            (*static_cast<AttributeMap*>(context))[name] = value;
        },
        &attributes);
}

// The visitor gets attribute names without their namespace prefix. Its last argument tells how
// long the value lasts: true means it lies in the document and lives as long as that does, false
// means it must be copied before the visitor returns.
bool XMLParserInstance::visitElementAttributes(const XMLElement* element, AttributeVisitor visit,
                                               void* context)
{
    const xmlNode* node = nodeOf(element);
    if (!isElement(node)) return false;
    for (const xmlAttr* attribute = node->properties; attribute != nullptr;
         attribute = attribute->next) {
        const xmlNode* value = attribute->children;
        // Nearly every value is one text node: it is handed on where it lies, without a copy.
        if (value != nullptr && value->next == nullptr && value->type == XML_TEXT_NODE &&
            value->content != nullptr) {
            visit(context, text(attribute->name), text(value->content), true);
        } else {
            // The joined string is a temporary that dies after this call. A value made of a, an
            // entity reference and b arrives as ab; one without nodes arrives as an empty string.
            visit(context, text(attribute->name), joinedText(value).c_str(), false);
        }
    }
    return true;
}

const XMLElement* XMLParserInstance::getDocumentRoot() const
{
    return root;
}
