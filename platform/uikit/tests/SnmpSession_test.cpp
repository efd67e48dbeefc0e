// The host's status session against the real snmpd on loopback, serving the printer's objects
// from a table: sections, single objects, the v3 account and the v2c retry, the derived tray
// paper sizes, and the requests a printer that does not answer is sent.
#include <uikit/BaseBiDiSession.h>

#include <gtest/gtest.h>

#include <testsupport/LogCapture.h>
#include <testsupport/ScopedEnvironment.h>
#include <uikit/Host.h>
#include "SilentUdpPeer.h"
#include "SnmpAgent.h"

#include <unistd.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using kest::test::LogCapture;
using kest::test::ScopedEnvironment;
using kest::test::SnmpAgent;
using kest::test::SnmpAgentAccount;

// The entries of one BiDiSection form a list in the order written here, and getRecipientData takes
// a zero-based index into it: index 1 of prtInputName is the object ending in 13.1.2.
// prtInputMediaSize has no objects of its own. It is registered only, and its values come from the
// three sections for unit, cross feed and feed, so those must keep the same tray order.
const char* const kDefinition = R"(<XmlGuiDefinition Version="0.1">
  <BaseSNMPSettings SNMPVersion="3" BiDiInfoCrypto="Internal1" BiDiAccount="bidiuser"
    BiDiPassPhrase="" BiDiPrivacyPhrase=""/>
  <AddBiDiOID BiDiSection="prtInputDimUnit" OIDValue="1.3.6.1.2.1.43.8.2.1.3.1.1"/>
  <AddBiDiOID BiDiSection="prtInputDimUnit" OIDValue="1.3.6.1.2.1.43.8.2.1.3.1.2"/>
  <AddBiDiOID BiDiSection="prtInputDimUnit" OIDValue="1.3.6.1.2.1.43.8.2.1.3.1.3"/>
  <AddBiDiOID BiDiSection="prtInputMediaXDimFeedDirChosen" OIDValue="1.3.6.1.2.1.43.8.2.1.7.1.1"/>
  <AddBiDiOID BiDiSection="prtInputMediaXDimFeedDirChosen" OIDValue="1.3.6.1.2.1.43.8.2.1.7.1.2"/>
  <AddBiDiOID BiDiSection="prtInputMediaXDimFeedDirChosen" OIDValue="1.3.6.1.2.1.43.8.2.1.7.1.3"/>
  <AddBiDiOID BiDiSection="prtInputMediaDimFeedDirChosen" OIDValue="1.3.6.1.2.1.43.8.2.1.6.1.1"/>
  <AddBiDiOID BiDiSection="prtInputMediaDimFeedDirChosen" OIDValue="1.3.6.1.2.1.43.8.2.1.6.1.2"/>
  <AddBiDiOID BiDiSection="prtInputMediaDimFeedDirChosen" OIDValue="1.3.6.1.2.1.43.8.2.1.6.1.3"/>
  <AddBiDiOID BiDiSection="prtInputName" OIDValue="1.3.6.1.2.1.43.8.2.1.13.1.1"/>
  <AddBiDiOID BiDiSection="prtInputName" OIDValue="1.3.6.1.2.1.43.8.2.1.13.1.2"/>
  <AddBiDiOID BiDiSection="prtInputName" OIDValue="1.3.6.1.2.1.43.8.2.1.13.1.3"/>
  <AddBiDiOID BiDiSection="prtInputName" OIDValue="1.3.6.1.2.1.43.8.2.1.13.1.4"/>
  <AddBiDiOID BiDiSection="prtInputCurrentLevel" OIDValue="1.3.6.1.2.1.43.8.2.1.10.1.1"/>
  <RegisterAutoPopulateBiDiSection BiDiSection="prtInputMediaSize"/>
  <RegisterAutoPopulateBiDiSection BiDiSection="prtInputName"/>
</XmlGuiDefinition>)";

