/*
 * Tests the record file class and its iterator on real files in a temporary folder. The helpers at
 * the top build the bytes of both file layouts by hand, so that reading and writing are checked
 * against the format and not against each other. The tests then cover the stored bytes, lookups,
 * damaged files, limits, replacement of the file on a rewrite, and appends under a lock. In most
 * of them records are saved to an image in memory first and reach the file through
 * serializeDatabase; appendRecordLocked does both in one call.
 */
#include <kestrun/CorvaneLegacyDatabase.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ios>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <kestrun/CorvaneLegacyDatabaseIterator.h>

#include <testsupport/ChildProcess.h>
#include <testsupport/TempFolder.h>

using kest::test::CaptureLog;

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

constexpr int kRead = std::ios::in | std::ios::binary;
constexpr int kReadWrite = std::ios::in | std::ios::out | std::ios::binary;

Bytes bytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// The chained XOR of the record format, written out independently of the code under test.
Bytes scrambled(const Bytes& plain)
{
    // The last byte has no successor and stays plain. The XOR reads from plain, not from out, so
    // bytes already changed do not feed into later ones: 0x41 0x42 0x00 becomes 0x03 0x42 0x00.
    // Writing the bound as i + 1 keeps an empty input from wrapping size() - 1.
    Bytes out(plain);
    for (std::size_t i = 0; i + 1 < plain.size(); ++i) out[i] = plain[i] ^ plain[i + 1];
    return out;
}

// High byte first: 8 becomes 0, 8 and 300 becomes 1, 44. Bits above the sixteenth are dropped.
void appendU16(Bytes& out, std::size_t value)
{
    out.push_back(static_cast<unsigned char>(value >> 8));
    out.push_back(static_cast<unsigned char>(value));
}

// A record of the layout with a file header. Both lengths are stored in the clear; the total
// counts the key length field, the key with its NUL and the value, but not itself. "AB" with "xyz"
// gives a total of 2 + 3 + 3 = 8, and the record takes 10 bytes in the file.
Bytes transportableRecord(const std::string& key, const std::string& value)
{
    Bytes out;
    appendU16(out, key.size() + value.size() + 3);
    appendU16(out, key.size() + 1);
    Bytes keyBlock = bytesOf(key);
    keyBlock.push_back(0);
    // Key and value are scrambled as two separate chains, so the key's last letter is combined
    // with the NUL and not with the value.
    for (unsigned char b : scrambled(keyBlock)) out.push_back(b);
    for (unsigned char b : scrambled(bytesOf(value))) out.push_back(b);
    return out;
}

// A record of the layout without a file header. Here the key length, key, NUL and value form one
// scrambled chain, and just the total in front is in the clear. "k" with an empty value gives the
// block 0, 2, 'k', 0 and a total of 4.
Bytes platformRecord(const std::string& key, const std::string& value)
{
    Bytes block;
    appendU16(block, key.size() + 1);
    for (char c : key) block.push_back(static_cast<unsigned char>(c));
    block.push_back(0);
    for (char c : value) block.push_back(static_cast<unsigned char>(c));
    Bytes out;
    appendU16(out, block.size());
    for (unsigned char b : scrambled(block)) out.push_back(b);
    return out;
}

// A 16-byte file header. What follows the text and its NUL is filled with 0xA5, so a reader that
// looks past the NUL would meet bytes that are neither zero nor digits. The text may have at most
// 15 characters.
Bytes header(const char* text)
{
    Bytes out(16, 0xA5);
    std::memcpy(out.data(), text, std::strlen(text) + 1);
    return out;
}

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// The record points into the two strings and owns nothing, so it can be used only while they live.
// That is why callers keep key and value in named variables when the record outlasts one
// statement.
LegacyDBRecord recordFor(const std::string& key, const std::string& value)
{
    LegacyDBRecord record;
    // Only checked for being non-zero; kept from wrapping to 0 for oversized test records.
    record.totalLength =
        static_cast<std::uint16_t>(std::min<std::size_t>(key.size() + value.size() + 3, 65535));
    // The key length is given without the NUL here, while a record read from a file counts it.
    record.keyLength = static_cast<std::uint16_t>(key.size());
    record.valueLength = static_cast<std::uint16_t>(value.size());
    record.key = key.c_str();
    record.value = value.data();
    return record;
}

// Changes the image in memory; the file stays as it is until serializeDatabase.
bool save(CorvaneLegacyDatabase& database, const std::string& key, const std::string& value)
{
    LegacyDBRecord record = recordFor(key, value);
    return database.saveRecord(&record);
}

// The first call passes true to start over, so the result does not depend on where earlier lookups
// left the iterator. Values are copied by length, which keeps NUL bytes inside them.
std::vector<std::pair<std::string, std::string>> walk(CorvaneLegacyDatabaseIterator& iterator)
{
    std::vector<std::pair<std::string, std::string>> records;
    for (LegacyDBRecord* r = iterator.getNextRecord(true); r != nullptr;
         r = iterator.getNextRecord(false))
        records.emplace_back(r->key, std::string(r->value, r->valueLength));
    return records;
}

