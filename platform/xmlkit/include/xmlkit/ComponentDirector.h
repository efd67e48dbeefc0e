#pragma once

#include <string>

#include <xmlkit/XMLNode.h>

// Runs tag handlers over XML documents, loading the component that owns the handler first when
// asked to. Every document is parsed without network access, without entity substitution and
// without loading a DTD; a document that is not well-formed is refused with a logged error and
// its handler does not run. While a handler runs, the document is the one the parser instance
// (XMLParserInstance.h) works on; node handles are valid only until the handler returns.
//
// The slots keep this order: callers that know the director only by its interface reach the
// operations by position.
class XMLComponentDirector {
  public:
    // Slot 0: prepares the XML library; the director is usable without calling it.
    virtual bool initializeDirector();
    // Slot 1: parses the file and runs the handler on its root element.
    virtual bool processXMLFile(const std::string& path, XMLTagHandler handler);
    // Slot 2: as slot 1, the handler found by name among the exports of the process.
    virtual bool processXMLFileWithHandlerName(const std::string& path,
                                               const std::string& handlerName);
    // Slot 3: loads the library into the global symbol scope, reads the handler name that its
    // data symbol "_CorvaneNDTagHandlerFunction" points to, and runs that handler on the text.
    virtual bool loadComponentLibrary(const std::string& xmlText, const std::string& libraryPath);
    // Slot 4: parses the text and runs the handler on its root element.
    virtual bool processXMLText(const std::string& xmlText, XMLTagHandler handler);
    // Slot 5: builds the dialog from the GUI definition through the GUI library that the
    // attribute "Library" of its root element names: as slot 3, the library is loaded into the
    // global symbol scope and the handler its descriptor names runs on the definition.
    virtual bool buildGUIFromXML(const std::string& guiXmlText);

  protected:
    XMLComponentDirector() = default;
    ~XMLComponentDirector() = default;
    XMLComponentDirector(const XMLComponentDirector&) = delete;
    XMLComponentDirector& operator=(const XMLComponentDirector&) = delete;
};

// The process's one director; it lives until the process ends.
XMLComponentDirector* FetchComponentDirector();
