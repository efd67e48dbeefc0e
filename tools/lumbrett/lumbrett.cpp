// lumbrett -FP [file]: lists the phonebook's entries on standard output, one per line (the key,
// a tab, the entry's blocks with their line feeds shown as blanks), then applies the edit lines
// read from standard input, each under the phonebook's lock:
//   add-user<TAB>name<TAB>fax number[<TAB>organization[<TAB>phone[<TAB>e-mail]]]
//   add-group<TAB>name<TAB>members as ",uAnn,uBob"
//   remove<TAB>key            (every entry of that key, e.g. "uAnn")
// A relative file name is taken below the "db" folder beside the program; without one, the
// user's personal phonebook "db/phonebook/user/<user>.zdb" (made when missing). A phonebook that
// does not read cleanly to its end is listed up to the damage with a warning and never changed;
// one past the phonebook limits (kestrun/PhonebookFile.h: 4 MiB, 10000 entries) is not opened.
// Exit status 0 when everything was done, 1 when something failed or was refused (said on
// standard error), 2 for bad usage.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ios>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <kestrun/CorvaneLegacyDatabase.h>
#include <kestrun/CorvaneLegacyDatabaseIterator.h>
#include <kestrun/PhonebookFile.h>
#include <productplugin/PhonebookNames.h>
#include <productplugin/Solent5FaxRecipient.h>

namespace {

constexpr int kReadWrite = std::ios::in | std::ios::out | std::ios::binary;
using Records = std::vector<std::pair<std::string, std::string>>;

std::vector<std::string> split(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

Records readAll(CorvaneLegacyDatabase& database)
{
    Records records;
    CorvaneLegacyDatabaseIterator iterator(&database);
    for (LegacyDBRecord* r = iterator.getNextRecord(true); r; r = iterator.getNextRecord(false))
        records.emplace_back(r->key, std::string(r->value, r->valueLength));
    return records;
}

// Rewrites the file without the entries of that key, holding the lock from the read to the rename.
// A file that does not read cleanly to its end is left as it is: its unreadable entries would be
// lost.
bool removeEntries(const std::string& path, const std::string& key)
{
    const int lock = CorvaneLegacyDatabase::lockRecordFile(path);
    if (lock < 0) return false;
    bool done = false;
    CorvaneLegacyDatabase current;
    if (!kest::OpenPhonebook(current, path, false)) {
        std::cerr << "lumbrett: cannot read " << path << " again\n";
    } else if (!current.readsToEnd()) {
        std::cerr << "lumbrett: " << path << " is damaged; it is not changed\n";
    } else {
        const std::string fresh = path + ".lumbrett";
        ::unlink(fresh.c_str());  // a leftover of an earlier run; a link is removed, never followed
        CorvaneLegacyDatabase rewritten;
        done = rewritten.createDatabase(fresh.c_str(), CorvaneLegacyDatabase::TransportableType) &&
               rewritten.openDatabase(fresh.c_str(), kReadWrite);
        for (const auto& [k, value] : readAll(current)) {
            if (!done || k == key) continue;
            LegacyDBRecord record;
            record.totalLength = static_cast<std::uint16_t>(k.size() + value.size());
            record.keyLength = static_cast<std::uint16_t>(k.size());
            record.valueLength = static_cast<std::uint16_t>(value.size());
            record.key = k.c_str();
            record.value = value.data();
            done = rewritten.saveRecord(&record);
        }
        done = done && rewritten.serializeDatabase() && ::rename(fresh.c_str(), path.c_str()) == 0;
        if (!done) ::unlink(fresh.c_str());
    }
    ::close(lock);
    return done;
}

bool apply(const std::string& line, const std::string& path, CorvaneLegacyDatabase& database)
{
    const std::vector<std::string> fields = split(line);
    const std::string& verb = fields[0];
    if (verb == "remove" && fields.size() == 2) return removeEntries(path, fields[1]);
    Solent5FaxRecipient recipient;
    if (verb == "add-user" && fields.size() >= 3 && fields.size() <= 6) {
        const char* keys[] = {"RecipientName", "RecipientFaxNumber", "RecipientOrganization",
                              "RecipientPhone", "RecipientEmail"};
        recipient.setRecipientType(0);
        for (std::size_t i = 1; i < fields.size(); ++i)
            recipient.setRecipientData(keys[i - 1], fields[i]);
    } else if (verb == "add-group" && fields.size() == 3) {
        recipient.setRecipientType(1);
        recipient.setRecipientData("RecipientName", fields[1]);
        recipient.setRecipientData("GroupMemberList", fields[2]);
    } else {
        std::cerr << "lumbrett: not an edit line: " << line << "\n";
        return false;
    }
    return recipient.serializeRecipientToDatabase(&database);
}

}  // namespace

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
    for (const auto& [key, value] : readAll(database)) {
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
            std::cerr << "lumbrett: not done, the phonebook is damaged: " << line << "\n";
            ok = false;
        } else if (!apply(line, path, database)) {
            std::cerr << "lumbrett: failed: " << line << "\n";
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
