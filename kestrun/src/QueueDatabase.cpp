/*
 * Looks up one print queue in the queue database and copies its settings into an attribute map.
 * The lookups form a chain: the queue name, given or taken from the default record, leads to the
 * queue record, whose transmit queue name leads to the transmit record. The target map is written
 * after these have succeeded, so a failed call leaves it as it was. Database and iterator are
 * process-wide and replaced on each call.
 */
#include <kestrun/QueueDatabase.h>

#include <ios>
#include <memory>
#include <string>
#include <string_view>

#include <basekit/AttributeMap.h>
#include <basekit/Logging.h>
#include <basekit/Utilities.h>
#include <kestrun/CorvaneLegacyDatabase.h>
#include <kestrun/CorvaneLegacyDatabaseIterator.h>

namespace {

constexpr const char* kModule = "Database";
constexpr const char* kQueueDatabasePath = "db/que.zdb";
// Fields up to "FeaturesEnabled" are used; the ninth is a spare flag.
constexpr int kUsedQueueFields = 8;

// The database stays open for the life of the process, as other code may walk it later.
std::unique_ptr<CorvaneLegacyDatabase> gQueueDatabase;
std::unique_ptr<CorvaneLegacyDatabaseIterator> gQueueIterator;

// Counts runs of characters between spaces: " a  b" gives 2 and an empty text 0. Tabs and line
// ends do not separate.
int countTokens(std::string_view text)
{
    int count = 0;
    for (std::size_t at = text.find_first_not_of(' '); at != std::string_view::npos;
         at = text.find_first_not_of(' ', at)) {
        ++count;
        at = text.find(' ', at);
        if (at == std::string_view::npos) break;
    }
    return count;
}

const char* flagText(bool flag)
{
    return flag ? pTrueString : pFalseString;
}

}  // namespace

extern "C" bool ReadQueueDBInformation(AttributeMap& source, AttributeMap& target)
{
    // The iterator goes first because it was built on a raw pointer to the database that the next
    // line destroys.
    gQueueIterator.reset();
    gQueueDatabase = std::make_unique<CorvaneLegacyDatabase>();
    if (!gQueueDatabase->openDatabase(kQueueDatabasePath, std::ios::in | std::ios::binary)) {
        LogMessage(1, kModule, "Couldn't open queue database");
        return false;
    }
    gQueueIterator = std::make_unique<CorvaneLegacyDatabaseIterator>(gQueueDatabase.get());

    std::string queueName;
    if (!source.loadMapVariable("TargetQueue", queueName, nullptr)) {
        // The leading space is part of the key.
        const LegacyDBRecord* defaultRecord = gQueueIterator->getRecordByKey(" default");
        if (defaultRecord == nullptr) {
            LogMessage(1, kModule, "Couldn't find default queue information");
            return false;
        }
        // The name is copied into a string before the next lookup reuses the record, and is also
        // handed back to the caller through source.
        queueName = defaultRecord->value;
        source["TargetQueue"] = queueName;
    }

    const LegacyDBRecord* queueRecord = gQueueIterator->getRecordByKey(queueName.c_str());
    if (queueRecord == nullptr) {
        LogMessageBuffer = "Couldn't find target queue:  ";
        LogMessageBuffer += queueName;
        LogStringMessage(1, kModule, LogMessageBuffer);
        return false;
    }
    // A record needs eight fields to reach the parse; more are accepted, such as one with the
    // ninth flag.
    if (countTokens(queueRecord->value) < kUsedQueueFields) {
        LogMessageBuffer = "Queue record has too few fields:  ";
        LogMessageBuffer += queueName;
        LogStringMessage(1, kModule, LogMessageBuffer);
        return false;
    }
    // Copied out: the next lookup reuses the iterator's record.
    const LegacyQueueRecord queue =
        *CorvaneLegacyDatabase::parseLegacyQueueRecord(queueRecord->value);

    const LegacyDBRecord* xmitRecord =
        gQueueIterator->getRecordByKey((queue.transmitQueue + " count").c_str());
    // A missing record and one that does not parse both end as null and share the error below.
    const LegactXmitQueueRecord* xmit =
        xmitRecord == nullptr ? nullptr
                              : CorvaneLegacyDatabase::parseLegacyXmitRecord(
                                    xmitRecord->value, xmitRecord->valueLength, queue.queueType);
    if (xmit == nullptr) {
        LogMessage(1, kModule, "Couldn't find target transmit queue");
        return false;
    }

    target["TransmitQueue"] = queue.transmitQueue;
    target["CustomBanner"] = flagText(queue.customBanner);
    target["TargetModel"] = queue.model;
    // Type 2 is reached through a device; the other types report an IP address.
    if (queue.queueType == 2)
        target["TargetDevice"] = xmit->device;
    else
        target["TargetIPAddress"] = xmit->ipAddress;
    target["TargetLPDQueue"] = queue.lpdQueue;
    target["TargetQueueType"] = itoa(queue.queueType);
    target["UIEnabled"] = flagText(queue.uiEnabled);
    target["FeaturesEnabled"] = flagText(queue.featuresEnabled);

    // The defaults are optional: without this record the call still succeeds and QueueDefaults is
    // not set.
    const LegacyDBRecord* ticket =
        gQueueIterator->getRecordByKey((queue.queueName + " **").c_str());
    if (ticket != nullptr) target["QueueDefaults"] = ticket->value;
    return true;
}
