#include <dbkit/EncryptedDB.h>

#include <sqlite3.h>
#include <strings.h>
#include <sys/random.h>

#include <algorithm>
#include <cstring>

#include <basekit/Blowfish.h>
#include <basekit/ByteArray.h>
#include <basekit/Logging.h>
#include <basekit/Settings.h>

namespace kest {
const std::string& DriverDatabaseKeyHex()
{
    return Setting("DriverDatabaseKey", kDefaultDriverDatabaseKey);
}
}  // namespace kest

namespace {

constexpr const char* kModule = "EncryptedDB";
constexpr std::size_t kKeySize = 24;
constexpr std::size_t kBlock = 8;
constexpr std::size_t kHeader = 8;  // length and check sum before the text

// Every database carries one value encrypted under its key, so that a wrong key is told apart
// from a missing row.
constexpr const char* kCheckTable = "DatabaseKeyCheck";
constexpr const char* kCheckColumn = "KeyCheck";
constexpr const char* kCheckText = "kestrun driver database";

void logError(const std::string& text)
{
    std::string message = text;
    LogStringMessage(2, kModule, message);
}

bool isIdentifier(const std::string& name)
{
    if (name.empty() || name.size() > 128) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
    }
    return true;
}

// SQLite's names of a row's id: a column of one of these names would hide it, and lookups go
// by row id.
bool isRowIdName(const std::string& name)
{
    for (const char* rowid : {"rowid", "oid", "_rowid_"}) {
        if (strcasecmp(name.c_str(), rowid) == 0) return true;
    }
    return false;
}

std::string quoted(const std::string& identifier)
{
    return '"' + identifier + '"';
}

std::string bytesOf(const ByteArray& array)
{
    return std::string(reinterpret_cast<const char*>(array.data()),
                       static_cast<std::size_t>(array.size()));
}

struct StatementFree {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFree>;

Blowfish::Word loadWord(const unsigned char* bytes)
{
    return (Blowfish::Word{bytes[0]} << 24) | (Blowfish::Word{bytes[1]} << 16) |
           (Blowfish::Word{bytes[2]} << 8) | Blowfish::Word{bytes[3]};
}

void storeWord(Blowfish::Word word, unsigned char* bytes)
{
    bytes[0] = static_cast<unsigned char>(word >> 24);
    bytes[1] = static_cast<unsigned char>(word >> 16);
    bytes[2] = static_cast<unsigned char>(word >> 8);
    bytes[3] = static_cast<unsigned char>(word);
}

// 32-bit FNV-1a.
constexpr Blowfish::Word kFnvBasis = 2166136261u;
constexpr Blowfish::Word kFnvPrime = 16777619u;

Blowfish::Word checkSum(const char* data, std::size_t size)
{
    Blowfish::Word hash = kFnvBasis;
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ static_cast<unsigned char>(data[i])) * kFnvPrime;
    }
    return hash;
}

// Opens one sealed value fed to it in whole blocks, in order: CBC over the 8-byte random start,
// then the length and check sum, the text, and zero padding (layout in README.md). The text goes
// straight to its place, so a value of any size is decrypted without a copy of the whole.
class ValueOpener {
  public:
    ValueOpener(const Blowfish& cipher, std::size_t size) : cipher(cipher), size(size)
    {
        sound = size >= 2 * kBlock && size % kBlock == 0;
    }

    // False once the value shows itself damaged; `count` is a multiple of the block size.
    bool feed(const unsigned char* data, std::size_t count)
    {
        std::size_t i = 0;
        while (sound && i + kBlock <= count) {
            // Blocks that hold text only take the short road: the text's offset of the block at
            // `at` is at - 2 * kBlock (after the random start and the header).
            if (at < 2 * kBlock || at - 2 * kBlock + kBlock > text.size()) {
                block(data + i);
                i += kBlock;
                continue;
            }
            const std::size_t offset = at - 2 * kBlock;
            const std::size_t whole =
                std::min((text.size() - offset) / kBlock, (count - i) / kBlock);
            textBlocks(data + i, whole, reinterpret_cast<unsigned char*>(text.data()) + offset);
            i += whole * kBlock;
        }
        return sound;
    }

    // plain := the text, when every block came and the value is sound.
    bool finish(std::string& plain)
    {
        if (!sound || at != size || sum != expectedSum) return false;
        plain = std::move(text);
        return true;
    }

