/*
 * Finds the current user's name and makes it usable as a file name.
 */
#include <productplugin/PhonebookNames.h>

#include <basekit/Utilities.h>

namespace kest {

std::string PhonebookUserName()
{
    std::string name;
    if (!GetCurrentUserName(name, true, true) || name.empty())
        GetCurrentUserName(name, false, true);
    return name;
}

std::string PhonebookFileUserName(const std::string& userName)
{
    std::string out = userName;
    for (char& c : out) {
        // Unsigned, since UTF-8 bytes held as negative chars would count as below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || byte < 0x20 || byte == 0x7F) c = '_';
    }
    // "../ann" ends up as "_._ann".
    if (!out.empty() && out[0] == '.') out[0] = '_';
    return out;
}

}  // namespace kest
