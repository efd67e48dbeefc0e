// A cover chosen by the cover features: its printing and its size, type and colour; or, for a
// model without cover sizes, its printing, type and colour.
#include <productplugin/JobTicketCallbacks.h>

#include "SpecialPageTicket.h"

namespace {

struct CoverFeatures {
    const char* node;
    const char* noNode;
    const char* printing;
    const char* noPrinting;
    const char* size;
    const char* type;
    const char* color;
};

constexpr CoverFeatures kFront = {"cover-front", "Cannot create cover-front command",
                                  "CFPrinting",  "Cannot get CFPrinting feature",
                                  "CFSize",      "CFType",
                                  "CFColor"};
constexpr CoverFeatures kBack = {"cover-back", "Cannot create cover-back command",
                                 "CBPrinting", "Cannot get CBPrinting feature",
                                 "CBSize",     "CBType",
                                 "CBColor"};

// The cover-type failure is named after the printing sides it holds where covers have no size.
bool writeCover(kest::SpecialPageTicket& ticket, const CoverFeatures& cover, bool withSize)
{
    xmlNode* node = ticket.own.group(cover.node, "collection", true);
    if (!node) return ticket.failOwn(cover.noNode);
    std::string printing;
    if (!ticket.own.readOptionCommand(cover.printing, printing))
        return ticket.failOwn(cover.noPrinting);
    if (!ticket.own.child(node, "cover-type", "keyword", printing)) {
        return ticket.failOwn(withSize ? "Cannot create cover-type command"
                                       : "Cannot create sides command");
    }
    return ticket.writeMedia(node, withSize ? cover.size : nullptr, cover.type, cover.color);
}

}  // namespace

bool kest::WriteCoverBySizeTypeAndColour(SpecialPageTicket& ticket, bool back)
{
    return writeCover(ticket, back ? kBack : kFront, true);
}

bool kest::WriteCoverByPrintingTypeAndColour(SpecialPageTicket& ticket, bool back)
{
    return writeCover(ticket, back ? kBack : kFront, false);
}