  private:
    // Deciphers one block in CBC mode: the cipher's block, then the one before it added.
    void open(const unsigned char* sealed, Blowfish::Word& left, Blowfish::Word& right)
    {
        const Blowfish::Word nextLeft = loadWord(sealed), nextRight = loadWord(sealed + 4);
        left = nextLeft;
        right = nextRight;
        cipher.BF_De(&left, &right);
        left ^= previousLeft;
        right ^= previousRight;
        previousLeft = nextLeft;
        previousRight = nextRight;
        at += kBlock;
    }

    void add(unsigned char byte) { sum = (sum ^ byte) * kFnvPrime; }

    void textBlocks(const unsigned char* sealed, std::size_t count, unsigned char* out)
    {
        for (std::size_t n = 0; n < count; ++n, sealed += kBlock, out += kBlock) {
            Blowfish::Word left, right;
            open(sealed, left, right);
            storeWord(left, out);
            storeWord(right, out + 4);
            for (int shift = 24; shift >= 0; shift -= 8)
                add(static_cast<unsigned char>(left >> shift));
            for (int shift = 24; shift >= 0; shift -= 8)
                add(static_cast<unsigned char>(right >> shift));
        }
    }

    // The random start, the header, and the block where the text ends and the padding begins.
    void block(const unsigned char* sealed)
    {
        if (at == 0) {
            previousLeft = loadWord(sealed);
            previousRight = loadWord(sealed + 4);
            at = kBlock;
            return;
        }
        const bool header = at == kBlock;
        Blowfish::Word left, right;
        open(sealed, left, right);
        if (header) {
            // The text and less than a block of padding fill the rest exactly.
            const std::size_t room = size - kBlock - kHeader;
            if (left > room || room - left >= kBlock) {
                sound = false;
                return;
            }
            expectedSum = right;
            text.resize(left);
            return;
        }
        const std::size_t offset = at - 3 * kBlock;  // of this block in the text
        unsigned char plain[kBlock];
        storeWord(left, plain);
        storeWord(right, plain + 4);
        for (std::size_t i = 0; i < kBlock; ++i) {
            if (offset + i < text.size()) {
                text[offset + i] = static_cast<char>(plain[i]);
                add(plain[i]);
            } else if (plain[i] != 0) {
                sound = false;  // padding is zero bytes only
            }
        }
    }

    const Blowfish& cipher;
    const std::size_t size;
    std::size_t at = 0;  // bytes fed so far
    bool sound = false;
    Blowfish::Word previousLeft = 0, previousRight = 0, expectedSum = 0;
    Blowfish::Word sum = kFnvBasis;  // of the text so far
    std::string text;
};

}  // namespace

struct EncryptedDB::Impl {
    std::string path;
    sqlite3* db = nullptr;
    Blowfish cipher;
    bool ready = false;

    ~Impl() { sqlite3_close(db); }

    void sqliteError(const std::string& what)
    {
        logError(what + " (" + path + "):  " + (db ? sqlite3_errmsg(db) : "out of memory"));
    }

