// The separators part in the ticket: the transparency separators, "interleaved-sheets-col",
// written and read back. Linked only into the models that have separator sheets.
#include <productplugin/JobTicketCallbacks.h>

#include <string>

#include <features/CoreOption.h>
#include <features/DriverFeatureSet.h>
#include <productplugin/OptionalParts.h>
#include <productplugin/PluginSupport.h>
#include <productplugin/TicketCallback.h>

#include "OptionKeyword.h"
#include "TicketLoad.h"

// Writes the separator sheets of a transparency job as a type keyword and a nested media colour,
// and reads the same two members back into "SeparatorType" and "SeparatorColor". The callback
// writes nothing for other paper or when no separator is chosen. The loader is reached through a
// function pointer that a static initialiser at the end of the file puts into SeparatorsEntries().
void TransSepVRMKCallback(CoreFeatureSet*, VRMKWriter* writer, xmlNode*)
{
    kest::TicketCallback ticket(kest::CurrentPluginContext(), writer, "TransSepVRMKCallback");
    // Separator sheets go between transparencies only.
    CoreOption* paperType = kest::CurrentOption(ticket.context().features, "AdvPaperType");
    if (!paperType) return ticket.fail("Cannot get AdvPaperType feature");
    std::string typeName;
    paperType->getOptionProperty("Name", typeName);
    if (typeName != "AdvTypeTransparency") return;

    int separators = 0;
    if (!ticket.readNumber("SeparatorType", separators))
        return ticket.fail("Cannot get SeparatorType feature");
    // Checked before the group is made, so a job without separators leaves no empty collection in
    // the ticket.
    if (separators == 0) return;
    xmlNode* sheets = ticket.group("interleaved-sheets-col", "collection", true);
    if (!sheets) return ticket.fail("Cannot create interleaved-sheets command");
    // The helper is handed both failure texts, so a false result needs only a return here.
    if (!kest::WriteOptionKeyword(ticket, sheets, "SeparatorType", "interleaved-sheets-type",
                                  "Cannot get SeparatorType feature",
                                  "Cannot create interleaved-sheets-type command")) {
        return;
    }
    xmlNode* media = ticket.childGroup(sheets, "media-col", "collection");
    if (!media) return ticket.fail("Cannot create media-col command");
    kest::WriteOptionKeyword(ticket, media, "SeparatorColor", "media-color",
                             "Cannot get SeparatorColor feature",
                             "Cannot create media-color command");
}

namespace kest {

// Without the collection both options stay as they are. Otherwise the members may come in either
// order, and those with other names are passed over.
void TicketLoad::loadSeparators()
{
    const XMLElement* sheets = find("interleaved-sheets-col");
    if (!sheets) return;
    for (const XMLElement* child = firstChild(sheets); child; child = nextSibling(child)) {
        const std::string name = nameOf(child);
        if (name == "media-col") {
            // The colour is read only as the collection's first member.
            const XMLElement* first = firstChild(child);
            if (first && nameOf(first) == "media-color")
                matchOption("SeparatorColor", textOf(first));
        } else if (name == "interleaved-sheets-type") {
            matchOption("SeparatorType", textOf(child));
        }
    }
}

namespace {

// The comma expression stores the loader and then yields true, so the constant exists only to make
// the assignment run during static initialisation. The lambda captures nothing, which lets it
// convert to a plain function pointer.
[[maybe_unused]] const bool kInstalled = (
    SeparatorsEntries().loadTicket = [](TicketLoad& load) { load.loadSeparators(); }, true);

}  // namespace

}  // namespace kest
