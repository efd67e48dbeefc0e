// The queue database as kestrun reads it at start-up: the default queue, then each queue the file
// names, with its transmit queue and default ticket.
#include <basekit/AttributeMap.h>
#include <kestrun/CorvaneLegacyDatabase.h>
#include <kestrun/CorvaneLegacyDatabaseIterator.h>
#include <kestrun/QueueDatabase.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ios>
#include <string>
#include <vector>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kest::fuzz::StartQuietLogger();
    // The reader takes "db/que.zdb" relative to the working directory, as in an installation.
    const std::string& directory = kest::fuzz::WorkDirectory();
    if (::mkdir((directory + "/db").c_str(), 0700) != 0 || ::chdir(directory.c_str()) != 0)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kest::fuzz::WriteWorkFile("db/que.zdb", kest::fuzz::AsText(data, size));

    AttributeMap source;
    AttributeMap target;
    ReadQueueDBInformation(source, target);

    // Queue names: the keys of the file that look like one (no blank).
    std::vector<std::string> queues;
    CorvaneLegacyDatabase database;
    if (database.openDatabase("db/que.zdb", std::ios::in | std::ios::binary)) {
        CorvaneLegacyDatabaseIterator iterator(&database);
        for (LegacyDBRecord* record = iterator.getNextRecord(true); record && queues.size() < 4;
             record = iterator.getNextRecord(false)) {
            const std::string key = record->key;
            if (!key.empty() && key.find(' ') == std::string::npos) queues.push_back(key);
        }
    }
    for (const std::string& queue : queues) {
        AttributeMap named;
        named["TargetQueue"] = queue;
        AttributeMap found;
        ReadQueueDBInformation(named, found);
    }
    return 0;
}
