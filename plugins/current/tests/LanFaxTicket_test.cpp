// The LAN fax job in the ticket ("fax-out-col"), written by the job type callback.
#include <productplugin/JobTicketCallbacks.h>

#include <gtest/gtest.h>

#include <productplugin/DynamicGroups.h>
#include <productplugin/Solent5Fax.h>
#include <productplugin/TicketDestination.h>

#include "TicketTestSupport.h"
#include "profiles/OpalisK1.h"

namespace {

using kest::test::Set;
using kest::test::WriteWith;

// Fits only a collection that has children. An empty one is written as a single self-closing tag,
// which the failure tests spell out in full.
const std::string kFaxOpen = "<fax-out-col syntax=\"collection\">";

class LanFaxTicketTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(kest::test::LoadTintaraModel());
        // JobTypeVRMKCallback chooses what to write by this feature, so the fax tests need it set
        // before the callback runs.
        Set("JobType", "JobTypeLanFax");
    }

    // addRecipient stores the group in a global pointer. It is cleared here so that the next test
    // does not start with a group found in this test's model.
    void TearDown() override { pRecipientListGroup = nullptr; }

    // Returns the job template part only. The password of a secure job lands in the operation
    // part, so that test calls WriteWith itself.
    std::string faxCollection() { return WriteWith(JobTypeVRMKCallback).jobTemplate; }

    // A recipient in the job's list and its list box row.
    bool addRecipient(const std::vector<std::string>& fields)
    {
        // The order of the keys is the order of the fields a test passes: {"Bob", "123"} would set
        // the name and the fax number. More than six fields would read past the end of this array.
        static const char* const keys[] = {"RecipientName",         "RecipientFaxNumber",
                                           "RecipientOrganization", "RecipientPhone",
                                           "RecipientEmail",        "RecipientMailbox"};
        auto* recipient = new Solent5FaxRecipient;
        recipient->setRecipientType(0);
        for (std::size_t i = 0; i < fields.size(); ++i)
            recipient->setRecipientData(keys[i], fields[i]);
        if (!fax.addFaxRecipient(recipient, false)) return false;
        // The callback takes its recipients from this group, so adding one to the fax object is
        // not enough. The pointer is set before updatePBEntryList runs, and a missing group makes
        // the helper return false, which stops the test at its ASSERT_TRUE.
        pRecipientListGroup = kest::FindDynamicGroup("FaxRecipientListBoxDataGroup");
        fax.updatePBEntryList(1);
        return pRecipientListGroup != nullptr;
    }

    Solent5Fax fax;
    kest::test::LogCapture log;
};

