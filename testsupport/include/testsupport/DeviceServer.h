// A printer's status service on loopback for the tests: scripts/device-status-server.py, started
// on a free port of 127.0.0.1 and stopped with the object. It speaks plain HTTP (a device without
// HTTPS), or HTTPS with a self-signed certificate for 127.0.0.1 made for it at start.
#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

#include <testsupport/TempFolder.h>

namespace kest::test {

enum class DeviceServerMode {
    Plain,   // HTTP only
    Silent,  // accepts connections and never answers
    Tls,     // HTTPS only, with a fresh self-signed certificate
};

class DeviceServer {
  public:
    // A silent server accepts connections and never answers.
    explicit DeviceServer(bool silent = false);
    explicit DeviceServer(DeviceServerMode mode);
    ~DeviceServer();
    DeviceServer(const DeviceServer&) = delete;
    DeviceServer& operator=(const DeviceServer&) = delete;

    // False when the server did not come up.
    bool running() const { return port_ > 0; }
    // "127.0.0.1:<port>"
    std::string address() const;
    // TLS mode: the server's certificate (PEM; trusting it trusts the server) and the pin of its
    // public key, "sha256//<base64>". Empty in the other modes.
    std::string certificateFile() const;
    const std::string& publicKeyPin() const { return pin_; }
    // The answer to a GET of that path and query (replacing an earlier one); every other path
    // gets 404. With `authorization`, a request whose Authorization header is not exactly that
    // value gets 401.
    void answer(const std::string& pathAndQuery, const std::string& body, int status = 200,
                const std::string& authorization = "");
    void forget(const std::string& pathAndQuery);
    // The paths and queries asked so far, in order; " [credentials]" follows one that carried
    // an Authorization header.
    std::vector<std::string> requests() const;

  private:
    void writeAnswers() const;
    bool makeCertificate();

    TempFolder folder_;
    pid_t pid_ = -1;
    int port_ = 0;
    bool tls_ = false;
    std::string pin_;
    struct Answer {
        std::string pathAndQuery;
        int status = 200;
        std::string body;
        std::string authorization;
    };
    std::vector<Answer> answers_;
};

}  // namespace kest::test
