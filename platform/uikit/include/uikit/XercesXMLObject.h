// The older host's DOM parser for a device's XML answer (a printer's saved job list): the text
// parsed as every document of the system is (no network, no entity substitution, no DTD), then
// walked node by node in document order.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class XercesXMLObject {
  public:
    XercesXMLObject() = default;
    XercesXMLObject(const XercesXMLObject&) = delete;
    XercesXMLObject& operator=(const XercesXMLObject&) = delete;

    // Parses the text, replacing the document parsed before; `unused` is not read. False, logged,
    // for null or a text that is not a well-formed document: the parser then holds none.
    bool DOMParseXMLBuffer(const char* text, void* unused);
    // Starts a walk over the document's element and text nodes in document order: each element,
    // then its own text as one text node when it has any (blanks alone are none), then its child
    // elements. No node is current until the first getNextNodeBlind.
    void createElementTextIterator();
    // Steps to the next node; false at the end (and without a document).
    bool getNextNodeBlind();
    // The current node's name: an element's name, "#text" for a text node; empty for none.
    std::string getNodeNameString() const;
    // A text node's text; empty for an element or no node.
    std::string getNodeAttributeString() const;

    struct Node {
        std::string name;
        std::string text;
    };

  private:
    std::vector<Node> nodes_;
    std::size_t next_ = 0;
    const Node* current_ = nullptr;
};

XercesXMLObject* CreateXMLParser();
