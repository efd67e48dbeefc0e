// The status session on a machine without the HTTP transfer library (this build names one that
// does not exist): every query is refused and logged, the library's absence once.
#include <netkit/BiDiSession.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <basekit/UnicodeString.h>
#include <testsupport/DeviceServer.h>
#include <testsupport/LogCapture.h>

namespace {

// Sends queries to a loopback server that has a good answer ready, from a process that cannot load
// the transfer library. Two sessions in turn use one buffer that already holds an answer, and each
// must fail and leave it empty. The server's request list and the captured log are checked once
// both are done.
TEST(BiDiStatusSessionWithoutCurl, QueriesFailLoggedAndTheDeviceIsNeverAsked)
{
    kest::test::DeviceServer server;
    ASSERT_TRUE(server.running());
    const std::string path = "/get-printer-attributes?requested-attributes=all";
    server.answer(path, "<printer-status><GeneralInfo printer-state=\"3\"/></printer-status>");
    kest::test::LogCapture log;
    std::unique_ptr<BiDiDataBuffer> buffer(CreateBiDiDataBuffer());
    std::string problem;
    // The buffer starts with state 4 while the server offers 3; neither may be readable after the
    // query.
    ASSERT_TRUE(
        buffer->parseAnswer("<printer-status><GeneralInfo printer-state=\"4\"/>"
                            "</printer-status>",
                            problem));
    const std::string url = "http://" + server.address() + path;
    // Two sessions tell messages logged once per process from those logged per query: the load
    // failure must count 1, the refused query 2.
    for (int session = 0; session < 2; ++session) {
        std::unique_ptr<BiDiStatusSession> status(CreateBiDiSession(1, 0));
        ASSERT_NE(status, nullptr);
        EXPECT_FALSE(status->queryDevice(url.c_str(), buffer.get()));
        UnicodeString state("stale");
        EXPECT_FALSE(buffer->getGroupValue(state, "GeneralInfo", "printer-state"));
        EXPECT_STREQ(state.c_str(), "");
    }
    EXPECT_TRUE(server.requests().empty());
    const std::string text = log.text();
    EXPECT_EQ(log.count("ERROR/BiDiSession:  Cannot load libkest-no-curl.so.4: "), 1) << text;
    EXPECT_EQ(log.count("ERROR/BiDiSession:  The HTTP transfer library libkest-no-curl.so.4 "
                        "cannot be loaded: printer status is unavailable\n"),
              1)
        << text;
    EXPECT_EQ(
        log.count("BiDiStatusSession::queryDevice() - " + url + " - no HTTP transfer library"), 2)
        << text;
}

}  // namespace
