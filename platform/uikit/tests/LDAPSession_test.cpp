// The host's directory client against the real slapd on loopback: the attributes of the entries,
// the server's size limit, and the servers that do not answer in time or at all.
#include <uikit/LDAPSession.h>

#include <gtest/gtest.h>

#include <testsupport/DeviceServer.h>
#include <testsupport/ScopedEnvironment.h>
#include "SlapdServer.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using kest::test::DirectoryPerson;
using kest::test::ScopedEnvironment;
using kest::test::SlapdServer;

// One slapd is started for the whole suite and shared by its tests, while every test takes its own
// session from Opened(), so the attributes asked for and the answer being read do not pass from
// one test to the next.
class LDAPSessionTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        std::vector<DirectoryPerson> people = {
            {"Smith", "Ann", "55-1", "555-0100", "ann@kest.test"},
            {"Smithers", "Bo", "", "", ""},
        };
        // Many0 to Many1000 make 1001 matches for (sn=Many*), one more than the 1000 entries the
        // size limit test gets back. None of them begins with Smith, so the attribute test still
        // finds two people.
        for (int i = 0; i < 1001; ++i)
            people.push_back({"Many" + std::to_string(i), "M", "", "", ""});
        server_ = new SlapdServer(people);
    }
    static void TearDownTestSuite()
    {
        delete server_;
        server_ = nullptr;
    }
    // A fatal failure here keeps the test body from running, so the tests can use server_ without
    // checking it again.
    void SetUp() override { ASSERT_TRUE(server_->running()) << "slapd did not start"; }

    // Address and base are set before the session is opened, and the bind follows the opening. The
    // checks are EXPECT because ASSERT returns without a value and would not compile in a function
    // that returns the session.
    static std::unique_ptr<LDAPSession> Opened()
    {
        std::unique_ptr<LDAPSession> session(CreateLDAPSession());
        session->setServerIP(server_->address().c_str());
        session->setBaseServerPath(SlapdServer::kBase);
        EXPECT_TRUE(session->openSession());
        EXPECT_TRUE(session->bindAnonymousSession());
        return session;
    }

    static SlapdServer* server_;
};

SlapdServer* LDAPSessionTest::server_ = nullptr;

TEST_F(LDAPSessionTest, EntriesCarryTheirAttributesByNameOfAnyCase)
{
    auto session = Opened();
    // "sn" is asked for twice and one name is in lower case; the reading below still finds each
    // value under its usual spelling.
    for (const char* name :
         {"sn", "givenName", "facsimileTelephoneNumber", "telephonenumber", "mail", "sn"})
        session->appendAttribute(name);
    ASSERT_TRUE(session->requestSearch("(sn=Smith*)", 2, nullptr, false));
    EXPECT_EQ(session->getLastResponseItemCount(), 2);
    EXPECT_EQ(session->getLastResponseCode(), 0);

    std::vector<std::vector<std::string>> rows;
    LDAPEntry entry;
    while (session->getNextEntry(entry)) {
        std::vector<std::string> row;
        for (const char* name :
             {"sn", "givenName", "facsimileTelephoneNumber", "telephoneNumber", "mail", "cn"}) {
            // The leftover text proves that a missing attribute empties the string: "cn" must come
            // back as "", not "stale".
            std::string value = "stale";
            entry.fetchValueByAttribute(name, value);
            row.push_back(value);
        }
        rows.push_back(row);
        // The same entry object takes the next person, so it is emptied first and no value of
        // Smith can pass for one that Smithers lacks.
        entry.clearAttributeValue();
    }
    // The test does not depend on the order in which the server returns entries.
    std::sort(rows.begin(), rows.end());
    // "cn" was not asked for; Smithers has no fax, telephone or mail.
    const std::vector<std::vector<std::string>> expected = {
        {"Smith", "Ann", "55-1", "555-0100", "ann@kest.test", ""},
        {"Smithers", "Bo", "", "", "", ""},
    };
    EXPECT_EQ(rows, expected);
    EXPECT_FALSE(session->getNextEntry(entry));

    // A later search starts a new answer.
    ASSERT_TRUE(session->requestSearch("(sn=Nobody*)", 2, nullptr, false));
    EXPECT_EQ(session->getLastResponseItemCount(), 0);
    EXPECT_FALSE(session->getNextEntry(entry));
}

TEST_F(LDAPSessionTest, TheServersSizeLimitGivesItsEntriesAndCodeFour)
{
    auto session = Opened();
    session->appendAttribute("sn");
    ASSERT_TRUE(session->requestSearch("(sn=Many*)", 2, nullptr, false));
    // The search counts as successful although it was cut short: 1000 of the 1001 matches arrive,
    // and LDAP result code 4, size limit exceeded, tells the caller that the list is incomplete.
    EXPECT_EQ(session->getLastResponseItemCount(), 1000);
    EXPECT_EQ(session->getLastResponseCode(), 4);
}

TEST_F(LDAPSessionTest, ServersThatCannotBeReachedOrNamedAreRefused)
{
    const std::string closed = "127.0.0.1:" + std::to_string(SlapdServer::FreeTcpPort());
    // The first address is well formed but has no listener; the others have a foreign scheme, a
    // path, a blank, nothing at all, or a port above 65535. A search after the failed opening must
    // fail as well.
    for (const std::string& address :
         {closed, std::string("ldapi://%2ftmp%2fsock"), std::string("127.0.0.1:1/x"),
          std::string("host name"), std::string(""), std::string("127.0.0.1:99999")}) {
        LDAPSession session;
        session.setServerIP(address.c_str());
        EXPECT_FALSE(session.openSession()) << address;
        EXPECT_FALSE(session.requestSearch("(sn=*)", 2, nullptr, false)) << address;
    }
}

TEST(LDAPSession, AServerThatNeverAnswersTimesOutAfterLdapTimeout)
{
    // Accepts the connection and never says a word.
    kest::test::DeviceServer silent(kest::test::DeviceServerMode::Silent);
    ASSERT_TRUE(silent.running());
    ScopedEnvironment timeout("KEST_LdapTimeout", "1");
    LDAPSession session;
    session.setServerIP(silent.address().c_str());
    session.setBaseServerPath(SlapdServer::kBase);
    // Opening succeeds because the connection is accepted; the missing answer shows first in the
    // bind.
    ASSERT_TRUE(session.openSession());
    // Without the time-out neither call would come back.
    EXPECT_FALSE(session.bindAnonymousSession());
    EXPECT_FALSE(session.requestSearch("(sn=Smi*)", 2, nullptr, false));
}

}  // namespace
