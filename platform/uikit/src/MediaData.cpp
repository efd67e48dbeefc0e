#include <uikit/MediaData.h>

#include "HostInternal.h"

#include <cstring>
#include <string>

namespace {

// The line that ends the ticket; the opening text's loop reads lines until it meets it.
constexpr const char* kTicketEnd = kest::uikit::kZoltTicketEnd;

char* Copy(const std::string& text)
{
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

}  // namespace

char* GetZOLTHeaderStr(int version)
{
    const std::string number = std::to_string(version);
    return Copy(std::string(kest::uikit::kZoltTicketBegin) + ": " + number +
                "\n{currentfile 1024 string readline not {exit} if (" + kTicketEnd +
                ") eq {exit} if} bind loop\n<ZOLTTicket version=\"" + number + "\">\n");
}

char* GetZOLTEndStr()
{
    return Copy(std::string("</ZOLTTicket>\n") + kTicketEnd + "\n");
}
