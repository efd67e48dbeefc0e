/*
 * Exercises the encrypted database through real files: exact round trips, misses, refused names,
 * unusable files or keys, damaged values and table replacement. The fixture writes two rows and
 * closes the file, and the tests open their own connections to it. Damage is made through a plain
 * SQLite connection behind the class's back, then looked for through fetches and the log. The log
 * grows over a whole test, so counts of messages in it only mean something as differences.
 */
#include <dbkit/EncryptedDB.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <basekit/ByteArray.h>

#include "DBTestSupport.h"

namespace {

const std::string kFeatureXML =
    "<FeatureList><Feature FeatureType=\"MultiSelect\" Name=\"Duplex\"/></FeatureList>";

class EncryptedDBTest : public ::testing::Test {
  protected:
    // Runs before each test, and once more per damage case in the large value test. That works
    // because createTable replaces an existing table, so the file is back to exactly these two
    // rows with row ids 1 and 2.
    void SetUp() override
    {
        EncryptedDB db(path, EncryptedDB::ReadWriteCreate, testKey());
        ASSERT_TRUE(db.isOpen());
        ASSERT_TRUE(
            db.createTable("ModelInfo", {"ModelName", "ProductPlugin", "FeatureXML", "GUIXML"}));
        ASSERT_TRUE(db.beginTransaction());
        // GUIXML gets an explicit length of 3, since building the string from the literal alone
        // would stop at the zero byte.
        ASSERT_TRUE(db.insertRow("ModelInfo", {{"ModelName", "TintaraT1"},
                                               {"ProductPlugin", "kestlib/libTintaraT1.so"},
                                               {"FeatureXML", kFeatureXML},
                                               {"GUIXML", std::string("a\0b", 3)}}));
        // FeatureXML and GUIXML are left out here on purpose; they are the empty columns that
        // later count as misses.
        ASSERT_TRUE(db.insertRow(
            "ModelInfo", {{"ModelName", "OpalisK1"}, {"ProductPlugin", "kestlib/libOpalisK1.so"}}));
        ASSERT_TRUE(db.commitTransaction());
    }

    // Defaults cover the usual lookup by ModelName in ModelInfo. The order differs from
    // fetchResult, which takes table, key column, key value and then the wanted column.
    bool fetch(EncryptedDB& db, const char* model, const char* column, ByteArray& result,
               const char* table = "ModelInfo", const char* keyColumn = "ModelName")
    {
        return db.fetchResult(ByteArray(table), ByteArray(keyColumn), ByteArray(model),
                              ByteArray(column), result);
    }

    // Counts the damage messages in the log so far, over all connections the test has opened.
    // Callers take a count before and after the step they check.
    std::size_t damageReports() const
    {
        const std::string log = scratch.log(), line = "Damaged value in table ModelInfo";
        std::size_t count = 0;
        for (auto at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) {
            ++count;
        }
        return count;
    }

