// The status session against a loopback status service, and the parsed answer.
#include <netkit/BiDiSession.h>

#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <basekit/AttributeMap.h>
#include <basekit/UnicodeString.h>
#include <features/FeatureAPI.h>
#include <testsupport/DeviceServer.h>
#include <testsupport/FeatureFixtures.h>
#include <testsupport/LogCapture.h>
#include <testsupport/ScopedEnvironment.h>

namespace {

// Checks the parsed status answer on its own, then whole queries against loopback HTTP and HTTPS
// servers. The parser tests hand this sample straight to parseAnswer and read it back through
// groupValue and entryValue; the session tests have a server send it. The test of failed queries
// fills the buffer before each one, so an empty buffer afterwards shows that the query cleared it.
// Settings are given through scoped environment variables, and refusals are also checked in the
// captured log.
const char* const kAnswer = R"xml(<printer-status>
  <GeneralInfo printer-state="4" printer-state-message="Printing"/>
  <InputTrays>
    <entry tray-name="tray-1" tray-level="50"/>
    <entry tray-name="tray-2"/>
  </InputTrays>
  <InstallableOptions>
    <option feature="InstOptLowerTrays" value="2"/>
    <option feature="InstOptFinisher" value="1"/>
    <option feature="Unlisted" value="1"/>
    <option feature="CSAFDI" value="7"/>
    <option feature="JBAEnabled" value="-1"/>
  </InstallableOptions>
</printer-status>)xml";

// The caller owns what CreateBiDiDataBuffer returns and ends it with plain delete.
struct BufferFree {
    void operator()(BiDiDataBuffer* buffer) const { delete buffer; }
};
using Buffer = std::unique_ptr<BiDiDataBuffer, BufferFree>;

// The output starts as "stale", so an empty result proves that getGroupValue cleared it on a
// failed read instead of leaving it alone.
std::string groupValue(BiDiDataBuffer& buffer, const char* group, const char* attribute,
                       bool* found = nullptr)
{
    UnicodeString out("stale");
    const bool read = buffer.getGroupValue(out, group, attribute);
    if (found) *found = read;
    return out.c_str();
}

// A failed read is marked absent, with whatever the output still holds after the colon: nothing
// there means it was cleared, "stale" would mean it was left untouched.
std::string entryValue(BiDiDataBuffer& buffer, const char* group, int index, const char* attribute)
{
    UnicodeString out("stale");
    const bool read = buffer.getEntryValue(out, group, index, attribute);
    return read ? std::string(out.c_str()) : "<absent:" + std::string(out.c_str()) + ">";
}

TEST(BiDiDataBuffer, ReadsGroupsEntriesAndLeavesFalseReadsEmpty)
{
    Buffer buffer(CreateBiDiDataBuffer());
    std::string problem;
    ASSERT_TRUE(buffer->parseAnswer(kAnswer, problem)) << problem;
    EXPECT_EQ(groupValue(*buffer, "GeneralInfo", "printer-state"), "4");
    EXPECT_EQ(groupValue(*buffer, "GeneralInfo", "printer-state-message"), "Printing");
    bool found = true;
    EXPECT_EQ(groupValue(*buffer, "GeneralInfo", "missing", &found), "");
    EXPECT_FALSE(found);
    EXPECT_EQ(groupValue(*buffer, "NoGroup", "printer-state", &found), "");
    EXPECT_FALSE(found);
    EXPECT_EQ(entryValue(*buffer, "InputTrays", 0, "tray-level"), "50");
    EXPECT_EQ(entryValue(*buffer, "InputTrays", 1, "tray-name"), "tray-2");
    // Indexes count from 0 over two entries: the second exists but has no tray-level, 2 is one
    // past the end and -1 is below the start. All read as absent.
    EXPECT_EQ(entryValue(*buffer, "InputTrays", 1, "tray-level"), "<absent:>");
    EXPECT_EQ(entryValue(*buffer, "InputTrays", 2, "tray-name"), "<absent:>");
    EXPECT_EQ(entryValue(*buffer, "InputTrays", -1, "tray-name"), "<absent:>");
}

TEST(BiDiDataBuffer, RefusesWhatIsNoStatusDocumentAndEmptiesItself)
{
    kest::test::LogCapture log;
    // Empty text, text that is no XML, a foreign root and a document cut off inside a tag. Each
    // buffer takes the good answer first, so the failed parse has to drop earlier content too.
    for (const char* text : {"", "not xml", "<other/>", "<printer-status><GeneralInfo"}) {
        Buffer buffer(CreateBiDiDataBuffer());
        std::string problem;
        ASSERT_TRUE(buffer->parseAnswer(kAnswer, problem));
        EXPECT_FALSE(buffer->parseAnswer(text, problem)) << text;
        EXPECT_EQ(groupValue(*buffer, "GeneralInfo", "printer-state"), "") << text;
    }
    // Nothing outside the answer is ever read into it.
    Buffer buffer(CreateBiDiDataBuffer());
    std::string problem;
    // The result is left unchecked, since refusing the document and leaving the entity unread are
    // both acceptable; only file content in the attribute fails the test.
    buffer->parseAnswer(
        "<!DOCTYPE printer-status [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
        "<printer-status><G a=\"&e;\"/></printer-status>",
        problem);
    EXPECT_EQ(groupValue(*buffer, "G", "a").find("root"), std::string::npos);
}

