// The older LAN fax session: recipients and their lists, the fax ticket lines, the send time and
// the cover sheet, on the host's objects with the model's documents and the fax window.
#include <olderplugin/FirstLine.h>
#include <olderplugin/LanFax.h>
#include <olderplugin/LanFaxDialogs.h>

#include <basekit/Spooling.h>
#include <gtest/gtest.h>
#include <kestrun/CorvaneLegacyDatabase.h>
#include <kestrun/CorvaneLegacyDatabaseIterator.h>
#include <kestrun/LegacyDBRecord.h>
#include <kestrun/PhonebookFile.h>
#include <testsupport/DeviceServer.h>
#include <testsupport/ScopedEnvironment.h>
#include <testsupport/TempFolder.h>
#include <uikit/HostServices.h>
#include <uikit/PostscriptPDLWriter.h>
#include "FaxJobCapture.h"
#include "SlapdServer.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <ios>
#include <memory>
#include <sstream>
#include <string>

extern "C" {
// The main window's definition. SetUp() parses it before the features are loaded.
extern const char* pMainGuiXMLData;
extern const char* pPrintDriverXMLData;
}

namespace {

namespace fs = std::filesystem;
using kest::test::ScopedEnvironment;
using kest::test::TempFolder;

// Opened in binary so that the bytes come back unchanged, which the phonebook test needs for its
// comparison. A file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The mailbox is set only when one is given, so a recipient without it has no such field at all.
// The caller owns the result until it is handed to addFaxRecipient.
Solent5FaxRecipient* Recipient(const std::string& name, const std::string& number,
                               const std::string& mailbox = "")
{
    auto* recipient = new Solent5FaxRecipient;
    recipient->setRecipientType(1);
    recipient->setRecipientData("RecipientName", name);
    recipient->setRecipientData("RecipientFaxNumber", number);
    if (!mailbox.empty()) recipient->setRecipientData("RecipientMailbox", mailbox);
    return recipient;
}

// The host with the model's main window, features and the fax component started.
class LanFax : public ::testing::Test {
  protected:
    // The director exists before the features that refer to it, and the globals, with the folder
    // and the user name, are set before the fax component starts, because that start makes the
    // user's phonebook below the folder.
    void SetUp() override
    {
        pDriverDirector = new ComponentDirector;
        pDriverPDLWriter = new PostscriptPDLWriter;
        pFeatures = new Features;
        pFeatures->setDirector(pDriverDirector);
        globals.setExecutableLocation(folder.path().string());
        fs::create_directory(folder.path() / "db");
        globals.setCurrentUserName("user1");
        pDriverGlobals = &globals;
        ASSERT_TRUE(pDriverDirector->parseXMLBuffer(pMainGuiXMLData));
        ASSERT_TRUE(pFeatures->load(pPrintDriverXMLData));
        ASSERT_TRUE(InitializeFaxComponent());
        fax = pFaxSession;
    }
    // Empties the lists through the session before deleting it, then releases what the component
    // keeps outside the session. Each global pointer is cleared, since the next test builds its
    // own objects.
    void TearDown() override
    {
        fax->removeAllFaxRecipients(1);
        fax->removeAllFaxRecipients(3);
        delete pFaxSession;
        pFaxSession = nullptr;
        older::ReleasePhonebooks();
        older::ReleaseLDAPSession();
        older::SetLDAPServerForTesting(nullptr, nullptr);
        older::FaxViewObjects() = {};
        delete pDriverDirector;
        delete pDriverPDLWriter;
        delete pFeatures;
        pDriverDirector = nullptr;
        pDriverPDLWriter = nullptr;
        pFeatures = nullptr;
        pDriverGlobals = nullptr;
        // Takes away the fixed clock that some tests set; otherwise later tests would go on living
        // in 2026.
        SetHostClock(nullptr);
    }
    void select(const char* feature, const char* option)
    {
        const int index = pFeatures->find(feature)->optionIndex(option);
        ASSERT_GE(index, 0) << option;
        ASSERT_TRUE(SetFeatureWithIndex(feature, index, 1, 0));
    }
    // What serializeFaxJob writes.
    std::string faxLines()
    {
        // Each call counts up and writes to a new name, "job1", "job2" and so on, so two captures
        // in one test do not share a path.
        return FaxJobCapture(fax, folder.path() / ("job" + std::to_string(++jobs)));
    }
    GTKObject& widget(const char* name) { return *GetWidgetByName(name); }

