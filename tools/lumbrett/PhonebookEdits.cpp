#include "PhonebookEdits.h"

#include <cstdint>
#include <cstring>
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

std::vector<std::string> split(const std::string& line, char separator = '\t')
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t at; (at = line.find(separator, start)) != std::string::npos; start = at + 1)
        fields.push_back(line.substr(start, at - start));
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

// The limits of an entry's fields: the longest the fax windows of either generation take.
constexpr std::size_t kLongestText = 64;
constexpr std::size_t kLongestEmail = 128;
// What a name and a number may hold besides ASCII letters (names only) and digits: the characters
// the fax windows accept when they are typed (a number's widest set).
constexpr const char* kNameSeparators = "- .";
constexpr const char* kNumberSeparators = "- ( ) / , *";

bool Within(const std::string& text, bool letters, const char* separators)
{
    for (const unsigned char c : text) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (digit || (letters && letter) || (c != '\0' && std::strchr(separators, c) != nullptr))
            continue;
        return false;
    }
    return true;
}

bool Printable(const std::string& text)
{
    for (const unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

// Why the field cannot be stored; empty when it can.
std::string NameProblem(const char* what, const std::string& name)
{
    if (name.empty()) return std::string("the ") + what + " is empty";
    if (name.size() > kLongestText) return std::string("the ") + what + " is too long";
    if (!Within(name, true, kNameSeparators))
        return std::string("the ") + what + " may hold only letters, digits and \"" +
               kNameSeparators + "\"";
    return {};
}
std::string NumberProblem(const char* what, const std::string& number, bool required)
{
    if (number.empty()) return required ? std::string("the ") + what + " is empty" : std::string();
    if (number.size() > kLongestText) return std::string("the ") + what + " is too long";
    if (!Within(number, false, kNumberSeparators))
        return std::string("the ") + what + " may hold only digits and \"" + kNumberSeparators +
               "\"";
    return {};
}
std::string TextProblem(const char* what, const std::string& text, std::size_t longest)
{
    if (text.size() > longest) return std::string("the ") + what + " is too long";
    if (!Printable(text)) return std::string("the ") + what + " holds control characters";
    return {};
}

// The members of a group as ",uAnn,uBob": each a person's key of a name that may be stored, none
// the group itself.
std::string MembersProblem(const std::string& group, const std::string& members)
{
    if (members.size() < 3 || members[0] != ',')
        return "the members are not written as \",uName,uName\"";
    for (const std::string& member : split(members.substr(1), ',')) {
        if (member.size() < 2 || member[0] != 'u')
            return "the members are not written as \",uName,uName\"";
        const std::string name = member.substr(1);
        if (const std::string problem = NameProblem("member's name", name); !problem.empty())
            return problem;
        if (name == group) return "a group cannot hold itself";
    }
    return {};
}

bool HasKey(CorvaneLegacyDatabase& database, const std::string& key)
{
    // Another program (the driver, another lumbrett) may have added entries since it was read.
    database.reopenDatabase();
    for (const auto& [k, value] : lumbrett::readAll(database)) {
        if (k == key) return true;
    }
    return false;
}

}  // namespace

namespace lumbrett {

std::string Excerpt(const std::string& line)
{
    constexpr std::size_t kShown = 40;
    std::string shown = line.substr(0, kShown);
    for (char& c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f) c = '?';
    }
    if (line.size() > kShown) shown += "...";
    return shown;
}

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
    std::string problem;
    std::string key;
    if (verb == "add-user" && fields.size() >= 3 && fields.size() <= 6) {
        const char* keys[] = {"RecipientName", "RecipientFaxNumber", "RecipientOrganization",
                              "RecipientPhone", "RecipientEmail"};
        std::vector<std::string> values = fields;
        values.resize(6);
        // The same rules as a typed entry: a name, a fax number, a phone number, and texts
        // without control characters, each within the windows' lengths.
        for (const std::string& found :
             {NameProblem("name", values[1]), NumberProblem("fax number", values[2], true),
              TextProblem("organization", values[3], kLongestText),
              NumberProblem("phone number", values[4], false),
              TextProblem("e-mail address", values[5], kLongestEmail)}) {
            if (problem.empty()) problem = found;
        }
        key = "u" + values[1];
        recipient.setRecipientType(0);
        for (std::size_t i = 1; i < fields.size(); ++i)
            recipient.setRecipientData(keys[i - 1], fields[i]);
    } else if (verb == "add-group" && fields.size() == 3) {
        problem = NameProblem("group name", fields[1]);
        if (problem.empty()) problem = MembersProblem(fields[1], fields[2]);
        key = "g" + fields[1];
        recipient.setRecipientType(1);
        recipient.setRecipientData("RecipientName", fields[1]);
        recipient.setRecipientData("GroupMemberList", fields[2]);
    } else {
        errors << "lumbrett: not an edit line: " << Excerpt(line) << "\n";
        return false;
    }
    if (problem.empty() && HasKey(database, key)) problem = "the phonebook already holds " + key;
    if (!problem.empty()) {
        errors << "lumbrett: refused, " << problem << "\n";
        return false;
    }
    return recipient.serializeRecipientToDatabase(&database);
}

}  // namespace lumbrett
