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

XMLParserInstance* pParserInstance = theInstance;

XMLParserInstance* FetchXMLParserInstance()
{
    return pParserInstance;
}

bool XMLParserInstance::getElementName(xmlNode* node, std::string& name)
{
    if (!kest::xml::isElement(node)) return false;
    name = text(node->name);
    return true;
}

bool XMLParserInstance::getElementText(xmlNode* node, std::string& value)
{
    if (!kest::xml::isElement(node)) return false;
    value = joinedText(node->children);
    if (kest::xml::firstElement(node) != nullptr && isBlank(value)) value.clear();
    return true;
}

xmlNode* XMLParserInstance::findElementByName(const std::string& name)
{
    if (root == nullptr) return nullptr;
    std::deque<xmlNode*> level{root};
    while (!level.empty()) {
        xmlNode* node = level.front();
        level.pop_front();
        if (name == text(node->name)) return node;
        for (xmlNode* child = kest::xml::firstElement(node); child != nullptr;
             child = kest::xml::nextElement(child)) {
            level.push_back(child);
        }
    }
    return nullptr;
}

xmlNode* XMLParserInstance::getFirstChildElement(xmlNode* node)
{
    return kest::xml::firstElement(node);
}

xmlNode* XMLParserInstance::getNextSiblingElement(xmlNode* node)
{
    return kest::xml::nextElement(node);
}

xmlNode* XMLParserInstance::getParentElement(xmlNode* node)
{
    if (!kest::xml::isElement(node) || !kest::xml::isElement(node->parent)) return nullptr;
    return node->parent;
}

int XMLParserInstance::getChildElementCount(xmlNode* node)
{
    int count = 0;
    for (xmlNode* child = kest::xml::firstElement(node); child != nullptr;
         child = kest::xml::nextElement(child)) {
        ++count;
    }
    return count;
}

bool XMLParserInstance::getElementAttributes(xmlNode* node, AttributeMap& attributes)
{
    attributes.clear();
    return visitElementAttributes(
        node,
        [](void* context, const char* name, const char* value, bool) {
            (*static_cast<AttributeMap*>(context))[name] = value;
        },
        &attributes);
}

bool XMLParserInstance::visitElementAttributes(xmlNode* node, AttributeVisitor visit, void* context)
{
    if (!kest::xml::isElement(node)) return false;
    for (xmlAttr* attribute = node->properties; attribute != nullptr; attribute = attribute->next) {
        const xmlNode* value = attribute->children;
        // Nearly every value is one text node: it is handed on where it lies, without a copy.
        if (value != nullptr && value->next == nullptr && value->type == XML_TEXT_NODE &&
            value->content != nullptr) {
            visit(context, text(attribute->name), text(value->content), true);
        } else {
            visit(context, text(attribute->name), joinedText(value).c_str(), false);
        }
    }
    return true;
}

xmlNode* XMLParserInstance::getDocumentRoot() const
{
    return root;
}