// Gives each test its own folder and a file name in it. The file does not exist until a test
// writes or creates it.
class LegacyDatabaseTest : public testing::Test {
  protected:
    void writeFile(const Bytes& content) const
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(content.data()),
                  static_cast<std::streamsize>(content.size()));
    }
    Bytes readFile() const { return readFile(path); }
    static Bytes readFile(const std::string& name)
    {
        std::ifstream in(name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Declared first because dir and path are initialised from it, and members are initialised in
    // the order of declaration.
    kest::test::TempFolder folder;
    const fs::path dir = folder.path();
    const std::string path = folder.file("book.zdb");
};

// Encrypts with the transportable function and decrypts with the platform one, which works because
// both use the same chain. Decoding has to run from the end: z is plain, then (y ^ z) ^ z gives y,
// and (x ^ y) ^ y gives x.
TEST(LegacyScrambling, ChainsEachByteWithTheNext)
{
    const unsigned char plain[] = {'x', 'y', 'z'};
    unsigned char stored[3];
    ASSERT_TRUE(CorvaneLegacyDatabase::encryptTransportableData(stored, plain, 3));
    EXPECT_EQ(Bytes(stored, stored + 3), (Bytes{'x' ^ 'y', 'y' ^ 'z', 'z'}));
    unsigned char back[3];
    ASSERT_TRUE(CorvaneLegacyDatabase::decryptPlatformSpecificData(back, stored, 3));
    EXPECT_EQ(Bytes(back, back + 3), Bytes(plain, plain + 3));

    // A single byte has no successor and is unchanged, source and target may be the same buffer,
    // and a length of 0 is refused.
    unsigned char one = 'q';
    ASSERT_TRUE(CorvaneLegacyDatabase::encryptPlatformSpecificData(&one, &one, 1));
    EXPECT_EQ(one, 'q');
    EXPECT_FALSE(CorvaneLegacyDatabase::decryptTransportableData(&one, &one, 0));
}

// Both type numbers lead to the same file: the 16-byte header alone, with a record count of 0
// written as text after the magic.
TEST_F(LegacyDatabaseTest, CreatesAnEmptyTransportableFileWhateverTypeIsAsked)
{
    for (int type : {1, 2}) {
        std::unique_ptr<CorvaneLegacyDatabase> database(CreateCorvaneLegacyDatabase());
        ASSERT_TRUE(database->createDatabase(path.c_str(), type));
        const Bytes file = readFile();
        ASSERT_EQ(file.size(), 16u);
        // The length is given because the compared text ends in a NUL that a plain literal would
        // drop.
        EXPECT_EQ(std::string(file.begin(), file.begin() + 8), std::string("TZDBAA0\0", 8));
        EXPECT_EQ(database->getDatabaseType(), CorvaneLegacyDatabase::TransportableType);
        int count = -1;
        ASSERT_TRUE(database->getNumberOfRecords(count));
        EXPECT_EQ(count, 0);
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        // Readable and writable by the owner alone.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        // createDatabase refuses a name that is taken, so the second round needs the file gone.
        fs::remove(path);
    }
}

TEST_F(LegacyDatabaseTest, CreateNeverReplacesAnExistingFileOrLink)
{
    writeFile(bytesOf("precious phonebook content"));
    CorvaneLegacyDatabase database;
    EXPECT_FALSE(database.createDatabase(path.c_str(), 2));
    EXPECT_EQ(readFile(), bytesOf("precious phonebook content"));

    const std::string link = (dir / "link.zdb").string();
    fs::create_symlink(path, link);
    // The link leads to an existing file; neither the link's name nor its target may be taken
    // over.
    EXPECT_FALSE(database.createDatabase(link.c_str(), 2));
    EXPECT_EQ(readFile(), bytesOf("precious phonebook content"));
}

TEST_F(LegacyDatabaseTest, AppendsTheRecordBytesOfTheFormat)
{
    CorvaneLegacyDatabase database;
    ASSERT_TRUE(database.createDatabase(path.c_str(), 2));
    ASSERT_TRUE(save(database, "AB", "xyz"));
    // Total 8 = 2 + 3 + 3, then key length 3 with the NUL counted, then the scrambled key and
    // value. The B is combined with the NUL and so appears unchanged.
    const Bytes expected{0, 8, 0, 3, 'A' ^ 'B', 'B', 0, 'x' ^ 'y', 'y' ^ 'z', 'z'};
    EXPECT_EQ(readFile().size(), 16u) << "the file changes only when serialised";

    ASSERT_TRUE(database.serializeDatabase());
    const Bytes file = readFile();
    // 16 bytes of header and 10 of record; the count in the header has gone from 0 to 1.
    ASSERT_EQ(file.size(), 26u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 8), std::string("TZDBAA1\0", 8));
    EXPECT_EQ(Bytes(file.begin() + 16, file.end()), expected);
    // The new content is written under this name first, and nothing may remain there after a
    // successful rewrite.
    EXPECT_FALSE(fs::exists(path + "_new"));

    std::unique_ptr<CorvaneLegacyDatabaseIterator> iterator(database.beginTraversal());
    const LegacyDBRecord* record = iterator->getNextRecord(false);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->key, "AB");
    EXPECT_EQ(record->keyLength, 3);
    EXPECT_EQ(record->valueLength, 3);
    EXPECT_EQ(record->totalLength, 8);
    // Four bytes are read for a value of three, because the iterator puts a NUL behind the value.
    EXPECT_EQ(std::string(record->value, 4), std::string("xyz\0", 4));
    EXPECT_EQ(iterator->getNextRecord(false), nullptr);
}