    TempFolder folder;
    GlobalDriverInfo globals;
    // Borrowed from pFaxSession, which TearDown() deletes.
    Solent5Fax* fax = nullptr;
    int jobs = 0;
};

TEST(FaxRecipient, FieldsByKeyAndTheCleansedNumber)
{
    Solent5FaxRecipient recipient;
    const char* const keys[] = {"RecipientName",
                                "RecipientOrganization",
                                "RecipientPhone",
                                "RecipientFaxNumber",
                                "RecipientEmail",
                                "RecipientMailbox",
                                "GroupMemberList",
                                "SenderName",
                                "SenderOrganization",
                                "SenderPhone",
                                "SenderFaxNumber",
                                "SenderEmail",
                                "CoverNote",
                                "Year",
                                "Month",
                                "MonthDay",
                                "Hour",
                                "Minute"};
    // All fields are written before any is read back in the next loop, so two keys that shared one
    // field would show: the later value would stand in both.
    for (const char* key : keys) {
        EXPECT_EQ(recipient.getRecipientData(key), nullptr) << key;  // empty at first
        EXPECT_TRUE(recipient.setRecipientData(key, std::string("v-") + key)) << key;
    }
    for (const char* key : keys)
        EXPECT_STREQ(recipient.getRecipientData(key), (std::string("v-") + key).c_str());
    // A key has to match in full and in case. A part of a name, another spelling or two names
    // joined by a comma is refused, and reading it gives null.
    for (const char* refused : {"Key", "", "recipientname", "RecipientName,Year", "Name"}) {
        EXPECT_FALSE(recipient.setRecipientData(refused, "x")) << refused;
        EXPECT_EQ(recipient.getRecipientData(refused), nullptr) << refused;
    }
    EXPECT_FALSE(recipient.setRecipientData(nullptr, "x"));
    EXPECT_EQ(recipient.getRecipientData(nullptr), nullptr);

    // Setting keeps the number exactly as typed. Only the cleansed form drops blanks, parentheses
    // and dashes, and it keeps the slash, the comma and the star, which leaves "01234/5,6*".
    recipient.setRecipientData("RecipientFaxNumber", "(0) 12-34 /5,6*");
    EXPECT_STREQ(recipient.getRecipientData("RecipientFaxNumber"), "(0) 12-34 /5,6*");
    EXPECT_EQ(recipient.cleansedFaxNumber(), "01234/5,6*");
}

TEST(FaxRecipient, TicketLinesDropWhatWouldBreakTheQuotes)
{
    // Held by the test itself, because this recipient never joins a list.
    std::unique_ptr<Solent5FaxRecipient> recipient(Recipient("A", "55-\"1\r\n", "1\"2"));
    // The prefix "9\n" loses its line end and is joined to the cleansed number by a comma, which
    // gives "9,551". The quote inside the mailbox is dropped too, as it would end the value early.
    EXPECT_STREQ(recipient->assembleFaxRcptPDLString("9\n", "%%"),
                 "%%OID_ATT_FAX_DESTINATION_PHONE \"9,551\";\r\n"
                 "%%OID_ATT_FAX_MAILBOX \"12\";\r\n");
}

TEST_F(LanFax, ListsKeysAndPositions)
{
    // Name and number make up the key, here "Sales1" and "23", so it reads "Sales123" and cannot
    // be told from other ways to split the same text.
    fax->addFaxRecipient(Recipient("Sales1", "23"), false);
    // The key has no separator: "Sales" with "123" is the same key.
    EXPECT_TRUE(fax->isFaxRecipientAlreadyInList("Sales" + std::string("123")));
    EXPECT_FALSE(fax->isFaxRecipientAlreadyInList(""));
    // True adds to the picks, list 3. The lookup below still finds "Ann1", so it covers the picks
    // as well as the job.
    fax->addFaxRecipient(Recipient("Ann", "1"), true);
    EXPECT_TRUE(fax->isFaxRecipientAlreadyInList("Ann1"));

    // Positions count from 0, and with one recipient both -1 and 1 are outside. The answer is
    // null, as it also is for the empty group list 4, and an unknown list number such as 7 counts
    // 0.
    EXPECT_EQ(fax->getFaxRecipientN(-1, 1), nullptr);
    EXPECT_EQ(fax->getFaxRecipientN(1, 1), nullptr);
    EXPECT_NE(fax->getFaxRecipientN(0, 1), nullptr);
    EXPECT_EQ(fax->getFaxRecipientN(0, 4), nullptr);
    EXPECT_EQ(fax->getRecipientListCount(2), 1);
    EXPECT_EQ(fax->getRecipientListCount(3), 1);
    EXPECT_EQ(fax->getRecipientListCount(7), 0);

    // Nothing selected: no current recipient; list 2 never has one.
    EXPECT_EQ(fax->getCurrentFaxRecipient(1), nullptr);
    EXPECT_EQ(fax->getCurrentFaxRecipient(2), nullptr);
    // The current recipient comes from the row selected in the view. Only the value is set here,
    // without filling the view, and that is enough to find recipient 0.
    widget("LanFax Recipient List").value = 0;
    EXPECT_EQ(fax->getCurrentFaxRecipient(1), fax->getFaxRecipientN(0, 1));

    // The picks join the job's list and share the recipient; the group list borrows them.
    fax->appendTmpFaxRecipientList();
    EXPECT_EQ(fax->getRecipientListCount(1), 2);
    // The picks are moved and not copied: list 3 is empty afterwards, and the recipient in it now
    // belongs to the job.
    EXPECT_EQ(fax->getRecipientListCount(3), 0);
    fax->setGroupRecipientList(false);
    std::string members;
    EXPECT_TRUE(fax->assembleGroupMemberListData(members));
    // The order is that of the job's list, with the picked Ann after Sales1, and each member
    // appears as its phonebook key behind a comma.
    EXPECT_EQ(members, ",uSales1,uAnn");
    // No members: false, and the previous group's text is gone.
    fax->setGroupRecipientList(true);
    EXPECT_FALSE(fax->assembleGroupMemberListData(members));
    EXPECT_EQ(members, "");
    // Refilling or clearing the group list must not touch the job's recipients, because the group
    // only borrows them.
    EXPECT_EQ(fax->getRecipientListCount(1), 2);
}

TEST_F(LanFax, TheRecipientViewShowsTheColumns)
{
    Solent5FaxRecipient* ann = Recipient("Ann", "55-1", "7");
    ann->setRecipientData("RecipientEmail", "ann@example.org");
    fax->addFaxRecipient(ann, false);
    auto* group = new Solent5FaxRecipient;
    group->setRecipientType(2);
    group->setRecipientData("RecipientName", "Sales");
    fax->addFaxRecipient(group, false);
    // Adding recipients does not fill the view in these tests; this call brings the rows up to
    // date with list 1.
    fax->updatePBEntryList(1);
    const auto& rows = widget("LanFax Recipient List").rows;
    ASSERT_EQ(rows.size(), 2u);
    // Without a library's profile the number stands first, then the name, organization, telephone,
    // email and mailbox. The group's row stops after its name.
    EXPECT_EQ(rows[0], (std::vector<std::string>{"55-1", "Ann", "", "", "ann@example.org", "7"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"", "Sales"}));
    // With two recipients and none selected a group can be made from the whole list, while Remove
    // has no row to work on.
    EXPECT_TRUE(widget("LanFax Save Group Button").sensitive);
    EXPECT_FALSE(widget("LanFax Remove Button").sensitive);
    std::string cell;
    // The column comes before the row: column 1 of row 1 is "Sales". The call below asks for row
    // 2, which does not exist, and gets false.
    EXPECT_TRUE(widget("LanFax Recipient List").getListItemData(cell, 1, 1));
    EXPECT_EQ(cell, "Sales");
    EXPECT_FALSE(widget("LanFax Recipient List").getListItemData(cell, 0, 2));
}

TEST_F(LanFax, APrintWithoutRecipientsOpensTheFaxWindow)
{
    EXPECT_FALSE(widget("Lan Fax Window").visible);
    // False tells the caller not to print yet, and the window opened by the same call lets the
    // user add a recipient.
    EXPECT_FALSE(fax->CheckFaxInfo());
    EXPECT_TRUE(widget("Lan Fax Window").visible);
    // Without a status session the directory keeps the state of the definition; set up, it
    // is switched off.
    EXPECT_EQ(widget("LDAP PB Status").text, "Disabled");
    // Without a status session this returns false and also changes the widgets, from the
    // "Disabled" of the definition to "Unavailable" with the info button hidden.
    EXPECT_FALSE(SynchronizeLDAPConnection());
    EXPECT_EQ(widget("LDAP PB Status").text, "Unavailable");
    EXPECT_FALSE(widget("LDAP More Info Button").visible);

    // Hidden by hand, so that the last check can tell whether CheckFaxInfo opened it again.
    widget("Lan Fax Window").visible = false;
    fax->addFaxRecipient(Recipient("Ann", "1"), false);
    EXPECT_TRUE(fax->CheckFaxInfo());
    EXPECT_FALSE(widget("Lan Fax Window").visible);
}

TEST_F(LanFax, TheFaxLinesOfTheDefaults)
{
    fax->addFaxRecipient(Recipient("Ann", "55-1"), false);
    // The whole text is compared, so the order of the lines and their ends count too: the job type
    // line ends in LF alone and the others in CR LF. The block between CVQbegin and CVQend is
    // empty because no credit card is set.
    EXPECT_EQ(faxLines(),
              "%%OID_ATT_FAX_COVER_SHEET FALSE;\r\n"
              "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_FAX_SEND;\n"
              "%%OID_ATT_FAX_CONFIRMATION_SHEET TRUE;\r\n"
              "%%OID_ATT_FAX_RESOLUTION 1;\r\n"
              "%%OID_ATT_FAX_TYPE OID_VAL_FAX_TYPE_G3_AUTO;\r\n"
              "%%OID_ATT_FAX_DESTINATION_PHONE \"551\";\r\n"
              "%%CVQbegin\r\n"
              "%%CVQend\r\n");
    EXPECT_FALSE(fax->serializeFaxJob(nullptr));
}

TEST_F(LanFax, TheFaxLinesFollowTheChoices)
{
    fax->addFaxRecipient(Recipient("Ann", "(0) 1-2", "12"), false);
    fax->addFaxRecipient(Recipient("Bob", "3"), false);
    fax->dialingPrefix = "9";
    // The quotes and the line end must not reach the ticket, where they would end the value early;
    // "4111 1111" is what remains.
    fax->creditCard = "4111 \"1111\"\r\n";
    select("LanFax Cover Sheet Option", "LanFax Cover Sheet");
    select("LanFaxConfSheet", "LanFax No Conf Sheet");
    select("LanFax Resolution", "Superfine");
    select("LanFax Send Speed", "4800");
    select("LanFax Send Time", "LanFax Send At");
    select("SendAtAmPm", "SendPm");
    // The send time is worked out in local time, so the zone is fixed before tzset() reads it. On
    // a machine in another zone the expected text would differ.
    ScopedEnvironment tz("TZ", "UTC");
    tzset();
    // At 09:00 the chosen noon is still ahead, so the job goes out the same day at 12:00.
    SetHostClock([]() -> std::time_t { return 1798707600; });  // 2026-12-31 09:00 UTC
    // Each recipient gets its own destination line, with the mailbox line right after the number
    // it belongs to. The prefix is put before both numbers: "(0) 1-2" becomes "9,012".
    EXPECT_EQ(faxLines(),
              "%%OID_ATT_FAX_COVER_SHEET TRUE;\r\n"
              "%%OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_FAX_SEND;\n"
              "%%OID_ATT_FAX_CONFIRMATION_SHEET FALSE;\r\n"
              "%%OID_ATT_FAX_RESOLUTION 2;\r\n"
              "%%OID_ATT_FAX_TYPE OID_VAL_FAX_TYPE_G3_FORCED_4800;\r\n"
              "%%OID_ATT_FAX_DESTINATION_PHONE \"9,012\";\r\n"
              "%%OID_ATT_FAX_MAILBOX \"12\";\r\n"
              "%%OID_ATT_FAX_DESTINATION_PHONE \"9,3\";\r\n"
              "%%OID_ATT_JOB_FAX_AFTER \"20261231120000\";\r\n"
              "%%CVQbegin\r\n"
              "%%OID_ATT_CREDIT_CARD \"4111 1111\";\r\n"
              "%%CVQend\r\n");
}

// Runs the calculation with the moment passed in, so no widgets and no host clock take part.
TEST(FaxSendTime, TheNextMomentTheClockShowsTheChosenTime)
{
    ScopedEnvironment tz("TZ", "UTC");
    tzset();
    const struct {
        // Seconds since 1970, read in the UTC zone set above.
        long now;
        // On the 12-hour clock, so 12 needs care: 12 PM is hour 12 and 12 AM is hour 0. Hour 13
        // with minute 75 is out of range and falls back to 12 and 0.
        int hour, minute;
        bool pm;
        const char* expected;
    } cases[] = {
        {1798707600, 12, 0, true, "20261231120000"},   // 31 Dec 09:00: noon today
        {1798722000, 12, 0, true, "20270101120000"},   // 31 Dec 13:00: the next year
        {1798722000, 1, 0, true, "20261231130000"},    // exactly now: today
        {1798707600, 12, 0, false, "20270101000000"},  // 12 AM is hour 00, so tomorrow
        {1801386000, 12, 30, true, "20270131123000"},  // 31 Jan 09:00
        {1801400400, 12, 0, true, "20270201120000"},   // 31 Jan 13:00: the first of February
        {1798707600, 13, 75, true, "20261231120000"},  // out of range: 12 PM, minute 0
        {1798727400, 12, 0, false, "20270101000000"},  // 31 Dec 14:30: 12 AM is tomorrow
        {1798714800, 12, 0, true, "20261231120000"},   // 11:00: noon today
        {1798727400, 2, 30, true, "20261231143000"},   // 14:30: 2:30 PM is now, today
        {1801386000, 8, 0, false, "20270201080000"},   // 31 Jan 09:00: 8 AM on 1 February
        {1798707600, 8, 0, false, "20270101080000"},   // 31 Dec 09:00: 8 AM next year
    };
    for (const auto& c : cases) {
        // The day moves on only if the chosen time has passed. At 13:00, 1 PM is still today,
        // while noon becomes tomorrow, which on 31 December also changes the month and the year.
        EXPECT_EQ(older::FaxSendTime(c.now, c.hour, c.minute, c.pm), c.expected) << c.now;
    }
}

TEST_F(LanFax, TheCoverSheetNamesItsRecipientsAndRenders)
{
    fax->showRecipients = true;
    std::string names;
    // The sheet is set to show recipients, but the job has none, so there is no text to give.
    EXPECT_FALSE(fax->getCoverSheetRecipientNameText(names));
    for (const char* name : {"Alexander Graham", "Benedict Cumber", "Cy"}) {
        fax->addFaxRecipient(Recipient(name, "1"), false);
    }
    EXPECT_TRUE(fax->getCoverSheetRecipientNameText(names));
    // The third name, "Cy", finds no place on the line. The text keeps the comma and blank after
    // the last name that fits, so the sheet shows that the list goes on.
    EXPECT_EQ(names, "Alexander Graham, Benedict Cumber, ");
    fax->customText = true;
    fax->customRecipientText = "Team";
    EXPECT_TRUE(fax->getCoverSheetRecipientNameText(names));
    // A custom text replaces the names altogether, even with three recipients in the job.
    EXPECT_EQ(names, "Team");
    fax->removeAllFaxRecipients(1);

    // One recipient whose texts would end the PostScript strings early.
    fax->customText = false;
    // Parentheses and the backslash have a meaning inside a PostScript string, so each must come
    // out with a backslash before it. The sender's line feed must come out as \012.
    Solent5FaxRecipient* ann = Recipient("Ann (Smith) \\ x", "55-1");
    ann->setRecipientData("RecipientOrganization", "North)");
    fax->addFaxRecipient(ann, false);
    fax->showSender = true;
    fax->senderName = "Bob\n(";
    // The note already carries its own parentheses and goes into the header unchanged, unlike the
    // names, which are escaped and wrapped there.
    fax->coverNote = " (Call me) ";
    ScopedEnvironment tz("TZ", "UTC");
    tzset();
    SetHostClock([]() -> std::time_t { return 1798707900; });  // 2026-12-31 09:05
    std::string header;
    ASSERT_TRUE(fax->coverSheetHeader(header));
    EXPECT_NE(header.find("       /RecipientName    (Ann \\(Smith\\) \\\\ x)\n"), std::string::npos)
        << header;
    EXPECT_NE(header.find("       /RecipientCompany (North\\))\n"), std::string::npos);
    EXPECT_NE(header.find("       /SenderName       (Bob\\012\\()\n"), std::string::npos);
    EXPECT_NE(header.find("       /CoverNote        [ (Call me) ]\n"), std::string::npos);
    // Hour and minute are filled up to two digits, so 09:05 gives "09" and "05" and not "9" and
    // "5".
    EXPECT_NE(header.find("       /Year             2026\n       /Month            12\n"
                          "       /MonthDay         31\n       /Hour             09\n"
                          "       /Minute           05\n"),
              std::string::npos);
    // rfind with position 0 can match only at the start, so a result of 0 means the header begins
    // with this text, line feed included.
    EXPECT_EQ(header.rfind("\n%!PS-Adobe-3.0\n%%Page: FaxCover 1\n%%BeginPageSetup\n", 0), 0u);

    const std::string page = (folder.path() / "cover.ps").string();
    PostscriptPDLWriter writer;
    ASSERT_TRUE(writer.openPDLFile(page));
    ASSERT_TRUE(fax->serializeFaxCoverSheet(&writer));
    // Closed before Ghostscript runs, since the program reads the page from the file.
    ASSERT_TRUE(writer.closePDLFile());
    const std::string text = (folder.path() / "cover.txt").string();
    std::string failure;
    // Ghostscript runs the page for real and writes out the text it draws. A string ended too
    // early would show here as an error or as missing words, which a look at the header alone
    // could not prove.
    ASSERT_TRUE(kest::RunProgram({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE",
                                  "-sDEVICE=txtwrite", "-sOutputFile=" + text, page},
                                 failure))
        << failure;
    const std::string shown = ReadFile(text);
    EXPECT_NE(shown.find("Fax Cover Sheet"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Ann (Smith) \\ x"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Call me"), std::string::npos) << shown;
    // The sheet shows the date with the month first and adds AM or PM to the time taken from the
    // fixed clock.
    EXPECT_NE(shown.find("12/31/2026 09:05 AM"), std::string::npos) << shown;
}

// The value the personal phonebook holds for the key, read from the file itself.
std::vector<std::pair<std::string, std::string>> Records(const std::string& path)
{
    // Opens the file a second time, for reading only, so what it returns is what was really
    // written and not what the component holds in memory. A file that cannot be opened gives an
    // empty list.
    std::vector<std::pair<std::string, std::string>> records;
    CorvaneLegacyDatabase database;
    if (!database.openDatabase(path.c_str(), std::ios::in | std::ios::binary)) return records;
    CorvaneLegacyDatabaseIterator iterator(&database);
    for (LegacyDBRecord* record = iterator.getNextRecord(true); record != nullptr;
         record = iterator.getNextRecord(false)) {
        // The value is copied by its stored length, so a zero byte inside it would not cut it
        // short.
        records.emplace_back(record->key, std::string(record->value, record->valueLength));
    }
    return records;
}

TEST_F(LanFax, FirstUseMakesThePersonalPhonebookAndSavesTheRecords)
{
    const fs::path book = folder.path() / "db/phonebook/user/user1.zdb";
    // Others may look into the phonebook folder. In the user folder anybody may make a file, but
    // the sticky bit lets only the owner, of the file or the folder, remove it, and the book
    // itself is open to its owner alone.
    EXPECT_EQ(fs::status(folder.path() / "db/phonebook").permissions(), fs::perms(0755));
    EXPECT_EQ(fs::status(folder.path() / "db/phonebook/user").permissions(), fs::perms(01777));
    EXPECT_EQ(fs::status(book).permissions(), fs::perms(0600));
    EXPECT_EQ(widget("LanFax Personal PB Name").text, book.string());

    // This recipient goes only to the phonebook and to no list, so the test owns it.
    std::unique_ptr<Solent5FaxRecipient> sales(Recipient("Sales", "55-1"));
    sales->setRecipientData("RecipientOrganization", "North");
    sales->setRecipientData("RecipientMailbox", "7");  // not kept in the phonebook
    ASSERT_TRUE(sales->serializeRecipientToDatabase(older::PersonalPhonebook()));
    // Saving the same recipient again adds a second record with the same key and does not replace
    // the first, hence the two records below.
    ASSERT_TRUE(sales->serializeRecipientToDatabase(older::PersonalPhonebook()));
    const auto records = Records(book.string());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].first, "uSales");
    // Only fields with a value get a block: there is none for the telephone or email, and the
    // mailbox is left out though it was set. The 0 between the first two marks goes with a
    // recipient of type 1.
    EXPECT_EQ(records[0].second,
              ".susg\n0\n.eusg\n.snam\nSales\n.enam\n.sfxn\n55-1\n.efxn\n.scmp\nNorth\n.ecmp\n");
    // Type 3 is neither a person nor a group, so the save is refused.
    sales->setRecipientType(3);
    EXPECT_FALSE(sales->serializeRecipientToDatabase(older::PersonalPhonebook()));

    // Both records are listed.
    M5ShowAddRcptFromPBDialog();
    const auto& rows = widget("Fax PB List").rows;
    ASSERT_EQ(rows.size(), 2u);
    // The listing puts the number and the name in the row, and the stored "North" does not appear
    // there.
    EXPECT_EQ(rows[1], (std::vector<std::string>{"55-1", "Sales"}));
}

