// What lumbrett does to a phonebook: its entries read in order, and the edit lines applied one by
// one, each under the phonebook's lock:
//   add-user<TAB>name<TAB>fax number[<TAB>organization[<TAB>phone[<TAB>e-mail]]]
//   add-group<TAB>name<TAB>members as ",uAnn,uBob"
//   remove<TAB>key            (every entry of that key, e.g. "uAnn")
// An add is refused (its reason on `errors`) unless its fields are what the fax windows accept
// when typed: a name of letters, digits and "- .", a fax (and phone) number of digits and
// "- ( ) / , *", no control characters, each within the windows' lengths; a group's members
// ",uName,..." of such names, never the group itself; and a key the phonebook does not hold yet.
#pragma once

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

class CorvaneLegacyDatabase;

namespace lumbrett {

using Records = std::vector<std::pair<std::string, std::string>>;

// Every entry a walk reads (up to the first damage), key and value.
Records readAll(CorvaneLegacyDatabase& database);

// The line as a message may show it: its first 40 bytes, other than printable ASCII as "?",
// "..." after a longer one.
std::string Excerpt(const std::string& line);

// Applies one edit line to the phonebook at `path`, open in `database`; false (the reason on
// `errors`) when the line is no edit line or the phonebook refused it. A remove rewrites the file
// without the key's entries, and only a file that reads cleanly to its end.
bool ApplyEditLine(const std::string& line, const std::string& path,
                   CorvaneLegacyDatabase& database, std::ostream& errors);

}  // namespace lumbrett
