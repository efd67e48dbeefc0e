// The older host's HTTP session: fetches a printer's list of saved jobs with the user's
// credentials, under the device status session's transfer rules (GET only, no redirect, no
// proxy, at most 1 MiB, the setting "StatusTimeout").
#pragma once

#include <string>

class HttpSession {
  public:
    HttpSession() = default;
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    // GET /savedjoblist.xml?type=<savedJobType> from the printer at `address` (host or
    // host:port) with "Authorization: Basic <credentials>" (`credentials` already in Base64).
    // Over HTTPS when the setting "StatusCAFile" or "StatusPinnedKey" is set, trusting the peer
    // as printer status does (never falling back to plain HTTP); plain HTTP otherwise. True with
    // the body when the printer answered 200 with one. False, logged without the credentials, for
    // a type other than 0 to 2, an address or credentials that may not go into the request, a
    // failed transfer, another status or an empty answer; `body` is empty then. The last
    // argument is kept for the callers' signature and not read.
    bool HttpGetFile(int savedJobType, const char* credentials, const char* address,
                     std::string& body, bool unused);

  private:
    void* handle_ = nullptr;  // the transfer handle, kept for the session's next request
};

HttpSession* CreateHttpSession();
