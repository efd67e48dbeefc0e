// The document builder of olderdocs: reads the compact tables of an older model (and, for a model
// written as another's differences, the patches of its chain of bases), checks them and gives the
// documents the plugin carries. Formats: README.md.
#pragma once

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace olderdocs {

// A table, patch or check error; the text names the file and line where there is one.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where a document comes from: the table of the first model of the chain that has one, and the
// patches of the models after it, in the order they apply.
struct Source {
    std::string table;
    std::vector<std::string> patches;
};

// The source of the document `file` (for example "main.gui") of the model folder `folder`: the
// folder's own table, or its base's (the folder named by its file "based-on", beside it) with
// the folder's <stem>.patch applied when it has one. A chain of bases is followed to its root.
Source Resolve(const std::string& folder, const std::string& file);

struct HelpPage {
    std::string symbol;
    std::string topic;
};

struct Document {
    std::string symbol;
    std::string text;
    bool isXml = true;
};

// A GUI definition (.gui).
std::string BuildGui(const Source& source);
// A PrintDriver document (.features); its counts go to `report`.
std::string BuildFeatures(const Source& source, std::ostream& report);
// Help fragments (.help): one document per fragment, and the pages registered with the help
// browser in their order (the table's "@register" rows).
struct Help {
    std::vector<Document> documents;
    std::vector<HelpPage> registered;
};
Help BuildHelp(const Source& source);
// A PostScript program carried as it is (.ps).
Document ReadProgram(const std::string& symbol, const Source& source);

// Fails unless an XML document is well-formed (read without network or entities).
void CheckWellFormed(const Document& document);

// The C++ source defining the documents, and a header declaring them (with the help pages when
// there are any).
// With a namespace, the documents are C++ variables of olderdocs::<space> (so that several
// models' documents can stand in one test program) and the table kDocuments names each;
// CppExportedNames then writes the C names a plugin exports them under. Without one, the
// documents are the C names themselves (the shared libraries' form).
std::string CppSource(const std::vector<Document>& documents, const std::string& space = {});
std::string CppHeader(const std::vector<Document>& documents,
                      const std::vector<HelpPage>& registered, const std::string& space = {});
std::string CppExportedNames(const std::vector<Document>& documents, const std::string& space);

}  // namespace olderdocs
