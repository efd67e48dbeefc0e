#pragma once

#include <string>

#include <xmlkit/XMLNode.h>

class AttributeMap;

namespace kest::xml {
class DocumentScope;
}

// Reads the document of the tag handler that is running (ComponentDirector.h). Only element
// nodes are seen: text, comments and processing instructions between elements are skipped by
// the walk, so the child count always equals the length of the first-child/next-sibling walk.
// A null node gives false, null or 0.
//
// The slots keep this order: callers that know the instance only by its interface reach the
// operations by position.
class XMLParserInstance {
  public:
    // Slot 0: the element's name.
    virtual bool getElementName(const XMLElement* node, std::string& name);
    // Slot 1: the element's own text: its text and CDATA children joined, nested elements left
    // out. An element that holds elements and only blanks between them has the empty text.
    virtual bool getElementText(const XMLElement* node, std::string& text);
    // Slot 2: the element of that name in the current document, searched level by level from
    // the root (so of two elements with the name, the less deeply nested one wins, and on one
    // level the first in document order), or null.
    virtual const XMLElement* findElementByName(const std::string& name);
    // Slot 3: the first child element, or null.
    virtual const XMLElement* getFirstChildElement(const XMLElement* node);
    // Slot 4: the next sibling element, or null.
    virtual const XMLElement* getNextSiblingElement(const XMLElement* node);
    // Slot 5: the parent element, or null at the root.
    virtual const XMLElement* getParentElement(const XMLElement* node);
    // Slot 6: the number of child elements.
    virtual int getChildElementCount(const XMLElement* node);
    // Slot 7: empties the map, then fills it with the element's attributes, name to value.
    virtual bool getElementAttributes(const XMLElement* node, AttributeMap& attributes);

    // The root element of the current document, or null when no handler runs.
    const XMLElement* getDocumentRoot() const;

    // The element's attributes as getElementAttributes reads them, handed one by one in document
    // order without building a map. A value stays valid as long as the document when `lasting`
    // is true; one joined from several parts (entity references) only for the call.
    using AttributeVisitor = void (*)(void* context, const char* name, const char* value,
                                      bool lasting);
    bool visitElementAttributes(const XMLElement* node, AttributeVisitor visit, void* context);

  protected:
    XMLParserInstance() = default;
    ~XMLParserInstance() = default;
    XMLParserInstance(const XMLParserInstance&) = delete;
    XMLParserInstance& operator=(const XMLParserInstance&) = delete;

  private:
    friend class kest::xml::DocumentScope;
    const XMLElement* root = nullptr;
};

// The process's one parser instance (also reachable as FetchXMLParserInstance()).
extern XMLParserInstance* pParserInstance;
XMLParserInstance* FetchXMLParserInstance();