TEST_F(LanFax, AGroupAddsItsMembersAndAsksOnceForADuplicate)
{
    CorvaneLegacyDatabase* book = older::PersonalPhonebook();
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(
        kest::SavePhonebookEntry(book, "uSales", kest::UserEntryValue("Sales", "1", "", "", "")));
    // A record that does not parse gets no row; the rows after it still name their records.
    ASSERT_TRUE(kest::SavePhonebookEntry(book, "uBroken", ".snam\nBroken\n"));
    // The broken record before this one gets no row, so Office is row 1 although it is the third
    // record, and the group is row 2. Picking by row has to allow for that.
    ASSERT_TRUE(
        kest::SavePhonebookEntry(book, "uOffice", kest::UserEntryValue("Office", "2", "", "", "")));
    // The members are walked in this order: a duplicate, a name without a record and a plain new
    // one.
    ASSERT_TRUE(
        kest::SavePhonebookEntry(book, "gTeam", kest::GroupEntryValue(",uSales,uGhost,uOffice")));
    select("LanFax Pref Duplicates", "PrefDuplicatesOn");
    // The same name and number are already in the job, so the member Sales counts as a duplicate
    // even though no pick has been made yet.
    fax->addFaxRecipient(Recipient("Sales", "1"), false);

    M5ShowAddRcptFromPBDialog();
    const auto& rows = widget("Fax PB List").rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2], (std::vector<std::string>{"", "[Team]"}));
    widget("Fax PB List").value = 2;
    M5AddFaxRecipientFromPBTest();
    // Sales is a duplicate: the walk waits for the answer.
    EXPECT_EQ(fax->getRecipientListCount(3), 0);
    DupAddPBGroupResponseCB(-9);
    // No: Sales is left out, the missing Ghost skipped, Office added without stopping again.
    ASSERT_EQ(fax->getRecipientListCount(3), 1);
    EXPECT_EQ(fax->getFaxRecipientN(0, 3)->text("RecipientName"), "Office");

    // Yes adds the duplicate; the row of Office still names Office.
    fax->removeAllFaxRecipients(3);
    // The picks were just emptied, so only Sales is a duplicate again. Yes adds it and the walk
    // goes on to Office, which makes two.
    M5AddFaxRecipientFromPBTest();
    DupAddPBGroupResponseCB(-8);
    EXPECT_EQ(fax->getRecipientListCount(3), 2);
    // With the question off, Office is added although it is already among the picks, hence the
    // count of three.
    select("LanFax Pref Duplicates", "PrefDuplicatesOff");
    widget("Fax PB List").value = 1;
    M5AddFaxRecipientFromPBTest();
    ASSERT_EQ(fax->getRecipientListCount(3), 3);
    EXPECT_EQ(fax->getFaxRecipientN(2, 3)->text("RecipientName"), "Office");

    // Cancel drops the picks; OK hands them to the job.
    M5AddRcptFromPBDialogCancel();
    // Only the picks go. The Sales that was in the job before the window opened stays.
    EXPECT_EQ(fax->getRecipientListCount(3), 0);
    EXPECT_EQ(fax->getRecipientListCount(1), 1);
}