TEST_F(LanFaxTicketTest, SenderRecipientsAndSendTime)
{
    Set("LanFax Resolution", "LanFaxResolutionFine");
    Set("LanFax Send Speed", "LanFaxSpeedG3");
    Set("LanFaxConfSheet", "ConfSheetNever");
    Set("LanFax Send Time", "LanFaxSendLater");
    // 9, 30 and PM must come out as 21:30:00 in the ticket.
    Set("SendAtHr", "9");
    Set("SendAtMin", "30");
    Set("SendAtAmPm", "SendAtPM");
    Set("Sender Fax Name", "Ann & Co <Sales>");
    Set("Sender Fax Number", "+49 30 1234");
    Set("Sender Fax Organization", "Corvane");
    Set("Sender Fax Tel Number", "030 999");
    Set("Sender Fax Email Addr", "ann@example.com");
    Set("LanFax Credit Card", "CreditCardOn");
    Set("LanFax Credit Card Info", "4111 1");
    // With the prefix on, its text and a hyphen go before each number: "9" and "123" give 9-123.
    Set("LanFax Dialing Prefix", "DialingPrefixOn");
    Set("LanFax Dialing Prefix Info", "9");
    ASSERT_TRUE(addRecipient({"Bob", "123", "Acme", "555", "bob@example.com", "12x"}));
    // A recipient with nothing but a number. Its name element is still written, empty, while
    // organization, phone, email and mailbox are left out.
    ASSERT_TRUE(addRecipient({"", "456", "", "", "", ""}));
    log.take();

    const std::string ticket = faxCollection();
    const std::string time = "<job-hold-until-time syntax=\"dateTime\">";
    const std::size_t timeAt = ticket.find(time);
    ASSERT_NE(timeAt, std::string::npos) << ticket;
    // The value starts with a ten-character date that depends on the day of the run. Skipping it
    // leaves the nine characters of "T21:30:00" to compare.
    EXPECT_EQ(ticket.substr(timeAt + time.size() + 10, 9), "T21:30:00");
    // The ticket is compared in two pieces, up to the time element and from its closing tag on, so
    // that only the date goes unchecked.
    EXPECT_EQ(ticket.substr(0, timeAt),
              kFaxOpen +
                  "<output-quality syntax=\"keyword\">fine</output-quality>"
                  "<send-speed syntax=\"keyword\">g3</send-speed>"
                  "<confirmation-sheet syntax=\"keyword\">never</confirmation-sheet>");
    // The sender name shows the XML escaping of &, < and >. The charge number is the card text
    // byte by byte in hex: "4111 1" becomes 34 31 31 31 20 31, the 20 being the space.
    EXPECT_EQ(
        ticket.substr(ticket.find("</job-hold-until-time>")),
        "</job-hold-until-time>"
        "<sender-col syntax=\"collection\">"
        "<sender-name syntax=\"name\">Ann &amp; Co &lt;Sales&gt;</sender-name>"
        "<origin-uri syntax=\"uri\">+49 30 1234</origin-uri>"
        "<sender-organization syntax=\"name\">Corvane</sender-organization>"
        "<sender-voice-phone-number syntax=\"text\">030 999</sender-voice-phone-number>"
        "<sender-email-address syntax=\"text\">ann@example.com</sender-email-address>"
        "<charge-number syntax=\"octetString\">343131312031</charge-number></sender-col>"
        "<recipients-col syntax=\"1setOf\">"
        "<value syntax=\"collection\"><destination-uri syntax=\"uri\">9-123</destination-uri>"
        "<recipient-name syntax=\"name\">Bob</recipient-name>"
        "<recipient-organization syntax=\"name\">Acme</recipient-organization>"
        "<recipient-voice-phone-number syntax=\"text\">555</recipient-voice-phone-number>"
        "<recipient-email-address syntax=\"1setOf\"><value syntax=\"text\">bob@example.com</value>"
        "</recipient-email-address>"
        "<recipient-mailbox-number syntax=\"integer\">12x</recipient-mailbox-number></value>"
        "<value syntax=\"collection\"><destination-uri syntax=\"uri\">9-456</destination-uri>"
        "<recipient-name syntax=\"name\"/></value>"
        "</recipients-col></fax-out-col>");
    // The card number is never logged.
    for (const std::string& line : log.take())
        EXPECT_EQ(line.find("4111"), std::string::npos) << line;
}

TEST_F(LanFaxTicketTest, KeywordsOfTheTransmissionSettings)
{
    // The expected text begins inside the output-quality element and ends inside
    // confirmation-sheet; the loop below adds the tags on both sides.
    struct Case {
        const char* resolution;
        const char* speed;
        const char* sheet;
        const char* expected;
    };
    const Case cases[] = {
        {"LanFaxResolutionStandard", "LanFaxSpeedForced", "ConfSheetAfterAll",
         "standard</output-quality><send-speed syntax=\"keyword\">forced</send-speed>"
         "<confirmation-sheet syntax=\"keyword\">after-all-recipients"},
        {"LanFaxResolutionSuperFine", "LanFaxSpeedSuperG3", "ConfSheetNever",
         "super-fine</output-quality><send-speed syntax=\"keyword\">super-g3</send-speed>"
         "<confirmation-sheet syntax=\"keyword\">never"},
    };
    for (const Case& c : cases) {
        Set("LanFax Resolution", c.resolution);
        Set("LanFax Send Speed", c.speed);
        Set("LanFaxConfSheet", c.sheet);
        // Sent at once, no sender, no recipients: the recipient set is there all the same.
        EXPECT_EQ(faxCollection(),
                  kFaxOpen + "<output-quality syntax=\"keyword\">" + c.expected +
                      "</confirmation-sheet><recipients-col syntax=\"1setOf\"/></fax-out-col>");
    }
}

