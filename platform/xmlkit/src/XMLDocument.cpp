#include "XMLDocument.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#include <libxml/SAX2.h>
#include <libxml/dict.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <basekit/Logging.h>
#include <basekit/RegularFile.h>

namespace kest::xml {
namespace {

// Nothing outside the document is ever fetched: not a DTD, not an external entity, not over
// the network and not from a file.
xmlParserInputPtr refuseExternalEntity(const char*, const char*, xmlParserCtxtPtr)
{
    return nullptr;
}

void ignoreGenericError(void*, const char*, ...) {}

constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

struct CtxtFree {
    void operator()(xmlParserCtxt* ctxt) const { xmlFreeParserCtxt(ctxt); }
};

const xmlChar* const kTextName = reinterpret_cast<const xmlChar*>("text");

}  // namespace

// Builds a Document from the parser's SAX2 callbacks. The parser context's own tree building
// stays off: its document node is made (the internal subset hangs on it), its element, text and
// attribute nodes are not.
class TreeBuilder {
  public:
    TreeBuilder(Document& document, xmlParserCtxt* ctxt) : document_(document), ctxt_(ctxt)
    {
        xmlSAXHandler* sax = ctxt->sax;
        sax->startElementNs = startElement;
        sax->endElementNs = endElement;
        sax->characters = characters;
        sax->ignorableWhitespace = characters;
        sax->cdataBlock = characters;
        sax->reference = ignoreReference;
        sax->comment = comment;
        sax->processingInstruction = processingInstruction;
        active() = this;
    }
    ~TreeBuilder() { active() = nullptr; }
    TreeBuilder(const TreeBuilder&) = delete;
    TreeBuilder& operator=(const TreeBuilder&) = delete;

    // Takes over the parser's document node once the parse is over.
    void finish(xmlDoc* doc) { document_.doc_.reset(doc); }

  private:
    // The callbacks get the parser context only; the builder of the parse that runs is found
    // here. Entity contents are parsed with contexts of their own whose callbacks are not part
    // of the document (an entity reference adds nothing to the walk) and are left out.
    static TreeBuilder*& active()
    {
        thread_local TreeBuilder* builder = nullptr;
        return builder;
    }
    static TreeBuilder* of(void* ctx)
    {
        TreeBuilder* builder = active();
        return builder != nullptr && builder->ctxt_ == ctx ? builder : nullptr;
    }

    template <class Node>
    Node* make()
    {
        void* memory = document_.arena_.allocate(sizeof(Node), alignof(Node));
        std::memset(memory, 0, sizeof(Node));
        return static_cast<Node*>(memory);
    }
    const xmlChar* copy(const xmlChar* text, std::size_t length)
    {
        auto* memory = static_cast<xmlChar*>(document_.arena_.allocate(length + 1, 1));
        if (length != 0) std::memcpy(memory, text, length);
        memory[length] = 0;
        return memory;
    }
    const xmlChar* copy(const xmlChar* text)
    {
        return copy(text, std::strlen(reinterpret_cast<const char*>(text)));
    }
    // Element and attribute names: the parser's dictionary already holds them once each, and
    // the document node keeps that dictionary for as long as the document lives.
    const xmlChar* name(const xmlChar* text)
    {
        xmlDoc* doc = ctxt_->myDoc;
        if (doc != nullptr && doc->dict != nullptr && xmlDictOwns(doc->dict, text) == 1)
            return text;
        return copy(text);
    }

    static void append(xmlNode* parent, xmlNode* child)
    {
        child->parent = parent;
        if (parent->last == nullptr) {
            parent->children = child;
        } else {
            parent->last->next = child;
            child->prev = parent->last;
        }
        parent->last = child;
    }

    xmlNode* textNode(const xmlChar* text, std::size_t length)
    {
        auto* node = make<xmlNode>();
        node->type = XML_TEXT_NODE;
        node->name = kTextName;
        node->doc = ctxt_->myDoc;
        node->content = const_cast<xmlChar*>(copy(text, length));
        return node;
    }

    // Runs for every text run between elements: a plain loop, where a search for any of four
    // bytes scanned the set once per byte.
    static bool isBlank(const std::string& text)
    {
        for (const char c : text) {
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
        }
        return true;
    }

    // Adjacent text and CDATA go into one text node, as the tree joins text runs. A blank run
    // beside a child element (the indentation of a definition) is held back: the element's text
    // reads as empty while all its text is blank, so the run only becomes a node once the
    // element turns out to hold other text as well. Most elements never do.
    void flushText(bool beforeChild)
    {
        if (pending_.empty() || current_ == nullptr) {
            pending_.clear();
            return;
        }
        // Until an element holds text, all its children are elements.
        if (!hasText_.back() && isBlank(pending_) &&
            (beforeChild || current_->children != nullptr)) {
            held_.push_back({current_, current_->last, heldText_.size(), pending_.size()});
            heldText_ += pending_;
            pending_.clear();
            return;
        }
        placeHeld(current_);
        hasText_.back() = true;
        append(current_,
               textNode(reinterpret_cast<const xmlChar*>(pending_.data()), pending_.size()));
        pending_.clear();
    }

