#pragma once

// Reads a document back through the parser instance as one line per element: indentation for
// nesting, then the name, each attribute as key=value and, when the element has text, =text.

#include <string>

#include <basekit/AttributeMap.h>
#include <xmlkit/XMLParserInstance.h>

namespace kest::xmltest {

inline std::string dumped;

inline void dumpElement(XMLParserInstance* parser, const XMLElement* node, int depth)
{
    std::string name, text;
    AttributeMap attributes;
    parser->getElementName(node, name);
    parser->getElementText(node, text);
    parser->getElementAttributes(node, attributes);
    dumped += std::string(2 * depth, ' ') + name;
    for (auto it = attributes.begin(); it != attributes.end(); ++it) {
        dumped += " " + it->first + "=" + it->second.c_str();
    }
    if (!text.empty()) dumped += " =" + text;
    dumped += "\n";
    for (const XMLElement* child = parser->getFirstChildElement(node); child != nullptr;
         child = parser->getNextSiblingElement(child)) {
        dumpElement(parser, child, depth + 1);
    }
}

// A tag handler that leaves the dump of its document in `dumped`.
inline bool DumpingTagHandler(const XMLElement* root)
{
    dumped.clear();
    dumpElement(FetchXMLParserInstance(), root, 0);
    return true;
}

}  // namespace kest::xmltest
