/*
 * Resolves a tag handler, parses a document and runs the one on the other through a single shared
 * runner. The handler comes from the caller, from a symbol name looked up in the process, or from
 * a descriptor in a component library. It is settled before the document it runs on is parsed, so
 * an unresolved handler costs no parse. The GUI operation reads a library name from its definition
 * and then takes the component library route.
 */
#include <basekit/Logging.h>
#include <basekit/SharedLibrary.h>
#include <dlfcn.h>
#include <xmlkit/ComponentDirector.h>

#include <exception>

#include "XMLDocument.h"

namespace {

constexpr const char* kModule = "ComponentDirector";

// The base class has a protected constructor and destructor, so this empty type is what allows an
// instance to exist; it overrides nothing.
class Director final : public XMLComponentDirector {};

Director* const theDirector = new Director;

// Runs the handler on the parsed document with the document current in the parser instance.
// A handler that throws is a failure of that document, not of the process.
bool runHandler(kest::xml::DocPtr doc, XMLTagHandler handler, const std::string& source)
{
    // The refused parse has already been logged, so null ends here without a second message.
    if (!doc) return false;
    // A local is destroyed before the parameters, so the scope ends while `doc` still holds the
    // document.
    kest::xml::DocumentScope scope(*doc);
    try {
        return handler(scope.root());
    } catch (const std::exception& error) {
        std::string message = "Tag handler failed (" + source + "):  " + error.what();
        LogStringMessage(2, kModule, message);
    } catch (...) {
        std::string message = "Tag handler failed (" + source + ")";
        LogStringMessage(2, kModule, message);
    }
    return false;
}

void logError(const std::string& text)
{
    std::string message = text;
    LogStringMessage(2, kModule, message);
}

}  // namespace

XMLComponentDirector* FetchComponentDirector()
{
    return theDirector;
}

bool XMLComponentDirector::initializeDirector()
{
    kest::xml::prepareLibrary();
    return true;
}

bool XMLComponentDirector::processXMLFile(const std::string& path, XMLTagHandler handler)
{
    if (handler == nullptr) {
        logError("No tag handler for XML file (" + path + ")");
        return false;
    }
    return runHandler(kest::xml::parseFile(path), handler, path);
}

bool XMLComponentDirector::processXMLFileWithHandlerName(const std::string& path,
                                                         const std::string& handlerName)
{
    auto handler = reinterpret_cast<XMLTagHandler>(FetchSymbol(handlerName.c_str()));
    if (handler == nullptr) {
        logError("Tag handler not found:  " + handlerName);
        return false;
    }
    return runHandler(kest::xml::parseFile(path), handler, path);
}

bool XMLComponentDirector::loadComponentLibrary(const std::string& xmlText,
                                                const std::string& libraryPath)
{
    // The loader logs why a library does not open.
    void* library = OpenSharedLibrary(libraryPath.c_str(), RTLD_LAZY | RTLD_GLOBAL);
    if (library == nullptr) return false;
    auto descriptor = static_cast<const char* const*>(
        FetchSharedLibraryResource(library, "_CorvaneNDTagHandlerFunction"));
    // The symbol is a variable that points to the name, hence the double indirection. The tests go
    // from the outside in (symbol missing, pointer null, name empty), each making the next
    // dereference valid.
    if (descriptor == nullptr || *descriptor == nullptr || **descriptor == '\0') {
        logError("Component library names no tag handler (" + libraryPath + ")");
        return false;
    }
    const std::string handlerName = *descriptor;
    auto handler =
        reinterpret_cast<XMLTagHandler>(FetchSharedLibraryResource(library, handlerName.c_str()));
    if (handler == nullptr) {
        logError("Tag handler " + handlerName + " not found in " + libraryPath);
        return false;
    }
    return runHandler(kest::xml::parseText(xmlText, libraryPath + " document"), handler,
                      libraryPath);
}

bool XMLComponentDirector::processXMLText(const std::string& xmlText, XMLTagHandler handler)
{
    if (handler == nullptr) {
        logError("No tag handler for XML text");
        return false;
    }
    return runHandler(kest::xml::parseText(xmlText, "XML text"), handler, "XML text");
}

bool XMLComponentDirector::buildGUIFromXML(const std::string& guiXmlText)
{
    // The definition names the GUI library on its root element; that library is a component
    // whose tag handler builds the dialog from the definition.
    kest::xml::DocPtr doc = kest::xml::parseText(guiXmlText, "GUI definition");
    if (!doc) return false;
    std::string library;
    // xmlGetProp returns a copy that the caller must free, so the text goes into a string first. A
    // missing attribute and an empty one both leave `library` empty and are refused below.
    if (xmlChar* value = xmlGetProp(doc->root(), BAD_CAST "Library")) {
        library = reinterpret_cast<const char*>(value);
        xmlFree(value);
    }
    if (library.empty()) {
        logError("GUI definition names no GUI library");
        return false;
    }
    // Passes the text, not `doc`: it is parsed again there, and the handler works on that second
    // document.
    return loadComponentLibrary(guiXmlText, library);
}
