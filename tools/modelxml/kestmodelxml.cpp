// kestmodelxml: writes a model's XML document as another model's document with the edits of
// patch files applied (README.md). A model that differs from another in a few features and
// options thus keeps only those differences, and a change to the shared document reaches both.
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <toolsupport/ToolSupport.h>

namespace {

// Lets DocPtr free a whole document with the nodes still linked into it, also when a PatchError
// ends the work. Nodes that were unlinked are not reached by this and need their own xmlFreeNode,
// as in Remove.
struct DocDeleter {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocDeleter>;

// Network access, entity expansion and DTD loading stay off: the inputs are data, not programs.
constexpr int kParseOptions = XML_PARSE_NONET;

// Thrown by the edit functions for an edit that cannot be done; ApplyPatch puts the patch's path
// and line before the text, and main prints it and ends with status 1 before the output is
// written.
class PatchError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

bool IsBlankText(const xmlNode* node)
{
    // A missing node counts as not blank, so callers can pass prev, children or last unchecked. A
    // text node without content counts as blank.
    if (node == nullptr || node->type != XML_TEXT_NODE) return false;
    for (const xmlChar* c = node->content; c != nullptr && *c != 0; ++c) {
        if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r') return false;
    }
    return true;
}

// The selector runs up to the first blank outside quotes, brackets and parentheses.
std::string TakeSelector(std::string& rest)
{
    // Cuts the selector off the front of rest, which keeps what follows it. An unclosed bracket,
    // as in //Option[@Name='A4', is an error.
    std::string selector;
    if (!kest::tools::TakeSelector(rest, selector)) {
        throw PatchError("unbalanced selector: " + rest);
    }
    return selector;
}

// Evaluates the XPath on the document as the edits so far have left it. A result that is no node
// set, such as a count, is treated like an empty one, and both are errors, so an edit that matches
// nothing cannot pass unnoticed.
std::vector<xmlNode*> Select(xmlDoc* doc, const std::string& selector)
{
    std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> context(
        xmlXPathNewContext(doc), xmlXPathFreeContext);
    if (!context) throw PatchError("out of memory");
    std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> result(
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(selector.c_str()), context.get()),
        xmlXPathFreeObject);
    if (!result) throw PatchError("not a valid selector: " + selector);
    std::vector<xmlNode*> nodes;
    if (result->type == XPATH_NODESET && result->nodesetval != nullptr) {
        for (int i = 0; i < result->nodesetval->nodeNr; ++i)
            nodes.push_back(result->nodesetval->nodeTab[i]);
    }
    if (nodes.empty()) throw PatchError("selects nothing: " + selector);
    return nodes;
}

// The elements and comments of an XML fragment, copied into doc.
std::vector<xmlNode*> ParseFragment(xmlDoc* doc, const std::string& xml)
{
    if (xml.empty()) throw PatchError("missing XML fragment");
    // The wrapper gives the parser the single root it needs, so an edit may bring several elements
    // side by side.
    const std::string wrapped = "<fragment>" + xml + "</fragment>";
    DocPtr fragment(xmlReadMemory(wrapped.data(), static_cast<int>(wrapped.size()), "fragment",
                                  "UTF-8",
                                  kParseOptions | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!fragment) throw PatchError("not well-formed XML: " + xml);
    std::vector<xmlNode*> nodes;
    for (xmlNode* child = xmlDocGetRootElement(fragment.get())->children; child != nullptr;
         child = child->next) {
        if (child->type != XML_ELEMENT_NODE && child->type != XML_COMMENT_NODE) continue;
        // The copies belong to doc and outlive the fragment, which is freed on return.
        nodes.push_back(xmlDocCopyNode(child, doc, 1));
    }
    if (nodes.empty()) throw PatchError("empty XML fragment: " + xml);
    return nodes;
}

// Puts a copy of the blank before node. libxml2 merges adjacent text nodes, so blanks go in
// after the element they precede, where a merge keeps the order of the text.
void IndentBefore(xmlDoc* doc, xmlNode* node, const xmlNode* blank)
{
    if (blank != nullptr) xmlAddPrevSibling(node, xmlNewDocText(doc, blank->content));
}

void Remove(const std::vector<xmlNode*>& nodes)
{
    std::vector<xmlNode*> removed;
    for (xmlNode* node : nodes) {
        if (node->type == XML_DOCUMENT_NODE) throw PatchError("cannot remove the document");
        // The blank before a node is its line break and indentation; taking it along leaves no
        // empty line behind.
        if (IsBlankText(node->prev)) {
            xmlNode* blank = node->prev;
            xmlUnlinkNode(blank);
            removed.push_back(blank);
        }
        xmlUnlinkNode(node);
        removed.push_back(node);
    }
    // Freeing waits for the end of the loop because one selected node may lie inside another:
    // freeing the outer one at once would take the inner one with it before its turn.
    for (xmlNode* node : removed) xmlFreeNode(node);
}

void InsertBefore(xmlDoc* doc, xmlNode* target, const std::string& xml)
{
    // Each new node goes before the target, then a copy of the target's indentation goes between
    // the two. From blank, Custom, adding A5 gives blank, A5, blank, Custom, and adding A6 gives
    // blank, A5, blank, A6, blank, Custom.
    const xmlNode* indent = IsBlankText(target->prev) ? target->prev : nullptr;
    for (xmlNode* node : ParseFragment(doc, xml)) {
        xmlAddPrevSibling(target, node);
        IndentBefore(doc, target, indent);
    }
}

void InsertAfter(xmlDoc* doc, xmlNode* target, const std::string& xml)
{
    const xmlNode* indent = IsBlankText(target->prev) ? target->prev : nullptr;
    xmlNode* last = target;
    for (xmlNode* node : ParseFragment(doc, xml)) {
        // last moves on with each node, so that several nodes keep their written order; the blank
        // that followed the target ends up behind the last of them.
        last = xmlAddNextSibling(last, node);
        IndentBefore(doc, last, indent);
    }
}

void Append(xmlDoc* doc, xmlNode* parent, const std::string& xml)
{
    if (parent->type != XML_ELEMENT_NODE) throw PatchError("can only append to an element");
    // A new child is indented as the first one; it goes before the blank that ends the parent.
    const xmlNode* indent = IsBlankText(parent->children) ? parent->children : nullptr;
    xmlNode* closing = IsBlankText(parent->last) ? parent->last : nullptr;
    for (xmlNode* node : ParseFragment(doc, xml)) {
        if (closing != nullptr) {
            xmlAddPrevSibling(closing, node);
        } else {
            xmlAddChild(parent, node);
        }
        IndentBefore(doc, node, indent);
    }
}

void SetAttribute(xmlNode* node, const std::string& rest)
{
    const std::size_t blank = rest.find_first_of(" \t");
    if (rest.empty() || blank == std::string::npos)
        throw PatchError("set needs an attribute and a value");
    const std::string name = rest.substr(0, blank);
    // ApplyEdit has cut trailing blanks off, so there is a value to find after this blank. The
    // value runs to the end of the line, blanks included: "DefaultValue A 4" sets DefaultValue to
    // "A 4".
    const std::string value = rest.substr(rest.find_first_not_of(" \t", blank));
    if (node->type != XML_ELEMENT_NODE) throw PatchError("can only set attributes of elements");
    xmlSetProp(node, reinterpret_cast<const xmlChar*>(name.c_str()),
               reinterpret_cast<const xmlChar*>(value.c_str()));
}

void ApplyEdit(xmlDoc* doc, const std::string& line)
{
    std::string rest = line;
    const std::size_t blank = rest.find_first_of(" \t");
    const std::string edit = rest.substr(0, blank);
    rest = blank == std::string::npos ? std::string() : rest.substr(blank);
    const std::size_t start = rest.find_first_not_of(" \t");
    rest = start == std::string::npos ? std::string() : rest.substr(start);
    const std::string selector = TakeSelector(rest);
    if (selector.empty()) throw PatchError("missing selector");
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();

    if (edit == "remove") {
        if (!rest.empty()) throw PatchError("remove takes a selector only");
        Remove(Select(doc, selector));
        return;
    }
    // Check the edit's name before selecting, so that a misspelt edit is named as such.
    if (edit != "insert-before" && edit != "insert-after" && edit != "append" && edit != "set")
        throw PatchError("unknown edit \"" + edit + "\"");
    // The fragment is parsed again for each selected node, so each gets copies of its own.
    for (xmlNode* node : Select(doc, selector)) {
        if (edit == "insert-before") InsertBefore(doc, node, rest);
        if (edit == "insert-after") InsertAfter(doc, node, rest);
        if (edit == "append") Append(doc, node, rest);
        if (edit == "set") SetAttribute(node, rest);
    }
}

void ApplyPatch(xmlDoc* doc, const std::string& path)
{
    std::ifstream in(path);
    if (!in) throw PatchError("cannot read " + path);
    std::string line;
    std::string edit;
    int number = 0;
    int first = 0;
    while (std::getline(in, line)) {
        ++number;
        // The carriage return goes first, or a backslash before it would not be seen as the last
        // character.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (edit.empty()) first = number;
        const bool continued = !line.empty() && line.back() == '\\';
        if (continued) line.pop_back();
        // The pieces are joined with nothing between them, so a blank that is to part two words
        // must stand at the end of one line or the start of the next.
        edit += line;
        if (continued) continue;
        const std::size_t start = edit.find_first_not_of(" \t");
        if (start != std::string::npos && edit[start] != '#') {
            try {
                ApplyEdit(doc, edit.substr(start));
            } catch (const PatchError& error) {
                throw PatchError(path + ":" + std::to_string(first) + ": " + error.what());
            }
        }
        edit.clear();
    }
    // An edit left over here ended in a backslash with no line after it. It was not applied, so
    // the patch is refused.
    if (!edit.empty()) throw PatchError(path + ": the last line is continued");
}

bool CopyFile(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out.flush());
}

void SilentErrors(void*, const char*, ...) {}

}  // namespace