TEST(BiDiDataBuffer, AppliesListedInstallableOptionsAndLocksThem)
{
    // The answer's values are option indexes: InstOptLowerTrays has three options, so 2 selects
    // Feeders, while 7 is past the two of CSAFDI. InstOptFinisher and Unlisted are sent a fitting
    // 1, so only their absence from the list keeps them at 0.
    ASSERT_TRUE(kest::test::LoadFeatureXML(R"xml(<FeatureDefinitions>
  <Feature FeatureType="MultiSelect" Name="InstOptLowerTrays" DefaultValue="None">
    <Option Name="None"/><Option Name="Two"/><Option Name="Feeders"/>
  </Feature>
  <Feature FeatureType="MultiSelect" Name="InstOptFinisher" DefaultValue="None">
    <Option Name="None"/><Option Name="Office"/>
  </Feature>
  <Feature FeatureType="MultiSelect" Name="CSAFDI" DefaultValue="Off"><Option Name="Off"/><Option Name="On"/></Feature>
  <Feature FeatureType="MultiSelect" Name="JBAEnabled" DefaultValue="Off"><Option Name="Off"/><Option Name="On"/></Feature>
  <Feature FeatureType="MultiSelect" Name="Unlisted" DefaultValue="Off"><Option Name="Off"/><Option Name="On"/></Feature>
</FeatureDefinitions>)xml"));
    Buffer buffer(CreateBiDiDataBuffer());
    std::string problem;
    ASSERT_TRUE(buffer->parseAnswer(kAnswer, problem));
    AttributeMap list;
    for (const char* name : {"InstOptLowerTrays", "CSAFDI", "JBAEnabled"}) list[name];
    kest::test::LogCapture log;
    // The result is true although two of the three listed options are refused; a group that the
    // answer lacks gives false, as the last check shows.
    EXPECT_TRUE(buffer->applyToFeatures("InstallableOptions", list, true));
    const auto value = [](const char* name) {
        // Starts at -1, which no check expects, so a read that sets nothing cannot pass for option
        // 0.
        int v = -1;
        GetFeatureIntValue(name, "CurrentIntValue", v);
        return v;
    };
    const auto sensitive = [](const char* name) {
        // Starts true, so the false expected for InstOptLowerTrays has to come from the feature
        // itself.
        bool v = true;
        GetFeatureBoolValue(name, "Sensitivity", v);
        return v;
    };
    EXPECT_EQ(value("InstOptLowerTrays"), 2);
    EXPECT_FALSE(sensitive("InstOptLowerTrays"));
    // Not in the caller's list: untouched.
    EXPECT_EQ(value("InstOptFinisher"), 0);
    EXPECT_TRUE(sensitive("InstOptFinisher"));
    EXPECT_EQ(value("Unlisted"), 0);
    // Past the last option, or not a number: refused and logged.
    EXPECT_EQ(value("CSAFDI"), 0);
    EXPECT_TRUE(sensitive("CSAFDI"));
    EXPECT_EQ(value("JBAEnabled"), 0);
    EXPECT_EQ(log.count("Device option refused for feature CSAFDI"), 1);
    EXPECT_EQ(log.count("Device option refused for feature JBAEnabled"), 1);
    EXPECT_FALSE(buffer->applyToFeatures("NoGroup", list, true));
}

// The session is a raw pointer that the fixture owns; gtest runs TearDown even after a failed
// ASSERT in the test body, so it is deleted on that path too.
class BiDiStatusSessionTest : public ::testing::Test {
  protected:
    bool query(const std::string& pathAndQuery)
    {
        const std::string url = "http://" + server.address() + pathAndQuery;
        return session->queryDevice(url.c_str(), buffer.get());
    }
    bool filled() { return groupValue(*buffer, "GeneralInfo", "printer-state") == "4"; }
    // A failed ASSERT_TRUE returns from this helper only, not from the test that called it.
    void fill()
    {
        std::string problem;
        ASSERT_TRUE(buffer->parseAnswer(kAnswer, problem));
    }

    kest::test::DeviceServer server;
    BiDiStatusSession* session = CreateBiDiSession(1, 0);
    Buffer buffer{CreateBiDiDataBuffer()};
    kest::test::LogCapture log;

    void TearDown() override { delete session; }
};

TEST_F(BiDiStatusSessionTest, ReadsAnAnswerOf200)
{
    ASSERT_TRUE(server.running());
    // The answer is registered under path and query together, and the exact request list below
    // also shows that the device was asked once.
    server.answer("/get-printer-attributes?requested-attributes=all", kAnswer);
    EXPECT_TRUE(query("/get-printer-attributes?requested-attributes=all"));
    EXPECT_TRUE(filled());
    EXPECT_EQ(server.requests(),
              std::vector<std::string>{"/get-printer-attributes?requested-attributes=all"});
}

TEST_F(BiDiStatusSessionTest, AFailedQueryEmptiesTheBufferAndIsLogged)
{
    ASSERT_TRUE(server.running());
    // The body is the good answer, so the status 500 alone has to fail this query.
    server.answer("/error", kAnswer, 500);
    server.answer("/garbage", "\x01\x02 not a document");
    server.answer("/wrong-root", "<status/>");
    server.answer("/moved", "", 302);
    // The two tags add 33 bytes to kMaxAnswerBytes spaces, so the answer is well formed and fails
    // for its size.
    server.answer("/huge", "<printer-status>" + std::string(kest::net::kMaxAnswerBytes, ' ') +
                               "</printer-status>");
    for (const char* path : {"/unknown", "/error", "/garbage", "/wrong-root", "/moved", "/huge"}) {
        fill();
        EXPECT_FALSE(query(path)) << path;
        EXPECT_FALSE(filled()) << path;
        // The log is shared by all the paths, but each message must carry its own URL, so an
        // earlier failure cannot satisfy a later check.
        EXPECT_TRUE(log.contains(std::string("BiDiStatusSession::queryDevice() - http://") +
                                 server.address() + path))
            << path;
    }
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", ""}) {
        fill();
        EXPECT_FALSE(session->queryDevice(url, buffer.get())) << url;
        EXPECT_FALSE(filled()) << url;
    }
    EXPECT_FALSE(session->queryDevice(nullptr, buffer.get()));
    EXPECT_FALSE(session->queryDevice("http://127.0.0.1/", nullptr));
}