// Tray 1 Letter in ten-thousandths of an inch, tray 2 A4 (long edge first) in micrometres,
// tray 3 a size of no list; tray 3's name is too long to keep.
const std::string kPrinter = R"(1.3.6.1.2.1.43.8.2.1.3.1.1 integer 3
1.3.6.1.2.1.43.8.2.1.7.1.1 integer 85000
1.3.6.1.2.1.43.8.2.1.6.1.1 integer 110000
1.3.6.1.2.1.43.8.2.1.3.1.2 integer 4
1.3.6.1.2.1.43.8.2.1.7.1.2 integer 297000
1.3.6.1.2.1.43.8.2.1.6.1.2 integer 210000
1.3.6.1.2.1.43.8.2.1.3.1.3 integer 4
1.3.6.1.2.1.43.8.2.1.7.1.3 integer 150000
1.3.6.1.2.1.43.8.2.1.6.1.3 integer 150000
1.3.6.1.2.1.43.8.2.1.13.1.1 string Tray 1
1.3.6.1.2.1.43.8.2.1.13.1.2 string Tray 2
1.3.6.1.2.1.43.8.2.1.13.1.3 string )" +
                             std::string(600, 'x') +
                             R"(
1.3.6.1.2.1.43.8.2.1.13.1.4 string Tray 4
1.3.6.1.2.1.43.8.2.1.10.1.1 integer -2
1.3.6.1.2.1.43.18.1.1.2.1.5 integer 3
1.3.6.1.2.1.43.18.1.1.2.1.9 integer 4
1.3.6.1.2.1.43.18.1.1.8.1.5 string Paper jam
1.3.6.1.4.1.64999.8.74.6.2.1.7.22.600.348.1 integer 2
)";

// Puts a parsed definition and the v3 pass phrases in place before the test body creates a
// session. Tests that need a session without a definition use plain TEST instead.
class SnmpSessionTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The sessions find the definition through this global, so it has to be set before one is
        // initialised. If the parse fails, the fatal assertion skips the test body, but TearDown
        // still runs and clears the pointer.
        pDriverDirector = &director;
        ASSERT_TRUE(director.parseXMLBuffer(kDefinition));
    }
    // Runs before the director member is destroyed, so the global never points at a dead object.
    // The plain session test asserts that it is null again.
    void TearDown() override { pDriverDirector = nullptr; }

    ComponentDirector director;
    // As members, both phrases are set before SetUp runs and stay until after TearDown. A test
    // that needs other phrases declares its own within a narrower scope.
    ScopedEnvironment auth{"KEST_SnmpV3AuthPhrase", "authphrase1"};
    ScopedEnvironment privacy{"KEST_SnmpV3PrivPhrase", "privphrase1"};
};

TEST(SnmpMediaSize, TrayDimensionsNameTheFirstSizeWithinTwoMillimetres)
{
    struct Case {
        // Feed comes before cross, in the order of MediaSizeName's parameters. Swapping them would
        // go unnoticed, because a turned sheet gets the same name.
        long unit, feed, cross;
        const char* name;
    };
    const Case cases[] = {
        {3, 110000, 85000, "Letter"},                           // ten-thousandths of an inch
        {4, 210000, 297000, "A4"},                              // micrometres, turned
        {4, 298900, 211900, "A4"},                              // 1.9 mm off on both sides
        {4, 300000, 210000, ""},                                // 3 mm off
        {4, 148000, 105000, "A6"},                              // not the postcard 5 mm narrower
        {4, 364000, 257000, "B4"},    {2, 297000, 210000, ""},  // a unit of no conversion
        {4, -1, 210000, ""},                                    // the printer does not know
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BaseBiDiSession::MediaSizeName(c.unit, c.feed, c.cross), c.name)
            << c.unit << " " << c.feed << " x " << c.cross;
    }
}

