/*
 * Checks how ReadQueueDBInformation turns the records of a queue database into target settings.
 * The fixture gives each test its own working directory, and the tests write a small database
 * there, call the reader and compare the resulting map. A lookup goes from the queue name, given
 * or taken from the default record, to the queue record, and from the transmit queue named there
 * to its own record. The last test calls the two record parsers directly, without a file.
 */
#include <kestrun/QueueDatabase.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <basekit/AttributeMap.h>
#include <kestrun/CorvaneLegacyDatabase.h>

#include <testsupport/ChildProcess.h>
#include <testsupport/TempFolder.h>

using kest::test::CaptureLog;

namespace {

namespace fs = std::filesystem;
using Records = std::vector<std::pair<std::string, std::string>>;

std::string xmitValue(int number, const std::string& text)
{
    std::string value(4, '\0');
    std::memcpy(value.data(), &number, 4);
    return value + text;
}

const std::string kTicket = "<JobTicket><Copies>2</Copies></JobTicket>";

// A minimal complete set: the default record names lp1, whose second field kdw1 leads to the key
// "kdw1 count". The key " default" begins with a space. The queue record has nine fields, the
// fifth being the type, and its double space checks that runs of blanks count as one separator.
Records exampleQueues(const char* queueType)
{
    return {
        {" default", "lp1"},
        {"lp1", std::string("lp1 kdw1  lp1raw ModelX ") + queueType + " 1 0 1 0"},
        {"kdw1 count", xmitValue(7, "dev7 10.0.0.5")},
    };
}

// Runs each test in a fresh directory holding db/que.zdb, as kestrun runs from its own.
class QueueDatabaseTest : public testing::Test {
  protected:
    // The old directory is saved before the change so that TearDown can go back to it.
    void SetUp() override
    {
        previous = fs::current_path();
        fs::current_path(dir);
        fs::create_directory("db");
    }
    void TearDown() override { fs::current_path(previous); }

    // Replaces the database with one holding just these records. The record only points into key
    // and value, which stay alive in the caller's list during the save. The function returns void
    // because ASSERT_TRUE leaves it with a plain return.
    static void writeQueueDatabase(const Records& records)
    {
        fs::remove("db/que.zdb");
        CorvaneLegacyDatabase database;
        ASSERT_TRUE(database.createDatabase("db/que.zdb", 2));
        for (const auto& [key, value] : records) {
            LegacyDBRecord record;
            record.totalLength = 1;
            record.keyLength = static_cast<std::uint16_t>(key.size());
            record.valueLength = static_cast<std::uint16_t>(value.size());
            record.key = key.c_str();
            record.value = value.data();
            ASSERT_TRUE(database.saveRecord(&record));
        }
        ASSERT_TRUE(database.serializeDatabase());
    }

    // Gives "<unset>" for a missing key, so that a missing setting differs from one stored as
    // empty text.
    static std::string text(AttributeMap& map, const char* key)
    {
        std::string value;
        return map.loadMapVariable(key, value, "<unset>") ? value : "<unset>";
    }

