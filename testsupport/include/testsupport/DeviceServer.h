// A printer's status service on loopback for the tests: scripts/device-status-server.py, started
// on a free port of 127.0.0.1 and stopped with the object.
#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

#include <testsupport/TempFolder.h>

namespace kest::test {

class DeviceServer {
  public:
    // A silent server accepts connections and never answers.
    explicit DeviceServer(bool silent = false);
    ~DeviceServer();
    DeviceServer(const DeviceServer&) = delete;
    DeviceServer& operator=(const DeviceServer&) = delete;

    // False when the server did not come up.
    bool running() const { return port_ > 0; }
    // "127.0.0.1:<port>"
    std::string address() const;
    // The answer to a GET of that path and query (replacing an earlier one); every other path
    // gets 404.
    void answer(const std::string& pathAndQuery, const std::string& body, int status = 200);
    void forget(const std::string& pathAndQuery);
    // The paths and queries asked so far, in order.
    std::vector<std::string> requests() const;

  private:
    void writeAnswers() const;

    TempFolder folder_;
    pid_t pid_ = -1;
    int port_ = 0;
    std::vector<std::pair<std::string, std::pair<int, std::string>>> answers_;
};

}  // namespace kest::test