    // The blank runs held back in `element`, put where they were read.
    void placeHeld(xmlNode* element)
    {
        std::size_t first = held_.size();
        while (first > 0 && held_[first - 1].parent == element) --first;
        for (std::size_t i = first; i < held_.size(); ++i) {
            const Held& run = held_[i];
            xmlNode* node = textNode(
                reinterpret_cast<const xmlChar*>(heldText_.data() + run.offset), run.length);
            node->parent = element;
            node->prev = run.after;
            node->next = run.after != nullptr ? run.after->next : element->children;
            if (node->next != nullptr) {
                node->next->prev = node;
            } else {
                element->last = node;
            }
            if (run.after != nullptr) {
                run.after->next = node;
            } else {
                element->children = node;
            }
        }
        if (first < held_.size()) heldText_.resize(held_[first].offset);
        held_.resize(first);
    }

    // Blank runs still held when their element closes are left out for good.
    void dropHeld(const xmlNode* element)
    {
        while (!held_.empty() && held_.back().parent == element) {
            heldText_.resize(held_.back().offset);
            held_.pop_back();
        }
    }

    // An attribute's value as the tree holds it: one text node, or, where the parser left
    // references in it, the node list libxml2 makes of them (it owns those nodes).
    void setValue(xmlAttr* attribute, const xmlChar* value, const xmlChar* end)
    {
        const auto length = static_cast<std::size_t>(end - value);
        if (std::memchr(value, '&', length) == nullptr) {
            xmlNode* text = textNode(value, length);
            text->parent = reinterpret_cast<xmlNode*>(attribute);
            attribute->children = attribute->last = text;
            return;
        }
        // Made without the document, so the list can be freed whether or not the parse keeps
        // its document; the attribute's own document pointer still resolves the entities.
        xmlNode* list = xmlStringLenGetNodeList(nullptr, value, static_cast<int>(length));
        if (list == nullptr) return;
        document_.valueLists_.push_back(list);
        for (xmlNode* node = list; node != nullptr; node = node->next) {
            node->parent = reinterpret_cast<xmlNode*>(attribute);
            attribute->last = node;
        }
        attribute->children = list;
    }

    void open(const xmlChar* localname, int count, const xmlChar** attributes)
    {
        flushText(true);
        auto* element = make<xmlNode>();
        element->type = XML_ELEMENT_NODE;
        element->name = name(localname);
        element->doc = ctxt_->myDoc;
        xmlAttr* last = nullptr;
        for (int i = 0; i < count; ++i) {
            const xmlChar** field = attributes + 5 * i;  // localname, prefix, URI, value, end
            auto* attribute = make<xmlAttr>();
            attribute->type = XML_ATTRIBUTE_NODE;
            attribute->name = name(field[0]);
            attribute->doc = ctxt_->myDoc;
            attribute->parent = element;
            if (field[2] != nullptr) {
                auto* ns = make<xmlNs>();
                ns->type = XML_NAMESPACE_DECL;
                ns->href = copy(field[2]);
                if (field[1] != nullptr) ns->prefix = copy(field[1]);
                attribute->ns = ns;
            }
            setValue(attribute, field[3], field[4]);
            if (last == nullptr) {
                element->properties = attribute;
            } else {
                last->next = attribute;
                attribute->prev = last;
            }
            last = attribute;
        }
        if (current_ != nullptr) {
            append(current_, element);
        } else if (document_.root_ == nullptr) {
            document_.root_ = element;
        }
        current_ = element;
        hasText_.push_back(false);
    }

    void close()
    {
        flushText(false);
        if (current_ == nullptr) return;
        dropHeld(current_);
        hasText_.pop_back();
        current_ = current_->parent;
    }

    static void startElement(void* ctx, const xmlChar* localname, const xmlChar*, const xmlChar*,
                             int, const xmlChar**, int count, int, const xmlChar** attributes)
    {
        if (TreeBuilder* builder = of(ctx)) builder->open(localname, count, attributes);
    }
    static void endElement(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        if (TreeBuilder* builder = of(ctx)) builder->close();
    }
    static void characters(void* ctx, const xmlChar* text, int length)
    {
        TreeBuilder* builder = of(ctx);
        if (builder != nullptr && length > 0)
            builder->pending_.append(reinterpret_cast<const char*>(text),
                                     static_cast<std::size_t>(length));
    }
    static void ignoreReference(void*, const xmlChar*) {}
    // Comments and processing instructions of the internal subset belong to the DTD the
    // parser builds; those of the document are not kept.
    static void comment(void* ctx, const xmlChar* text)
    {
        if (static_cast<xmlParserCtxt*>(ctx)->inSubset != 0) xmlSAX2Comment(ctx, text);
    }
    static void processingInstruction(void* ctx, const xmlChar* target, const xmlChar* data)
    {
        if (static_cast<xmlParserCtxt*>(ctx)->inSubset != 0)
            xmlSAX2ProcessingInstruction(ctx, target, data);
    }

