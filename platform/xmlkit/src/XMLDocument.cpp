#include "XMLDocument.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <mutex>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <basekit/Logging.h>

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
    DocPtr doc(xmlCtxtReadMemory(ctxt.get(), text.data(), static_cast<int>(text.size()), nullptr,
                                 nullptr, kParseOptions));
    if (!doc || !ctxt->wellFormed || xmlDocGetRootElement(doc.get()) == nullptr) {
        return refuse(2, "Document not well-formed (" + source +
                             "):  " + describe(xmlCtxtGetLastError(ctxt.get())));
    }
    return doc;
}

DocPtr parseFile(const std::string& path)
{
    const auto refuse = [&](const std::string& what) {
        std::string message = what + " (" + path + ")";
        LogStringMessage(2, kParserModule, message);
        return nullptr;
    };
    // O_NONBLOCK: a fifo without a writer must not hold the job at the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return refuse("Cannot read XML file");
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // A device such as /dev/zero never ends; only files and pipes are documents.
    if (::fstat(fd, &info) != 0 || !(S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode))) {
        return refuse("XML file is not a regular file or pipe");
    }
    if (S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) > kMaxXMLFileSize) {
        return refuse("XML file too large");
    }
    // The pipe is read in blocking mode from here on.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::string text;
    char block[65536];
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return refuse("Cannot read XML file");
        }
        if (text.size() + static_cast<std::size_t>(got) > kMaxXMLFileSize)
            return refuse("XML file too large");
        text.append(block, static_cast<std::size_t>(got));
    }
    return parseText(text, path, nullptr);
}

DocumentScope::DocumentScope(xmlDoc* doc) : previous(pParserInstance->root)
{
    pParserInstance->root = xmlDocGetRootElement(doc);
}

DocumentScope::~DocumentScope()
{
    pParserInstance->root = previous;
}

xmlNode* DocumentScope::root() const
{
    return pParserInstance->root;
}

xmlNode* firstElement(xmlNode* node)
{
    if (!isElement(node)) return nullptr;
    xmlNode* child = node->children;
    while (child != nullptr && !isElement(child)) child = child->next;
    return child;
}

xmlNode* nextElement(xmlNode* node)
{
    if (!isElement(node)) return nullptr;
    xmlNode* sibling = node->next;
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
