// A cover chosen by media type and colour alone: no printing sides, no size.
#include <productplugin/JobTicketCallbacks.h>

#include "SpecialPageTicket.h"

bool kest::WriteCoverByTypeAndColour(SpecialPageTicket& ticket, bool back)
{
    xmlNode* node = ticket.own.group(back ? "cover-back" : "cover-front", "collection", true);
    if (!node)
        return ticket.failOwn(back ? "Cannot create cover-back command"
                                   : "Cannot create cover-front command");
    // Neither type nor colour chosen: the cover's collection stays empty.
    return back ? ticket.writeMedia(node, nullptr, "CBType", "CBColor")
                : ticket.writeMedia(node, nullptr, "CFType", "CFColor");
}