TEST_F(LegacyDatabaseTest, WrittenFileReadsBackInOrder)
{
    {
        CorvaneLegacyDatabase database;
        ASSERT_TRUE(database.createDatabase(path.c_str(), 2));
        ASSERT_TRUE(save(database, "uAnna", "phone 1"));
        ASSERT_TRUE(save(database, "gTeam", ""));  // an empty value stores no value bytes
        // The explicit length keeps the NUL and what follows it, which a plain literal would cut
        // off.
        ASSERT_TRUE(save(database, "uBob", std::string("bin\0ary", 7)));
        ASSERT_TRUE(database.serializeDatabase());
        // The object stays usable after a rewrite, and the second one must write the earlier
        // records again together with this one.
        ASSERT_TRUE(save(database, "uCarl", "after the first rewrite"));
        ASSERT_TRUE(database.serializeDatabase());
    }
    CorvaneLegacyDatabase database;
    ASSERT_TRUE(database.openDatabase(path.c_str(), kReadWrite));
    int count = 0;
    ASSERT_TRUE(database.getNumberOfRecords(count));
    EXPECT_EQ(count, 4);
    std::unique_ptr<CorvaneLegacyDatabaseIterator> iterator(
        CreateCorvaneLegacyDatabaseIterator(&database));
    const std::vector<std::pair<std::string, std::string>> expected{
        {"uAnna", "phone 1"},
        {"gTeam", ""},
        {"uBob", std::string("bin\0ary", 7)},
        {"uCarl", "after the first rewrite"}};
    EXPECT_EQ(walk(*iterator), expected);
    // Each record takes its key and value plus 5 bytes: two lengths of two bytes and the NUL. That
    // makes 16 + 17 + 10 + 16 + 33 = 92.
    EXPECT_EQ(readFile().size(), 16u + (5 + 7 + 5) + (5 + 0 + 5) + (4 + 7 + 5) + (5 + 23 + 5));

    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The rewrite puts a new file in place, which must have the same narrow mode as the created
    // one.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(LegacyDatabaseTest, IteratorLookups)
{
    CorvaneLegacyDatabase database;
    ASSERT_TRUE(database.createDatabase(path.c_str(), 2));
    ASSERT_TRUE(save(database, "one", "1"));
    ASSERT_TRUE(save(database, "two", "x\n.sppditem PS\nline a\nline b\n.eppditem\nrest"));
    ASSERT_TRUE(save(database, "three", "3"));
    // An iterator walks the memory image, saved or not, and starts before the first record.
    std::unique_ptr<CorvaneLegacyDatabaseIterator> iterator(
        CreateCorvaneLegacyDatabaseIterator(&database));
    ASSERT_NE(iterator->getNextRecord(false), nullptr);
    EXPECT_STREQ(iterator->getCurrentRecord()->key, "one");

    ASSERT_NE(iterator->getRecordByKey("three"), nullptr);
    EXPECT_STREQ(iterator->getCurrentRecord()->value, "3");
    // Keys match as a whole, so the beginning of "three" finds nothing.
    EXPECT_EQ(iterator->getRecordByKey("thre"), nullptr);

    // Positions count from 1, so with three records 4 is out of range.
    EXPECT_EQ(iterator->getRecordN(4), nullptr);
    ASSERT_NE(iterator->getRecordN(2), nullptr);
    EXPECT_STREQ(iterator->getCurrentRecord()->key, "two");
    // Position 0 stands for the current record and does not move the iterator.
    EXPECT_EQ(iterator->getRecordN(0), iterator->getCurrentRecord());
    EXPECT_STREQ(iterator->getRecordN(0)->key, "two");
    ASSERT_NE(iterator->getRecordN(1), nullptr);
    EXPECT_STREQ(iterator->getCurrentRecord()->key, "one");

    std::string out = "untouched";
    // The item is the text between the lines ".sppditem PS" and ".eppditem", without the line end
    // before the closing tag.
    EXPECT_TRUE(iterator->getUnixModValue("two", "PS", out));
    EXPECT_EQ(out, "line a\nline b");
    // The two kinds of failure differ in the output: a record without the item clears it, while a
    // missing record leaves it alone.
    EXPECT_FALSE(iterator->getUnixModValue("two", "PJL", out));
    EXPECT_EQ(out, "");
    out = "untouched";
    EXPECT_FALSE(iterator->getUnixModValue("missing", "PS", out));
    EXPECT_EQ(out, "untouched");
    // An item without its closing tag counts as not found, and the unfinished text is not handed
    // out.
    ASSERT_TRUE(save(database, "four", ".sppditem PS\nno end"));
    EXPECT_FALSE(iterator->getUnixModValue("four", "PS", out));
    EXPECT_EQ(out, "");

    // Both calls report failure and change nothing, so the walk still finds the four saved
    // records.
    EXPECT_FALSE(database.deleteRecord("one"));
    EXPECT_FALSE(database.copyRecord("one"));
    EXPECT_EQ(walk(*iterator).size(), 4u);
}

// This layout has no header, hence the data offset of 0. New records must be appended in the
// layout the file already has, and the old records must come through the rewrite byte for byte.
TEST_F(LegacyDatabaseTest, PlatformFilesKeepTheirLayoutAndNoCount)
{
    writeFile(concat({platformRecord("first", "value one"), platformRecord("k", "")}));
    CorvaneLegacyDatabase database;
    ASSERT_TRUE(database.openDatabase(path.c_str(), kReadWrite));
    EXPECT_EQ(database.getDatabaseType(), CorvaneLegacyDatabase::PlatformType);
    EXPECT_EQ(database.getStartingDataOffset(), 0);

    ASSERT_TRUE(save(database, "AB", "xyz"));
    ASSERT_TRUE(save(database, "e", ""));
    ASSERT_TRUE(database.serializeDatabase());
    EXPECT_EQ(readFile(), concat({platformRecord("first", "value one"), platformRecord("k", ""),
                                  platformRecord("AB", "xyz"), platformRecord("e", "")}));
    int count = -1;
    ASSERT_TRUE(database.getNumberOfRecords(count));
    // There is no field for a count in this layout, so the call succeeds and reports 0 although
    // four records can be walked.
    EXPECT_EQ(count, 0);

    std::unique_ptr<CorvaneLegacyDatabaseIterator> iterator(database.beginTraversal());
    const LegacyDBRecord* record = iterator->getRecordByKey("first");
    ASSERT_NE(record, nullptr);
    // 2 for the key length field, 6 for "first" with its NUL and 9 for the value; the total does
    // not count its own two bytes.
    EXPECT_EQ(record->totalLength, 2 + 6 + 9);
    EXPECT_EQ(record->keyLength, 6);
    EXPECT_EQ(std::string(record->value, record->valueLength), "value one");
    EXPECT_EQ(walk(*iterator).size(), 4u);
}

TEST_F(LegacyDatabaseTest, HeaderCountAtTheIntLimitIsDamageThatTakesNoRecord)
{
    // Ten digits fill the header; the count they give is held at INT_MAX, and a file that does
    // not hold as many records as its header counts is damaged.
    writeFile(concat({bytesOf("TZDBAA9999999999"), transportableRecord("old", "v")}));
    CorvaneLegacyDatabase database;
    ASSERT_TRUE(database.openDatabase(path.c_str(), kReadWrite));
    int count = 0;
    ASSERT_TRUE(database.getNumberOfRecords(count));
    EXPECT_EQ(count, INT_MAX);
    // One record is present where the header announces far more, so the new one is refused.
    // Reading is not affected, and the walk still returns the old record.
    EXPECT_FALSE(save(database, "new", "w"));
    std::unique_ptr<CorvaneLegacyDatabaseIterator> iterator(database.beginTraversal());
    EXPECT_EQ(walk(*iterator).size(), 1u);
}

// Each damaged file still opens and gives what can be read, but appendRecordLocked must refuse it,
// since a rewrite could fix the damage in place for good. The whole files in the table show that
// the check does not reject sound ones.
TEST_F(LegacyDatabaseTest, OnlyAFileThatReadsCleanlyToItsEndTakesARecord)
{
    const Bytes ann = transportableRecord("uAnn", "555");
    Bytes badLength = transportableRecord("uBob", "556");
    // The record's total goes from 10 to 11, so it swallows the first byte of the next one. The
    // following length is then read as 10, 0, which is 2560 and runs past the end. The damaged
    // record itself still reads, which is why its case expects two records.
    badLength[1] += 1;  // one byte more than the record has: the walk loses step
    const Bytes cid = transportableRecord("uCid", "557");
    Bytes noNul = transportableRecord("uBob", "556");
    // Index 8 is the NUL: four length bytes and the four letters of the key come before it.
    noNul[4 + 4] = 'x';
    Bytes random(300);
    // A fixed formula instead of a random source, so that a failure can be repeated.
    for (std::size_t i = 0; i < random.size(); ++i)
        random[i] = static_cast<unsigned char>((i * 7919 + 13) % 251);
    const struct {
        const char* name;
        Bytes file;
        bool whole;
        // How many records can be read despite the damage; -1 leaves the number unchecked.
        int readable;
    } cases[] = {
        {"three records", concat({header("TZDBAA3"), ann, cid, ann}), true, 3},
        {"platform records",
         concat({platformRecord("a", "first value"), platformRecord("b", "second value")}), true,
         2},
        {"empty", header("TZDBAA0"), true, 0},
        {"one bad record length", concat({header("TZDBAA3"), ann, badLength, cid}), false, 2},
        {"a key without its NUL", concat({header("TZDBAA3"), ann, noNul, cid}), false, 2},
        {"fewer records than counted", concat({header("TZDBAA3"), ann, cid}), false, 2},
        {"more records than counted", concat({header("TZDBAA1"), ann, cid}), false, 2},
        {"cut short", concat({header("TZDBAA2"), ann, Bytes(cid.begin(), cid.end() - 2)}), false,
         1},
        {"random bytes", random, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is written afresh for each case, because the previous one may have been
        // appended to.
        writeFile(c.file);
        CorvaneLegacyDatabase database;
        ASSERT_TRUE(database.openDatabase(path.c_str(), kReadWrite));
        EXPECT_EQ(database.readsToEnd(), c.whole);
        if (c.readable >= 0) {
            EXPECT_EQ(database.readableRecords(), c.readable);
        }
        const std::string key = "uNew", value = "v";
        LegacyDBRecord record = recordFor(key, value);
        const std::string log =
            CaptureLog([&] { EXPECT_EQ(database.appendRecordLocked(&record), c.whole); });
        if (c.whole) {
            // The file is opened again with a new object, so the check sees what was stored and
            // not an image in memory.
            CorvaneLegacyDatabase check;
            ASSERT_TRUE(check.openDatabase(path.c_str(), kRead));
            CorvaneLegacyDatabaseIterator iterator(&check);
            EXPECT_NE(iterator.getRecordByKey("uNew"), nullptr) << "the record reads back";
            EXPECT_TRUE(check.readsToEnd());
        } else {
            EXPECT_EQ(readFile(), c.file) << "a damaged file is never rewritten";
            EXPECT_NE(log.find("Refusing record: the record file is damaged:  " + path),
                      std::string::npos)
                << log;
        }
    }
}

// The first limit is a size in bytes and the second a number of records. Both are tried on a file
// just past them and then on one just within them.
TEST_F(LegacyDatabaseTest, LimitsRefuseLargerFilesAndRecordsPastThem)
{
    const Bytes three = concat({header("TZDBAA3"), transportableRecord("a", "1"),
                                transportableRecord("b", "2"), transportableRecord("c", "3")});
    writeFile(three);
    CorvaneLegacyDatabase database;
    // The size matches the file exactly and passes; three records against a limit of two do not.
    database.setLimits(three.size(), 2);
    std::string log = CaptureLog([&] { EXPECT_FALSE(database.openDatabase(path.c_str(), kRead)); });
    EXPECT_NE(log.find("Refusing record file of more than 2 records:  " + path), std::string::npos)
        << log;
    EXPECT_EQ(database.getFileName(), "") << "a refused file leaves the object as it was";
    // One byte less than the file has, so now the size is what refuses it.
    database.setLimits(three.size() - 1, 0);
    log = CaptureLog([&] { EXPECT_FALSE(database.openDatabase(path.c_str(), kRead)); });
    EXPECT_NE(log.find("Refusing record file larger than " + std::to_string(three.size() - 1) +
                       " bytes:  " + path),
              std::string::npos)
        << log;

    // At a limit a file opens and takes no record past it (a record "d" adds seven bytes).
    database.setLimits(three.size() + 7, 3);
    ASSERT_TRUE(database.openDatabase(path.c_str(), kReadWrite));
    // There is room for seven more bytes, but the three records already fill the record limit.
    EXPECT_FALSE(save(database, "d", "4"));
    database.setLimits(three.size() + 7, 4);
    // With a fourth record allowed the size decides: "dd" with "4" needs 2 + 1 + 5 = 8 bytes, one
    // too many, while "d" needs exactly 7.
    EXPECT_FALSE(save(database, "dd", "4"));
    EXPECT_TRUE(save(database, "d", "4"));
}

// A FIFO, a folder or a device named as the record file is refused at once with a log line, for
// reading and for writing: opening it never waits for a writer (the child's alarm would end it).
TEST_F(LegacyDatabaseTest, ANameThatIsNoRegularFileIsRefusedWithoutWaiting)
{
    const std::string fifo = folder.file("shared.zdb");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& name : {fifo, dir.string(), std::string("/dev/null")}) {
        for (const int mode : {kRead, kReadWrite}) {
            if (name == dir.string() && mode == kReadWrite) continue;  // no folder opens so
            const std::string log = CaptureLog([&] {
                ::alarm(10);
                CorvaneLegacyDatabase database;
                EXPECT_FALSE(database.openDatabase(name.c_str(), mode));
                // The object was new, so an empty file name shows that it did not take over the
                // refused one.
                EXPECT_EQ(database.getFileName(), "");
            });
            EXPECT_NE(log.find("Refusing record file that is no regular file:  " + name),
                      std::string::npos)
                << name << " " << mode << ": " << log;
        }
    }
}

TEST_F(LegacyDatabaseTest, RecordsTheFormatCannotHoldAreRefused)
{
    CorvaneLegacyDatabase closed;
    EXPECT_FALSE(save(closed, "key", "value")) << "no file loaded";
    // The save is made a second time here, with the log captured, to check the message as well as
    // the result.
    EXPECT_NE(CaptureLog([&] {
                  save(closed, "key", "value");
              }).find(" - ERROR/Database:  Refusing record: no record file loaded\n"),
              std::string::npos);

    CorvaneLegacyDatabase database;
    ASSERT_TRUE(database.createDatabase(path.c_str(), 2));
    const std::string big(65532, 'v');
    EXPECT_FALSE(save(database, "k", big));  // 1 + 65532 + 3 > 65535
    EXPECT_NE(CaptureLog([&] {
                  save(database, "k", big);
              }).find(" - ERROR/Database:  Refusing record larger than 65535 bytes\n"),
              std::string::npos);
    // One byte less fits exactly: 1 + 65531 + 3 = 65535.
    EXPECT_TRUE(save(database, "k", big.substr(1)));
    // The longest key has 4095 characters, which makes 4096 with its NUL.
    EXPECT_FALSE(save(database, std::string(4096, 'k'), "v"));
    EXPECT_TRUE(save(database, std::string(4095, 'k'), "v"));

    LegacyDBRecord zeroTotal = recordFor("key", "value");
    // A total of 0 and a null value each mark a record as unusable, even though the other fields
    // are filled.
    zeroTotal.totalLength = 0;
    EXPECT_FALSE(database.saveRecord(&zeroTotal));
    LegacyDBRecord noValue = recordFor("key", "value");
    noValue.value = nullptr;
    EXPECT_FALSE(database.saveRecord(static_cast<void*>(&noValue)));

    ASSERT_TRUE(database.serializeDatabase());
    std::unique_ptr<CorvaneLegacyDatabaseIterator> iterator(database.beginTraversal());
    const auto records = walk(*iterator);
    // The two accepted records are all that reaches the image; the refused ones leave no trace
    // between them.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].second.size(), 65531u);
    EXPECT_EQ(records[1].first, std::string(4095, 'k'));
}

// Two kinds of damage are told apart. A wrong length ends the walk, because the start of the next
// record is no longer known, so "later" is not found after the negative value length. A bad key is
// skipped, because the lengths still lead to the next record, so "later" is found there.
TEST_F(LegacyDatabaseTest, DamagedFilesGiveLoggedErrorsAndTheRecordsBeforeThem)
{
    const Bytes good = transportableRecord("good", "value");
    const Bytes later = transportableRecord("later", "v2");
    Bytes keyWithoutNul = transportableRecord("abc", "v");
    keyWithoutNul[4 + 3] = 'x';  // the last byte of the key block, which unscrambles to itself
    Bytes negativeValue = transportableRecord("abc", "v");
    // The key "abc" has length 4 with its NUL, so a total of 3 would leave 3 - 2 - 4 = -3 bytes
    // for the value.
    negativeValue[1] = 3;  // total below key size + 2
    Bytes pastTheEnd = transportableRecord("abc", "value");
    // The record really has 11 bytes after the total, far fewer than the 100 it now claims.
    pastTheEnd[1] = 100;
    // A record whose key is longer than the reader's buffer but whose lengths agree with the bytes
    // present, so the reader can step over it.
    Bytes hugeKey;
    appendU16(hugeKey, 5000 + 2);
    appendU16(hugeKey, 5000);
    hugeKey.resize(hugeKey.size() + 5000, 0);

    const struct {
        const char* name;
        Bytes file;
        std::vector<std::string> keys;
        const char* logged;
    } cases[] = {
        {"truncated header",
         bytesOf("TZDBAA1"),
         {},
         "Record file shorter than its 16-byte header:  "},
        {"wrong magic",
         concat({header("XZDBAA1"), good}),
         {},
         "record runs past the end of the file"},
        {"length past the end",
         concat({header("TZDBAA2"), good, pastTheEnd}),
         {"good"},
         "record runs past the end of the file"},
        {"truncated record header",
         concat({header("TZDBAA1"), good, Bytes{0, 9, 0}}),
         {"good"},
         "truncated record header"},
        {"negative value length",
         concat({header("TZDBAA3"), good, negativeValue, later}),
         {"good"},
         "record length shorter than its key"},
        {"key without NUL",
         concat({header("TZDBAA3"), good, keyWithoutNul, later}),
         {"good", "later"},
         "record key without its NUL, record skipped"},
        {"key over the buffer",
         concat({header("TZDBAA3"), hugeKey, good}),
         {"good"},
         "record key too long, record skipped"},
        {"platform key without NUL",
         concat({Bytes{0, 3, 0, 1, 'x'}, platformRecord("pk", "platform value")}),
         {"pk"},
         "record key without its NUL, record skipped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.file);
        CorvaneLegacyDatabase database;
        // Damage shows up while walking and not on opening, so the open succeeds for each of these
        // files.
        ASSERT_TRUE(database.openDatabase(path.c_str(), kReadWrite));
        std::unique_ptr<CorvaneLegacyDatabaseIterator> iterator(database.beginTraversal());
        std::vector<std::string> keys;
        for (const auto& record : walk(*iterator)) keys.push_back(record.first);
        EXPECT_EQ(keys, c.keys);
        // The walk is repeated on a new object with the log captured, since the first one ran
        // outside the capture.
        const std::string log = CaptureLog([&] {
            CorvaneLegacyDatabase again;
            again.openDatabase(path.c_str(), kRead);
            std::unique_ptr<CorvaneLegacyDatabaseIterator> walker(again.beginTraversal());
            walk(*walker);
        });
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        // A lookup without a match has to come to an end on damaged data as well.
        EXPECT_EQ(iterator->getRecordByKey("missing"), nullptr);

        // A rewrite keeps every byte it could not read.
        if (database.getDatabaseType() == CorvaneLegacyDatabase::UnknownType) {
            // Without a known layout there is no way to write a record, so both calls fail and the
            // file stays untouched.
            EXPECT_FALSE(save(database, "new", "record"));
            EXPECT_FALSE(database.serializeDatabase());
            EXPECT_EQ(readFile(), c.file);
        } else {
            ASSERT_TRUE(database.serializeDatabase());
            const Bytes file = readFile();
            // The header is left out of the comparison. For a platform file the offset is 0, so
            // there the whole file is compared.
            const std::size_t skip = database.getStartingDataOffset();
            EXPECT_EQ(Bytes(file.begin() + skip, file.end()),
                      Bytes(c.file.begin() + skip, c.file.end()));
        }
    }
}

// A rewrite goes to the "_new" name before it takes the place of the old file, so a failure on the
// way must leave the old content readable.
TEST_F(LegacyDatabaseTest, FailedRewriteLeavesThePreviousFile)
{
    CorvaneLegacyDatabase database;
    ASSERT_TRUE(database.createDatabase(path.c_str(), 2));
    ASSERT_TRUE(save(database, "kept", "old"));
    ASSERT_TRUE(database.serializeDatabase());
    const Bytes before = readFile();

    // Something that is no leftover file stands at the "_new" name.
    fs::create_directory(path + "_new");
    // The record is added in memory, and only the rewrite fails on the folder in its way.
    ASSERT_TRUE(save(database, "added", "new"));
    EXPECT_FALSE(database.serializeDatabase());
    EXPECT_EQ(readFile(), before);
    fs::remove(path + "_new");

    // A link at the "_new" name is replaced, never followed.
    const std::string victim = (dir / "victim").string();
    std::ofstream(victim) << "other file";
    fs::create_symlink(victim, path + "_new");
    // The same object tries again without a further save. Finding two records at the end shows
    // that the failed attempt did not lose the added one.
    ASSERT_TRUE(database.serializeDatabase());
    std::ifstream in(victim);
    std::stringstream victimText;
    victimText << in.rdbuf();
    EXPECT_EQ(victimText.str(), "other file");
    std::unique_ptr<CorvaneLegacyDatabaseIterator> iterator(database.beginTraversal());
    EXPECT_EQ(walk(*iterator).size(), 2u);
}

// In a folder where anyone may add a file, another user's file at the rewrite's "_new" name
// cannot be removed: it is left alone and named in the log, and the owner's saves go on.
TEST_F(LegacyDatabaseTest, AnotherUsersLeftoverDoesNotBlockTheRewrite)
{
    // setuid to other users and chown both need root, so without it the test is skipped and not
    // failed.
    if (::geteuid() != 0) GTEST_SKIP() << "acting as two users needs root";
    const fs::path shared = dir / "user";
    ASSERT_TRUE(fs::create_directory(shared));
    // The other users must be able to pass through the temporary folder to reach the shared one.
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    // The sticky bit lets users add files but keeps them from removing those of others, which is
    // the situation under test.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const std::string book = (shared / "ann.zdb").string();
    // Runs the body in a child process as the given user and reports success as exit code 0. The
    // group is changed first, because after setuid the process may no longer change it. _exit
    // leaves without running the parent's exit handlers in the child.
    const auto runAs = [](uid_t user, const std::function<bool()>& body) {
        return kest::test::RunInChild(
            [&] { _exit(::setgid(user) == 0 && ::setuid(user) == 0 && body() ? 0 : 1); });
    };
    // The first user takes the "_new" name with an empty file before the phonebook exists.
    ASSERT_EQ(
        runAs(
            65533,
            [&] { return ::open((book + "_new").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600) >= 0; })
            .exitCode,
        0);
    // The second user rewrites twice, so the foreign file is met again after a rewrite that has
    // already worked around it.
    EXPECT_EQ(runAs(65534,
                    [&] {
                        CorvaneLegacyDatabase database;
                        return database.createDatabase(book.c_str(), 2) &&
                               database.openDatabase(book.c_str(), kReadWrite) &&
                               save(database, "uAnn", "1") && database.serializeDatabase() &&
                               save(database, "uBob", "2") && database.serializeDatabase();
                    })
                  .exitCode,
              0);
    CorvaneLegacyDatabase database;
    ASSERT_TRUE(database.openDatabase(book.c_str(), kRead));
    std::unique_ptr<CorvaneLegacyDatabaseIterator> iterator(database.beginTraversal());
    EXPECT_EQ(walk(*iterator).size(), 2u);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(shared))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // The listing must hold just these two names, so whatever other name the rewrite used is gone
    // again.
    EXPECT_EQ(names, (std::vector<std::string>{"ann.zdb", "ann.zdb_new"}));
    // Still empty: the rewrite did not write into the other user's file.
    EXPECT_EQ(fs::file_size(book + "_new"), 0u);

    // Even root cannot unlink another user's folder there; the log names what was left.
    ASSERT_TRUE(fs::remove(book + "_new"));
    // A folder replaces the file because unlink does not remove folders, not even for root.
    ASSERT_TRUE(fs::create_directory(book + "_new"));
    ASSERT_EQ(::chown((book + "_new").c_str(), 65533, 65533), 0);
    const std::string log = CaptureLog([&] {
        CorvaneLegacyDatabase mine;
        // The save has to succeed despite the leftover; otherwise the child ends with a failure
        // code.
        if (!mine.openDatabase(book.c_str(), kReadWrite) || !save(mine, "uCy", "3") ||
            !mine.serializeDatabase())
            _exit(1);
    });
    EXPECT_NE(log.find("Leftover record file of another user left alone:  " + book + "_new"),
              std::string::npos)
        << log;
}

TEST_F(LegacyDatabaseTest, OpenFailuresKeepThePreviousState)
{
    CorvaneLegacyDatabase database;
    ASSERT_TRUE(database.createDatabase(path.c_str(), 2));
    ASSERT_TRUE(save(database, "kept", "value"));
    EXPECT_FALSE(database.openDatabase((dir / "missing.zdb").c_str(), kRead));
    EXPECT_FALSE(database.openDatabase(dir.c_str(), kRead)) << "a directory is no record file";
    EXPECT_FALSE(database.openDatabase(nullptr, kRead));
    std::unique_ptr<CorvaneLegacyDatabaseIterator> iterator(database.beginTraversal());
    // The record was never written to the file, so finding it shows that the failed opens left the
    // image in memory alone.
    EXPECT_NE(iterator->getRecordByKey("kept"), nullptr);
    EXPECT_EQ(database.getFileName(), path);

    // The image outlives a closed stream and is read again on reopen.
    database.closeDatabase();
    EXPECT_NE(iterator->getRecordByKey("kept"), nullptr);
    // Reopening replaces the image with the file's content, which is still the empty database made
    // at the start.
    ASSERT_TRUE(database.reopenDatabase());
    EXPECT_EQ(iterator->getRecordByKey("kept"), nullptr) << "the record was never serialised";
}

}  // namespace