    Document& document_;
    xmlParserCtxt* ctxt_;
    struct Held {
        xmlNode* parent;
        xmlNode* after;      // the sibling the run followed; null at the start
        std::size_t offset;  // the run's text in heldText_
        std::size_t length;
    };

    xmlNode* current_ = nullptr;
    std::string pending_;
    std::vector<Held> held_;     // innermost element's runs last
    std::string heldText_;       // the held runs' text, one after the other
    std::vector<bool> hasText_;  // per open element, innermost last
};

NodeArena::~NodeArena()
{
    for (void* chunk : chunks_) std::free(chunk);
}

void* NodeArena::grow(std::size_t size, std::size_t alignment)
{
    // A value longer than a chunk gets a chunk of its own.
    const std::size_t chunkSize = std::max(kChunkSize, size + alignof(std::max_align_t));
    chunks_.push_back(nullptr);  // the slot first, so that a chunk is never lost
    void* chunk = std::malloc(chunkSize);
    if (chunk == nullptr) {
        chunks_.pop_back();
        throw std::bad_alloc();
    }
    chunks_.back() = chunk;
    next_ = static_cast<char*>(chunk);
    left_ = chunkSize;
    return allocate(size, alignment);
}

Document::Document() = default;

Document::~Document()
{
    for (xmlNode* list : valueLists_) xmlFreeNodeList(list);
}

namespace {

std::string describe(const xmlError* error)
{
    if (error == nullptr || error->message == nullptr) return "no root element";
    std::string text = "line " + std::to_string(error->line) + ": " + error->message;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

void prepareLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(refuseExternalEntity);
        // Errors are reported through the kit's log with the parser context's last error.
        xmlSetGenericErrorFunc(nullptr, ignoreGenericError);
    });
}

DocPtr parseText(const std::string& text, const std::string& source, std::string* problem)
{
    prepareLibrary();
    const auto refuse = [&](int level, const std::string& what) {
        if (problem != nullptr) {
            *problem = what;
        } else {
            std::string message = what;
            LogStringMessage(level, kParserModule, message);
        }
        return nullptr;
    };
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        return refuse(3, "Empty XML document (" + source + ")");
    }
    if (text.size() > static_cast<std::size_t>(INT32_MAX)) {
        return refuse(2, "Document too large (" + source + ")");
    }
    std::unique_ptr<xmlParserCtxt, CtxtFree> ctxt(xmlNewParserCtxt());
    if (!ctxt) return refuse(2, "Cannot create XML parser");
    auto document = std::make_unique<Document>();
    {
        TreeBuilder builder(*document, ctxt.get());
        builder.finish(xmlCtxtReadMemory(ctxt.get(), text.data(), static_cast<int>(text.size()),
                                         nullptr, nullptr, kParseOptions));
    }
    if (document->parserDocument() == nullptr || !ctxt->wellFormed || document->root() == nullptr) {
        return refuse(2, "Document not well-formed (" + source +
                             "):  " + describe(xmlCtxtGetLastError(ctxt.get())));
    }
    return document;
}

DocPtr parseFile(const std::string& path)
{
    std::string text;
    std::string failure;
    if (!ReadRegularFile(path, kMaxXMLFileSize, text, failure)) {
        std::string message = "Cannot read XML file (" + path + "):  " + failure;
        LogStringMessage(2, kParserModule, message);
        return nullptr;
    }
    return parseText(text, path, nullptr);
}

DocumentScope::DocumentScope(const Document& doc) : previous(pParserInstance->root)
{
    pParserInstance->root = handleOf(doc.root());
}

DocumentScope::~DocumentScope()
{
    pParserInstance->root = previous;
}

const XMLElement* DocumentScope::root() const
{
    return pParserInstance->root;
}

const xmlNode* firstElement(const xmlNode* node)
{
    if (!isElement(node)) return nullptr;
    const xmlNode* child = node->children;
    while (child != nullptr && !isElement(child)) child = child->next;
    return child;
}

const xmlNode* nextElement(const xmlNode* node)
{
    if (!isElement(node)) return nullptr;
    const xmlNode* sibling = node->next;
    while (sibling != nullptr && !isElement(sibling)) sibling = sibling->next;
    return sibling;
}

}  // namespace kest::xml

namespace kest {

bool IsWellFormed(const std::string& text, const std::string& source, std::string& problem)
{
    problem.clear();
    return xml::parseText(text, source, &problem) != nullptr;
}

}  // namespace kest