// Follows one session from the section read through the derived sizes and single requests to a
// get-next walk. The order matters at the end: once PDUType is changed, later single requests no
// longer ask for the exact object.
TEST_F(SnmpSessionTest, AV3AccountReadsSectionsAndSingleObjects)
{
    SnmpAgent agent(kPrinter);
    // Stops here if snmpd did not start; otherwise each later failure would look like a fault of
    // the session.
    ASSERT_TRUE(agent.running());
    SnmpSession session;
    // The address names its own port; the "161" of the caller gives way.
    ASSERT_TRUE(session.initializeBiDiSession(agent.address().c_str(), "161"));
    EXPECT_EQ(session.version(), 3);
    // A null filter reads all the sections of the definition; a list of names between commas
    // restricts the read.
    ASSERT_TRUE(session.updateBiDiInformation(nullptr));

    std::string text;
    long number = 0;
    // The overlong third name still counts and keeps its place, so the index of a name goes on
    // matching its tray.
    EXPECT_EQ(session.getBiDiValueCount("prtInputName"), 4);
    EXPECT_TRUE(session.getRecipientData("prtInputName", 1, text));
    EXPECT_EQ(text, "Tray 2");
    EXPECT_FALSE(session.getRecipientData("prtInputName", 2, text));    // too long to keep
    EXPECT_FALSE(session.getRecipientData("prtInputName", 4, text));    // no such object
    EXPECT_FALSE(session.getRecipientData("prtInputName", 0, number));  // a text, not a number
    // The level is negative on purpose: -2 is a valid answer, so callers must judge failure by the
    // return value and not by the sign of the number.
    EXPECT_TRUE(session.getRecipientData("prtInputCurrentLevel", 0, number));
    EXPECT_EQ(number, -2);
    EXPECT_FALSE(session.getRecipientData("prtInputCurrentLevel", 0, text));
    EXPECT_FALSE(session.getRecipientData("prtInputCurrentLevel", 7, number));

    // The tray sizes the host derives: Letter, A4, and none for the third tray.
    EXPECT_EQ(session.getBiDiValueCount("prtInputMediaSize"), 2);
    // Tray 1 has unit 3 with 85000 by 110000, tray 2 has unit 4 with 297000 by 210000. Tray 3 is
    // 150 mm square and matches nothing, hence two values for three trays. As the unnamed tray is
    // the last one, the indexes of the other two are not affected.
    ASSERT_TRUE(session.getRecipientData("prtInputMediaSize", 0, text));
    EXPECT_EQ(text, "Letter");
    ASSERT_TRUE(session.getRecipientData("prtInputMediaSize", 1, text));
    EXPECT_EQ(text, "A4");

    int value = 0;
    // This object is not in the definition: a single request takes any OID and does not depend on
    // the sections read earlier.
    EXPECT_TRUE(
        session.fetchSingleOIDResponse("1.3.6.1.4.1.64999.8.74.6.2.1.7.22.600.348.1", value));
    EXPECT_EQ(value, 2);
    // "Paper jam" needs ten bytes with its terminator. Five are too few, and the call fails
    // instead of handing back a shortened text; sixteen are enough.
    char small[5];
    char room[16];
    EXPECT_FALSE(
        session.fetchSingleOIDResponse("1.3.6.1.2.1.43.18.1.1.8.1.5", small, sizeof small));
    EXPECT_TRUE(session.fetchSingleOIDResponse("1.3.6.1.2.1.43.18.1.1.8.1.5", room, sizeof room));
    EXPECT_STREQ(room, "Paper jam");
    EXPECT_FALSE(session.fetchSingleOIDResponse("1.3.6.1.2.1.43.18.1.1.8.1.5", value));

    // A walk of the alert table with get-next: each answer names the object that answered.
    ASSERT_TRUE(session.setSessionParameter("PDUType", BaseBiDiSession::kGetNext));
    std::string last;
    // With get-next the OID passed is the one to start after, not the one to read. The bare column
    // leads to the row ending in 5 with value 3, and passing that name back leads to the row
    // ending in 9 with value 4.
    ASSERT_TRUE(session.fetchSingleOIDResponse("1.3.6.1.2.1.43.18.1.1.2.1", value));
    EXPECT_EQ(value, 3);
    ASSERT_TRUE(session.getLastResponseOID(last));
    EXPECT_EQ(last, "1.3.6.1.2.1.43.18.1.1.2.1.5");
    ASSERT_TRUE(session.fetchSingleOIDResponse(last.c_str(), value));
    EXPECT_EQ(value, 4);
    ASSERT_TRUE(session.getLastResponseOID(last));
    EXPECT_EQ(last, "1.3.6.1.2.1.43.18.1.1.2.1.9");
    EXPECT_FALSE(session.setSessionParameter("PDUType", 162));
}