    Statement prepare(const std::string& sql)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            sqliteError("Cannot read database");
            return nullptr;
        }
        return Statement(statement);
    }

    bool execute(const std::string& sql)
    {
        Statement statement = prepare(sql);
        if (!statement) return false;
        if (sqlite3_step(statement.get()) != SQLITE_DONE) {
            sqliteError("Cannot write database");
            return false;
        }
        return true;
    }

    // The schema answers from the connection's parsed copy, without compiling a statement.
    // SQLite's own tables and the implicit row id are not ours to read.
    bool inSchema(const std::string& table, const char* column)
    {
        const int result = sqlite3_table_column_metadata(db, "main", table.c_str(), column, nullptr,
                                                         nullptr, nullptr, nullptr, nullptr);
        // A name the schema lacks is SQLITE_ERROR; anything else means the schema was unreadable.
        if (result != SQLITE_OK && result != SQLITE_ERROR) sqliteError("Cannot read database");
        return result == SQLITE_OK;
    }

    bool hasTable(const std::string& table)
    {
        return strncasecmp(table.c_str(), "sqlite_", 7) != 0 && inSchema(table, nullptr);
    }

    bool hasColumn(const std::string& table, const std::string& column)
    {
        return !isRowIdName(column) && inSchema(table, column.c_str());
    }

    // Names reach SQL only after the schema has confirmed them and they are plain identifiers.
    bool checkNames(const std::string& table, const std::vector<std::string>& columns)
    {
        if (!isIdentifier(table) || !hasTable(table)) {
            logError("No table " + table + " in database (" + path + ")");
            return false;
        }
        for (const std::string& column : columns) {
            if (!isIdentifier(column) || !hasColumn(table, column)) {
                logError("No column " + column + " in table " + table + " (" + path + ")");
                return false;
            }
        }
        return true;
    }

    // A value is an 8-byte random starting block, then in CBC mode the 4-byte big-endian length
    // of the text, its 4-byte check sum, the text and zero padding to whole blocks. The check
    // sum tells a damaged value from a value.
    bool encrypt(const std::string& plain, std::string& sealed)
    {
        const std::size_t bodySize = (kHeader + plain.size() + kBlock - 1) / kBlock * kBlock;
        std::string buffer(kBlock + bodySize, '\0');
        auto* bytes = reinterpret_cast<unsigned char*>(buffer.data());
        if (getrandom(bytes, kBlock, 0) != static_cast<ssize_t>(kBlock)) {
            logError("No random data to encrypt with");
            return false;
        }
        storeWord(static_cast<Blowfish::Word>(plain.size()), bytes + kBlock);
        storeWord(checkSum(plain.data(), plain.size()), bytes + kBlock + 4);
        std::memcpy(bytes + kBlock + kHeader, plain.data(), plain.size());
        for (std::size_t at = kBlock; at < buffer.size(); at += kBlock) {
            Blowfish::Word left = loadWord(bytes + at) ^ loadWord(bytes + at - kBlock);
            Blowfish::Word right = loadWord(bytes + at + 4) ^ loadWord(bytes + at - kBlock + 4);
            cipher.BF_En(&left, &right);
            storeWord(left, bytes + at);
            storeWord(right, bytes + at + 4);
        }
        sealed = std::move(buffer);
        return true;
    }

    // The value of one result column: nullopt for an empty column; false for a damaged one.
    bool columnValue(sqlite3_stmt* statement, int index, std::optional<std::string>& value)
    {
        if (sqlite3_column_type(statement, index) == SQLITE_NULL) {
            value.reset();
            return true;
        }
        const void* data = sqlite3_column_blob(statement, index);
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, index));
        ValueOpener opener(cipher, size);
        std::string plain;
        if (!opener.feed(static_cast<const unsigned char*>(data), size) || !opener.finish(plain)) {
            return false;
        }
        value = std::move(plain);
        return true;
    }

    enum class Read { Value, Damaged, Failed };

    // Reads one value of a row straight from its pages into the decryption, without a copy of
    // the sealed value: the large definitions take most of the record. `type` is the value's
    // SQL type name; an empty column gives nullopt. A read error is logged here.
    Read storedValue(const std::string& table, const std::string& column, sqlite3_int64 row,
                     const char* type, std::optional<std::string>& value)
    {
        value.reset();
        if (type != nullptr && std::strcmp(type, "null") == 0) return Read::Value;
        if (type == nullptr || (std::strcmp(type, "blob") != 0 && std::strcmp(type, "text") != 0)) {
            return Read::Damaged;
        }
        sqlite3_blob* blob = nullptr;
        if (sqlite3_blob_open(db, "main", table.c_str(), column.c_str(), row, 0, &blob) !=
            SQLITE_OK) {
            sqliteError("Cannot read database");
            sqlite3_blob_close(blob);
            return Read::Failed;
        }
        const auto size = static_cast<std::size_t>(sqlite3_blob_bytes(blob));
        ValueOpener opener(cipher, size);
        unsigned char chunk[4096];
        bool sound = true;
        for (std::size_t at = 0; sound && at < size; at += sizeof chunk) {
            const std::size_t count = std::min(sizeof chunk, size - at);
            if (sqlite3_blob_read(blob, chunk, static_cast<int>(count), static_cast<int>(at)) !=
                SQLITE_OK) {
                sqliteError("Cannot read database");
                sqlite3_blob_close(blob);
                return Read::Failed;
            }
            sound = opener.feed(chunk, count);
        }
        sqlite3_blob_close(blob);
        std::string plain;
        if (!sound || !opener.finish(plain)) return Read::Damaged;
        value = std::move(plain);
        return Read::Value;
    }

    void damaged(const std::string& table)
    {
        logError("Damaged value in table " + table + " (" + path + ")");
    }

    // The first row of table whose key column holds keyValue. Values are encrypted with a random
    // start each, so the key column is compared after decrypting; the tables hold a few dozen
    // rows. The scan reads each row's id, key and the types of the wanted columns only: a type
    // needs no read of a value kept on overflow pages, so the other rows' large definitions are
    // never loaded. The statement comes back standing on the row, holding the read transaction
    // in which its values are read; null when no row holds the key.
    Statement findRow(const std::string& table, const std::string& keyColumn,
                      const std::string& keyValue, const std::vector<std::string>& columns)
    {
        std::string sql = "SELECT rowid, " + quoted(keyColumn);
        for (const std::string& column : columns) sql += ", typeof(" + quoted(column) + ")";
        Statement select = prepare(sql + " FROM " + quoted(table));
        if (!select) return nullptr;
        int step;
        while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
            std::optional<std::string> key;
            if (!columnValue(select.get(), 1, key)) {
                damaged(table);
                continue;
            }
            if (key == keyValue) return select;
        }
        if (step != SQLITE_DONE) sqliteError("Cannot read database");
        return nullptr;
    }

    // The value of the wanted column `index` (as given to findRow) of the row it stands on.
    Read rowValue(sqlite3_stmt* row, const std::string& table, const std::string& column, int index,
                  std::optional<std::string>& value)
    {
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(row, index + 2));
        return storedValue(table, column, sqlite3_column_int64(row, 0), type, value);
    }

    bool verifyKey(bool create)
    {
        if (!hasTable(kCheckTable)) {
            if (!create) {
                logError(std::string("Not a driver database (") + path + ")");
                return false;
            }
            std::string sealed;
            if (!execute(std::string("CREATE TABLE ") + kCheckTable + " (" + kCheckColumn +
                         " BLOB)") ||
                !encrypt(kCheckText, sealed)) {
                return false;
            }
            Statement insert = prepare(std::string("INSERT INTO ") + kCheckTable + " VALUES (?1)");
            if (!insert) return false;
            sqlite3_bind_blob(insert.get(), 1, sealed.data(), static_cast<int>(sealed.size()),
                              SQLITE_TRANSIENT);
            return sqlite3_step(insert.get()) == SQLITE_DONE;
        }
        Statement check = prepare(std::string("SELECT ") + kCheckColumn + " FROM " + kCheckTable);
        std::optional<std::string> value;
        if (!check || sqlite3_step(check.get()) != SQLITE_ROW ||
            !columnValue(check.get(), 0, value) || value != kCheckText) {
            logError(std::string("Database was not built with this key (") + path + ")");
            return false;
        }
        return true;
    }
};

