// Fax recipients (key table, PDL and XML forms, phonebook entries) and recipient lists.
#include <productplugin/Solent5FaxRecipient.h>
#include <productplugin/Solent5FaxRecipientList.h>

#include <ios>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <kestrun/CorvaneLegacyDatabase.h>
#include <kestrun/CorvaneLegacyDatabaseIterator.h>

#include "PluginTestSupport.h"

namespace {

using Records = std::vector<std::pair<std::string, std::string>>;

// Reading and writing without truncation, so that records already in the file survive being opened
// again.
constexpr int kReadWrite = std::ios::in | std::ios::out | std::ios::binary;

// Reads the file through a second, read-only handle, so a test sees what has reached the file
// while its own database is still open. A file that cannot be opened gives an empty list, which
// fails any comparison with expected records.
Records readBack(const std::string& path)
{
    CorvaneLegacyDatabase database;
    Records records;
    if (!database.openDatabase(path.c_str(), std::ios::in | std::ios::binary)) return records;
    CorvaneLegacyDatabaseIterator iterator(&database);
    // True starts at the first record and false moves on until null. The value is copied by its
    // stored length, not up to a null byte.
    for (LegacyDBRecord* r = iterator.getNextRecord(true); r; r = iterator.getNextRecord(false))
        records.emplace_back(r->key, std::string(r->value, r->valueLength));
    return records;
}

// Type 0 is stored as a user and type 1 as a group, as the key prefixes "u" and "g" show further
// down. The caller has to give the result an owner: a unique_ptr or a recipient list.
Solent5FaxRecipient* makeRecipient(const std::string& name, const std::string& number = "",
                                   int type = 0)
{
    auto* recipient = new Solent5FaxRecipient;
    recipient->setRecipientType(type);
    recipient->setRecipientData("RecipientName", name);
    recipient->setRecipientData("RecipientFaxNumber", number);
    return recipient;
}

TEST(FaxRecipient, KeyTableIsExactAndEmptyFieldsReadEmpty)
{
    Solent5FaxRecipient recipient;
    // Near misses of the key table: "recipientname" differs only in case, "Recipient" is just the
    // start of several keys, and "Key", the empty text and "Zulu" sort between, before and after
    // the real ones.
    for (const char* refused : {"Key", "recipientname", "", "Recipient", "Zulu"}) {
        EXPECT_EQ(recipient.getRecipientData(refused), nullptr) << refused;
        EXPECT_FALSE(recipient.setRecipientData(refused, "x")) << refused;
    }
    // A null key is refused like an unknown one, without being read.
    EXPECT_EQ(recipient.getRecipientData(nullptr), nullptr);
    EXPECT_FALSE(recipient.setRecipientData(nullptr, "x"));

    const char* keys[] = {"CoverNote",
                          "GroupMemberList",
                          "Hour",
                          "Minute",
                          "Month",
                          "MonthDay",
                          "RecipientEmail",
                          "RecipientFaxNumber",
                          "RecipientMailbox",
                          "RecipientName",
                          "RecipientOrganization",
                          "RecipientPhone",
                          "SenderEmail",
                          "SenderFaxNumber",
                          "SenderName",
                          "SenderOrganization",
                          "SenderPhone",
                          "Year"};
    for (const char* key : keys) {
        // An unset field gives an empty text, while null is kept for unknown keys, so callers can
        // tell the two apart.
        const char* empty = recipient.getRecipientData(key);
        ASSERT_NE(empty, nullptr) << key;
        EXPECT_STREQ(empty, "") << key;
    }
    // Each key reaches a field of its own.
    for (const char* key : keys)
        ASSERT_TRUE(recipient.setRecipientData(key, std::string("v:") + key));
    // Reading starts only after every key has been written. If two keys shared a field, the
    // earlier one would now return the later one's value; checked right after its own write, it
    // would pass.
    for (const char* key : keys)
        EXPECT_EQ(recipient.getRecipientData(key), std::string("v:") + key);
}

TEST(FaxRecipient, CleansedNumberLosesOnlyBracketsBlanksAndDashes)
{
    // Plus, comma, slash, star, hash and letters stay, as they can be part of what is dialled; "+1
    // (555) 12-34" becomes "+15551234".
    const std::pair<const char*, const char*> cases[] = {
        {"(1) 2-3", "123"}, {"+1 (555) 12-34", "+15551234"}, {"0,9/1*2#a", "0,9/1*2#a"}, {"", ""}};
    for (const auto& [entered, cleansed] : cases) {
        Solent5FaxRecipient recipient;
        ASSERT_TRUE(recipient.setRecipientData("RecipientFaxNumber", entered));
        EXPECT_EQ(recipient.getCleansedFaxNumber(), cleansed) << entered;
        // Cleansing works on a copy: the field still holds the number as it was typed.
        EXPECT_STREQ(recipient.getRecipientData("RecipientFaxNumber"), entered);
    }
}

// The mailbox literal below is split after "\x01" because a hex escape takes in every hex digit
// that follows and would swallow the 7.
TEST(FaxRecipient, PDLLinesExactlyAndWithoutLineBreakingBytes)
{
    Solent5FaxRecipient recipient;
    recipient.setRecipientData("RecipientFaxNumber", "(1) 2-3");
    // The prefix is joined to the cleansed number by a comma, giving "9,123". With no mailbox set,
    // no mailbox line is written.
    EXPECT_STREQ(recipient.assembleFaxRcptPDLString("9", "%%"),
                 "%%OID_ATT_FAX_DESTINATION_PHONE \"9,123\";\r\n");

    recipient.setRecipientData("RecipientMailbox", "77");
    // A null prefix leaves out its comma as well. The second argument begins every line, so both
    // lines stay comments in the job language in use.
    EXPECT_STREQ(recipient.assembleFaxRcptPDLString(nullptr, "@PJL COMMENT "),
                 "@PJL COMMENT OID_ATT_FAX_DESTINATION_PHONE \"123\";\r\n"
                 "@PJL COMMENT OID_ATT_FAX_MAILBOX \"77\";\r\n");

    // A value must not end the quote or the line early.
    recipient.setRecipientData("RecipientMailbox",
                               "7\"\r\n@PJL ENTER\x01"
                               "7");
    // The line feed is dropped, turning the number into "12", and the quote in the prefix goes
    // too. The mailbox keeps its printable text, but all of it stays inside one quoted value.
    recipient.setRecipientData("RecipientFaxNumber", "1\n2");
    EXPECT_STREQ(
        recipient.assembleFaxRcptPDLString("9\"", "%%"),
        "%%OID_ATT_FAX_DESTINATION_PHONE \"9,12\";\r\n%%OID_ATT_FAX_MAILBOX \"7@PJL ENTER7\";\r\n");
}

TEST(FaxRecipient, XMLElementWithEscapedTexts)
{
    Solent5FaxRecipient recipient;
    recipient.setRecipientData("RecipientName", "Ann & \"Co\"");
    recipient.setRecipientData("RecipientFaxNumber", "<1> 2");
    recipient.setRecipientData("RecipientEmail", "ann@example.com");
    // The earlier content has to be gone afterwards: the call replaces the text and does not
    // append.
    std::string out = "old";
    EXPECT_TRUE(recipient.assembleXMLRecipientData(&out));
    // The Key attribute is the name followed directly by the number as typed, not cleansed. Fields
    // without a value still get their empty element.
    EXPECT_EQ(out,
              "      <Recipient Key=\"Ann &amp; &quot;Co&quot;&lt;1&gt; 2\">\r\n"
              "         <Name>Ann &amp; &quot;Co&quot;</Name>\r\n"
              "         <Organization></Organization>\r\n"
              "         <FaxNumber>&lt;1&gt; 2</FaxNumber>\r\n"
              "         <Phone></Phone>\r\n"
              "         <Email>ann@example.com</Email>\r\n"
              "         <Mailbox></Mailbox>\r\n"
              "      </Recipient>\r\n");

    // Bytes XML cannot carry go out as blanks; valid UTF-8 as typed.
    recipient.setRecipientData("RecipientName", "Ren\xc3\xa9\x01\xff");
    ASSERT_TRUE(recipient.assembleXMLRecipientData(&out));
    // Two blanks, one each for \x01 and \xff, while the two bytes of the accented letter pass
    // through together.
    EXPECT_NE(out.find("<Name>Ren\xc3\xa9  </Name>"), std::string::npos) << out;
}

// Gives each test a new database file, already open for writing. The member order matters: path is
// built from folder, and database, declared last, is destroyed before the folder that holds its
// file.
class FaxRecipientDatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The file has to be created before it can be opened; the assertions stop a test whose
        // database is not there.
        ASSERT_TRUE(database.createDatabase(path.c_str(), 2));
        ASSERT_TRUE(database.openDatabase(path.c_str(), kReadWrite));
    }
    kest::test::TempFolder folder;
    const std::string path = folder.file("book.zdb");
    CorvaneLegacyDatabase database;
};