TEST_F(LanFaxTicketTest, ModelWithoutFineResolution)
{
    // This model has two resolutions, so the same number means something else: 1 is super-fine
    // here, while the model of the failure test further down needs 2 for it.
    kest::test::ScopedActiveModel model(kest::kOpalisK1Profile);
    ASSERT_TRUE(addRecipient({"Bob", "123", "", "", "", ""}));
    const std::pair<int, const char*> written[] = {{0, "standard"}, {1, "super-fine"}};
    for (const auto& [value, keyword] : written) {
        kest::test::SetNumber("LanFax Resolution", value);
        const std::string ticket = faxCollection();
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the ticket begins with this text.
        EXPECT_EQ(ticket.rfind(kFaxOpen + "<output-quality syntax=\"keyword\">" + keyword +
                                   "</output-quality><send-speed",
                               0),
                  0u)
            << ticket;
        EXPECT_NE(ticket.find("<recipient-name syntax=\"name\">Bob</recipient-name>"),
                  std::string::npos);
    }
    // Clears the lines of the good runs, so the error looked for below must come from the value 2.
    log.take();

    // A value past the model's table: the collection stays empty and the features after the job
    // type are still written.
    kest::test::SetNumber("LanFax Resolution", 2);
    // The whole ticket is needed here, because the job type callback alone could not show that
    // copies and the creator attributes still follow the empty collection.
    const std::string ticket = kest::test::WholeTicket();
    EXPECT_NE(ticket.find("<fax-out-col syntax=\"collection\"/><copies syntax=\"integer\">"),
              std::string::npos)
        << ticket;
    // Bob is still in the list, so his absence shows that writing stopped before the recipients.
    // The next check rules out both "fine" and "super-fine", as one contains the other.
    EXPECT_EQ(ticket.find("recipient"), std::string::npos);
    EXPECT_EQ(ticket.find("fine"), std::string::npos);
    EXPECT_NE(ticket.find("<creator-name-attributes"), std::string::npos);
    EXPECT_TRUE(
        log.contains("ERROR/ProductPlugin:  JobTypeVRMKCallback() - OpalisK1 - Bad Fax "
                     "Resolution feature value"));
}

TEST_F(LanFaxTicketTest, SenderCollectionOnlyWithSomeSenderText)
{
    // Only the card is set and none of the sender's own fields, yet that is enough to open the
    // sender collection. "12" becomes 31 32 in hex.
    Set("LanFax Credit Card", "CreditCardOn");
    Set("LanFax Credit Card Info", "12");
    ASSERT_TRUE(addRecipient({"Bob", "123", "", "", "", ""}));
    // The prefix is off: its text is not used.
    Set("LanFax Dialing Prefix Info", "0");
    const std::string ticket = faxCollection();
    EXPECT_NE(ticket.find("<sender-col syntax=\"collection\"><charge-number "
                          "syntax=\"octetString\">3132</charge-number>"
                          "</sender-col>"),
              std::string::npos)
        << ticket;
    EXPECT_NE(ticket.find("<destination-uri syntax=\"uri\">123</destination-uri>"),
              std::string::npos)
        << ticket;
}

TEST_F(LanFaxTicketTest, SecretsStayOutOfTicketFiles)
{
    Set("LanFax Credit Card", "CreditCardOn");
    Set("LanFax Credit Card Info", "4111");
    std::string ticket;
    {
        // While this object lives, tickets count as going to a file; the last check of the test
        // relies on its destructor ending that. The braces therefore decide which calls hide the
        // secrets. The charge number element stays in place and only its content is dropped.
        kest::FileTicketScope file;
        ticket = faxCollection();
    }
    EXPECT_NE(ticket.find("<sender-col syntax=\"collection\"><charge-number "
                          "syntax=\"octetString\"/></sender-col>"),
              std::string::npos)
        << ticket;
    // The printer's ticket keeps it.
    EXPECT_NE(faxCollection().find(">34313131</charge-number>"), std::string::npos);

    // A secure job writes its password among the operation attributes. In a file the element is
    // empty, but the encryption keyword is still written beside it.
    Set("JobType", "JobTypeSecure");
    Set("PassCode", "1234");
    {
        kest::FileTicketScope file;
        EXPECT_EQ(WriteWith(JobTypeVRMKCallback).operation,
                  "<job-password syntax=\"octetString\"/>"
                  "<job-password-encryption "
                  "syntax=\"keyword\">wrafemx-oawwaq-9</job-password-encryption>");
    }
    // A saved job has its own passcode feature and needs SaveSecureJob on. Its password goes into
    // the job template, unlike that of the secure job.
    Set("JobType", "JobTypeSaved");
    Set("SaveSecureJob", "SaveSecureJobOn");
    Set("SecureSavedPassCode", "77");
    {
        kest::FileTicketScope file;
        EXPECT_NE(WriteWith(JobTypeVRMKCallback)
                      .jobTemplate.find("<job-password syntax=\"octetString\"/>"),
                  std::string::npos);
    }
    EXPECT_FALSE(kest::TicketGoesToFile());
}