// Line A asks for the v3 account's protocols by number before it opens: SHA and AES, which the
// session uses anyway, are taken; a protocol it cannot use is refused rather than ignored.
TEST(SnmpSessionParameters, TheV3ProtocolsAreTakenByNumberOthersRefused)
{
    struct Case {
        const char* name;
        int value;
        bool taken;
    };
    // The refused entries differ from the accepted ones in just one respect: v3Other carries a
    // value that v3AuthProto accepts, so there the name alone decides.
    const Case cases[] = {{"v3AuthProto", 3, true},
                          {"v3PrivProto", 5, true},
                          {"v3AuthProto", 2, false},
                          {"v3PrivProto", 4, false},
                          {"v3Other", 3, false}};
    SnmpSession session;
    for (const Case& c : cases)
        EXPECT_EQ(session.setSessionParameter(c.name, c.value), c.taken)
            << c.name << " " << c.value;
    // No definition is loaded and no Version is set, so 3 is what the session uses by itself, and
    // the refused parameters have not altered it.
    EXPECT_EQ(session.version(), 3);
}

// The session does not fall back by itself. The caller sees the v3 attempt fail, sets Version to 2
// and initialises the same object again.
TEST_F(SnmpSessionTest, ARefusedV3AccountLeavesV2cWithTheCommunity)
{
    SnmpAgentAccount account;
    account.v3 = false;
    account.community = "printers";
    SnmpAgent agent(kPrinter, account);
    ASSERT_TRUE(agent.running());
    ScopedEnvironment community("KEST_SnmpCommunity", "printers");
    SnmpSession session;
    EXPECT_FALSE(session.initializeBiDiSession(agent.address().c_str(), "161"));
    // After a failed initialisation a read reports failure too, so a caller that misses the first
    // result does not take an empty section for an answer.
    EXPECT_FALSE(session.updateBiDiInformation(",prtInputName,"));
    ASSERT_TRUE(session.setSessionParameter("Version", 2));
    // This address has no port, so the second argument supplies it. In the first attempt the
    // address carried its own port and the argument was ignored.
    ASSERT_TRUE(session.initializeBiDiSession("127.0.0.1", std::to_string(agent.port()).c_str()));
    ASSERT_TRUE(session.updateBiDiInformation(",prtInputName,"));
    std::string text;
    EXPECT_TRUE(session.getRecipientData("prtInputName", 0, text));
    EXPECT_EQ(text, "Tray 1");
    // Only the sections named were read.
    EXPECT_EQ(session.getBiDiValueCount("prtInputCurrentLevel"), 0);
}

