#pragma once

// Parsing shared by the whole kit: one set of safe parser options, one way of reporting a
// document that is not well-formed, and the scope in which a parsed document is the parser
// instance's current document.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <libxml/tree.h>

#include <xmlkit/WellFormed.h>
#include <xmlkit/XMLNode.h>
#include <xmlkit/XMLParserInstance.h>

namespace kest::xml {

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// The memory of one document's nodes: handed out in order from fixed chunks of the malloc heap
// and given back all at once, one allocation per 64 KiB of nodes. The chunks stay below the size
// malloc maps from the system on its own, so a closed document's pages go back to the heap for
// whatever comes next.
class NodeArena {
  public:
    NodeArena() = default;
    ~NodeArena();
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;

    void* allocate(std::size_t size, std::size_t alignment)
    {
        const std::size_t skip =
            (alignment - reinterpret_cast<std::uintptr_t>(next_) % alignment) % alignment;
        if (next_ == nullptr || skip + size > left_) return grow(size, alignment);
        char* memory = next_ + skip;
        next_ = memory + size;
        left_ -= skip + size;
        return memory;
    }

  private:
    void* grow(std::size_t size, std::size_t alignment);

    static constexpr std::size_t kChunkSize = 64u << 10;
    std::vector<void*> chunks_;
    char* next_ = nullptr;
    std::size_t left_ = 0;
};

// A parsed document. The parser streams it through SAX callbacks that build only what the kit
// reads: elements with their attributes and their text (CDATA joined into the text), in
// libxml2's own node layout so that one walk serves parsed documents and the trees the ticket
// writer builds alike. The nodes live in one arena and go with it at once; comments, processing
// instructions and entity references are not kept. The nodes are the kit's own: they must
// never be handed to libxml2's tree editing or freeing functions, so the document hands them out
// read-only, and outside the kit only as XMLElement handles (xmlkit/XMLNode.h).
class Document {
  public:
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    const xmlNode* root() const { return root_; }
    xmlDoc* parserDocument() const { return doc_.get(); }

  private:
    friend class TreeBuilder;
    NodeArena arena_;
    // What the parser made itself: the document node with any internal subset (the entity
    // declarations attribute values may refer to) and the node lists of attribute values that
    // hold entity references.
    std::unique_ptr<xmlDoc, DocFree> doc_;
    std::vector<xmlNode*> valueLists_;
    xmlNode* root_ = nullptr;
};
using DocPtr = std::unique_ptr<Document>;

// Log module of the kit's parser messages.
inline constexpr const char* kParserModule = "XMLParser";

// Sets libxml2 up once per process: no external entity or DTD is ever fetched, and its own
// error printing is off (errors are logged by the kit).
void prepareLibrary();

// Parses without network access, entity substitution or DTD loading. A text that is not
// well-formed, or has no root element, gives null after one level 2 line naming `source`
// (never the text itself: tickets carry passcodes); an empty or blank text gives null after a
// level 3 line. With `problem`, the reason goes there instead of the log.
DocPtr parseText(const std::string& text, const std::string& source,
                 std::string* problem = nullptr);
// Largest XML file read: far beyond any ticket or definition, short of exhausting memory.
inline constexpr std::size_t kMaxXMLFileSize = 16u << 20;

// Reads the file first; a file that cannot be read, is not a regular file (a FIFO, a device or a
// directory) or is larger than kMaxXMLFileSize gives null with a level 2 line.
DocPtr parseFile(const std::string& path);

// Makes a document the parser instance's current one for its lifetime and restores the one
// before it afterwards, so a handler may itself have the director run another document.
class DocumentScope {
  public:
    explicit DocumentScope(const Document& doc);
    ~DocumentScope();
    DocumentScope(const DocumentScope&) = delete;
    DocumentScope& operator=(const DocumentScope&) = delete;

    const XMLElement* root() const;

  private:
    const XMLElement* previous;
};

// The handle of a parsed document's node as the kit hands it out, and the node behind a handle.
inline const XMLElement* handleOf(const xmlNode* node)
{
    return reinterpret_cast<const XMLElement*>(node);
}
inline const xmlNode* nodeOf(const XMLElement* element)
{
    return reinterpret_cast<const xmlNode*>(element);
}

// True for a child that the kit's walk counts: an element.
inline bool isElement(const xmlNode* node)
{
    return node != nullptr && node->type == XML_ELEMENT_NODE;
}
const xmlNode* firstElement(const xmlNode* node);
const xmlNode* nextElement(const xmlNode* node);

}  // namespace kest::xml
