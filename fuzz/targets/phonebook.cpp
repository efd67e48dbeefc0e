// Phonebook files and lumbrett's edit lines. The input is a phonebook file (either record form),
// then, after a line "====", edit lines. The file is opened within the phonebook limits, every
// entry read as both plugin generations read it (its blocks, a group's members), then the edit
// lines applied as lumbrett applies them. A file that does not read cleanly to its end must come
// out byte for byte as it went in; one that does still reads to its end afterwards, and keeps, in
// order, every entry no remove line took out.
#include <kestrun/CorvaneLegacyDatabase.h>
#include <kestrun/CorvaneLegacyDatabaseIterator.h>
#include <kestrun/PhonebookFile.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "PhonebookEdits.h"

namespace {

constexpr std::string_view kEditsMark = "\n====\n";
constexpr int kMostEdits = 6;

void ReadEntries(CorvaneLegacyDatabase& database)
{
    CorvaneLegacyDatabaseIterator iterator(&database);
    for (LegacyDBRecord* record = iterator.getNextRecord(true); record;
         record = iterator.getNextRecord(false)) {
        kest::ReadPhonebookBlocks(record, [](const std::string& tag, const std::string& text) {
            if (tag == "gen") kest::PhonebookGroupMembers(text);
        });
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kest::fuzz::StartQuietLogger();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input = kest::fuzz::AsText(data, size);
    const std::size_t mark = input.find(kEditsMark);
    const std::string file(input.substr(0, mark));
    const std::string edits(mark == std::string_view::npos
                                ? std::string_view()
                                : input.substr(mark + kEditsMark.size()));
    const std::string path = kest::fuzz::WriteWorkFile("book.zdb", file);

    CorvaneLegacyDatabase database;
    if (!kest::OpenPhonebook(database, path, true)) return 0;
    const bool whole = database.readsToEnd();
    const lumbrett::Records before = lumbrett::readAll(database);
    ReadEntries(database);

    std::set<std::string> removed;
    std::istringstream lines(edits);
    std::ostringstream errors;
    int applied = 0;
    for (std::string line; applied < kMostEdits && std::getline(lines, line); ++applied) {
        if (lumbrett::ApplyEditLine(line, path, database, errors) && line.rfind("remove\t", 0) == 0)
            removed.insert(line.substr(7));
    }

    if (!whole) {
        if (kest::fuzz::ReadWorkFile("book.zdb") != file) std::abort();
        return 0;
    }
    CorvaneLegacyDatabase after;
    if (!kest::OpenPhonebook(after, path, false)) {
        // Only an edit can have grown the file past the limits, and the edits refuse that.
        std::abort();
    }
    if (!after.readsToEnd()) std::abort();
    ReadEntries(after);
    const lumbrett::Records kept = lumbrett::readAll(after);
    std::size_t next = 0;
    for (const auto& entry : before) {
        if (removed.count(entry.first) != 0) continue;
        while (next < kept.size() && kept[next] != entry) ++next;
        if (next == kept.size()) std::abort();
        ++next;
    }
    return 0;
}
