// The job's identity in the ticket: the operation attributes.
#include <productplugin/JobTicketCallbacks.h>

#include <string>

#include <basekit/AttributeMap.h>
#include <basekit/Utilities.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/TicketCallback.h>

// Writes the attributes that identify the job and its document format. The job name and the user
// come from the options of the current context; the other values are fixed.
void OperationAttributesVRMKCallback(CoreFeatureSet*, VRMKWriter* writer, xmlNode*)
{
    kest::TicketCallback ticket(kest::CurrentPluginContext(), writer,
                                "OperationAttributeVRMKCallback");
    const AttributeMap& options = ticket.context().options();
    std::string jobName;
    std::string user;
    options.loadMapVariable("TargetPrintFile", jobName, nullptr);
    const bool haveUser = options.loadMapVariable("UserName", user, nullptr);
    // The login name is only a fallback: it is asked for when the options hold no user and the
    // model wants one. Otherwise a missing user does not stop the row from being written.
    if (!haveUser && ticket.model().requestingUserFromLogin) GetCurrentUserName(user, false, true);

    struct Attribute {
        const char* name;
        const char* syntax;
        const std::string value;
    };
    const Attribute attributes[] = {
        {"creator-name-attributes", "keyword", "unix-ps-driver"},
        {"creator-name-pdl", "name", "unknown"},
        {"document-format", "mimeMediaType", "application/postscript"},
        {"job-name", "name", jobName},
        {"requesting-user-name", "name", user},
    };
    // Every row is tried; a refused one is logged and skipped.
    for (const Attribute& attribute : attributes) {
        // The attributes do not depend on one another, so a failure names its attribute and the
        // loop goes on.
        if (!ticket.node(attribute.name, attribute.syntax, attribute.value, false)) {
            ticket.fail(std::string("Cannot create ") + attribute.name + " command");
        }
    }
}
