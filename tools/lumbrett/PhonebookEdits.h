// What lumbrett does to a phonebook: its entries read in order, and the edit lines applied one by
// one, each under the phonebook's lock:
//   add-user<TAB>name<TAB>fax number[<TAB>organization[<TAB>phone[<TAB>e-mail]]]
//   add-group<TAB>name<TAB>members as ",uAnn,uBob"
//   remove<TAB>key            (every entry of that key, e.g. "uAnn")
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

// Applies one edit line to the phonebook at `path`, open in `database`; false (the reason on
// `errors`) when the line is no edit line or the phonebook refused it. A remove rewrites the file
// without the key's entries, and only a file that reads cleanly to its end.
bool ApplyEditLine(const std::string& line, const std::string& path,
                   CorvaneLegacyDatabase& database, std::ostream& errors);

}  // namespace lumbrett