TEST_F(LanFax, ADamagedPhonebookIsListedUpToTheDamageAndNeverRewritten)
{
    CorvaneLegacyDatabase* book = older::PersonalPhonebook();
    ASSERT_NE(book, nullptr);
    for (const char* name : {"Sales", "Office"}) {
        ASSERT_TRUE(kest::SavePhonebookEntry(book, std::string("u") + name,
                                             kest::UserEntryValue(name, "1", "", "", "")));
    }
    // The second record's length now runs past the end of the file.
    const std::string path = book->getFileName();
    std::string bytes = ReadFile(path);
    // The first record starts after 16 bytes with a length of two bytes, the high one first, and
    // its body follows. With a length of 0x0050 the second record would start at 16 + 2 + 80 = 98.
    // The casts keep a byte above 127 from turning negative.
    const std::size_t second =
        16 + 2 +
        (static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17]));
    // Changes the high byte of the second length, which makes it at least 0x7f00, or 32512, far
    // more than the file holds.
    bytes[second] = '\x7f';
    {
        // The unnamed stream is closed at the end of the statement, so the damaged file is
        // complete before the listing reads it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    M5ShowAddRcptFromPBDialog();
    // Sales comes before the damage and is still listed; Office is not.
    EXPECT_EQ(widget("Fax PB List").rows.size(), 1u);

    auto type = [](const char* entry, const char* text) {
        SetWidgetPropertyByName(entry, "WidgetText", text, 0, 0, 0.0f);
    };
    M5ShowFaxRecipientDialog();
    type("RecipientName", "Dan");
    type("RecipientNumber", "557");
    // With this box ticked, OK adds the recipient to the job and also tries to save it in the
    // phonebook.
    SetWidgetPropertyByName("AddtoPersonalPB", "Value", nullptr, 1, 0, 0.0f);
    M5AddFaxRecipientTest();
    M5SaveGroup();
    type("LanFaxAddGroup Group Name", "Team");
    M5SaveGroupOk();
    const auto popups = OpenPopups();
    // One message for each attempt to save, the recipient's and the group's.
    ASSERT_EQ(popups.size(), 2u);
    for (const auto& [kind, text] : popups) {
        EXPECT_EQ(kind, 2);
        EXPECT_EQ(text, "The entry could not be saved in the personal phonebook.");
    }
    while (!OpenPopups().empty()) CloseCurrentPopupDialog();
    // The whole content is compared and not only the size, so even a single changed byte would
    // show.
    EXPECT_EQ(ReadFile(path), bytes);
    EXPECT_EQ(fax->getRecipientListCount(1), 1) << "the job keeps the recipient";
}

