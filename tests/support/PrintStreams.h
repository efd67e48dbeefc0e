// Reading back what a print stream carries.
#pragma once

#include <string>

namespace kest::e2e {

// The ticket of a print stream: its "@PJL VRMK " lines, joined back.
inline std::string TicketOf(const std::string& stream)
{
    const std::string prefix = "@PJL VRMK ";
    std::string ticket;
    for (std::size_t at = stream.find(prefix); at != std::string::npos;
         at = stream.find(prefix, at + 1)) {
        const std::size_t start = at + prefix.size();
        ticket += stream.substr(start, stream.find('\n', start) - start);
    }
    return ticket;
}

}  // namespace kest::e2e
