/*
 * Builds a job ticket as a libxml2 tree and writes it out as UTF-8 text. initializeJobTicketDOM
 * lays down the root and its two groups, and the create methods differ only in the parent and
 * value they pass to addNode, which checks both parent and name before it appends. A group node
 * returned by one call can be the parent in later ones, so nested attributes are built from the
 * outside in. The nodes belong to doc: a new initialisation or the destructor frees them, and
 * pointers obtained earlier must not be used after that.
 */
#include <xmlkit/VRMKWriter.h>

#include <libxml/tree.h>

#include <basekit/Logging.h>
#include <basekit/XmlText.h>

#include "XMLDocument.h"

namespace {

constexpr const char* kModule = "VRMKWriter";

// The ticket layout; stored tickets depend on these names.
constexpr const char* kRootName = kVRMKTicketRootName;
constexpr const char* kJobTemplateName = "job-template-attributes";
constexpr const char* kOperationName = "operation-attributes";
constexpr const char* kSyntaxName = "syntax";

// Marks the nodes that may take children: the two attribute groups and group attributes.
char groupMark;

// The result points into the string's own buffer. A temporary passed here lives until the end of
// the full expression, which is enough for libxml2 calls that copy their input, such as
// xmlSetProp.
const xmlChar* xml(const std::string& text)
{
    return reinterpret_cast<const xmlChar*>(text.c_str());
}
const xmlChar* xml(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

void logError(const std::string& text)
{
    std::string message = text;
    LogStringMessage(2, kModule, message);
}

// XML cannot carry control characters or broken UTF-8: each such byte becomes a blank, so that
// the ticket stays readable; everything else passes unchanged.
std::string xmlSafe(const std::string& text, const std::string& name)
{
    bool changed = false;
    std::string safe = kest::XmlCharactersOnly(text, &changed);
    if (changed) {
        // Names the attribute but not its value, because tickets can carry passcodes.
        std::string message =
            "Characters XML cannot hold replaced by blanks in ticket attribute " + name;
        LogStringMessage(3, kModule, message);
    }
    return safe;
}

xmlNode* newGroup(xmlNode* parent, const char* name)
{
    xmlNode* node = xmlNewChild(parent, nullptr, xml(name), nullptr);
    // The address is the mark; the char's value is never read. libxml2 leaves _private to the
    // application and null in new nodes, so a node is unmarked until it is set here or in addNode.
    if (node != nullptr) node->_private = &groupMark;
    return node;
}

}  // namespace

// Starts with an unnamed ticket, so attributes can be added without a separate initialisation. doc
// must already be null here, since the call frees it first.
VRMKWriter::VRMKWriter()
{
    initializeJobTicketDOM(nullptr, nullptr);
}

VRMKWriter::~VRMKWriter()
{
    xmlFreeDoc(doc);
}

// Replaces any ticket built so far. A null or empty name or version leaves that attribute off the
// root.
bool VRMKWriter::initializeJobTicketDOM(const char* ticketName, const char* ticketVersion)
{
    kest::xml::prepareLibrary();
    xmlFreeDoc(doc);
    doc = xmlNewDoc(xml("1.0"));
    // Cleared before the first early return: after a failure addNode then sees a null parent
    // instead of a pointer into the freed tree.
    jobTemplateGroup = operationGroup = nullptr;
    if (doc == nullptr) {
        logError("Cannot create job ticket");
        return false;
    }
    xmlNode* root = xmlNewDocNode(doc, nullptr, xml(kRootName), nullptr);
    if (root == nullptr) {
        logError("Cannot create job ticket");
        return false;
    }
    // From here on the document owns the root, and xmlFreeDoc releases it with everything below.
    xmlDocSetRootElement(doc, root);
    if (ticketName != nullptr && *ticketName != '\0') {
        xmlSetProp(root, xml("name"), xml(xmlSafe(ticketName, "name")));
    }
    if (ticketVersion != nullptr && *ticketVersion != '\0') {
        xmlSetProp(root, xml("version"), xml(xmlSafe(ticketVersion, "version")));
    }
    // Creation order is output order: the job template group comes first, whichever group is
    // filled first.
    jobTemplateGroup = newGroup(root, kJobTemplateName);
    operationGroup = newGroup(root, kOperationName);
    return jobTemplateGroup != nullptr && operationGroup != nullptr;
}

// A null value makes a group that may take children; any other value, even an empty one, makes a
// leaf. An empty value thus gives an element with its syntax attribute and no text.
xmlNode* VRMKWriter::addNode(xmlNode* parent, const std::string& name, const std::string& syntax,
                             const std::string* value)
{
    // The document comparison refuses nodes of another writer, and the mark refuses the root and
    // leaves. Both read through the pointer, so the parent must still be alive.
    if (parent == nullptr || parent->doc != doc || parent->_private != &groupMark) {
        logError("Ticket attribute " + name + " has no group to go into");
        return nullptr;
    }
    // xmlValidateName stops at the first null byte and would accept a name by its beginning alone,
    // hence the separate search. Its 0 argument refuses blanks around the name.
    if (name.empty() || name.find('\0') != std::string::npos ||
        xmlValidateName(xml(name), 0) != 0) {
        logError("Ticket attribute name is not an XML name:  \"" + xmlSafe(name, "name") + "\"");
        return nullptr;
    }
    // Created without content because xmlNewChild would read an ampersand there as the start of an
    // entity reference. The text node added below takes the value literally, and it is escaped on
    // output.
    xmlNode* node = xmlNewChild(parent, nullptr, xml(name), nullptr);
    if (node == nullptr) {
        logError("Cannot create ticket attribute " + name);
        return nullptr;
    }
    xmlSetProp(node, xml(kSyntaxName), xml(xmlSafe(syntax, name)));
    if (value == nullptr) {
        node->_private = &groupMark;
    } else if (!value->empty()) {
        const std::string safe = xmlSafe(*value, name);
        xmlAddChild(node, xmlNewDocTextLen(doc, xml(safe), static_cast<int>(safe.size())));
    }
    return node;
}

xmlNode* VRMKWriter::createCommandNode(const std::string& name, const std::string& syntax,
                                       const std::string& value, bool jobTemplate)
{
    return addNode(jobTemplate ? jobTemplateGroup : operationGroup, name, syntax, &value);
}

xmlNode* VRMKWriter::createGroupCommandNode(const std::string& name, const std::string& syntax,
                                            bool jobTemplate)
{
    return addNode(jobTemplate ? jobTemplateGroup : operationGroup, name, syntax, nullptr);
}

xmlNode* VRMKWriter::createChildCommandNode(xmlNode* parent, const std::string& name,
                                            const std::string& syntax, const std::string& value)
{
    // Turns the two top-level groups into a null parent, which addNode refuses and logs. Children
    // go only below attributes made by the group methods.
    if (parent == jobTemplateGroup || parent == operationGroup) parent = nullptr;
    return addNode(parent, name, syntax, &value);
}

// The node returned is marked as well, so it can be the parent of further children and groups.
xmlNode* VRMKWriter::createChildGroupCommandNode(xmlNode* parent, const std::string& name,
                                                 const std::string& syntax)
{
    if (parent == jobTemplateGroup || parent == operationGroup) parent = nullptr;
    return addNode(parent, name, syntax, nullptr);
}

// Leaves the tree as it is, so more attributes can be added and the ticket written again. On
// failure out keeps its old content.
bool VRMKWriter::serializeTicket(std::string& out)
{
    if (doc == nullptr) {
        logError("No job ticket to write");
        return false;
    }
    xmlChar* text = nullptr;
    int size = 0;
    // Format 0 adds no indentation, so no whitespace appears that was not put into the tree.
    xmlDocDumpFormatMemoryEnc(doc, &text, &size, "UTF-8", 0);
    if (text == nullptr) {
        logError("Cannot write job ticket");
        return false;
    }
    out.assign(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
    xmlFree(text);
    return true;
}
