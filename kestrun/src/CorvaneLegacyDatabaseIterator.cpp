/*
 * Walks the records of a CorvaneLegacyDatabase and finds one by key, by position or by a tagged
 * section inside its value. The database carries out each step and is handed this iterator, which
 * owns the walk position and a single record backed by its two buffers. A lookup by key begins the
 * walk again, so it scans linearly and loses the place of a walk in progress.
 */
#include <kestrun/CorvaneLegacyDatabaseIterator.h>

#include <cstring>

#include <kestrun/CorvaneLegacyDatabase.h>

CorvaneLegacyDatabaseIterator::CorvaneLegacyDatabaseIterator(CorvaneLegacyDatabase* database)
    : database(database), keyBuffer(KeyBufferSize, '\0'), valueBuffer(ValueBufferSize, '\0')
{
    // The record borrows the buffers' memory, so resizing either one later would leave these
    // pointers dangling.
    record.key = keyBuffer.data();
    record.value = valueBuffer.data();
}

void CorvaneLegacyDatabaseIterator::restartTraversal()
{
    walkPosition = database != nullptr ? database->getStartingDataOffset() : 0;
}

// Success returns the same record's address, so copy what you need before reading on.
LegacyDBRecord* CorvaneLegacyDatabaseIterator::getNextRecord(bool fromStart)
{
    if (fromStart) restartTraversal();
    if (database == nullptr || !database->getNextRecord(this)) return nullptr;
    return &record;
}

LegacyDBRecord* CorvaneLegacyDatabaseIterator::getRecordByKey(const char* key)
{
    if (key == nullptr) return nullptr;
    for (LegacyDBRecord* found = getNextRecord(true); found != nullptr;
         found = getNextRecord(false)) {
        if (std::strcmp(found->key, key) == 0) return found;
    }
    return nullptr;
}

LegacyDBRecord* CorvaneLegacyDatabaseIterator::getRecordN(int n)
{
    // Positions count from 1; zero or less returns the record as it stands, without reading.
    if (n <= 0) return &record;
    restartTraversal();
    for (int i = 0; i < n; ++i) {
        if (getNextRecord(false) == nullptr) return nullptr;
    }
    return &record;
}

bool CorvaneLegacyDatabaseIterator::getUnixModValue(const char* key, const char* tag,
                                                    std::string& out)
{
    if (key == nullptr || tag == nullptr) return false;
    const LegacyDBRecord* found = getRecordByKey(key);
    if (found == nullptr) return false;

    // For tag Duplex, a value of ".sppditem Duplex\nabc\n.eppditem" is cut down to "abc".
    out = found->value;
    const std::string marker = std::string(".sppditem ") + tag;
    const std::size_t start = out.find(marker);
    if (start == std::string::npos) {
        out.clear();
        return false;
    }
    out.erase(0, start + marker.size());
    if (!out.empty() && out.front() == '\n') out.erase(0, 1);
    const std::size_t end = out.find("\n.eppditem");
    if (end == std::string::npos) {
        out.clear();
        return false;
    }
    out.resize(end);
    return true;
}

void CorvaneLegacyDatabaseIterator::clearRecordContent()
{
    // The lengths bound the wipe, so they are reset only after it.
    std::memset(keyBuffer.data(), 0, record.keyLength);
    std::memset(valueBuffer.data(), 0, record.valueLength);
    record.totalLength = 0;
    record.keyLength = 0;
    record.valueLength = 0;
}