TEST_F(SnmpSessionTest, AnAccountTheAgentRefusesIsLoggedAsRefusedNotAsSilence)
{
    SnmpAgentAccount noUser;
    noUser.v3 = false;
    // Each case spoils one thing only: the agent's account, the authentication phrase or the
    // privacy phrase. An empty account initialiser means the agent's default account, which
    // accepts the fixture's phrases.
    const struct {
        const char* name;
        SnmpAgentAccount account;
        const char* auth;
        const char* privacy;
    } cases[] = {
        {"a user the agent does not know", noUser, "authphrase1", "privphrase1"},
        {"a wrong pass phrase", {}, "wrongphrase1", "privphrase1"},
        {"a security level below the one the agent asks", {}, "authphrase1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SnmpAgent agent(kPrinter, c.account);
        ASSERT_TRUE(agent.running());
        // These hide the fixture's members of the same name for one pass of the loop. They must
        // come before the session, which takes its phrases from the environment when it is
        // initialised.
        ScopedEnvironment auth("KEST_SnmpV3AuthPhrase", c.auth);
        ScopedEnvironment privacy("KEST_SnmpV3PrivPhrase", c.privacy);
        // Capturing starts before the session exists, so whatever initialisation logs is included.
        LogCapture log;
        SnmpSession session;
        EXPECT_FALSE(session.initializeBiDiSession(agent.address().c_str(), "161"));
        EXPECT_TRUE(session.credentialsRefused());
        const std::string text = log.takeText();
        // The expected text ends at the word port because every case starts its own agent, and the
        // number is not fixed by the test.
        EXPECT_NE(text.find("the printer refused the credentials at 127.0.0.1 port"),
                  std::string::npos)
            << text;
        EXPECT_EQ(text.find("no answer"), std::string::npos) << text;
        EXPECT_EQ(text.find(c.auth), std::string::npos) << "no pass phrase in the log";
    }
}

TEST_F(SnmpSessionTest, APrinterThatDoesNotAnswerIsAskedItsTriesAndLeftAlone)
{
    kest::test::SilentUdpPeer silent;
    ASSERT_TRUE(silent.running());
    const std::string printer = silent.address();
    ScopedEnvironment timeout("KEST_SnmpTimeout", "200");
    ScopedEnvironment retries("KEST_SnmpRetries", "1");

    // Each version is asked once and retried once, and the call comes back.
    SnmpSession session;
    EXPECT_FALSE(session.initializeBiDiSession(printer.c_str(), "161"));
    EXPECT_FALSE(session.credentialsRefused()) << "silence is no refusal";
    // One first try plus the one retry set above makes two. Taking the count also clears it, which
    // is why the second version is expected to show two again and not four.
    EXPECT_EQ(silent.takeRequests(), 2);
    session.setSessionParameter("Version", 2);
    EXPECT_FALSE(session.initializeBiDiSession(printer.c_str(), "161"));
    EXPECT_EQ(silent.takeRequests(), 2);
}

TEST_F(SnmpSessionTest, AnAddressThatIsNoHostIsRefusedBeforeAnythingIsSent)
{
    SnmpSession session;
    // The list covers an empty address, transport prefixes, a character no host name has, ports
    // outside 1 to 65535, an unclosed IPv6 bracket and a port that is not all digits.
    for (const char* address : {"", "unix:/tmp/agent", "tcp:127.0.0.1:161", "printer;reboot",
                                "host:0", "host:99999", "[::1", "127.0.0.1:16a"}) {
        EXPECT_FALSE(session.initializeBiDiSession(address, "161")) << address;
    }
    EXPECT_FALSE(session.initializeBiDiSession(nullptr, "161"));
}

// A job table of two rows, a date with zero octets, and one writable object.
const std::string kJobAgent = R"(1.3.6.1.4.1.64999.8.59.6.1.1.4.101.7 string first
1.3.6.1.4.1.64999.8.59.6.1.1.4.151.9 string second
1.3.6.1.4.1.64999.8.59.6.1.1.5.101.7 integer 11
1.3.6.1.4.1.64999.8.59.6.1.1.5.151.9 integer 21
1.3.6.1.4.1.64999.8.59.6.1.1.6.101.7 integer 12
1.3.6.1.4.1.64999.8.59.6.1.1.6.151.9 integer 22
1.3.6.1.4.1.64999.8.59.10.1.1.10.101.7 octet 07 D7 03 0E 09 05 00 00
1.3.6.1.4.1.64999.8.76.3.2.1.1.101.7 integer/w 0
1.3.6.1.4.1.64999.8.76.3.2.1.2.101.7 integer 0
)";
// Has no trailing dot, so what remains after cutting it off an answer starts with one, as in
// ".101.7", and can be appended to another column directly.
const std::string kColumn5 = "1.3.6.1.4.1.64999.8.59.6.1.1.5";

