// The older LAN fax session: recipients and their lists, the fax ticket lines, the send time and
// the cover sheet, on the host's objects with the model's documents and the fax window.
#include <olderplugin/FirstLine.h>
#include <olderplugin/LanFax.h>
#include <olderplugin/LanFaxDialogs.h>

#include <basekit/Spooling.h>
#include <gtest/gtest.h>
#include <testsupport/ScopedEnvironment.h>
#include <testsupport/TempFolder.h>
#include <uikit/HostServices.h>
#include <uikit/PostscriptPDLWriter.h>

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

extern "C" {
extern const char* pMainGuiXMLData;
extern const char* pPrintDriverXMLData;
}

namespace {

using kest::test::ScopedEnvironment;
using kest::test::TempFolder;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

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
    void SetUp() override
    {
        pDriverDirector = new ComponentDirector;
        pDriverPDLWriter = new PostscriptPDLWriter;
        pFeatures = new Features;
        pFeatures->setDirector(pDriverDirector);
        globals.setExecutableLocation(folder.path().string());
        globals.setCurrentUserName("user1");
        pDriverGlobals = &globals;
        ASSERT_TRUE(pDriverDirector->parseXMLBuffer(pMainGuiXMLData));
        ASSERT_TRUE(pFeatures->load(pPrintDriverXMLData));
        ASSERT_TRUE(InitializeFaxComponent());
        fax = pFaxSession;
    }
    void TearDown() override
    {
        fax->removeAllFaxRecipients(1);
        fax->removeAllFaxRecipients(3);
        delete pFaxSession;
        pFaxSession = nullptr;
        older::FaxViewObjects() = {};
        delete pDriverDirector;
        delete pDriverPDLWriter;
        delete pFeatures;
        pDriverDirector = nullptr;
        pDriverPDLWriter = nullptr;
        pFeatures = nullptr;
        pDriverGlobals = nullptr;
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
        const std::string path = (folder.path() / ("job" + std::to_string(++jobs))).string();
        PostscriptPDLWriter writer;
        EXPECT_TRUE(writer.openPDLFile(path));
        EXPECT_TRUE(fax->serializeFaxJob(&writer));
        EXPECT_TRUE(writer.closePDLFile());
        return ReadFile(path);
    }
    GTKObject& widget(const char* name) { return *GetWidgetByName(name); }

    TempFolder folder;
    GlobalDriverInfo globals;
    Solent5Fax* fax = nullptr;
    int jobs = 0;
};

TEST(FaxRecipient, FieldsByKeyAndTheCleansedNumber)
{
    Solent5FaxRecipient recipient;
    const char* const keys[] = {"RecipientName",   "RecipientOrganization", "RecipientPhone",
                                "RecipientFaxNumber", "RecipientEmail",      "RecipientMailbox",
                                "GroupMemberList", "SenderName",            "SenderOrganization",
                                "SenderPhone",     "SenderFaxNumber",       "SenderEmail",
                                "CoverNote",       "Year",                  "Month",
                                "MonthDay",        "Hour",                  "Minute"};
    for (const char* key : keys) {
        EXPECT_EQ(recipient.getRecipientData(key), nullptr) << key;  // empty at first
        EXPECT_TRUE(recipient.setRecipientData(key, std::string("v-") + key)) << key;
    }
    for (const char* key : keys) EXPECT_STREQ(recipient.getRecipientData(key), (std::string("v-") + key).c_str());
    for (const char* refused : {"Key", "", "recipientname", "RecipientName,Year", "Name"}) {
        EXPECT_FALSE(recipient.setRecipientData(refused, "x")) << refused;
        EXPECT_EQ(recipient.getRecipientData(refused), nullptr) << refused;
    }
    EXPECT_FALSE(recipient.setRecipientData(nullptr, "x"));
    EXPECT_EQ(recipient.getRecipientData(nullptr), nullptr);

    recipient.setRecipientData("RecipientFaxNumber", "(0) 12-34 /5,6*");
    EXPECT_STREQ(recipient.getRecipientData("RecipientFaxNumber"), "(0) 12-34 /5,6*");
    EXPECT_EQ(recipient.cleansedFaxNumber(), "01234/5,6*");
}

TEST(FaxRecipient, TicketLinesDropWhatWouldBreakTheQuotes)
{
    std::unique_ptr<Solent5FaxRecipient> recipient(Recipient("A", "55-\"1\r\n", "1\"2"));
    EXPECT_STREQ(recipient->assembleFaxRcptPDLString("9\n", "%%"),
                 "%%OID_ATT_FAX_DESTINATION_PHONE \"9,551\";\r\n"
                 "%%OID_ATT_FAX_MAILBOX \"12\";\r\n");
}

