// The host's HTTP session against the loopback stand-in for a printer's web service: the saved
// job list with the user's credentials, the answers that do not count, the requests it refuses
// to make, and HTTPS when the status trust settings are set.
#include <uikit/HttpSession.h>

#include <gtest/gtest.h>

#include <testsupport/DeviceServer.h>
#include <testsupport/LogCapture.h>
#include <testsupport/ScopedEnvironment.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using kest::test::DeviceServer;
using kest::test::LogCapture;
using kest::test::ScopedEnvironment;

constexpr const char* kList = "<savedJobs><sharedJobs><name>a</name></sharedJobs></savedJobs>";
// "u:1234" in Base64.
constexpr const char* kCredentials = "dToxMjM0";

TEST(HttpSession, FetchesTheSavedJobListWithTheCredentials)
{
    DeviceServer server;
    ASSERT_TRUE(server.running());
    server.answer("/savedjoblist.xml?type=0", kList, 200, std::string("Basic ") + kCredentials);
    server.answer("/savedjoblist.xml?type=1", "");
    server.answer("/savedjoblist.xml?type=2", "<busy/>", 503);
    std::unique_ptr<HttpSession> session(CreateHttpSession());
    LogCapture log;
    const std::string address = server.address();
    std::string body = "stale";
    ASSERT_TRUE(session->HttpGetFile(0, kCredentials, address.c_str(), body, true));
    EXPECT_EQ(body, kList);

    // Answers that do not count leave the body empty.
    struct Case {
        const char* what;
        int type;
        const char* credentials;
    };
    const Case cases[] = {
        {"other credentials: 401", 0, "dTo5OTk5"},
        {"an empty answer", 1, kCredentials},
        {"another status", 2, kCredentials},
    };
    for (const Case& c : cases) {
        body = "stale";
        EXPECT_FALSE(session->HttpGetFile(c.type, c.credentials, address.c_str(), body, true))
            << c.what;
        EXPECT_TRUE(body.empty()) << c.what;
    }
    EXPECT_EQ(server.requests(), (std::vector<std::string>{
                                     "/savedjoblist.xml?type=0 [credentials]",
                                     "/savedjoblist.xml?type=0 [credentials]",
                                     "/savedjoblist.xml?type=1 [credentials]",
                                     "/savedjoblist.xml?type=2 [credentials]",
                                 }));
    EXPECT_EQ(log.count("HTTP status 401"), 1);
    EXPECT_EQ(log.count("dToxMjM0"), 0);
    EXPECT_EQ(log.count("dTo5OTk5"), 0);
}

// What may not go into the request is refused before anything is sent.
TEST(HttpSession, RefusesRequestsItMayNotMake)
{
    DeviceServer server;
    ASSERT_TRUE(server.running());
    const std::string address = server.address();
    std::unique_ptr<HttpSession> session(CreateHttpSession());
    struct Case {
        const char* what;
        int type;
        const char* credentials;
        std::string address;
    };
    const Case cases[] = {
        {"type 3", 3, kCredentials, address},
        {"type -1", -1, kCredentials, address},
        {"a path in the address", 0, kCredentials, address + "/x"},
        {"a user in the address", 0, kCredentials, "u@" + address},
        {"port 0", 0, kCredentials, "127.0.0.1:0"},
        {"a port above 65535", 0, kCredentials, "127.0.0.1:70000"},
        {"no address", 0, kCredentials, ""},
        {"an option for an address", 0, kCredentials, "-x"},
        {"a header line in the credentials", 0, "dTox\r\nX-Other: 1", address},
        {"no credentials", 0, "", address},
        {"null credentials", 0, nullptr, address},
    };
    for (const Case& c : cases) {
        std::string body;
        EXPECT_FALSE(session->HttpGetFile(c.type, c.credentials, c.address.c_str(), body, true))
            << c.what;
    }
    std::string body;
    EXPECT_FALSE(session->HttpGetFile(0, kCredentials, nullptr, body, true));
    EXPECT_TRUE(server.requests().empty());
}

// A printer that never answers: the request ends within the status time limit.
TEST(HttpSession, ASilentPrinterIsAFailedRequest)
{
    DeviceServer silent(true);
    ASSERT_TRUE(silent.running());
    const ScopedEnvironment timeout("KEST_StatusTimeout", "1");
    std::unique_ptr<HttpSession> session(CreateHttpSession());
    std::string body;
    EXPECT_FALSE(session->HttpGetFile(1, kCredentials, silent.address().c_str(), body, true));
    EXPECT_TRUE(body.empty());
}

// With a trust setting the credentials go over HTTPS only: a printer without it gets nothing.
TEST(HttpSession, TrustSettingsMeanHttpsOnly)
{
    DeviceServer tls(kest::test::DeviceServerMode::Tls);
    ASSERT_TRUE(tls.running());
    tls.answer("/savedjoblist.xml?type=1", kList);
    std::unique_ptr<HttpSession> session(CreateHttpSession());
    std::string body;
    {
        const ScopedEnvironment pin("KEST_StatusPinnedKey", tls.publicKeyPin());
        ASSERT_TRUE(session->HttpGetFile(1, kCredentials, tls.address().c_str(), body, true));
        EXPECT_EQ(body, kList);
    }
    {
        const ScopedEnvironment ca("KEST_StatusCAFile", tls.certificateFile());
        EXPECT_TRUE(session->HttpGetFile(1, kCredentials, tls.address().c_str(), body, true));
    }
    // Neither set: plain HTTP, which the TLS printer refuses.
    EXPECT_FALSE(session->HttpGetFile(1, kCredentials, tls.address().c_str(), body, true));
    EXPECT_EQ(tls.requests().size(), 2u);

    DeviceServer plain;
    ASSERT_TRUE(plain.running());
    plain.answer("/savedjoblist.xml?type=1", kList);
    const ScopedEnvironment pin("KEST_StatusPinnedKey", tls.publicKeyPin());
    EXPECT_FALSE(session->HttpGetFile(1, kCredentials, plain.address().c_str(), body, true));
    EXPECT_TRUE(plain.requests().empty());
}

}  // namespace
