/*
 * Flattens an XML text into a list of name and text entries and steps through it.
 * DOMParseXMLBuffer passes CollectNodes to the director, which fills a local vector through
 * gNodes; only a successful parse moves it into nodes_. getNextNodeBlind then advances current_,
 * which the two getters read.
 */
#include <uikit/XercesXMLObject.h>

#include <basekit/Logging.h>
#include <xmlkit/ComponentDirector.h>
#include <xmlkit/XMLParserInstance.h>

#include <string>
#include <vector>

namespace {

// Where the running tag handler puts the document's nodes (one parse at a time, on the GUI
// thread).
std::vector<XercesXMLObject::Node>* gNodes = nullptr;

void Collect(XMLParserInstance* parser, const XMLElement* element)
{
    // Iterative, so that a deeply nested answer cannot exhaust the stack.
    std::vector<const XMLElement*> pending = {element};
    while (!pending.empty()) {
        const XMLElement* node = pending.back();
        pending.pop_back();
        XercesXMLObject::Node entry;
        parser->getElementName(node, entry.name);
        std::string text;
        parser->getElementText(node, text);
        gNodes->push_back(std::move(entry));
        if (!text.empty()) gNodes->push_back({"#text", std::move(text)});
        std::vector<const XMLElement*> children;
        for (const XMLElement* child = parser->getFirstChildElement(node); child != nullptr;
             child = parser->getNextSiblingElement(child))
            children.push_back(child);
        // Pushed in reverse so that the first child is popped next, which keeps document order:
        // for a holding b and c, the stack ends c, b, and b's whole subtree is listed before c.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

bool CollectNodes(const XMLElement* root)
{
    XMLParserInstance* parser = FetchXMLParserInstance();
    if (parser == nullptr || gNodes == nullptr) return false;
    Collect(parser, root);
    return true;
}

}  // namespace

bool XercesXMLObject::DOMParseXMLBuffer(const char* text, void*)
{
    // Reset before any check, so a failed parse leaves an empty list; current_ points into nodes_
    // and must not outlive its entries.
    nodes_.clear();
    next_ = 0;
    current_ = nullptr;
    if (text == nullptr) {
        LogMessage(2, "XercesXMLObject", "XercesXMLObject::DOMParseXMLBuffer() - no text");
        return false;
    }
    std::vector<Node> nodes;
    gNodes = &nodes;
    // The director logs a document it refuses.
    const bool parsed = FetchComponentDirector()->processXMLText(text, CollectNodes);
    gNodes = nullptr;
    if (!parsed) return false;
    nodes_ = std::move(nodes);
    return true;
}

void XercesXMLObject::createElementTextIterator()
{
    next_ = 0;
    current_ = nullptr;
}

bool XercesXMLObject::getNextNodeBlind()
{
    // Past the end current_ drops to null, so the getters return empty strings, not the last entry
    // again.
    if (next_ >= nodes_.size()) {
        current_ = nullptr;
        return false;
    }
    current_ = &nodes_[next_++];
    return true;
}

std::string XercesXMLObject::getNodeNameString() const
{
    return current_ != nullptr ? current_->name : std::string();
}

// Empty on an element's own entry, whose text, if any, follows as a separate #text entry.
std::string XercesXMLObject::getNodeAttributeString() const
{
    return current_ != nullptr ? current_->text : std::string();
}

XercesXMLObject* CreateXMLParser()
{
    return new XercesXMLObject;
}
