// lumbrett -FP [file]: lists the phonebook's entries on standard output, one per line (the key,
// a tab, the entry's blocks with their line feeds shown as blanks), then applies the edit lines
// read from standard input, each under the phonebook's lock:
//   add-user<TAB>name<TAB>fax number[<TAB>organization[<TAB>phone[<TAB>e-mail]]]
//   add-group<TAB>name<TAB>members as ",uAnn,uBob"
//   remove<TAB>key            (every entry of that key, e.g. "uAnn")
// (PhonebookEdits.h). A relative file name is taken below the "db" folder beside the program;
// without one, the user's personal phonebook "db/phonebook/user/<user>.zdb" (made when missing). A
// phonebook that does not read cleanly to its end is listed up to the damage with a warning and
// never changed; one past the phonebook limits (kestrun/PhonebookFile.h: 4 MiB, 10000 entries) is
// not opened. Exit status 0 when everything was done, 1 when something failed or was refused (said
// on standard error), 2 for bad usage.
#include <cstring>
#include <iostream>
#include <string>

#include <kestrun/CorvaneLegacyDatabase.h>
#include <kestrun/PhonebookFile.h>
#include <productplugin/PhonebookNames.h>

#include "PhonebookEdits.h"

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3 || std::strcmp(argv[1], "-FP") != 0) {
        std::cerr << "usage: lumbrett -FP [phonebook file]\n";
        return 2;
    }
    std::string base = argv[0];
    const std::size_t slash = base.rfind('/');
    base = (slash == std::string::npos ? std::string(".") : base.substr(0, slash)) + "/db/";
    const bool personal = argc == 2;
    std::string path = personal
                           ? base + "phonebook/user/" +
                                 kest::PhonebookFileUserName(kest::PhonebookUserName()) + ".zdb"
                           : argv[2];
    if (!personal && !path.empty() && path[0] != '/') path = base + path;

    CorvaneLegacyDatabase database;
    if (!kest::OpenPhonebook(database, path, true) &&
        !(personal && kest::CreatePersonalPhonebook(database, path))) {
        std::cerr << "lumbrett: cannot open " << path << "\n";
        return 1;
    }
    const bool damaged = !database.readsToEnd();
    if (damaged) {
        std::cerr << "lumbrett: " << path
                  << " is damaged: the entries before the damage are listed, and it is not "
                     "changed\n";
    }
    for (const auto& [key, value] : lumbrett::readAll(database)) {
        std::string shown = value;
        for (char& c : shown) {
            if (c == '\n') c = ' ';
        }
        std::cout << key << '\t' << shown << '\n';
    }
    std::cout.flush();

    bool ok = true;
    for (std::string line; std::getline(std::cin, line);) {
        if (line.empty()) continue;
        if (damaged) {
            std::cerr << "lumbrett: not done, the phonebook is damaged: " << lumbrett::Excerpt(line)
                      << "\n";
            ok = false;
        } else if (!lumbrett::ApplyEditLine(line, path, database, std::cerr)) {
            std::cerr << "lumbrett: failed: " << lumbrett::Excerpt(line) << "\n";
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
