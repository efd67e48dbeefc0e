#include "XMLDocument.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <mutex>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <basekit/Logging.h>

namespace kest::xml {
namespace {

// Nothing outside the document is ever fetched: not a DTD, not an external entity, not over
// the network and not from a file.
xmlParserInputPtr refuseExternalEntity(const char*, const char*, xmlParserCtxtPtr) {
    return nullptr;
}

void ignoreGenericError(void*, const char*, ...) {}

constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

struct CtxtFree {
    void operator()(xmlParserCtxt* ctxt) const { xmlFreeParserCtxt(ctxt); }
};

std::string describe(const xmlError* error) {
    if (error == nullptr || error->message == nullptr) return "no root element";
    std::string text = "line " + std::to_string(error->line) + ": " + error->message;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

void prepareLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(refuseExternalEntity);
        // Errors are reported through the kit's log with the parser context's last error.
        xmlSetGenericErrorFunc(nullptr, ignoreGenericError);
    });
}

DocPtr parseText(const std::string& text, const std::string& source, std::string* problem) {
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
    DocPtr doc(xmlCtxtReadMemory(ctxt.get(), text.data(), static_cast<int>(text.size()), nullptr,
                                 nullptr, kParseOptions));
    if (!doc || !ctxt->wellFormed || xmlDocGetRootElement(doc.get()) == nullptr) {
        return refuse(2, "Document not well-formed (" + source +
                             "):  " + describe(xmlCtxtGetLastError(ctxt.get())));
    }
    return doc;
}

DocPtr parseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        std::string message = "Cannot read XML file (" + path + ")";
        LogStringMessage(2, kParserModule, message);
        return nullptr;
    }
    return parseText(text, path, nullptr);
}

DocumentScope::DocumentScope(xmlDoc* doc) : previous(pParserInstance->root) {
    pParserInstance->root = xmlDocGetRootElement(doc);
}

DocumentScope::~DocumentScope() { pParserInstance->root = previous; }

xmlNode* DocumentScope::root() const { return pParserInstance->root; }

xmlNode* firstElement(xmlNode* node) {
    if (!isElement(node)) return nullptr;
    xmlNode* child = node->children;
    while (child != nullptr && !isElement(child)) child = child->next;
    return child;
}

xmlNode* nextElement(xmlNode* node) {
    if (!isElement(node)) return nullptr;
    xmlNode* sibling = node->next;
    while (sibling != nullptr && !isElement(sibling)) sibling = sibling->next;
    return sibling;
}

}  // namespace kest::xml

namespace kest {

bool IsWellFormed(const std::string& text, const std::string& source, std::string& problem) {
    problem.clear();
    return xml::parseText(text, source, &problem) != nullptr;
}

}  // namespace kest