// One object loads the file while it is empty, and another then appends to it. The first must read
// the file again under the lock before it writes; from its old image it would drop the other's
// record.
TEST_F(LegacyDatabaseTest, LockedAppendKeepsWhatOtherWritersAddedSinceTheLastRead)
{
    CorvaneLegacyDatabase mine;
    ASSERT_TRUE(mine.createDatabase(path.c_str(), 2));
    ASSERT_TRUE(mine.openDatabase(path.c_str(), kReadWrite));
    {
        CorvaneLegacyDatabase other;
        ASSERT_TRUE(other.openDatabase(path.c_str(), kReadWrite));
        const std::string key = "uOther", value = "theirs";
        LegacyDBRecord record = recordFor(key, value);
        ASSERT_TRUE(other.appendRecordLocked(&record));
    }
    const std::string key = "uMine", value = "mine";
    LegacyDBRecord record = recordFor(key, value);
    ASSERT_TRUE(mine.appendRecordLocked(&record));

    CorvaneLegacyDatabase check;
    ASSERT_TRUE(check.openDatabase(path.c_str(), kRead));
    CorvaneLegacyDatabaseIterator iterator(&check);
    const std::vector<std::pair<std::string, std::string>> expected{{"uOther", "theirs"},
                                                                    {"uMine", "mine"}};
    // The other record comes first, as it was in the file when the second was appended.
    EXPECT_EQ(walk(iterator), expected);

    // A refused record (its key is past the reader's key buffer) leaves the file as it was.
    const Bytes before = readFile();
    // 5000 characters exceed the 4095 that a key may have. The refusal must come before the file
    // is rewritten.
    const std::string longKey(5000, 'u'), value2 = "v";
    LegacyDBRecord tooLarge = recordFor(longKey, value2);
    EXPECT_FALSE(mine.appendRecordLocked(&tooLarge));
    EXPECT_EQ(readFile(), before);
}

