#include <dbkit/EncryptedDB.h>

#include <sqlite3.h>
#include <sys/random.h>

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
Blowfish::Word checkSum(const char* data, std::size_t size)
{
    Blowfish::Word hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ static_cast<unsigned char>(data[i])) * 16777619u;
    }
    return hash;
}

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

    bool hasTable(const std::string& table)
    {
        Statement statement =
            prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
        if (!statement) return false;
        sqlite3_bind_text(statement.get(), 1, table.data(), static_cast<int>(table.size()),
                          SQLITE_TRANSIENT);
        return sqlite3_step(statement.get()) == SQLITE_ROW;
    }

    bool hasColumn(const std::string& table, const std::string& column)
    {
        Statement statement = prepare("SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2");
        if (!statement) return false;
        sqlite3_bind_text(statement.get(), 1, table.data(), static_cast<int>(table.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_text(statement.get(), 2, column.data(), static_cast<int>(column.size()),
                          SQLITE_TRANSIENT);
        return sqlite3_step(statement.get()) == SQLITE_ROW;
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

    bool decrypt(const void* data, std::size_t size, std::string& plain)
    {
        if (size < 2 * kBlock || size % kBlock != 0) return false;
        const auto* sealed = static_cast<const unsigned char*>(data);
        std::string body(size - kBlock, '\0');
        auto* bytes = reinterpret_cast<unsigned char*>(body.data());
        for (std::size_t at = kBlock; at < size; at += kBlock) {
            Blowfish::Word left = loadWord(sealed + at);
            Blowfish::Word right = loadWord(sealed + at + 4);
            cipher.BF_De(&left, &right);
            storeWord(left ^ loadWord(sealed + at - kBlock), bytes + at - kBlock);
            storeWord(right ^ loadWord(sealed + at - kBlock + 4), bytes + at - kBlock + 4);
        }
        const std::size_t length = loadWord(bytes);
        if (length > body.size() - kHeader || body.size() - kHeader - length >= kBlock) {
            return false;
        }
        if (body.find_first_not_of('\0', kHeader + length) != std::string::npos ||
            checkSum(body.data() + kHeader, length) != loadWord(bytes + 4)) {
            return false;
        }
        plain = body.substr(kHeader, length);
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
        const int size = sqlite3_column_bytes(statement, index);
        std::string plain;
        if (!decrypt(data, static_cast<std::size_t>(size), plain)) return false;
        value = std::move(plain);
        return true;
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

    const int flags =
        mode == ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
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
    // Values are encrypted with a random start each, so the key column is compared after
    // decrypting; the tables hold a few dozen rows.
    Statement select = impl->prepare("SELECT " + quoted(keyName) + ", " + quoted(columnName) +
                                     " FROM " + quoted(tableName));
    if (!select) return false;
    int step;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::optional<std::string> key, value;
        if (!impl->columnValue(select.get(), 0, key)) {
            logError("Damaged value in table " + tableName + " (" + impl->path + ")");
            continue;
        }
        if (key != wanted) continue;
        if (!impl->columnValue(select.get(), 1, value)) {
            logError("Damaged value in table " + tableName + " (" + impl->path + ")");
            return false;
        }
        if (!value) return false;
        result = *value;
        return true;
    }
    if (step != SQLITE_DONE) impl->sqliteError("Cannot read database");
    return false;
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
    std::string sql = "SELECT " + quoted(keyColumn);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (!impl->checkNames(table, {columns[i]})) continue;
        present.push_back(i);
        sql += ", " + quoted(columns[i]);
    }
    Statement select = impl->prepare(sql + " FROM " + quoted(table));
    if (!select) return false;
    int step;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::optional<std::string> key;
        if (!impl->columnValue(select.get(), 0, key)) {
            logError("Damaged value in table " + table + " (" + impl->path + ")");
            continue;
        }
        if (key != keyValue) continue;
        for (std::size_t i = 0; i < present.size(); ++i) {
            if (!impl->columnValue(select.get(), static_cast<int>(i + 1), values[present[i]])) {
                logError("Damaged value in table " + table + " (" + impl->path + ")");
                values[present[i]].reset();
            }
        }
        return true;
    }
    if (step != SQLITE_DONE) impl->sqliteError("Cannot read database");
    return false;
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
            logError("Damaged value in table " + table + " (" + impl->path + ")");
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
        if (!isIdentifier(columns[i])) {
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