TEST_F(FaxRecipientDatabaseTest, UserAndGroupEntriesAndRepeatedSaves)
{
    std::unique_ptr<Solent5FaxRecipient> ann(makeRecipient("Ann", "555 1234"));
    ann->setRecipientData("RecipientMailbox", "77");  // never stored
    std::unique_ptr<Solent5FaxRecipient> team(makeRecipient("Team", "", 1));
    std::unique_ptr<Solent5FaxRecipient> bob(makeRecipient("Bob", "1"));
    bob->setRecipientData("RecipientOrganization", "Acme");
    bob->setRecipientData("RecipientPhone", "2");
    bob->setRecipientData("RecipientEmail", "b@x");

    EXPECT_TRUE(ann->serializeRecipientToDatabase(&database));
    EXPECT_TRUE(team->serializeRecipientToDatabase(&database));
    // Saving Ann again adds a second record under the same key and does not replace the first. The
    // phonebook therefore keeps the order and number of saves.
    EXPECT_TRUE(ann->serializeRecipientToDatabase(&database));
    EXPECT_TRUE(bob->serializeUserToDatabase(&database));
    // Fields without a value leave no tags at all, so Ann's record ends after her number. The
    // group record differs: its block is written even when empty.
    const std::string annValue = ".susg\n0\n.eusg\n.snam\nAnn\n.enam\n.sfxn\n555 1234\n.efxn\n";
    const Records expected{
        {"uAnn", annValue},
        {"gTeam", ".sgen\n\n.egen\n"},
        {"uAnn", annValue},
        {"uBob",
         ".susg\n0\n.eusg\n.snam\nBob\n.enam\n.sfxn\n1\n.efxn\n.scmp\nAcme\n.ecmp\n"
         ".svon\n2\n.evon\n.seml\nb@x\n.eeml\n"}};
    EXPECT_EQ(readBack(path), expected);

    // Type 2 is neither user nor group, so there is no kind of record to write and the save is
    // refused.
    ann->setRecipientType(2);
    EXPECT_FALSE(ann->serializeRecipientToDatabase(&database));
    EXPECT_FALSE(ann->serializeUserToDatabase(nullptr));
    EXPECT_FALSE(team->serializeGroupToDatabase(nullptr));
    // None of the three refused saves left anything in the file.
    EXPECT_EQ(readBack(path), expected);
}