// The parent holds the lock while a child opens the file and tries to append. Meanwhile the parent
// replaces the file, so the child, once it has the lock, must work on the new file under that name
// and not on the one it opened.
TEST_F(LegacyDatabaseTest, LockedAppendWaitsForTheHolderAndFollowsTheReplacedFile)
{
    CorvaneLegacyDatabase database;
    ASSERT_TRUE(database.createDatabase(path.c_str(), 2));
    ASSERT_TRUE(database.openDatabase(path.c_str(), kReadWrite));
    // The result is a descriptor that stands for the lock; closing it gives the lock up.
    const int held = CorvaneLegacyDatabase::lockRecordFile(path);
    ASSERT_GE(held, 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(held);  // the inherited descriptor shares the parent's lock
        CorvaneLegacyDatabase other;
        const std::string key = "uChild", value = "c";
        LegacyDBRecord record = recordFor(key, value);
        // Exit code 3 tells a failed open or append from success. _exit keeps the child from
        // running the rest of the test program.
        _exit(other.openDatabase(path.c_str(), kReadWrite) && other.appendRecordLocked(&record)
                  ? 0
                  : 3);
    }
    // The child now waits on the lock; the holder replaces the file meanwhile.
    ::usleep(200 * 1000);
    // The parent uses a plain save and rewrite here, because it holds the lock itself; a locked
    // append would ask for it again.
    ASSERT_TRUE(save(database, "uHolder", "h"));
    ASSERT_TRUE(database.serializeDatabase());
    ::close(held);
    int status = 0;
    // The lock was released just before this, or the parent would wait for a child that is waiting
    // for the parent.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    CorvaneLegacyDatabase check;
    ASSERT_TRUE(check.openDatabase(path.c_str(), kRead));
    CorvaneLegacyDatabaseIterator iterator(&check);
    const std::vector<std::pair<std::string, std::string>> expected{{"uHolder", "h"},
                                                                    {"uChild", "c"}};
    // Both records must be there. Had the child appended to the file as it first read it, the
    // holder's record would be missing.
    EXPECT_EQ(walk(iterator), expected);
    // A file that does not exist cannot be locked and gives -1 in place of a descriptor.
    EXPECT_EQ(CorvaneLegacyDatabase::lockRecordFile(folder.file("missing.zdb")), -1);
}
