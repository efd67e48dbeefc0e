// A printer that takes SNMP requests and never answers: a UDP port on loopback that counts the
// datagrams sent to it. Tests prove a time-out by what was sent and by the call coming back,
// never by a clock.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace kest::test {

class SilentUdpPeer {
  public:
    SilentUdpPeer()
    {
        fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
    }
    ~SilentUdpPeer()
    {
        if (fd_ >= 0) close(fd_);
    }
    SilentUdpPeer(const SilentUdpPeer&) = delete;
    SilentUdpPeer& operator=(const SilentUdpPeer&) = delete;

    bool running() const { return port_ != 0; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

    // The datagrams that arrived since the last call.
    int takeRequests()
    {
        int count = 0;
        char buffer[2048];
        while (recv(fd_, buffer, sizeof buffer, 0) >= 0) ++count;
        return count;
    }

  private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace kest::test