// Linux lists the files mapped into the process in /proc/self/maps, so this can look for the
// library without loading it.
bool TransferLibraryMapped()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("/libcurl") != std::string::npos) return true;
    return false;
}

// libcurl is opened at the first query, not when the library or a session is loaded. A suite of
// its own, which CTest runs in a process of its own: an earlier query would have loaded it.
class TransferLibraryLoading : public BiDiStatusSessionTest {};
TEST_F(TransferLibraryLoading, TheTransferLibraryIsLoadedAtTheFirstQuery)
{
    if (TransferLibraryMapped()) GTEST_SKIP() << "an earlier test of this process queried";
    ASSERT_TRUE(server.running());
    EXPECT_FALSE(TransferLibraryMapped());
    // No answer is registered for this path, so the query fails, yet the library has to be loaded
    // to ask at all.
    EXPECT_FALSE(query("/unknown"));
    EXPECT_TRUE(TransferLibraryMapped());
}

TEST(BiDiStatusSession, ADeadDeviceEndsTheQueryAsAFailure)
{
    kest::test::DeviceServer silent(true);
    ASSERT_TRUE(silent.running());
    // One second replaces the default of 5, which keeps the wait for the device short.
    kest::test::ScopedEnvironment timeout("KEST_StatusTimeout", "1");
    std::unique_ptr<BiDiStatusSession> session(CreateBiDiSession(1, 0));
    Buffer buffer(CreateBiDiDataBuffer());
    const std::string url =
        "http://" + silent.address() + "/get-printer-attributes?requested-attributes=all";
    EXPECT_FALSE(session->queryDevice(url.c_str(), buffer.get()));
}

TEST(BiDiStatusSession, TimeoutSettingAndSessionKinds)
{
    // 1 to 300 seconds are taken as given, with 0 and 301 just outside; those, a negative number,
    // text that is no number and empty text all give 5.
    const std::pair<const char*, long> cases[] = {{"1", 1},  {"300", 300}, {"0", 5}, {"301", 5},
                                                  {"-1", 5}, {"x", 5},     {"", 5}};
    for (const auto& [text, seconds] : cases) {
        // The setting is read at each call: a value kept from the first case would give 1 where
        // 300 is expected.
        kest::test::ScopedEnvironment timeout("KEST_StatusTimeout", text);
        EXPECT_EQ(kest::net::StatusTimeoutSeconds(), seconds) << text;
    }
    kest::test::LogCapture log;
    EXPECT_EQ(CreateBiDiSession(2, 0), nullptr);
    EXPECT_EQ(CreateBiDiSession(1, 1), nullptr);
}