    // Must stay declared before dir, which is initialised from it; members are initialised in
    // declaration order.
    kest::test::TempFolder folder;
    const fs::path dir = folder.path();
    fs::path previous;
};

TEST_F(QueueDatabaseTest, DefaultQueueOfTypeTwoUsesTheDevice)
{
    writeQueueDatabase(exampleQueues("2"));
    AttributeMap options;
    // One map serves as source and target, so the queue name found through the default record
    // appears in it as TargetQueue.
    ASSERT_TRUE(ReadQueueDBInformation(options, options));
    EXPECT_EQ(text(options, "TargetQueue"), "lp1");
    EXPECT_EQ(text(options, "TransmitQueue"), "kdw1");
    EXPECT_EQ(text(options, "TargetLPDQueue"), "lp1raw");
    EXPECT_EQ(text(options, "TargetModel"), "ModelX");
    EXPECT_EQ(text(options, "TargetQueueType"), "2");
    EXPECT_EQ(text(options, "TargetDevice"), "dev7");
    EXPECT_EQ(text(options, "TargetIPAddress"), "<unset>");
    EXPECT_EQ(text(options, "CustomBanner"), "True");
    EXPECT_EQ(text(options, "UIEnabled"), "False");
    EXPECT_EQ(text(options, "FeaturesEnabled"), "True");
    EXPECT_EQ(text(options, "QueueDefaults"), "<unset>");
}

TEST_F(QueueDatabaseTest, NamedQueueOfAnotherTypeUsesTheAddressAndItsTicket)
{
    Records records = exampleQueues("0");
    records.emplace_back("lp1 **", kTicket);
    writeQueueDatabase(records);
    AttributeMap source;
    source["TargetQueue"] = "lp1";
    AttributeMap target;
    ASSERT_TRUE(ReadQueueDBInformation(source, target));
    // For type 0 the first word after the number becomes the address, so dev7 is expected here and
    // not 10.0.0.5.
    EXPECT_EQ(text(target, "TargetIPAddress"), "dev7");
    EXPECT_EQ(text(target, "TargetDevice"), "<unset>");
    EXPECT_EQ(text(target, "TargetQueueType"), "0");
    EXPECT_EQ(text(target, "QueueDefaults"), kTicket);
    // The name was given in source, and it is not copied to a separate target.
    EXPECT_EQ(text(target, "TargetQueue"), "<unset>");
}

TEST_F(QueueDatabaseTest, FailuresAreLoggedAndReturnFalse)
{
    // A null queue leaves TargetQueue unset, which sends the reader to the default record. The
    // transmit value "ab" is shorter than the four-byte number and is reported just like a missing
    // record.
    const struct {
        const char* name;
        Records records;  // empty: no database file at all
        const char* queue;
        const char* logged;
    } cases[] = {
        {"no database", {}, nullptr, "FATAL/Database:  Couldn't open queue database\n"},
        {"no default",
         {{"lp1", "x"}},
         nullptr,
         "FATAL/Database:  Couldn't find default queue information\n"},
        {"unknown queue", exampleQueues("2"), "lp9",
         "FATAL/Database:  Couldn't find target queue:  lp9\n"},
        {"too few fields",
         {{"lp1", "lp1 kdw1 lp1raw ModelX 2 1 0"}, {"kdw1 count", xmitValue(1, "dev7")}},
         "lp1",
         "FATAL/Database:  Queue record has too few fields:  lp1\n"},
        {"no transmit record",
         {{"lp1", "lp1 kdw2 raw M 0 0 0 0 0"}},
         "lp1",
         "FATAL/Database:  Couldn't find target transmit queue\n"},
        {"short transmit record",
         {{"lp1", "lp1 kdw1 raw M 0 0 0 0 0"}, {"kdw1 count", "ab"}},
         "lp1",
         "FATAL/Database:  Couldn't find target transmit queue\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A case without records writes no file, so one left by an earlier case has to go first.
        fs::remove("db/que.zdb");
        if (!c.records.empty()) writeQueueDatabase(c.records);
        AttributeMap options;
        if (c.queue != nullptr) options["TargetQueue"] = c.queue;
        EXPECT_FALSE(ReadQueueDBInformation(options, options));
        const std::string log = CaptureLog([&] {
            // The logged run starts from new maps, so nothing the first call did to options can
            // affect it.
            AttributeMap again;
            if (c.queue != nullptr) again["TargetQueue"] = c.queue;
            ReadQueueDBInformation(again, again);
        });
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        // Holds even where the queue record itself was found and names a model, as in the cases
        // with a bad transmit record.
        EXPECT_EQ(text(options, "TargetModel"), "<unset>");
    }
}

TEST(QueueRecordParsing, MissingTokensStayEmpty)
{
    const LegacyQueueRecord* queue = CorvaneLegacyDatabase::parseLegacyQueueRecord("  q1   x1 ");
    EXPECT_EQ(queue->queueName, "q1");
    EXPECT_EQ(queue->transmitQueue, "x1");
    EXPECT_EQ(queue->lpdQueue, "");
    EXPECT_EQ(queue->queueType, 0);
    EXPECT_FALSE(queue->uiEnabled);

    EXPECT_EQ(CorvaneLegacyDatabase::parseLegacyXmitRecord("abc", 3, 0), nullptr);
    // Exactly four bytes is the shortest value accepted: the number is read and the text fields
    // stay empty.
    const std::string onlyNumber = xmitValue(42, "");
    const LegactXmitQueueRecord* xmit =
        CorvaneLegacyDatabase::parseLegacyXmitRecord(onlyNumber.data(), onlyNumber.size(), 0);
    ASSERT_NE(xmit, nullptr);
    EXPECT_EQ(xmit->number, 42);
    EXPECT_EQ(xmit->ipAddress, "");
    EXPECT_EQ(xmit->furtherToken, "");

    // The value's length bounds the read even without a terminating NUL.
    const char unterminated[] = {1, 0, 0, 0, 'd', 'e', 'v', ' ', 'x', 'y'};
    // Length 9 of the 10 bytes cuts the last word to "x", and type 2 puts the first word in
    // device.
    xmit = CorvaneLegacyDatabase::parseLegacyXmitRecord(unterminated, 9, 2);
    ASSERT_NE(xmit, nullptr);
    EXPECT_EQ(xmit->device, "dev");
    EXPECT_EQ(xmit->furtherToken, "x");
    EXPECT_EQ(xmit->ipAddress, "") << "the other field keeps what the earlier parse left";
}

}  // namespace
