// Covers chosen by the cover features: each cover's printing and its size, type and colour.
#include <productplugin/JobTicketCallbacks.h>

#include "SpecialPageTicket.h"

namespace {

using kest::SpecialPageTicket;

struct CoverFeatures {
    const char* node;
    const char* noNode;
    const char* printing;
    const char* noPrinting;
    const char* size;
    const char* type;
    const char* color;
};

// False (logged) when the cover could not be written whole: the callback then ends.
bool writeCover(SpecialPageTicket& ticket, const CoverFeatures& cover)
{
    xmlNode* node = ticket.own.group(cover.node, "collection", true);
    if (!node) return ticket.failOwn(cover.noNode);
    std::string printing;
    if (!ticket.own.readOptionCommand(cover.printing, printing))
        return ticket.failOwn(cover.noPrinting);
    if (!ticket.own.child(node, "cover-type", "keyword", printing)) {
        return ticket.failOwn("Cannot create cover-type command");
    }
    return ticket.writeMedia(node, cover.size, cover.type, cover.color);
}

}  // namespace

void kest::WriteCoversBySizeTypeAndColour(SpecialPageTicket& ticket)
{
    int covers = 0;
    if (!ticket.own.readNumber("CoverOptions", covers)) {
        LogMessage(2, kModuleProductPlugin,
                   "CoversVRMKCallback() - Cannot find feature CoverOptions");
        return;
    }
    // 1 front, 2 back, 3 both alike, 4 both different: each cover from its own features.
    if (covers == 1 || covers == 3 || covers == 4) {
        // A front cover that failed ends the callback: no back cover follows it.
        if (!writeCover(ticket, {"cover-front", "Cannot create cover-front command", "CFPrinting",
                                 "Cannot get CFPrinting feature", "CFSize", "CFType", "CFColor"})) {
            return;
        }
    }
    if (covers == 2 || covers == 3 || covers == 4) {
        writeCover(ticket, {"cover-back", "Cannot create cover-back command", "CBPrinting",
                            "Cannot get CBPrinting feature", "CBSize", "CBType", "CBColor"});
    }
}