EncryptedDB::EncryptedDB(const std::string& path, int mode, const ByteArray& key)
    : impl(std::make_unique<Impl>())
{
    impl->path = path;
    if (mode != ReadOnly && mode != ReadWriteCreate) {
        logError("Unknown open mode " + std::to_string(mode) + " (" + path + ")");
        return;
    }
    if (static_cast<std::size_t>(key.size()) != kKeySize) {
        logError("Database key is not " + std::to_string(kKeySize) + " bytes (" + path + ")");
        return;
    }
    // The key's hexadecimal form keys the cipher, so every key byte counts, zero bytes too.
    std::string hexKey;
    key.getASCIIHex(hexKey);
    impl->cipher.setPassword(hexKey.c_str());

    // The connection is this object's alone and, like the object, used by one thread at a time:
    // it needs no lock of its own.
    const int flags =
        (mode == ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
        SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &impl->db, flags, nullptr) != SQLITE_OK) {
        impl->sqliteError("Cannot open database");
        return;
    }
    sqlite3_extended_result_codes(impl->db, 1);
    impl->ready = impl->verifyKey(mode == ReadWriteCreate);
}

EncryptedDB::~EncryptedDB() = default;

bool EncryptedDB::isOpen() const
{
    return impl->ready;
}

bool EncryptedDB::fetchResult(const ByteArray& table, const ByteArray& keyColumn,
                              const ByteArray& keyValue, const ByteArray& column, ByteArray& result)
{
    if (!impl->ready) return false;
    const std::string tableName = bytesOf(table), keyName = bytesOf(keyColumn),
                      columnName = bytesOf(column), wanted = bytesOf(keyValue);
    if (!impl->checkNames(tableName, {keyName, columnName})) return false;
    Statement row = impl->findRow(tableName, keyName, wanted, {columnName});
    if (!row) return false;
    std::optional<std::string> value;
    switch (impl->rowValue(row.get(), tableName, columnName, 0, value)) {
        case Impl::Read::Damaged:
            impl->damaged(tableName);
            return false;
        case Impl::Read::Failed:
            return false;
        case Impl::Read::Value:
            break;
    }
    if (!value) return false;
    result = *value;
    return true;
}

