#include "PhonebookEdits.h"

#include <cstdint>
#include <ios>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <kestrun/CorvaneLegacyDatabase.h>
#include <kestrun/CorvaneLegacyDatabaseIterator.h>
#include <kestrun/PhonebookFile.h>
#include <productplugin/Solent5FaxRecipient.h>

namespace {

constexpr int kReadWrite = std::ios::in | std::ios::out | std::ios::binary;

std::vector<std::string> split(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

// Rewrites the file without the entries of that key, holding the lock from the read to the rename.
// A file that does not read cleanly to its end is left as it is: its unreadable entries would be
// lost.
bool removeEntries(const std::string& path, const std::string& key, std::ostream& errors)
{
    const int lock = CorvaneLegacyDatabase::lockRecordFile(path);
    if (lock < 0) return false;
    bool done = false;
    CorvaneLegacyDatabase current;
    if (!kest::OpenPhonebook(current, path, false)) {
        errors << "lumbrett: cannot read " << path << " again\n";
    } else if (!current.readsToEnd()) {
        errors << "lumbrett: " << path << " is damaged; it is not changed\n";
    } else {
        const std::string fresh = path + ".lumbrett";
        ::unlink(fresh.c_str());  // a leftover of an earlier run; a link is removed, never followed
        CorvaneLegacyDatabase rewritten;
        done = rewritten.createDatabase(fresh.c_str(), CorvaneLegacyDatabase::TransportableType) &&
               rewritten.openDatabase(fresh.c_str(), kReadWrite);
        for (const auto& [k, value] : lumbrett::readAll(current)) {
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

}  // namespace

namespace lumbrett {

Records readAll(CorvaneLegacyDatabase& database)
{
    Records records;
    CorvaneLegacyDatabaseIterator iterator(&database);
    for (LegacyDBRecord* r = iterator.getNextRecord(true); r; r = iterator.getNextRecord(false))
        records.emplace_back(r->key, std::string(r->value, r->valueLength));
    return records;
}

bool ApplyEditLine(const std::string& line, const std::string& path,
                   CorvaneLegacyDatabase& database, std::ostream& errors)
{
    const std::vector<std::string> fields = split(line);
    const std::string& verb = fields[0];
    if (verb == "remove" && fields.size() == 2) return removeEntries(path, fields[1], errors);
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
        errors << "lumbrett: not an edit line: " << line << "\n";
        return false;
    }
    return recipient.serializeRecipientToDatabase(&database);
}

}  // namespace lumbrett