TEST(SnmpPlainSession, RequestsOfSeveralObjectsAnswerInRequestOrderWithoutAGuiDefinition)
{
    SnmpAgent agent(kJobAgent);
    ASSERT_TRUE(agent.running());
    // Guards the premise of the test: a definition left behind by an earlier fixture would supply
    // settings that are meant to come from the parameters below.
    ASSERT_EQ(pDriverDirector, nullptr);
    SnmpSession session;
    // Without a definition the host and the community have to be given as parameters, and the host
    // before openSession, which fails without one.
    ASSERT_TRUE(session.setSessionParameter("RemoteHost", agent.address().c_str()));
    ASSERT_TRUE(session.setSessionParameter("Community", "public"));
    ASSERT_TRUE(session.openSession());

    // A get-next of the three columns walks the table one row per request.
    ASSERT_TRUE(session.setPDUType(BaseBiDiSession::kGetNext));
    // Empty for the first request, so the bare columns are asked and get-next answers with the
    // first row. Afterwards it holds the row just read, which leads to the next one.
    std::string suffix;
    // make_tuple turns the literals into plain pointers, so both rows have the same type although
    // their texts differ in length, as the braced list requires.
    for (const auto& row : {std::make_tuple(".101.7", 11, 12, "first"),
                            std::make_tuple(".151.9", 21, 22, "second")}) {
        // The columns are deliberately out of numeric order. Answers sorted by OID would put
        // column 4 first and fail the checks below.
        for (const char* column : {"5", "6", "4"}) {
            ASSERT_TRUE(session.addOIDToRequest(
                (std::string("1.3.6.1.4.1.64999.8.59.6.1.1.") + column + suffix).c_str()));
        }
        // Sends the queued OIDs as one request and empties the queue, so the next pass has to add
        // all three again.
        ASSERT_TRUE(session.processRequest());
        std::string oid;
        ASSERT_TRUE(session.getLastResponseOID(oid, 0));
        EXPECT_EQ(oid, kColumn5 + std::get<0>(row));
        ASSERT_TRUE(session.getLastResponseOID(oid, 2));
        EXPECT_EQ(oid, std::string("1.3.6.1.4.1.64999.8.59.6.1.1.4") + std::get<0>(row));
        EXPECT_FALSE(session.getLastResponseOID(oid, 3));
        int first = 0, second = 0;
        std::string text;
        // These calls step through the answers one at a time, apart from the indexed OID lookup
        // above, and the type of each variable must suit the column at that position.
        EXPECT_TRUE(session.getNextResponseValue(first));
        EXPECT_TRUE(session.getNextResponseValue(second));
        EXPECT_TRUE(session.getNextResponseValue(text));
        EXPECT_FALSE(session.getNextResponseValue(text)) << "three answers, no fourth";
        EXPECT_EQ(first, std::get<1>(row));
        EXPECT_EQ(second, std::get<2>(row));
        EXPECT_EQ(text, std::get<3>(row));
        // oid still holds the column 4 name, since the failed lookup of index 3 left it alone.
        // Cutting by the length of kColumn5 works because both column numbers have one digit: the
        // name ending in 4.101.7 leaves ".101.7".
        suffix = oid.substr(kColumn5.size());
    }
    // Past the table the answer names another column; no queued OID, no request.
    ASSERT_TRUE(session.addOIDToRequest((kColumn5 + suffix).c_str()));
    ASSERT_TRUE(session.processRequest());
    std::string oid;
    ASSERT_TRUE(session.getLastResponseOID(oid, 0));
    // rfind from position 0 can match only at the start, so this tests for a prefix. After row
    // 151.9 of column 5 comes row 101.7 of column 6, and a walk has to compare names like this to
    // know where to stop.
    EXPECT_EQ(oid.rfind(kColumn5, 0), std::string::npos) << oid;
    EXPECT_FALSE(session.processRequest());

    // A get: a text's octets come whole, zero bytes included; a number or no object answers
    // with no text.
    ASSERT_TRUE(session.setPDUType(BaseBiDiSession::kGet));
    std::string octets;
    ASSERT_TRUE(session.fetchSingleOIDResponse("1.3.6.1.4.1.64999.8.59.10.1.1.10.101.7", octets));
    // The length is given because the literal contains zero bytes, and building the string without
    // it would stop at the first one.
    EXPECT_EQ(octets, std::string("\x07\xD7\x03\x0E\x09\x05\x00\x00", 8));
    // Unlike the number and buffer forms, the string form succeeds here and leaves the text empty.
    // Callers have to check the text as well as the result.
    for (const char* other : {"1.3.6.1.4.1.64999.8.59.6.1.1.5.101.7", "1.3.6.1.4.1.64999.9"}) {
        EXPECT_TRUE(session.fetchSingleOIDResponse(other, octets)) << other;
        EXPECT_EQ(octets, "") << other;
    }
    EXPECT_FALSE(session.setPDUType(162));
}

