// The job's accounting id in the ticket.
#include <productplugin/JobTicketCallbacks.h>

#include <string>

#include <basekit/AttributeMap.h>
#include <basekit/Utilities.h>
#include <productplugin/ModelProfile.h>
#include <productplugin/TicketCallback.h>

// Writes the job's account id into the ticket as a single element, whose name follows from the
// model's accounting kind and, for Standard accounting, from the account type. With accounting
// off, an empty id or account type 0 the ticket gets no id, and that is no failure.
void AccountIDVRMKCallback(CoreFeatureSet*, VRMKWriter* writer, xmlNode*)
{
    kest::TicketCallback ticket(kest::CurrentPluginContext(), writer, "AccountIDVRMKCallback");
    // Unreadable features end the callback quietly: the feature API has logged them. The id itself
    // is never logged.
    int system = 0;
    if (!ticket.readNumber("JBAEnabled", system) || system == 0) return;
    std::string id;
    // Tested before the accounting system, so an unknown system number with an empty id ends
    // quietly instead of failing.
    if (!ticket.readText("JBAAccountID", id) || id.empty()) return;

    const char* name = nullptr;
    const kest::AccountingKind kind = ticket.model().accountingKindOf(system);
    if (kind == kest::AccountingKind::Standard) {
        int accountType = 0;
        if (!ticket.readNumber("AcctType", accountType)) return;
        switch (accountType) {
            case 0:
                return;
            case 1:
                name = "job-account-general-id";
                break;
            case 2:
                name = "job-account-group-id";
                break;
            default:
                return ticket.fail("Invalid account type value");
        }
    } else if (kind == kest::AccountingKind::Network) {
        name = "job-account-id";
    } else {
        return ticket.fail("Invalid accounting system value");
    }
    // Every path that leaves name null has returned by here: Standard with AcctType 2, for
    // example, arrives with "job-account-group-id".
    if (!ticket.node(name, "name", id, true))
        ticket.fail(std::string("Cannot create ") + name + " command");
}