TEST_F(LanFax, ListsKeysAndPositions)
{
    fax->addFaxRecipient(Recipient("Sales1", "23"), false);
    // The key has no separator: "Sales" with "123" is the same key.
    EXPECT_TRUE(fax->isFaxRecipientAlreadyInList("Sales" + std::string("123")));
    EXPECT_FALSE(fax->isFaxRecipientAlreadyInList(""));
    fax->addFaxRecipient(Recipient("Ann", "1"), true);
    EXPECT_TRUE(fax->isFaxRecipientAlreadyInList("Ann1"));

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
    widget("LanFax Recipient List").value = 0;
    EXPECT_EQ(fax->getCurrentFaxRecipient(1), fax->getFaxRecipientN(0, 1));

    // The picks join the job's list and share the recipient; the group list borrows them.
    fax->appendTmpFaxRecipientList();
    EXPECT_EQ(fax->getRecipientListCount(1), 2);
    EXPECT_EQ(fax->getRecipientListCount(3), 0);
    fax->setGroupRecipientList(false);
    std::string members;
    EXPECT_TRUE(fax->assembleGroupMemberListData(members));
    EXPECT_EQ(members, ",uSales1,uAnn");
    fax->setGroupRecipientList(true);
    EXPECT_FALSE(fax->assembleGroupMemberListData(members));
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
    fax->updatePBEntryList(1);
    const auto& rows = widget("LanFax Recipient List").listRows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"55-1", "Ann", "", "", "ann@example.org", "7"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"", "Sales"}));
    EXPECT_TRUE(widget("LanFax Save Group Button").sensitive);
    EXPECT_FALSE(widget("LanFax Remove Button").sensitive);
    std::string cell;
    EXPECT_TRUE(widget("LanFax Recipient List").getListItemData(cell, 1, 1));
    EXPECT_EQ(cell, "Sales");
    EXPECT_FALSE(widget("LanFax Recipient List").getListItemData(cell, 0, 2));
}

TEST_F(LanFax, APrintWithoutRecipientsOpensTheFaxWindow)
{
    widget("Lan Fax Window").visible = false;
    EXPECT_FALSE(fax->CheckFaxInfo());
    EXPECT_TRUE(widget("Lan Fax Window").visible);
    // Without a status session the directory keeps the state of the definition; set up, it
    // is switched off.
    EXPECT_EQ(widget("LDAP PB Status").text, "Disabled");
    EXPECT_FALSE(SynchronizeLDAPConnection());
    EXPECT_EQ(widget("LDAP PB Status").text, "Unavailable");
    EXPECT_FALSE(widget("LDAP More Info Button").visible);

    widget("Lan Fax Window").visible = false;
    fax->addFaxRecipient(Recipient("Ann", "1"), false);
    EXPECT_TRUE(fax->CheckFaxInfo());
    EXPECT_FALSE(widget("Lan Fax Window").visible);
}

TEST_F(LanFax, TheFaxLinesOfTheDefaults)
{
    fax->addFaxRecipient(Recipient("Ann", "55-1"), false);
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
    fax->creditCard = "4111 \"1111\"\r\n";
    select("LanFax Cover Sheet Option", "CoverSheet");
    select("LanFaxConfSheet", "NoConfSheet");
    select("LanFax Resolution", "Superfine");
    select("LanFax Send Speed", "4800");
    select("LanFax Send Time", "SendAt");
    select("SendAtAmPm", "SendPM");
    ScopedEnvironment tz("TZ", "UTC");
    tzset();
    SetHostClock([]() -> std::time_t { return 1798707600; });  // 2026-12-31 09:00 UTC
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

TEST(FaxSendTime, TheNextMomentTheClockShowsTheChosenTime)
{
    ScopedEnvironment tz("TZ", "UTC");
    tzset();
    const struct {
        long now;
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
    };
    for (const auto& c : cases) {
        EXPECT_EQ(older::FaxSendTime(c.now, c.hour, c.minute, c.pm), c.expected) << c.now;
    }
}

TEST_F(LanFax, TheCoverSheetNamesItsRecipientsAndRenders)
{
    fax->showRecipients = true;
    std::string names;
    EXPECT_FALSE(fax->getCoverSheetRecipientNameText(names));
    for (const char* name : {"Alexander Graham", "Benedict Cumber", "Cy"}) {
        fax->addFaxRecipient(Recipient(name, "1"), false);
    }
    EXPECT_TRUE(fax->getCoverSheetRecipientNameText(names));
    EXPECT_EQ(names, "Alexander Graham, Benedict Cumber, ");
    fax->customText = true;
    fax->customRecipientText = "Team";
    EXPECT_TRUE(fax->getCoverSheetRecipientNameText(names));
    EXPECT_EQ(names, "Team");
    fax->removeAllFaxRecipients(1);

    // One recipient whose texts would end the PostScript strings early.
    fax->customText = false;
    Solent5FaxRecipient* ann = Recipient("Ann (Smith) \\ x", "55-1");
    ann->setRecipientData("RecipientOrganization", "North)");
    fax->addFaxRecipient(ann, false);
    fax->showSender = true;
    fax->senderName = "Bob\n(";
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
    EXPECT_NE(header.find("       /Year             2026\n       /Month            12\n"
                          "       /MonthDay         31\n       /Hour             09\n"
                          "       /Minute           05\n"),
              std::string::npos);
    EXPECT_EQ(header.rfind("\n%!PS-Adobe-3.0\n%%Page: FaxCover 1\n%%BeginPageSetup\n", 0), 0u);

    const std::string page = (folder.path() / "cover.ps").string();
    PostscriptPDLWriter writer;
    ASSERT_TRUE(writer.openPDLFile(page));
    ASSERT_TRUE(fax->serializeFaxCoverSheet(&writer));
    ASSERT_TRUE(writer.closePDLFile());
    const std::string text = (folder.path() / "cover.txt").string();
    std::string failure;
    ASSERT_TRUE(kest::RunProgram({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE",
                                  "-sDEVICE=txtwrite", "-sOutputFile=" + text, page},
                                 failure))
        << failure;
    const std::string shown = ReadFile(text);
    EXPECT_NE(shown.find("Fax Cover Sheet"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Ann (Smith) \\ x"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Call me"), std::string::npos) << shown;
    EXPECT_NE(shown.find("12/31/2026 09:05 AM"), std::string::npos) << shown;
}

}  // namespace