TEST_F(LanFax, NoSharedPhonebookListsNothing)
{
    select("Current PB Type", "Shared PB Type");
    SetCurrentPBType();
    EXPECT_TRUE(widget("Fax PB List").rows.empty());
    EXPECT_FALSE(widget("Search Button").visible);
    // The LDAP source without a status session is switched off again.
    select("Current PB Type", "LDAP PB Type");
    SetCurrentPBType();
    // The choice cannot stand, so the component goes back to source 0 and marks the directory as
    // unavailable.
    EXPECT_EQ(widget("LDAP PB Status").text, "Unavailable");
    EXPECT_EQ(older::CurrentPhonebookSource(), 0);
}

TEST_F(LanFax, TheRecipientDialogAddsChecksAndEdits)
{
    auto type = [](const char* entry, const char* text) {
        SetWidgetPropertyByName(entry, "WidgetText", text, 0, 0, 0.0f);
    };
    M5ShowFaxRecipientDialog();
    type("RecipientName", "Sales");
    type("RecipientNumber", "55-1");
    type("RecipientOrganization", "North");
    type("RecipientTelNumber", "555-CALL");
    // A telephone number no typed number holds: the error window says why, the entry is emptied
    // and the window stays open; OK again adds the recipient without it.
    M5AddFaxRecipientTest();
    // The recipient is refused as a whole, and the good fields stay in the window, which is why OK
    // can be pressed again below without typing them anew.
    EXPECT_EQ(fax->getRecipientListCount(1), 0);
    EXPECT_TRUE(widget("LanFax Add Recipient Error Window").visible);
    EXPECT_EQ(widget("RecipientTelNumber").text, "");
    EXPECT_TRUE(widget("LanFax Add Recipient Window").visible);
    M5HideFaxRecipientErrorDialog();
    M5AddFaxRecipientTest();
    ASSERT_EQ(fax->getRecipientListCount(1), 1);
    Solent5FaxRecipient* sales = fax->getFaxRecipientN(0, 1);
    // The emptied entry leaves the field unset, so it reads as null and not as an empty text.
    EXPECT_EQ(sales->getRecipientData("RecipientPhone"), nullptr);
    EXPECT_FALSE(widget("LanFax Add Recipient Window").visible);

    // The duplicate question: No keeps the window, Yes adds a second entry.
    select("LanFax Pref Duplicates", "PrefDuplicatesOn");
    M5ShowFaxRecipientDialog();
    type("RecipientName", "Sales");
    type("RecipientNumber", "55-1");
    M5AddFaxRecipientTest();
    EXPECT_EQ(fax->getRecipientListCount(1), 1);
    DupAddRcptResponseCB(-9);
    EXPECT_TRUE(widget("LanFax Add Recipient Window").visible);
    // Nothing is typed between the two presses. No has kept the entries, so the same duplicate is
    // asked about again.
    M5AddFaxRecipientTest();
    DupAddRcptResponseCB(-8);
    EXPECT_EQ(fax->getRecipientListCount(1), 2);
    // Off: added without a question.
    select("LanFax Pref Duplicates", "PrefDuplicatesOff");
    M5ShowFaxRecipientDialog();
    type("RecipientName", "Sales");
    type("RecipientNumber", "55-1");
    M5AddFaxRecipientTest();
    EXPECT_EQ(fax->getRecipientListCount(1), 3);

    // Editing with an emptied organization keeps the old one.
    widget("LanFax Recipient List").value = 0;
    M5EditFaxRecipient();
    EXPECT_EQ(widget("RecipientOrganization").text, "North");
    type("RecipientOrganization", "");
    M5AddFaxRecipientTest();
    // The pointer taken before the edit is still good, because editing changes the recipient in
    // place. That is also why the count stays at 3.
    EXPECT_STREQ(sales->getRecipientData("RecipientOrganization"), "North");
    EXPECT_EQ(fax->getRecipientListCount(1), 3);

    // A missing number shows the error window.
    M5ShowFaxRecipientDialog();
    type("RecipientName", "Ann");
    M5AddFaxRecipientTest();
    EXPECT_TRUE(widget("LanFax Add Recipient Error Window").visible);
    // "&#10;" is literal text in the label, as in the GUI definition, and not a line feed
    // character.
    EXPECT_EQ(widget("LanFax Add Fax Rcpt Error Label").text,
              "The Fax Number is a required field&#10;Please enter a Fax Number.");

    // Removing: with the prompt on, No keeps the list; off, removed at once.
    select("LanFax Pref Remove One", "PrefRemoveOneOn");
    widget("LanFax Recipient List").value = 0;
    M5RemoveFaxRecipientTest();
    RemoveSingleRcptResponseCB(-9);
    EXPECT_EQ(fax->getRecipientListCount(1), 3);
    // The row is not chosen again, so the No before it must have left the selection alone.
    M5RemoveFaxRecipientTest();
    RemoveSingleRcptResponseCB(-8);
    EXPECT_EQ(fax->getRecipientListCount(1), 2);
    select("LanFax Pref Remove One", "PrefRemoveOneOff");
    widget("LanFax Recipient List").value = 0;
    M5RemoveFaxRecipientTest();
    EXPECT_EQ(fax->getRecipientListCount(1), 1);
}

