#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ByteArray;

namespace kest {
// The 24-byte driver database key as 48 hexadecimal digits: the setting "DriverDatabaseKey",
// whose default is the key db/kestrun.db is built with. The builder tool and the driver both
// read it here.
inline constexpr const char* kDefaultDriverDatabaseKey =
    "ADBCE4D947BB63414644B0218451D20784E861EC85F6DE56";
const std::string& DriverDatabaseKeyHex();
}  // namespace kest

// An SQLite database whose values are Blowfish-encrypted under a 24-byte key (layout in
// platform/dbkit/README.md). Table and column names are accepted only when the schema has them;
// values always travel as bound parameters. A database that cannot be opened or read, or that was
// built with another key, is reported once in the log; every later read then fails cleanly.
// One object is used by one thread at a time.
class EncryptedDB {
  public:
    // Open modes.
    static constexpr int ReadOnly = 4;         // an existing database, for reading
    static constexpr int ReadWriteCreate = 6;  // read and write, created when missing

    EncryptedDB(const std::string& path, int mode, const ByteArray& key);
    ~EncryptedDB();
    EncryptedDB(const EncryptedDB&) = delete;
    EncryptedDB& operator=(const EncryptedDB&) = delete;

    // True when the database is open and was built with this key.
    bool isOpen() const;

    // Looks for the row of table whose keyColumn holds keyValue; when there is one and its
    // column holds a value, result := that value and true. Otherwise false, result unchanged.
    bool fetchResult(const ByteArray& table, const ByteArray& keyColumn, const ByteArray& keyValue,
                     const ByteArray& column, ByteArray& result);

    // Every row of table, the named columns in the given order; an empty column is nullopt.
    // False (rows emptied) when the table or a column is unknown or the database cannot be read.
    using Row = std::vector<std::optional<std::string>>;
    bool fetchAllRows(const std::string& table, const std::vector<std::string>& columns,
                      std::vector<Row>& rows);

    // The first row of table whose keyColumn holds keyValue, the named columns in the given
    // order: what fetchResult gives for each of them (nullopt where it gives false; a column the
    // table lacks is logged as fetchResult logs it), with each row's key decrypted once and the
    // other columns of the matching row only. False (values emptied) when no row holds the key.
    bool fetchRow(const std::string& table, const std::string& keyColumn,
                  const std::string& keyValue, const std::vector<std::string>& columns,
                  Row& values);

    // Writing (mode ReadWriteCreate). Names must be plain identifiers ([A-Za-z_][A-Za-z0-9_]*),
    // and no column may take a name of the row id ("rowid", "oid", "_rowid_"). createTable makes
    // an empty table with these value columns (an existing one is replaced).
    bool createTable(const std::string& table, const std::vector<std::string>& columns);
    // Appends one row; columns not named stay empty.
    bool insertRow(const std::string& table,
                   const std::vector<std::pair<std::string, std::string>>& values);
    // Runs the writes in one transaction.
    bool beginTransaction();
    bool commitTransaction();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
