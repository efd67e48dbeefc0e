#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <kestrun/LegacyDBRecord.h>

class CorvaneLegacyDatabaseIterator;

// The legacy record file: key/value records held whole in memory, appended to in memory and
// written back by rewriting the whole file through "<path>_new" and a rename. Key and value
// bytes are scrambled with a keyless chained XOR.
//
// File types: 0 unknown (missing or shorter than 16 bytes), 1 platform (records from offset
// 0), 2 transportable (16-byte "TZDBAA<count>" header, records from offset 16). All 16-bit
// fields are big-endian.
//
// The main program exports this class; plugins reach it through CreateCorvaneLegacyDatabase.
class CorvaneLegacyDatabase {
  public:
    enum : int { UnknownType = 0, PlatformType = 1, TransportableType = 2 };
    static constexpr int HeaderSize = 16;
    // key length + value length + 3 must fit the 16-bit total field.
    static constexpr std::size_t MaxRecordTotal = 65535;

    CorvaneLegacyDatabase();
    ~CorvaneLegacyDatabase();
    CorvaneLegacyDatabase(const CorvaneLegacyDatabase&) = delete;
    CorvaneLegacyDatabase& operator=(const CorvaneLegacyDatabase&) = delete;

    // Creates a new file (mode 0600, never over an existing file or link) holding an empty
    // transportable header, whatever type is asked for, then opens it for reading.
    bool createDatabase(const char* path, int type);
    // Opens an existing file and reads it whole. mode: std::ios_base::openmode bits, e.g.
    // std::ios::in | std::ios::binary; with std::ios::out the file is held open for writing as
    // well, so a file that is not writable fails. Never creates or truncates. On failure the
    // object keeps its previous state and returns false.
    bool openDatabase(const char* path, int mode);
    // Limits for files of outside origin (phonebooks): from then on openDatabase and
    // reopenDatabase refuse, logged, a file of more bytes or records, and saveRecord a record
    // that would pass either. 0 means no limit (the default).
    void setLimits(std::size_t maxBytes, int maxRecords);
    // Whether the records, read one after the other, cover the image to its last byte (and, in
    // a transportable file, are as many as its header counts). A file that does not is damaged:
    // saveRecord refuses to add to it, since a reader would stop before the new record, and
    // whoever rewrites a file from its records must not rewrite it, since the unreadable ones
    // would be lost.
    bool readsToEnd();
    // The number of records a walk reads (up to the first damage).
    int readableRecords();

    // Closes the stream; the image stays, so iterators can still walk it.
    void closeDatabase();
    bool reopenDatabase();

    // Appends the record to the memory image; the file changes on serializeDatabase. False,
    // logged, for a damaged image (readsToEnd) or past the limits.
    bool saveRecord(LegacyDBRecord* record);
    bool saveRecord(void* record);
    // Rewrites the file from the image and reads it back. On failure the file is unchanged.
    bool serializeDatabase();
    // Adds one record to the file as it is now, not as this object last read it: under the
    // file's lock it reads the file again, appends the record and rewrites the file, and lets
    // the lock go only after the rename, so records other writers added meanwhile are kept.
    // False (logged, file unchanged) when the file cannot be locked or read again, or when
    // saveRecord refuses the record.
    bool appendRecordLocked(LegacyDBRecord* record);

    // Takes the exclusive lock every writer of the record file at path holds while it reads,
    // changes and replaces the file (flock on the file itself; when the file was replaced while
    // waiting, the lock is taken again on the new one). Returns the descriptor that holds the
    // lock (closing it lets go), or -1 when the file cannot be opened or locked.
    static int lockRecordFile(const std::string& path);

    // False when the image is empty; the count is meaningful for transportable files only.
    bool getNumberOfRecords(int& count);
    // A new iterator at the first record; the caller owns it.
    CorvaneLegacyDatabaseIterator* beginTraversal();
    // Reads the record at the iterator's walk position into its record and advances.
    bool getNextRecord(CorvaneLegacyDatabaseIterator* iterator);
    // 0 for platform files, 16 for transportable files, -1 otherwise.
    int getStartingDataOffset();

    // Not supported by the format: both change nothing and return false.
    bool deleteRecord(const char* key);
    bool copyRecord(const char* key);

    int determineDatabaseType(const char* path);
    // Writes "TZDBAA", the record count in decimal, a NUL and random filler into 16 bytes.
    void assembleDatabaseHeader(unsigned char* header);

    // Splits a queue record's value at blanks into the process-wide queue record.
    static LegacyQueueRecord* parseLegacyQueueRecord(const char* value);
    // Fills the process-wide transmit record from a value of valueLength bytes; null when the
    // value is shorter than its 4-byte number.
    static LegactXmitQueueRecord* parseLegacyXmitRecord(const char* value, std::size_t valueLength,
                                                        int queueType);

    // The chained-XOR scrambling; false for a length below 1.
    static bool encryptTransportableData(unsigned char* out, const unsigned char* in, int length);
    static bool decryptTransportableData(unsigned char* out, const unsigned char* in, int length);
    static bool encryptPlatformSpecificData(unsigned char* out, const unsigned char* in,
                                            int length);
    static bool decryptPlatformSpecificData(unsigned char* out, const unsigned char* in,
                                            int length);

    int getDatabaseType() const { return type; }
    const std::string& getFileName() const { return fileName; }

  private:
    enum class Step { Record, Skip, Stop };
    Step readTransportableRecord(CorvaneLegacyDatabaseIterator& iterator, std::size_t position,
                                 std::size_t& next);
    Step readPlatformRecord(CorvaneLegacyDatabaseIterator& iterator, std::size_t position,
                            std::size_t& next);
    void logDamage(const char* problem, std::size_t position) const;
    // Walks the image once: the records read and whether they reached its end cleanly.
    void scan();

    // -1 until scan() ran on the current image.
    int readable_ = -1;
    bool whole_ = false;
    std::size_t maxBytes_ = 0;
    int maxRecords_ = 0;

    std::vector<unsigned char> image;
    int fileDescriptor = -1;  // the open database file
    std::string fileName;
    int openMode = 0;
    int recordCount = 0;
    int type = UnknownType;
};

extern "C" {
// Factories with plain names, found by plugins at run time. The caller owns the objects.
CorvaneLegacyDatabase* CreateCorvaneLegacyDatabase();
CorvaneLegacyDatabaseIterator* CreateCorvaneLegacyDatabaseIterator(CorvaneLegacyDatabase* database);
}
