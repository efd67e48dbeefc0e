// Legacy record files as kestrun and the plugins read them: every record reachable by a walk, by
// key and by number, the queue and transmit fields of every value, and a rewrite that appends a
// record. No record that could be read before the rewrite may be lost by it.
#include <kestrun/CorvaneLegacyDatabase.h>
#include <kestrun/CorvaneLegacyDatabaseIterator.h>

#include <cstdint>
#include <cstdlib>
#include <ios>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FuzzSupport.h"

namespace {

using Records = std::vector<std::pair<std::string, std::string>>;

// Stops at the first damage, as every reader does. A walk moves at least two bytes per step.
Records Walk(CorvaneLegacyDatabase& database)
{
    Records records;
    CorvaneLegacyDatabaseIterator iterator(&database);
    for (LegacyDBRecord* record = iterator.getNextRecord(true); record;
         record = iterator.getNextRecord(false)) {
        records.emplace_back(std::string(record->key),
                             std::string(record->value, record->valueLength));
    }
    return records;
}

void ReadLikeTheCallers(CorvaneLegacyDatabase& database, const Records& records)
{
    CorvaneLegacyDatabaseIterator iterator(&database);
    int number = 0;
    for (const auto& [key, value] : records) {
        if (!iterator.getRecordByKey(key.c_str())) std::abort();  // walked, so it must be found
        CorvaneLegacyDatabase::parseLegacyQueueRecord(value.c_str());
        CorvaneLegacyDatabase::parseLegacyXmitRecord(value.data(), value.size(), 1);
        CorvaneLegacyDatabase::parseLegacyXmitRecord(value.data(), value.size(), 2);
        std::string item;
        iterator.getUnixModValue(key.c_str(), "*PageSize", item);
        if (++number > 16) break;  // each look-up walks from the start
    }
    iterator.getRecordN(static_cast<int>(records.size()));
    if (iterator.getRecordN(static_cast<int>(records.size()) + 1)) std::abort();
    int count = 0;
    database.getNumberOfRecords(count);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kest::fuzz::StartQuietLogger();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path =
        kest::fuzz::WriteWorkFile("records.zdb", kest::fuzz::AsText(data, size));
    CorvaneLegacyDatabase database;
    if (!database.openDatabase(path.c_str(), std::ios::in | std::ios::out | std::ios::binary))
        return 0;
    database.determineDatabaseType(path.c_str());
    const Records before = Walk(database);
    ReadLikeTheCallers(database, before);

    static const char kKey[] = "fuzz appended";
    static const char kValue[] = "q kdw1 raw Model 0 0 1 1 0";
    LegacyDBRecord added;
    added.totalLength = 1;
    added.key = kKey;
    added.keyLength = sizeof kKey - 1;
    added.value = kValue;
    added.valueLength = sizeof kValue - 1;
    if (!database.saveRecord(&added) || !database.serializeDatabase()) return 0;

    const Records after = Walk(database);
    if (after.size() < before.size()) std::abort();
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (after[i] != before[i]) std::abort();
    }
    return 0;
}