    // Must stay declared before path, whose initialiser reads the directory from it.
    ScratchDir scratch;
    std::string path = (scratch.path / "kestrun.db").string();
};

TEST_F(EncryptedDBTest, ValuesComeBackExactlyAndEmptyColumnsAreMisses)
{
    EncryptedDB db(path, EncryptedDB::ReadOnly, testKey());
    ASSERT_TRUE(db.isOpen());
    ByteArray result;
    ASSERT_TRUE(fetch(db, "TintaraT1", "FeatureXML", result));
    EXPECT_STREQ(result.c_str(), kFeatureXML.c_str());
    ASSERT_TRUE(fetch(db, "TintaraT1", "GUIXML", result));
    EXPECT_EQ(result.size(), 3);  // zero bytes survive
    ASSERT_TRUE(fetch(db, "OpalisK1", "ProductPlugin", result));
    EXPECT_STREQ(result.c_str(), "kestlib/libOpalisK1.so");

    // A miss must leave the caller's buffer alone, so the marker has to survive all three calls
    // below.
    result = "unchanged";
    EXPECT_FALSE(fetch(db, "OpalisK1", "FeatureXML", result));    // no value in that row
    EXPECT_FALSE(fetch(db, "RavelR1", "ProductPlugin", result));  // no such row
    EXPECT_FALSE(fetch(db, "", "ProductPlugin", result));
    EXPECT_STREQ(result.c_str(), "unchanged");
}

// A row fetch gives what a fetch of each column gives: values, misses for empty columns and for
// columns the table lacks (logged), nothing for a key no row holds.
TEST_F(EncryptedDBTest, ARowFetchGivesWhatEachColumnFetchGives)
{
    EncryptedDB db(path, EncryptedDB::ReadOnly, testKey());
    ASSERT_TRUE(db.isOpen());
    // The unknown column sits between real ones to show that positions hold: it gives an empty
    // entry at index 1 and GUIXML still arrives at index 2.
    const std::vector<std::string> columns = {"FeatureXML", "NoSuchColumn", "GUIXML",
                                              "ProductPlugin"};
    EncryptedDB::Row row;
    for (const char* model : {"TintaraT1", "OpalisK1"}) {
        ASSERT_TRUE(db.fetchRow("ModelInfo", "ModelName", model, columns, row)) << model;
        ASSERT_EQ(row.size(), columns.size());
        for (std::size_t i = 0; i < columns.size(); ++i) {
            ByteArray result;
            const bool found = fetch(db, model, columns[i].c_str(), result);
            EXPECT_EQ(row[i].has_value(), found) << model << " " << columns[i];
            if (found) {
                // The explicit size keeps the zero byte in GUIXML; from the pointer alone the text
                // would end after "a".
                EXPECT_EQ(*row[i], std::string(result.c_str(), result.size()))
                    << model << " " << columns[i];
            }
        }
    }
    EXPECT_FALSE(db.fetchRow("ModelInfo", "ModelName", "RavelR1", columns, row));
    // The row still held OpalisK1's values, so a failed fetch must clear them and leave four empty
    // entries.
    EXPECT_EQ(row, EncryptedDB::Row(columns.size()));
    EXPECT_FALSE(db.fetchRow("NoSuchTable", "ModelName", "TintaraT1", columns, row));
    EXPECT_FALSE(db.fetchRow("ModelInfo", "NoSuchKey", "TintaraT1", columns, row));
}

TEST_F(EncryptedDBTest, FileHoldsNothingReadable)
{
    const std::string file = ScratchDir::read(path);
    // TintaraT1 is a key value, so the names rows are looked up by must be unreadable in the file,
    // just like the values.
    for (const char* text : {"FeatureList", "Duplex", "TintaraT1", "libOpalisK1"}) {
        EXPECT_EQ(file.find(text), std::string::npos) << text;
    }
}

TEST_F(EncryptedDBTest, NamesOutsideTheSchemaAreRefused)
{
    EncryptedDB db(path, EncryptedDB::ReadOnly, testKey());
    ByteArray result;
    // Names with SQL in them must fail as ordinary unknown names, with the same messages.
    // sqlite_master exists in every SQLite database but is refused as well, so SQLite's own tables
    // cannot be read through a fetch.
    const struct {
        const char* table;
        const char* keyColumn;
        const char* column;
        const char* logged;
    } cases[] = {
        {"NoTable", "ModelName", "ProductPlugin", "No table NoTable in database"},
        {"ModelInfo", "ModelName", "NoColumn", "No column NoColumn in table ModelInfo"},
        {"ModelInfo", "NoKey", "ProductPlugin", "No column NoKey in table ModelInfo"},
        {"ModelInfo; DROP TABLE ModelInfo", "ModelName", "ProductPlugin", "No table ModelInfo;"},
        {"ModelInfo", "ModelName", "ProductPlugin\" FROM ModelInfo --",
         "No column ProductPlugin\""},
        {"sqlite_master", "name", "sql", "No table sqlite_master in database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_FALSE(fetch(db, "TintaraT1", c.column, result, c.table, c.keyColumn));
        EXPECT_NE(scratch.log().find(c.logged), std::string::npos);
    }
    // The refused names left both the table and the connection usable.
    EXPECT_TRUE(fetch(db, "TintaraT1", "ProductPlugin", result));
}

// Whatever is wrong with the file or the key, every fetch fails and the reason is logged once.
TEST_F(EncryptedDBTest, UnusableDatabasesFailEveryFetch)
{
    const std::string garbage = (scratch.path / "garbage.db").string();
    std::ofstream(garbage, std::ios::binary) << std::string(4096, '\x5a');
    const std::string empty = (scratch.path / "empty.db").string();
    // SQLite takes a zero-length file for an empty database, so this one is turned down with a
    // different message from the garbage file.
    std::ofstream(empty, std::ios::binary) << "";
    // The other key differs from the default in its first byte only, FF instead of 00. The short
    // key is 5 bytes long.
    const struct {
        const char* name;
        std::string path;
        int mode;
        ByteArray key;
        const char* logged;
    } cases[] = {
        {"missing file", (scratch.path / "missing.db").string(), EncryptedDB::ReadOnly, testKey(),
         "Cannot open database"},
        {"not a database", garbage, EncryptedDB::ReadOnly, testKey(), "file is not a database"},
        {"empty file", empty, EncryptedDB::ReadOnly, testKey(), "Not a driver database"},
        {"another key", path, EncryptedDB::ReadOnly,
         testKey("FF0102030405060708090A0B0C0D0E0F1011121314151617"),
         "Database was not built with this key"},
        {"another key, writing", path, EncryptedDB::ReadWriteCreate,
         testKey("FF0102030405060708090A0B0C0D0E0F1011121314151617"),
         "Database was not built with this key"},
        {"short key", path, EncryptedDB::ReadOnly, testKey("0001020304"),
         "Database key is not 24 bytes"},
        {"unknown mode", path, 3, testKey(), "Unknown open mode 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The constructor reports failure through isOpen and the log, and the object can still be
        // called: each fetch on it just returns false.
        EncryptedDB db(c.path, c.mode, c.key);
        EXPECT_FALSE(db.isOpen());
        ByteArray result;
        EXPECT_FALSE(fetch(db, "TintaraT1", "ProductPlugin", result));
        std::vector<EncryptedDB::Row> rows;
        EXPECT_FALSE(db.fetchAllRows("ModelInfo", {"ModelName"}, rows));
        EXPECT_NE(scratch.log().find(c.logged), std::string::npos);
    }
    // Both 24-byte keys contain these digits, so one search covers them.
    EXPECT_EQ(scratch.log().find("0A0B0C0D"), std::string::npos);  // the key is never logged
}

TEST_F(EncryptedDBTest, DamagedValuesAreSkippedNotMisread)
{
    {
        sqlite3* raw = nullptr;
        // A plain connection can open the file without the key, because the stored values are
        // encrypted and not the file around them. In the update, substr counts from 1: 20 bytes
        // are kept, byte 21 becomes 41, or 42 if it was 41 already, and the rest follows. The cast
        // is needed because || yields text.
        ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
        // Change one byte inside the first row's FeatureXML, cut the second row's key short.
        ASSERT_EQ(sqlite3_exec(raw,
                               "UPDATE ModelInfo SET FeatureXML = CAST(substr(FeatureXML, 1, 20) "
                               "|| CASE WHEN substr(FeatureXML, 21, 1) = x'41' THEN x'42' "
                               "ELSE x'41' END || substr(FeatureXML, 22) AS BLOB) "
                               "WHERE rowid = 1;"
                               "UPDATE ModelInfo SET ModelName = substr(ModelName, 1, 12) "
                               "WHERE rowid = 2;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    EncryptedDB db(path, EncryptedDB::ReadOnly, testKey());
    ByteArray result;
    EXPECT_FALSE(fetch(db, "TintaraT1", "FeatureXML", result));
    EXPECT_TRUE(fetch(db, "TintaraT1", "ProductPlugin", result));
    // This row's ProductPlugin is intact, but its cut ModelName no longer matches, so the row
    // cannot be found by name.
    EXPECT_FALSE(fetch(db, "OpalisK1", "ProductPlugin", result));
    EXPECT_NE(scratch.log().find("Damaged value in table ModelInfo"), std::string::npos);

    std::vector<EncryptedDB::Row> rows;
    ASSERT_TRUE(db.fetchAllRows("ModelInfo", {"ModelName", "ProductPlugin"}, rows));
    // Of the two rows, the one with the damaged ModelName is left out, and the call as a whole
    // still succeeds.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "TintaraT1");
}

// Values larger than a database page live on overflow pages and are read in pieces: they come
// back whole, again on a second fetch over one connection, and damage to any part of one (or a
// value that is not a sealed blob at all) is caught without touching the row's other values.
TEST_F(EncryptedDBTest, LargeValuesComeBackWholeAndDamageAnywhereIsCaught)
{
    std::string large;
    // The running number makes the text differ all along its length, so pieces that were swapped
    // or repeated would show up in the comparison.
    for (int i = 0; large.size() < 30001; ++i)
        large += "<Option Name=\"O" + std::to_string(i) + "\"/>";
    // 30001 is 3750 blocks of 8 bytes plus one byte, so the last block is mostly padding.
    large.resize(30001);  // not a whole number of blocks
    {
        EncryptedDB db(path, EncryptedDB::ReadWriteCreate, testKey());
        ASSERT_TRUE(db.insertRow("ModelInfo", {{"ModelName", "RavelR1"},
                                               {"GUIXML", large + large},
                                               {"FeatureXML", large},
                                               {"ProductPlugin", "kestlib/libRavelR1.so"}}));
    }
    const std::vector<std::string> columns = {"GUIXML", "FeatureXML", "ProductPlugin"};
    {
        EncryptedDB db(path, EncryptedDB::ReadOnly, testKey());
        // The second pass repeats the reads on the same connection, so state left behind by the
        // first would show as a wrong or missing value.
        for (int pass = 0; pass < 2; ++pass) {
            EncryptedDB::Row row;
            ASSERT_TRUE(db.fetchRow("ModelInfo", "ModelName", "RavelR1", columns, row));
            EXPECT_EQ(row[0], large + large);
            EXPECT_EQ(row[1], large);
            ByteArray result;
            ASSERT_TRUE(fetch(db, "RavelR1", "FeatureXML", result));
            EXPECT_EQ(std::string(result.c_str(), result.size()), large);
        }
    }
    // Each expression keeps the rest of the value as it was. Positions count from 1 and -1 means
    // the last byte, so the middle case keeps 15000 bytes, changes byte 15001 and continues at
    // 15002. The number case stores an integer where a blob is expected.
    const struct {
        const char* name;
        const char* update;  // changes FeatureXML of the RavelR1 row (rowid 3)
    } cases[] = {
        // A byte changed to another (a zero where it was not zero, else a one): one that is
        // rewritten with what it held damages nothing.
        {"first block",
         "CAST(iif(substr(FeatureXML, 1, 1) = x'00', x'01', x'00') || substr(FeatureXML, 2) "
         "AS BLOB)"},
        {"a middle block",
         "CAST(substr(FeatureXML, 1, 15000) || "
         "iif(substr(FeatureXML, 15001, 1) = x'00', x'01', x'00') || substr(FeatureXML, 15002) "
         "AS BLOB)"},
        {"the padding",
         "CAST(substr(FeatureXML, 1, length(FeatureXML) - 1) || "
         "iif(substr(FeatureXML, -1, 1) = x'00', x'01', x'00') AS BLOB)"},
        {"one block short", "CAST(substr(FeatureXML, 1, length(FeatureXML) - 8) AS BLOB)"},
        {"a number", "12345678"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset the new row would not get row id 3, which the update below relies on,
        // and rows damaged by earlier cases would still be there.
        SetUp();  // a fresh database
        {
            EncryptedDB db(path, EncryptedDB::ReadWriteCreate, testKey());
            ASSERT_TRUE(db.insertRow("ModelInfo", {{"ModelName", "RavelR1"},
                                                   {"GUIXML", large},
                                                   {"FeatureXML", large},
                                                   {"ProductPlugin", "kestlib/libRavelR1.so"}}));
        }
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
        const std::string sql =
            std::string("UPDATE ModelInfo SET FeatureXML = ") + c.update + " WHERE rowid = 3";
        ASSERT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);

        // Earlier cases have already written the same message to this log, so only the increase
        // counts.
        const std::size_t logged = damageReports();
        EncryptedDB db(path, EncryptedDB::ReadOnly, testKey());
        EncryptedDB::Row row;
        // The fetch succeeds because the row was found; the damaged column alone comes back empty.
        ASSERT_TRUE(db.fetchRow("ModelInfo", "ModelName", "RavelR1", columns, row));
        EXPECT_EQ(row[0], large);
        EXPECT_EQ(row[1], std::nullopt);
        EXPECT_EQ(row[2], "kestlib/libRavelR1.so");
        ByteArray result("unchanged");
        EXPECT_FALSE(fetch(db, "RavelR1", "FeatureXML", result));
        EXPECT_STREQ(result.c_str(), "unchanged");
        // One report comes from fetchRow and one from fetch, so the undamaged columns added none.
        EXPECT_EQ(damageReports(), logged + 2);
    }
}

TEST_F(EncryptedDBTest, RebuildingATableReplacesIt)
{
    EncryptedDB db(path, EncryptedDB::ReadWriteCreate, testKey());
    // Replacing the table drops its rows as well as its columns, which is why only RavelR1 is
    // found at the end.
    ASSERT_TRUE(db.createTable("ModelInfo", {"ModelName", "ProductPlugin"}));
    ASSERT_TRUE(db.insertRow("ModelInfo", {{"ModelName", "RavelR1"}}));
    EXPECT_FALSE(db.insertRow("ModelInfo", {{"FeatureXML", "x"}}));  // column gone
    // Table and column names are checked when a table is created: a space or a hyphen is enough to
    // refuse one.
    EXPECT_FALSE(db.createTable("Bad Name", {"A"}));
    EXPECT_FALSE(db.createTable("Table", {"A-B"}));
    EXPECT_FALSE(db.createTable("Table", {"A", "RowId"}));  // would hide the row id
    std::vector<EncryptedDB::Row> rows;
    ASSERT_TRUE(db.fetchAllRows("ModelInfo", {"ModelName", "ProductPlugin"}, rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "RavelR1");
    // A column left out of insertRow reads back as no value, not as an empty string.
    EXPECT_EQ(rows[0][1], std::nullopt);
}

TEST(DriverDatabaseKeyTest, SettingHoldsTheBuiltInKeyUnlessOverridden)
{
    // 48 hex digits are the 24 bytes a database key must have.
    EXPECT_EQ(kest::DriverDatabaseKeyHex().size(), 48u);
    EXPECT_EQ(kest::DriverDatabaseKeyHex(), kest::kDefaultDriverDatabaseKey);
    // The environment variable is set after the setting has been read, so the override only shows
    // if the value is looked up again on each call.
    setenv("KEST_DriverDatabaseKey", "00112233445566778899AABBCCDDEEFF0011223344556677", 1);
    EXPECT_EQ(kest::DriverDatabaseKeyHex(), "00112233445566778899AABBCCDDEEFF0011223344556677");
    // The environment belongs to the whole process, so a variable left set would reach tests that
    // run later.
    unsetenv("KEST_DriverDatabaseKey");
}

}  // namespace