bool EncryptedDB::fetchRow(const std::string& table, const std::string& keyColumn,
                           const std::string& keyValue, const std::vector<std::string>& columns,
                           Row& values)
{
    values.assign(columns.size(), std::nullopt);
    if (!impl->ready || !impl->checkNames(table, {keyColumn})) return false;
    // Columns the table lacks are left out of the query (and stay empty), one by one as
    // fetchResult refuses them.
    std::vector<std::size_t> present;
    std::vector<std::string> wanted;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (!impl->checkNames(table, {columns[i]})) continue;
        present.push_back(i);
        wanted.push_back(columns[i]);
    }
    Statement row = impl->findRow(table, keyColumn, keyValue, wanted);
    if (!row) return false;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        std::optional<std::string>& value = values[present[i]];
        if (impl->rowValue(row.get(), table, wanted[i], static_cast<int>(i), value) ==
            Impl::Read::Damaged) {
            impl->damaged(table);
        }
    }
    return true;
}

bool EncryptedDB::fetchAllRows(const std::string& table, const std::vector<std::string>& columns,
                               std::vector<Row>& rows)
{
    rows.clear();
    if (!impl->ready || columns.empty() || !impl->checkNames(table, columns)) return false;
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        sql += (i ? ", " : "") + quoted(columns[i]);
    }
    Statement select = impl->prepare(sql + " FROM " + quoted(table));
    if (!select) return false;
    int step;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        Row row(columns.size());
        bool damaged = false;
        for (std::size_t i = 0; i < columns.size() && !damaged; ++i) {
            damaged = !impl->columnValue(select.get(), static_cast<int>(i), row[i]);
        }
        if (damaged) {
            impl->damaged(table);
            continue;
        }
        rows.push_back(std::move(row));
    }
    if (step != SQLITE_DONE) {
        impl->sqliteError("Cannot read database");
        rows.clear();
        return false;
    }
    return true;
}

bool EncryptedDB::createTable(const std::string& table, const std::vector<std::string>& columns)
{
    if (!impl->ready) return false;
    if (!isIdentifier(table) || table == kCheckTable || columns.empty()) {
        logError("Invalid table definition " + table + " (" + impl->path + ")");
        return false;
    }
    std::string sql = "CREATE TABLE " + quoted(table) + " (";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (!isIdentifier(columns[i]) || isRowIdName(columns[i])) {
            logError("Invalid column name " + columns[i] + " (" + impl->path + ")");
            return false;
        }
        sql += (i ? ", " : "") + quoted(columns[i]) + " BLOB";
    }
    return impl->execute("DROP TABLE IF EXISTS " + quoted(table)) && impl->execute(sql + ")");
}

bool EncryptedDB::insertRow(const std::string& table,
                            const std::vector<std::pair<std::string, std::string>>& values)
{
    if (!impl->ready || values.empty()) return false;
    std::vector<std::string> columns;
    for (const auto& [column, value] : values) columns.push_back(column);
    if (!impl->checkNames(table, columns)) return false;
    std::string names, parameters;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        names += (i ? ", " : "") + quoted(columns[i]);
        parameters += (i ? ", ?" : "?") + std::to_string(i + 1);
    }
    Statement insert = impl->prepare("INSERT INTO " + quoted(table) + " (" + names + ") VALUES (" +
                                     parameters + ")");
    if (!insert) return false;
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::string sealed;
        if (!impl->encrypt(values[i].second, sealed)) return false;
        sqlite3_bind_blob(insert.get(), static_cast<int>(i + 1), sealed.data(),
                          static_cast<int>(sealed.size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(insert.get()) != SQLITE_DONE) {
        impl->sqliteError("Cannot write database");
        return false;
    }
    return true;
}

bool EncryptedDB::beginTransaction()
{
    return impl->ready && impl->execute("BEGIN");
}

bool EncryptedDB::commitTransaction()
{
    return impl->ready && impl->execute("COMMIT");
}