TEST_F(LanFax, SelectedRecipientsAreRemovedTogetherOrAllAtOnce)
{
    GTKObject& view = widget("LanFax Recipient List");
    auto names = [this] {
        // Puts a comma after each name, the last one too, so the expected texts end in one.
        std::string text;
        for (int i = 0; i < fax->getRecipientListCount(1); ++i)
            text += fax->getFaxRecipientN(i, 1)->text("RecipientName") + ",";
        return text;
    };
    // Starts each round from the same three recipients and the same two selected rows. The view
    // has to be filled before its rows can be selected.
    auto fill = [&] {
        fax->removeAllFaxRecipients(1);
        for (const char* name : {"Ann", "Ben", "Cy"})
            fax->addFaxRecipient(Recipient(name, "1"), false);
        fax->updatePBEntryList(1);
        // The last row first: the rows are removed in their order, not the order chosen.
        ASSERT_TRUE(view.selectListRow(2));
        ASSERT_TRUE(view.selectListRow(0, true));
    };

    // With the prompt on: No keeps the list, Yes removes both.
    select("LanFax Pref Remove One", "PrefRemoveOneOn");
    fill();
    // The number given is the one the question names; which rows go is taken from the selection.
    M5RemoveMultipleFaxRecipientsTest(2);
    ASSERT_EQ(OpenPopups().size(), 1u);
    EXPECT_EQ(OpenPopups()[0].second, "Are you sure you want to remove all 2 Recipients?");
    RemoveMultipleRcptsResponseCB(-9);
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_EQ(names(), "Ann,Ben,Cy,");
    M5RemoveMultipleFaxRecipientsTest(2);
    RemoveMultipleRcptsResponseCB(-8);
    // Rows 0 and 2 are gone. Removing Ann first moves Cy from row 2 to row 1, so the removal has
    // to allow for the shift or Cy would stay.
    EXPECT_EQ(names(), "Ben,");
    EXPECT_EQ(view.rows.size(), 1u);
    EXPECT_FALSE(widget("LanFax Remove Button").sensitive);
    EXPECT_FALSE(widget("LanFax Details Button").sensitive);

    // Off: removed at once.
    select("LanFax Pref Remove One", "PrefRemoveOneOff");
    fill();
    M5RemoveMultipleFaxRecipientsTest(2);
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_EQ(names(), "Ben,");

    // Empties the list and the view without asking and without a selection.
    M5RemoveAllFaxRecipients();
    EXPECT_EQ(fax->getRecipientListCount(1), 0);
    EXPECT_TRUE(view.rows.empty());
}

