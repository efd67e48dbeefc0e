#pragma once

#include <string>

#include <xmlkit/XMLNode.h>

struct _xmlDoc;

// The root element of every VRMK job ticket; a document with another root is no ticket.
inline constexpr const char* kVRMKTicketRootName = "vrmk-job-ticket";

// Builds a VRMK job ticket: IPP-style attributes as a tree of elements, each named after its
// attribute, with the syntax keyword in an XML attribute "syntax" and a plain attribute's value
// as its text. Top-level attributes are filed among the job template attributes or the
// operation attributes. The layout is fixed in platform/xmlkit/README.md; tickets are stored
// in files and queue records, so it must not change.
//
// The writer owns the ticket and every node; node handles stay valid until the ticket is
// started again or the writer is destroyed. A create operation that cannot make its node (a
// name that is not an XML name, a parent that is not a group node of this ticket) logs the
// reason and gives null. Children keep their creation order; names may repeat.
class VRMKWriter {
  public:
    // Starts with an empty ticket.
    VRMKWriter();

    // The four create operations are the first four virtual operations, in this order.
    // A top-level plain attribute; jobTemplate files it among the job template attributes
    // (true) or the operation attributes (false).
    virtual xmlNode* createCommandNode(const std::string& name, const std::string& syntax,
                                       const std::string& value, bool jobTemplate);
    // A top-level group attribute ("collection", "1setOf"), without a value.
    virtual xmlNode* createGroupCommandNode(const std::string& name, const std::string& syntax,
                                            bool jobTemplate);
    // A plain attribute inside a group node.
    virtual xmlNode* createChildCommandNode(xmlNode* parent, const std::string& name,
                                            const std::string& syntax, const std::string& value);
    // A group attribute inside a group node.
    virtual xmlNode* createChildGroupCommandNode(xmlNode* parent, const std::string& name,
                                                 const std::string& syntax);
    virtual ~VRMKWriter();

    VRMKWriter(const VRMKWriter&) = delete;
    VRMKWriter& operator=(const VRMKWriter&) = delete;

    // Starts a new, empty ticket; earlier nodes are gone. A non-empty ticketName or
    // ticketVersion is recorded on the ticket's root (null counts as empty).
    bool initializeJobTicketDOM(const char* ticketName, const char* ticketVersion);

    // Replaces out with the ticket as text: an XML declaration line, then the whole ticket on
    // one line without indentation, then a line end.
    bool serializeTicket(std::string& out);

  private:
    xmlNode* addNode(xmlNode* parent, const std::string& name, const std::string& syntax,
                     const std::string* value);

    _xmlDoc* doc = nullptr;
    xmlNode* jobTemplateGroup = nullptr;
    xmlNode* operationGroup = nullptr;
};
