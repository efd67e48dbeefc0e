/*
 * Fetches the saved job list of one type from a printer over HTTP or HTTPS. HttpGetFile checks the
 * job type, address and credentials before building the request, so a refused argument causes no
 * network traffic. Each failure is logged and leaves the body empty. The transfer handle stays
 * with the session between calls and is released by the destructor.
 */
#include <uikit/HttpSession.h>

#include <basekit/Logging.h>
#include <basekit/Settings.h>
#include <netkit/BiDiSession.h>

#include <string>

namespace {

void LogRefusal(const std::string& reason)
{
    const std::string message = "HttpSession::HttpGetFile() - " + reason;
    LogMessage(2, "HttpSession", message.c_str());
}

// A printer address as the request may carry it: a host name or IPv4 address, optionally a port.
bool IsHostAndPort(const std::string& address)
{
    if (address.empty() || address.size() > 255 || address.front() == '-') return false;
    // The split is at the first colon, so any further colon lands in the port and fails its digit
    // test. IPv6 literals are therefore refused.
    const std::size_t colon = address.find(':');
    const std::string host = address.substr(0, colon);
    if (host.empty() ||
        host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                               "0123456789.-") != std::string::npos)
        return false;
    if (colon == std::string::npos) return true;
    const std::string port = address.substr(colon + 1);
    // The length limit comes before std::stoi, so the value is at most 99999 and cannot overflow.
    // Port "70000" passes the length and digit tests but fails the upper bound.
    return !port.empty() && port.size() <= 5 &&
           port.find_first_not_of("0123456789") == std::string::npos && std::stoi(port) >= 1 &&
           std::stoi(port) <= 65535;
}

bool IsBase64(const std::string& text)
{
    // Only the alphabet is tested, not length or padding position. That is enough to keep line
    // breaks out, which would end the header early.
    return !text.empty() && text.find_first_not_of(
                                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                "0123456789+/=") == std::string::npos;
}

}  // namespace

HttpSession::~HttpSession()
{
    kest::net::ReleaseTransfer(handle_);
}

bool HttpSession::HttpGetFile(int savedJobType, const char* credentials, const char* address,
                              std::string& body, bool)
{
    body.clear();
    const std::string host = address != nullptr ? address : "";
    const std::string encoded = credentials != nullptr ? credentials : "";
    if (savedJobType < 0 || savedJobType > 2) {
        LogRefusal("no saved job list of type " + std::to_string(savedJobType));
        return false;
    }
    if (!IsHostAndPort(host)) {
        LogRefusal("the printer address is not a host name or address with an optional port");
        return false;
    }
    // The credentials go into a header line: only Base64 text may.
    if (!IsBase64(encoded)) {
        LogRefusal("the credentials are not Base64 text");
        return false;
    }
    // A value in either setting switches the request to https; with both empty it goes out as
    // plain http.
    const bool secure =
        !kest::Setting("StatusCAFile", "").empty() || !kest::Setting("StatusPinnedKey", "").empty();
    const std::string url = std::string(secure ? "https://" : "http://") + host +
                            "/savedjoblist.xml?type=" + std::to_string(savedJobType);
    long status = 0;
    std::string failure;
    if (!kest::net::HttpGet(handle_, url, {"Authorization: Basic " + encoded}, status, body,
                            failure)) {
        LogRefusal(url + " - " + failure);
        // The transfer may have stored part of an answer before failing, so the body is emptied
        // again.
        body.clear();
        return false;
    }
    // Any status other than 200 counts as failure, even another success code such as 204.
    if (status != 200 || body.empty()) {
        LogRefusal(url + " - " +
                   (status != 200 ? "HTTP status " + std::to_string(status) : "an empty answer"));
        body.clear();
        return false;
    }
    return true;
}

HttpSession* CreateHttpSession()
{
    // The caller owns the returned session and must delete it.
    return new HttpSession;
}