TEST(SnmpPlainSession, OnlyTheWriteCommunitySetsAWritableObject)
{
    SnmpAgent agent(kJobAgent);
    ASSERT_TRUE(agent.running());
    LogCapture log;
    SnmpSession session;
    ASSERT_TRUE(session.setSessionParameter("RemoteHost", agent.address().c_str()));
    ASSERT_TRUE(session.openSession());  // the read community of the setting SnmpCommunity
    const char* job = "1.3.6.1.4.1.64999.8.76.3.2.1.1.101.7";
    EXPECT_FALSE(session.setSingleOIDValue(job, 1414));
    // Takes effect on the open session; the writes that follow use the new community without
    // another openSession.
    ASSERT_TRUE(session.setSessionParameter("Community", "private"));
    // This object is served without the /w mark, so even the write community cannot set it.
    EXPECT_FALSE(session.setSingleOIDValue("1.3.6.1.4.1.64999.8.76.3.2.1.2.101.7", 1414));
    EXPECT_TRUE(session.setSingleOIDValue(job, 1414));
    ASSERT_TRUE(session.setSessionParameter("Community", "public"));
    std::string octets;
    EXPECT_TRUE(session.fetchSingleOIDResponse("1.3.6.1.4.1.64999.8.59.6.1.1.4.101.7", octets));
    // The agent's record holds exactly one write, which proves that the two refused ones changed
    // nothing. The agent writes names with a leading dot, so one is added here.
    EXPECT_EQ(agent.sets(), std::vector<std::string>{"." + std::string(job) + " integer 1414"});
    const std::string text = log.takeText();
    EXPECT_EQ(text.find("private"), std::string::npos) << "no community in the log";
}

TEST(SnmpPlainSession, AHostIsNeededAndChecked)
{
    SnmpSession session;
    EXPECT_FALSE(session.openSession());
    // A refused host is not kept: openSession below still fails as if none had been given.
    EXPECT_FALSE(session.setSessionParameter("RemoteHost", "udp:127.0.0.1"));
    EXPECT_FALSE(session.setSessionParameter("RemoteHost", nullptr));
    EXPECT_FALSE(session.openSession());
    EXPECT_FALSE(session.processRequest()) << "not open";
    EXPECT_FALSE(session.setSingleOIDValue("1.3.6.1.2.1.1.3.0", 1));
}

}  // namespace
