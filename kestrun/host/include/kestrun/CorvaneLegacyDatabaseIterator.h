#pragma once

#include <string>
#include <vector>

#include <kestrun/LegacyDBRecord.h>

class CorvaneLegacyDatabase;

// A cursor over one CorvaneLegacyDatabase with one record buffer. Each step reads the
// database's current image; a returned record lives until the next call on the iterator.
class CorvaneLegacyDatabaseIterator {
  public:
    // A stored key, its NUL included, must fit this buffer.
    static constexpr std::size_t KeyBufferSize = 4096;
    static constexpr std::size_t ValueBufferSize = 65536;

    explicit CorvaneLegacyDatabaseIterator(CorvaneLegacyDatabase* database);
    CorvaneLegacyDatabaseIterator(const CorvaneLegacyDatabaseIterator&) = delete;
    CorvaneLegacyDatabaseIterator& operator=(const CorvaneLegacyDatabaseIterator&) = delete;

    // Walk position := the database's starting data offset.
    void restartTraversal();
    // The next record, or null at the end; with fromStart true it restarts first.
    LegacyDBRecord* getNextRecord(bool fromStart);
    // The first record from the start whose key equals key (strcmp), or null.
    LegacyDBRecord* getRecordByKey(const char* key);
    // The n-th record counted from 1, or null when there are fewer; n = 0 gives the current
    // record without reading.
    LegacyDBRecord* getRecordN(int n);
    // The part of the key's value between the line ".sppditem <tag>" and the line ".eppditem".
    bool getUnixModValue(const char* key, const char* tag, std::string& out);

    LegacyDBRecord* getCurrentRecord() { return &record; }
    int getCurWalkPosition() const { return walkPosition; }
    void setCurWalkPosition(int position) { walkPosition = position; }
    // Zeroes the previous record's key and value bytes and its three lengths.
    void clearRecordContent();

  private:
    friend class CorvaneLegacyDatabase;

    CorvaneLegacyDatabase* database;
    LegacyDBRecord record;
    std::vector<char> keyBuffer;
    std::vector<char> valueBuffer;
    int walkPosition = 0;
};