TEST_F(FaxRecipientDatabaseTest, ASaveKeepsWhatAnotherWriterAddedAfterLoading)
{
    // A second handle on the same file, opened while the fixture's is open too, stands for another
    // program.
    CorvaneLegacyDatabase other;
    ASSERT_TRUE(other.openDatabase(path.c_str(), kReadWrite));
    std::unique_ptr<Solent5FaxRecipient> theirs(makeRecipient("Theirs", "1"));
    ASSERT_TRUE(theirs->serializeRecipientToDatabase(&other));

    std::unique_ptr<Solent5FaxRecipient> mine(makeRecipient("Mine", "2"));
    // The fixture's handle was opened before the other record existed. Writing at the end it knew
    // from then would overwrite "Theirs", so both records must be there, in the order they were
    // saved.
    ASSERT_TRUE(mine->serializeRecipientToDatabase(&database));
    const Records records = readBack(path);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].first, "uTheirs");
    EXPECT_EQ(records[1].first, "uMine");
}

TEST_F(FaxRecipientDatabaseTest, EntriesTheRecordFormatCannotHoldAreRefused)
{
    // Has to exist before the refused saves, whose messages it collects.
    kest::test::LogCapture log;
    std::unique_ptr<Solent5FaxRecipient> ok(makeRecipient("Ok", "1"));
    ASSERT_TRUE(ok->serializeRecipientToDatabase(&database));
    // Taken after one good save, so the comparison at the end also covers an existing record.
    const std::string before = folder.read("book.zdb");

    // Past the 16-bit length fields, and a key past the reader's key buffer.
    std::unique_ptr<Solent5FaxRecipient> huge(makeRecipient("Huge", std::string(65535, '1')));
    std::unique_ptr<Solent5FaxRecipient> longName(makeRecipient(std::string(5000, 'n'), "1"));
    // The 65535 digits alone would just fit a 16-bit length; the tags and the name around them
    // push the value over it.
    EXPECT_FALSE(huge->serializeRecipientToDatabase(&database));
    EXPECT_TRUE(log.contains("Entry too large for the phonebook"));
    EXPECT_FALSE(longName->serializeRecipientToDatabase(&database));
    EXPECT_TRUE(log.contains("key is longer than"));
    // Compares raw bytes, so even a partly written record that a reader would skip is noticed.
    EXPECT_EQ(folder.read("book.zdb"), before);
}