int main(int argc, char** argv)
{
    std::string output;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-o" && i + 1 < argc) {
            output = argv[++i];
        } else {
            inputs.push_back(arg);
        }
    }
    if (output.empty() || inputs.empty()) {
        std::cerr << "usage: kestmodelxml -o OUTPUT BASE.xml [PATCH...]\n";
        return 2;
    }
    const std::string& base = inputs.front();
    // Without patches the bytes are copied and not parsed, so the output keeps the layout and
    // encoding of the base.
    if (inputs.size() == 1) {
        if (CopyFile(base, output)) return 0;
        std::cerr << "kestmodelxml: cannot copy " << base << " to " << output << "\n";
        return 1;
    }

    xmlSetGenericErrorFunc(nullptr, SilentErrors);
    DocPtr doc(xmlReadFile(base.c_str(), nullptr, kParseOptions));
    if (!doc || xmlDocGetRootElement(doc.get()) == nullptr) {
        std::cerr << "kestmodelxml: " << base << " is not a well-formed XML document\n";
        return 1;
    }
    try {
        // Patches apply in the order given, each to the result of the one before. The output is
        // written after the last one, so a refused edit leaves an older output file as it was.
        for (std::size_t i = 1; i < inputs.size(); ++i) ApplyPatch(doc.get(), inputs[i]);
    } catch (const PatchError& error) {
        std::cerr << "kestmodelxml: " << error.what() << "\n";
        return 1;
    }
    if (xmlSaveFileEnc(output.c_str(), doc.get(), "UTF-8") < 0) {
        std::cerr << "kestmodelxml: cannot write " << output << "\n";
        return 1;
    }
    return 0;
}
