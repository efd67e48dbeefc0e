/*
 * Keeps a key/value record file in memory: opening reads it into one byte image, an iterator
 * decodes records out of that image, and saving appends encoded bytes to it. A saved record
 * reaches the disk only when the image is serialized to a new file, which is renamed over the old
 * one and loaded again. Two layouts take this path: a transportable one with a 16-byte header
 * holding a count, and a platform one that starts with its first record. A scan decides whether
 * the image is whole, and saving depends on that. The locked append rereads the file first, so
 * processes sharing it keep each other's records.
 */
#include <kestrun/CorvaneLegacyDatabase.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ios>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <basekit/Logging.h>
#include <basekit/Utilities.h>
#include <kestrun/CorvaneLegacyDatabaseIterator.h>

namespace {

constexpr const char* kModule = "Database";
constexpr const char kMagic[] = "TZDBAA";
constexpr std::size_t kTypeMagicLength = 5;  // "TZDBA" decides the type
// The decimal count follows the six magic characters directly: "TZDBAA42" holds 42 from offset 6
// on.
constexpr std::size_t kCountOffset = 6;

// Lengths are stored high byte first whatever the machine's own order, so 0x01 0x0B reads as 267.
unsigned readU16(const unsigned char* p)
{
    return (static_cast<unsigned>(p[0]) << 8) | p[1];
}

// Keeps only the low 16 bits of value; saveRecord refuses larger totals beforehand, so no length
// is cut.
void writeU16(unsigned char* p, std::size_t value)
{
    p[0] = static_cast<unsigned char>(value >> 8);
    p[1] = static_cast<unsigned char>(value);
}

// Only five magic bytes are compared, so "TZDBAB" is transportable too. Other data of at least 16
// bytes passes as a platform file, since that layout has no mark of its own to test.
int classify(const unsigned char* first, std::size_t available)
{
    if (available < static_cast<std::size_t>(CorvaneLegacyDatabase::HeaderSize))
        return CorvaneLegacyDatabase::UnknownType;
    return std::memcmp(first, kMagic, kTypeMagicLength) == 0
               ? CorvaneLegacyDatabase::TransportableType
               : CorvaneLegacyDatabase::PlatformType;
}

// The count as atoi reads it, but never beyond the header's own bytes.
int parseHeaderCount(const unsigned char* header)
{
    // Ten header bytes plus a final zero, so strtol stops even when all ten are digits.
    char digits[CorvaneLegacyDatabase::HeaderSize - kCountOffset + 1] = {};
    std::memcpy(digits, header + kCountOffset, sizeof digits - 1);
    long value = std::strtol(digits, nullptr, 10);
    // Ten digits can exceed an int: 9999999999 becomes INT_MAX. A minus sign is read too, and a
    // negative count never matches what scan() finds.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// One write may take fewer bytes than asked, so the loop goes on from where the last one ended. On
// failure, part of the data may already be in the file.
bool writeAll(int fd, const unsigned char* data, std::size_t length)
{
    while (length > 0) {
        ssize_t written = ::write(fd, data, length);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

bool readAll(int fd, unsigned char* data, std::size_t length)
{
    while (length > 0) {
        ssize_t got = ::read(fd, data, length);
        if (got < 0 && errno == EINTR) continue;
        // A result of 0 is the end of the file. Reaching it early is a failure too, for instance
        // when the file shrank after its size was taken.
        if (got <= 0) return false;
        data += got;
        length -= static_cast<std::size_t>(got);
    }
    return true;
}

// Creates path exclusively (0600, no link followed). A leftover of an earlier failed rewrite
// at a "_new" name may be replaced: unlink removes a link itself, never its target.
int createExclusive(const std::string& path, bool replaceLeftover)
{
    constexpr int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(path.c_str(), flags, 0600);
    // Without replaceLeftover, as createDatabase calls it, an existing file is left untouched and
    // the call fails.
    if (fd < 0 && errno == EEXIST && replaceLeftover && ::unlink(path.c_str()) == 0)
        fd = ::open(path.c_str(), flags, 0600);
    return fd;
}

void logWithPath(int level, const char* text, const std::string& path)
{
    LogMessageBuffer = text;
    LogMessageBuffer += path;
    LogStringMessage(level, kModule, LogMessageBuffer);
}

// The new file of a rewrite, at the "_new" name. Another user's leftover there (a shared folder
// lets anyone add a file) cannot be removed and must not stop every later save: it is left alone,
// named in the log, and the rewrite goes through a name made for it alone (0600, exclusive).
int createRewriteFile(std::string& temporary)
{
    const int fd = createExclusive(temporary, true);
    struct stat leftover {};
    if (fd >= 0 || ::lstat(temporary.c_str(), &leftover) != 0 || leftover.st_uid == ::geteuid())
        return fd;
    logWithPath(2, "Leftover record file of another user left alone:  ", temporary);
    // mkostemp fills in the six X in place, so it needs a writable copy. The caller's name changes
    // only on success, because serializeDatabase renames or unlinks whatever name it finds there.
    std::string unique = temporary + ".XXXXXX";
    const int uniqueFd = ::mkostemp(unique.data(), O_CLOEXEC);
    if (uniqueFd >= 0) temporary = unique;
    return uniqueFd;
}

}  // namespace

CorvaneLegacyDatabase::CorvaneLegacyDatabase() = default;

// Releases only the descriptor: records saved but not serialized are lost with the object.
CorvaneLegacyDatabase::~CorvaneLegacyDatabase()
{
    closeDatabase();
}

// Writes a file of just a header, then loads it read-only. The name must not exist yet. On failure
// the database loaded before stays in place.
bool CorvaneLegacyDatabase::createDatabase(const char* path, int /*type*/)
{
    if (path == nullptr || *path == '\0') return false;
    // Whatever type is asked for, a new file gets the transportable header.
    const std::string target = path;
    const int fd = createExclusive(target, false);
    if (fd < 0) {
        logWithPath(2, "Couldn't create record file:  ", target);
        return false;
    }
    // assembleDatabaseHeader takes the count from the member, so it is 0 for the new file and then
    // put back: the database loaded so far stays valid until openDatabase succeeds.
    const int savedCount = recordCount;
    recordCount = 0;
    unsigned char header[HeaderSize];
    assembleDatabaseHeader(header);
    recordCount = savedCount;
    const bool written = writeAll(fd, header, sizeof header);
    // close can report a delayed write error, so it is checked even when all bytes were accepted.
    if (::close(fd) != 0 || !written) {
        ::unlink(target.c_str());
        logWithPath(2, "Couldn't write record file:  ", target);
        return false;
    }
    return openDatabase(target.c_str(), std::ios::in | std::ios::binary);
}

// Loads the whole file and replaces the current database only after every check has passed. A file
// shorter than the header still returns true, with UnknownType; traversal then yields nothing and
// saveRecord refuses.
bool CorvaneLegacyDatabase::openDatabase(const char* path, int mode)
{
    if (path == nullptr) return false;
    const std::string target = path;  // path may point into fileName

    const bool writable = (mode & std::ios::out) != 0;
    // Opened without waiting: a FIFO (or a device) named as the file would otherwise block the
    // open until some other program wrote to it.
    const int fd =
        ::open(target.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;

    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        logWithPath(2, "Refusing record file that is no regular file:  ", target);
        ::close(fd);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // Walk positions and codec lengths are ints, so INT_MAX bounds the image whatever limit is
    // set.
    if (info.st_size > INT_MAX ||
        (maxBytes_ > 0 && static_cast<std::size_t>(info.st_size) > maxBytes_)) {
        if (info.st_size > INT_MAX) {
            logWithPath(2, "Record file too large:  ", target);
        } else {
            logWithPath(
                2,
                ("Refusing record file larger than " + std::to_string(maxBytes_) + " bytes:  ")
                    .c_str(),
                target);
        }
        ::close(fd);
        return false;
    }
    // Read into an object of its own first: a refused file leaves this one as it was.
    CorvaneLegacyDatabase fresh;
    fresh.image.resize(static_cast<std::size_t>(info.st_size));
    if (!readAll(fd, fresh.image.data(), fresh.image.size())) {
        ::close(fd);
        return false;
    }
    // Name and type must be set before the record check below: scan() depends on the type, and
    // logDamage() prints the name.
    fresh.fileName = target;
    fresh.type = classify(fresh.image.data(), fresh.image.size());
    fresh.recordCount = fresh.type == TransportableType ? parseHeaderCount(fresh.image.data()) : 0;
    // A record limit forces the scan now, and its results move over with the image. Without a
    // limit the scan is left to the first call that needs it.
    if (maxRecords_ > 0 && fresh.readableRecords() > maxRecords_) {
        logWithPath(
            2,
            ("Refusing record file of more than " + std::to_string(maxRecords_) + " records:  ")
                .c_str(),
            target);
        ::close(fd);
        return false;
    }

    // Must come before the member takes the new descriptor, or the old one would stay open for
    // good.
    closeDatabase();
    fileDescriptor = fd;
    openMode = mode;
    fileName = target;
    image = std::move(fresh.image);
    type = fresh.type;
    recordCount = fresh.recordCount;
    readable_ = fresh.readable_;
    whole_ = fresh.whole_;
    if (type == UnknownType)
        logWithPath(2, "Record file shorter than its 16-byte header:  ", fileName);
    return true;
}

// Zero turns a limit off, and a negative record limit counts as zero. The limits apply to later
// opens and saves; an image already loaded is not checked again here.
void CorvaneLegacyDatabase::setLimits(std::size_t maxBytes, int maxRecords)
{
    maxBytes_ = maxBytes;
    maxRecords_ = std::max(maxRecords, 0);
}

// True only if the data decodes to its end with no record skipped and, in a transportable file,
// the header's count agrees. A negative readable_ means that the scan has not run yet.
bool CorvaneLegacyDatabase::readsToEnd()
{
    if (readable_ < 0) scan();
    return whole_;
}

int CorvaneLegacyDatabase::readableRecords()
{
    if (readable_ < 0) scan();
    return readable_;
}

// Walks with an iterator of its own, so a caller's traversal keeps its place. The loop ends
// because each reader that does not stop moves next on by at least its length fields.
void CorvaneLegacyDatabase::scan()
{
    // Set before the early return, so an image of unknown type counts as scanned, with no records
    // and not whole.
    readable_ = 0;
    whole_ = false;
    const int start = getStartingDataOffset();
    if (start < 0 || image.size() < static_cast<std::size_t>(start)) return;
    CorvaneLegacyDatabaseIterator iterator(this);
    bool clean = true;
    for (std::size_t position = static_cast<std::size_t>(start); position < image.size();) {
        std::size_t next = position;
        const Step step = type == TransportableType
                              ? readTransportableRecord(iterator, position, next)
                              : readPlatformRecord(iterator, position, next);
        if (step == Step::Stop) {
            clean = false;
            break;
        }
        if (step == Step::Skip) {
            clean = false;
        } else {
            ++readable_;
        }
        iterator.clearRecordContent();
        position = next;
    }
    // A header count of 3 over two good records is logged at offset 0 and makes the file not
    // whole. After a stop or skip the counts are not compared, as that damage is already logged.
    if (clean && type == TransportableType && readable_ != recordCount) {
        logDamage(("the header counts " + std::to_string(recordCount) + " records, " +
                   std::to_string(readable_) + " were read")
                      .c_str(),
                  0);
        clean = false;
    }
    whole_ = clean;
}

// Keeps image, fileName and openMode, so records can still be traversed and reopenDatabase knows
// what to open. The -1 lets a second call do nothing.
void CorvaneLegacyDatabase::closeDatabase()
{
    if (fileDescriptor >= 0) {
        ::close(fileDescriptor);
        fileDescriptor = -1;
    }
}

// Rereads the disk, which drops records saved but not serialized. If that fails, the old image
// stays, without a descriptor.
bool CorvaneLegacyDatabase::reopenDatabase()
{
    closeDatabase();
    const std::string path = fileName;
    return openDatabase(path.c_str(), openMode);
}

bool CorvaneLegacyDatabase::saveRecord(void* record)
{
    return saveRecord(static_cast<LegacyDBRecord*>(record));
}

// Appends to the image only; serializeDatabase must follow to store the record. All checks come
// before the resize, so a refusal leaves the image unchanged. The caller's totalLength need only
// be nonzero, as the stored total is computed here.
bool CorvaneLegacyDatabase::saveRecord(LegacyDBRecord* record)
{
    if (record == nullptr || record->totalLength == 0 || record->keyLength == 0) return false;
    if (type != PlatformType && type != TransportableType) {
        // Reporting success here would let the caller believe the record is kept.
        LogMessage(2, kModule, "Refusing record: no record file loaded");
        return false;
    }
    if (record->key == nullptr || (record->valueLength > 0 && record->value == nullptr)) {
        LogMessage(2, kModule, "Refusing record without key or value data");
        return false;
    }

    const std::size_t keyLength = record->keyLength;
    const std::size_t valueLength = record->valueLength;
    // The 3 is two bytes of key size plus the key's NUL. Key "abc" with 5 value bytes gives 11,
    // and the length field in front makes 13 bytes in the file.
    const std::size_t total = keyLength + valueLength + 3;
    if (total > MaxRecordTotal) {
        LogMessage(2, kModule, "Refusing record larger than 65535 bytes");
        return false;
    }
    // The NUL has to fit the reader's key buffer too; a longer key would be stored and then
    // skipped at every read.
    if (keyLength + 1 > CorvaneLegacyDatabaseIterator::KeyBufferSize) {
        LogMessage(2, kModule, "Refusing record whose key is longer than 4095 bytes");
        return false;
    }
    if (image.size() + total + 2 > static_cast<std::size_t>(INT_MAX) ||
        (maxBytes_ > 0 && image.size() + total + 2 > maxBytes_)) {
        logWithPath(2, "Refusing record: the record file would grow past its limit:  ", fileName);
        return false;
    }
    // This call also makes sure the scan has run, which the test of readable_ below relies on.
    if (!readsToEnd()) {
        // Readers stop at the damage: the record would be stored where nobody reads it.
        logWithPath(2, "Refusing record: the record file is damaged:  ", fileName);
        return false;
    }
    if (maxRecords_ > 0 && readable_ >= maxRecords_) {
        logWithPath(2,
                    ("Refusing record: the record file holds its limit of " +
                     std::to_string(maxRecords_) + " records:  ")
                        .c_str(),
                    fileName);
        return false;
    }

    // Key block in plain form: the key text and its NUL. Bytes after an early NUL in the
    // caller's key are never read.
    std::vector<unsigned char> keyBlock(keyLength + 1, 0);
    std::memcpy(keyBlock.data(), record->key, strnlen(record->key, keyLength));

    const std::size_t start = image.size();
    image.resize(start + total + 2);
    // Taken after the resize, which may move the image in memory.
    unsigned char* out = image.data() + start;
    const auto* value = reinterpret_cast<const unsigned char*>(record->value);

    if (type == PlatformType) {
        writeU16(out, total);
        // Key size, key and value form one encoded chain in this layout, so they are put together
        // first. The transportable branch leaves the key size plain and encodes key and value as
        // separate chains.
        std::vector<unsigned char> block(total);
        writeU16(block.data(), keyLength + 1);
        std::memcpy(block.data() + 2, keyBlock.data(), keyBlock.size());
        if (valueLength > 0) std::memcpy(block.data() + 2 + keyBlock.size(), value, valueLength);
        encryptPlatformSpecificData(out + 2, block.data(), static_cast<int>(block.size()));
    } else {
        writeU16(out, total);
        writeU16(out + 2, keyLength + 1);
        encryptTransportableData(out + 4, keyBlock.data(), static_cast<int>(keyBlock.size()));
        if (valueLength > 0)
            encryptTransportableData(out + 4 + keyBlock.size(), value,
                                     static_cast<int>(valueLength));
        ++recordCount;  // below INT_MAX: the image read to its end with as many records
    }
    // Keeps the scan result true for the longer image, so a series of saves needs no new scan.
    ++readable_;
    return true;
}

// Writes a complete new file beside the old one and renames it into place, so a reader opening the
// name gets either the old content or the new. The result is then loaded with the same open mode.
bool CorvaneLegacyDatabase::serializeDatabase()
{
    if (type != PlatformType && type != TransportableType) return false;
    if (fileName.empty() || (type == TransportableType && image.size() < HeaderSize)) return false;

    std::string temporary = fileName + "_new";
    const int fd = createRewriteFile(temporary);
    if (fd < 0) {
        logWithPath(2, "Couldn't create record file:  ", temporary);
        return false;
    }

    bool written;
    if (type == PlatformType) {
        written = writeAll(fd, image.data(), image.size());
    } else {
        // Built anew from recordCount, because the header bytes in image still hold the count from
        // loading.
        unsigned char header[HeaderSize];
        assembleDatabaseHeader(header);
        written = writeAll(fd, header, sizeof header) &&
                  writeAll(fd, image.data() + HeaderSize, image.size() - HeaderSize);
    }
    // The data must be on disk before the rename, or a crash could leave the real name on an
    // incomplete file.
    written = written && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written) {
        ::unlink(temporary.c_str());
        logWithPath(2, "Couldn't write record file:  ", temporary);
        return false;
    }

    closeDatabase();
    // If this fails, the image still holds its records but the descriptor is already closed.
    if (::rename(temporary.c_str(), fileName.c_str()) != 0) {
        ::unlink(temporary.c_str());
        logWithPath(2, "Couldn't replace record file:  ", fileName);
        return false;
    }
    const std::string path = fileName;
    return openDatabase(path.c_str(), openMode);
}

// Returns a descriptor that holds an exclusive lock, or -1. The caller must close it, which
// releases the lock. The call blocks while another process holds the lock.
int CorvaneLegacyDatabase::lockRecordFile(const std::string& path)
{
    if (path.empty()) return -1;
    // A writer renames a new file over the old one while it holds the lock; whoever waited on
    // the old file must lock the new one instead. The tries are bounded for a file that keeps
    // being replaced.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return -1;
        int locked;
        do {
            locked = ::flock(fd, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        struct stat held {
        }, current{};
        // Device and inode together show whether the name still leads to the locked file. On a
        // mismatch the next attempt opens the name again; a failed flock gives up at once.
        if (locked == 0 && ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &current) == 0 &&
            held.st_dev == current.st_dev && held.st_ino == current.st_ino) {
            return fd;
        }
        ::close(fd);
        if (locked != 0) return -1;
    }
    return -1;
}

// The reread under the lock picks up records that others added since the last load. It also drops
// records in this object that were never serialized.
bool CorvaneLegacyDatabase::appendRecordLocked(LegacyDBRecord* record)
{
    if (fileName.empty()) {
        LogMessage(2, kModule, "Refusing record: no record file loaded");
        return false;
    }
    const std::string path = fileName;
    const int lock = lockRecordFile(path);
    if (lock < 0) {
        logWithPath(2, "Couldn't lock record file:  ", path);
        return false;
    }
    bool saved = false;
    if (!openDatabase(path.c_str(), openMode)) {
        logWithPath(2, "Couldn't read record file again:  ", path);
    } else {
        // The lock has its own descriptor, so closing and reopening the database in
        // serializeDatabase does not release it. Those waiting get it only after the rename, and
        // then find that their file was replaced.
        saved = saveRecord(record) && serializeDatabase();
    }
    ::close(lock);
    return saved;
}

// Gives the header's count plus the records saved since, without a scan, so it can differ from
// readableRecords in a damaged file. A platform file stores no count and gives 0. With an empty
// image, count is left untouched.
bool CorvaneLegacyDatabase::getNumberOfRecords(int& count)
{
    if (image.empty()) return false;
    count = recordCount;
    return true;
}

// The iterator comes from new and is not kept here, so the caller has to delete it.
CorvaneLegacyDatabaseIterator* CorvaneLegacyDatabase::beginTraversal()
{
    auto* iterator = new CorvaneLegacyDatabaseIterator(this);
    iterator->restartTraversal();
    return iterator;
}

// The platform layout has no header, so its records begin at 0; -1 tells callers that there is
// nothing to walk.
int CorvaneLegacyDatabase::getStartingDataOffset()
{
    switch (type) {
        case PlatformType:
            return 0;
        case TransportableType:
            return HeaderSize;
        default:
            return -1;
    }
}

bool CorvaneLegacyDatabase::deleteRecord(const char*)
{
    return false;
}

bool CorvaneLegacyDatabase::copyRecord(const char*)
{
    return false;
}

// Reads just the first 16 bytes and leaves the loaded database alone. A missing or shorter file is
// UnknownType.
int CorvaneLegacyDatabase::determineDatabaseType(const char* path)
{
    if (path == nullptr) return UnknownType;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return UnknownType;
    unsigned char first[HeaderSize];
    const bool complete = readAll(fd, first, sizeof first);
    ::close(fd);
    return complete ? classify(first, sizeof first) : UnknownType;
}

void CorvaneLegacyDatabase::assembleDatabaseHeader(unsigned char* header)
{
    char text[32];
    // For a count of 42 the text is 8 long: the NUL goes to offset 8 and filler to 9 through 15.
    // The NUL keeps parseHeaderCount from reading filler as digits.
    int length = std::snprintf(text, sizeof text, "TZDBAA%li", static_cast<long>(recordCount));
    length = std::min(std::max(length, 0), HeaderSize - 1);
    std::memcpy(header, text, static_cast<std::size_t>(length));
    header[length] = '\0';
    for (int i = length + 1; i < HeaderSize; ++i)
        header[i] = static_cast<unsigned char>(std::rand());
}

void CorvaneLegacyDatabase::logDamage(const char* problem, std::size_t position) const
{
    LogMessageBuffer = "Damaged record file ";
    LogMessageBuffer += fileName;
    LogMessageBuffer += " at offset ";
    LogMessageBuffer += std::to_string(position);
    LogMessageBuffer += ":  ";
    LogMessageBuffer += problem;
    LogStringMessage(2, kModule, LogMessageBuffer);
}

// Skipped records are passed over within one call, so false means the end or damage that stops the
// walk. The iterator holds an offset and not a pointer, so it survives saveRecord growing the
// image.
bool CorvaneLegacyDatabase::getNextRecord(CorvaneLegacyDatabaseIterator* iterator)
{
    if (iterator == nullptr || image.empty()) return false;
    iterator->clearRecordContent();
    const int start = getStartingDataOffset();
    if (start < 0) return false;

    // A fresh iterator stands at 0, which in a transportable file is the header.
    std::size_t position = static_cast<std::size_t>(std::max(iterator->walkPosition, start));
    while (position < image.size()) {
        std::size_t next = position;
        const Step step = type == TransportableType
                              ? readTransportableRecord(*iterator, position, next)
                              : readPlatformRecord(*iterator, position, next);
        if (step == Step::Stop) return false;
        // Not reached on a stop, so another call meets the same damage and returns false again.
        iterator->walkPosition = static_cast<int>(next);
        if (step == Step::Record) return true;
        position = next;
    }
    return false;
}

// Stop means that the lengths cannot be relied on, so the next record cannot be found. Skip means
// that they fit the file but the key is unusable, so only this record is lost.
CorvaneLegacyDatabase::Step CorvaneLegacyDatabase::readTransportableRecord(
    CorvaneLegacyDatabaseIterator& iterator, std::size_t position, std::size_t& next)
{
    const std::size_t available = image.size() - position;
    if (available < 4) {
        logDamage("truncated record header", position);
        return Step::Stop;
    }
    const unsigned char* at = image.data() + position;
    const std::size_t total = readU16(at);
    const std::size_t keySize = readU16(at + 2);
    // Must precede the unsigned subtraction below, which would otherwise wrap to a huge value
    // length.
    if (total < keySize + 2) {
        logDamage("record length shorter than its key", position);
        return Step::Stop;
    }
    const std::size_t valueLength = total - keySize - 2;
    if (4 + keySize + valueLength > available) {
        logDamage("record runs past the end of the file", position);
        return Step::Stop;
    }
    // With total 11 and key size 4 the value has 5 bytes, and the next record starts 13 bytes on.
    next = position + 4 + keySize + valueLength;

    if (keySize > CorvaneLegacyDatabaseIterator::KeyBufferSize) {
        logDamage("record key too long, record skipped", position);
        return Step::Skip;
    }
    char* key = iterator.keyBuffer.data();
    if (keySize > 0)
        decryptTransportableData(reinterpret_cast<unsigned char*>(key), at + 4,
                                 static_cast<int>(keySize));
    // Tested before the value is decoded. The key bytes are wiped so that a rejected key does not
    // stay in the iterator's buffer.
    if (keySize == 0 || key[keySize - 1] != '\0') {
        std::memset(key, 0, keySize);
        logDamage("record key without its NUL, record skipped", position);
        return Step::Skip;
    }
    if (valueLength > 0)
        decryptTransportableData(reinterpret_cast<unsigned char*>(iterator.valueBuffer.data()),
                                 at + 4 + keySize, static_cast<int>(valueLength));
    iterator.record.totalLength = static_cast<std::uint16_t>(total);
    // Counts the NUL, so "abc" gives 4, whereas saveRecord takes a keyLength without it and adds 1
    // itself.
    iterator.record.keyLength = static_cast<std::uint16_t>(keySize);
    iterator.record.valueLength = static_cast<std::uint16_t>(valueLength);
    return Step::Record;
}

CorvaneLegacyDatabase::Step CorvaneLegacyDatabase::readPlatformRecord(
    CorvaneLegacyDatabaseIterator& iterator, std::size_t position, std::size_t& next)
{
    const std::size_t available = image.size() - position;
    if (available < 2) {
        logDamage("truncated record header", position);
        return Step::Stop;
    }
    const std::size_t length = readU16(image.data() + position);
    if (2 + length > available) {
        logDamage("record runs past the end of the file", position);
        return Step::Stop;
    }
    next = position + 2 + length;

    // Plain block: key size (unused by readers), the key text, a NUL, the value.
    std::vector<unsigned char> block(length);
    if (length > 0)
        decryptPlatformSpecificData(block.data(), image.data() + position + 2,
                                    static_cast<int>(length));
    // The two leading bytes hold the key size, so a block needs more than 2 bytes to have a key at
    // all. The search also keeps length - 2 from wrapping.
    const void* nul = length > 2 ? std::memchr(block.data() + 2, 0, length - 2) : nullptr;
    if (nul == nullptr) {
        logDamage("record key without its NUL, record skipped", position);
        return Step::Skip;
    }
    // For "abc" and 5 value bytes the block is 11 long: the NUL is at offset 5, the key takes 4
    // bytes with it, and 11 - 4 - 2 leaves 5.
    const std::size_t keyLength = static_cast<const unsigned char*>(nul) - (block.data() + 2) + 1;
    if (keyLength > CorvaneLegacyDatabaseIterator::KeyBufferSize) {
        logDamage("record key too long, record skipped", position);
        return Step::Skip;
    }
    const std::size_t valueLength = length - keyLength - 2;
    std::memcpy(iterator.keyBuffer.data(), block.data() + 2, keyLength);
    std::memcpy(iterator.valueBuffer.data(), block.data() + 2 + keyLength, valueLength);
    iterator.record.totalLength = static_cast<std::uint16_t>(length);
    iterator.record.keyLength = static_cast<std::uint16_t>(keyLength);
    iterator.record.valueLength = static_cast<std::uint16_t>(valueLength);
    return Step::Record;
}

// Splits NUL-terminated text at spaces into four names, a type number and four flags. The result
// is one static object that the next call overwrites, so callers must copy what they keep.
LegacyQueueRecord* CorvaneLegacyDatabase::parseLegacyQueueRecord(const char* value)
{
    static LegacyQueueRecord record;
    record = LegacyQueueRecord{};
    if (value == nullptr) return &record;

    std::string* texts[] = {&record.queueName, &record.transmitQueue, &record.lpdQueue,
                            &record.model};
    bool* flags[] = {&record.customBanner, &record.uiEnabled, &record.featuresEnabled,
                     &record.spareFlag};
    std::string_view rest = value;
    // "q1 tq lpd m 2 0 1" sets the type to 2, customBanner to false and uiEnabled to true; fields
    // past the end keep their defaults. Runs of spaces count as one, so an empty field cannot be
    // expressed.
    for (int field = 0; field < 9; ++field) {
        const std::size_t begin = rest.find_first_not_of(' ');
        if (begin == std::string_view::npos) break;
        rest.remove_prefix(begin);
        const std::string token(rest.substr(0, rest.find(' ')));
        rest.remove_prefix(token.size());
        if (field < 4) {
            *texts[field] = token;
        } else if (field == 4) {
            record.queueType = kest::ToInt(token.c_str());
        } else {
            *flags[field - 5] = kest::ToInt(token.c_str()) != 0;
        }
    }
    return &record;
}

// Returns a static object that the next successful call changes, or null when the value is too
// short for its 4-byte number.
LegactXmitQueueRecord* CorvaneLegacyDatabase::parseLegacyXmitRecord(const char* value,
                                                                    std::size_t valueLength,
                                                                    int queueType)
{
    static LegactXmitQueueRecord record;
    if (value == nullptr || valueLength < 4) return nullptr;

    // Copied bytewise in the machine's own byte order, as value need not be aligned. The text
    // behind it may lack a NUL, so strnlen bounds it by valueLength.
    std::memcpy(&record.number, value, 4);
    std::string_view text(value + 4, strnlen(value + 4, valueLength - 4));
    std::string tokens[2];
    for (std::string& token : tokens) {
        const std::size_t begin = text.find_first_not_of(' ');
        if (begin == std::string_view::npos) break;
        text.remove_prefix(begin);
        token = std::string(text.substr(0, text.find(' ')));
        text.remove_prefix(token.size());
    }
    // Only the field of this queue type is refilled; the other keeps its earlier value.
    (queueType == 2 ? record.device : record.ipAddress) = tokens[0];
    record.furtherToken = tokens[1];
    return &record;
}

// Each byte is XORed with its plain successor and the last is stored as is: 1, 2, 3 becomes 3, 1,
// 3. Going upwards reads in[i + 1] before it could be overwritten, so out may equal in.
bool CorvaneLegacyDatabase::encryptTransportableData(unsigned char* out, const unsigned char* in,
                                                     int length)
{
    if (length < 1 || out == nullptr || in == nullptr) return false;
    for (int i = 0; i < length - 1; ++i) out[i] = in[i] ^ in[i + 1];
    out[length - 1] = in[length - 1];
    return true;
}

bool CorvaneLegacyDatabase::decryptTransportableData(unsigned char* out, const unsigned char* in,
                                                     int length)
{
    if (length < 1 || out == nullptr || in == nullptr) return false;
    out[length - 1] = in[length - 1];
    // Has to run backwards, because each plain byte depends on the one after it: from 3, 1, 3 the
    // last 3 gives 3 ^ 1 = 2, then 2 ^ 3 = 1.
    for (int i = length - 1; i >= 1; --i) out[i - 1] = out[i] ^ in[i - 1];
    return true;
}

bool CorvaneLegacyDatabase::encryptPlatformSpecificData(unsigned char* out, const unsigned char* in,
                                                        int length)
{
    return encryptTransportableData(out, in, length);
}

bool CorvaneLegacyDatabase::decryptPlatformSpecificData(unsigned char* out, const unsigned char* in,
                                                        int length)
{
    return decryptTransportableData(out, in, length);
}

// C linkage gives the factory an unmangled name to look up. The caller owns the object and must
// delete it.
extern "C" CorvaneLegacyDatabase* CreateCorvaneLegacyDatabase()
{
    return new CorvaneLegacyDatabase();
}

extern "C" CorvaneLegacyDatabaseIterator* CreateCorvaneLegacyDatabaseIterator(
    CorvaneLegacyDatabase* database)
{
    return new CorvaneLegacyDatabaseIterator(database);
}