TEST(FaxRecipientList, WalkLookupAndRemoval)
{
    Solent5FaxRecipientList list;
    EXPECT_EQ(list.walkFaxRecipientList(true), nullptr);
    // Null is refused and does not become an entry, which a walk could not tell from the end of
    // the list.
    EXPECT_FALSE(list.addFaxRecipient(nullptr));
    Solent5FaxRecipient* a = makeRecipient("Ann", "12");
    Solent5FaxRecipient* b = makeRecipient("Bob", "3");
    Solent5FaxRecipient* c = makeRecipient("Ann1", "2");
    for (Solent5FaxRecipient* r : {a, b, c}) ASSERT_TRUE(list.addFaxRecipient(r));
    EXPECT_EQ(list.recipientListSize(), 3);

    std::vector<Solent5FaxRecipient*> walked;
    // True restarts the walk and false takes the next entry; the list itself keeps the position
    // between calls.
    for (Solent5FaxRecipient* r = list.walkFaxRecipientList(true); r;
         r = list.walkFaxRecipientList(false))
        walked.push_back(r);
    EXPECT_EQ(walked, (std::vector<Solent5FaxRecipient*>{a, b, c}));
    // A finished walk stays finished: further steps return null and do not begin again at the
    // first recipient.
    EXPECT_EQ(list.walkFaxRecipientList(false), nullptr);
    EXPECT_EQ(list.walkFaxRecipientList(false), nullptr);

    // Valid positions run from 0 to 2 for three recipients; both sides of that range give null.
    EXPECT_EQ(list.getFaxRecipientN(-1), nullptr);
    EXPECT_EQ(list.getFaxRecipientN(3), nullptr);
    EXPECT_EQ(list.getFaxRecipientN(1), b);
    // The key has no separator: "Ann" + "12" and "Ann1" + "2" read alike; the first wins.
    EXPECT_EQ(list.getFaxRecipientByKey("Ann12"), a);
    // Bob's key is "Bob3", so his name alone does not match.
    EXPECT_EQ(list.getFaxRecipientByKey("Bob"), nullptr);

    // This one lives on the stack and was never added. Removal has to recognise that and leave it
    // alone.
    Solent5FaxRecipient stranger;
    EXPECT_FALSE(list.removeFaxRecipient(&stranger));
    EXPECT_TRUE(list.removeFaxRecipient(a));
    // Later entries move up after a removal, so Bob goes from position 1 to 0. The pointer a is
    // not used again from here on.
    EXPECT_EQ(list.getFaxRecipientN(0), b);
    EXPECT_TRUE(list.removeAllFaxRecipients());
    EXPECT_EQ(list.recipientListSize(), 0);
}

TEST(FaxRecipientList, ABorrowingListIsEmptiedWithoutFreeing)
{
    Solent5FaxRecipientList owner, borrower, empty;
    ASSERT_TRUE(owner.addFaxRecipient(makeRecipient("Ann")));
    ASSERT_TRUE(owner.addFaxRecipient(makeRecipient("Bob")));
    // Appending an empty list adds nothing and reports false.
    EXPECT_FALSE(borrower.appendRecipientList(&empty));
    EXPECT_EQ(borrower.recipientListSize(), 0);
    ASSERT_TRUE(borrower.appendRecipientList(&owner));
    // Both lists now hold the same pointer, not copies, so only one of them may free the
    // recipients.
    EXPECT_EQ(borrower.getFaxRecipientN(1), owner.getFaxRecipientN(1));
    // Drops the pointers without freeing what they point to. Calling removeAllFaxRecipients on the
    // borrower would free recipients the owner still lists.
    borrower.clearAllFaxRecipients();
    EXPECT_EQ(borrower.recipientListSize(), 0);
    // Still alive (the sanitizer would report a use after free) and freed once by their owner.
    EXPECT_STREQ(owner.getFaxRecipientN(1)->getRecipientData("RecipientName"), "Bob");
    // Comes last, once the borrower holds no pointers to the recipients that are freed here.
    owner.removeAllFaxRecipients();
}

}  // namespace