// HTTPS: a peer is trusted through the CA file or the key pin, never by default.
TEST(BiDiStatusSession, HttpsPeersAreVerifiedOrPinned)
{
    kest::test::DeviceServer server(kest::test::DeviceServerMode::Tls);
    ASSERT_TRUE(server.running());
    // An empty pin counts as no pin, which would change what the pin cases below test.
    ASSERT_FALSE(server.publicKeyPin().empty());
    const std::string path = "/get-printer-attributes?requested-attributes=all";
    server.answer(path, kAnswer);
    std::unique_ptr<BiDiStatusSession> session(CreateBiDiSession(1, 0));
    Buffer buffer(CreateBiDiDataBuffer());
    kest::test::LogCapture log;
    const std::string url = "https://" + server.address() + path;
    // One session serves all the cases, so the CA file and pin settings must take effect at each
    // query, not only when a session is created.
    const auto query = [&](const std::string& target) {
        return session->queryDevice(target.c_str(), buffer.get());
    };
    // 43 characters and "=" are the base64 length of a 32-byte SHA-256 digest, so this pin is well
    // formed and fails only because it does not match the key.
    const std::string wrongPin = "sha256//" + std::string(43, 'A') + "=";
    struct Case {
        const char* what;
        std::string caFile, pin, url;
        bool accepted;
    };
    // A matching pin is enough without a CA file, but a wrong one refuses even a peer that the CA
    // file trusts. The localhost case keeps the server's port, cut from its address after the
    // colon, so only the host name differs.
    const Case cases[] = {
        {"self-signed, neither trusted nor pinned", "", "", url, false},
        {"trusted through the CA file", server.certificateFile(), "", url, true},
        {"trusted, but not the name the certificate gives", server.certificateFile(), "",
         "https://localhost:" + server.address().substr(server.address().find(':') + 1) + path,
         false},
        {"a CA file that is not there", "/nonexistent/ca.pem", "", url, false},
        {"the key pinned", "", server.publicKeyPin(), url, true},
        {"another key pinned", "", wrongPin, url, false},
        {"another key pinned beside a trusted CA file", server.certificateFile(), wrongPin, url,
         false},
        {"one of two pins matches", "", wrongPin + ";" + server.publicKeyPin(), url, true},
        {"a pin that names a file", "", "/etc/passwd", url, false},
    };
    // Requests recorded so far: each accepted case must add one and each refused case none, which
    // makes three by the end.
    std::size_t asked = 0;
    for (const Case& c : cases) {
        kest::test::ScopedEnvironment ca("KEST_StatusCAFile", c.caFile);
        kest::test::ScopedEnvironment pin("KEST_StatusPinnedKey", c.pin);
        EXPECT_EQ(query(c.url), c.accepted) << c.what;
        // A refused peer never sees the request.
        const std::size_t now = server.requests().size();
        EXPECT_EQ(now, asked + (c.accepted ? 1 : 0)) << c.what;
        asked = now;
    }
    // Only "/etc/passwd" lacks the form of a pin; the wrong pin is well formed and an empty
    // setting is no pin, so nine cases log this once.
    EXPECT_EQ(log.count("the setting StatusPinnedKey is not a public-key pin"), 1);
    // A device without HTTPS refuses the handshake: a failed query, nothing recorded.
    kest::test::DeviceServer plain;
    ASSERT_TRUE(plain.running());
    plain.answer(path, kAnswer);
    EXPECT_FALSE(query("https://" + plain.address() + path));
    EXPECT_TRUE(plain.requests().empty());
    // The pin setting has nothing to say about plain HTTP.
    kest::test::ScopedEnvironment pin("KEST_StatusPinnedKey", "not a pin");
    EXPECT_TRUE(query("http://" + plain.address() + path));
}

TEST(BiDiStatusSession, PublicKeyPins)
{
    // 42 letters, "Q" and "=" give the 44 base64 characters of 32 bytes; "Q" can come last because
    // its two spare bits are zero.
    const std::string digest = std::string(42, 'a') + "Q=";
    for (const std::string& pin : {"sha256//" + digest, "sha256//" + digest + ";sha256//" + digest})
        EXPECT_TRUE(kest::net::IsPublicKeyPin(pin)) << pin;
    // Among the refused are a semicolon with no pin after it, a digest of 43 characters instead of
    // 44, and "-", which standard base64 lacks. The path matters because libcurl takes a pinned
    // key without the "sha256//" prefix as a file name.
    for (const std::string& pin : std::vector<std::string>{
             std::string(), "sha256//", "sha256//" + digest + ";", "sha1//" + digest,
             "sha256//" + digest.substr(1), "sha256//" + std::string(43, '-') + "=", "/tmp/key.pem",
             "sha256//" + digest + "x"})
        EXPECT_FALSE(kest::net::IsPublicKeyPin(pin)) << pin;
}

}  // namespace