TEST_F(LanFax, CancelInTheCoverSheetSetupPutsBackWhatItOpenedWith)
{
    auto senderOption = [] {
        // Starts at -1, so a lookup that sets nothing would not pass for option 0.
        int index = -1;
        GetFeatureOptValue("Show Sender Info", &index);
        return index;
    };
    M5ShowFaxCoverSheetSetupDialog();
    select("Show Sender Info", "ShowSenderInfo");
    // OK makes this choice the session's own. The second round starts from it, and its Cancel has
    // to come back to it.
    M5FaxCoverSheetSetupDialogOk();
    EXPECT_TRUE(fax->showSender);
    EXPECT_FALSE(widget("Cover Sheet Setup Window").visible);

    M5ShowFaxCoverSheetSetupDialog();
    EXPECT_TRUE(widget("Cover Sheet Setup Window").visible);
    select("Show Sender Info", "HideSenderInfo");
    M5FaxCoverSheetSetupDialogCancel();
    EXPECT_EQ(senderOption(), 0);  // the option it opened with
    EXPECT_TRUE(fax->showSender);  // the session keeps the last OK
    EXPECT_FALSE(widget("Cover Sheet Setup Window").visible);
}

// Without a library's profile the star is escaped as well, as \2a, so the only wildcard is the one
// added at the end. Typed filter syntax stays part of the surname, and an empty text gives
// "(sn=*)", which matches any surname. The length 5 is given because the text holds a zero byte.
TEST(LDAPDirectory, TheSurnameFilterEscapesTheTypedText)
{
    const struct {
        std::string typed, filter;
    } cases[] = {
        {"Smi", "(sn=Smi*)"},
        {"", "(sn=*)"},
        {"*)(mail=*", "(sn=\\2a\\29\\28mail=\\2a*)"},
        {std::string("a\\b\0c", 5), "(sn=a\\5cb\\00c*)"},
    };
    for (const auto& c : cases) EXPECT_EQ(older::LDAPSurnameFilter(c.typed), c.filter) << c.typed;
}

TEST(LDAPDirectory, TheSearchStatusCountsTheEntries)
{
    EXPECT_EQ(older::LDAPSearchStatus(0, 0), "No Records Found");
    EXPECT_EQ(older::LDAPSearchStatus(1, 0), "1 Record Found");
    EXPECT_EQ(older::LDAPSearchStatus(42, 0), "42 Records Found");
    EXPECT_EQ(older::LDAPSearchStatus(999, 0), "999 Records Found");
    // The second number is the LDAP result code, and 4 means the size limit was exceeded. Only
    // then does the status say "1000+"; the same count with code 0 gives an empty text.
    EXPECT_EQ(older::LDAPSearchStatus(1000, 4), "1000+ Records Found");
    EXPECT_EQ(older::LDAPSearchStatus(1000, 0), "");
}

TEST_F(LanFax, AnLDAPRowBecomesAPickedRecipient)
{
    GTKObject& view = widget("Fax PB List");
    // The row has to be there before its cells are set. The loop then fills columns 0 to 4:
    // number, name, organization, telephone and email.
    view.setWidgetProperty("AddMVCListRow");
    int column = 0;
    for (const char* cell : {"55-1", "Smith, Ann", "", "555 1234", "ann@example.org"})
        view.setWidgetProperty("SetMVCListRowData", "String", cell, column++);
    view.value = 0;
    M5AddFaxRecLDAP();
    // The recipient is built from the cells of the selected row, so no directory is needed for
    // this test.
    ASSERT_EQ(fax->getRecipientListCount(3), 1);
    Solent5FaxRecipient* ann = fax->getFaxRecipientN(0, 3);
    EXPECT_EQ(ann->text("RecipientName"), "Smith, Ann");
    EXPECT_EQ(ann->cleansedFaxNumber(), "551");
    EXPECT_EQ(ann->text("RecipientPhone"), "555 1234");
    // The view of the picks is brought up to date by the same call.
    EXPECT_EQ(widget("Fax Cur Recipient List").rows.size(), 1u);
}

TEST_F(LanFax, TheFileDialogsChooseThePhonebooks)
{
    const std::string user = (folder.path() / "db/phonebook/user").string();
    InvokePersonalSelectFileDialog();
    ASSERT_NE(GetWidgetByName("PersonalPBSelectFileDialog"), nullptr);
    EXPECT_TRUE(widget("PersonalPBSelectFileDialog").visible);
    std::string value;
    widget("PersonalPBSelectFileDialog").getProperty("Value", value);
    // The dialog opens with a pattern in the user's own phonebook folder, not with a file name.
    EXPECT_EQ(value, user + "/*.zdb");
    PersonalSelectFileDialogCancel();
    EXPECT_FALSE(widget("PersonalPBSelectFileDialog").visible);
    // Guards the checks that follow: the file must not exist before it has been chosen.
    EXPECT_FALSE(fs::exists(user + "/other.zdb"));

    // A new personal file: named in the preferences and made at the next listing.
    InvokePersonalSelectFileDialog();
    widget("PersonalPBSelectFileDialog")
        .setProperty("Value", (user + "/other.zdb").c_str(), 0, 0, 0.0f);
    // OK only takes over the name. The file itself is made by the listing below, as existing code
    // and the checks here expect.
    PersonalSelectFileDialogOk();
    EXPECT_FALSE(widget("PersonalPBSelectFileDialog").visible);
    widget("LanFax Personal PB Name").getProperty("Value", value);
    EXPECT_EQ(value, user + "/other.zdb");
    PopulatePersonalPBEntries();
    EXPECT_TRUE(fs::exists(user + "/other.zdb"));

    // The shared one starts in the phonebook folder; a file that is not there lists nothing.
    InvokeSharedSelectFileDialog();
    widget("SharedPBSelectFileDialog").getProperty("Value", value);
    EXPECT_EQ(value, (folder.path() / "db/phonebook").string() + "/*.zdb");
    widget("SharedPBSelectFileDialog").setProperty("Value", "/nonexistent/shared.zdb", 0, 0, 0.0f);
    SharedSelectFileDialogOk();
    widget("LanFax Shared PB Name").getProperty("Value", value);
    EXPECT_EQ(value, "/nonexistent/shared.zdb");
    // Unlike the personal phonebook, a shared one that is missing is not made: the listing stays
    // empty.
    PopulateSharedPBEntries();
    EXPECT_TRUE(widget("Fax PB List").rows.empty());
}