TEST(LanFaxTicketFailures, OneLineAndTheCollectionSoFar)
{
    kest::test::LogCapture log;
    // A small model without the recipient list. JobType 5 selects the fax branch, and resolution 3
    // lies past the values this printer model knows, so the first run fails at its first setting.
    ASSERT_TRUE(kest::test::LoadModel(R"xml(<FeatureDefinitions>
  <Feature FeatureType="IntEntry" Name="JobType" IntMinValue="0" IntMaxValue="9" DefaultValue="5"/>
  <Feature FeatureType="IntEntry" Name="LanFax Resolution" IntMinValue="0" IntMaxValue="9" DefaultValue="3"/>
  <Feature FeatureType="IntEntry" Name="LanFax Send Speed" IntMinValue="0" IntMaxValue="9" DefaultValue="0"/>
  <Feature FeatureType="IntEntry" Name="LanFaxConfSheet" IntMinValue="0" IntMaxValue="9" DefaultValue="0"/>
  <Feature FeatureType="IntEntry" Name="LanFax Send Time" IntMinValue="0" IntMaxValue="9" DefaultValue="0"/>
  <BaseFeatureInfo DefaultCallbackHandler="PluginTestUpdateCallback"/>
</FeatureDefinitions>)xml"));
    log.take();
    // The collection has been opened by the time the resolution is refused, so it is closed empty
    // and not left out.
    EXPECT_EQ(WriteWith(JobTypeVRMKCallback).jobTemplate, "<fax-out-col syntax=\"collection\"/>");
    EXPECT_TRUE(
        log.contains("ERROR/ProductPlugin:  JobTypeVRMKCallback() - TintaraT1 - Bad Fax Resolution "
                     "feature value"));

    // Without the recipient group the collection ends after the empty recipient set.
    kest::test::SetNumber("LanFax Resolution", 2);
    EXPECT_EQ(WriteWith(JobTypeVRMKCallback).jobTemplate,
              kFaxOpen +
                  "<output-quality syntax=\"keyword\">super-fine</output-quality>"
                  "<send-speed syntax=\"keyword\">forced</send-speed>"
                  "<confirmation-sheet syntax=\"keyword\">after-all-recipients</confirmation-sheet>"
                  "<recipients-col syntax=\"1setOf\"/></fax-out-col>");
    EXPECT_TRUE(
        log.contains("JobTypeVRMKCallback() - TintaraT1 - Cannot get fax recipient dynamic group"));
}

TEST(LanFaxTicketFailures, UnreadableResolutionOfAModelWithoutFine)
{
    kest::test::ScopedActiveModel model(kest::kOpalisK1Profile);
    kest::test::LogCapture log;
    // Only JobType is defined, so the resolution cannot be read at all. That is logged differently
    // from a value that was read but is out of range, though the collection ends up empty in both
    // cases.
    ASSERT_TRUE(kest::test::LoadModel(R"xml(<FeatureDefinitions>
  <Feature FeatureType="IntEntry" Name="JobType" IntMinValue="0" IntMaxValue="9" DefaultValue="5"/>
  <BaseFeatureInfo DefaultCallbackHandler="PluginTestUpdateCallback"/>
</FeatureDefinitions>)xml"));
    log.take();
    EXPECT_EQ(WriteWith(JobTypeVRMKCallback).jobTemplate, "<fax-out-col syntax=\"collection\"/>");
    EXPECT_TRUE(log.contains(
        "ERROR/ProductPlugin:  JobTypeVRMKCallback() - OpalisK1 - Cannot get fax resolution"));
}

TEST(ChargeNumber, EachByteAsSignedHex)
{
    EXPECT_EQ(kest::HexOfSignedBytes("abc"), "616263");
    // Each byte is widened as a signed number and printed without padding. 05 gives "5" and 7f
    // gives "7f", while 80 and ff are negative and become "ffffff80" and "ffffffff". The pieces
    // are joined with nothing between them.
    EXPECT_EQ(kest::HexOfSignedBytes(std::string("\x05\x7f\x80\xff", 4)), "57fffffff80ffffffff");
    EXPECT_EQ(kest::HexOfSignedBytes(""), "");
}

}  // namespace
