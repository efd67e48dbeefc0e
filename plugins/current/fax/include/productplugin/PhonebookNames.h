// How the personal phonebook is named after its user; shared by the driver and lumbrett.
#pragma once

#include <string>

namespace kest {

// The user's full name, else the login name (an empty full name says nothing), else USER, else
// the numeric id.
std::string PhonebookUserName();

// The user name as it goes into a file name: "/" and control bytes, and a leading ".", become "_".
std::string PhonebookFileUserName(const std::string& userName);

}  // namespace kest