// The directory the printer names, served by slapd: Ann Smith, 42 Joneses and more people
// named Many than the server's size limit of 1000 hands out.
class LanFaxDirectory : public LanFax {
  protected:
    // Runs once for all the tests of this fixture, since starting slapd and loading over a
    // thousand entries for each test would be slow.
    static void SetUpTestSuite()
    {
        std::vector<kest::test::DirectoryPerson> people = {
            {"Smith", "Ann", "55-1", "555-0100", "ann@kest.test"}};
        for (int i = 0; i < 42; ++i) people.push_back({"Jones", std::to_string(i), "", "", ""});
        // One more than the limit of 1000, the smallest number that makes the server cut the
        // result short.
        for (int i = 0; i < 1001; ++i)
            people.push_back({"Many" + std::to_string(i), "M", "", "", ""});
        server = new kest::test::SlapdServer(people);
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    // The base class comes first, as it builds the session and the widgets that chooseDirectory()
    // works on.
    void SetUp() override
    {
        LanFax::SetUp();
        ASSERT_TRUE(server->running()) << "slapd did not start";
    }
    // Chooses the LDAP source, as the phonebook window's combo does.
    void chooseDirectory(const std::string& address)
    {
        // Set before the source is chosen, because the choice makes the connection and a bad
        // address shows at once in the status.
        older::SetLDAPServerForTesting(address.c_str(), kest::test::SlapdServer::kBase);
        select("Current PB Type", "LDAP PB Type");
        SetCurrentPBType();
    }
    // Returns the status line. The rows found stay in the phonebook list, where row() reads them.
    std::string search(const char* text)
    {
        widget("Search String").text = text;
        PBSearch();
        return widget("Search Status").text;
    }
    std::vector<std::string> row(int n)
    {
        // Six empty cells to start with, so a cell the view does not have simply stays empty and
        // the result has the same length for each row.
        std::vector<std::string> cells(6);
        for (int column = 0; column < 6; ++column)
            widget("Fax PB List").getListItemData(cells[column], column, n);
        return cells;
    }

    static kest::test::SlapdServer* server;
};

kest::test::SlapdServer* LanFaxDirectory::server = nullptr;

TEST_F(LanFaxDirectory, SurnamesAreSearchedAndAResultBecomesARecipient)
{
    chooseDirectory(server->address());
    // A working connection shows the server's address as the status and makes the info button
    // visible.
    EXPECT_EQ(widget("LDAP PB Status").text, server->address());
    EXPECT_TRUE(widget("LDAP More Info Button").visible);

    EXPECT_EQ(search("Smi"), "1 Record Found");
    ASSERT_EQ(widget("Fax PB List").rows.size(), 1u);
    const std::vector<std::string> ann = {"55-1",     "Smith, Ann",    "",
                                          "555-0100", "ann@kest.test", ""};
    EXPECT_EQ(row(0), ann);

    widget("Fax PB List").value = 0;
    M5AddFaxRecLDAP();
    ASSERT_EQ(fax->getRecipientListCount(3), 1);
    EXPECT_EQ(fax->getFaxRecipientN(0, 3)->text("RecipientName"), "Smith, Ann");
    // The directory holds "55-1", and the picked recipient's cleansed number has no dash.
    EXPECT_EQ(fax->getFaxRecipientN(0, 3)->cleansedFaxNumber(), "551");

    EXPECT_EQ(search("Jon"), "42 Records Found");
    EXPECT_EQ(widget("Fax PB List").rows.size(), 42u);
    EXPECT_EQ(search("Many"), "1000+ Records Found");
    // The server holds 1001 such entries but hands out 1000, and those are kept and shown although
    // the search was cut short.
    EXPECT_EQ(widget("Fax PB List").rows.size(), 1000u);
    EXPECT_EQ(search("Nobody"), "No Records Found");
    EXPECT_TRUE(widget("Fax PB List").rows.empty());
    // Filter syntax typed into the search text is only a surname.
    EXPECT_EQ(search("*)(mail=*"), "No Records Found");

    // Other sources do not search.
    select("Current PB Type", "Personal PB Type");
    SetCurrentPBType();
    widget("Search Status").text = "";
    // The status was emptied just above, so a search that ran would have filled it.
    EXPECT_EQ(search("Smi"), "");
}

TEST_F(LanFaxDirectory, AServerThatIsGoneOrNeverAnswersTheBindSwitchesTheSourceOff)
{
    // A port that nothing listens on, so the connection is refused at once and no time-out is
    // needed.
    chooseDirectory("127.0.0.1:" + std::to_string(kest::test::SlapdServer::FreeTcpPort()));
    EXPECT_EQ(widget("LDAP PB Status").text, "Unavailable");
    EXPECT_EQ(older::CurrentPhonebookSource(), 0);
    EXPECT_FALSE(widget("LDAP More Info Button").visible);
    // Lets the second half connect from the start, and the change to the personal source makes
    // choosing the directory a real change again.
    older::ReleaseLDAPSession();
    select("Current PB Type", "Personal PB Type");
    SetCurrentPBType();

    // A server that takes the connection and never answers the bind: the time-out switches the
    // directory off (without one, choosing it would never come back).
    widget("LDAP PB Status").text = "";
    kest::test::DeviceServer silent(kest::test::DeviceServerMode::Silent);
    ASSERT_TRUE(silent.running());
    // Shortens the wait for the bind answer. The variable goes back to what it was when the test
    // ends.
    ScopedEnvironment timeout("KEST_LdapTimeout", "1");
    chooseDirectory(silent.address());
    EXPECT_EQ(widget("LDAP PB Status").text, "Unavailable");
    EXPECT_EQ(older::CurrentPhonebookSource(), 0);
    EXPECT_FALSE(widget("LDAP More Info Button").visible);
}

TEST_F(LanFaxDirectory, ASearchThatIsNeverAnsweredTimesOutAndKeepsTheRows)
{
    // The directory is chosen while the server answers, so only the search itself meets the
    // silence later.
    chooseDirectory(server->address());
    ASSERT_EQ(search("Smi"), "1 Record Found");
    ScopedEnvironment timeout("KEST_LdapTimeout", "1");
    // The server stays paused until the search returns: a search that waited for the answer
    // would never come back.
    server->pause();
    // The server still takes the request, but the answer does not come in time; the status says so
    // and the directory is not replaced by another source in this check.
    EXPECT_EQ(search("Smi"), "Timeout Exceeded!");
    server->resume();
    // The row is the one from the first search: rows are replaced only when an answer arrives. The
    // server is resumed before this, because the other tests of the fixture share it.
    EXPECT_EQ(widget("Fax PB List").rows.size(), 1u);
}

}  // namespace
